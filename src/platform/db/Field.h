#pragma once

#include "platform/core/Money.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVariant>

namespace vkd::db {

class Dialect;

// One column of the current row, as Query::fieldByName gives it. With no
// current row (an empty result, or past the end) every field reads as NULL.
class Field {
public:
    Field(QString name, QVariant value, const Dialect& dialect);

    const QString& name() const { return name_; }
    bool isNull() const;

    // Text without trailing blanks, so CHAR padding never shows and NULL,
    // '' and blanks all read as "". Dates read as "dd/mm/yyyy".
    QString asString() const;
    // 0 for NULL or blanks; DbError for anything that is not a whole number.
    int asInt() const;
    qint64 asInt64() const;
    // Exact: decimals come as text (never through double); 0 for NULL.
    Money asMoney() const;
    // An invalid date for NULL or blanks; DbError for text that is no date.
    QDate asDate() const;
    QByteArray asBytes() const;

    // What the driver returned, for generic grids.
    const QVariant& value() const { return value_; }

private:
    QString name_;
    QVariant value_;
    const Dialect* dialect_;
};

}  // namespace vkd::db
