/*
 * Reads and writes instalments in VKDDOCUM for users who may work on the same rows at once. A form
 * loads a row, keeps it, and hands it back with its write; the statement then matches only if the
 * stored row still equals that copy and is in a state that allows the change. The database thus
 * makes the check and the write in one step, and a count of zero rows tells the caller it was
 * refused. Other methods act on a whole document or on links between documents and compare no
 * loaded copy.
 */
#include "ledger/DocumentRows.h"

#include "masterdata/RegistryHold.h"
#include "platform/db/AsLoaded.h"
#include "platform/db/Query.h"

#include <QStringList>
#include <utility>
#include <vector>

namespace vkd::ledger {

namespace {

// Text that uses this needs bindKey on the same query, which fills these four parameters. Other
// values in such a statement must take other names.
const QString kKey = QStringLiteral("D_EMP = :EMP AND D_FOR = :FOR AND D_DOC = :DOC AND D_PAR = :PAR");

// The 31 columns, in their documented order.
const QStringList& columns() {
    // This order is a contract with insert, which pairs names and values by position. A new column
    // also needs its place in readDocumentRow and loadedValues, or it would be lost on reading or
    // left out of the comparison.
    static const QStringList list{
        QStringLiteral("D_EMP"),     QStringLiteral("D_FOR"),         QStringLiteral("D_DOC"),
        QStringLiteral("D_HIS"),     QStringLiteral("D_EMI"),         QStringLiteral("D_DIG"),
        QStringLiteral("D_VEN"),     QStringLiteral("D_VAL"),         QStringLiteral("D_CON"),
        QStringLiteral("D_CHE"),     QStringLiteral("D_SUB"),         QStringLiteral("D_BAN"),
        QStringLiteral("D_DES"),     QStringLiteral("D_STA"),         QStringLiteral("D_JUR"),
        QStringLiteral("D_DSC"),     QStringLiteral("D_PAG"),         QStringLiteral("D_APR"),
        QStringLiteral("D_BAR"),     QStringLiteral("D_BORDERO"),     QStringLiteral("D_MUL"),
        QStringLiteral("D_JUR2"),    QStringLiteral("D_MUL2"),        QStringLiteral("D_MUL3"),
        QStringLiteral("D_PAR"),     QStringLiteral("D_IND"),         QStringLiteral("D_ANTECIPACAO"),
        QStringLiteral("D_CTB"),     QStringLiteral("D_INTEG_PROV"), QStringLiteral("D_INTEG_PAGT"),
        QStringLiteral("D_USU")};
    return list;
}

void bindKey(db::Query& q, const DocumentKey& key) {
    q.bind(QStringLiteral("EMP"), key.company)
        .bind(QStringLiteral("FOR"), key.supplier)
        .bind(QStringLiteral("DOC"), key.document)
        .bind(QStringLiteral("PAR"), key.instalment);
}

// A mark that is not "S" (NULL and blanks included).
QString notMarked(const db::Dialect& d, const QString& column) {
    // In SQL, NULL <> 'S' is not true, so an unset mark needs the blank test to count as not
    // marked. The outer parentheses keep the OR from splitting the AND conditions it is joined to.
    return QStringLiteral("(%1 OR %2 <> 'S')").arg(d.isBlank(column), column);
}

Written run(db::Query& q) {
    // Zero rows is a normal result here, not an error: it is how a guarded statement reports that
    // its conditions did not hold. The audit text is returned with the count, so the caller can
    // tell whether there was a change to record.
    const int rows = q.execute();
    return {rows, q.renderForAudit()};
}

// Every value of the row but its key, as the writer loaded it.
std::vector<std::pair<QString, db::Value>> loadedValues(const DocumentRow& r) {
    // The four key columns are left out because the key condition already compares them, which
    // leaves 27 of the 31. Even a column that a given write does not touch counts, so a change of
    // description alone by another user refuses a payment made from the old copy.
    return {{QStringLiteral("D_HIS"), r.type},
            {QStringLiteral("D_EMI"), r.emitted},
            {QStringLiteral("D_DIG"), r.typed},
            {QStringLiteral("D_VEN"), r.due},
            {QStringLiteral("D_VAL"), r.value},
            {QStringLiteral("D_CON"), r.account},
            {QStringLiteral("D_CHE"), r.cheque},
            {QStringLiteral("D_SUB"), r.substitutedBy},
            {QStringLiteral("D_BAN"), r.bank},
            {QStringLiteral("D_DES"), r.description},
            {QStringLiteral("D_STA"), r.status},
            {QStringLiteral("D_JUR"), r.additions},
            {QStringLiteral("D_DSC"), r.discounts},
            {QStringLiteral("D_PAG"), r.paid},
            {QStringLiteral("D_APR"), r.approval},
            {QStringLiteral("D_BAR"), r.barLine},
            {QStringLiteral("D_BORDERO"), r.bordereau},
            {QStringLiteral("D_MUL"), r.advances},
            {QStringLiteral("D_JUR2"), r.interestPerDay},
            {QStringLiteral("D_MUL2"), r.fine},
            {QStringLiteral("D_MUL3"), r.fineFrom},
            {QStringLiteral("D_IND"), r.index},
            {QStringLiteral("D_ANTECIPACAO"), r.advanceLink},
            {QStringLiteral("D_CTB"), r.accounting},
            {QStringLiteral("D_INTEG_PROV"), r.provisionIntegrated},
            {QStringLiteral("D_INTEG_PAGT"), r.paymentIntegrated},
            {QStringLiteral("D_USU"), r.user}};
}

// The key of `loaded` and "the row still holds what was loaded"
// (parameters :L_<column>).
QString keyAsLoaded(db::Query& q, const DocumentRow& loaded) {
    // This binds its parameters while it builds the text, so the text must go into the same query.
    // The L_ prefix keeps loaded values apart from new ones: D_VAL = :VAL can be set while the old
    // value is compared through :L_D_VAL. After a write that changes a compared column the copy is
    // out of date, and the row must be loaded again before another guarded write.
    const QString held = db::allAsLoaded(q, loadedValues(loaded));
    bindKey(q, loaded.key());
    return kKey + QStringLiteral(" AND ") + held;
}

}  // namespace

QString documentColumnList() { return columns().join(QStringLiteral(", ")); }

DocumentRow readDocumentRow(const std::function<db::Field(const QString&)>& field) {
    // The fields come through a function, so the same mapping serves any source that can look up a
    // column by name. The source must supply all the columns of documentColumnList.
    const auto f = [&field](const char* name) { return field(QString::fromLatin1(name)); };
    DocumentRow r;
    r.company = f("D_EMP").asString();
    r.supplier = f("D_FOR").asString();
    r.document = f("D_DOC").asString();
    r.type = f("D_HIS").asString();
    r.emitted = f("D_EMI").asDate();
    r.typed = f("D_DIG").asDate();
    r.due = f("D_VEN").asDate();
    r.value = f("D_VAL").asMoney();
    r.account = f("D_CON").asString();
    r.cheque = f("D_CHE").asString();
    r.substitutedBy = f("D_SUB").asString();
    r.bank = f("D_BAN").asString();
    r.description = f("D_DES").asString();
    r.status = f("D_STA").asString();
    r.additions = f("D_JUR").asMoney();
    r.discounts = f("D_DSC").asMoney();
    r.paid = f("D_PAG").asDate();
    r.approval = f("D_APR").asString();
    // Read whole: the five fields sit at fixed positions, trailing blanks included.
    r.barLine = f("D_BAR").value().toString();
    r.bordereau = f("D_BORDERO").asString();
    r.advances = f("D_MUL").asMoney();
    r.interestPerDay = f("D_JUR2").asMoney();
    r.fine = f("D_MUL2").asMoney();
    r.fineFrom = f("D_MUL3").asDate();
    r.instalment = f("D_PAR").asInt();
    r.index = f("D_IND").asString();
    r.advanceLink = f("D_ANTECIPACAO").asString();
    r.accounting = f("D_CTB").asInt();
    r.provisionIntegrated = f("D_INTEG_PROV").asString();
    r.paymentIntegrated = f("D_INTEG_PAGT").asString();
    r.user = f("D_USU").asString();
    return r;
}

DocumentRows::DocumentRows(db::Connection& connection) : connection_(connection) {}

void DocumentRows::holdNamed(const QString& supplier, const QString& type, const QString& account,
                             const QString& bank) const {
    using masterdata::Registry;
    // Called before the statement that stores these codes. Callers pass an empty string for each
    // registry whose code their statement does not write.
    masterdata::holdRegistries(connection_, {Registry::supplier(supplier), Registry::documentType(type),
                                             Registry::account(account), Registry::bank(bank)});
}

Written DocumentRows::insert(const DocumentRow& r) {
    holdNamed(r.supplier, r.type, r.account, r.bank);
    // The order must follow columns() exactly. Two values swapped here would still bind, each
    // under the other's column name, and nothing below would notice.
    const std::vector<db::Value> values{
        r.company,   r.supplier,   r.document,    r.type,        r.emitted,   r.typed,
        r.due,       r.value,      r.account,     r.cheque,      r.substitutedBy, r.bank,
        r.description, r.status,   r.additions,   r.discounts,   r.paid,      r.approval,
        r.barLine,   r.bordereau,  r.advances,    r.interestPerDay, r.fine,   r.fineFrom,
        r.instalment, r.index,     r.advanceLink, r.accounting,  r.provisionIntegrated,
        r.paymentIntegrated, r.user};
    QStringList placeholders;
    // Each parameter is named after its column, as in :D_EMP, so the column list, the placeholders
    // and the bindings all come from one list.
    for (const QString& c : columns()) placeholders << QLatin1Char(':') + c;
    db::Query q(connection_);
    q.add(QStringLiteral("INSERT INTO VKDDOCUM (%1)").arg(columns().join(QStringLiteral(", "))));
    q.add(QStringLiteral("VALUES (%1)").arg(placeholders.join(QStringLiteral(", "))));
    for (int i = 0; i < columns().size(); ++i) q.bind(columns()[i], values[size_t(i)]);
    return run(q);
}

std::optional<DocumentRow> DocumentRows::load(const DocumentKey& key) const {
    db::Query q(connection_);
    q.add(QStringLiteral("SELECT %1 FROM VKDDOCUM WHERE %2").arg(documentColumnList(), kKey));
    bindKey(q, key);
    q.open();
    // No row is an ordinary answer, which changedReason relies on to tell a removed instalment
    // from a changed one.
    if (q.eof()) return std::nullopt;
    return readDocumentRow([&q](const QString& name) { return q.fieldByName(name); });
}

bool DocumentRows::holdsLoaded(const DocumentRow& loaded) const {
    db::Query q(connection_);
    const QString where = keyAsLoaded(q, loaded);
    // The comparison is the WHERE of the locking select, so checking the row and locking it are
    // one statement. False covers both a removed row and one that differs in any loaded value.
    q.add(connection_.dialect().selectLocked(QStringLiteral("D_PAR"), QStringLiteral("VKDDOCUM"), where));
    q.open();
    return !q.eof();
}

bool DocumentRows::documentExists(const QString& company, const QString& supplier, const QString& document) const {
    db::Query q(connection_);
    // The instalment number is left out, so one remaining instalment of any number is enough for
    // the document to exist.
    q.add(QStringLiteral("SELECT D_PAR FROM VKDDOCUM WHERE D_EMP = :EMP AND D_FOR = :FOR AND D_DOC = :DOC"));
    q.bind(QStringLiteral("EMP"), company).bind(QStringLiteral("FOR"), supplier).bind(QStringLiteral("DOC"), document);
    q.open();
    return !q.eof();
}

int DocumentRows::lockDocument(const QString& company, const QString& supplier, const QString& document) {
    db::Query q(connection_);
    // Setting D_STA to itself alters no value but makes the database lock the document's rows as
    // an update does, until the transaction ends. It therefore helps only inside an open
    // transaction, and a result of 0 means there was no row to lock.
    q.add(QStringLiteral("UPDATE VKDDOCUM SET D_STA = D_STA WHERE D_EMP = :EMP AND D_FOR = :FOR AND D_DOC = :DOC"));
    q.bind(QStringLiteral("EMP"), company).bind(QStringLiteral("FOR"), supplier).bind(QStringLiteral("DOC"), document);
    return q.execute();
}

bool DocumentRows::substitutes(const QString& company, const QString& supplier, const QString& byDocument) const {
    db::Query q(connection_);
    // Looks from the replacing document back to those it replaced: true when at least one
    // instalment of the same company and supplier names it in D_SUB.
    q.add(QStringLiteral("SELECT D_PAR FROM VKDDOCUM WHERE D_EMP = :EMP AND D_FOR = :FOR AND D_SUB = :BY"));
    q.bind(QStringLiteral("EMP"), company).bind(QStringLiteral("FOR"), supplier).bind(QStringLiteral("BY"), byDocument);
    q.open();
    return !q.eof();
}

std::vector<DocumentRow> DocumentRows::instalmentsOf(const QString& company, const QString& supplier,
                                                   const QString& document) const {
    db::Query q(connection_);
    q.add(QStringLiteral("SELECT %1 FROM VKDDOCUM WHERE D_EMP = :EMP AND D_FOR = :FOR AND D_DOC = :DOC")
              .arg(documentColumnList()));
    q.add(QStringLiteral("ORDER BY D_PAR"));
    q.bind(QStringLiteral("EMP"), company).bind(QStringLiteral("FOR"), supplier).bind(QStringLiteral("DOC"), document);
    q.open();
    std::vector<DocumentRow> rows;
    // A document with no rows gives an empty vector. The order by D_PAR is part of the result, so
    // callers may rely on ascending instalments.
    for (; !q.eof(); q.next()) rows.push_back(readDocumentRow([&q](const QString& name) { return q.fieldByName(name); }));
    return rows;
}

QStringList DocumentRows::advancesDeductedBy(const QString& company, const QString& supplier,
                                             const QString& byDocument) const {
    db::Query q(connection_);
    // DISTINCT gives an advance with several linked instalments once. The D_DOC <> :BY test leaves
    // out a document whose link names itself.
    q.add(QStringLiteral("SELECT DISTINCT D_DOC FROM VKDDOCUM WHERE D_EMP = :EMP AND D_FOR = :FOR"));
    q.add(QStringLiteral("AND D_ANTECIPACAO = :BY AND D_DOC <> :BY ORDER BY D_DOC"));
    q.bind(QStringLiteral("EMP"), company).bind(QStringLiteral("FOR"), supplier).bind(QStringLiteral("BY"), byDocument);
    q.open();
    QStringList advances;
    for (; !q.eof(); q.next()) advances << q.fieldByName(QStringLiteral("D_DOC")).asString();
    return advances;
}

Written DocumentRows::change(const DocumentRow& loaded, const DocumentChange& c) {
    // The supplier is not held because it belongs to the key, which this update leaves as it is
    // except for the instalment number.
    holdNamed(QString(), c.type, c.account, c.bank);
    db::Query q(connection_);
    q.add(QStringLiteral("UPDATE VKDDOCUM SET D_HIS = :HIS, D_EMI = :EMI, D_DIG = :DIG, D_VEN = :VEN, D_VAL = :VAL,"));
    q.add(QStringLiteral("D_CON = :CON, D_CHE = :CHE, D_BAN = :BAN, D_DES = :DES, D_STA = :STA, D_JUR = :JUR,"));
    // The new number is bound as :NPAR because :PAR already holds the loaded one in the WHERE.
    // Renumbering 2 to 3 thus finds row 2 and sets D_PAR to 3, after which the row answers only to
    // the new key.
    q.add(QStringLiteral("D_DSC = :DSC, D_PAG = :PAG, D_MUL = :MUL, D_BAR = :BAR, D_MUL3 = :MUL3, D_PAR = :NPAR,"));
    // An advance link that is not given leaves the column out of the statement, so the stored link
    // stays. This differs from giving a blank one, which would overwrite it.
    q.add(QStringLiteral("D_IND = :IND") + (c.advanceLink ? QStringLiteral(", D_ANTECIPACAO = :ANT") : QString()));
    // Only the payment's integration mark blocks a change; the provision's mark does not, whereas
    // removeLoaded refuses on either.
    q.add(QStringLiteral("WHERE ") + keyAsLoaded(q, loaded) + QStringLiteral(" AND ") +
          notMarked(connection_.dialect(), QStringLiteral("D_INTEG_PAGT")));
    // Bound under the same condition that added :ANT to the text, so the parameter is bound only
    // when the statement has it.
    if (c.advanceLink) q.bind(QStringLiteral("ANT"), *c.advanceLink);
    // D_STA is not taken from the caller but follows the payment date: a valid date stores "1", an
    // invalid one "0". The two columns therefore cannot disagree after this write.
    q.bind(QStringLiteral("HIS"), c.type)
        .bind(QStringLiteral("EMI"), c.emitted)
        .bind(QStringLiteral("DIG"), c.typed)
        .bind(QStringLiteral("VEN"), c.due)
        .bind(QStringLiteral("VAL"), c.value)
        .bind(QStringLiteral("CON"), c.account)
        .bind(QStringLiteral("CHE"), c.cheque)
        .bind(QStringLiteral("BAN"), c.bank)
        .bind(QStringLiteral("DES"), c.description)
        .bind(QStringLiteral("STA"), c.paid.isValid() ? QStringLiteral("1") : QStringLiteral("0"))
        .bind(QStringLiteral("JUR"), c.additions)
        .bind(QStringLiteral("DSC"), c.discounts)
        .bind(QStringLiteral("PAG"), c.paid)
        .bind(QStringLiteral("MUL"), c.advances)
        .bind(QStringLiteral("BAR"), c.barLine)
        .bind(QStringLiteral("MUL3"), c.fineFrom)
        .bind(QStringLiteral("NPAR"), c.instalment)
        .bind(QStringLiteral("IND"), c.index);
    return run(q);
}

Written DocumentRows::remove(const DocumentKey& key) {
    db::Query q(connection_);
    // Deletes by key alone, whatever the row now holds and whether or not it is paid or
    // integrated. Callers that must respect another user's changes use removeLoaded or removeFree.
    q.add(QStringLiteral("DELETE FROM VKDDOCUM WHERE ") + kKey);
    bindKey(q, key);
    return run(q);
}

Written DocumentRows::removeLoaded(const DocumentRow& loaded) {
    const db::Dialect& d = connection_.dialect();
    db::Query q(connection_);
    q.add(QStringLiteral("DELETE FROM VKDDOCUM WHERE ") + keyAsLoaded(q, loaded));
    // An instalment the accounting has taken over, as provision or as payment, stays even when it
    // equals the loaded copy. A paid one can still be removed here.
    q.add(QStringLiteral("AND ") + notMarked(d, QStringLiteral("D_INTEG_PROV")) + QStringLiteral(" AND ") +
          notMarked(d, QStringLiteral("D_INTEG_PAGT")));
    return run(q);
}

Written DocumentRows::removeFree(const DocumentRow& loaded) {
    const db::Dialect& d = connection_.dialect();
    db::Query q(connection_);
    // Stricter than removeLoaded: the instalment must also be open, without a payment date,
    // outside a bordereau, not substituted and not linked as an advance. These tests are made on
    // the stored row, so a copy loaded in another state matches nothing.
    q.add(QStringLiteral("DELETE FROM VKDDOCUM WHERE ") + keyAsLoaded(q, loaded) +
          QStringLiteral(" AND D_STA = '0' AND D_PAG IS NULL"));
    q.add(QStringLiteral("AND ") + notMarked(d, QStringLiteral("D_BORDERO")) + QStringLiteral(" AND ") +
          d.isBlank(QStringLiteral("D_SUB")) + QStringLiteral(" AND ") + d.isBlank(QStringLiteral("D_ANTECIPACAO")));
    q.add(QStringLiteral("AND ") + notMarked(d, QStringLiteral("D_INTEG_PROV")) + QStringLiteral(" AND ") +
          notMarked(d, QStringLiteral("D_INTEG_PAGT")));
    return run(q);
}

Written DocumentRows::markPaid(const DocumentRow& loaded, const Payment& p) {
    holdNamed(QString(), QString(), p.account, p.bank);
    db::Query q(connection_);
    q.add(QStringLiteral("UPDATE VKDDOCUM SET D_PAG = :PAG, D_STA = '1', D_CHE = :CHE, D_BAN = :BAN, D_CON = :CON"));
    // The status test adds to the comparison: a copy loaded as paid equals its row but must not be
    // paid twice. Of two users paying from the same open copy, the second gets zero rows.
    q.add(QStringLiteral("WHERE ") + keyAsLoaded(q, loaded) + QStringLiteral(" AND D_STA = '0'"));
    q.bind(QStringLiteral("PAG"), p.date)
        .bind(QStringLiteral("CHE"), p.cheque)
        .bind(QStringLiteral("BAN"), p.bank)
        .bind(QStringLiteral("CON"), p.account);
    return run(q);
}

Written DocumentRows::reopen(const DocumentKey& key, const QDate& paidOn) {
    db::Query q(connection_);
    q.add(QStringLiteral("UPDATE VKDDOCUM SET D_PAG = NULL, D_STA = '0', D_CHE = :CHE"));
    // The payment date stands in for a loaded copy. If a payment of 10 March was undone and the
    // instalment paid again on the 12th, undoing the 10th matches nothing and the later payment
    // stays.
    q.add(QStringLiteral("WHERE ") + kKey + QStringLiteral(" AND D_STA = '1' AND D_PAG = :PAG"));
    // Six blanks are what a new instalment carries as its cheque. The bank and account written by
    // the payment are not reset.
    q.bind(QStringLiteral("CHE"), QString(6, QLatin1Char(' '))).bind(QStringLiteral("PAG"), paidOn);
    bindKey(q, key);
    return run(q);
}

Written DocumentRows::settle(const DocumentRow& listed, const Settled& s) {
    holdNamed(QString(), QString(), s.account, s.bank);
    db::Query q(connection_);
    // Unlike markPaid, this also replaces the document's value and leaves D_CHE alone, so a cheque
    // or bordereau number already there is kept. It is guarded by the missing payment date instead
    // of by the status.
    q.add(QStringLiteral("UPDATE VKDDOCUM SET D_PAG = :PAG, D_STA = '1', D_VAL = :VAL, D_CON = :CON, D_BAN = :BAN"));
    q.add(QStringLiteral("WHERE ") + keyAsLoaded(q, listed) + QStringLiteral(" AND D_PAG IS NULL"));
    q.bind(QStringLiteral("PAG"), s.date)
        .bind(QStringLiteral("VAL"), s.value)
        .bind(QStringLiteral("CON"), s.account)
        .bind(QStringLiteral("BAN"), s.bank);
    return run(q);
}

int DocumentRows::lastInstalment(const QString& company, const QString& supplier, const QString& document) const {
    db::Query q(connection_);
    q.add(QStringLiteral("SELECT MAX(D_PAR) AS ULTIMA FROM VKDDOCUM WHERE D_EMP = :EMP AND D_FOR = :FOR AND D_DOC = :DOC"));
    q.bind(QStringLiteral("EMP"), company).bind(QStringLiteral("FOR"), supplier).bind(QStringLiteral("DOC"), document);
    q.open();
    // MAX over no rows still returns one row, holding NULL, so the null test is what gives 0 for
    // an unknown document. Instalments 1, 2 and 5 give 5: gaps are not filled.
    return q.eof() || q.fieldByName(QStringLiteral("ULTIMA")).isNull() ? 0 : q.fieldByName(QStringLiteral("ULTIMA")).asInt();
}

Written DocumentRows::attachToBordereau(const DocumentRow& listed, const QString& bordereau, const QString& bank) {
    holdNamed(QString(), QString(), QString(), bank);
    const db::Dialect& d = connection_.dialect();
    db::Query q(connection_);
    // D_CHE now carries the bordereau number, and D_BORDERO is what tells readers so. The two must
    // be written together, or the number would be read as a cheque.
    q.add(QStringLiteral("UPDATE VKDDOCUM SET D_BORDERO = 'S', D_CHE = :CHE, D_BAN = :BAN"));
    // An instalment already in a bordereau is refused, so moving it to another takes a detach and
    // a fresh load first.
    q.add(QStringLiteral("WHERE ") + keyAsLoaded(q, listed) + QStringLiteral(" AND D_STA = '0' AND ") +
          notMarked(d, QStringLiteral("D_BORDERO")));
    q.bind(QStringLiteral("CHE"), bordereau).bind(QStringLiteral("BAN"), bank);
    return run(q);
}

Written DocumentRows::detachFromBordereau(const DocumentRow& listed) {
    db::Query q(connection_);
    q.add(QStringLiteral("UPDATE VKDDOCUM SET D_BORDERO = 'N', D_CHE = ''"));
    // Once paid, an instalment stays in its bordereau. The bank set when it was attached is left
    // in place.
    q.add(QStringLiteral("WHERE ") + keyAsLoaded(q, listed) + QStringLiteral(" AND D_BORDERO = 'S' AND D_PAG IS NULL"));
    return run(q);
}

Written DocumentRows::linkAdvance(const DocumentRow& listed, const QString& byDocument) {
    db::Query q(connection_);
    q.add(QStringLiteral("UPDATE VKDDOCUM SET D_ANTECIPACAO = :BY"));
    // Only an advance with no link is taken, so one already deducted by a document cannot be
    // deducted by a second.
    q.add(QStringLiteral("WHERE ") + keyAsLoaded(q, listed) + QStringLiteral(" AND ") +
          connection_.dialect().isBlank(QStringLiteral("D_ANTECIPACAO")));
    q.bind(QStringLiteral("BY"), byDocument);
    return run(q);
}

Written DocumentRows::linkAdvance(const QString& company, const QString& supplier, const QString& advance,
                                  const QString& byDocument) {
    db::Query q(connection_);
    q.add(QStringLiteral("UPDATE VKDDOCUM SET D_ANTECIPACAO = :BY"));
    // Works on all instalments of the advance without a loaded copy. A link to the same document
    // is accepted again, so repeating the call does no harm; instalments linked to a different
    // document are skipped and missing from the count.
    q.add(QStringLiteral("WHERE D_EMP = :EMP AND D_FOR = :FOR AND D_DOC = :DOC AND (") +
          connection_.dialect().isBlank(QStringLiteral("D_ANTECIPACAO")) + QStringLiteral(" OR D_ANTECIPACAO = :BY)"));
    q.bind(QStringLiteral("BY"), byDocument)
        .bind(QStringLiteral("EMP"), company)
        .bind(QStringLiteral("FOR"), supplier)
        .bind(QStringLiteral("DOC"), advance);
    return run(q);
}

Written DocumentRows::releaseAdvances(const QString& company, const QString& supplier, const QString& byDocument,
                                      const QString& advance) {
    db::Query q(connection_);
    q.add(QStringLiteral("UPDATE VKDDOCUM SET D_ANTECIPACAO = ''"));
    q.add(QStringLiteral("WHERE D_EMP = :EMP AND D_FOR = :FOR AND D_ANTECIPACAO = :BY"));
    // With no advance named, every one linked to the document is released; otherwise only that
    // one. The clause and its binding below depend on the same test and must change together.
    if (!advance.isEmpty()) q.add(QStringLiteral("AND D_DOC = :DOC"));
    q.bind(QStringLiteral("EMP"), company).bind(QStringLiteral("FOR"), supplier).bind(QStringLiteral("BY"), byDocument);
    if (!advance.isEmpty()) q.bind(QStringLiteral("DOC"), advance);
    return run(q);
}

Written DocumentRows::markSubstituted(const DocumentRow& picked, const QString& byDocument) {
    db::Query q(connection_);
    q.add(QStringLiteral("UPDATE VKDDOCUM SET D_SUB = :BY"));
    // An instalment already substituted by the same document is accepted, one substituted by
    // another is not. The comparison still applies, so repeating the mark needs a copy loaded
    // after the first.
    q.add(QStringLiteral("WHERE ") + keyAsLoaded(q, picked) + QStringLiteral(" AND (") +
          connection_.dialect().isBlank(QStringLiteral("D_SUB")) + QStringLiteral(" OR D_SUB = :BY)"));
    q.bind(QStringLiteral("BY"), byDocument);
    return run(q);
}

Written DocumentRows::releaseSubstituted(const QString& company, const QString& supplier, const QString& byDocument) {
    db::Query q(connection_);
    q.add(QStringLiteral("UPDATE VKDDOCUM SET D_SUB = :FREE"));
    // One statement frees all instalments that the replacing document had taken, which may belong
    // to several documents. Zero rows means it had replaced none.
    q.add(QStringLiteral("WHERE D_EMP = :EMP AND D_FOR = :FOR AND D_SUB = :BY"));
    q.bind(QStringLiteral("FREE"), QString(20, QLatin1Char(' ')))
        .bind(QStringLiteral("EMP"), company)
        .bind(QStringLiteral("FOR"), supplier)
        .bind(QStringLiteral("BY"), byDocument);
    return run(q);
}

Written DocumentRows::reclassify(const QString& company, const QString& supplier, const QString& document,
                                 const QString& account) {
    db::Query q(connection_);
    // Moves every instalment of the document to the account, paid ones included, so that they do
    // not end up under different accounts.
    q.add(QStringLiteral("UPDATE VKDDOCUM SET D_CON = :CON WHERE D_EMP = :EMP AND D_FOR = :FOR AND D_DOC = :DOC"));
    q.bind(QStringLiteral("CON"), account)
        .bind(QStringLiteral("EMP"), company)
        .bind(QStringLiteral("FOR"), supplier)
        .bind(QStringLiteral("DOC"), document);
    return run(q);
}

Written DocumentRows::setApproval(const DocumentRow& listed, bool approved) {
    db::Query q(connection_);
    q.add(QStringLiteral("UPDATE VKDDOCUM SET D_APR = :APR"));
    // Approval can change only while the instalment is open. D_APR is itself among the compared
    // values, so a list showing an old approval must be loaded again before it can switch it.
    q.add(QStringLiteral("WHERE ") + keyAsLoaded(q, listed) + QStringLiteral(" AND D_STA = '0'"));
    q.bind(QStringLiteral("APR"), approved ? QStringLiteral("S") : QStringLiteral("N"));
    return run(q);
}

Written DocumentRows::storeMonetaryUpdate(const DocumentRow& loaded, Money interestPerDay, Money fine,
                                          const QDate& fineFrom) {
    db::Query q(connection_);
    q.add(QStringLiteral("UPDATE VKDDOCUM SET D_JUR2 = :JUR2, D_MUL2 = :MUL2, D_MUL3 = :MUL3"));
    // Refused once a payment date is set. None of the three columns enters netValue, so storing
    // them does not alter the instalment's net value.
    q.add(QStringLiteral("WHERE ") + keyAsLoaded(q, loaded) + QStringLiteral(" AND D_PAG IS NULL"));
    q.bind(QStringLiteral("JUR2"), interestPerDay).bind(QStringLiteral("MUL2"), fine).bind(QStringLiteral("MUL3"), fineFrom);
    return run(q);
}

}  // namespace vkd::ledger
