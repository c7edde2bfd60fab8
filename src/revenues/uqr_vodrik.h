#pragma once

#include "platform/core/Money.h"
#include "platform/report/Report.h"

#include <QDate>
#include <QString>

// "Resumo de Movimentação Diário": the summary lines of the current company
// and one day, with the accounting values totalled in the page footer.
class Tqr_vodrik {
public:
    // The day printed, and the number and series the dialog shows.
    Tqr_vodrik(const QDate& day, int number, const QString& series);

    vkd::report::Report Relat;

    void RelatBeforePrint(vkd::report::ReportEvent& event);
    void detalhesBeforePrint(vkd::report::BandEvent& event);
    void QRBand2BeforePrint(vkd::report::BandEvent& event);

private:
    QDate day_;
    int number_;
    QString series_;
    vkd::Money total_;
};
