#pragma once

#include "platform/report/Document.h"
#include "reports/ReportDialog.h"
#include "statements/TrialBalancePages.h"
#include "statements/TrialBalanceRun.h"

#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class TCurrencyEdit;
class TDataEdit;

// "Balancete Mensal": the competence date, the accumulated period, the
// layout and its options, and on the "Posição" tab a cash conciliation; it
// previews or prints one composite report of the layout's pages. Created per
// use; the report always runs for the current company.
class Trec_e_desp : public vkd::reports::ReportDialog {
    Q_OBJECT
public:
    explicit Trec_e_desp(QWidget* parent = nullptr);

    QTabWidget* paginas;
    TDataEdit* dat;
    QComboBox* lay;
    QCheckBox* agrup;
    QCheckBox* dem;
    TDataEdit* dat1;
    TDataEdit* dat2;
    QRadioButton* e_sim;
    QRadioButton* e_nao;
    std::array<QLineEdit*, 6> pa{};        // pa1 .. pa6
    TCurrencyEdit* psaldo1;
    std::array<TCurrencyEdit*, 4> nr{};    // nr01 .. nr04
    std::array<TCurrencyEdit*, 4> r{};     // r01 .. r04 (r04 hidden)
    TCurrencyEdit* psaldo2;
    // What the last run's pages handed on, not shown.
    TCurrencyEdit* s1;
    std::array<TCurrencyEdit*, 4> ro{};
    std::array<TCurrencyEdit*, 4> rn{};

    void FormActivate() override;
    // The company list has no handler: the report runs for the current company.
    void todas_as_empresasClick() override {}
    // The competence date must be the last day of its month; it fills the
    // accumulated period and opens the output buttons.
    void datExit();
    // psaldo2 from the nine conciliation edits as they read now, typed or left.
    void psaldo1Exit();

    // Steps of a run up to the laid-out document: the "Filtro" tab, dem by
    // the company's name, the pages of the layout read in one transaction.
    vkd::report::Document runReport();
    // The context of the last run, when there was one.
    const std::optional<vkd::statements::TrialBalanceRun>& lastRun() const { return lastRun_; }
    // The pages the current choices print, in order.
    QStringList chosenPages() const;

protected:
    void graphicOutput(vkd::reports::Destination destination) override;

private:
    vkd::statements::TrialBalanceRun newRun() const;
    void showHandedOver(const vkd::statements::TrialBalanceRun& run);

    std::optional<vkd::statements::TrialBalanceRun> lastRun_;
};
