#pragma once

#include <QString>

namespace vkd::db {
class Connection;
class Query;
}  // namespace vkd::db

// The audit trail: one AUDITORI row per audited write, with its seven values
// in column order. It runs inside the caller's open transaction, after the
// write it records, so the row is committed or rolled back with that write;
// called without an open transaction it refuses (std::logic_error).
//
// The statement text is the caller's statement with its bound values written
// in (Query::renderForAudit), cut to at most 500 UTF-16 units where a character ends, every apostrophe turned
// into a double quote.
void Gravar_Auditoria(vkd::db::Connection& db, const QString& usuario, const QString& tabela,
                      const QString& operacao, const vkd::db::Query& comando);
// For a statement without parameters, whose text is all there is.
void Gravar_Auditoria(vkd::db::Connection& db, const QString& usuario, const QString& tabela,
                      const QString& operacao, const QString& texto);

// The text as the audit row stores it.
QString Texto_Auditoria(const QString& texto);
