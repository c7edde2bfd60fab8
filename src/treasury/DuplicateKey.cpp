/*
 * Recognises a duplicate-key refusal in two passes: an exact match of the trimmed error code, then
 * a search of the server's message for known phrases, so that one test serves several database
 * systems.
 */
#include "treasury/DuplicateKey.h"

#include "platform/db/DbError.h"

#include <QStringList>

namespace vkd::treasury {

bool isDuplicateKey(const db::DbError& error) {
    // SQLite's extended codes: 1555 primary key, 2067 unique.
    static const QStringList codes{QStringLiteral("23505"), QStringLiteral("2627"), QStringLiteral("2601"),
                                   QStringLiteral("1555"),  QStringLiteral("2067"), QStringLiteral("ORA-00001")};
    if (codes.contains(error.code().trimmed())) return true;
    // Reached also when a code is present but not listed; a phrase may stand anywhere in the text,
    // in upper or lower case.
    static const QStringList texts{QStringLiteral("ORA-00001"), QStringLiteral("duplicate key"),
                                   QStringLiteral("UNIQUE constraint failed"),
                                   QStringLiteral("Violation of PRIMARY KEY constraint"),
                                   QStringLiteral("Cannot insert duplicate key")};
    for (const QString& t : texts)
        if (error.serverText().contains(t, Qt::CaseInsensitive)) return true;
    return false;
}

}  // namespace vkd::treasury
