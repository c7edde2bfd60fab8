/*
 * Prints the cash conciliation in two stages: the constructor places the captions and the elements
 * for the figures, and fillBlock later writes the run's conciliation into them. The two meet only
 * through the element names, such as "nr0" plus the line number, so a name changed in one place
 * must be changed in the other.
 */
#include "statements/uqr_balancete3a.h"

#include "statements/StatementTexts.h"

using namespace vkd::report;
using namespace vkd::statements;
using vkd::Money;

namespace {

constexpr int kLines = 4;
constexpr double kLine = 4.5;
constexpr double kFirstLine = 10;
// 10 + 4 × 4.5 + 1 puts the balance line at 29; with its height of 4 the block needs 33.
constexpr double kBalanceLine = kFirstLine + kLines * kLine + 1;
const QString kMoneyMask = QStringLiteral("#,##0.00");
const QRectF kNotReceived{70, 0, 40, 4};
const QRectF kEarlier{120, 0, 40, 4};

QRectF at(QRectF r, double top) {
    r.moveTop(top);
    return r;
}

// A conciliation figure left at 0 prints nothing.
void showUnlessZero(Element& e, Money m) {
    // The blank is written out so that an amount from an earlier fill does not stay in the
    // element.
    if (m.isZero())
        e.setText(QStringLiteral(" "));
    else
        e.setMoney(m, kMoneyMask);
}

}  // namespace

Tqr_balancete3a::Tqr_balancete3a(TrialBalanceRun& run, const TrialBalanceReads& reads)
    : BalanceteRevenuePage(run, reads, false, kBalanceLine + 4) {
    Band& t = title();
    const double top = blockTop();
    label(t, QStringLiteral("QRLabel5"), {0, top, 60, 4}, texts::ReceitaNoMes).setBold().setBackground(kHeadingGround);
    label(t, QStringLiteral("psaldo1"), at(kNotReceived, top)).alignRight().setBold();
    label(t, QStringLiteral("QRLabel6"), at(kNotReceived, top + 5), texts::NaoRecebidoNoMes).alignRight().setBold();
    label(t, QStringLiteral("QRLabel7"), at(kEarlier, top + 5), texts::RecebimentosAnteriores).alignRight().setBold();
    for (int i = 0; i < kLines; ++i) {
        const double y = top + kFirstLine + i * kLine;
        const QString n = QString::number(i + 1);
        label(t, QStringLiteral("pa") + n, {0, y, 65, 4});
        label(t, QStringLiteral("nr0") + n, at(kNotReceived, y)).alignRight();
        label(t, QStringLiteral("r0") + n, at(kEarlier, y)).alignRight();
    }
    label(t, QStringLiteral("QRLabel8"), {0, top + kBalanceLine, 60, 4}, texts::SaldoConciliado)
        .setBold()
        .setBackground(kHeadingGround);
    label(t, QStringLiteral("psaldo2"), at(kNotReceived, top + kBalanceLine)).alignRight().setBold();
    setInk(kBlack);
    // The red comes after the general ink so that the black does not replace it.
    for (int i = 1; i <= kLines; ++i) t.find(QStringLiteral("nr0%1").arg(i))->setColor(kRed);
}

void Tqr_balancete3a::fillBlock() {
    const Conciliation& c = run_.conciliation;
    Band& t = title();
    t.find(QStringLiteral("psaldo1"))->setMoney(c.revenue, kMoneyMask);
    for (int i = 0; i < kLines; ++i) {
        const QString n = QString::number(i + 1);
        // The dialog's first and last texts have fixed captions here.
        t.find(QStringLiteral("pa") + n)->setText(c.labels.value(i + 1));
        showUnlessZero(*t.find(QStringLiteral("nr0") + n), c.notReceived[i]);
        showUnlessZero(*t.find(QStringLiteral("r0") + n), c.earlier[i]);
    }
    t.find(QStringLiteral("psaldo2"))->setMoney(c.balance(), kMoneyMask);
}
