#pragma once

#include "platform/core/Money.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVariant>

namespace vkd::db {

class Dialect;

// One cell of the current row read where it lies: a Field's readings with
// neither the cell nor its column's name copied. It points into its query,
// so it is read at once and never kept past the query's next move.
class Cell {
public:
    Cell(const QString& name, const QVariant& value, const Dialect& dialect);

    const QString& name() const { return *name_; }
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
    const QVariant& value() const { return *value_; }

private:
    const QString* name_;
    const QVariant* value_;
    const Dialect* dialect_;
};

// One column of the current row, as Query::fieldByName gives it, holding
// its own copy: it may be kept after the query moves on. With no current
// row (an empty result, or past the end) every field reads as NULL.
class Field {
public:
    Field(QString name, QVariant value, const Dialect& dialect);

    const QString& name() const { return name_; }
    bool isNull() const { return cell().isNull(); }

    QString asString() const { return cell().asString(); }
    int asInt() const { return cell().asInt(); }
    qint64 asInt64() const { return cell().asInt64(); }
    Money asMoney() const { return cell().asMoney(); }
    QDate asDate() const { return cell().asDate(); }
    QByteArray asBytes() const { return cell().asBytes(); }

    const QVariant& value() const { return value_; }

private:
    Cell cell() const { return Cell(name_, value_, *dialect_); }

    QString name_;
    QVariant value_;
    const Dialect* dialect_;
};

}  // namespace vkd::db
