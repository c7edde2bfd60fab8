/*
 * Reads one column value, in whatever type the driver returned it, as the type the program asks
 * for. A Cell only points at the name, value and dialect, while a Field owns its name and value.
 * Each reader settles null first or leaves it to the dialect, then switches on the stored type and
 * falls back to parsing text. Null and blank text give an empty or zero result, but text that is
 * no number or date throws a DbError naming the field.
 */
#include "platform/db/Field.h"

#include "platform/core/DayText.h"
#include "platform/db/DbError.h"
#include "platform/db/Decimal.h"
#include "platform/db/Dialect.h"

#include <QDateTime>
#include <limits>

namespace vkd::db {

namespace {

// Takes off the padding of fixed-width columns; leading blanks and other white space stay.
QString rightTrimmed(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == u' ') --n;
    return n == s.size() ? s : s.left(n);
}

// Gives -1 at the first character that is not an ASCII digit. The range must lie inside s, which
// callers ensure by testing the length first, and the four digits they ask for at most cannot
// overflow an int.
int digits(QStringView s, qsizetype from, qsizetype count) {
    int v = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9') return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}

// "yyyy-mm-dd" (SQLite's dates) read digit by digit, as "dd/mm/yyyy" is: a
// date per cell of every grid, so no format string is interpreted. Invalid
// for anything else.
QDate isoDate(QStringView s) {
    if (s.size() != 10 || s[4] != u'-' || s[7] != u'-') return QDate();
    const int y = digits(s, 0, 4), m = digits(s, 5, 2), d = digits(s, 8, 2);
    return y < 0 || m < 0 || d < 0 ? QDate() : QDate(y, m, d);
}

// "dd/mm/yyyy" of a valid date of the years 1 to 9999.
QString brazilianText(int y, int m, int d) {
    // Year 2024 gives 2024 / 1000 = 2, 2024 / 100 % 10 = 0, 2024 / 10 % 10 = 2 and 2024 % 10 = 4.
    const char16_t text[10] = {char16_t(u'0' + d / 10),        char16_t(u'0' + d % 10),       u'/',
                               char16_t(u'0' + m / 10),        char16_t(u'0' + m % 10),       u'/',
                               char16_t(u'0' + y / 1000),      char16_t(u'0' + y / 100 % 10),
                               char16_t(u'0' + y / 10 % 10),   char16_t(u'0' + y % 10)};
    // The constructor copies the ten units, so the local array may go out of scope.
    return QString(reinterpret_cast<const QChar*>(text), 10);
}

QString brazilianText(const QDate& d) {
    if (!d.isValid()) return QString();
    // The calendar's parts found once: each of year(), month() and day()
    // works them out from the day number anew.
    int y = 0, m = 0, day = 0;
    d.getDate(&y, &m, &day);
    if (y < 0 || y > 9999) return d.toString(QStringLiteral("dd/MM/yyyy"));
    return brazilianText(y, m, day);
}

QString dateTimeText(const QDateTime& dt) {
    // Exactly midnight is taken as a date without a time, so 00:00:00 is not shown.
    if (dt.time() == QTime(0, 0)) return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
    return dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

}  // namespace

// Keeps addresses, not copies: name, value and dialect must outlive the Cell, and a temporary
// passed here would leave it dangling.
Cell::Cell(const QString& name, const QVariant& value, const Dialect& dialect)
    : name_(&name), value_(&value), dialect_(&dialect) {}

bool Cell::isNull() const { return value_->isNull() || !value_->isValid(); }

QString Cell::asString() const {
    if (isNull()) return QString();
    switch (value_->metaType().id()) {
    case QMetaType::QDate: return brazilianText(value_->toDate());
    case QMetaType::QDateTime: return dateTimeText(value_->toDateTime());
    case QMetaType::QByteArray: return rightTrimmed(QString::fromUtf8(value_->toByteArray()));
    default: break;
    }
    const QString text = rightTrimmed(value_->metaType().id() == QMetaType::QString
                                          ? *static_cast<const QString*>(value_->constData())
                                          : value_->toString());
    if (dialect_->storesDatesAsText() && text.size() == 10 && text[4] == u'-' && text[7] == u'-') {
        // "2024-03-05" becomes "05/03/2024" and "2024-02-30", all digits but no real day, an empty
        // text; "2024-AB-05" is no date and goes back unchanged.
        const int y = digits(text, 0, 4), m = digits(text, 5, 2), d = digits(text, 8, 2);
        // Written again digit by digit, without a day number between.
        if (y >= 0 && m >= 0 && d >= 0) return QDate::isValid(y, m, d) ? brazilianText(y, m, d) : QString();
    }
    return text;
}

qint64 Cell::asInt64() const {
    if (isNull()) return 0;
    switch (value_->metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return value_->toLongLong();
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        // Above 9223372036854775807 the conversion would turn negative, so such a value goes to
        // the error instead.
        if (value_->toULongLong() <= quint64(std::numeric_limits<qint64>::max())) return value_->toLongLong();
        break;
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString text = value_->toString().trimmed();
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
    throw DbError(QStringLiteral("O campo %1 não contém um número inteiro: \"%2\"").arg(*name_, value_->toString()));
}

int Cell::asInt() const {
    // The narrowing is checked on the 64-bit value: 3000000000 reads well there but exceeds
    // 2147483647 and throws.
    const qint64 v = asInt64();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw DbError(QStringLiteral("O campo %1 excede o limite de um inteiro: %2").arg(*name_).arg(v));
    return int(v);
}

Money Cell::asMoney() const { return dialect_->moneyFromDriver(*value_, *name_); }

QDate Cell::asDate() const {
    if (isNull()) return QDate();
    switch (value_->metaType().id()) {
    case QMetaType::QDate: return value_->toDate();
    case QMetaType::QDateTime: return value_->toDateTime().date();
    default: break;
    }
    const QString text = value_->toString().trimmed();
    if (text.isEmpty()) return QDate();
    // Ten characters hold the day in both forms, so a time after it, as in "2024-03-05 10:20:00",
    // is dropped.
    const QStringView day = QStringView(text).left(10);
    QDate d = isoDate(day);
    if (!d.isValid()) d = vkd::dayFromText(day);
    if (!d.isValid()) throw DbError(QStringLiteral("O campo %1 não contém uma data: \"%2\"").arg(*name_, text));
    return d;
}

QByteArray Cell::asBytes() const {
    if (isNull()) return QByteArray();
    // Text is given as UTF-8, matching how asString reads bytes.
    if (value_->metaType().id() == QMetaType::QString) return value_->toString().toUtf8();
    return value_->toByteArray();
}

// Takes over the name and value, but keeps the dialect by address, so that must outlive the Field.
Field::Field(QString name, QVariant value, const Dialect& dialect)
    : name_(std::move(name)), value_(std::move(value)), dialect_(&dialect) {}

}  // namespace vkd::db
