#pragma once

#include "ledger/PostingService.h"
#include "platform/core/Money.h"
#include "revenues/Receivables.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace vkd::db {
class Connection;
}

// What each inclusion of the receivables integration wrote (VKDRECINT): the
// company's instalment of one origin, the posting date, and the address and
// amount of the movement it posted. The rerun guard and the exclusion go by
// these rows, not by a movement that happens to carry the same document.
namespace vkd::revenues::receivables {

struct Record {
    QString company;  // RI_EMP, the movement's M_EMP
    Origin origin = Origin::Invoices;
    int number = 0;      // RI_NUM
    int instalment = 0;  // RI_PAR
    QDate date;          // RI_DAT, the posting date
    QString bank;        // RI_BAN
    QString account;     // RI_CON
    QString document;    // RI_DOC
    Money amount;        // RI_VAL

    // The movement it posted: M_PAR 0.
    ledger::MovementKey movement() const { return {company, date, bank, account, document, 0}; }
};

// A record beside its movement as the book holds it now: at the recorded
// address, or, with none there, where a reclassification that left the
// records behind moved it (ledger::movedReceiptCondition).
struct RecordInBook {
    Record record;
    std::optional<Money> booked;  // the movement's M_VAL; none when the book no longer holds it
    QString account;              // the account the movement is on now
    bool movedAmongSeveral = false;  // moved, and more than one movement of the book could be it

    ledger::MovementKey movement() const {
        return {record.company, record.date, record.bank, account, record.document, 0};
    }
};

// RI_ORI: "N" invoices, "V" vouchers.
QString originCode(Origin origin);
// "Notas Fiscais", "Vales", as the form's origin list says.
QString originName(Origin origin);

// The records of the company's instalments numbered `first` to `last`, of
// both origins, posted on `date`, each beside its movement; one read.
std::vector<RecordInBook> recordsOf(db::Connection& connection, const QString& company, const QDate& date, int first,
                                    int last);
// The record of one instalment of one origin and posting date.
std::optional<RecordInBook> recordOf(db::Connection& connection, const QString& company, Origin origin, int number,
                                     int instalment, const QDate& date);

// Inserts the record unless its instalment, origin and date have one; where
// another user's transaction is writing that one, the server makes this one
// wait for it. True when this one was inserted.
bool claim(db::Connection& connection, const Record& record);
// Deletes the record as it was read; false when it is gone (another user
// took it out first).
bool release(db::Connection& connection, const Record& record);
// The same for a record read without its movement, only while the book
// still lacks that movement (ledger::receiptHeldCondition): false too when
// another user posted it again meanwhile (with a record alike in every
// column).
bool releaseStale(db::Connection& connection, const Record& record);

}  // namespace vkd::revenues::receivables
