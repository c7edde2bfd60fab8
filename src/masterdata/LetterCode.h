#pragma once

#include "masterdata/RecordSql.h"

#include <QChar>
#include <QString>
#include <functional>
#include <stdexcept>

namespace vkd::masterdata {

// Codes of a letter, a hyphen and four digits ("A-0012"): suppliers under
// the mask ">c-9999;1; " and clients. Numbers run within each letter, so a
// letter holds at most 9,999 codes.
namespace letter_code {

inline constexpr int kLastNumber = 9999;
// The edit mask of such codes.
inline const QString kMask = QStringLiteral(">c-9999;1; ");

// The letter of a code field's text (its first character; a blank when none).
QChar letterOf(const QString& text);
// Whether characters 3 to 6, the number, are all blank ("B-    ").
bool numberIsBlank(const QString& text);
// The number stripped of blanks and filled with zeros to four digits:
// "A-12  " and "A-  12" give "A-0012". Six characters, the letter kept.
QString normalised(const QString& text);
// The code that follows `largest` in its letter: letter-0001 when there is
// none, else its number plus one; empty when that would pass 9999.
QString after(QChar letter, const QString& largest);

}  // namespace letter_code

// A letter has no free number left (its letter-9999 exists).
class LetterFull : public std::runtime_error {
public:
    explicit LetterFull(QChar letter);
    QChar letter() const { return letter_; }

private:
    QChar letter_;
};

// The letter-and-number codes of one registry: the table, its code column
// and the columns the numbering is kept apart by (the clients' company).
class CodeSeries {
public:
    CodeSeries(QString table, QString column, Columns scope = {});

    // The largest code of the letter, letter-0000 to letter-9999 (both
    // inclusive); empty when it has none.
    QString largest(QChar letter) const;
    // The next free number of the letter; throws LetterFull after letter-9999.
    QString next(QChar letter) const;
    // A code field's text as it is left: the letter alone becomes the next
    // free code (also given in `proposed`), a number is zero-filled to four
    // digits; without a letter the text stays as it is. LetterFull as next.
    QString complete(const QString& text, QString* proposed = nullptr) const;

    // Inside the open transaction, runs `insert(code)`. When that code was
    // taken meanwhile by another user (a duplicate key), the next free code
    // of its letter is tried, until one is free. Returns the code written;
    // throws LetterFull when the letter runs out.
    QString insertNumbered(const QString& code, const std::function<void(const QString&)>& insert) const;

    void setScope(Columns scope) { scope_ = std::move(scope); }

private:
    QString table_;
    QString column_;
    Columns scope_;
};

}  // namespace vkd::masterdata
