#pragma once

#include "ledger/PostingOptions.h"
#include "platform/core/Money.h"
#include "platform/db/Connection.h"

#include <QDate>
#include <QString>
#include <optional>

namespace vkd::ledger {
struct MovementKey;
}

namespace vkd::treasury {

// One transfer between two banks of a company: a VKDTRANS row.
struct Transfer {
    QString company;        // T_EMP: the current company
    QDate date;             // T_DAT
    QString receivingBank;  // T_BAD ("Depositário", shown as "CREDITO")
    QString payingBank;     // T_BAS ("Sacador", shown as "DEBITO")
    QString description;    // T_DES
    Money amount;           // T_VAL, above 0
    QString document;       // T_DOC
    QString integrated;     // T_INTEG: "N" at posting, "S" once the accounting module took it

    bool isIntegrated() const { return integrated == QLatin1String("S"); }
};

// T_DOC as it is stored and looked for: the document blank-padded to 10
// characters, the same form for the insert, the look-up and the delete.
QString transferDocument(const QString& typed);
// M_DOC of both movements of a transfer: "T_" + the document, blank-padded
// and cut to 10 characters.
QString transferMovementDocument(const QString& document);

// The transfer-pair writer: every writer of VKDTRANS (single and multiple
// transfers, the transfer cheque) posts and removes transfers here, through
// the posting service with its own options (PostingOptions::cheque() for the
// cheque). A posting is the VKDTRANS row, the receiving bank's S_TRAdd
// + amount and the paying bank's - amount on the month rows of the
// transfer's company (T_EMP), and the two movements "000T" and "999T"; a removal takes all of it back once.
//
// Each call joins the transaction open on the connection (several transfers
// in one transaction land together or not at all), or runs in one of its own.
// The order of the locks is the posting service's: the month state first
// (checked again inside), then VKDTRANS and the movements, the month rows and
// the competence date at the commit. Refusals are thrown as
// ledger::PostingRefused.
class TransferPairs {
public:
    explicit TransferPairs(ledger::PostingOptions options = ledger::PostingOptions::fullRule(),
                           db::Connection& connection = db::mainConnection());

    // The transfer of `company` on `date` with `document`, or nothing.
    std::optional<Transfer> load(const QString& company, const QDate& date, const QString& document) const;

    // Posts `t` (T_INTEG "N"), and G_COM := its date when the options move it.
    // Refused before anything is written: the same bank on both sides, an
    // amount not above 0, a date the options' checks refuse. A document
    // already used on that date is refused by the table's key (DbError).
    void post(const Transfer& t);

    // Removes the transfer as it was loaded: its VKDTRANS row must still be
    // there unchanged and not integrated (exactly one row deleted), then both
    // movements are reversed and both columns restored. Anything else is
    // refused with nothing changed.
    void remove(const Transfer& loaded);

    // The movement keys of a transfer's two sides.
    static ledger::MovementKey receivingKey(const Transfer& t);
    static ledger::MovementKey payingKey(const Transfer& t);

private:
    void insertRow(const Transfer& t);
    void deleteRow(const Transfer& t);

    ledger::PostingOptions options_;
    db::Connection& connection_;
};

}  // namespace vkd::treasury
