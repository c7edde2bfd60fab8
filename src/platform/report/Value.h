#pragma once

#include "platform/core/Money.h"
#include "platform/report/Row.h"

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

Q_DECLARE_METATYPE(vkd::Money)

namespace vkd::report {

// A report row (Row.h): amounts travel as vkd::Money (QVariant::fromValue),
// never as double, so masks format them exactly; dates as QDate.

// A forward cursor: the next row, or nullopt at the end.
using RowSource = std::function<std::optional<Row>()>;

// A fault in a report definition or its data (an unknown band, element or
// field). The text is for the user.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message);
    QString message() const { return QString::fromUtf8(what()); }
};

inline QVariant moneyValue(Money m) { return QVariant::fromValue(m); }
bool isMoney(const QVariant& v);
// The value as an amount: Money as it is, integers as whole units, texts by
// Money::parse, floating point to the nearest 1/10,000; null is zero.
// Throws ReportError for a text that is no number.
Money toMoney(const QVariant& v);

// The text of a value under a display mask. Money and other numbers take
// Money masks ("#,##0.00", "#0.0", ",0.00;(,0.00)"); Money without a mask
// prints as "#,##0.00". Dates and times take Delphi-style masks
// ("dd/mm/yyyy", "hh:nn:ss"), "dd/mm/yyyy" when the mask is empty. Texts
// print as they are; null prints as nothing.
QString formatValue(const QVariant& v, const QString& mask = {});

// A Delphi date/time mask ("dd/mm/yyyy", "hh:nn", "hh:mm:ss") as a Qt one.
QString qtDateTimeFormat(const QString& delphiMask);

}  // namespace vkd::report
