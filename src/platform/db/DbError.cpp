/*
 * Turns a failure from Qt's SQL layer, from a server library or from the program's own layer into
 * one exception, and sorts it by cause. Each public way in ends in the private constructor, which
 * keeps code, text and statement apart and composes the message once. The two tests read only the
 * code and text kept there, trying the exact code first and known phrases in the text after it.
 */
#include "platform/db/DbError.h"

#include <QStringList>

#include <QSqlError>

namespace vkd::db {

namespace {

QString composeMessage(const QString& code, const QString& text) {
    // Code 23505 with the text "duplicate key" gives "duplicate key [23505]"; a text that already
    // holds ORA-00001 is left alone.
    if (code.isEmpty() || text.contains(code)) return text;
    return text + QStringLiteral(" [") + code + QLatin1Char(']');
}

QString serverTextOf(const QSqlError& e) {
    const QString server = e.databaseText().trimmed();
    return server.isEmpty() ? e.driverText().trimmed() : server;
}

}  // namespace

// The base is built from the parameters before the members move them away, and message_ reads
// code_ and text_, so it must stay declared after both.
DbError::DbError(QString code, QString text, QString statement)
    : std::runtime_error(composeMessage(code, text).toStdString()),
      code_(std::move(code)),
      text_(std::move(text)),
      statement_(std::move(statement)),
      message_(composeMessage(code_, text_)) {}

DbError::DbError(const QString& text, const QString& statement) : DbError(QString(), text, statement) {}

DbError::DbError(const QSqlError& error, const QString& statement)
    : DbError(error.nativeErrorCode().trimmed(), serverTextOf(error), statement) {}

DbError DbError::fromServer(QString code, QString text, QString statement) {
    return DbError(std::move(code), std::move(text), std::move(statement));
}

bool DbError::isDuplicateKey() const {
    // SQLite's extended codes: 1555 primary key, 2067 unique.
    static const QStringList codes{QStringLiteral("23505"), QStringLiteral("2627"), QStringLiteral("2601"),
                                   QStringLiteral("1555"),  QStringLiteral("2067"), QStringLiteral("ORA-00001")};
    if (codes.contains(code_.trimmed())) return true;
    static const QStringList texts{QStringLiteral("ORA-00001"), QStringLiteral("duplicate key"),
                                   QStringLiteral("UNIQUE constraint failed"),
                                   QStringLiteral("Violation of PRIMARY KEY constraint"),
                                   QStringLiteral("Cannot insert duplicate key")};
    // Reached also when a code is present but not listed, so a driver's general code does not hide
    // the phrase.
    for (const QString& t : texts)
        if (text_.contains(t, Qt::CaseInsensitive)) return true;
    return false;
}

bool DbError::isSerializationFailure() const {
    static const QStringList codes{QStringLiteral("40P01"), QStringLiteral("40001"), QStringLiteral("1205"),
                                   QStringLiteral("ORA-00060"), QStringLiteral("ORA-08177")};
    if (codes.contains(code_.trimmed())) return true;
    static const QStringList texts{QStringLiteral("ORA-00060"), QStringLiteral("ORA-08177"),
                                   QStringLiteral("deadlock detected"), QStringLiteral("could not serialize access"),
                                   QStringLiteral("was deadlocked on lock")};
    for (const QString& t : texts)
        if (text_.contains(t, Qt::CaseInsensitive)) return true;
    return false;
}

}  // namespace vkd::db
