#pragma once

#include "platform/core/Money.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace vkd::db {
class Connection;
}
namespace vkd::ledger {
class PostingService;
}

// One day of the ticket-office module brought into the movement book: the
// offices' detail lines, each a movement row with M_PAR -1, its amount in the
// day column of the office's bank; and the reversal of such a day.
namespace vkd::revenues::ticket {

// The twelve account/switch pairs of an office: the four receipt accounts
// with P_SN1..P_SN4, then the eight expense accounts with P_SN5..P_SN12.
struct OfficeSwitches {
    std::array<QString, 12> account;
    std::array<QString, 12> on;
};

// One detail line of the day with what its account and office say of it.
struct DayLine {
    QString office;    // D_BIL
    QString account;   // D_CON
    int sequence = 0;  // D_SEQ
    int kind = 0;      // D_TIP
    QString brand;     // D_OBS
    QString text;      // D_DES
    std::optional<Money> amount;  // D_VLR; none when the module left it empty
    QString accountName;  // C_DE
    QString accountType;  // C_TIPO
    bool revenueAccount = false;
    QString bank;  // P_BANCO
    OfficeSwitches switches;

    bool outflow() const { return accountType == QLatin1String("3"); }
};

// "B" + office + "-" + the sequence as a decimal number.
QString documentOf(const QString& office, int sequence);
// Kind digit, brand digit and the brand's fee rate for card lines (kinds 6
// and 7, brands "0" to "4"); empty for any other line.
QString cardFeeCode(int kind, const QString& brand);
// "." followed by the first 39 characters of the line's text, trimmed.
QString bankDescription(const QString& text);
// The classification of a kind of line (1 to 16); empty for any other.
QString classification(int kind);
// Whether the office admits lines of `account`: the last pair naming the
// account decides ("S" admits); an account no pair names is admitted.
bool admits(const OfficeSwitches& switches, const QString& account);
// Why a line cannot be imported, or nothing when it can.
std::optional<QString> lineProblem(const DayLine& line);

struct DayQuery {
    QString company;
    QDate date;
    QString firstOffice;  // blank: from the first
    QString lastOffice;   // blank: to the last
};
// The day's lines with a chart account and a registered office, without the
// module's totals "9002" and "9004", in the order of office, account and
// sequence; one statement.
std::vector<DayLine> dayLines(db::Connection& connection, const DayQuery& query);

struct ImportCounts {
    int revenueRows = 0;
    int bankRows = 0;
    int leftOut = 0;
};
// Whether the company's day holds rows of an import.
bool dayImported(db::Connection& connection, const QString& company, const QDate& date);
// Writes the admitted lines in one transaction: the day's month must be open
// and the day is checked again as not imported, under a lock that makes a
// second importer of the company wait for the first; every office must have
// a registered bank of the registry company. PostingRefused with nothing
// written otherwise. Each row's deposit
// or withdrawal is recorded with the month row and day column it went to
// (VKDBILDEP).
ImportCounts importDay(ledger::PostingService& posting, const QString& company, const QDate& date,
                       const std::vector<DayLine>& lines);
// Takes back the day's import as a whole, under the same lock, the day's
// month open (PostingRefused, nothing changed, otherwise): each row's
// recorded amount off the month row and day column its import recorded,
// whatever the office's bank or the account's type say now, then deletes the
// rows and their records. PostingRefused with nothing changed when a row has
// no record or its month row is gone. The rows removed.
int reverseDay(ledger::PostingService& posting, const QString& company, const QDate& date);

}  // namespace vkd::revenues::ticket
