#include "reports/QueryRows.h"

#include "platform/db/Query.h"

namespace vkd::reports {

std::vector<vkd::report::Row> reportRows(vkd::db::Query& query, const QStringList& money, const QStringList& dates) {
    const QStringList names = query.fieldNames();
    std::vector<vkd::report::Row> rows;
    rows.reserve(size_t(query.rowCount()));
    for (; !query.eof(); query.next()) {
        vkd::report::Row row;
        for (const QString& name : names) {
            const vkd::db::Field f = query.fieldByName(name);
            if (money.contains(name, Qt::CaseInsensitive))
                row.insert(name, vkd::report::moneyValue(f.asMoney()));
            else if (dates.contains(name, Qt::CaseInsensitive))
                row.insert(name, f.isNull() ? QVariant() : QVariant(f.asDate()));
            else
                row.insert(name, f.asString());
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace vkd::reports
