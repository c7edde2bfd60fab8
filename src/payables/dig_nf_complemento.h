#pragma once

#include "platform/ui/Form.h"

#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;
class TCurrencyEdit;

// "NF de Serviço - Informações Complementares": the social-security
// withholding of a service invoice (CTBREINF_NF_COMPL, one row per invoice).
// The invoice entry creates it, fills the document panels and `acao`, shows
// it modally and frees it.
class TT_dig_nf_complemento : public vkd::ui::Form {
    Q_OBJECT
public:
    explicit TT_dig_nf_complemento(QWidget* parent = nullptr);

    QLabel* cfor;  // supplier code
    QLabel* dfor;  // supplier name
    QLabel* dnum;  // "Nº da NF:"
    QLabel* demi;  // "Emissão:"
    QLabel* dser;  // "Série:"
    QLabel* acao;  // hidden: "I" insert, "A" update
    QComboBox* tip;  // "Tipo de Serviço:"
    QComboBox* ind;  // "Indicativo Prestador:"
    TCurrencyEdit* vlr1;
    TCurrencyEdit* vlr2;
    TCurrencyEdit* vlr3;
    TCurrencyEdit* vlr4;
    TCurrencyEdit* vlr5;
    TCurrencyEdit* vlr6;
    TCurrencyEdit* vlr7;
    TCurrencyEdit* vlr8;
    QPushButton* Incluir;  // "&Confirmar"

    // The service types: the 9-digit code, a blank and the description.
    static const QStringList& serviceTypes();

    void FormActivate() override;
    void indClick();
    void tipClick();
    void IncluirClick();

private:
    QString invoiceNumber() const;  // trimmed, blank-filled to 10
    TCurrencyEdit* values(int n) const;
};
