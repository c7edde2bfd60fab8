/*
 * Reads the figures of the daily-availability pages and does their arithmetic. The account
 * statement is prepared on the caller's query and, once that is open, read in a single pass that
 * deals each row to the revenue or the expense list. The month rows and the banks by grouper run
 * their own queries and come back as maps keyed by trimmed codes. The rest works without the
 * database: lines and positions that add up field by field, a percentage text, and a bank position
 * derived from a month's opening and movements.
 */
#include "statements/CaixaFigures.h"

#include "ledger/AccountType.h"
#include "ledger/DayColumn.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include "reports/QueryRows.h"
#include "shell/Generic.h"
#include "statements/CaixaTexts.h"
#include "statements/StatementTexts.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <initializer_list>
#include <memory>

namespace vkd::statements {

using vkd::ledger::ColumnFamily;

namespace {

// A chart row of one account page: the columns it prints, heads and groups
// by as text and its figures as Money, beside one name table every row of
// the page shares.
class ChartRows {
public:
    // Looks the columns up once, so that reading a row needs no search by name. Names, positions
    // and figure flags are stored in the same sorted order: index i means the same column in
    // names_, at_ and figure_.
    ChartRows(const vkd::db::Query& q, std::initializer_list<const char*> texts,
              std::initializer_list<const char*> figures) {
        std::vector<std::pair<QString, bool>> columns;  // name, whether a figure
        for (const char* name : texts) columns.emplace_back(QString::fromLatin1(name), false);
        for (const char* name : figures) columns.emplace_back(QString::fromLatin1(name), true);
        std::sort(columns.begin(), columns.end());
        std::vector<QString> names;
        for (const auto& [name, figure] : columns) {
            at_.push_back(vkd::reports::columnPosition(q, name));
            figure_.push_back(figure);
            names.push_back(name);
        }
        names_ = std::make_shared<const vkd::report::RowNames>(std::move(names));
    }
    // Reads the current row and leaves the query on it; the caller steps on. The positions are
    // those of the query given to the constructor, so it must be the same result.
    vkd::report::Row row(const vkd::db::Query& q) const {
        QList<QVariant> values;
        values.reserve(qsizetype(at_.size()));
        for (size_t i = 0; i < at_.size(); ++i) {
            const vkd::db::Cell f = q.cell(at_[i]);
            values.append(figure_[i] ? vkd::report::moneyValue(f.asMoney()) : QVariant(f.asString()));
        }
        return vkd::report::Row(names_, std::move(values));
    }

private:
    std::shared_ptr<const vkd::report::RowNames> names_;
    std::vector<int> at_;
    std::vector<bool> figure_;
};

// Days 1 to the date's of the forecast summed by the server: one figure per
// account comes back instead of the month's 31. The text depends on the day
// alone, so each day's is made once.
const QString& forecastToDay(int day) {
    // One slot for each day number up to 31, kept per thread, so no lock is needed. An empty slot
    // is one not made yet, and at() throws for a larger day.
    thread_local std::array<QString, 32> made;
    QString& sum = made.at(size_t(day));
    if (sum.isEmpty()) {
        QStringList days;
        // Day numbers are padded to two digits: day 2 gives COALESCE(CP_V01, 0) + COALESCE(CP_V02,
        // 0), and a blank day counts as zero instead of making the whole sum null.
        for (int d = 1; d <= day; ++d) days << QStringLiteral("COALESCE(CP_V%1, 0)").arg(d, 2, 10, QLatin1Char('0'));
        sum = days.join(QStringLiteral(" + ")) + QStringLiteral(" AS PREVISTO");
    }
    return sum;
}

}  // namespace

void prepareAccountFigures(vkd::db::Query& q, const QString& company, const QDate& date) {
    // For the 17th this goes 1 - 17 = -16 days, to the 1st.
    const QDate first = date.addDays(1 - date.day());
    const vkd::db::Dialect& dialect = q.connection().dialect();
    const QString expense = vkd::ledger::expenseTypeCondition();
    // The condition appears twice in the statement; the suffix gives each use its own parameters,
    // such as :B047A and :B047B, and both sets are bound below.
    const auto own = [](const char* n) {
        return QStringLiteral("M_BAN <> :B047%1 AND M_CON <> :C8000%1").arg(QLatin1String(n));
    };
    // A revenue account is headed by its grouper, an expense account by
    // the grouper of its grouper's first three characters.
    q.add(QStringLiteral("SELECT C_CO, C_DE, C_TIPO, C_AGRUP, C_COD2,"));
    q.add(QStringLiteral("  CASE WHEN ") + expense + QStringLiteral(" THEN X.AC_COD ELSE R.AC_COD END AS AC_COD,"));
    q.add(QStringLiteral("  CASE WHEN ") + expense + QStringLiteral(" THEN X.AC_DES ELSE R.AC_DES END AS AC_DES,"));
    // An account without movement finds no row in M. The left join still keeps it, and its nulls
    // become zero here.
    q.add(QStringLiteral("  COALESCE(M.DIA, 0) AS DIA, COALESCE(M.MES, 0) AS MES,"));
    q.add(QStringLiteral("  COALESCE(M.DIA_P, 0) AS DIA_P, COALESCE(M.MES_P, 0) AS MES_P,"));
    q.add(forecastToDay(date.day()));
    q.add(QStringLiteral("FROM VKDCONTA"));
    q.add(QStringLiteral("LEFT JOIN VKDAGRUPACONTAS R ON R.AC_COD = C_AGRUP"));
    // A C_AGRUP of "12345" is looked up as "12300".
    q.add(QStringLiteral("LEFT JOIN VKDAGRUPACONTAS X ON X.AC_COD = ") +
          dialect.concat({dialect.substring(QStringLiteral("C_AGRUP"), 1, 3), QStringLiteral("'00'")}));
    // Day and month, with and without bank 047/account 8000, in one pass;
    // the chart is joined to the accounts after grouping, not to every
    // movement.
    q.add(QStringLiteral("LEFT JOIN (SELECT M_CON,"));
    q.add(QStringLiteral("  SUM(CASE WHEN M_DAT = :D1 THEN M_VAL ELSE 0 END) AS DIA,"));
    q.add(QStringLiteral("  SUM(M_VAL) AS MES,"));
    q.add(QStringLiteral("  SUM(CASE WHEN M_DAT = :D2 AND ") + own("A") + QStringLiteral(" THEN M_VAL ELSE 0 END) AS DIA_P,"));
    q.add(QStringLiteral("  SUM(CASE WHEN ") + own("B") + QStringLiteral(" THEN M_VAL ELSE 0 END) AS MES_P"));
    q.add(QStringLiteral("  FROM VKDCAIXA"));
    // The date range ends at the report date, so the plain SUM(M_VAL) above is the month to date.
    // The transfer accounts drop out here, before grouping, and so are missing from all four sums.
    q.add(QStringLiteral("  WHERE M_EMP = :EMP AND M_CON <> :TIN AND M_CON <> :TOUT AND M_DAT >= :F AND M_DAT <= :D"));
    q.add(QStringLiteral("  GROUP BY M_CON) M ON M.M_CON = C_CO"));
    // CP_MES is compared with the month as two digits, "03" for March. The join counts on one
    // forecast row per account and month; a second would repeat the account and add its revenue
    // twice.
    q.add(QStringLiteral("LEFT JOIN VKDCONTA_PREVISTO ON CP_EMP = :CHART1 AND CP_COD = C_CO AND CP_MES = :MES"));
    q.add(QStringLiteral("WHERE C_EM = :CHART2 AND C_RE = :NORMAL"));
    // The revenue page orders by C_SEQ within a grouper, the expense page not.
    q.add(QStringLiteral("ORDER BY C_EM, C_TIPO, C_AGRUP, CASE WHEN ") + expense +
          QStringLiteral(" THEN 0 ELSE C_SEQ END, C_CO"));
    q.bind(QStringLiteral("D1"), date)
        .bind(QStringLiteral("D2"), date)
        .bind(QStringLiteral("B047A"), caixa::kBank047)
        .bind(QStringLiteral("C8000A"), caixa::kAccount8000)
        .bind(QStringLiteral("B047B"), caixa::kBank047)
        .bind(QStringLiteral("C8000B"), caixa::kAccount8000)
        .bind(QStringLiteral("EMP"), company)
        .bind(QStringLiteral("TIN"), kTransferIn)
        .bind(QStringLiteral("TOUT"), kTransferOut)
        .bind(QStringLiteral("F"), first)
        .bind(QStringLiteral("D"), date)
        .bind(QStringLiteral("CHART1"), kChartCompany)
        .bind(QStringLiteral("MES"), date.toString(QStringLiteral("MM")))
        .bind(QStringLiteral("CHART2"), kChartCompany)
        .bind(QStringLiteral("NORMAL"), QStringLiteral("0"));
}

AccountFigures readAccountFigures(vkd::db::Query& q) {
    // These two are read straight from the query: C_TIPO decides the page and MES feeds the
    // revenue total.
    const int month = vkd::reports::columnPosition(q, QStringLiteral("MES"));
    const int type = vkd::reports::columnPosition(q, QStringLiteral("C_TIPO"));
    // The revenue page groups by type and grouper and prints C_COD2; the
    // expense page groups by the grouper's start and prints C_CO, its own
    // figures without bank "047" and account "8000".
    const ChartRows revenue(q, {"C_DE", "C_TIPO", "C_AGRUP", "C_COD2", "AC_COD", "AC_DES"}, {"DIA", "MES", "PREVISTO"});
    const ChartRows expense(q, {"C_CO", "C_DE", "C_AGRUP", "AC_COD", "AC_DES"}, {"DIA_P", "MES_P", "PREVISTO"});
    AccountFigures out;
    // Each list keeps the order of the statement. The query is left at its end, so a second call
    // on it would find nothing; CaixaReads::figures() keeps the first result.
    for (; !q.eof(); q.next()) {
        if (vkd::ledger::isExpenseType(q.cell(type).asString())) {
            out.accounts.expense.push_back(expense.row(q));
        } else {
            out.monthRevenue += q.cell(month).asMoney();
            out.accounts.revenue.push_back(revenue.row(q));
        }
    }
    return out;
}

std::map<QString, vkd::ledger::MonthRow> monthRows(const QString& company, const QDate& date) {
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT * FROM VKDSALDO WHERE S_EMP = :EMP AND S_ANO = :ANO AND S_MES = :MES"));
    q.bind(QStringLiteral("EMP"), company).bind(QStringLiteral("ANO"), date.year()).bind(QStringLiteral("MES"), date.month());
    q.open();
    std::map<QString, vkd::ledger::MonthRow> out;
    for (; !q.eof(); q.next()) {
        vkd::ledger::MonthRow row = vkd::ledger::readMonthRow(q);
        // std::move is only a cast here; the row is not emptied until the assignment, after its
        // key has been trimmed. If two codes trim to the same text, the later row replaces the
        // earlier.
        out[row.key.bank.trimmed()] = std::move(row);
    }
    return out;
}

std::map<QString, std::set<QString>> banksByGrouper(const QString& registry) {
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT B_CO, B_AGR FROM VKDBANCO WHERE B_EM = :EMP"));
    q.bind(QStringLiteral("EMP"), registry);
    q.open();
    std::map<QString, std::set<QString>> out;
    // Banks with a blank grouper gather under the empty key, and the set drops repeated codes.
    for (; !q.eof(); q.next())
        out[q.fieldByName(QStringLiteral("B_AGR")).asString().trimmed()].insert(
            q.fieldByName(QStringLiteral("B_CO")).asString().trimmed());
    return out;
}

AccountLine& AccountLine::operator+=(const AccountLine& o) {
    day += o.day;
    month += o.month;
    forecast += o.forecast;
    // Adding the balances gives the same as total forecast minus total month, so a total line
    // agrees with itself.
    balance += o.balance;
    return *this;
}

QString shareOfRevenue(Money part, Money revenue) {
    // A zero or negative amount on either side gives one space, which also keeps the division away
    // from zero. Otherwise 50 of 200 becomes 50 * 100 / 200 = 25.
    if (part <= Money() || revenue <= Money()) return QStringLiteral(" ");
    return Formata_Valor(Money::fromDouble(part.toDouble() * 100.0 / revenue.toDouble()), 0);
}

BankPosition& BankPosition::operator+=(const BankPosition& o) {
    previous += o.previous;
    inflows += o.inflows;
    outflows += o.outflows;
    transfers += o.transfers;
    final += o.final;
    return *this;
}

// Both ways end on the same final balance and differ in where the earlier days go. Take an opening
// of 1000, 300 in and 100 out before the day, and 50 in on it. Accumulated shows previous 1000, in
// 350, out 100; otherwise previous is 1200, in 50, out 0. Both end at 1250.
BankPosition positionOf(const MonthToDay& m, bool accumulated) {
    // Indexes into before and day; the order must match the families array in the overload below.
    enum { Dep, Saq, Tra };
    BankPosition p;
    if (accumulated) {
        p.previous = m.opening;
        p.inflows = m.before[Dep] + m.day[Dep];
        p.outflows = m.before[Saq] + m.day[Saq];
        p.transfers = m.before[Tra] + m.day[Tra];
    } else {
        p.previous = m.opening + m.before[Dep] - m.before[Saq] + m.before[Tra];
        p.inflows = m.day[Dep];
        p.outflows = m.day[Saq];
        p.transfers = m.day[Tra];
    }
    // Outflows are subtracted, so they come in as positive amounts; transfers are added, so a net
    // transfer out has to be negative.
    p.final = p.previous + p.inflows - p.outflows + p.transfers;
    return p;
}

BankPosition positionOf(const vkd::ledger::MonthRow& row, int day, bool accumulated) {
    using vkd::ledger::daySum;
    MonthToDay m;
    m.opening = row.opening;
    const ColumnFamily families[] = {ColumnFamily::DEP, ColumnFamily::SAQ, ColumnFamily::TRA};
    for (int f = 0; f < 3; ++f) {
        // On day 1 the range is 1 to 0, which holds no days.
        m.before[f] = daySum(row, families[f], 1, day - 1);
        m.day[f] = daySum(row, families[f], day, day);
    }
    return positionOf(m, accumulated);
}

}  // namespace vkd::statements
