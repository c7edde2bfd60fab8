#pragma once

#include "reports/ListingDialog.h"

class QComboBox;
class QRadioButton;

// "Emissão do Cadastro de Contas": the module's chart of accounts as the
// graphic listing Tqr_conta, of one type or all, by code or by group.
class Tvkd_con : public vkd::reports::ListingDialog {
    Q_OBJECT
public:
    static const QString kCaption;

    explicit Tvkd_con(QWidget* parent = nullptr);

    QComboBox* tipo;       // "<todas>", then the types "1" to "3"
    QRadioButton* ordem1;  // "Por Código"
    QRadioButton* ordem2;  // "Grupo (Disponibilidade)"

    // The C_TIPO chosen in `tipo`; empty for "<todas>".
    QString accountType() const;

protected:
    void graphicOutput(vkd::reports::Destination destination) override;
};
