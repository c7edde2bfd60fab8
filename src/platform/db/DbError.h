#pragma once

#include <QString>
#include <stdexcept>

class QSqlError;

namespace vkd::db {

// Every failure of the database layer. A server error keeps the server's own
// code and text, so the error handler can match them against the friendly
// texts of MENINTEG; the statement is kept for the developer, never the
// bound values (they may hold passwords).
class DbError : public std::runtime_error {
public:
    // A failure found by the layer itself (no server involved).
    explicit DbError(const QString& text, const QString& statement = QString());
    // A failure reported by the driver or the server.
    DbError(const QSqlError& error, const QString& statement);
    // A failure reported by a server library beneath Qt: its code and text.
    static DbError fromServer(QString code, QString text, QString statement);

    // The server's native code (SQLSTATE on PostgreSQL), empty when unknown.
    const QString& code() const { return code_; }
    // The server's text, or the driver's when the server gave none.
    const QString& serverText() const { return text_; }
    const QString& statement() const { return statement_; }
    // The text shown to the user: the server's text, followed by the code in
    // brackets when the text does not already hold it.
    const QString& message() const { return message_; }

    // Whether the server refused a row because its key exists already:
    // SQLSTATE 23505, ORA-00001, SQL Server 2627/2601, SQLite's unique
    // constraint, or the same in the text when the driver gives no code
    // (psqlODBC). Callers that insert-or-retry decide on this alone.
    bool isDuplicateKey() const;

    // Whether the server gave the transaction up so that another could go on:
    // a deadlock or a serialization failure (SQLSTATE 40P01 and 40001,
    // ORA-00060 and ORA-08177, SQL Server 1205), or the same in the text when
    // the driver gives no code. The transaction is to be rolled back; run
    // again from its start it may well succeed.
    bool isSerializationFailure() const;

private:
    DbError(QString code, QString text, QString statement);

    QString code_;
    QString text_;
    QString statement_;
    QString message_;
};

}  // namespace vkd::db
