#pragma once

#include "masterdata/LookupForm.h"

class QComboBox;
class QLineEdit;

// "Consulta de Contas": the module's accounts (company "001") but the two
// transfer pseudo-accounts, filtered by type and by the beginning of the
// description, with the provision and payment accounts of the account's
// association of the lowest plan. Callers register under "T_contas2"; the
// key is C_CO.
class TT_contas2 : public vkd::masterdata::LookupForm {
    Q_OBJECT
public:
    explicit TT_contas2(QWidget* parent = nullptr);

    QComboBox* tipo;  // "<todas as contas>", "Receita Operacional", ...
    QLineEdit* desc;  // "Descrição:"

protected:
    void buildQuery(vkd::db::Query& q) override;
    QObject* exitSender(QChar letter) override;
};
