/*
 * Seeds the treasury tables for the previous and the current month so that the movement book and
 * the month balances agree. Each movement or transfer is inserted and, in the same pass, added to
 * its day in an in-memory MonthRow keyed by company, bank and month offset. The balance rows are
 * written only after both passes, because the closing balance of the previous month needs every
 * amount and becomes the opening of the current one.
 */
#include "schema/DemoRows.h"
#include "schema/treasury/Treasury.h"

#include "platform/core/Clock.h"
#include "platform/core/Money.h"

#include <QDate>
#include <map>
#include <tuple>

namespace vkd::schema::treasury {

namespace {

// The demo banks of every company (the registries' banks and the cash),
// with the opening balance of the previous month.
struct Bank {
    const char* code;
    const char* opening;
};
const Bank kBanks[] = {{"001", "50000.00"}, {"237", "20000.00"}, {"341", "10000.00"}, {"999", "1500.00"}};
const char* const kCompanies[] = {"001", "002", "003"};

enum class Family { Deposit, Withdrawal };

// A few movements on the demo chart's accounts (01xx inflows, 03xx outflows):
// `month` -1 is the previous month, 0 the current one (on its first day, so
// never after today).
struct Movement {
    const char* company;
    // Only -1 and 0 are valid, since month + 1 indexes the two-entry months array in demoRows.
    int month;
    // Has to exist in the month it falls in; 28 fits all months. A 30 in February would give a
    // date in March while the amount still went to day 30 of the February row.
    int day;
    const char* bank;
    const char* account;
    const char* document;
    const char* description;
    const char* amount;
    Family family;
};
// Company and bank have to appear in kCompanies and kBanks. The final loop writes balances only
// for those pairs, so a movement elsewhere would enter the book without a balance row.
const Movement kMovements[] = {
    {"001", -1, 5, "001", "0101", "00000000000000000001", "DEPOSITO RECEITA DE PASSAGENS", "18450.00", Family::Deposit},
    {"001", -1, 12, "001", "0301", "00000000000000000002", "PAGAMENTO DE COMBUSTIVEL", "7320.55", Family::Withdrawal},
    {"001", -1, 28, "237", "0302", "NF 4512", "PECAS E ACESSORIOS", "2180.40", Family::Withdrawal},
    {"001", 0, 1, "341", "0101", "00000000000000000001", "DEPOSITO DA BILHETERIA", "5600.00", Family::Deposit},
    {"002", -1, 5, "237", "0101", "00000000000000000001", "DEPOSITO RECEITA DE PASSAGENS", "9800.00", Family::Deposit},
    {"002", 0, 1, "001", "0304", "00000000000000000001", "PAGAMENTO DE TAXAS", "1250.75", Family::Withdrawal},
    {"003", -1, 12, "341", "0102", "00000000000000000001", "DEPOSITO DE FRETAMENTO", "12300.00", Family::Deposit},
};

// A transfer between two banks of a company: its VKDTRANS row, the two
// movements on the pseudo-accounts and both banks' transfer columns.
struct Transfer {
    const char* company;
    int month;
    int day;
    const char* receiving;
    const char* paying;
    const char* document;
    const char* description;
    const char* amount;
};
const Transfer kTransfers[] = {
    {"001", -1, 20, "237", "001", "000001", "REFORCO DE CAIXA", "3000.00"},
};

Money amount(const char* text) { return Money::parseOrThrow(QString::fromLatin1(text)); }

// Day columns of one month row, filled from the movements.
struct MonthRow {
    Money opening;
    Money deposits[31];
    Money withdrawals[31];
    Money transfers[31];
    // Transfers are added because they already carry their sign. Bank 001 of company 001 closes
    // the previous month at 50000.00 + 18450.00 - 7320.55 - 3000.00 = 58129.45.
    Money closing() const {
        Money total = opening;
        for (int d = 0; d < 31; ++d) total += deposits[d] - withdrawals[d] + transfers[d];
        return total;
    }
};
using Key = std::tuple<QString, QString, int>;  // company, bank, month offset

// Of the date passed as first, only the year and month are stored.
void insertMonthRow(db::Connection& c, const QString& company, const QString& bank, const QDate& first,
                    const MonthRow& row) {
    Row values{{"S_EMP", company}, {"S_BAN", bank}, {"S_ANO", first.year()}, {"S_MES", first.month()},
               {"S_STA", "0"},      {"S_SAL", row.opening}};
    // Builds a column name with a two-digit day: S_DEP and 5 give S_DEP05.
    const auto day = [](const char* prefix, int d) { return QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(d, 2, 10, QLatin1Char('0')); };
    // All 31 days are written whatever the length of the month; days without movements keep the
    // default Money value.
    for (int d = 1; d <= 31; ++d) values.push_back({day("S_DEP", d), row.deposits[d - 1]});
    for (int d = 1; d <= 31; ++d) values.push_back({day("S_SAQ", d), row.withdrawals[d - 1]});
    for (int d = 1; d <= 31; ++d) values.push_back({day("S_TRA", d), row.transfers[d - 1]});
    insertRow(c, "VKDSALDO", values);
}

}  // namespace

void demoRows(db::Connection& c) {
    const QDate today = vkd::now().date();
    const QDate current = today.addDays(1 - today.day());
    // Index 0 is the previous month, index 1 the current one. Stepping back from a first day
    // always lands on a first day, so January gives 1 December of the year before.
    const QDate months[] = {current.addMonths(-1), current};

    // Both months open for every company.
    for (const char* company : kCompanies)
        for (const QDate& first : months)
            insertRow(c, "VKDCOMPE", {{"C_EMP", company}, {"C_ANO", first.year()}, {"C_MES", first.month()}, {"C_SIT", "AB"}});

    // Indexing creates an entry on first use, so banks without any movement still get a row.
    std::map<Key, MonthRow> rows;
    for (const Movement& m : kMovements) {
        const QDate date = months[m.month + 1].addDays(m.day - 1);
        insertRow(c, "VKDCAIXA",
                  {{"M_EMP", m.company}, {"M_DAT", date}, {"M_BAN", m.bank}, {"M_CON", m.account},
                   {"M_DOC", m.document}, {"M_DES", m.description}, {"M_VAL", amount(m.amount)}, {"M_FOR", "      "},
                   {"M_STA", "0"}, {"M_VKD", ""}, {"M_CHE", ""}, {"M_DAT2", QDate()}, {"M_PAR", 0}, {"M_INTEG", "N"}});
        MonthRow& row = rows[{QString::fromLatin1(m.company), QString::fromLatin1(m.bank), m.month}];
        (m.family == Family::Deposit ? row.deposits : row.withdrawals)[m.day - 1] += amount(m.amount);
    }
    for (const Transfer& t : kTransfers) {
        const QDate date = months[t.month + 1].addDays(t.day - 1);
        insertRow(c, "VKDTRANS",
                  {{"T_EMP", t.company}, {"T_DAT", date}, {"T_BAD", t.receiving}, {"T_BAS", t.paying},
                   {"T_DES", t.description}, {"T_VAL", amount(t.amount)}, {"T_DOC", t.document}, {"T_INTEG", "N"}});
        // One transfer makes two book entries, the receiving bank's on 000T and the paying bank's
        // on 999T, each naming the other bank in its description.
        for (const bool receiving : {true, false}) {
            const QString bank = QString::fromLatin1(receiving ? t.receiving : t.paying);
            const QString other = QString::fromLatin1(receiving ? t.paying : t.receiving);
            insertRow(c, "VKDCAIXA",
                      {{"M_EMP", t.company}, {"M_DAT", date}, {"M_BAN", bank}, {"M_CON", receiving ? "000T" : "999T"},
                       {"M_DOC", QStringLiteral("T_") + QString::fromLatin1(t.document)},
                       {"M_DES", (receiving ? QStringLiteral("TRANSFERENCIA DO BANCO ") : QStringLiteral("TRANSFERENCIA PARA O BANCO ")) + other},
                       {"M_VAL", amount(t.amount)}, {"M_FOR", "      "}, {"M_STA", "0"}, {"M_VKD", ""}, {"M_CHE", ""},
                       {"M_DAT2", QDate()}, {"M_PAR", 0}, {"M_INTEG", "N"}});
            MonthRow& row = rows[{QString::fromLatin1(t.company), bank, t.month}];
            // The book stores the amount as positive on both sides; only here does the paying bank
            // get a minus. The 3000.00 transfer adds 3000.00 to bank 237 and -3000.00 to bank 001,
            // so the company's total stays unchanged.
            row.transfers[t.day - 1] += receiving ? amount(t.amount) : Money() - amount(t.amount);
        }
    }

    // Month rows of every bank in both months; the current month opens with
    // the previous month's closing balance, as month opening carries it.
    for (const char* company : kCompanies)
        for (const Bank& bank : kBanks) {
            // This reference stays valid when the lookup of the current month below inserts a new
            // entry, because std::map does not move its elements.
            MonthRow& previous = rows[{QString::fromLatin1(company), QString::fromLatin1(bank.code), -1}];
            // Has to be set before closing() is called, which starts from the opening balance.
            previous.opening = amount(bank.opening);
            MonthRow& now = rows[{QString::fromLatin1(company), QString::fromLatin1(bank.code), 0}];
            now.opening = previous.closing();
            insertMonthRow(c, QString::fromLatin1(company), QString::fromLatin1(bank.code), months[0], previous);
            insertMonthRow(c, QString::fromLatin1(company), QString::fromLatin1(bank.code), months[1], now);
        }
}

}  // namespace vkd::schema::treasury
