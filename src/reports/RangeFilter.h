#pragma once

#include "platform/db/Identifier.h"
#include "platform/db/Value.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace vkd::db {
class Query;
}

namespace vkd::reports {

// The conditions that a report dialog's range edits add to its query. An
// edit adds its condition only when filled; the lower edit gives
// "column >= value", the upper one "column <= value". Every value is a bound
// parameter (dates as dates), and columns come only from the caller's list.
//
//   RangeFilter f({"D_VEN", "D_FOR", "D_BAN"});
//   f.dateRange("D_VEN", dat1->text(), dat2->text())
//    .supplierRange("D_FOR", fornec1->text(), fornec2->text())
//    .codeRange("D_BAN", ban1->text(), ban2->text());
//   q.add("SELECT ... WHERE D_EMP = :EMP" + f.conditions());
//   f.bindTo(q);
class RangeFilter {
public:
    // DbError for a name that is not a plain column name.
    explicit RangeFilter(const QStringList& columns);

    // Code edits: filled when the trimmed text is not empty.
    RangeFilter& codeRange(const QString& column, const QString& low, const QString& high);
    // Supplier edits: "-" (a masked code with nothing typed) is empty too.
    RangeFilter& supplierRange(const QString& column, const QString& low, const QString& high);
    // Date edits, "dd/mm/yyyy": "  /  /    " is empty; a filled text that is
    // no date throws vkd::ConversionError.
    RangeFilter& dateRange(const QString& column, const QString& low, const QString& high);
    // "column = value".
    RangeFilter& equals(const QString& column, const vkd::db::Value& value);

    // " AND column >= :RF1 ..." in the order added; empty without conditions.
    QString conditions() const;
    void bindTo(vkd::db::Query& query) const;
    bool isEmpty() const { return parts_.empty(); }

    // The date of a date edit's text; nothing for an empty edit.
    static std::optional<QDate> dateOf(const QString& text);

private:
    RangeFilter& add(const QString& column, const char* op, const vkd::db::Value& value);

    vkd::db::IdentifierWhitelist columns_;
    std::vector<std::pair<QString, vkd::db::Value>> parts_;  // "COL >= :RFn", value
};

}  // namespace vkd::reports
