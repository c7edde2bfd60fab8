#pragma once

#include "reports/ReportDialog.h"
#include "statements/CashFlowRun.h"

class QRadioButton;
class TCurrencyEdit;
class TDataEdit;

// "Emissão do Fluxo de Caixa": what the current company received, has to
// receive, paid and has to pay on each day of a period, with a running
// balance from the opening balance typed; detailed (one line per item) or
// summary (one line per day). Every run writes the text report ".431";
// the graphic path shows Tqr_fluxo_detalhado or Tqr_fluxo_resumido (modal
// preview), laid out from the run's own rows. Created per use.
class Tvkd_fluxo : public vkd::reports::ReportDialog {
    Q_OBJECT
public:
    explicit Tvkd_fluxo(QWidget* parent = nullptr);

    TDataEdit* dat1;
    TDataEdit* dat2;
    TCurrencyEdit* val;
    QRadioButton* tipo1;  // "Detalhado"
    QRadioButton* tipo2;  // "Resumido"

    void FormActivate() override;
    // Both dates: the output buttons open once neither is empty.
    void dat1Exit();
    // The company switch, then the period, the balance and the buttons are
    // forgotten and "Impressão Condensada" is cleared.
    void todas_as_empresasClick() override;

    vkd::statements::CashFlowOptions options() const;
    // The last run's result (rows, closing balance, text).
    const vkd::statements::CashFlowResult& lastRun() const { return last_; }

protected:
    void done(int result) override;
    void graphicOutput(vkd::reports::Destination destination) override;
    void textOutput(vkd::reports::Destination destination) override;

private:
    void run();
    void forget();

    vkd::statements::CashFlowResult last_;
};
