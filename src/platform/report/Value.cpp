#include "platform/report/Value.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <array>
#include <cmath>

namespace vkd::report {

ReportError::ReportError(const QString& message) : std::runtime_error(message.toStdString()) {}

bool isMoney(const QVariant& v) { return v.metaType() == QMetaType::fromType<Money>(); }

Money toMoney(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return Money();
    if (isMoney(v)) return v.value<Money>();
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return Money::fromWhole(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return Money::fromDouble(v.toDouble());
    default:
        break;
    }
    const QString text = v.toString();
    if (text.trimmed().isEmpty()) return Money();
    if (auto m = Money::parse(text)) return *m;
    throw ReportError(QStringLiteral("Valor \"%1\" não é um número.").arg(text));
}

namespace {

bool isNumber(const QVariant& v) {
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

}  // namespace

namespace {

// Reports print a column of dates under one mask: its Qt form is worked out
// once, not for every row.
QString qtFormatOf(const QString& delphiMask) {
    thread_local QString lastMask, lastFormat;
    if (lastFormat.isEmpty() || delphiMask != lastMask) {
        lastFormat = qtDateTimeFormat(delphiMask);
        lastMask = delphiMask;
    }
    return lastFormat;
}

// The days a listing prints under "dd/MM/yyyy", each written once and then
// shared: a column of dates repeats the few hundred days of its period, and
// a string of its own for every row was most of what a date cost.
class DayTexts {
public:
    const QString* find(qint64 day) const {
        const Slot& s = slots_[size_t(day) % kSlots];
        return s.day == day && !s.text.isNull() ? &s.text : nullptr;
    }
    const QString& keep(qint64 day, QString text) {
        Slot& s = slots_[size_t(day) % kSlots];
        s.day = day;
        s.text = std::move(text);
        return s.text;
    }

private:
    static constexpr size_t kSlots = 1024;  // some three years of days
    struct Slot {
        qint64 day = 0;
        QString text;
    };
    std::array<Slot, kSlots> slots_;
};

// "dd/MM/yyyy", the mask nearly every date prints with, written out
// directly: QDate::toString parses its format on every call. Years of four
// digits only, where both write the same.
QString dateText(const QDate& date, const QString& qtFormat) {
    if (qtFormat != QLatin1String("dd/MM/yyyy")) return date.toString(qtFormat);
    thread_local DayTexts kept;
    const qint64 day = date.toJulianDay();
    if (const QString* text = kept.find(day)) return *text;
    int year = 0, month = 0, dayOfMonth = 0;
    date.getDate(&year, &month, &dayOfMonth);
    if (year < 1000 || year > 9999) return date.toString(qtFormat);
    const auto digits = [](char16_t* at, int value, int count) {
        for (int i = count - 1; i >= 0; --i, value /= 10) at[i] = char16_t(u'0' + value % 10);
    };
    QString out(10, u'/');
    char16_t* p = reinterpret_cast<char16_t*>(out.data());
    digits(p, dayOfMonth, 2);
    digits(p + 3, month, 2);
    digits(p + 6, year, 4);
    return kept.keep(day, std::move(out));
}

}  // namespace

QString formatValue(const QVariant& v, const QString& mask) {
    if (!v.isValid() || v.isNull()) return {};
    if (isMoney(v)) return v.value<Money>().format(mask.isEmpty() ? QStringLiteral("#,##0.00") : mask);
    if (isNumber(v)) return mask.isEmpty() ? v.toString() : toMoney(v).format(mask);
    // The mask is translated for a date only: most fields are texts.
    const auto dateMask = [&mask] { return qtFormatOf(mask.isEmpty() ? QStringLiteral("dd/mm/yyyy") : mask); };
    switch (v.metaType().id()) {
    case QMetaType::QDate: return dateText(v.toDate(), dateMask());
    case QMetaType::QDateTime: return v.toDateTime().toString(dateMask());
    case QMetaType::QTime: return v.toTime().toString(qtFormatOf(mask.isEmpty() ? QStringLiteral("hh:nn:ss") : mask));
    default: return v.toString();
    }
}

QString qtDateTimeFormat(const QString& delphiMask) {
    QString out;
    bool afterHour = false;  // Delphi reads "mm" right after an hour as minutes
    for (qsizetype i = 0; i < delphiMask.size();) {
        const QChar c = delphiMask[i].toLower();
        qsizetype n = 1;
        while (i + n < delphiMask.size() && delphiMask[i + n].toLower() == c) ++n;
        const QString run(n, c);
        if (c == u'd' || c == u'y' || c == u's') {
            out += run;
        } else if (c == u'h') {
            out += run;
            afterHour = true;
            i += n;
            continue;
        } else if (c == u'n') {
            out += QString(n, u'm');
        } else if (c == u'm') {
            out += afterHour ? QString(n, u'm') : QString(n, u'M');
        } else if (c.isLetter()) {
            out += u'\'' + delphiMask.mid(i, n) + u'\'';
        } else {
            out += delphiMask.mid(i, n);
            i += n;
            continue;  // a separator keeps the hour context for "hh:mm"
        }
        afterHour = false;
        i += n;
    }
    return out;
}

}  // namespace vkd::report
