#pragma once

#include "ledger/DocumentRow.h"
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
    QString cheque;   // D_CHE
    bool inBordereau = false;  // D_BORDERO "S": D_CHE is a bordereau number
};

// Why an instalment cannot go on a cheque.
enum class Refusal { None, NotFound, Paid, OtherCheque, Bordereau };

// The cheque number after `number`: plus one, zero-filled to 6.
QString nextChequeNumber(const QString& number);

// The payment cheques: VKDCHEQU, the instalments they pay (D_CHE, D_BAN and,
// with settlement, D_PAG, D_STA) and the withdrawals they post (movements
// and the SAQ day column, PostingOptions::cheque()). Instalments attached to
// a bordereau share D_CHE with the cheques and are never taken for one.
//
// Writes join the transaction open on the connection, or run in one of their
// own; a refusal is thrown as ledger::PostingRefused with nothing written.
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
    // Whether the instalment may go on a cheque.
    static Refusal refusalOf(const std::optional<ChequeInstalment>& i);

    // Inserts the cheque and marks each instalment (still open, on no other
    // cheque or bordereau: else refused). With settlement the instalments
    // are paid on the issue date, one movement is written per instalment
    // that has none yet, and the withdrawal is the sum of those written.
    void issue(const Cheque& cheque, const std::vector<ChequeInstalment>& rows, bool settles);

    // Cancels the cheque as it was loaded: C_CA "1" (the row deleted when
    // `deletes`), then from the rows as the issue left them: the instalments
    // it paid reopened, the movements it wrote deleted and their amounts
    // taken back from the day column.
    void cancel(const Cheque& loaded, bool deletes);

    // C_CA "1" on the cheque as it was loaded, and nothing else; refused
    // when it is gone or cancelled already.
    void markCancelled(const Cheque& loaded);

private:
    db::Connection& connection_;
};

}  // namespace vkd::treasury
