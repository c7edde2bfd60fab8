#pragma once

#include "platform/core/Money.h"

#include <QByteArray>
#include <QDate>
#include <QString>

namespace vkd::db {

// The kinds of value the program stores. The dialect decides how each kind
// travels to and from its server.
enum class SqlType { Text, Integer, Money, Date, Blob };

// One bound value: a typed text, integer, amount, date or blob, or a NULL of
// a given kind. Built implicitly from the C++ value, so `q.bind("COD", x)`
// reads naturally; floating point is refused on purpose.
class Value {
public:
    Value() = default;  // a NULL text
    Value(const QString& text);
    Value(const char* utf8);
    Value(int v);
    Value(long v);
    Value(long long v);
    Value(Money v);
    Value(const QDate& date);  // an invalid date is a NULL date
    Value(const QByteArray& blob);
    Value(bool) = delete;
    Value(double) = delete;
    Value(float) = delete;

    static Value null(SqlType type);

    SqlType type() const { return type_; }
    bool isNull() const { return null_; }

    const QString& text() const { return text_; }
    qint64 integer() const { return integer_; }
    Money money() const { return Money::fromUnits(integer_); }
    const QDate& date() const { return date_; }
    const QByteArray& blob() const { return blob_; }

    // The value written as an SQL literal, for the audit trail only: text
    // quoted with doubled apostrophes, dates 'dd/mm/yyyy', amounts as a plain
    // decimal with "." and two to four decimals, NULL for a null.
    QString toLiteral() const;

private:
    SqlType type_ = SqlType::Text;
    bool null_ = true;
    QString text_;
    qint64 integer_ = 0;
    QDate date_;
    QByteArray blob_;
};

}  // namespace vkd::db
