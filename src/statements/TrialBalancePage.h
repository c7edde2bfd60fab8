#pragma once

#include "platform/report/Report.h"
#include "statements/TrialBalanceReads.h"
#include "statements/TrialBalanceRows.h"
#include "statements/TrialBalanceRun.h"

namespace vkd::statements {

// A page of the monthly trial balance: a report made for one run, reading
// the run's context and handing its figures on through it.
class TrialBalancePage {
public:
    TrialBalancePage(TrialBalanceRun& run, const TrialBalanceReads& reads);
    virtual ~TrialBalancePage() = default;
    TrialBalancePage(const TrialBalancePage&) = delete;
    TrialBalancePage& operator=(const TrialBalancePage&) = delete;

    vkd::report::Report Relat;

    // The colours of the layout 1 pages, as the original's numbers.
    static constexpr qint64 kNavy = 8388608;
    static constexpr qint64 kPercentGround = 9961471;  // light yellow
    static constexpr qint64 kHeadingGround = 16772283;  // light blue
    static constexpr qint64 kBlack = 0;
    static constexpr qint64 kRed = 255;

protected:
    // A navy label.
    static vkd::report::Element& label(vkd::report::Band& band, const QString& name, QRectF rect,
                                       const QString& text = {});
    // The six value columns (month % / real / budget, accumulated % / real /
    // budget) as labels prefix1 .. prefix6, percentages on their ground.
    static void addSixColumns(vkd::report::Band& band, const QString& prefix, double top, bool bold = false);
    // The column heads "%", "Real", "Orçado" twice, under "Mês" and "Acumulado".
    static void addColumnHeads(vkd::report::Band& band, double top);
    // Fills the money cells prefix2, 3, 5, 6; the percentage cells are left
    // as they are.
    static void fillSixColumns(vkd::report::Band& band, const QString& prefix, const Figures& f);
    // Fills prefix1 .. prefix6.
    static void fillSixColumns(vkd::report::Band& band, const QString& prefix, const Figures& f, Percent monthPercent,
                               Percent periodPercent);
    // A percentage as the pages print it ("#0.0", a blank when none).
    static void setPercent(vkd::report::Element& cell, Percent percent);
    // A result line: its caption and the four money cells prefix2, 3, 5, 6
    // (no percentage cells).
    static void addResultLine(vkd::report::Band& band, const QString& caption, const QString& prefix, double top);
    static void fillResultLine(vkd::report::Band& band, const QString& prefix, const Figures& f);
    // Gives every element of the page the type colour `number` (the pages
    // of the other layouts are not navy).
    void setInk(qint64 number);

    TrialBalanceRun& run_;
    const TrialBalanceReads& reads_;
};

}  // namespace vkd::statements
