/*
 * Reads the accounts, banks, parameters and movements that postings rely on, and numbers new
 * movements. Lookups return nullopt when no row matches, leaving the refusal to the caller.
 * postNumbered drives the numbering: it tries a posting and, when the key is already taken, draws
 * the next number from the stored documents and tries again.
 */
#include "ledger/CashBook.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "shell/Generic.h"

namespace vkd::ledger {

namespace {

constexpr int kNumberWidth = 20;

// Whether `text` is digits only.
bool isWholeNumber(const QString& text) {
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// Decimal digits without leading zeros ("" for zero).
QString significant(const QString& digits) {
    // Dropping the zeros lets numbers of any length be compared by size first and then as text.
    int i = 0;
    while (i < digits.size() && digits[i] == u'0') ++i;
    return digits.mid(i);
}

// One more than a number of decimal digits, of any length.
QString plusOne(QString digits) {
    // Carries from the right: "129" turns its 9 into 0 and its 2 into 3, giving "130". When every
    // digit is 9 the loop runs out and a 1 goes in front, so "99" becomes "100".
    for (int i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = u'0';
    }
    return QStringLiteral("1") + digits;
}

}  // namespace

std::optional<CashAccount> findCashAccount(const QString& code, db::Connection& connection) {
    db::Query q(connection);
    // The chart is read under company '001' whatever company is logged in.
    q.add(QStringLiteral("SELECT C_DE, C_TIPO, C_SIN_ANA, C_SN FROM VKDCONTA WHERE C_EM = '001' AND C_CO = :COD"));
    q.bind(QStringLiteral("COD"), code);
    q.open();
    if (q.eof()) return std::nullopt;
    CashAccount a;
    a.name = q.fieldByName(QStringLiteral("C_DE")).asString();
    a.outflow = q.fieldByName(QStringLiteral("C_TIPO")).asString() == QLatin1String("3");
    a.synthetic = q.fieldByName(QStringLiteral("C_SIN_ANA")).asString() == QLatin1String("S");
    a.updatesBalance = q.fieldByName(QStringLiteral("C_SN")).asString() == QLatin1String("0");
    return a;
}

// A blank owner opens the bank to every company. The comparison is with the current company, while
// findCashBank prefers the row of the registry company.
bool CashBank::isOpenToCurrentCompany() const {
    const QString owner = exclusiveTo.trimmed();
    return owner.isEmpty() || owner == empresa_atual.str();
}

std::optional<CashBank> findCashBank(const QString& code, db::Connection& connection) {
    db::Query q(connection);
    q.add(QStringLiteral("SELECT B_DE, B_CTB2 FROM VKDBANCO WHERE B_CO = :COD"));
    // A code may exist under several companies: the registry company's row sorts first, then the
    // lowest B_EM, and only the first row is used.
    q.add(QStringLiteral("ORDER BY CASE WHEN B_EM = :EMP THEN 0 ELSE 1 END, B_EM"));
    q.bind(QStringLiteral("COD"), code).bind(QStringLiteral("EMP"), empresa_cadastros.str());
    q.open();
    if (q.eof()) return std::nullopt;
    return CashBank{q.fieldByName(QStringLiteral("B_DE")).asString(), q.fieldByName(QStringLiteral("B_CTB2")).asString()};
}

CashParameters readCashParameters(db::Connection& connection) {
    db::Query q(connection);
    q.add(QStringLiteral("SELECT BAIXA1, C_AUT FROM CTBPARA2 WHERE C_COD = :COD"));
    q.bind(QStringLiteral("COD"), empresa_atual.str());
    q.open();
    CashParameters p;
    // A company without a parameter row gets the defaults of CashParameters.
    if (q.eof()) return p;
    p.settlesDocuments = q.fieldByName(QStringLiteral("BAIXA1")).asString() == QLatin1String("S");
    p.automaticNumbers = q.fieldByName(QStringLiteral("C_AUT")).asString() == QLatin1String("S");
    return p;
}

std::optional<BookedMovement> findMovement(const MovementKey& key, db::Connection& connection) {
    db::Query q(connection);
    q.add(QStringLiteral("SELECT M_VAL, M_DES, M_FOR, M_VKD, M_CHE, M_INTEG, C_TIPO FROM VKDCAIXA"));
    // A left join, so a movement whose account is no longer in the chart is still found; its
    // C_TIPO is then NULL and the family falls to DEP.
    q.add(QStringLiteral("LEFT JOIN VKDCONTA ON C_EM = '001' AND C_CO = M_CON"));
    q.add(QStringLiteral("WHERE ") + kMovementKeyTerms);
    bindMovementKey(q, key);
    q.open();
    if (q.eof()) return std::nullopt;
    BookedMovement m;
    m.key = key;
    m.amount = q.fieldByName(QStringLiteral("M_VAL")).asMoney();
    m.description = q.fieldByName(QStringLiteral("M_DES")).asString();
    m.supplier = q.fieldByName(QStringLiteral("M_FOR")).asString();
    m.settledDocument = q.fieldByName(QStringLiteral("M_VKD")).asString();
    m.cheque = q.fieldByName(QStringLiteral("M_CHE")).asString();
    m.integrated = q.fieldByName(QStringLiteral("M_INTEG")).asString() == QLatin1String("S");
    m.family = q.fieldByName(QStringLiteral("C_TIPO")).asString() == QLatin1String("3") ? ColumnFamily::SAQ
                                                                                        : ColumnFamily::DEP;
    return m;
}

QString nextMovementNumber(const QStringList& documents) {
    QString greatest;
    for (const QString& d : documents) {
        const QString t = d.trimmed();
        if (!isWholeNumber(t)) continue;
        const QString n = significant(t);
        // A longer number is greater, and equal lengths compare as text: "100" beats "99", which
        // plain text order would reverse.
        if (n.size() > greatest.size() || (n.size() == greatest.size() && n > greatest)) greatest = n;
    }
    // Documents that are not digits only were skipped, so "FOLHA 01" beside "00000000000000000002"
    // gives 3, padded to 20 digits. With no numeric document the first number is 1.
    const QString next = plusOne(greatest.isEmpty() ? QStringLiteral("0") : greatest);
    return next.size() >= kNumberWidth ? next : QString(kNumberWidth - next.size(), u'0') + next;
}

QString drawMovementNumber(const QString& company, const QDate& date, const QString& bank, const QString& account,
                           db::Connection& connection) {
    db::Query q(connection);
    // Numbers run separately for each company, date, bank and account, so the same number may
    // recur on another day.
    q.add(QStringLiteral("SELECT M_DOC FROM VKDCAIXA WHERE M_EMP = :EMP AND M_DAT = :DAT AND M_BAN = :BAN"));
    q.add(QStringLiteral("AND M_CON = :CON"));
    q.bind(QStringLiteral("EMP"), company)
        .bind(QStringLiteral("DAT"), date)
        .bind(QStringLiteral("BAN"), bank)
        .bind(QStringLiteral("CON"), account);
    q.open();
    QStringList documents;
    for (; !q.eof(); q.next()) documents << q.fieldByName(QStringLiteral("M_DOC")).asString();
    return nextMovementNumber(documents);
}

QString postNumbered(PostingService& posting, Movement movement) {
    static const QString kSavepoint = QStringLiteral("VKD_MOVIMENTO");
    db::Connection& connection = posting.connection();
    // Repeats until a posting succeeds or fails for a reason other than a duplicate key. Such an
    // error leaves with the savepoint still set, so the caller has to roll back its own
    // transaction. The returned document may differ from the one passed in.
    for (;;) {
        // PostgreSQL refuses the rest of a transaction after a failed
        // statement; the savepoint keeps it usable for the next try.
        connection.savepoint(kSavepoint);
        try {
            posting.Lanca_Movimento_Bancario(movement);
            connection.releaseSavepoint(kSavepoint);
            return movement.document;
        } catch (const db::DbError& e) {
            if (!e.isDuplicateKey()) throw;
            connection.rollbackToSavepoint(kSavepoint);
            connection.releaseSavepoint(kSavepoint);
        }
        // The read may not show the row that caused the refusal, for instance one another
        // transaction has just written. If 7 was refused and the draw gives 7 again, the number
        // moves on to 8. Comparing as text is sound between numbers padded to the same 20 digits.
        const QString drawn = drawMovementNumber(movement.company, movement.date, movement.bank, movement.account,
                                                 connection);
        // Never back below the number just refused.
        movement.document = drawn > movement.document ? drawn : nextMovementNumber({movement.document});
    }
}

}  // namespace vkd::ledger
