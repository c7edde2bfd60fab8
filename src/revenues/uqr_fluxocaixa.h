#pragma once

#include "platform/report/Report.h"
#include "revenues/CashFlowPrint.h"

#include <QString>

// The cash-flow grid on A4 landscape sheets, one detail band per buffer row
// of the grid: labels, values, frames and bold rows as the grid shows them.
class CashFlowSheet {
public:
    virtual ~CashFlowSheet() = default;

    vkd::report::Report Relat;

    // Frame and bold of a printed cell: the balance and total labels, and
    // the title rows 0 and 13.
    static bool Tem_Moldura(const QString& label, int row);
    static bool Em_Negrito(const QString& label, int row);

    void RelatBeforePrint(vkd::report::ReportEvent& event);
    void detalhesBeforePrint(vkd::report::BandEvent& event);

    int firstPair() const { return firstPair_; }
    int cellCount() const { return cells_; }

protected:
    // Cells of equal width after a first one of `firstWidth`, each printing
    // buffer pair firstPair + i.
    CashFlowSheet(const vkd::revenues::PrintKey& key, QString competence, int firstPair, int cells, double firstWidth,
                  double width, double firstLabelWidth, double labelWidth, double valueWidth);

private:
    vkd::revenues::PrintKey key_;
    QString competence_;
    int firstPair_;
    int cells_;
};

// The weekly view: the previous month and the week blocks (pairs 0 to 5,
// and 6 in a seventh cell when the month has a sixth block).
class Tqr_fluxocaixa : public CashFlowSheet {
public:
    Tqr_fluxocaixa(const vkd::revenues::PrintKey& key, const QString& competence, bool sixWeeks);
};

// The daily view: Saturday to Friday of one block (pairs 1 to 7).
class Tqr_fluxocaixa2 : public CashFlowSheet {
public:
    Tqr_fluxocaixa2(const vkd::revenues::PrintKey& key, const QString& competence);
};
