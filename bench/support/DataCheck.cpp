/*
 * Checks generated data by working out VKDSALDO a second time from the single movements.
 * movementsByMonth() sums VKDCAIXA and VKDTRANS into 93 day totals per company, bank and month;
 * checkGenerated() compares each balance row with them, keeps its opening and closing balance, and
 * in a second pass ties each month to the one before. The text key of monthKey() links these
 * steps. Differences are gathered as text and the check goes on, so one call returns them all.
 */
#include "bench/support/DataCheck.h"

#include "bench/support/DataGenerator.h"
#include "platform/core/Money.h"
#include "platform/db/Query.h"

#include <QHash>
#include <QSet>
#include <array>

namespace vkd::bench {

namespace {

using Days = std::array<Money, 93>;  // DEP 1..31, SAQ 1..31, TRA 1..31

// Such as "001|002|2024|3", the month without a leading zero. checkGenerated() splits the key at
// the bars again, so company and bank codes must not contain one.
QString monthKey(const QString& company, const QString& bank, int year, int month) {
    return QStringLiteral("%1|%2|%3|%4").arg(company, bank).arg(year).arg(month);
}

QHash<QString, Days> movementsByMonth(db::Connection& c, const GeneratedData& data) {
    const QSet<QString> revenue(data.revenueAccounts.begin(), data.revenueAccounts.end());
    QHash<QString, Days> out;
    db::Query q(c);
    q.setSql(QStringLiteral("SELECT M_EMP, M_DAT, M_BAN, M_CON, M_VAL FROM VKDCAIXA"));
    q.open();
    for (; !q.eof(); q.next()) {
        const QDate d = q.fieldByName(QStringLiteral("M_DAT")).asDate();
        const QString account = q.fieldByName(QStringLiteral("M_CON")).asString();
        const Money v = q.fieldByName(QStringLiteral("M_VAL")).asMoney();
        Days& days = out[monthKey(q.fieldByName(QStringLiteral("M_EMP")).asString(),
                                  q.fieldByName(QStringLiteral("M_BAN")).asString(), d.year(), d.month())];
        // A withdrawal on the 5th lands at 31 + 4 = 35, a transfer on the 5th at 62 + 4 = 66.
        const int i = d.day() - 1;
        // The transfer columns come from VKDTRANS, as the recalculation has them.
        if (account == QLatin1String("000T") || account == QLatin1String("999T")) continue;
        if (revenue.contains(account)) days[i] += v;
        else days[31 + i] += v;
    }
    db::Query t(c);
    t.setSql(QStringLiteral("SELECT T_EMP, T_DAT, T_BAD, T_BAS, T_VAL FROM VKDTRANS"));
    t.open();
    for (; !t.eof(); t.next()) {
        const QDate d = t.fieldByName(QStringLiteral("T_DAT")).asDate();
        const QString company = t.fieldByName(QStringLiteral("T_EMP")).asString();
        const Money v = t.fieldByName(QStringLiteral("T_VAL")).asMoney();
        // One transfer touches two month entries: T_BAD receives the amount and T_BAS gives it, so
        // the two cancel out over the company.
        out[monthKey(company, t.fieldByName(QStringLiteral("T_BAD")).asString(), d.year(), d.month())][62 + d.day() - 1] += v;
        out[monthKey(company, t.fieldByName(QStringLiteral("T_BAS")).asString(), d.year(), d.month())][62 + d.day() - 1] -= v;
    }
    return out;
}

QString column(const char* family, int day) {
    return QStringLiteral("%1%2").arg(QLatin1String(family)).arg(day, 2, 10, QLatin1Char('0'));
}

qint64 count(db::Connection& c, const QString& sql) {
    db::Query q(c);
    q.setSql(sql);
    q.open();
    return q.fieldByName(QStringLiteral("N")).asInt64();
}

}  // namespace

QStringList checkGenerated(db::Connection& c, const GeneratedData& data) {
    QStringList problems;
    const QHash<QString, Days> moved = movementsByMonth(c, data);
    QHash<QString, Money> closing;  // month key -> closing balance
    QHash<QString, Money> opening;
    db::Query q(c);
    q.setSql(QStringLiteral("SELECT * FROM VKDSALDO"));
    q.open();
    int rows = 0;
    for (; !q.eof(); q.next(), ++rows) {
        const QString company = q.fieldByName(QStringLiteral("S_EMP")).asString();
        const QString bank = q.fieldByName(QStringLiteral("S_BAN")).asString();
        const int year = q.fieldByName(QStringLiteral("S_ANO")).asInt();
        const int month = q.fieldByName(QStringLiteral("S_MES")).asInt();
        const QString key = monthKey(company, bank, year, month);
        // A month without movements has no key; value() then gives zeros, which the row has to
        // match.
        const Days expected = moved.value(key);
        Money balance = q.fieldByName(QStringLiteral("S_SAL")).asMoney();
        opening[key] = balance;
        // All 31 days are compared in short months too: a column for 31 February has to be zero.
        for (int d = 1; d <= 31; ++d) {
            const Money dep = q.fieldByName(column("S_DEP", d)).asMoney();
            const Money saq = q.fieldByName(column("S_SAQ", d)).asMoney();
            const Money tra = q.fieldByName(column("S_TRA", d)).asMoney();
            if (dep != expected[d - 1] || saq != expected[31 + d - 1] || tra != expected[62 + d - 1])
                problems << QStringLiteral("day %1 of %2 differs from its movements").arg(d).arg(key);
            balance += dep - saq + tra;
        }
        closing[key] = balance;
    }
    // A second pass, since the query sets no order and the previous month may be read after this
    // one.
    for (auto it = opening.constBegin(); it != opening.constEnd(); ++it) {
        const QStringList k = it.key().split(QLatin1Char('|'));
        const int month = k[3].toInt();
        const int year = k[2].toInt();
        // January opens with the December before, as the closing carried it.
        const QString previous =
            month == 1 ? monthKey(k[0], k[1], year - 1, 12) : monthKey(k[0], k[1], year, month - 1);
        // The first month of the history has no predecessor and is passed over.
        if (closing.contains(previous) && closing[previous] != it.value())
            problems << QStringLiteral("%1 does not open with the previous closing balance").arg(it.key());
    }
    // A missing month row shows up only here, as the loops above see just the rows there are. The
    // options of tiny() call for 2 * 3 * 12 * 2 = 144.
    if (rows != data.companies.size() * data.banks.size() * 12 * data.years)
        problems << QStringLiteral("%1 month rows, expected one per company, bank and month").arg(rows);

    const qint64 paid = count(c, QStringLiteral("SELECT COUNT(*) AS N FROM VKDDOCUM WHERE D_STA = '1'"));
    // Movements that settle nothing carry instalment 0, while documents count theirs from 1, so
    // the join leaves them out.
    const qint64 settled = count(c, QStringLiteral("SELECT COUNT(*) AS N FROM VKDCAIXA, VKDDOCUM WHERE M_VKD = D_DOC "
                                                   "AND M_PAR = D_PAR AND M_EMP = D_EMP AND M_FOR = D_FOR"));
    if (paid != settled) problems << QStringLiteral("%1 paid instalments, %2 settlements").arg(paid).arg(settled);
    return problems;
}

}  // namespace vkd::bench
