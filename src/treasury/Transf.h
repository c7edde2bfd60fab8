#pragma once

#include "shell/EntryForm.h"
#include "treasury/TransferPair.h"

#include <optional>

// "Transferencias entre Bancos": one transfer of the current company from a
// paying bank ("Sacador") to a receiving bank ("Depositário") on a date,
// posted and removed through the transfer-pair writer (treasury/TransferPair.h).
// Whole run; modeless from the menu, modal from the cash-flow grid. Bank
// look-up letters "F" (banco1) and "G" (banco2); transfer look-up "T_transf2".
class TT_transf : public vkd::shell::EntryForm {
    Q_OBJECT
public:
    explicit TT_transf(QWidget* parent = nullptr);

    // " Identificação "
    TDataEdit* ddig;  // "Competência:"
    vkd::shell::UpperCaseEdit* ndocum;
    QToolButton* tra;  // "Consulta Transferências"
    // " Bancos "
    TTextEdit* banco1;  // "Depositário:"
    QLabel* des_ban1;
    QToolButton* BitBtn1;
    TTextEdit* banco2;  // "Sacador:"
    QLabel* des_ban2;
    QToolButton* BitBtn2;
    QLineEdit* desc;
    TCurrencyEdit* valor;

    void FormActivate() override;
    // The loading of the date and document. `sender` is ddig when the user
    // left the date field; a date refused then is cleared. False when a
    // check refused the date.
    bool ddigExit(QObject* sender = nullptr);
    void banco1Exit();
    void banco2Exit();
    void BitBtn1Click();
    void BitBtn2Click();
    void traClick();
    void IncluirClick() override;
    void ExcluirClick() override;
    void LimparClick() override;

    // The transfer the last loading found.
    const std::optional<vkd::treasury::Transfer>& loaded() const { return loaded_; }

private:
    // The bank check of one side; false when it refused (the field cleared).
    bool checkBank(TTextEdit* field, QLabel* name, const TTextEdit* other);
    vkd::treasury::Transfer typed() const;

    std::optional<vkd::treasury::Transfer> loaded_;
};
