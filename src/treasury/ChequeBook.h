#pragma once

#include "ledger/DocumentRow.h"
#include "ledger/PostingService.h"
#include "platform/core/Money.h"
#include "platform/db/Connection.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace vkd::treasury {

// A VKDCHEQU row.
struct Cheque {
    QString company;       // C_EM
    QString bank;          // C_BA
    QString number;        // C_NU: six digits
    Money value;           // C_VA
    QString payee;         // C_FA
    QDate issued;          // C_DE
    QString supplierText;  // C_FO: the supplier field as it stood
    QString documentText;  // C_ND: the document field as it stood
    QString description;   // C_DS
    QString cancelled = QStringLiteral("N");  // C_CA: "1" cancelled

    bool isCancelled() const { return cancelled == QLatin1String("1"); }
};

// An instalment on a cheque, as the grid shows it.
struct ChequeInstalment {
    ledger::DocumentKey key;
    QDate due;        // D_VEN
    Money net;        // D_VAL + D_JUR - D_DSC - D_MUL
    QString account;  // D_CON
    QString typeSum;  // H_SU of the document type
    QString status;   // D_STA
    QDate paid;       // D_PAG
    QString cheque;   // D_CHE
    QString bank;     // D_BAN
    bool inBordereau = false;  // D_BORDERO "S": D_CHE is a bordereau number
    // The whole row as it was read: the cheque takes the instalment only
    // while it still holds it.
    ledger::DocumentRow loaded;
};

// A movement a settling cheque wrote, as the book records it.
struct ChequeMovement {
    ledger::MovementKey key;
    Money amount;  // M_VAL
    // The instalment it pays (M_EMP, M_FOR, M_VKD, M_PAR); none for the
    // withdrawal of a cheque without instalments.
    std::optional<ledger::DocumentKey> pays;
};

// Why an instalment cannot go on a cheque.
enum class Refusal {
    None,
    NotFound,
    Paid,
    OtherCheque,
    Bordereau,
    Replaced,     // a bill replaced it: the bill is paid
    NotPositive,  // its net value is not above zero: nothing to pay
};
// What the user is told of a refusal of `i`.
QString refusalText(Refusal refusal, const std::optional<ChequeInstalment>& i);

// The cheque number after `number`: plus one, zero-filled to 6; empty when
// `number` is not a number or is the largest one (999999), which has none.
QString nextChequeNumber(const QString& number);

// The payment cheques: VKDCHEQU, the instalments they pay (D_CHE, D_BAN and,
// with settlement, D_PAG, D_STA) and the withdrawals they post (movements
// and the SAQ day column, PostingOptions::cheque()). Instalments attached to
// a bordereau share D_CHE with the cheques and are never taken for one.
//
// Writes join the transaction open on the connection, or run in one of their
// own; a refusal is thrown as ledger::PostingRefused (or, for an instalment
// changed since it was read, ledger::ChangedMeanwhile) with nothing written.
// Lock order: the month state, the instalments in key order, the cheque row,
// the movements, the month row at the commit.
class ChequeBook {
public:
    explicit ChequeBook(db::Connection& connection = db::mainConnection());

    std::optional<Cheque> load(const QString& company, const QString& bank, const QString& number) const;
    // The instalments of the company that carry the cheque, in key order.
    std::vector<ChequeInstalment> instalments(const QString& company, const QString& bank, const QString& number) const;
    // One instalment; nothing when it does not exist.
    std::optional<ChequeInstalment> instalment(const ledger::DocumentKey& key) const;
    // Whether the instalment may go on cheque `number` of `bank`: not when
    // it is paid, in a bordereau, replaced by a bill, of a net value not
    // above zero (ledger::paymentBar) or on another cheque that is not
    // cancelled. The number of a cancelled cheque (or of none) no longer
    // holds it, and the cheque's own number (given in the register) is no
    // other cheque.
    Refusal refusalFor(const std::optional<ChequeInstalment>& i, const QString& bank, const QString& number) const;

    // Inserts the cheque and marks each instalment (each refused as
    // refusalFor says, as the row is at the write, and as ChangedMeanwhile
    // when another user changed it since it was read). With settlement the
    // instalments are paid on the issue date, one movement is written per
    // instalment that has none yet, and the withdrawal is the sum of those
    // written; a settling cheque without instalments writes one movement of
    // its value (pseudo-account kChequeWithoutInstalments) and withdraws it.
    // An instalment whose movement address (date, bank, account, document,
    // instalment) holds another supplier's movement is refused: its payment
    // could not be booked. A number another user issued since the form
    // looked it up, or issues at the same moment, refuses the whole issue
    // (texts::chequeJaEmitido).
    void issue(const Cheque& cheque, const std::vector<ChequeInstalment>& rows, bool settles);

    // The movements the cheque wrote: on its date and bank, those carrying
    // its number that it describes as its own (a bordereau or a provisioned
    // payment may carry the same number). Found whatever became of the
    // instalments they pay, in key order.
    std::vector<ChequeMovement> movementsOf(const Cheque& cheque) const;

    // Cancels the cheque as it was loaded: C_CA "1" (the row deleted when
    // `deletes`); every movement the cheque wrote (movementsOf) is deleted
    // and its amount taken back from the day column, and the instalments
    // those movements pay are reopened while they still carry the cheque,
    // whatever their bank says now: paid by it, or reopened meanwhile with
    // its number left on them. One deleted meanwhile is passed over; an
    // instalment the cheque marked but did not pay, or one paid otherwise
    // since, stays as it is. Refused, with nothing written, when a movement
    // is gone or an instalment changed under it.
    void cancel(const Cheque& loaded, bool deletes);

    // C_CA "1" on the cheque as it was loaded, and nothing else; refused
    // when it is gone or cancelled already.
    void markCancelled(const Cheque& loaded);

private:
    // issue() in one transaction, its own or the caller's, so that a number
    // another user takes at the same moment leaves nothing of it.
    void issueOnce(const Cheque& cheque, const std::vector<ChequeInstalment>& rows, bool settles,
                   ledger::PostingService& posting);
    // Marks one instalment with the cheque (paid too when it settles), as
    // the row is at the write and only while it holds what was read: the
    // row is locked before it is read.
    void take(const ChequeInstalment& row, const Cheque& cheque, bool settles) const;
    // The movement a settling cheque writes for `row`, unless the book holds
    // that very instalment's already (nothing); refused when another
    // supplier's movement holds its address.
    std::optional<ledger::Movement> movementToWrite(const Cheque& cheque, const ChequeInstalment& row) const;
    // Reopens one instalment a cancelled cheque's movement paid, as
    // cancel() says; the row is locked before it is read.
    void reopen(const ledger::DocumentKey& key, const Cheque& cheque) const;

    db::Connection& connection_;
};

}  // namespace vkd::treasury
