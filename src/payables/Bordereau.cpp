/*
 * Gathers, attaches, detaches and settles the instalments filed under a bordereau number.
 * Attaching and detaching compare the stored row with the one the user saw and insist that exactly
 * one row changes; the overloads taking a key first load the row and hand it to the same check.
 * Settling runs the shown rows one by one through settle inside one transaction, with a savepoint
 * around each so that a refused row leaves the others standing, then looks for rows attached
 * since. Texts for the user are built here and collected in the result, not shown.
 */
#include "payables/Bordereau.h"

#include "ledger/DocumentRows.h"
#include "ledger/PaymentBars.h"
#include "ledger/PostingOptions.h"
#include "ledger/PostingRefused.h"
#include "payables/ChangedMeanwhile.h"
#include "payables/PayablesTexts.h"
#include "payables/Settlement.h"
#include "payables/WriteRefused.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <algorithm>

namespace vkd::payables {

namespace {

const QString kRowSavepoint = QStringLiteral("VKD_BORDERO");

QString dateText(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// "Fornecedor:", "Documento:" and the reason, as the form named a row.
QString rowText(const BordereauRow& r, const QString& reason) {
    return QStringLiteral("Fornecedor:\t") + r.row.supplier + QStringLiteral("  ") + r.supplierName +
           QStringLiteral("\nDocumento: \t") + r.row.document + QLatin1Char('\n') + reason;
}

QString notPostable(const BordereauRow& r, const QDate& date, const QString& why) {
    return rowText(r, QStringLiteral("Vencimento:\t") + dateText(r.row.due) + QStringLiteral("\nPagamento:\t") +
                          dateText(date) + QStringLiteral("\n\n") + why);
}

// Everything but the date, number and audit user comes from the row as shown, the amount being its
// net value. Document 123 in bordereau 45 gives the movement the text PAG DOC 123 BORDERO: 45 and
// 45 as its cheque.
SettlementRequest requestFor(const ledger::DocumentRow& row, const QString& number, const QDate& date,
                             const QString& auditUser) {
    SettlementRequest s;
    s.listed = row;
    s.date = date;
    s.amount = row.net();
    s.account = row.account;
    s.bank = row.bank;
    s.type = row.type;
    s.user = row.user;
    s.auditUser = auditUser;
    s.posting = ledger::PostingOptions::bordereau();
    s.movementDocument = row.document.trimmed();
    s.movementDescription = QStringLiteral("PAG DOC ") + row.document.trimmed() + QStringLiteral(" BORDERO: ") + number;
    s.movementCheque = number;
    return s;
}

}  // namespace

std::vector<BordereauRow> bordereauRows(const QString& company, const QString& number, db::Connection& connection) {
    db::Query q(connection);
    // LEFT JOIN keeps an instalment whose supplier has no ESTFORNE row, so it still counts as part
    // of the bordereau.
    q.add(QStringLiteral("SELECT D_FOR, D_DOC, D_PAR, F_NO FROM VKDDOCUM LEFT JOIN ESTFORNE ON F_CO = D_FOR"));
    q.add(QStringLiteral("WHERE D_EMP = :EMP AND D_BORDERO = 'S' AND D_CHE = :CHE ORDER BY D_FOR, D_DOC, D_PAR"));
    q.bind(QStringLiteral("EMP"), company).bind(QStringLiteral("CHE"), number);
    q.open();
    std::vector<ledger::DocumentKey> keys;
    QStringList names;
    for (; !q.eof(); q.next()) {
        keys.push_back({company, q.fieldByName(QStringLiteral("D_FOR")).asString(),
                        q.fieldByName(QStringLiteral("D_DOC")).asString(),
                        q.fieldByName(QStringLiteral("D_PAR")).asInt()});
        names << q.fieldByName(QStringLiteral("F_NO")).asString();
    }
    const ledger::DocumentRows rows(connection);
    std::vector<BordereauRow> result;
    // A row removed between the two reads fails to load and is left out; names is read by the same
    // index as keys, so the remaining rows keep their own supplier.
    for (size_t i = 0; i < keys.size(); ++i)
        if (auto row = rows.load(keys[i])) result.push_back({*row, names[qsizetype(i)]});
    return result;
}

std::optional<QString> bordereauBank(const QString& company, const QString& number, db::Connection& connection) {
    db::Query q(connection);
    q.add(QStringLiteral("SELECT MIN(D_BAN) AS BAN FROM VKDDOCUM WHERE D_EMP = :EMP AND D_BORDERO = 'S' AND D_CHE = :CHE"));
    q.bind(QStringLiteral("EMP"), company).bind(QStringLiteral("CHE"), number);
    q.open();
    // MIN yields one row even when nothing matches, so a new number shows as a null bank and not
    // as an empty result.
    if (q.eof() || q.fieldByName(QStringLiteral("BAN")).isNull()) return std::nullopt;
    return q.fieldByName(QStringLiteral("BAN")).asString();
}

void attachToBordereau(const ledger::DocumentRow& listed, const QString& number, const QString& bank,
                       db::Connection& connection) {
    db::Transaction tx(connection);
    ledger::DocumentRows rows(connection);
    // What the listed row already shows is refused before any write; the cheque test waits until
    // the guarded update holds the row.
    if (listed.status == QLatin1String("1") || listed.paid.isValid()) throw WriteRefused(texts::documentoJaPago);
    if (listed.net() <= Money()) throw WriteRefused(texts::liquidoNaoPositivoBordero);
    ledger::refuseUnpayable(listed);
    if (const auto used = bordereauBank(listed.company, number, connection); used && *used != bank)
        throw WriteRefused(texts::borderoDeOutroBanco(number, *used));
    if (rows.attachToBordereau(listed, number, bank).rows != 1) {
        // Paid since it was listed: said as the bordereau says it.
        if (const auto now = rows.load(listed.key()); now && now->paid.isValid())
            throw ChangedMeanwhile(texts::documentoJaPago);
        refuseChanged(rows, listed, texts::naoExisteMaisBaixa);
    }
    // The row is locked and still as listed: a cheque it carries that is not
    // cancelled pays it already, and the bordereau would pay it again.
    if (const auto cheque = ledger::liveChequeOf(listed, connection)) throw WriteRefused(texts::documentoNoutroCheque(*cheque));
    tx.commit();
}

void attachToBordereau(const ledger::DocumentKey& key, const QString& number, const QString& bank,
                       db::Connection& connection) {
    db::Transaction tx(connection);
    // The row read here takes the place of the listed one, and the write still compares against
    // it, so a change landing in between is refused.
    const auto row = ledger::DocumentRows(connection).load(key);
    if (!row) throw WriteRefused(texts::naoExisteMaisBaixa);
    attachToBordereau(*row, number, bank, connection);
    tx.commit();
}

void detachFromBordereau(const ledger::DocumentRow& shown, db::Connection& connection) {
    db::Transaction tx(connection);
    ledger::DocumentRows rows(connection);
    // Shown as paid is a plain refusal; paid since it was shown is ChangedMeanwhile below, the
    // type writeOrReload answers with a reload.
    if (shown.paid.isValid()) throw WriteRefused(texts::documentoQuitado);
    if (rows.detachFromBordereau(shown).rows != 1) {
        if (const auto now = rows.load(shown.key()); now && now->paid.isValid())
            throw ChangedMeanwhile(texts::documentoQuitado);
        refuseChanged(rows, shown, texts::naoExisteMaisBaixa);
    }
    tx.commit();
}

void detachFromBordereau(const ledger::DocumentKey& key, db::Connection& connection) {
    db::Transaction tx(connection);
    const auto row = ledger::DocumentRows(connection).load(key);
    if (!row) throw WriteRefused(texts::naoExisteMaisBaixa);
    detachFromBordereau(*row, connection);
    tx.commit();
}

QString BordereauSettlement::summary() const {
    // With 3 settled, 2 skipped and 1 attached since, the line reads 3 and 3. Rows in notPosted
    // are settled ones and are already in the first figure.
    QString text = QStringLiteral("Quitação do Borderô: %1 documento(s) quitado(s), %2 não quitado(s).")
                       .arg(settled)
                       .arg(skipped.size() + attachedSince.size());
    for (const QStringList* part : {&skipped, &attachedSince, &notPosted})
        for (const QString& s : *part) text += QStringLiteral("\n\n") + s;
    return text;
}

BordereauSettlement settleBordereau(const QString& company, const QString& number,
                                    const std::vector<BordereauRow>& shown, const QDate& commonDate,
                                    const QString& auditUser, db::Connection& connection) {
    BordereauSettlement result;
    db::Transaction tx(connection);
    // The rows are locked in the order given, so a caller must keep the key order in which
    // bordereauRows returned them.
    for (const BordereauRow& r : shown) {
        if (r.row.paid.isValid()) {
            result.skipped << rowText(r, QStringLiteral("\nDocumento já encontra-se quitado em ") + dateText(r.row.paid));
            continue;
        }
        const QDate date = commonDate.isValid() ? commonDate : r.row.due;
        if (r.row.net() <= Money()) {
            result.skipped << notPostable(r, date, texts::liquidoNaoPositivoBordero);
            continue;
        }
        // A refusal may come after the row was marked paid: the savepoint
        // takes back whatever the row wrote.
        connection.savepoint(kRowSavepoint);
        QString refusal;
        try {
            const SettlementOutcome outcome = settle(requestFor(r.row, number, date, auditUser), connection);
            connection.releaseSavepoint(kRowSavepoint);
            ++result.settled;
            if (!outcome.posted) result.notPosted << rowText(r, texts::movimentoJaExiste);
            // Leaves before the rollback below, which is only for refused rows.
            continue;
        } catch (const ledger::PostingRefused& e) {
            refusal = e.text();
        } catch (const ChangedMeanwhile& e) {
            refusal = QString::fromStdString(e.what());
            // Counted apart because changedMeanwhile() uses it to tell that the loaded rows are
            // out of date. Exceptions of other types leave the loop and the function before the
            // commit.
            ++result.changed;
        } catch (const WriteRefused& e) {
            refusal = QString::fromStdString(e.what());
        }
        // Rolling back to a savepoint does not remove it; the release does, so the next row can
        // set the same name afresh.
        connection.rollbackToSavepoint(kRowSavepoint);
        connection.releaseSavepoint(kRowSavepoint);
        result.skipped << notPostable(r, date, refusal);
    }
    // What another user attached under the number meanwhile stays for a
    // settlement of its own.
    for (const BordereauRow& now : bordereauRows(company, number, connection)) {
        // Compared by key and not by content, since a row settled above now differs from the one
        // shown.
        const bool wasShown = std::any_of(shown.begin(), shown.end(),
                                          [&](const BordereauRow& s) { return s.row.key() == now.row.key(); });
        if (!wasShown) result.attachedSince << rowText(now, texts::incluidoNoBorderoPorOutro);
    }
    tx.commit();
    return result;
}

}  // namespace vkd::payables
