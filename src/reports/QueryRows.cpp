#include "reports/QueryRows.h"

#include "platform/db/Query.h"

#include <algorithm>

namespace vkd::reports {

namespace {

enum class Kind { Text, Money, Date };

struct Column {
    int index;
    QString name;
    Kind kind;
};

// The columns in the rows' key order, each with what it becomes, worked out
// once for the result: a row is then filled from its first key to its last.
// Two columns of one name keep the later one, as inserting them in turn does.
std::vector<Column> columnsOf(const vkd::db::Query& query, const QStringList& money, const QStringList& dates) {
    const QStringList names = query.fieldNames();
    std::vector<Column> columns;
    columns.reserve(size_t(names.size()));
    for (int i = 0; i < names.size(); ++i) {
        const QString& name = names[i];
        const Kind kind = money.contains(name, Qt::CaseInsensitive)   ? Kind::Money
                          : dates.contains(name, Qt::CaseInsensitive) ? Kind::Date
                                                                      : Kind::Text;
        columns.push_back({i, name, kind});
    }
    std::stable_sort(columns.begin(), columns.end(), [](const Column& a, const Column& b) { return a.name < b.name; });
    return columns;
}

}  // namespace

std::vector<vkd::report::Row> reportRows(vkd::db::Query& query, const QStringList& money, const QStringList& dates) {
    const std::vector<Column> columns = columnsOf(query, money, dates);
    std::vector<vkd::report::Row> rows;
    rows.reserve(size_t(query.rowCount()));
    for (; !query.eof(); query.next()) {
        vkd::report::Row row;
        for (const Column& c : columns) {
            const vkd::db::Field f = query.field(c.index);
            switch (c.kind) {
            case Kind::Money: row.insert(row.cend(), c.name, vkd::report::moneyValue(f.asMoney())); break;
            case Kind::Date: row.insert(row.cend(), c.name, f.isNull() ? QVariant() : QVariant(f.asDate())); break;
            case Kind::Text: row.insert(row.cend(), c.name, f.asString()); break;
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace vkd::reports
