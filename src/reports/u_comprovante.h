#pragma once

#include "reports/ReportDialog.h"

#include <QDate>

class QLabel;
class QRadioButton;
class TDataEdit;
class TTextEdit;

// "Comprovante de Pagamento": the bank and the period of payment dates whose
// paid instalments of the current company get one receipt each
// (Tqr_comprovante). Always graphic: the output options are shown, disabled.
// Created for each use.
class Tcpd_comprovante : public vkd::reports::ReportDialog {
    Q_OBJECT
public:
    static const QString kCaption;

    explicit Tcpd_comprovante(QWidget* parent = nullptr);

    TTextEdit* banco;
    QLabel* ba;  // B_NB
    QLabel* de;  // B_DE
    QLabel* na;  // B_NA
    QLabel* cc;  // B_CC
    TDataEdit* dat1;
    TDataEdit* dat2;
    QRadioButton* ordem1;  // "Por Vencimento"
    QRadioButton* ordem2;  // "Por Fornecedor"

    void FormActivate() override;
    void bancoExit();
    // "&Imprimir" and "&Visualizar" only with bank and both dates.
    void dat1Exit();

    QString bank() const;
    QDate from() const;
    QDate to() const;
    bool byDueDate() const;

protected:
    void graphicOutput(vkd::reports::Destination destination) override;
};
