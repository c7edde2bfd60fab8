/*
 * Turns chart accounts and their realised sums into the printed rows, running sums and result
 * lines of the trial balance. The revenue-totals step has to run first, because it clears the
 * run's totals and reads the revenue that serves as percentage basis. Revenue rows then add their
 * budgets to those totals, and expense rows gather in ExpenseSums. The result lines combine both
 * through the shared TrialBalanceRun, so they are complete only after all rows are added.
 */
#include "statements/TrialBalanceRows.h"

#include "shell/Generic.h"

namespace vkd::statements {

Percent percentOf(Money value, Money basis) {
    // Also keeps the division away from a zero basis. Both amounts are in the same units, so the
    // scale cancels: 50.00 of 200.00 gives 25.
    if (value <= Money() || basis <= Money()) return std::nullopt;
    const long double p = static_cast<long double>(value.units()) * 100.0L / static_cast<long double>(basis.units());
    return Money::fromDouble(static_cast<double>(p));
}

QString monthLine(const QDate& date) {
    return QStringLiteral("Mês Base:  ") + Nome_Mes(QString::number(date.month())).trimmed() + QStringLiteral("  de  ") +
           QString::number(date.year());
}

bool isSynthetic(const QString& code) {
    // A bare group such as "51" is not synthetic; "5100" is, "5110" is not.
    if (code.size() <= 2) return false;
    for (qsizetype i = 2; i < code.size(); ++i)
        if (code[i] != u'0') return false;
    return true;
}

// The date must be valid: QDate reports month 0 otherwise, which falls outside the array.
Money monthBudget(const TrialBalanceAccount& account, const QDate& date) { return account.budget[date.month() - 1]; }

Money periodBudget(const TrialBalanceAccount& account, const QDate& periodTo) {
    Money sum;
    // A range ending in March adds budget[0] to budget[2], even if it starts in February.
    for (int m = 1; m <= periodTo.month(); ++m) sum += account.budget[m - 1];
    return sum;
}

void runRevenueTotalsStep(TrialBalanceRun& run, const TrialBalanceReads& reads) {
    // Clears the budget totals too, which RevenueSums::add accumulates; running this after the
    // rows would lose them.
    run.totals = RevenueTotals{};
    const RealSums revenue = reads.revenueTotals(run.options);
    run.totals.receitaMes = revenue.month;
    run.totals.receitaPeriodo = revenue.period;
}

namespace {

TrialBalanceLine line(const TrialBalanceAccount& account, const RealSums& real, Money monthBasis,
                      const TrialBalanceRun& run) {
    TrialBalanceLine l;
    l.figures.monthReal = real.month;
    l.figures.monthBudget = monthBudget(account, run.options.date);
    l.figures.periodReal = real.period;
    l.figures.periodBudget = periodBudget(account, run.options.periodTo);
    l.monthPercent = percentOf(real.month, monthBasis);
    l.periodPercent = percentOf(real.period, run.totals.receitaPeriodo);
    return l;
}

}  // namespace

std::optional<TrialBalanceLine> revenueLine(const TrialBalanceAccount& account,
                                            const QHash<QString, RealSums>& perAccount, const TrialBalanceRun& run) {
    const RealSums real = perAccount.value(account.code);
    // Tests the net sum, so movements that cancel out over the period also leave no row.
    if (real.period.isZero()) return std::nullopt;
    return line(account, real, run.totals.receitaMes, run);
}

std::optional<TrialBalanceLine> expenseLine(const TrialBalanceAccount& account,
                                            const QHash<QString, RealSums>& perPrefix, Money monthBasis,
                                            const TrialBalanceRun& run) {
    if (!isSynthetic(account.code)) return std::nullopt;
    // Account "5100" takes the sums stored under "51".
    const RealSums real = perPrefix.value(account.code.left(2));
    if (real.period.isZero()) return std::nullopt;
    return line(account, real, monthBasis, run);
}

void RevenueSums::add(bool isOperating, const Figures& row, TrialBalanceRun& run) {
    (isOperating ? operating : nonOperating) += row;
    // Only budgets accumulate here; the realised totals were already read by the revenue-totals
    // step.
    run.totals.previstoMes += row.monthBudget;
    run.totals.previstoPeriodo += row.periodBudget;
}

void ExpenseSums::add(const TrialBalanceAccount& account, const Figures& row) {
    overall += row;
    if (isOperating(account)) operating += row;
    static const QString kApart[] = {QStringLiteral("7300"), QStringLiteral("7400"), QStringLiteral("8500"),
                                     QStringLiteral("8600")};
    for (const QString& code : kApart)
        if (account.code == code) apart[code] += row;
}

Figures ExpenseSums::of(const QString& code) const {
    // A code with no printed row counts as zero in the result lines.
    const auto it = apart.find(code);
    return it == apart.end() ? Figures{} : it->second;
}

Figures ExpenseSums::operatingResult(const TrialBalanceRun& run) const { return run.operatingRevenue - operating; }

Figures ExpenseSums::netResult(const TrialBalanceRun& run) const {
    return run.operatingRevenue + run.nonOperatingRevenue - operating - of(QStringLiteral("7300")) -
           of(QStringLiteral("7400"));
}

Figures ExpenseSums::finalResult(const TrialBalanceRun& run) const {
    return netResult(run) - of(QStringLiteral("8500")) - of(QStringLiteral("8600"));
}

Figures ExpenseSums::result(const TrialBalanceRun& run) const {
    // Figures alternates real and budget, unlike RevenueTotals; all are Money, so a wrong order
    // would still compile.
    const Figures totals{run.totals.receitaMes, run.totals.previstoMes, run.totals.receitaPeriodo,
                         run.totals.previstoPeriodo};
    return totals - overall;
}

Money ExpenseSums::monthBalance(const TrialBalanceRun& run) const {
    return run.totals.receitaMes - operating.monthReal;
}

}  // namespace vkd::statements
