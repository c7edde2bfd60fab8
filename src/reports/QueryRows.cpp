/*
 * Turns an open query into report rows in two stages. The layout first settles, once per result,
 * which columns appear, where their values come from and how they are converted; row() then reads
 * just the values of the current record. The columns and the shared name list are filled from the
 * same sorted map, so value i belongs to name i.
 */
#include "reports/QueryRows.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <algorithm>
#include <map>

namespace vkd::reports {

std::vector<vkd::report::Row> reportRows(vkd::db::Query& query, const QStringList& money, const QStringList& dates) {
    const RowLayout layout(query, money, dates);
    std::vector<vkd::report::Row> rows;
    rows.reserve(size_t(query.rowCount()));
    // Starts at the current record and leaves the query at its end, so a second call without
    // reopening gives no rows.
    for (; !query.eof(); query.next()) rows.push_back(layout.row(query));
    return rows;
}

RowLayout::RowLayout(const vkd::db::Query& query, const QStringList& money, const QStringList& dates,
                     const QStringList& added, const QStringList& omitted) {
    const QStringList names = query.fieldNames();
    // A name given twice takes the value by-name reading gives: the last.
    std::map<QString, Column> byName;
    for (int i = 0; i < names.size(); ++i) {
        const QString& name = names[i];
        if (omitted.contains(name, Qt::CaseInsensitive)) continue;
        // Money is tested first: a name in both lists becomes money.
        const Kind kind = money.contains(name, Qt::CaseInsensitive)   ? Kind::Money
                          : dates.contains(name, Qt::CaseInsensitive) ? Kind::Date
                                                                      : Kind::Text;
        byName[name] = {name, i, kind};
    }
    // Written after the query's columns so that an equal name is replaced; position now counts
    // within added.
    for (int i = 0; i < added.size(); ++i) byName[added[i]] = {added[i], i, Kind::Added};
    columns_.reserve(byName.size());
    std::vector<QString> sorted;
    sorted.reserve(byName.size());
    for (auto& [name, column] : byName) {
        sorted.push_back(name);
        columns_.push_back(std::move(column));
    }
    names_ = std::make_shared<const vkd::report::RowNames>(std::move(sorted));
}

vkd::report::Row RowLayout::row(const vkd::db::Query& query, const std::vector<QVariant>& added) const {
    // The names are the layout's; a row holds its values alone, in the
    // names' order.
    QList<QVariant> values;
    values.reserve(qsizetype(columns_.size()));
    for (const Column& c : columns_) {
        QVariant value;
        if (c.kind == Kind::Added) {
            // at() throws when the caller passes fewer values than the layout has added columns.
            value = added.at(size_t(c.position));
        } else {
            const vkd::db::Cell f = query.cell(c.position);
            switch (c.kind) {
            case Kind::Money: value = vkd::report::moneyValue(f.asMoney()); break;
            // A null date becomes an empty QVariant.
            case Kind::Date: value = f.isNull() ? QVariant() : QVariant(f.asDate()); break;
            default: value = f.asString(); break;
            }
        }
        values.push_back(std::move(value));
    }
    return vkd::report::Row(names_, std::move(values));
}

int columnPosition(const vkd::db::Query& query, const QString& name) {
    // Searching from the end agrees with the constructor: with names A, B, A, both take A from
    // position 2.
    const qsizetype at = query.fieldNames().lastIndexOf(name.toUpper());
    if (at < 0) throw vkd::db::DbError(QStringLiteral("Campo não encontrado: %1").arg(name), query.sql());
    return int(at);
}

}  // namespace vkd::reports
