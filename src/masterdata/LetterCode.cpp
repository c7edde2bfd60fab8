/*
 * Builds, completes and hands out codes such as "A-0012". The letter_code helpers work on text
 * alone, while CodeSeries reads a letter's largest code from the table and passes it to after(). A
 * code proposed by next or complete is not reserved, so the write goes through insertNumbered,
 * which catches a code taken in between and moves on.
 */
#include "masterdata/LetterCode.h"

#include "masterdata/Mensagens.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Identifier.h"
#include "platform/db/Query.h"
#include "shell/Generic.h"

namespace vkd::masterdata {

namespace letter_code {

namespace {

// Skips the letter and the hyphen: "A-0012" gives "0012", and a text of two characters or fewer
// gives an empty string.
QString numberOf(const QString& text) { return text.mid(2, 4); }

QString code(QChar letter, int number) {
    return QString(letter) + u'-' + QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0'));
}

}  // namespace

QChar letterOf(const QString& text) { return text.isEmpty() ? QChar(u' ') : text[0]; }

bool numberIsBlank(const QString& text) { return numberOf(text).trimmed().isEmpty(); }

QString normalised(const QString& text) {
    return QString(letterOf(text)) + u'-' + Zeros_Esquerda(numberOf(text), 4);
}

QString after(QChar letter, const QString& largest) {
    if (largest.trimmed().isEmpty()) return code(letter, 1);
    bool isNumber = false;
    const int number = numberOf(largest).toInt(&isNumber);
    // A stored code such as "A-12B4" stops the numbering here, since no following number can be
    // derived from it.
    if (!isNumber) throw ConversionError(msg::numeroDoCodigoInvalido(largest));
    return number >= kLastNumber ? QString() : code(letter, number + 1);
}

}  // namespace letter_code

LetterFull::LetterFull(QChar letter) : std::runtime_error(msg::letraSemCodigoLivre(letter).toStdString()), letter_(letter) {}

CodeSeries::CodeSeries(QString table, QString column, Columns scope)
    : table_(db::requirePlainIdentifier(table)), column_(db::requirePlainIdentifier(column)), scope_(std::move(scope)) {}

// Zero-filled numbers of equal length let MAX over text stand for the largest number: "A-0099"
// sorts below "A-0100".
QString CodeSeries::largest(QChar letter) const {
    db::Query q;
    q.add(QStringLiteral("SELECT MAX(%1) AS MAIOR FROM %2 WHERE %1 BETWEEN :DE AND :ATE").arg(column_, table_));
    for (const auto& [column, value] : scope_) {
        q.add(QStringLiteral("AND %1 = :S_%1").arg(db::requirePlainIdentifier(column)));
        q.bind(QStringLiteral("S_") + column, value);
    }
    q.bind(QStringLiteral("DE"), QString(letter) + QStringLiteral("-0000"))
        .bind(QStringLiteral("ATE"), QString(letter) + QStringLiteral("-9999"));
    q.open();
    return q.fieldByName(QStringLiteral("MAIOR")).asString();
}

// Counts on from the largest code, so gaps are not refilled: with A-0001 and A-0007 stored, the
// answer is A-0008.
QString CodeSeries::next(QChar letter) const {
    const QString code = letter_code::after(letter, largest(letter));
    if (code.isEmpty()) throw LetterFull(letter);
    return code;
}

// Works on the first six characters: "A-7" is filled without a query, "A" or "A-" asks the
// database for a number, and an empty text or a leading blank comes back unnumbered.
QString CodeSeries::complete(const QString& text, QString* proposed) const {
    const QString code = text.left(6);
    const QChar letter = letter_code::letterOf(code);
    if (letter.isSpace()) return code;
    if (!letter_code::numberIsBlank(code)) return letter_code::normalised(code);
    const QString next = this->next(letter);
    if (proposed) *proposed = next;
    return next;
}

QString CodeSeries::insertNumbered(const QString& code, const std::function<void(const QString&)>& insert) const {
    static const QString kSavepoint = QStringLiteral("VKD_NUMERO");
    db::Connection& connection = db::mainConnection();
    const QChar letter = letter_code::letterOf(code);
    QString tried = code;
    for (;;) {
        // PostgreSQL refuses the rest of a transaction after a failed
        // statement; the savepoint keeps it usable for the next try.
        connection.savepoint(kSavepoint);
        try {
            // This may run several times, so the callback must write under the code it is handed,
            // not one it kept from before.
            insert(tried);
            connection.releaseSavepoint(kSavepoint);
            return tried;
        } catch (const db::DbError& e) {
            if (!e.isDuplicateKey()) throw;
            connection.rollbackToSavepoint(kSavepoint);
            connection.releaseSavepoint(kSavepoint);
        }
        // The largest code now holds the other user's; never go back below
        // the code just refused.
        QString proposed = next(letter);
        // If "A-0012" was refused while the query still reports "A-0011" as the largest, next
        // proposes "A-0012" again; counting from the refused code gives "A-0013", so the loop
        // cannot repeat itself.
        if (proposed <= tried) proposed = letter_code::after(letter, tried);
        if (proposed.isEmpty()) throw LetterFull(letter);
        tried = proposed;
    }
}

}  // namespace vkd::masterdata
