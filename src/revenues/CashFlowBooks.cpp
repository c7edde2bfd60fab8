/*
 * Reads one month of a company's cash flow: inflow and outflow by day, the forecast, the banks
 * with their opening balances and, on request, the open payables. Each kind has a prepare function
 * that writes and binds its statement and a take function that unpacks the rows. readMonth
 * prepares the queries, sends them together through runTogether and only then takes the results,
 * an order that must be kept. What was read is afterwards summed in memory, by inflowOrForecast
 * and OpenPayables::between, without going back to the database.
 */
#include "revenues/CashFlowBooks.h"

#include "ledger/AccountType.h"
#include "ledger/DocumentRow.h"
#include "platform/db/Query.h"

namespace vkd::revenues {

namespace {

// The revenue and expense accounts of the cash flow: the chart of "001",
// not reserved; transfers count nowhere.
const QString kAccounts = QStringLiteral("C_EM = '001' AND C_RE = '0'");

// Grouped by day alone, so the movements are read in the index's order and
// grouped as they come, with no sort.
void prepareMovements(db::Query& q, const QString& company, const QDate& first, const QDate& last) {
    const QString value = QStringLiteral("M_VAL");
    q.add(QStringLiteral("SELECT M_DAT, ") + ledger::inflowSum(value) + QStringLiteral(" AS ENTRADAS, ") +
          ledger::outflowSum(value) + QStringLiteral(" AS SAIDAS"));
    // The join matches the account code alone; kAccounts then narrows the chart to one company.
    // Without that condition a code present in several companies would count its movements once
    // for each.
    q.add(QStringLiteral("FROM VKDCAIXA JOIN VKDCONTA ON C_CO = M_CON"));
    q.add(QStringLiteral("WHERE M_EMP = :EMP AND M_DAT >= :D1 AND M_DAT <= :D2"));
    q.add(QStringLiteral("AND M_CON <> '000T' AND M_CON <> '999T' AND ") + kAccounts);
    q.add(QStringLiteral("GROUP BY M_DAT"));
    q.bind(QStringLiteral("EMP"), company).bind(QStringLiteral("D1"), first).bind(QStringLiteral("D2"), last);
}

// The cells are read by position, so they depend on the SELECT's order: day, inflow, outflow. Days
// without movements get no entry, and value() later gives zero for them.
void takeMovements(db::Query& q, CashFlowMonth& month) {
    for (; !q.eof(); q.next()) {
        const QDate day = q.cell(0).asDate();
        month.inflow[day] += q.cell(1).asMoney();
        month.outflow[day] += q.cell(2).asMoney();
    }
}

// Builds one sum per day of the month; for d = 2 it adds ", SUM(CP_V02) AS V02". The forecast is
// asked for by month number alone, with no year in the condition.
void prepareForecast(db::Query& q, const QDate& first) {
    QString sums;
    for (int d = 1; d <= 31; ++d)
        sums += QStringLiteral("%1SUM(CP_V%2) AS V%2").arg(d > 1 ? QStringLiteral(", ") : QString()).arg(d, 2, 10, QLatin1Char('0'));
    q.add(QStringLiteral("SELECT ") + sums);
    q.add(QStringLiteral("FROM VKDCONTA JOIN VKDCONTA_PREVISTO ON CP_EMP = C_EM AND CP_COD = C_CO"));
    q.add(QStringLiteral("WHERE ") + ledger::revenueTypeCondition() + QStringLiteral(" AND CP_MES = :MES AND ") + kAccounts);
    // CP_MES is compared with two-digit text, "03" for March, whereas S_MES in prepareBanks is
    // bound as a number.
    q.bind(QStringLiteral("MES"), QStringLiteral("%1").arg(first.month(), 2, 10, QLatin1Char('0')));
}

void takeForecast(db::Query& q, CashFlowMonth& month) {
    // Sums without GROUP BY come as a single row, so there is no loop over rows. Day 1 goes to
    // index 0.
    if (q.eof()) return;
    for (int d = 1; d <= 31; ++d)
        month.forecast[d - 1] = q.fieldByName(QStringLiteral("V%1").arg(d, 2, 10, QLatin1Char('0'))).asMoney();
}

// The registry company's banks with the opening of the company's month rows.
void prepareBanks(db::Query& q, const QString& company, const QString& registryCompany, const QDate& first) {
    q.add(QStringLiteral("SELECT B_CO, B_DE, S_SAL FROM VKDBANCO"));
    // The month's conditions belong in the ON clause: moved to the WHERE, they would drop the
    // banks that have no balance row for the month.
    q.add(QStringLiteral("LEFT JOIN VKDSALDO ON S_EMP = :CMP AND S_BAN = B_CO AND S_ANO = :ANO AND S_MES = :MES"));
    q.add(QStringLiteral("WHERE B_EM = :EMP AND B_FLUXO = 'S' ORDER BY B_CO"));
    // CMP and EMP are different companies here: CMP owns the balances, EMP, bound last, the list
    // of banks.
    q.bind(QStringLiteral("CMP"), company).bind(QStringLiteral("ANO"), first.year()).bind(QStringLiteral("MES"), first.month());
    q.bind(QStringLiteral("EMP"), registryCompany);
}

void takeBanks(db::Query& q, CashFlowMonth& month) {
    for (; !q.eof(); q.next())
        month.banks.push_back({q.fieldByName(QStringLiteral("B_CO")).asString(),
                               q.fieldByName(QStringLiteral("B_DE")).asString().trimmed(),
                               q.fieldByName(QStringLiteral("S_SAL")).asMoney()});
}

// The month's three reads and, when `payables` is given, the open payables
// of [from, to], in one exchange with the server.
CashFlowMonth readMonth(db::Connection& connection, const QString& company, const QString& registryCompany,
                        const QDate& first, OpenPayables* payables, const QDate& from, const QDate& to) {
    db::Query movements(connection), forecast(connection), banks(connection), open(connection);
    // `first` must be the first day of the month: the movements start exactly there, while the
    // forecast and the banks use just its month and year.
    prepareMovements(movements, company, first, QDate(first.year(), first.month(), first.daysInMonth()));
    prepareForecast(forecast, first);
    prepareBanks(banks, company, registryCompany, first);
    if (payables) {
        OpenPayables::prepare(open, company, from, to);
        db::runTogether({{movements, true}, {forecast, true}, {banks, true}, {open, true}});
        *payables = OpenPayables::take(open);
    } else {
        db::runTogether({{movements, true}, {forecast, true}, {banks, true}});
    }
    CashFlowMonth month;
    takeMovements(movements, month);
    takeForecast(forecast, month);
    takeBanks(banks, month);
    return month;
}

}  // namespace

// A day whose movements cancel out to zero counts as having none and takes the forecast. The
// forecast is indexed by day number alone, so `day` must be a valid date of the month that was
// read.
Money CashFlowMonth::inflowOrForecast(const QDate& day) const {
    const Money actual = inflow.value(day);
    return actual.isZero() ? forecast[day.day() - 1] : actual;
}

// Both ends are included, and the choice is made day by day: with 100 received on the 1st and
// nothing on the 2nd, forecast at 80, the two days give 180. A first day after the last gives
// zero.
Money CashFlowMonth::inflowOrForecast(const QDate& first, const QDate& last) const {
    Money sum;
    for (QDate d = first; d <= last; d = d.addDays(1)) sum += inflowOrForecast(d);
    return sum;
}

CashFlowMonth readCashFlowMonth(db::Connection& connection, const QString& company, const QString& registryCompany,
                                const QDate& first) {
    return readMonth(connection, company, registryCompany, first, nullptr, {}, {});
}

CashFlowMonth readCashFlowMonth(db::Connection& connection, const QString& company, const QString& registryCompany,
                                const QDate& first, OpenPayables& payables, const QDate& from, const QDate& to) {
    return readMonth(connection, company, registryCompany, first, &payables, from, to);
}

void OpenPayables::prepare(db::Query& q, const QString& company, const QDate& from, const QDate& to) {
    q.add(QStringLiteral("SELECT D_VEN, D_CON, D_FOR, F_NO, D_DES, SUM(D_VAL) AS VAL, SUM(D_JUR) AS JUR,"));
    q.add(QStringLiteral("SUM(D_DSC) AS DSC, SUM(D_MUL) AS MUL"));
    // The inner joins also act as filters: a document whose supplier or D_HIS code is not
    // registered is left out, though nothing is selected from VKDHISTO.
    q.add(QStringLiteral("FROM VKDDOCUM JOIN ESTFORNE ON F_CO = D_FOR JOIN VKDHISTO ON H_CO = D_HIS"));
    q.add(QStringLiteral("WHERE D_EMP = :EMP AND D_VEN >= :D1 AND D_VEN <= :D2 AND D_PAG IS NULL"));
    q.add(QStringLiteral("GROUP BY D_VEN, D_EMP, D_CON, D_FOR, F_NO, D_DES"));
    q.bind(QStringLiteral("EMP"), company).bind(QStringLiteral("D1"), from).bind(QStringLiteral("D2"), to);
}

OpenPayables OpenPayables::take(db::Query& q) {
    OpenPayables out;
    for (; !q.eof(); q.next()) {
        // The tuple's order is also the order of the printed lines, since the maps sort by it:
        // account, supplier, name, description.
        const Group group{q.fieldByName(QStringLiteral("D_CON")).asString(), q.fieldByName(QStringLiteral("D_FOR")).asString(),
                          q.fieldByName(QStringLiteral("F_NO")).asString(), q.fieldByName(QStringLiteral("D_DES")).asString()};
        out.byDueDate_[q.fieldByName(QStringLiteral("D_VEN")).asDate()][group] +=
            ledger::netValue(q.fieldByName(QStringLiteral("VAL")).asMoney(), q.fieldByName(QStringLiteral("JUR")).asMoney(),
                             q.fieldByName(QStringLiteral("DSC")).asMoney(), q.fieldByName(QStringLiteral("MUL")).asMoney());
    }
    return out;
}

// Adds up each group over the due dates from `from` to `to`, both included, and tests the sign
// only afterwards: 100 due on the 5th and -30 on the 8th make one line of 70, and a group that
// nets to zero gives none. Days outside the span that was read simply add nothing.
std::vector<PayableLine> OpenPayables::between(const QDate& from, const QDate& to) const {
    std::map<Group, Money> period;
    for (auto it = byDueDate_.lower_bound(from); it != byDueDate_.end() && it->first <= to; ++it)
        for (const auto& [group, net] : it->second) period[group] += net;
    std::vector<PayableLine> lines;
    for (const auto& [group, net] : period) {
        if (net <= Money()) continue;
        const auto& [account, supplier, name, description] = group;
        // The cut comes after the grouping, so two groups whose labels share their first 15
        // characters remain separate lines.
        lines.push_back({ledger::supplierLabel(supplier, name, description).left(15), net});
    }
    return lines;
}

}  // namespace vkd::revenues
