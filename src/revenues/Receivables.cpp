#include "revenues/Receivables.h"

#include "ledger/PostingRefused.h"
#include "ledger/PostingService.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace vkd::revenues::receivables {

namespace {

// The column names of one origin; never anything the user typed.
struct Columns {
    QString table;
    QString prefix;
    QString col(const char* name) const { return prefix + QLatin1String(name); }
};

Columns columnsOf(Origin origin) {
    return origin == Origin::Invoices ? Columns{QStringLiteral("PROFATUR"), QStringLiteral("F_")}
                                      : Columns{QStringLiteral("PROFATUR_VALE"), QStringLiteral("FV_")};
}

QString readClientCompany(db::Connection& connection, const QString& company) {
    db::Query q(connection);
    q.add(QStringLiteral("SELECT P_EMP_ORIGEM FROM PROPARAM WHERE P_EMP = :EMP"));
    q.bind(QStringLiteral("EMP"), company);
    q.open();
    return clientCompany(q.eof() ? QString() : q.fieldByName(QStringLiteral("P_EMP_ORIGEM")).asString(), company);
}

ledger::MovementKey keyOf(const QString& company, const QDate& date, const Instalment& i) {
    return {company, date, bankOf(i), accountOf(i), documentOf(i.number, i.instalment), 0};
}

}  // namespace

QString documentOf(int number, int instalment) {
    return QString::number(number) + QStringLiteral("/") + QString::number(instalment);
}

QString descriptionOf(int number, int instalment, const QString& clientName) {
    return (QStringLiteral("FATURA: ") + documentOf(number, instalment) + QStringLiteral(" ") + clientName)
        .left(40)
        .trimmed();
}

QString clientCompany(const QString& origin, const QString& company) { return (origin.trimmed() + company).left(3); }

QString bankOf(const Instalment& i) { return i.bank.left(3).trimmed(); }
QString accountOf(const Instalment& i) { return i.account.left(4).trimmed(); }

std::vector<Instalment> paidInstalments(db::Connection& connection, const ListQuery& query) {
    const Columns c = columnsOf(query.origin);
    const QString clients = readClientCompany(connection, query.company);
    db::Query q(connection);
    q.add(QStringLiteral("SELECT %1, %2, %3, L.C_DES, %4, %5, %6, %7, %8, %9")
              .arg(c.col("NUM"), c.col("PAR"), c.col("CLI"), c.col("PAG"), c.col("BANCO"), c.col("CONTA"),
                   c.col("VLR"), c.col("JUR"), c.col("DSC")));
    q.add(QStringLiteral("FROM %1, PROCLIEN L").arg(c.table));
    q.add(QStringLiteral("WHERE %1 = :EMP AND %2 >= :PAG1 AND %2 <= :PAG2 AND %3 IS NOT NULL")
              .arg(c.col("EMP"), c.col("PAG"), c.col("BANCO")));
    if (!query.firstBank.trimmed().isEmpty()) q.add(QStringLiteral("  AND %1 >= :BAN1").arg(c.col("BANCO")));
    if (!query.lastBank.trimmed().isEmpty()) q.add(QStringLiteral("  AND %1 <= :BAN2").arg(c.col("BANCO")));
    q.add(QStringLiteral("  AND L.C_EMP = :CLIEMP AND L.C_COD = %1").arg(c.col("CLI")));
    q.bind(QStringLiteral("EMP"), query.company)
        .bind(QStringLiteral("PAG1"), query.firstPaid)
        .bind(QStringLiteral("PAG2"), query.lastPaid)
        .bind(QStringLiteral("CLIEMP"), clients);
    if (!query.firstBank.trimmed().isEmpty()) q.bind(QStringLiteral("BAN1"), query.firstBank.trimmed());
    if (!query.lastBank.trimmed().isEmpty()) q.bind(QStringLiteral("BAN2"), query.lastBank.trimmed());
    q.open();
    std::vector<Instalment> list;
    for (; !q.eof(); q.next()) {
        Instalment i;
        i.number = q.fieldByName(c.col("NUM")).asInt();
        i.instalment = q.fieldByName(c.col("PAR")).asInt();
        i.client = q.fieldByName(c.col("CLI")).asString().trimmed();
        i.clientName = q.fieldByName(QStringLiteral("C_DES")).asString().trimmed();
        i.paid = q.fieldByName(c.col("PAG")).asDate();
        i.bank = q.fieldByName(c.col("BANCO")).asString();
        i.account = q.fieldByName(c.col("CONTA")).asString();
        i.value = q.fieldByName(c.col("VLR")).asMoney();
        i.interest = q.fieldByName(c.col("JUR")).asMoney();
        i.discount = q.fieldByName(c.col("DSC")).asMoney();
        list.push_back(i);
    }
    return list;
}

