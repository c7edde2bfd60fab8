/*
 * Turns an exception caught by the interface's guard into a message for the user. The open
 * transaction is rolled back first; a database error is then looked up in MENINTEG for a
 * friendlier text, while other errors show their own. Instala_Tratamento_de_Erros() must run
 * before guarded code can report here.
 */
#include "shell/ErrorHandler.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageService.h"

namespace {

void rollBackOpenTransaction() {
    vkd::db::Connection& db = vkd::db::mainConnection();
    if (db.inTransaction()) db.rollback();
}

std::vector<std::pair<QString, QString>> friendlyTexts() {
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT I_COD, I_DES FROM MENINTEG"));
    q.open();
    std::vector<std::pair<QString, QString>> rows;
    for (; !q.eof(); q.next())
        rows.emplace_back(q.fieldByName(QStringLiteral("I_COD")).asString(),
                          q.fieldByName(QStringLiteral("I_DES")).asString());
    return rows;
}

QString databaseErrorText(const vkd::db::DbError& e) {
    try {
        const QString friendly = Mensagem_Amigavel(e.message(), friendlyTexts());
        if (!friendly.isEmpty()) return friendly;
    } catch (const std::exception&) {
        // Without the table (or the connection) the raw message still says what failed.
    }
    return e.message();
}

}  // namespace

QString Mensagem_Amigavel(const QString& message, const std::vector<std::pair<QString, QString>>& rows) {
    const std::pair<QString, QString>* best = nullptr;
    QString bestCode;
    for (const auto& row : rows) {
        const QString code = row.first.trimmed();
        if (code.isEmpty() || !message.contains(code)) continue;
        // The longest code wins, since a short one may be part of a longer one: a message naming
        // FK_ITEM_2 also contains FK_ITEM. Between equal lengths the earlier row stays. Blank
        // codes were skipped above because every message contains the empty string.
        if (!best || code.size() > bestCode.size()) {
            best = &row;
            bestCode = code;
        }
    }
    // An empty result means that no code matched; databaseErrorText() then falls back to the raw
    // message.
    return best ? bestCode + QStringLiteral("\n\n") + best->second : QString();
}

void Tratamento_de_Erros(std::exception_ptr E) {
    try {
        // This comes before the lookup and the message. PostgreSQL refuses further queries in a
        // failed transaction, so MENINTEG could not be read, and locks would be held while the
        // message waits for the user.
        rollBackOpenTransaction();
    } catch (...) {
        // Nothing open, or the connection is gone: the error still has to be shown.
    }
    QString text;
    try {
        std::rethrow_exception(E);
    } catch (const vkd::db::DbError& e) {
        text = databaseErrorText(e);
    } catch (const std::exception& e) {
        text = QString::fromUtf8(e.what());
    } catch (...) {
        text = QStringLiteral("Erro inesperado.");
    }
    vkd::ui::showError(text);
}

void Instala_Tratamento_de_Erros() {
    vkd::ui::setRollbackHook(rollBackOpenTransaction);
    vkd::ui::setErrorHandler(Tratamento_de_Erros);
}
