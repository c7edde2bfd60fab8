/*
 * Lists the paid instalments of invoices or vouchers and derives the documents, descriptions, bank
 * and account codes used to post them. paidInstalments picks the table and column prefix by
 * origin, finds the company whose clients apply, and reads the rows in one statement. Bank and
 * account are kept as stored, and bankOf and accountOf shorten them on demand. accountRefusal
 * judges an account from the type its caller looked up.
 */
#include "revenues/Receivables.h"

#include "ledger/AccountType.h"
#include "masterdata/PseudoAccounts.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "revenues/ImportTexts.h"

namespace vkd::revenues::receivables {

namespace {

// The column names of one origin; never anything the user typed.
struct Columns {
    QString table;
    QString prefix;
    // `col("NUM")` gives F_NUM for invoices and FV_NUM for vouchers, which lets one statement
    // serve both tables.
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
    // With no parameter row the origin is empty, and clientCompany then falls back on the company
    // itself.
    return clientCompany(q.eof() ? QString() : q.fieldByName(QStringLiteral("P_EMP_ORIGEM")).asString(), company);
}

}  // namespace

QString documentOf(int number, int instalment) {
    return QString::number(number) + QStringLiteral("/") + QString::number(instalment);
}

// The cut at 40 can fall just after a space, so trimming comes last. For instalment 1234/2 the
// prefix takes 15 characters, which leaves 25 for the client's name.
QString descriptionOf(int number, int instalment, const QString& clientName) {
    return (QStringLiteral("FATURA: ") + documentOf(number, instalment) + QStringLiteral(" ") + clientName)
        .left(40)
        .trimmed();
}

// Puts the origin in front and keeps three characters: "001" with company "002" gives "001", and a
// blank origin gives "002".
QString clientCompany(const QString& origin, const QString& company) { return (origin.trimmed() + company).left(3); }

QString bankOf(const Instalment& i) { return i.bank.left(3).trimmed(); }
QString accountOf(const Instalment& i) { return i.account.left(4).trimmed(); }

// An invoice and a voucher can share number and instalment, and documentOf gives both the same
// text. The suffix tells them apart: 1234/2-NF and 1234/2-VL.
QString otherDocumentOf(Origin origin, int number, int instalment) {
    return documentOf(number, instalment) + (origin == Origin::Vouchers ? QStringLiteral("-VL") : QStringLiteral("-NF"));
}

// The pseudo-account test comes first, so such an account gets its own reason whether or not it
// has a type. An empty `type` means the account is not in the plan, and must be ruled out before
// it is read. No value returned means the account can take deposits.
std::optional<QString> accountRefusal(const QString& account, const std::optional<QString>& type) {
    if (masterdata::pseudo_account::isPseudoAccount(account)) return texts::contaDeTransferencia(account);
    if (!type) return texts::contaForaDoPlano(account);
    if (ledger::isExpenseType(*type)) return texts::contaDeSaida(account);
    return std::nullopt;
}

std::vector<Instalment> paidInstalments(db::Connection& connection, const ListQuery& query) {
    const Columns c = columnsOf(query.origin);
    const QString clients = readClientCompany(connection, query.company);
    db::Query q(connection);
    // Only column names fixed in this code go in through `arg`; the values of the query are bound
    // as parameters.
    q.add(QStringLiteral("SELECT %1, %2, %3, L.C_DES, %4, %5, %6, %7, %8, %9")
              .arg(c.col("NUM"), c.col("PAR"), c.col("CLI"), c.col("PAG"), c.col("BANCO"), c.col("CONTA"),
                   c.col("VLR"), c.col("JUR"), c.col("DSC")));
    q.add(QStringLiteral("FROM %1, PROCLIEN L").arg(c.table));
    // Instalments without a bank are left out here, and the paid dates include both ends.
    q.add(QStringLiteral("WHERE %1 = :EMP AND %2 >= :PAG1 AND %2 <= :PAG2 AND %3 IS NOT NULL")
              .arg(c.col("EMP"), c.col("PAG"), c.col("BANCO")));
    // A blank bank leaves that end of the range open. The same test guards the bind further down,
    // and the two must stay alike so that each parameter in the text gets a value.
    if (!query.firstBank.trimmed().isEmpty()) q.add(QStringLiteral("  AND %1 >= :BAN1").arg(c.col("BANCO")));
    if (!query.lastBank.trimmed().isEmpty()) q.add(QStringLiteral("  AND %1 <= :BAN2").arg(c.col("BANCO")));
    // Joins the client under the company found above, which may differ from the instalment's own.
    // An instalment whose client is not there is not listed.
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
        i.origin = query.origin;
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

}  // namespace vkd::revenues::receivables
