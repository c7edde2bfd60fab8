/*
 * Builds typed values from C++ ones and writes them out as literals. Each constructor sets the
 * kind and the null flag together and fills just the member that kind uses; integers and amounts
 * share integer_, so type_ must be checked before reading it.
 */
#include "platform/db/Value.h"

namespace vkd::db {

// A null QString becomes an empty text, not a NULL; a NULL text comes from null() or the default
// constructor.
Value::Value(const QString& text) : type_(SqlType::Text), null_(false), text_(text.isNull() ? QStringLiteral("") : text) {}
Value::Value(const char* utf8) : Value(QString::fromUtf8(utf8 ? utf8 : "")) {}
Value::Value(int v) : Value(static_cast<long long>(v)) {}
Value::Value(long v) : Value(static_cast<long long>(v)) {}
Value::Value(long long v) : type_(SqlType::Integer), null_(false), integer_(v) {}
Value::Value(Money v) : type_(SqlType::Money), null_(false), integer_(v.units()) {}
Value::Value(const QDate& date) : type_(SqlType::Date), null_(!date.isValid()), date_(date) {}
Value::Value(const QByteArray& blob) : type_(SqlType::Blob), null_(false), blob_(blob) {}

Value Value::null(SqlType type) {
    Value v;
    v.type_ = type;
    v.null_ = true;
    return v;
}

QString Value::toLiteral() const {
    if (null_) return QStringLiteral("NULL");
    switch (type_) {
    case SqlType::Text: {
        QString quoted = text_;
        // O'Neil is written 'O''Neil'.
        quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + quoted + QLatin1Char('\'');
    }
    case SqlType::Integer:
        return QString::number(integer_);
    case SqlType::Money: {
        // Two decimals at least, as amounts are read; the last two only when
        // they carry something.
        QString s = money().toPlainString(Money::kDecimals);
        // With four decimals, 12.5000 becomes 12.50 and 12.3450 becomes 12.345; the bound on the
        // loop keeps 12.0000 at 12.00.
        for (int i = 0; i < Money::kDecimals - 2 && s.endsWith(QLatin1Char('0')); ++i) s.chop(1);
        return s;
    }
    case SqlType::Date:
        return QLatin1Char('\'') + date_.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char('\'');
    case SqlType::Blob:
        // Only the size in bytes is written, not the content.
        return QStringLiteral("<blob:%1>").arg(blob_.size());
    }
    return QStringLiteral("NULL");
}

}  // namespace vkd::db
