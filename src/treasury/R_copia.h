#pragma once

#include "platform/ui/Form.h"
#include "treasury/ChequePrint.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vkd::device {
class ChequeDevice;
class PacedSteps;
}  // namespace vkd::device

// " Impressão de Cheque (Bematech)": the cheque on the cheque-printing
// device on a serial port: its face, its back (four lines typed here) and a
// copy on paper. The device is loaded and its port opened at activation,
// released and freed when the dialog closes. The copy goes out line by line
// with pauses kept on a timer, so the dialog goes on painting meanwhile.
class Tvkd_copia : public vkd::ui::Form {
    Q_OBJECT
public:
    Tvkd_copia(vkd::treasury::PrintedCheque cheque, QWidget* owner = nullptr);
    ~Tvkd_copia() override;

    QLabel* f1;
    QLabel* f2;
    QLabel* f3;
    QLabel* f4;
    QLabel* f5;
    QLineEdit* e1;
    QLineEdit* e2;
    QLineEdit* e3;
    QLineEdit* e4;
    QPushButton* BitBtn3;  // "Frente"
    QPushButton* BitBtn2;  // "Verso"
    QPushButton* BitBtn4;  // "Cópia Cheque"
    QPushButton* Fim;      // "&Sair"

    void FormActivate() override;
    void BitBtn3Click();
    void BitBtn2Click();
    void BitBtn4Click();
    void FimClick();

    // Whether the copy is still going out.
    bool copying() const;

    // The value as the device takes it: 1234.5 gives "1.234,50".
    static QString deviceValue(vkd::Money value);

protected:
    void done(int code) override;

private:
    void enableDevice(bool on);
    bool lockDocument();
    void printLine(const QString& line);
    void copyRows();
    QString supplierName(const QString& code) const;

    vkd::treasury::PrintedCheque cheque_;
    std::unique_ptr<vkd::device::ChequeDevice> device_;
    vkd::device::PacedSteps* steps_;
    int counter_ = 0;
};
