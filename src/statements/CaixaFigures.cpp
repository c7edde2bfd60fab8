#include "statements/CaixaFigures.h"

#include "ledger/AccountType.h"
#include "ledger/DayColumn.h"
#include "platform/db/Query.h"
#include "shell/Generic.h"
#include "statements/CaixaTexts.h"
#include "statements/StatementTexts.h"

#include <QStringList>

namespace vkd::statements {

using vkd::ledger::ColumnFamily;

AccountMovements accountMovements(const QString& company, const QDate& date) {
    const QDate first = date.addDays(1 - date.day());
    vkd::db::Query q;
    // Day and month, with and without bank 047/account 8000, and the
    // revenue the expense page's shares are of, in one pass; the chart is
    // joined to the accounts after grouping, not to every movement.
    const auto own = [](const char* n) {
        return QStringLiteral("M_BAN <> :B047%1 AND M_CON <> :C8000%1").arg(QLatin1String(n));
    };
    q.add(QStringLiteral("SELECT M.M_CON, M.DIA, M.MES, M.DIA_P, M.MES_P,"));
    q.add(QStringLiteral("  CASE WHEN ") + vkd::ledger::revenueTypeCondition() +
          QStringLiteral(" AND C_RE = :NORMAL THEN M.MES ELSE 0 END AS REC"));
    q.add(QStringLiteral("FROM (SELECT M_CON,"));
    q.add(QStringLiteral("  SUM(CASE WHEN M_DAT = :D1 THEN M_VAL ELSE 0 END) AS DIA,"));
    q.add(QStringLiteral("  SUM(M_VAL) AS MES,"));
    q.add(QStringLiteral("  SUM(CASE WHEN M_DAT = :D2 AND ") + own("A") + QStringLiteral(" THEN M_VAL ELSE 0 END) AS DIA_P,"));
    q.add(QStringLiteral("  SUM(CASE WHEN ") + own("B") + QStringLiteral(" THEN M_VAL ELSE 0 END) AS MES_P"));
    q.add(QStringLiteral("  FROM VKDCAIXA"));
    q.add(QStringLiteral("  WHERE M_EMP = :EMP AND M_CON <> :TIN AND M_CON <> :TOUT AND M_DAT >= :F AND M_DAT <= :D"));
    q.add(QStringLiteral("  GROUP BY M_CON) M"));
    q.add(QStringLiteral("LEFT JOIN VKDCONTA ON C_EM = :CHART AND C_CO = M.M_CON"));
    q.bind(QStringLiteral("D1"), date)
        .bind(QStringLiteral("D2"), date)
        .bind(QStringLiteral("B047A"), caixa::kBank047)
        .bind(QStringLiteral("C8000A"), caixa::kAccount8000)
        .bind(QStringLiteral("B047B"), caixa::kBank047)
        .bind(QStringLiteral("C8000B"), caixa::kAccount8000)
        .bind(QStringLiteral("NORMAL"), QStringLiteral("0"))
        .bind(QStringLiteral("CHART"), kChartCompany)
        .bind(QStringLiteral("EMP"), company)
        .bind(QStringLiteral("TIN"), kTransferIn)
        .bind(QStringLiteral("TOUT"), kTransferOut)
        .bind(QStringLiteral("F"), first)
        .bind(QStringLiteral("D"), date);
    q.open();
    AccountMovements out;
    for (; !q.eof(); q.next()) {
        AccountMovement& m = out.byAccount[q.fieldByName(QStringLiteral("M_CON")).asString().trimmed()];
        m.day += q.fieldByName(QStringLiteral("DIA")).asMoney();
        m.month += q.fieldByName(QStringLiteral("MES")).asMoney();
        m.dayOwn += q.fieldByName(QStringLiteral("DIA_P")).asMoney();
        m.monthOwn += q.fieldByName(QStringLiteral("MES_P")).asMoney();
        out.monthRevenue += q.fieldByName(QStringLiteral("REC")).asMoney();
    }
    return out;
}

std::map<QString, Money> accountForecasts(const QDate& date) {
    // Days 1 to the date's summed by the server: one figure per account
    // comes back instead of the month's 31.
    QStringList days;
    for (int d = 1; d <= date.day(); ++d) days << QStringLiteral("COALESCE(CP_V%1, 0)").arg(d, 2, 10, QLatin1Char('0'));
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT CP_COD, ") + days.join(QStringLiteral(" + ")) + QStringLiteral(" AS PREVISTO"));
    q.add(QStringLiteral("FROM VKDCONTA_PREVISTO WHERE CP_EMP = :CHART AND CP_MES = :MES"));
    q.bind(QStringLiteral("CHART"), kChartCompany).bind(QStringLiteral("MES"), date.toString(QStringLiteral("MM")));
    q.open();
    std::map<QString, Money> out;
    for (; !q.eof(); q.next())
        out[q.fieldByName(QStringLiteral("CP_COD")).asString().trimmed()] += q.fieldByName(QStringLiteral("PREVISTO")).asMoney();
    return out;
}

const AccountMovements& AccountReads::read() {
    if (!movements_) movements_ = accountMovements(empresa_atual.str(), date_);
    return *movements_;
}

const std::map<QString, Money>& AccountReads::forecasts() {
    if (!forecasts_) forecasts_ = accountForecasts(date_);
    return *forecasts_;
}

const CaixaAccounts& AccountReads::accounts() {
    if (!accounts_) accounts_ = caixaAccounts();
    return *accounts_;
}

std::map<QString, vkd::ledger::MonthRow> monthRows(const QString& company, const QDate& date) {
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT * FROM VKDSALDO WHERE S_EMP = :EMP AND S_ANO = :ANO AND S_MES = :MES"));
    q.bind(QStringLiteral("EMP"), company).bind(QStringLiteral("ANO"), date.year()).bind(QStringLiteral("MES"), date.month());
    q.open();
    std::map<QString, vkd::ledger::MonthRow> out;
    for (; !q.eof(); q.next()) {
        vkd::ledger::MonthRow row = vkd::ledger::readMonthRow(q);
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
    for (; !q.eof(); q.next())
        out[q.fieldByName(QStringLiteral("B_AGR")).asString().trimmed()].insert(
            q.fieldByName(QStringLiteral("B_CO")).asString().trimmed());
    return out;
}

AccountLine& AccountLine::operator+=(const AccountLine& o) {
    day += o.day;
    month += o.month;
    forecast += o.forecast;
    balance += o.balance;
    return *this;
}

QString shareOfRevenue(Money part, Money revenue) {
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

BankPosition positionOf(const vkd::ledger::MonthRow& row, int day, bool accumulated) {
    using vkd::ledger::daySum;
    const Money dep = daySum(row, ColumnFamily::DEP, 1, day - 1);
    const Money saq = daySum(row, ColumnFamily::SAQ, 1, day - 1);
    const Money tra = daySum(row, ColumnFamily::TRA, 1, day - 1);
    const Money depD = daySum(row, ColumnFamily::DEP, day, day);
    const Money saqD = daySum(row, ColumnFamily::SAQ, day, day);
    const Money traD = daySum(row, ColumnFamily::TRA, day, day);
    BankPosition p;
    if (accumulated) {
        p.previous = row.opening;
        p.inflows = dep + depD;
        p.outflows = saq + saqD;
        p.transfers = tra + traD;
    } else {
        p.previous = row.opening + dep - saq + tra;
        p.inflows = depD;
        p.outflows = saqD;
        p.transfers = traD;
    }
    p.final = p.previous + p.inflows - p.outflows + p.transfers;
    return p;
}

}  // namespace vkd::statements
