#pragma once

#include "treasury/ChequeCopies.h"

#include <QGroupBox>
#include <functional>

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
// panel. Shown centred over its form, which disables its own fields
// meanwhile (shown / hidden tell it when).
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
    std::function<void(bool shown)> onShown;

private:
    void datesLeft();

    bool open_ = false;
};

}  // namespace vkd::treasury
