#include "platform/db/DbError.h"

#include <QSqlError>

namespace vkd::db {

namespace {

QString composeMessage(const QString& code, const QString& text) {
    if (code.isEmpty() || text.contains(code)) return text;
    return text + QStringLiteral(" [") + code + QLatin1Char(']');
}

QString serverTextOf(const QSqlError& e) {
    const QString server = e.databaseText().trimmed();
    return server.isEmpty() ? e.driverText().trimmed() : server;
}

}  // namespace

DbError::DbError(QString code, QString text, QString statement)
    : std::runtime_error(composeMessage(code, text).toStdString()),
      code_(std::move(code)),
      text_(std::move(text)),
      statement_(std::move(statement)),
      message_(composeMessage(code_, text_)) {}

DbError::DbError(const QString& text, const QString& statement) : DbError(QString(), text, statement) {}

DbError::DbError(const QSqlError& error, const QString& statement)
    : DbError(error.nativeErrorCode().trimmed(), serverTextOf(error), statement) {}

}  // namespace vkd::db
