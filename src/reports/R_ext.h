#pragma once

#include "reports/ExtratoRows.h"
#include "reports/ReportDialog.h"

#include <QStringList>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QRadioButton;
class QToolButton;
class TDataEdit;
class TTextEdit;

// "Emissão de Extrato Bancário": the movements of one bank of the registry
// company between two dates, from the balance of the start date, with the
// running balance: the text report ".010" (128 columns), layout 1
// (Tqr_extrato: the movements and the reconciliation summary) or layout 2
// (Tqr_extrato2: one line per day from the month rows, through the work
// table). Lives for the whole run; the menu shows it modally.
class Tvkd_ext : public vkd::reports::ReportDialog {
    Q_OBJECT
public:
    static const QString kExtension;  // "010"
    static constexpr int kWidth = 128;
    static constexpr int kBalanceLabel = 114;  // a balance's caption, padded

    explicit Tvkd_ext(QWidget* parent = nullptr);

    TTextEdit* banco;
    QToolButton* item1;  // the bank look-up, "H"
    QLabel* des_ban;
    QLabel* concilia;    // hidden: "S" when the bank is reconciled
    TDataEdit* dat1;
    TDataEdit* dat2;
    QCheckBox* pede_saldo;
    QRadioButton* ch1;  // "Somente Movimento Conciliado": never offered
    QRadioButton* ch2;  // "Todos"
    QComboBox* lay;
    QProgressBar* status;

    void FormActivate() override;
    // The company switch, then the bank and the period are forgotten.
    void todas_as_empresasClick() override;
    // The bank of the registry company: its name and reconciliation flag,
    // or a warning and the code cleared.
    void bancoExit();
    // The output buttons only with a bank and both dates.
    void dat1Exit();

    // The movements the dialog's choices select: current company, bank,
    // period. vkd::ConversionError when a date is not filled.
    vkd::reports::extrato::Selection selection() const;
    bool reconciled() const;
    QString bankName() const;
    // "Saldo a cada data": the balance at every change of date.
    bool balanceAtEachDate() const;

protected:
    void done(int result) override;
    void graphicOutput(vkd::reports::Destination destination) override;
    void textOutput(vkd::reports::Destination destination) override;

private:
    // The page header, dated the day the report started.
    QStringList Cabecalho(int page, const QDate& today) const;
    void forget();
    // Layout 2: the work rows written in one transaction that holds the
    // bank, then the report of the days written; nothing when the bank is no
    // longer registered.
    std::optional<vkd::report::Document> fillAndLayOutDays();
    // Every graphic run starts by removing the bank's work rows.
    bool clearWorkRows();

    bool filling_ = false;
};
