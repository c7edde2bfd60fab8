/*
 * Raises the ticket lines of a day towards a declared total and works out the fiscal amounts and
 * dates that go with them. raiseLines changes the lines in place through two runs of `stage`,
 * which share one falling difference, and then puts the whole units left over onto the last line.
 * The remaining functions keep no state.
 */
#include "revenues/DailySummary.h"

namespace vkd::revenues {

namespace {

const Money kBaseRate = Money::fromUnits(1000);  // 10 %
const Money kTaxRate = Money::fromUnits(1800);   // 18 %

qint64 ticketCount(const SummaryLine& l) { return l.last - l.first + 1; }

bool doubles(const SummaryLine& l) { return ticketCount(l) > 0 && l.amount > Money(); }

Money unitAmount(const SummaryLine& l) {
    if (ticketCount(l) <= 0) return Money();
    return l.amount.dividedBy(ticketCount(l));
}

// Passes over the lines while the difference is above zero; `step` acts on
// one line and says whether the stage goes on. A pass that finds no line to
// act on ends the stage.
template <class Takes, class Step>
void stage(std::vector<SummaryLine>& lines, Money& difference, Takes takes, Step step) {
    // `difference` is a reference that `step` lowers, so this test sees what the previous pass
    // left.
    while (difference > Money()) {
        bool anyLine = false;
        for (SummaryLine& l : lines) {
            if (!takes(l)) continue;
            anyLine = true;
            if (!step(l)) return;
        }
        if (!anyLine) return;
    }
}

}  // namespace

Money truncatedToCents(Money m) { return Money::fromUnits(m.units() - m.units() % 100); }

// One line of tickets 1-10 worth 100, declared 350: doubling gives 1-20 worth 200 with 150 left,
// fourteen single tickets of 10 give 1-34 worth 340, and the last 10 goes onto the amount alone.
void raiseLines(std::vector<SummaryLine>& lines, Money declared) {
    Money sum;
    for (const SummaryLine& l : lines) sum += l.amount;
    Money difference = declared - sum;

    stage(lines, difference, doubles, [&](SummaryLine& l) {
        // Returning false ends the stage for the lines after this one too, even where a smaller
        // amount would still fit.
        if (difference <= l.amount) return false;
        // Comes before the amount is doubled, since it must take off the old amount.
        difference -= l.amount;
        l.last += ticketCount(l);
        l.amount += l.amount;
        return true;
    });

    stage(lines, difference, [](const SummaryLine& l) { return unitAmount(l) > Money(); },
          [&](SummaryLine& l) {
              const Money unit = unitAmount(l);
              if (unit >= difference) return false;
              difference -= unit;
              l.last += 1;
              l.amount += unit;
              return true;
          });

    const Money whole = Money::fromUnits(difference.units() - difference.units() % Money::kScale);
    if (whole > Money() && !lines.empty()) lines.back().amount += whole;
}

FiscalValues fiscalValues(Money amount) {
    FiscalValues v;
    // A negative amount passes through uncut, with no base or tax, and goes entirely to `other`.
    // For 123.45 the base is 12.34, the tax 2.22 and the other value 111.11.
    v.value = amount > Money() ? truncatedToCents(amount) : amount;
    if (v.value > Money()) v.base = truncatedToCents(v.value.times(kBaseRate));
    if (v.base > Money()) v.tax = truncatedToCents(v.base.times(kTaxRate));
    v.other = v.value - v.base;
    return v;
}

QDate runEnd(const QDate& start) {
    QDate end = start.addDays(27);
    for (int i = 0; i < 3 && end.addDays(1).month() == start.month(); ++i) end = end.addDays(1);
    return end;
}

int summaryNumber(const QDate& day) { return day.year() * 10000 + day.month() * 100 + day.day(); }

}  // namespace vkd::revenues
