/*
 * Lists the banks, groupers or accounts of a comparison, fills in an amount for each of three
 * months, and turns pairs of amounts into percentages. compareRows reads the lines first, with
 * zero values, then hands them to bankPositions for month-end balances or to accountMovements for
 * sums of movements. Values are matched to lines by trimmed code, so a line without data keeps
 * zero. The months come from competence(), and the percentage functions work on the amounts alone,
 * without the database.
 */
#include "statements/CompareFigures.h"

#include "ledger/AccountType.h"
#include "ledger/MonthRow.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include "shell/Generic.h"
#include "statements/CaixaFigures.h"
#include "statements/StatementTexts.h"

#include <QStringList>
#include <algorithm>

namespace vkd::statements {

namespace {

const char* const kAbbreviations[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                      "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};

// Trimmed because the codes serve as map keys, and fixed-width columns may come padded.
QString text(const db::Query& q, const char* field) { return q.fieldByName(QString::fromLatin1(field)).asString().trimmed(); }

std::vector<CompareRow> listed(db::Query& q, const char* code, const char* description) {
    q.open();
    std::vector<CompareRow> rows;
    for (; !q.eof(); q.next()) rows.push_back({text(q, code), text(q, description), {}});
    return rows;
}

// The registry company's banks, at the month end of the company's month rows.
void bankPositions(std::vector<CompareRow>& rows, bool groupers, const QString& company, const QString& registry,
                   const std::array<Competence, 3>& months) {
    // Read once, before the month loop, and not at all for plain banks, whose line code is already
    // the bank code.
    const auto banks = groupers ? banksByGrouper(registry) : std::map<QString, std::set<QString>>{};
    for (size_t m = 0; m < 3; ++m) {
        const std::map<QString, ledger::MonthRow> monthEnd = monthRows(company, months[m].first);
        const auto position = [&](const QString& bank) {
            const auto it = monthEnd.find(bank);
            return it == monthEnd.end() ? Money() : Saldo_Final_Mes(it->second);
        };
        for (CompareRow& r : rows) {
            if (!groupers) {
                r.values[m] = position(r.code);
                continue;
            }
            const auto g = banks.find(r.code);
            if (g == banks.end()) continue;
            // Adds to the zero that listed() left, so this must run once per set of lines. Banks
            // at 100.00 and 250.00 give their grouper 350.00.
            for (const QString& bank : g->second) r.values[m] += position(bank);
        }
    }
}

// The three months as the fewest date ranges, in order: a month that
// overlaps or follows the one before joins its range.
std::vector<std::pair<QDate, QDate>> separateRanges(const std::array<Competence, 3>& months) {
    std::vector<std::pair<QDate, QDate>> sorted;
    for (const Competence& c : months) sorted.emplace_back(c.first, c.last);
    // Sorting by first day puts the earliest day at the front and the latest at the back, which
    // the caller uses as the span. January, February and May 2023 give two ranges, 1 January to 28
    // February and 1 to 31 May; the same month chosen twice gives one.
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::pair<QDate, QDate>> out{sorted.front()};
    for (size_t i = 1; i < sorted.size(); ++i) {
        if (sorted[i].first <= out.back().second.addDays(1)) out.back().second = std::max(out.back().second, sorted[i].second);
        else out.push_back(sorted[i]);
    }
    return out;
}

// One conditional sum per month, V1 to V3, so a single statement serves the three columns. The
// columns keep the caller's order of months, and a month chosen twice fills both of its columns.
void accountMovements(std::vector<CompareRow>& rows, const QString& company, const std::array<Competence, 3>& months) {
    db::Query q;
    q.add(QStringLiteral("SELECT M_CON,"));
    for (int m = 1; m <= 3; ++m)
        q.add(QStringLiteral(" SUM(CASE WHEN M_DAT >= :A%1 AND M_DAT <= :B%1 THEN M_VAL ELSE 0 END) AS V%1%2")
                  .arg(m)
                  .arg(m < 3 ? QStringLiteral(",") : QString()));
    q.add(QStringLiteral("FROM VKDCAIXA WHERE M_EMP = :EMP AND M_CON <> :RECEBEDOR AND M_CON <> :PAGADOR"));
    // The span of the three months besides them, so the server reads only
    // that span of the company's movements, not its whole archive.
    q.add(QStringLiteral("  AND M_DAT >= :DESDE AND M_DAT <= :ATE"));
    // Months that follow one another are their span: repeated as ranges
    // they only made PostgreSQL's kept plan expect a few rows and sort.
    const std::vector<std::pair<QDate, QDate>> ranges = separateRanges(months);
    // Months with a gap between them need the ranges: with January and May, the span alone would
    // also take in February to April, whose movements add nothing to the sums.
    if (ranges.size() > 1) {
        QStringList any;
        for (size_t i = 0; i < ranges.size(); ++i) {
            any << QStringLiteral("(M_DAT >= :C%1 AND M_DAT <= :D%1)").arg(i);
            q.bind(QStringLiteral("C%1").arg(i), ranges[i].first).bind(QStringLiteral("D%1").arg(i), ranges[i].second);
        }
        q.add(QStringLiteral("  AND (") + any.join(QStringLiteral(" OR ")) + QStringLiteral(")"));
    }
    q.add(QStringLiteral("GROUP BY M_CON"));
    q.bind(QStringLiteral("EMP"), company)
        .bind(QStringLiteral("RECEBEDOR"), kTransferIn)
        .bind(QStringLiteral("PAGADOR"), kTransferOut);
    for (int m = 1; m <= 3; ++m) {
        const Competence& c = months[size_t(m - 1)];
        q.bind(QStringLiteral("A%1").arg(m), c.first).bind(QStringLiteral("B%1").arg(m), c.last);
    }
    q.bind(QStringLiteral("DESDE"), ranges.front().first).bind(QStringLiteral("ATE"), ranges.back().second);
    q.open();
    // Added up under the trimmed code, so codes that differ only in padding share one total.
    std::map<QString, std::array<Money, 3>> sums;
    for (; !q.eof(); q.next())
        for (int m = 1; m <= 3; ++m)
            sums[text(q, "M_CON")][size_t(m - 1)] +=
                q.fieldByName(QStringLiteral("V%1").arg(m)).asMoney().rounded(4);
    // Accounts absent from the list are dropped, and listed ones without movements keep zero.
    for (CompareRow& r : rows)
        if (const auto it = sums.find(r.code); it != sums.end()) r.values = it->second;
}

}  // namespace

// The month must be 1 to 12, as it indexes the table directly.
QString Competence::abbreviation() const { return QString::fromLatin1(kAbbreviations[month - 1]); }
QString Competence::label() const { return abbreviation() + u'/' + QString::number(year); }

Competence competence(int month, int year) {
    Competence c;
    c.month = month;
    c.year = year;
    c.first = QDate(year, month, 1);
    // From day 28, a day more while the next one is still in the month.
    QDate last(year, month, 28);
    // Three steps at most: February 2023 stays at 28 because the next day is in March, April stops
    // at 30 and March reaches 31.
    for (int i = 0; i < 3; ++i)
        if (last.addDays(1).month() == month) last = last.addDays(1);
    c.last = last;
    return c;
}

std::vector<CompareRow> compareRows(CompareSource source, const QString& company, const QString& registry,
                                    const std::array<Competence, 3>& months) {
    db::Query q;
    std::vector<CompareRow> rows;
    switch (source) {
    case CompareSource::Banks:
        q.add(QStringLiteral("SELECT DISTINCT B_CO, B_DE, B_AGR FROM VKDBANCO WHERE B_EM = :REG ORDER BY B_CO"));
        q.bind(QStringLiteral("REG"), registry);
        rows = listed(q, "B_CO", "B_DE");
        bankPositions(rows, false, company, registry, months);
        break;
    case CompareSource::Groupers:
        q.add(QStringLiteral("SELECT A_COD, A_DES FROM VKDAGRUP ORDER BY A_COD"));
        rows = listed(q, "A_COD", "A_DES");
        bankPositions(rows, true, company, registry, months);
        break;
    case CompareSource::Revenue:
    case CompareSource::Expense: {
        const bool expense = source == CompareSource::Expense;
        q.add(QStringLiteral("SELECT C_EM, C_TIPO, C_CO, C_DE FROM VKDCONTA WHERE C_EM = :CHART AND C_RE = :NORMAL"));
        // Revenue accounts sort by type, with blank types last. The CASE puts them there whatever
        // place the server gives blank or null values when sorting.
        q.add(expense ? QStringLiteral("  AND ") + ledger::expenseTypeCondition() + QStringLiteral(" ORDER BY C_EM, C_CO")
                      : QStringLiteral("  AND ") + ledger::revenueTypeCondition() +
                            QStringLiteral(" ORDER BY C_EM, CASE WHEN ") + q.connection().dialect().isBlank(QStringLiteral("C_TIPO")) +
                            QStringLiteral(" THEN 1 ELSE 0 END, C_TIPO, C_CO"));
        q.bind(QStringLiteral("CHART"), kChartCompany).bind(QStringLiteral("NORMAL"), QStringLiteral("0"));
        rows = listed(q, "C_CO", "C_DE");
        accountMovements(rows, company, months);
        break;
    }
    }
    return rows;
}

std::map<QString, QString> chartDescriptions() {
    db::Query q;
    q.add(QStringLiteral("SELECT C_CO, C_DE FROM VKDCONTA WHERE C_EM = :CHART"));
    q.bind(QStringLiteral("CHART"), kChartCompany);
    q.open();
    std::map<QString, QString> out;
    for (; !q.eof(); q.next()) out[text(q, "C_CO")] = text(q, "C_DE");
    return out;
}

Money percentChange(Money x, Money y) {
    // In 1/10,000 and wide enough for any two amounts; half away from zero.
    const __int128 num = static_cast<__int128>(y.units()) * 100 * Money::kScale;
    const __int128 den = x.units();
    // Division cuts toward zero and the remainder takes the sign of num, so the rounding compares
    // magnitudes and finds its direction from the signs of num and den. For x = 3.00 and y = 2.00
    // the quotient is 666,666 with two thirds left over, so it becomes 66.6667 and the result is
    // -33.3333.
    __int128 q = num / den;
    const __int128 r = num % den;
    if (r != 0 && (r < 0 ? -r : r) * 2 >= (den < 0 ? -den : den)) q += ((num < 0) != (den < 0)) ? -1 : 1;
    return Money::fromUnits(static_cast<int64_t>(q)) - Money::fromWhole(100);
}

// Amounts below zero count as nothing here: 80 and 90 give 12.5, 80 and -5 give -100, and -80 and
// -90 give none.
std::optional<Money> graphicVariation(Money x, Money y) {
    const Money zero;
    if (x > zero && y > zero) return percentChange(x, y);
    if (x > zero) return Money::fromWhole(-100);
    if (y > zero) return Money::fromWhole(100);
    return std::nullopt;
}

// Unlike graphicVariation, this compares any two amounts other than zero, so -80 and -90 give
// 12.5, and 80 and -5 give -106.25. Equal amounts leave p at zero and end in the blank cell, as
// does a negative amount beside a zero.
QString textVariation(Money x, Money y) {
    const Money zero;
    Money p;
    if (!x.isZero() && !y.isZero())
        p = percentChange(x, y);
    else if (x > zero)
        p = Money::fromWhole(-100);
    else if (y > zero)
        p = Money::fromWhole(100);
    if (p.isZero()) return QString(8, u' ') + QStringLiteral("| ");
    return Formata_Valor_1(p, 6) + QStringLiteral("% | ");
}

}  // namespace vkd::statements
