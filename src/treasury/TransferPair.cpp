/*
 * Posts a transfer between two banks and takes it back as one unit: a VKDTRANS row, one movement
 * for each bank, and a change to each bank's day column with opposite signs. Both directions run
 * in a posting transaction under allOrNothing, using a PostingService built from the options given
 * at construction. The movements and the keys that reverse them come from the same function, side,
 * so a removal names what the posting wrote.
 */
#include "treasury/TransferPair.h"

#include "ledger/PostingRefused.h"
#include "ledger/PostingService.h"
#include "ledger/PostingTransaction.h"
#include "masterdata/PseudoAccounts.h"
#include "masterdata/RegistryHold.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "treasury/TreasuryTexts.h"

namespace vkd::treasury {

namespace {

// Documents are padded to this width both when written and when looked up, so the two forms must
// change together.
constexpr int kDocumentWidth = 10;
using masterdata::pseudo_account::kTransferPaying;
using masterdata::pseudo_account::kTransferReceiving;
const QString kSavepoint = QStringLiteral("VKD_TRANSF");

// Each side's text names the opposite bank: when "B" pays "A", the movement in "A" ends with "B"
// and the one in "B" ends with "A". The amount is positive on both; the account tells them apart,
// and only the day columns take a sign.
ledger::Movement side(const Transfer& t, bool receiving) {
    ledger::Movement m;
    m.company = t.company;
    m.date = t.date;
    m.bank = receiving ? t.receivingBank : t.payingBank;
    m.account = receiving ? kTransferReceiving : kTransferPaying;
    m.document = transferMovementDocument(t.document);
    m.description = receiving ? texts::descricaoDeposito + t.payingBank : texts::descricaoSaque + t.receivingBank;
    m.amount = t.amount;
    m.supplier = QStringLiteral("      ");
    m.family = ledger::ColumnFamily::TRA;
    return m;
}

// Inside a caller's transaction a refused step is undone back to the start
// of the call, so a caller that goes on keeps no half transfer.
void allOrNothing(db::Connection& connection, const db::Transaction& tx, const std::function<void()>& work) {
    // A transaction begun by this call needs no savepoint, as it holds no earlier work of a
    // caller.
    if (tx.owns()) {
        work();
        return;
    }
    connection.savepoint(kSavepoint);
    try {
        work();
    } catch (...) {
        // Only the writes since the savepoint are undone; the exception goes on, so the caller
        // still learns of the refusal.
        connection.rollbackToSavepoint(kSavepoint);
        throw;
    }
    connection.releaseSavepoint(kSavepoint);
}

}  // namespace

// "12345" becomes "12345" and five blanks; text longer than ten characters is cut.
QString transferDocument(const QString& typed) { return typed.trimmed().leftJustified(kDocumentWidth, QLatin1Char(' '), true); }

// The prefix takes two of the ten places, leaving eight for the number: "12345" gives "T_12345"
// and three blanks.
QString transferMovementDocument(const QString& document) {
    return (QStringLiteral("T_") + document.trimmed()).leftJustified(kDocumentWidth, QLatin1Char(' '), true);
}

// The connection is held by reference and must outlive this object.
TransferPairs::TransferPairs(ledger::PostingOptions options, db::Connection& connection)
    : options_(options), connection_(connection) {}

ledger::MovementKey TransferPairs::receivingKey(const Transfer& t) { return side(t, true).key(); }
ledger::MovementKey TransferPairs::payingKey(const Transfer& t) { return side(t, false).key(); }

// The banks are not part of the search, so a transfer between any two banks is found. Its document
// comes back as stored, padding included.
std::optional<Transfer> TransferPairs::load(const QString& company, const QDate& date, const QString& document) const {
    db::Query q(connection_);
    q.add(QStringLiteral("SELECT T_BAD, T_BAS, T_DES, T_VAL, T_DOC, T_INTEG FROM VKDTRANS"));
    q.add(QStringLiteral("WHERE T_EMP = :EMP AND T_DAT = :DAT AND T_DOC = :DOC"));
    q.bind(QStringLiteral("EMP"), company).bind(QStringLiteral("DAT"), date).bind(QStringLiteral("DOC"), transferDocument(document));
    q.open();
    if (q.eof()) return std::nullopt;
    Transfer t;
    t.company = company;
    t.date = date;
    t.receivingBank = q.fieldByName(QStringLiteral("T_BAD")).asString();
    t.payingBank = q.fieldByName(QStringLiteral("T_BAS")).asString();
    t.description = q.fieldByName(QStringLiteral("T_DES")).asString();
    t.amount = q.fieldByName(QStringLiteral("T_VAL")).asMoney();
    t.document = q.fieldByName(QStringLiteral("T_DOC")).asString();
    t.integrated = q.fieldByName(QStringLiteral("T_INTEG")).asString();
    return t;
}

void TransferPairs::insertRow(const Transfer& t) {
    db::Query q(connection_);
    q.add(QStringLiteral("INSERT INTO VKDTRANS (T_EMP, T_DAT, T_BAD, T_BAS, T_DES, T_VAL, T_DOC, T_INTEG)"));
    q.add(QStringLiteral("VALUES (:EMP, :DAT, :BAD, :BAS, :DES, :VAL, :DOC, :INTEG)"));
    q.bind(QStringLiteral("EMP"), t.company)
        .bind(QStringLiteral("DAT"), t.date)
        .bind(QStringLiteral("BAD"), t.receivingBank)
        .bind(QStringLiteral("BAS"), t.payingBank)
        .bind(QStringLiteral("DES"), t.description)
        .bind(QStringLiteral("VAL"), t.amount)
        .bind(QStringLiteral("DOC"), transferDocument(t.document))
        .bind(QStringLiteral("INTEG"), QStringLiteral("N"));
    q.execute();
}

// The banks are compared trimmed, so "A" and "A " are the same one. The amount must be above zero
// because the direction lies in which bank is which; a negative amount would turn the transfer
// round.
void TransferPairs::post(const Transfer& t) {
    if (t.receivingBank.trimmed() == t.payingBank.trimmed()) throw ledger::PostingRefused(texts::mesmoBanco);
    if (t.amount <= Money()) throw ledger::PostingRefused(texts::indiqueValor);
    ledger::PostingService posting(options_, connection_);
    ledger::inPostingTransaction(connection_, [&](const db::Transaction& tx) {
        allOrNothing(connection_, tx, [&] {
            posting.checkDate(t.date, {masterdata::Registry::bank(t.receivingBank),
                                       masterdata::Registry::bank(t.payingBank)});
            insertRow(t);
            // For 150.00 the receiving bank's transfer column gets +150.00 and the paying bank's
            // -150.00, so the two together add up to zero.
            posting.Atualiza_Saldo_Dia(t.company, t.receivingBank, t.date, ledger::ColumnFamily::TRA, t.amount);
            posting.Atualiza_Saldo_Dia(t.company, t.payingBank, t.date, ledger::ColumnFamily::TRA, -t.amount);
            posting.insertMovementRow(side(t, true));
            posting.insertMovementRow(side(t, false));
            if (options_.movesCompetence) posting.Registra_Competencia(t.date);
        });
    });
}

// Banks and amount are matched as well as the key, so the delete works only on the row as the
// caller loaded it. If 150.00 was loaded and the row now holds 200.00, nothing is deleted and the
// call is refused. An empty T_INTEG needs its own test, since in SQL NULL <> 'S' is not true.
void TransferPairs::deleteRow(const Transfer& t) {
    db::Query del(connection_);
    del.add(QStringLiteral("DELETE FROM VKDTRANS"));
    del.add(QStringLiteral("WHERE T_EMP = :EMP AND T_DAT = :DAT AND T_DOC = :DOC AND T_BAD = :BAD AND T_BAS = :BAS"));
    del.add(QStringLiteral("  AND T_VAL = :VAL AND (T_INTEG IS NULL OR T_INTEG <> 'S')"));
    del.bind(QStringLiteral("EMP"), t.company)
        .bind(QStringLiteral("DAT"), t.date)
        .bind(QStringLiteral("DOC"), transferDocument(t.document))
        .bind(QStringLiteral("BAD"), t.receivingBank)
        .bind(QStringLiteral("BAS"), t.payingBank)
        .bind(QStringLiteral("VAL"), t.amount);
    // The key makes it at most one: none means another user removed it,
    // changed it or the accounting module took it over since it was loaded.
    if (del.execute() == 1) return;
    // The row is read again only to choose the message.
    const auto now = load(t.company, t.date, t.document);
    throw ledger::PostingRefused(now && now->isIntegrated() ? texts::transferenciaIntegrada
                                                            : texts::transferenciaNaoExiste);
}

void TransferPairs::remove(const Transfer& t) {
    ledger::PostingService posting(options_, connection_);
    ledger::inPostingTransaction(connection_, [&](const db::Transaction& tx) {
        allOrNothing(connection_, tx, [&] {
            posting.checkDate(t.date);
            // The row goes first: if it no longer matches, the refusal comes before any movement
            // or balance is touched.
            deleteRow(t);
            // The last amount repeats the sign post gave the day column, plus for the receiving
            // bank and minus for the paying one; it is not negated here.
            posting.Estorna_Movimento_Bancario(receivingKey(t), t.amount, ledger::ColumnFamily::TRA, t.amount);
            posting.Estorna_Movimento_Bancario(payingKey(t), t.amount, ledger::ColumnFamily::TRA, -t.amount);
        });
    });
}

}  // namespace vkd::treasury
