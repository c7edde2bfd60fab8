/*
 * Collects optional conditions for a query from dialog texts. The range methods skip blank bounds
 * and pass the others to add, which stores the condition beside its value; conditions() then gives
 * the SQL text and bindTo supplies the values. Both must be used on the same query, with no
 * condition added in between, because the parameters are matched by number.
 */
#include "reports/RangeFilter.h"

#include "platform/core/DayText.h"
#include "platform/db/Query.h"
#include "shell/Generic.h"

#include <QDate>

namespace vkd::reports {

namespace {

QString filledCode(const QString& text) { return text.trimmed(); }

// A supplier field with nothing typed can still hold its "-", which counts as blank.
QString filledSupplier(const QString& text) {
    const QString t = text.trimmed();
    return t == u"-" ? QString() : t;
}

}  // namespace

RangeFilter::RangeFilter(const QStringList& columns) : columns_(columns) {}

// The number is taken before the part is stored, so the first condition uses RF1 and the second
// RF2, the numbering bindTo repeats.
RangeFilter& RangeFilter::add(const QString& column, const char* op, const vkd::db::Value& value) {
    const QString name = columns_.require(column);
    const QString param = QStringLiteral("RF%1").arg(parts_.size() + 1);
    parts_.emplace_back(name + u' ' + QLatin1String(op) + QStringLiteral(" :") + param, value);
    return *this;
}

RangeFilter& RangeFilter::codeRange(const QString& column, const QString& low, const QString& high) {
    if (const QString v = filledCode(low); !v.isEmpty()) add(column, ">=", v);
    if (const QString v = filledCode(high); !v.isEmpty()) add(column, "<=", v);
    return *this;
}

RangeFilter& RangeFilter::supplierRange(const QString& column, const QString& low, const QString& high) {
    if (const QString v = filledSupplier(low); !v.isEmpty()) add(column, ">=", v);
    if (const QString v = filledSupplier(high); !v.isEmpty()) add(column, "<=", v);
    return *this;
}

RangeFilter& RangeFilter::dateRange(const QString& column, const QString& low, const QString& high) {
    if (const auto d = dateOf(low)) add(column, ">=", *d);
    if (const auto d = dateOf(high)) add(column, "<=", *d);
    return *this;
}

RangeFilter& RangeFilter::equals(const QString& column, const vkd::db::Value& value) { return add(column, "=", value); }

// A lone "/  /" is an empty date mask after trimming and means no bound. Other text is tried with
// dayFromText, then as dd/MM/yyyy, and throws if both fail.
std::optional<QDate> RangeFilter::dateOf(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t == u"/  /") return std::nullopt;
    QDate d = vkd::dayFromText(t);
    if (!d.isValid()) d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) throw vkd::ConversionError(QStringLiteral("'%1' não é uma data válida.").arg(t));
    return d;
}

// Each condition brings a leading " AND ", so the text must follow an existing WHERE condition;
// with no parts it is empty.
QString RangeFilter::conditions() const {
    QString out;
    for (const auto& [condition, value] : parts_) out += QStringLiteral(" AND ") + condition;
    return out;
}

void RangeFilter::bindTo(vkd::db::Query& query) const {
    for (size_t i = 0; i < parts_.size(); ++i) query.bind(QStringLiteral("RF%1").arg(i + 1), parts_[i].second);
}

}  // namespace vkd::reports
