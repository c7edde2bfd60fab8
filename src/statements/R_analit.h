#pragma once

#include "reports/ReportDialog.h"
#include "statements/AnalyticMovements.h"
#include "statements/uqr_analit.h"

#include <QDate>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QToolButton;
class TDataEdit;
class TTextEdit;

namespace vkd::ui {
class MaskedEdit;
}

// "Relatório Analítico de Contas": the movements of the current company in
// a period, account by account, with ranges of accounts and suppliers and a
// choice of revenue, expense or all accounts; the graphic form Tqr_analit
// or the text report ".009" (80 columns). Lives for the whole run; the
// menu shows it modally.
class Tvkd_analit : public vkd::reports::ReportDialog {
    Q_OBJECT
public:
    static const QString kExtension;  // "009"
    static constexpr int kWidth = 80;
    static constexpr int kTotalLabel = 66;  // a total's caption, padded

    explicit Tvkd_analit(QWidget* parent = nullptr);

    TTextEdit* conta1;
    TTextEdit* conta2;
    QToolButton* item1;
    QToolButton* item2;
    TDataEdit* dat1;
    TDataEdit* dat2;
    vkd::ui::MaskedEdit* fornec1;
    vkd::ui::MaskedEdit* fornec2;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QCheckBox* totalizar;
    QComboBox* contas;

    Tqr_analit qr_analit;

    // Both dates: the output buttons only once both are filled.
    void dat1Exit();
    // The company switch, then the account range and the period are
    // forgotten.
    void todas_as_empresasClick() override;

    // The choices as the movement query takes them.
    vkd::statements::AnalyticFilter filter() const;

protected:
    void done(int result) override;
    void graphicOutput(vkd::reports::Destination destination) override;
    void textOutput(vkd::reports::Destination destination) override;

private:
    // The page header, dated the day the report started.
    QStringList Cabecalho(int page, const QDate& today) const;
    void forgetRangeAndPeriod();
};
