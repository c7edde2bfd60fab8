#pragma once

#include "treasury/ChequeCopies.h"

#include <QGroupBox>
#include <QPointer>
#include <functional>
#include <utility>
#include <vector>

class QPushButton;
namespace vkd::ui {
class Form;
}
class TDataEdit;
class TTextEdit;

namespace vkd::treasury {

// "EMISSÃO DE CÓPIAS DE CHEQUE", the copies panel of the cheque forms: a
// period and an optional number range. "&Imprimir" is enabled once both
// dates are filled and hands the range to the form; "&Cancelar" hides the
// panel. Shown centred over its form, whose other controls are disabled
// while it is open and get their own states back when it closes.
class ChequeCopiesPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit ChequeCopiesPanel(ui::Form* form);

    TDataEdit* dat1;
    TDataEdit* dat2;
    TTextEdit* cheque1;
    TTextEdit* cheque2;
    QPushButton* Imprimir;
    QPushButton* Cancelar;

    // Both dates emptied, "&Imprimir" disabled, the panel shown on top.
    void open();
    void close();
    ChequeCopyRange range() const;

    std::function<void(const ChequeCopyRange&)> onPrint;

private:
    void datesLeft();

    bool open_ = false;
    std::vector<std::pair<QPointer<QWidget>, bool>> disabled_;
};

}  // namespace vkd::treasury
