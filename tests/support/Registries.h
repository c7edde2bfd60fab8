#pragma once

// The registry rows a fixture's writes name: a write is refused when a bank,
// account, supplier or document type it names is not registered, as on a
// database where another user deleted it.

#include "platform/db/Connection.h"

#include <QStringList>

namespace vkd::test {

// VKDBANCO rows of `company` for the codes not registered under it yet,
// each named "BANCO <code>".
void registerBanks(db::Connection& connection, const QStringList& codes, const QString& company = QStringLiteral("001"));
// VKDCONTA rows of the chart (company "001"), analytic, for the codes not
// registered yet, each named "CONTA <code>" with `type` (C_TIPO).
void registerAccounts(db::Connection& connection, const QStringList& codes, const QString& type = QStringLiteral("3"));
// ESTFORNE rows, each named "FORNECEDOR <code>", active.
void registerSuppliers(db::Connection& connection, const QStringList& codes);
// VKDHISTO rows, each named "TIPO <code>".
void registerDocumentTypes(db::Connection& connection, const QStringList& codes);

}  // namespace vkd::test
