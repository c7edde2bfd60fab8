#pragma once

#include "reports/ChequeSelection.h"
#include "reports/ReportDialog.h"

#include <QStringList>
#include <vector>

class QCheckBox;
class QLabel;
class QRadioButton;
class QToolButton;
class TDataEdit;
class TTextEdit;

// "Relatório dos Cheques Emitidos": the cheques of one bank account of the
// current company in a period, cancelled ones left out and, on request,
// reconciled ones too, with their total; analytic or summary layout, the
// graphic form Tqr_cheque (preview not modal) or the text report ".004"
// (116 or 75 columns). Lives for the whole run; the menu shows it modally.
// The buttons are enabled only while `banco` holds a bank of the registry
// company.
class Tvkd_cheque : public vkd::reports::ReportDialog {
    Q_OBJECT
public:
    static const QString kCaption;
    static const QString kExtension;  // "004"
    static constexpr int kAnalyticWidth = 116;
    static constexpr int kSummaryWidth = 75;
    static const QString kAnalyticHeads;
    static const QString kSummaryHeads;

    explicit Tvkd_cheque(QWidget* parent = nullptr);

    TTextEdit* banco;
    QLabel* des_ban;
    QToolButton* item1;  // "Consulta Banco"
    TDataEdit* dat1;
    TDataEdit* dat2;
    QRadioButton* rel1;  // "Relatório Analítico"
    QRadioButton* rel2;  // "Relatório Sintético"
    QCheckBox* nao;      // "Somente os Não Conciliados"

    // The bank of the registry company, or the warning and the field again.
    void bancoExit();
    // The company switch, then the bank and the period are forgotten.
    void todas_as_empresasClick() override;

    bool analytic() const;
    // The cheques the report lists, in either path: the run's selection with
    // the reconciled ones left out when `nao` asks for it.
    std::vector<vkd::reports::IssuedCheque> listedCheques() const;
    // A reconciled cheque while `nao` is checked: not listed, counted nor summed.
    bool leftOut(const vkd::reports::IssuedCheque& cheque) const;
    // "CHEQUES EMITIDOS - BANCO: " with the bank and its name (30).
    QString textTitle() const;

protected:
    void graphicOutput(vkd::reports::Destination destination) override;
    void textOutput(vkd::reports::Destination destination) override;
    // Closing forgets the bank and the period, so each opening starts with
    // choosing a bank; the layout and `nao` keep their values.
    void done(int result) override;

private:
    QStringList Cabecalho(int page) const;
    void forgetBankAndPeriod();
    void enableButtons(bool on);
};
