#pragma once

#include "treasury/ChequeForm.h"

// "Cadastro de Cheque Avulso": composes a cheque on a bank of the group and
// prints it; nothing is written to the database, so the same number may be
// printed again. Whole run, modeless.
class TT_chequeA : public vkd::treasury::ChequeForm {
    Q_OBJECT
public:
    explicit TT_chequeA(QWidget* parent = nullptr);

    QWidget* trabalho;
    QLabel* lay;  // the bank's number
    // Incluir is "&Imprimir Cheque"; there is no Excluir.

    void FormActivate() override;
    void EcodiExit();
    void valorExit();
    void IncluirClick() override;
    void LimparClick() override;
    // Prints the cheque on the form.
    void Imprime_Cheque();

protected:
    void readCompany() override { readChequeSetup(); }

private:
    // Every check, each failure shown in turn; false when one failed.
    bool Consiste_Cheque();
};