Counts integrate(ledger::PostingService& posting, const QString& company, const QDate& date,
                 const std::vector<Instalment>& list) {
    db::Connection& connection = posting.connection();
    Counts counts;
    db::Transaction tx(connection);
    for (const Instalment& i : list) {
        const ledger::MovementKey key = keyOf(company, date, i);
        if (key.bank.isEmpty() || key.account.isEmpty()) {
            ++counts.incomplete;
            continue;
        }
        db::Query guard(connection);
        guard.add(QStringLiteral("SELECT COUNT(*) AS N FROM VKDCAIXA WHERE M_EMP = :EMP AND M_DAT = :DAT"));
        guard.add(QStringLiteral("  AND M_CON = :CON AND M_BAN = :BAN AND M_DOC = :DOC"));
        guard.bind(QStringLiteral("EMP"), key.company)
            .bind(QStringLiteral("DAT"), key.date)
            .bind(QStringLiteral("CON"), key.account)
            .bind(QStringLiteral("BAN"), key.bank)
            .bind(QStringLiteral("DOC"), key.document);
        guard.open();
        if (guard.fieldByName(QStringLiteral("N")).asInt() > 0) {
            ++counts.skipped;
            continue;
        }
        ledger::Movement m;
        m.company = key.company;
        m.date = date;
        m.bank = key.bank;
        m.account = key.account;
        m.document = key.document;
        m.description = descriptionOf(i.number, i.instalment, i.clientName);
        m.amount = i.received();
        m.supplier = QStringLiteral("      ");
        m.family = ledger::ColumnFamily::DEP;
        // Another user may post the same instalment at this moment: its key
        // then refuses ours, which counts as already integrated.
        const QString savepoint = QStringLiteral("RECEBIVEL");
        connection.savepoint(savepoint);
        try {
            posting.Lanca_Movimento_Bancario(m);
        } catch (const db::DbError& e) {
            if (!e.isDuplicateKey()) throw;
            connection.rollbackToSavepoint(savepoint);
            ++counts.skipped;
            continue;
        }
        connection.releaseSavepoint(savepoint);
        ++counts.done;
    }
    tx.commit();
    return counts;
}

Counts remove(ledger::PostingService& posting, const QString& company, const QDate& date,
              const std::vector<Instalment>& list) {
    db::Connection& connection = posting.connection();
    Counts counts;
    db::Transaction tx(connection);
    for (const Instalment& i : list) {
        const ledger::MovementKey key = keyOf(company, date, i);
        if (key.bank.isEmpty() || key.account.isEmpty()) {
            ++counts.incomplete;
            continue;
        }
        db::Query q(connection);
        q.add(QStringLiteral("SELECT M_VAL FROM VKDCAIXA WHERE M_EMP = :EMP AND M_DAT = :DAT AND M_BAN = :BAN"));
        q.add(QStringLiteral("  AND M_CON = :CON AND M_DOC = :DOC AND M_PAR = :PAR"));
        q.bind(QStringLiteral("EMP"), key.company)
            .bind(QStringLiteral("DAT"), key.date)
            .bind(QStringLiteral("BAN"), key.bank)
            .bind(QStringLiteral("CON"), key.account)
            .bind(QStringLiteral("DOC"), key.document)
            .bind(QStringLiteral("PAR"), key.instalment);
        q.open();
        if (q.eof()) {
            ++counts.skipped;
            continue;
        }
        // The row's own amount: the billing row may have changed since.
        const Money posted = q.fieldByName(QStringLiteral("M_VAL")).asMoney();
        try {
            posting.Estorna_Movimento_Bancario(key, posted, ledger::ColumnFamily::DEP);
        } catch (const ledger::PostingRefused&) {
            ++counts.skipped;  // another user took it out first
            continue;
        }
        ++counts.done;
    }
    tx.commit();
    return counts;
}

}  // namespace vkd::revenues::receivables
