#pragma once

#include "ledger/PostingService.h"
#include "masterdata/PseudoAccounts.h"
#include "platform/core/Money.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace vkd::db {
class Connection;
}

// The rows of the pseudo-bank "REC": revenue booked on an account and
// deposited in no bank. They have no month row and touch no balance. Rows
// with M_PAR -1 are the ticket-office import's: only its reversal removes
// them, so the deletes here leave them alone.
namespace vkd::ledger {

inline const QString& kRevenueBank = masterdata::pseudo_bank::kRevenue;
inline constexpr int kImportInstalment = -1;

// A revenue account of the chart: C_SN "1" (moves no bank balance), C_RE "0"
// and C_TIPO other than "3" (not an outflow; a NULL type too, ledger/AccountType.h).
bool isRevenueAccount(const QString& sn, const QString& re, const QString& tipo);
// The same as a condition on VKDCONTA's columns, for a WHERE clause.
QString revenueAccountCondition();
// The description (C_DE) of a revenue account of the chart company "001", or
// nothing when `account` is none.
std::optional<QString> revenueAccountName(db::Connection& connection, const QString& account);

// The 14 values of a "REC" row: no description, six blanks as supplier,
// M_PAR 0.
Movement revenueMovement(const QString& company, const QDate& date, const QString& account, const QString& document,
                         Money amount);

// Whether a typed or integrated "REC" row of company and date has this
// account and document (the import's rows are not counted).
bool revenueRowExists(db::Connection& connection, const QString& company, const QDate& date, const QString& account,
                      const QString& document);

// The "REC" row of company, date, account and document as the typing form
// shows it: the typed or integrated one, else the import's (which only the
// import's reversal removes). Nothing when the key holds neither.
struct RevenueRow {
    Money amount;
    bool imported = false;
    int instalment = 0;  // M_PAR
};
std::optional<RevenueRow> findRevenueRow(db::Connection& connection, const QString& company, const QDate& date,
                                         const QString& account, const QString& document);

// One "REC" row to post.
struct RevenueEntry {
    QString account;
    QString document;
    Money amount;
};
// Posts `entries` as "REC" rows of company and date in one transaction (the
// open one joined), the month state checked and locked first as every
// posting does. `refusal` tells, as the book is then, why an entry may not
// go in (another user's row at its key since the form looked); the first
// refusal is thrown as PostingRefused before anything is posted. A row
// another user writes at an entry's key at the same moment, which the
// refusal cannot see yet, refuses the posting as WriteRefused with the
// refusal's text (KeyClash.h), nothing posted.
void postRevenueRows(PostingService& posting, const QString& company, const QDate& date,
                     const std::vector<RevenueEntry>& entries,
                     const std::function<std::optional<QString>(const RevenueEntry&)>& refusal);

// One "REC" row as a list showed it.
struct ListedRevenue {
    QString account;     // M_CON
    QString document;    // M_DOC
    int instalment = 0;  // M_PAR: kImportInstalment for the import's
    Money amount;        // M_VAL

    bool imported() const { return instalment == kImportInstalment; }
    bool sameKey(const ListedRevenue& o) const {
        return account == o.account && document == o.document && instalment == o.instalment;
    }
};
// The typed and integrated "REC" rows of company and date (the import's
// left out), by account, document and instalment.
std::vector<ListedRevenue> typedRevenueRows(db::Connection& connection, const QString& company, const QDate& date);
// Deletes the rows of `listed` of company and date, each only while it
// still holds the amount listed (the import's rows are left out), after the
// poster's date checks against the rows as they are then (PostingRefused
// when one refuses, with nothing deleted). Joins the open transaction or
// runs in its own. The rows deleted: a row another user changed or removed
// since the listing is not.
int deleteListedRevenueRows(PostingService& posting, const QString& company, const QDate& date,
                            const std::vector<ListedRevenue>& listed);

// Deletes every typed and integrated "REC" row of company and date (the
// line-revenue integration's "&Excluir"), after the poster's date
// checks against the rows as they are then (PostingRefused when one refuses,
// with nothing deleted). Joins the open transaction or runs in its own. The
// rows deleted.
int deleteRevenueRows(PostingService& posting, const QString& company, const QDate& date);

}  // namespace vkd::ledger
