/*
 * Adds a "POSIÇÃO" block to the title band that the base class provides: a heading row, then
 * numbered lines with a caption and two right-aligned amounts that start at zero.
 */
#include "statements/uqr_balancete2a.h"

#include "statements/StatementTexts.h"

using namespace vkd::report;
using namespace vkd::statements;

namespace {
constexpr int kLines = 7;
constexpr double kLine = 4.5;
}  // namespace

// The base class is told the block's height: 5 for the heading row plus 7 × 4.5 gives 36.5. The
// last line starts at 32 and ends at 36, so it fits.
Tqr_balancete2a::Tqr_balancete2a(TrialBalanceRun& run, const TrialBalanceReads& reads)
    : BalanceteRevenuePage(run, reads, true, 5 + kLines * kLine) {
    Band& t = title();
    const double top = blockTop();
    label(t, QStringLiteral("QRLabel5"), {0, top, 100, 4}, texts::Posicao).setBold().setBackground(kHeadingGround);
    label(t, QStringLiteral("QRLabel6"), {105, top, 40, 4}, texts::SaldoInicial).alignRight().setBold();
    label(t, QStringLiteral("QRLabel7"), {150, top, 40, 4}, texts::SaldoFinal).alignRight().setBold();
    for (int i = 0; i < kLines; ++i) {
        const double y = top + 5 + i * kLine;
        const QString n = QString::number(i + 1);
        label(t, QStringLiteral("pa") + n, {0, y, 100, 4}, texts::SaldoInicial);
        label(t, QStringLiteral("pb") + n, {105, y, 40, 4}).alignRight().setMoney(vkd::Money());
        label(t, QStringLiteral("pc") + n, {150, y, 40, 4}).alignRight().setMoney(vkd::Money());
    }
    setInk(kBlack);
}
