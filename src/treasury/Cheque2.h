#pragma once

#include "masterdata/LookupForm.h"

class QLabel;
class QToolButton;
class TDataEdit;
class TTextEdit;

// "Consulta dos Cheques Emitidos": the cheques of the current company on one
// bank, cancelled ones included, within an optional issue period. Lives for
// the whole run and is shown modally: by the payment cheque ("A", which
// hands its bank over), the transfer cheque ("B"), the document register
// ("C", which writes its bank into `banco` first) and the "Consultas" menu
// ("Z"). Callers register under "T_cheque2"; the key is C_NU.
class TT_cheque2 : public vkd::masterdata::LookupForm {
    Q_OBJECT
public:
    explicit TT_cheque2(QWidget* parent = nullptr);

    TTextEdit* banco;
    QToolButton* item1;  // "Consulta Bancos"
    QLabel* des_banco;
    TDataEdit* dat1;
    TDataEdit* dat2;
    QPushButton* Limpar;

    enum Column { CHEQUE, VALOR, FAVORECIDO, EMISSAO };

    void FormActivate() override;
    void bancoExit();
    void LimparClick();

protected:
    void buildQuery(vkd::db::Query& q) override;
    // Closing empties bank, name and dates for the next showing.
    void done(int result) override;

private:
    void clearFields();
    void relist();
};
