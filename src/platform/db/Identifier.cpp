/*
 * Decides which table and column names may be written into SQL text. Every name passes the same
 * plain check, and the whitelist adds a second test against upper-cased names collected once, when
 * it is built.
 */
#include "platform/db/Identifier.h"

#include "platform/db/DbError.h"

namespace vkd::db {

namespace {

bool isIdentifierStart(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

bool isIdentifierPart(QChar c) { return isIdentifierStart(c) || (c >= u'0' && c <= u'9'); }

}  // namespace

bool isPlainIdentifier(QStringView name) {
    // Emptiness is tested first because front() needs a character. The ranges are ASCII, so an
    // accented letter fails.
    if (name.isEmpty() || name.size() > 128 || !isIdentifierStart(name.front())) return false;
    for (QChar c : name)
        if (!isIdentifierPart(c)) return false;
    return true;
}

// Returns the caller's own string, so the reference lasts no longer than the argument.
const QString& requirePlainIdentifier(const QString& name) {
    if (!isPlainIdentifier(name)) throw DbError(QStringLiteral("Nome de tabela ou coluna inválido: \"%1\"").arg(name));
    return name;
}

IdentifierWhitelist::IdentifierWhitelist(const QStringList& allowed) {
    for (const QString& name : allowed) allowed_.insert(requirePlainIdentifier(name).toUpper());
}

IdentifierWhitelist IdentifierWhitelist::numbered(const QString& prefix, int first, int last, int digits) {
    QStringList names;
    // Padding never cuts: with two digits, 7 gives "07" and 100 gives "100". When last is below
    // first the list is empty.
    for (int n = first; n <= last; ++n) names << prefix + QStringLiteral("%1").arg(n, digits, 10, QLatin1Char('0'));
    return IdentifierWhitelist(names);
}

bool IdentifierWhitelist::contains(const QString& name) const { return allowed_.contains(name.toUpper()); }

QString IdentifierWhitelist::require(const QString& name) const {
    if (!contains(name)) throw DbError(QStringLiteral("Nome de coluna não permitido: \"%1\"").arg(name));
    return name.toUpper();
}

}  // namespace vkd::db
