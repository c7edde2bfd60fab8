#include "platform/db/Field.h"

#include "platform/db/DbError.h"
#include "platform/db/Decimal.h"
#include "platform/db/Dialect.h"

#include <QDateTime>
#include <limits>

namespace vkd::db {

namespace {

QString rightTrimmed(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == u' ') --n;
    return n == s.size() ? s : s.left(n);
}

bool looksLikeIsoDate(const QString& s) {
    if (s.size() != 10 || s[4] != u'-' || s[7] != u'-') return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!s[i].isDigit()) return false;
    return true;
}

QString dateTimeText(const QDateTime& dt) {
    if (dt.time() == QTime(0, 0)) return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
    return dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

}  // namespace

Field::Field(QString name, QVariant value, const Dialect& dialect)
    : name_(std::move(name)), value_(std::move(value)), dialect_(&dialect) {}

bool Field::isNull() const { return value_.isNull() || !value_.isValid(); }

QString Field::asString() const {
    if (isNull()) return QString();
    switch (value_.metaType().id()) {
    case QMetaType::QDate: return value_.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: return dateTimeText(value_.toDateTime());
    case QMetaType::QByteArray: return rightTrimmed(QString::fromUtf8(value_.toByteArray()));
    default: break;
    }
    const QString text = rightTrimmed(value_.toString());
    if (dialect_->storesDatesAsText() && looksLikeIsoDate(text))
        return QDate::fromString(text, QStringLiteral("yyyy-MM-dd")).toString(QStringLiteral("dd/MM/yyyy"));
    return text;
}

qint64 Field::asInt64() const {
    if (isNull()) return 0;
    switch (value_.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return value_.toLongLong();
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        if (value_.toULongLong() <= quint64(std::numeric_limits<qint64>::max())) return value_.toLongLong();
        break;
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString text = value_.toString().trimmed();
        if (text.isEmpty()) return 0;
        bool ok = false;
        const qint64 v = text.toLongLong(&ok);
        if (ok) return v;
        // NUMERIC(p,0) read with high precision may carry a zero fraction.
        if (auto m = parsePlainDecimal(text); m && m->units() % Money::kScale == 0) return m->units() / Money::kScale;
        break;
    }
    default:
        break;
    }
    throw DbError(QStringLiteral("O campo %1 não contém um número inteiro: \"%2\"").arg(name_, value_.toString()));
}

int Field::asInt() const {
    const qint64 v = asInt64();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw DbError(QStringLiteral("O campo %1 excede o limite de um inteiro: %2").arg(name_).arg(v));
    return int(v);
}

Money Field::asMoney() const { return dialect_->moneyFromDriver(value_, name_); }

QDate Field::asDate() const {
    if (isNull()) return QDate();
    switch (value_.metaType().id()) {
    case QMetaType::QDate: return value_.toDate();
    case QMetaType::QDateTime: return value_.toDateTime().date();
    default: break;
    }
    const QString text = value_.toString().trimmed();
    if (text.isEmpty()) return QDate();
    QDate d = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid()) d = QDate::fromString(text.left(10), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) throw DbError(QStringLiteral("O campo %1 não contém uma data: \"%2\"").arg(name_, text));
    return d;
}

QByteArray Field::asBytes() const {
    if (isNull()) return QByteArray();
    if (value_.metaType().id() == QMetaType::QString) return value_.toString().toUtf8();
    return value_.toByteArray();
}

}  // namespace vkd::db
