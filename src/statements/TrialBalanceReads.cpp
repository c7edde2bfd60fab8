#include "statements/TrialBalanceReads.h"

#include "ledger/AccountType.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include "statements/StatementTexts.h"

#include <algorithm>

namespace vkd::statements {

namespace {

// The month's and the accumulated range's sums of M_VAL as two columns.
QString rangeSums() {
    return QStringLiteral("SUM(CASE WHEN M_DAT >= :M1 AND M_DAT <= :M2 THEN M_VAL ELSE 0 END) AS MES, "
                          "SUM(CASE WHEN M_DAT >= :A1 AND M_DAT <= :A2 THEN M_VAL ELSE 0 END) AS PERIODO");
}

// The movements read: from the first day of either range to the last of
// either. The sums take each range alone, so a day between two ranges that
// do not meet adds nothing; the span alone keeps the server's estimate
// right (an OR of the two ranges makes it sort the rows to group them).
QString eitherRange() { return QStringLiteral("M_DAT >= :LO AND M_DAT <= :HI"); }

void bindRanges(db::Query& q, const TrialBalanceOptions& o) {
    q.bind(QStringLiteral("M1"), o.monthFrom()).bind(QStringLiteral("M2"), o.monthTo());
    q.bind(QStringLiteral("A1"), o.periodFrom).bind(QStringLiteral("A2"), o.periodTo);
    q.bind(QStringLiteral("LO"), std::min(o.monthFrom(), o.periodFrom));
    q.bind(QStringLiteral("HI"), std::max(o.monthTo(), o.periodTo));
}

// The transfer pseudo-accounts are neither revenue nor expense: no sum, list
// or basis of the trial balance takes them.
QString noTransfers(const QString& column) {
    return column + QStringLiteral(" <> :T1 AND ") + column + QStringLiteral(" <> :T2");
}

void bindTransfers(db::Query& q) { q.bind(QStringLiteral("T1"), kTransferIn).bind(QStringLiteral("T2"), kTransferOut); }

void add(RealSums& to, const RealSums& s) {
    to.month += s.month;
    to.period += s.period;
}

}  // namespace

RealSums TrialBalanceReads::revenueTotals(const TrialBalanceOptions& o) const {
    RealSums total;
    for (const MovedAccount& m : moved(o))
        if (m.revenue) add(total, m.sums);
    return total;
}

std::vector<TrialBalanceAccount> TrialBalanceReads::revenueAccounts(const TrialBalanceOptions& o) const {
    return chart(o, Order::ByType).revenue;
}

std::vector<TrialBalanceAccount> TrialBalanceReads::revenueAccountsByGroup(const TrialBalanceOptions& o) const {
    return chart(o, Order::ByGroup).revenue;
}

std::vector<TrialBalanceAccount> TrialBalanceReads::expenseAccounts(const TrialBalanceOptions& o) const {
    return chart(o, std::nullopt).expense;
}

const TrialBalanceReads::Chart& TrialBalanceReads::chart(const TrialBalanceOptions& o,
                                                         std::optional<Order> revenueOrder) const {
    if (!chart_ || chart_->cashSummary != o.cashSummary || (revenueOrder && *revenueOrder != chart_->revenueOrder))
        chart_ = readChart(o, revenueOrder.value_or(Order::ByType));
    return *chart_;
}

// Both lists in one statement, the revenue list first: a type not filled in
// is revenue. In the revenue list a type (or group) not filled in (NULL, ''
// or blank) comes after the others on every server, as Oracle orders its
// NULL; the expense list goes by inventory group.
TrialBalanceReads::Chart TrialBalanceReads::readChart(const TrialBalanceOptions& o, Order revenueOrder) const {
    static const std::array<QString, 12> budgetColumns = [] {
        std::array<QString, 12> names;
        for (int m = 1; m <= 12; ++m) names[m - 1] = m == 1 ? QStringLiteral("C_PR") : QStringLiteral("C_PR%1").arg(m);
        return names;
    }();
    const QString budget = QStringList(budgetColumns.begin(), budgetColumns.end()).join(QStringLiteral(", "));
    const QString expense = ledger::expenseTypeCondition();
    const QString key = revenueOrder == Order::ByGroup ? QStringLiteral("C_BALANCO") : QStringLiteral("C_TIPO");
    db::Query q(connection_);
    q.add(QStringLiteral("SELECT C_CO, C_DE, C_TIPO, C_INV, C_BALANCO, ") + budget + QStringLiteral(", CASE WHEN ") +
          expense + QStringLiteral(" THEN 1 ELSE 0 END AS DESPESA FROM VKDCONTA"));
    q.add(QStringLiteral("WHERE C_EM = :CHART AND C_RE = :RE AND ") + noTransfers(QStringLiteral("C_CO")));
    q.add(QStringLiteral("ORDER BY C_EM, CASE WHEN ") + expense + QStringLiteral(" THEN 1 ELSE 0 END,"));
    q.add(QStringLiteral("CASE WHEN ") + expense + QStringLiteral(" THEN 0 WHEN ") + connection_.dialect().isBlank(key) +
          QStringLiteral(" THEN 1 ELSE 0 END,"));
    q.add(QStringLiteral("CASE WHEN ") + expense + QStringLiteral(" THEN C_INV ELSE ") + key + QStringLiteral(" END, C_CO"));
    q.bind(QStringLiteral("CHART"), kChartCompany).bind(QStringLiteral("RE"), o.cashSummary);
    bindTransfers(q);
    q.open();
    Chart read{o.cashSummary, revenueOrder, {}, {}};
    // By position, as the SELECT lists them: the budgets 5 to 16, DESPESA 17.
    for (; !q.eof(); q.next()) {
        TrialBalanceAccount a;
        a.code = q.cell(0).asString().trimmed();
        a.description = q.cell(1).asString().trimmed();
        a.type = q.cell(2).asString().trimmed();
        a.inventory = q.cell(3).asString().trimmed();
        a.balanceGroup = q.cell(4).asString().trimmed();
        for (int m = 0; m < 12; ++m) a.budget[m] = q.cell(5 + m).asMoney();
        (q.cell(17).asInt() == 1 ? read.expense : read.revenue).push_back(std::move(a));
    }
    return read;
}

QHash<QString, RealSums> TrialBalanceReads::sumsPerAccount(const TrialBalanceOptions& o) const {
    QHash<QString, RealSums> sums;
    for (const MovedAccount& m : moved(o))
        if (m.chosen) add(sums[m.code], m.sums);
    return sums;
}

QHash<QString, RealSums> TrialBalanceReads::sumsPerPrefix(const TrialBalanceOptions& o) const {
    QHash<QString, RealSums> sums;
    for (const MovedAccount& m : moved(o)) add(sums[m.group], m.sums);
    return sums;
}

Money TrialBalanceReads::expenseBasis(const TrialBalanceOptions& o) const {
    Money total;
    for (const MovedAccount& m : moved(o))
        if (m.basis) total += m.sums.month;
    return total;
}

Money TrialBalanceReads::expenseTotal(const TrialBalanceOptions& o) const {
    Money total;
    for (const MovedAccount& m : moved(o))
        if (m.expense) total += m.sums.period;
    return total;
}

bool TrialBalanceReads::Moved::isFor(const TrialBalanceOptions& o) const {
    return company == o.company && cashSummary == o.cashSummary && monthFrom == o.monthFrom() &&
           monthTo == o.monthTo() && periodFrom == o.periodFrom && periodTo == o.periodTo;
}

const std::vector<MovedAccount>& TrialBalanceReads::moved(const TrialBalanceOptions& o) const {
    if (!moved_ || !moved_->isFor(o))
        moved_ = Moved{o.company, o.cashSummary, o.monthFrom(), o.monthTo(), o.periodFrom, o.periodTo, readMoved(o)};
    return moved_->accounts;
}

// The movements grouped by account first, then each group joined to its
// chart row: the attributes are read per account, not per movement. The
// month basis takes the accounts "5100" to "8099" (text comparison) of
// operating expense whatever their C_RE; the transfers lie outside it.
std::vector<MovedAccount> TrialBalanceReads::readMoved(const TrialBalanceOptions& o) const {
    const db::Dialect& dialect = connection_.dialect();
    const QString head = dialect.substring(QStringLiteral("G.CHAVE"), 1, 4);
    db::Query q(connection_);
    q.add(QStringLiteral("SELECT G.CHAVE, ") + dialect.substring(QStringLiteral("G.CHAVE"), 1, 2) + QStringLiteral(" AS GRUPO,"));
    q.add(QStringLiteral("CASE WHEN C_RE = :RE THEN 1 ELSE 0 END AS ESCOLHIDA,"));
    q.add(QStringLiteral("CASE WHEN C_RE = :RE AND ") + ledger::revenueTypeCondition() +
          QStringLiteral(" THEN 1 ELSE 0 END AS RECEITA,"));
    q.add(QStringLiteral("CASE WHEN C_RE = :RE AND ") + ledger::expenseTypeCondition() +
          QStringLiteral(" THEN 1 ELSE 0 END AS DESPESA,"));
    q.add(QStringLiteral("CASE WHEN ") + head + QStringLiteral(" >= :DE AND ") + head +
          QStringLiteral(" <= :ATE AND C_INV = :INV THEN 1 ELSE 0 END AS BASE,"));
    q.add(QStringLiteral("G.MES, G.PERIODO"));
    q.add(QStringLiteral("FROM (SELECT M_CON AS CHAVE, ") + rangeSums());
    q.add(QStringLiteral("FROM VKDCAIXA WHERE M_EMP = :EMP AND ") + noTransfers(QStringLiteral("M_CON")) +
          QStringLiteral(" AND ") + eitherRange());
    q.add(QStringLiteral("GROUP BY M_CON) G"));
    q.add(QStringLiteral("LEFT JOIN VKDCONTA ON C_EM = :CHART AND C_CO = G.CHAVE"));
    q.bind(QStringLiteral("CHART"), kChartCompany).bind(QStringLiteral("EMP"), o.company).bind(QStringLiteral("RE"), o.cashSummary);
    q.bind(QStringLiteral("DE"), QStringLiteral("5100")).bind(QStringLiteral("ATE"), QStringLiteral("8099"));
    q.bind(QStringLiteral("INV"), QStringLiteral("N"));
    bindTransfers(q);
    bindRanges(q, o);
    q.open();
    std::vector<MovedAccount> rows;
    // By position: CHAVE, GRUPO, ESCOLHIDA, RECEITA, DESPESA, BASE, MES, PERIODO.
    auto flag = [&q](int column) { return q.cell(column).asInt() == 1; };
    for (; !q.eof(); q.next()) {
        MovedAccount m;
        m.code = q.cell(0).asString().trimmed();
        m.group = q.cell(1).asString().trimmed();
        m.chosen = flag(2);
        m.revenue = flag(3);
        m.expense = flag(4);
        m.basis = flag(5);
        m.sums = {q.cell(6).asMoney(), q.cell(7).asMoney()};
        rows.push_back(std::move(m));
    }
    return rows;
}

std::vector<TrialBalanceBank> TrialBalanceReads::banks(const TrialBalanceOptions& o) const {
    db::Query q(connection_);
    q.add(QStringLiteral("SELECT B_CO, B_DE FROM VKDBANCO WHERE B_EM = :EMP"));
    q.add(o.groupBanks ? QStringLiteral("ORDER BY B_AGR, B_CO") : QStringLiteral("ORDER BY B_CO"));
    q.bind(QStringLiteral("EMP"), o.registry);
    q.open();
    std::vector<TrialBalanceBank> rows;
    for (; !q.eof(); q.next())
        rows.push_back({q.fieldByName(QStringLiteral("B_CO")).asString().trimmed(),
                        q.fieldByName(QStringLiteral("B_DE")).asString().trimmed()});
    return rows;
}

QHash<QString, ledger::MonthRow> TrialBalanceReads::monthRows(const TrialBalanceOptions& o) const {
    db::Query q(connection_);
    q.add(QStringLiteral("SELECT * FROM VKDSALDO WHERE S_EMP = :EMP AND S_ANO = :ANO AND S_MES = :MES"));
    q.bind(QStringLiteral("EMP"), o.company)
        .bind(QStringLiteral("ANO"), o.date.year())
        .bind(QStringLiteral("MES"), o.date.month());
    q.open();
    QHash<QString, ledger::MonthRow> rows;
    for (; !q.eof(); q.next()) {
        ledger::MonthRow row = ledger::readMonthRow(q);
        rows.insert(row.key.bank.trimmed(), row);
    }
    return rows;
}

std::optional<Indicators> TrialBalanceReads::indicators(const QDate& day) const {
    db::Query q(connection_);
    q.add(QStringLiteral("SELECT * FROM VKDINDIC WHERE I_DAT = :DIA"));
    q.bind(QStringLiteral("DIA"), day);
    q.open();
    if (q.eof()) return std::nullopt;
    Indicators i;
    for (int k = 0; k < 5; ++k) {
        i.indicators[k] = q.fieldByName(QStringLiteral("I_IND%1").arg(k + 1)).asMoney();
        i.inflation[k] = q.fieldByName(QStringLiteral("I_INF%1").arg(k + 1)).asMoney();
    }
    return i;
}

}  // namespace vkd::statements
