/*
 * Issues and cancels cheques, keeping three records in step: the cheque row, the instalments it
 * pays and the cash book with its daily balance. Issuing locks and marks the instalments, inserts
 * the cheque and, when it settles, writes the movements and moves the balance. Cancelling starts
 * from those movements, reopens what they paid, ends the cheque row and reverses them. Each runs
 * in one posting transaction, where a refusal is thrown as PostingRefused. What the form showed
 * may be out of date, so rows are read again under lock before they are changed.
 */
#include "treasury/ChequeBook.h"

#include "ledger/CashBook.h"
#include "ledger/ChangedMeanwhile.h"
#include "ledger/DocumentRows.h"
#include "ledger/KeyClash.h"
#include "ledger/LedgerTexts.h"
#include "ledger/PaymentBars.h"
#include "ledger/PostingRefused.h"
#include "ledger/PostingService.h"
#include "ledger/PostingTransaction.h"
#include "masterdata/PseudoAccounts.h"
#include "masterdata/RegistryHold.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "shell/Generic.h"
#include "treasury/ChequeTexts.h"

#include <algorithm>

namespace vkd::treasury {

namespace {

// Plain column names, for updates of VKDDOCUM alone; the joined selects spell out the same key
// with the alias D.
const QString kDocKey = QStringLiteral("D_EMP = :EMP AND D_FOR = :FOR AND D_DOC = :DOC AND D_PAR = :PAR");
const QString kChequeKey = QStringLiteral("C_EM = :EM AND C_BA = :BA AND C_NU = :NU");

void bindKey(db::Query& q, const ledger::DocumentKey& key) {
    q.bind(QStringLiteral("EMP"), key.company)
        .bind(QStringLiteral("FOR"), key.supplier)
        .bind(QStringLiteral("DOC"), key.document)
        .bind(QStringLiteral("PAR"), key.instalment);
}

void bindCheque(db::Query& q, const QString& company, const QString& bank, const QString& number) {
    q.bind(QStringLiteral("EM"), company).bind(QStringLiteral("BA"), bank).bind(QStringLiteral("NU"), number);
}

// The instalment's whole row, joined to its document type.
const QString& selectInstalments() {
    // Built once and ended by each caller with its own WHERE. The LEFT JOIN keeps an instalment
    // whose document type has no row in VKDHISTO; its typeSum then comes from a null field.
    static const QString select =
        QStringLiteral("SELECT %1, H.H_SU FROM VKDDOCUM D LEFT JOIN VKDHISTO H ON H.H_CO = D.D_HIS")
            .arg(ledger::documentColumnList());
    return select;
}

// Expects the query to stand on a row, so callers test eof first. The whole row is kept in
// `loaded` beside the decoded fields, because take compares it with the table before paying.
ChequeInstalment read(const db::Query& q) {
    auto f = [&q](const char* name) { return q.fieldByName(QString::fromLatin1(name)); };
    ChequeInstalment i;
    i.loaded = ledger::readDocumentRow([&q](const QString& name) { return q.fieldByName(name); });
    i.key = {f("D_EMP").asString(), f("D_FOR").asString(), f("D_DOC").asString(), f("D_PAR").asInt()};
    i.due = f("D_VEN").asDate();
    i.net = ledger::netValue(f("D_VAL").asMoney(), f("D_JUR").asMoney(), f("D_DSC").asMoney(), f("D_MUL").asMoney());
    i.account = f("D_CON").asString();
    i.typeSum = f("H_SU").asString();
    i.status = f("D_STA").asString();
    i.paid = f("D_PAG").asDate();
    i.cheque = f("D_CHE").asString();
    i.bank = f("D_BAN").asString();
    i.inBordereau = f("D_BORDERO").asString() == QLatin1String("S");
    return i;
}

// What a settling cheque writes as the description of an instalment's
// payment; it tells the cheque's movements from the others carrying its
// number.
QString paymentDescription(const QString& document, const QString& number) {
    // Document 123 on cheque 000045 gives "DOC 123 CH: 000045". movementsOf rebuilds this text and
    // compares it, so with another wording here the payments already written would no longer be
    // found when their cheque is cancelled.
    return QStringLiteral("DOC ") + document + QStringLiteral(" CH: ") + number;
}

ledger::Movement movementOf(const Cheque& c, const ChequeInstalment& i) {
    ledger::Movement m;
    m.company = c.company;
    m.date = c.issued;
    m.bank = c.bank;
    m.account = i.account;
    m.document = i.key.document;
    m.instalment = i.key.instalment;
    m.description = paymentDescription(i.key.document, c.number);
    // Rounded to cents here, so that the cash book row and the sum posted to the balance use the
    // same amount.
    m.amount = i.net.rounded(2);
    m.supplier = i.key.supplier;
    m.settledDocument = i.key.document;
    m.cheque = c.number;
    m.family = ledger::ColumnFamily::SAQ;
    return m;
}

// The withdrawal of a settling cheque that pays no instalment.
ledger::Movement ownMovementOf(const Cheque& c) {
    ledger::Movement m;
    m.company = c.company;
    m.date = c.issued;
    m.bank = c.bank;
    // This account, the cheque number as document and instalment 0 are the marks by which
    // movementsOf recognises the row later; change them in both places together.
    m.account = masterdata::pseudo_account::kChequeWithoutInstalments;
    m.document = c.number;
    m.description = (QStringLiteral("CH: ") + c.number + QLatin1Char(' ') + c.payee.trimmed()).left(60);
    m.amount = c.value;
    m.supplier = QString(6, QLatin1Char(' '));
    m.cheque = c.number;
    m.family = ledger::ColumnFamily::SAQ;
    return m;
}

// The cheque row cancelled ("1" in C_CA) or deleted, only while it is not
// cancelled yet: two users cancelling the same cheque undo it once.
void endChequeRow(db::Connection& connection, const Cheque& c, bool deletes) {
    db::Query row(connection);
    if (deletes)
        row.add(QStringLiteral("DELETE FROM VKDCHEQU WHERE ") + kChequeKey);
    else
        row.add(QStringLiteral("UPDATE VKDCHEQU SET C_CA = '1' WHERE ") + kChequeKey);
    // The NULL test is needed because in SQL a comparison with NULL is not true: without it, a row
    // with an empty C_CA could never be cancelled.
    row.add(QStringLiteral("AND (C_CA IS NULL OR C_CA <> '1')"));
    bindCheque(row, c.company, c.bank, c.number);
    // No row changed means the cheque is gone or already cancelled. The exception also stops the
    // rest of the caller's transaction.
    if (row.execute() != 1) throw ledger::PostingRefused(texts::chequeNaoExiste);
}

}  // namespace

// NotFound is the refusal that comes without a row; the cases that read `i` rely on it being
// there. Paid falls to the default text.
QString refusalText(Refusal r, const std::optional<ChequeInstalment>& i) {
    switch (r) {
    case Refusal::NotFound: return texts::documentoNaoEncontrado;
    case Refusal::OtherCheque: return texts::documentoNoutroCheque(i->cheque.trimmed());
    case Refusal::Bordereau: return texts::documentoEmBordero;
    case Refusal::Replaced: return ledger::paymentBarText(ledger::PaymentBar::Replaced, i->loaded);
    case Refusal::NotPositive: return ledger::paymentBarText(ledger::PaymentBar::NotPositive, i->loaded);
    default: return texts::documentoJaPago;
    }
}

QString nextChequeNumber(const QString& number) {
    // Six digits: the field and C_NU hold no seventh.
    constexpr qlonglong kLargest = 999999;
    // "000123" gives "000124" and "9" gives "000010". Empty text, anything that is not a number, a
    // negative number and 999999 itself give an empty string, meaning that there is no next number
    // to propose.
    bool ok = false;
    const qlonglong n = number.trimmed().toLongLong(&ok);
    if (!ok || n < 0 || n >= kLargest) return QString();
    return Zeros_Esquerda(QString::number(n + 1), 6);
}

ChequeBook::ChequeBook(db::Connection& connection) : connection_(connection) {}

// Finds cancelled cheques as well, so a caller that needs a live one must ask isCancelled.
// Company, bank and number are returned as given, not as the row holds them.
std::optional<Cheque> ChequeBook::load(const QString& company, const QString& bank, const QString& number) const {
    db::Query q(connection_);
    q.add(QStringLiteral("SELECT C_VA, C_FA, C_DE, C_FO, C_ND, C_CA, C_DS FROM VKDCHEQU WHERE ") + kChequeKey);
    bindCheque(q, company, bank, number);
    q.open();
    if (q.eof()) return std::nullopt;
    Cheque c;
    c.company = company;
    c.bank = bank;
    c.number = number;
    c.value = q.fieldByName(QStringLiteral("C_VA")).asMoney();
    c.payee = q.fieldByName(QStringLiteral("C_FA")).asString();
    c.issued = q.fieldByName(QStringLiteral("C_DE")).asDate();
    c.supplierText = q.fieldByName(QStringLiteral("C_FO")).asString();
    c.documentText = q.fieldByName(QStringLiteral("C_ND")).asString();
    c.cancelled = q.fieldByName(QStringLiteral("C_CA")).asString();
    c.description = q.fieldByName(QStringLiteral("C_DS")).asString();
    return c;
}

std::vector<ChequeInstalment> ChequeBook::instalments(const QString& company, const QString& bank,
                                                      const QString& number) const {
    db::Query q(connection_);
    q.add(selectInstalments());
    q.add(QStringLiteral("WHERE D.D_EMP = :EMP AND D.D_BAN = :BAN AND D.D_CHE = :CHE"));
    // Instalments marked as in a bordereau are left out even when bank and number match; a NULL
    // mark counts as not being in one.
    q.add(QStringLiteral("AND (D.D_BORDERO IS NULL OR D.D_BORDERO <> 'S')"));
    q.add(QStringLiteral("ORDER BY D.D_EMP, D.D_FOR, D.D_DOC, D.D_PAR"));
    q.bind(QStringLiteral("EMP"), company).bind(QStringLiteral("BAN"), bank).bind(QStringLiteral("CHE"), number);
    q.open();
    std::vector<ChequeInstalment> rows;
    for (; !q.eof(); q.next()) rows.push_back(read(q));
    return rows;
}

std::optional<ChequeInstalment> ChequeBook::instalment(const ledger::DocumentKey& key) const {
    db::Query q(connection_);
    q.add(selectInstalments());
    q.add(QStringLiteral("WHERE D.D_EMP = :EMP AND D.D_FOR = :FOR AND D.D_DOC = :DOC AND D.D_PAR = :PAR"));
    bindKey(q, key);
    q.open();
    if (q.eof()) return std::nullopt;
    return read(q);
}

// The order decides which reason the user is told: a paid instalment is reported as paid even if
// it also carries another cheque's number. The cheque number is checked last, as it may need a
// second query.
Refusal ChequeBook::refusalFor(const std::optional<ChequeInstalment>& i, const QString& bank,
                               const QString& number) const {
    if (!i) return Refusal::NotFound;
    if (i->status == QLatin1String("1")) return Refusal::Paid;
    if (i->inBordereau) return Refusal::Bordereau;
    // What no path pays (a bill replaced it, nothing to pay) goes on no cheque.
    switch (ledger::paymentBar(i->loaded)) {
    case ledger::PaymentBar::Replaced: return Refusal::Replaced;
    case ledger::PaymentBar::NotPositive: return Refusal::NotPositive;
    case ledger::PaymentBar::None: break;
    }
    // A number left on the instalment blocks it only while that cheque is live. If it holds 000045
    // and 000046 is being issued, load looks for 000045 at the instalment's own bank: found and
    // not cancelled, it refuses; cancelled or deleted, the instalment is free.
    const QString held = i->cheque.trimmed();
    if (held.isEmpty()) return Refusal::None;
    if (held == number.trimmed() && i->bank.trimmed() == bank.trimmed()) return Refusal::None;
    const auto other = load(i->key.company, i->bank.trimmed(), held);
    return other && !other->isCancelled() ? Refusal::OtherCheque : Refusal::None;
}

void ChequeBook::take(const ChequeInstalment& row, const Cheque& c, bool settles) const {
    // Locked first: another cheque taking the same instalment waits here and
    // then reads this one's number and cheque row.
    db::Query lock(connection_);
    lock.add(QStringLiteral("UPDATE VKDDOCUM SET D_CHE = D_CHE WHERE ") + kDocKey);
    bindKey(lock, row.key);
    // Read after the lock, so the checks see the row as it will be updated. If the update met no
    // row, `now` is empty and the refusal is NotFound.
    const auto now = lock.execute() == 1 ? instalment(row.key) : std::nullopt;
    const Refusal refusal = refusalFor(now, c.bank, c.number);
    if (refusal != Refusal::None) throw ledger::PostingRefused(refusalText(refusal, now));
    // The cheque pays what its user was shown: not a value, due date or
    // account another user changed since.
    const ledger::DocumentRows rows(connection_);
    if (!rows.holdsLoaded(row.loaded)) ledger::refuseChanged(rows, row.loaded, texts::documentoNaoEncontrado);
    db::Query q(connection_);
    q.add(QStringLiteral("UPDATE VKDDOCUM SET D_CHE = :CHE, D_BAN = :BAN"));
    // A cheque that does not settle just leaves its number and bank on the instalment, which stays
    // unpaid. One that settles also marks it paid on the issue date, and reopen relies on that
    // date.
    if (settles) q.add(QStringLiteral(", D_PAG = :PAG, D_STA = '1'"));
    q.add(QStringLiteral("WHERE ") + kDocKey + QStringLiteral(" AND D_STA = '0'"));
    q.bind(QStringLiteral("CHE"), c.number).bind(QStringLiteral("BAN"), c.bank);
    if (settles) q.bind(QStringLiteral("PAG"), c.issued);
    bindKey(q, row.key);
    if (q.execute() != 1) throw ledger::PostingRefused(texts::documentoJaPago);
}

// An empty result means that the instalment's movement is already in the cash book, so the caller
// neither writes it again nor adds it to the balance.
std::optional<ledger::Movement> ChequeBook::movementToWrite(const Cheque& c, const ChequeInstalment& i) const {
    const ledger::Movement m = movementOf(c, i);
    const auto held = ledger::findMovement({m.company, m.date, m.bank, m.account, m.document, m.instalment}, connection_);
    if (!held) return m;
    // The address names no supplier: only that very instalment's movement
    // may stand for its payment.
    if (held->supplier.trimmed() != i.key.supplier.trimmed())
        throw ledger::PostingRefused(texts::lancamentoDeOutroFornecedor(i.key.document, i.key.instalment));
    return std::nullopt;
}

void ChequeBook::issue(const Cheque& c, const std::vector<ChequeInstalment>& given, bool settles) {
    std::vector<ChequeInstalment> rows = given;
    // Instalments are locked in this order one after another. With the same order for all cheques,
    // two that share instalments wait for each other in turn; in the order typed, each could hold
    // a row the other needs and neither could go on.
    std::sort(rows.begin(), rows.end(), [](const ChequeInstalment& a, const ChequeInstalment& b) {
        return std::tie(a.key.company, a.key.supplier, a.key.document, a.key.instalment) <
               std::tie(b.key.company, b.key.supplier, b.key.document, b.key.instalment);
    });
    ledger::PostingService posting(ledger::PostingOptions::cheque(), connection_);
    // The number is looked up when the form's field is left: another user
    // issuing it meanwhile, or at the same moment, is told so.
    ledger::tellingKeyClash(connection_, [&] { issueOnce(c, rows, settles, posting); }, [&]() -> std::optional<QString> {
        // Explains a key clash: if the cheque's row exists by now, its number was the cause. A
        // cancelled cheque counts too, since its row still occupies the number.
        if (load(c.company, c.bank, c.number)) return texts::chequeJaEmitido(c.number);
        return std::nullopt;
    });
}

void ChequeBook::issueOnce(const Cheque& c, const std::vector<ChequeInstalment>& rows, bool settles,
                           ledger::PostingService& posting) {
    ledger::inPostingTransaction(connection_, [&](const db::Transaction&) {
        // The bank and the accounts the cheque's rows will name, before any
        // of them is written.
        std::vector<masterdata::Registry> named{masterdata::Registry::bank(c.bank)};
        // The date is checked only when the cheque settles, as only then is the cash book written;
        // otherwise it is enough to hold the bank.
        if (settles) {
            for (const ChequeInstalment& i : rows) named.push_back(masterdata::Registry::account(i.account));
            posting.checkDate(c.issued, named);
        } else {
            masterdata::holdRegistries(connection_, named);
        }
        for (const ChequeInstalment& i : rows) take(i, c, settles);
        db::Query ins(connection_);
        ins.add(QStringLiteral("INSERT INTO VKDCHEQU (C_EM, C_BA, C_NU, C_VA, C_FA, C_DE, C_FO, C_ND, C_BR, C_CA, C_CO, C_CD, C_DS)"));
        // The 'N' in C_CA marks a live cheque; endChequeRow turns it into '1'.
        ins.add(QStringLiteral("VALUES (:EM, :BA, :NU, :VA, :FA, :DE, :FO, :ND, '  ', 'N', 'N', 'N', :DS)"));
        bindCheque(ins, c.company, c.bank, c.number);
        ins.bind(QStringLiteral("VA"), c.value)
            .bind(QStringLiteral("FA"), c.payee)
            .bind(QStringLiteral("DE"), c.issued)
            .bind(QStringLiteral("FO"), c.supplierText)
            .bind(QStringLiteral("ND"), c.documentText)
            .bind(QStringLiteral("DS"), c.description);
        ins.execute();
        // Leaves the lambda, not the transaction's work: the cheque and its marks on the
        // instalments stand, with no movement and no change of balance.
        if (!settles) return;
        Money written;
        const auto write = [&](const ledger::Movement& m) {
            posting.insertMovementRow(m);
            written += m.amount;
        };
        if (rows.empty() && !c.value.isZero()) write(ownMovementOf(c));
        // Each written before the next is looked for: two instalments of the
        // cheque at one address are found too.
        for (const ChequeInstalment& i : rows)
            if (const auto m = movementToWrite(c, i)) write(*m);
        // The balance moves once, by what was really written. With instalments of 100.00 and 50.00
        // of which the second is already in the cash book, `written` is 100.00 and the balance
        // moves by that, not by the value of the cheque.
        if (!written.isZero()) posting.Atualiza_Saldo_Dia(c.bank, c.issued, ledger::ColumnFamily::SAQ, written);
    });
}

// The date is part of the search, so `c` must carry the issue date the movements were written
// with.
std::vector<ChequeMovement> ChequeBook::movementsOf(const Cheque& c) const {
    db::Query q(connection_);
    q.add(QStringLiteral("SELECT M_CON, M_DOC, M_PAR, M_VAL, M_FOR, M_VKD, M_DES FROM VKDCAIXA"));
    q.add(QStringLiteral("WHERE M_EMP = :EMP AND M_DAT = :DAT AND M_BAN = :BAN AND M_CHE = :CHE"));
    q.add(QStringLiteral("ORDER BY M_CON, M_DOC, M_PAR"));
    q.bind(QStringLiteral("EMP"), c.company)
        .bind(QStringLiteral("DAT"), c.issued)
        .bind(QStringLiteral("BAN"), c.bank)
        .bind(QStringLiteral("CHE"), c.number);
    std::vector<ChequeMovement> found;
    for (q.open(); !q.eof(); q.next()) {
        auto f = [&q](const char* name) { return q.fieldByName(QString::fromLatin1(name)); };
        ChequeMovement m{{c.company, c.issued, c.bank, f("M_CON").asString(), f("M_DOC").asString(), f("M_PAR").asInt()},
                         f("M_VAL").asMoney(),
                         std::nullopt};
        // A row is kept if it bears the marks of ownMovementOf or the description of a payment by
        // this cheque. Others with the same number are skipped, so that cancelling does not
        // reverse them.
        const QString settled = f("M_VKD").asString().trimmed();
        if (m.key.account.trimmed() == masterdata::pseudo_account::kChequeWithoutInstalments &&
            m.key.document.trimmed() == c.number.trimmed() && m.key.instalment == 0) {
            found.push_back(m);
        } else if (!settled.isEmpty() &&
                   f("M_DES").asString().trimmed() == paymentDescription(settled, c.number.trimmed())) {
            m.pays = ledger::DocumentKey{c.company, f("M_FOR").asString(), settled, m.key.instalment};
            found.push_back(m);
        }
    }
    return found;
}

// Frees an instalment only if it still belongs to this cheque. Where it has since been deleted,
// put in a bordereau or given another number, it returns quietly and the cancellation goes on.
void ChequeBook::reopen(const ledger::DocumentKey& key, const Cheque& c) const {
    db::Query lock(connection_);
    lock.add(QStringLiteral("UPDATE VKDDOCUM SET D_CHE = D_CHE WHERE ") + kDocKey);
    bindKey(lock, key);
    if (lock.execute() != 1) return;  // deleted: nothing left to reopen
    const auto now = instalment(key);
    if (!now || now->inBordereau || now->cheque.trimmed() != c.number.trimmed()) return;
    // Its bank corrected since: the number is still this cheque's unless a
    // live cheque of that bank has it.
    if (now->bank.trimmed() != c.bank.trimmed()) {
        const auto other = load(key.company, now->bank.trimmed(), now->cheque.trimmed());
        if (other && !other->isCancelled()) return;
    }
    // For a cheque issued on 10/03, an instalment paid on 10/03 is reopened, and one no longer
    // paid just loses the number. One paid on 12/03 was settled in another way and is left alone.
    const bool paidByIt = now->status == QLatin1String("1") && now->paid == c.issued;
    const bool reopened = now->status != QLatin1String("1");
    if (!paidByIt && !reopened) return;  // paid otherwise since: it stays paid
    db::Query q(connection_);
    q.add(QStringLiteral("UPDATE VKDDOCUM SET D_CHE = ' ', D_PAG = NULL, D_STA = '0'"));
    q.add(QStringLiteral("WHERE ") + kDocKey + QStringLiteral(" AND D_CHE = :CHE AND D_STA = :STA"));
    // The number is bound as it was read, not trimmed, so that the comparison meets the stored
    // text.
    q.bind(QStringLiteral("CHE"), now->cheque).bind(QStringLiteral("STA"), now->status);
    bindKey(q, key);
    if (q.execute() != 1) throw ledger::PostingRefused(ledger::texts::alteradoPorOutro);
}

void ChequeBook::cancel(const Cheque& c, bool deletes) {
    ledger::PostingService posting(ledger::PostingOptions::cheque(), connection_);
    ledger::inPostingTransaction(connection_, [&](const db::Transaction&) {
        // Found by the cheque, as the book records it: an instalment
        // reopened, deleted or given another bank since still has its
        // payment taken back.
        const std::vector<ChequeMovement> written = movementsOf(c);
        // A cheque that never settled has no movements, so its date does not matter and nothing is
        // reopened. Its instalments keep the number, which refusalFor disregards once the cheque
        // is no longer live.
        if (!written.empty()) posting.checkDate(c.issued);
        std::vector<ledger::DocumentKey> paid;
        for (const ChequeMovement& m : written)
            if (m.pays) paid.push_back(*m.pays);
        // The same order as in issue, so that issuing and cancelling lock shared instalments
        // alike. The sort is also what lets std::unique work, as it removes only neighbouring
        // duplicates.
        std::sort(paid.begin(), paid.end(), [](const ledger::DocumentKey& a, const ledger::DocumentKey& b) {
            return std::tie(a.company, a.supplier, a.document, a.instalment) <
                   std::tie(b.company, b.supplier, b.document, b.instalment);
        });
        paid.erase(std::unique(paid.begin(), paid.end()), paid.end());
        for (const ledger::DocumentKey& key : paid) reopen(key, c);
        // Ended before the cash book is touched: a second user cancelling the same cheque is
        // refused here, before any movement is reversed.
        endChequeRow(connection_, c, deletes);
        // Each taken back once: a movement gone meanwhile refuses the whole
        // cancellation.
        for (const ChequeMovement& m : written) posting.Estorna_Movimento_Bancario(m.key, m.amount, ledger::ColumnFamily::SAQ);
    });
}

// Sets the mark and nothing else; instalments, movements and balance stay as they are. For taking
// back payments there is cancel.
void ChequeBook::markCancelled(const Cheque& c) {
    ledger::inPostingTransaction(connection_, [&](const db::Transaction&) { endChequeRow(connection_, c, false); });
}

}  // namespace vkd::treasury
