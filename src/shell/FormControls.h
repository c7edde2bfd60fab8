#pragma once

// The controls the forms hold as public members, declared for the forms'
// headers; a form's source includes the headers of those it uses.

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;
class TCurrencyEdit;  // shell/CurrencyEdit.h
class TDataEdit;      // shell/Data.h
class TIntEdit;       // shell/Inteiro.h
class TTextEdit;      // shell/CharEdit.h

namespace vkd::shell {
class UpperCaseEdit;  // shell/UpperCaseEdit.h
}
namespace vkd::ui {
class MaskedEdit;  // platform/ui/MaskedEdit.h
}
namespace vkd::grid {
class StringGrid;  // platform/grid/StringGrid.h
}
