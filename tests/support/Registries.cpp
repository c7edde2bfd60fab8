/*
 * Adds the bank, account, supplier and document type rows that a test needs. Each function takes
 * its codes one by one, looks for the row by its key and inserts it only when the query finds
 * none, so a second call with the same codes adds nothing. A row already there is left as it is,
 * even if its other columns differ.
 */
#include "support/Registries.h"

#include "platform/db/Query.h"
#include "schema/DemoRows.h"

namespace vkd::test {

namespace {

// `sql` must contain :COD, and :EMP exactly when `company` is given, because an empty company is
// not bound. A query at its end right after opening found no row.
bool registered(db::Connection& connection, const QString& sql, const QString& code, const QString& company = {}) {
    db::Query q(connection);
    q.setSql(sql);
    q.bind(QStringLiteral("COD"), code);
    if (!company.isEmpty()) q.bind(QStringLiteral("EMP"), company);
    q.open();
    return !q.eof();
}

}  // namespace

// Company and code together make the key: a bank registered under "001" is still inserted under
// "002". `company` must not be empty, since the query names :EMP.
void registerBanks(db::Connection& connection, const QStringList& codes, const QString& company) {
    for (const QString& code : codes)
        if (!registered(connection, QStringLiteral("SELECT B_CO FROM VKDBANCO WHERE B_EM = :EMP AND B_CO = :COD"), code,
                        company))
            schema::insertRow(connection, QStringLiteral("VKDBANCO"),
                              {{QStringLiteral("B_EM"), company},
                               {QStringLiteral("B_CO"), code},
                               {QStringLiteral("B_DE"), QStringLiteral("BANCO ") + code}});
}

void registerAccounts(db::Connection& connection, const QStringList& codes, const QString& type) {
    // The company "001" in the query and in the inserted row must stay the same, or the lookup
    // would miss rows added earlier. An account that exists keeps its own C_TIPO, whatever `type`
    // asks.
    for (const QString& code : codes)
        if (!registered(connection, QStringLiteral("SELECT C_CO FROM VKDCONTA WHERE C_EM = '001' AND C_CO = :COD"), code))
            schema::insertRow(connection, QStringLiteral("VKDCONTA"),
                              {{QStringLiteral("C_EM"), QStringLiteral("001")},
                               {QStringLiteral("C_CO"), code},
                               {QStringLiteral("C_DE"), QStringLiteral("CONTA ") + code},
                               {QStringLiteral("C_TIPO"), type},
                               {QStringLiteral("C_SN"), QStringLiteral("0")},
                               {QStringLiteral("C_SIN_ANA"), QStringLiteral("A")}});
}

void registerSuppliers(db::Connection& connection, const QStringList& codes) {
    // The code alone is looked up, with no company.
    for (const QString& code : codes)
        if (!registered(connection, QStringLiteral("SELECT F_CO FROM ESTFORNE WHERE F_CO = :COD"), code))
            schema::insertRow(connection, QStringLiteral("ESTFORNE"),
                              {{QStringLiteral("F_CO"), code},
                               {QStringLiteral("F_NO"), QStringLiteral("FORNECEDOR ") + code},
                               {QStringLiteral("F_SI"), QStringLiteral("L")}});
}

void registerDocumentTypes(db::Connection& connection, const QStringList& codes) {
    // A code listed twice is inserted once, as the second lookup finds the row just added.
    for (const QString& code : codes)
        if (!registered(connection, QStringLiteral("SELECT H_CO FROM VKDHISTO WHERE H_CO = :COD"), code))
            schema::insertRow(connection, QStringLiteral("VKDHISTO"),
                              {{QStringLiteral("H_CO"), code}, {QStringLiteral("H_DE"), QStringLiteral("TIPO ") + code}});
}

}  // namespace vkd::test
