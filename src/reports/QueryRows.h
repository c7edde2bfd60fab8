#pragma once

#include "platform/report/Value.h"

#include <QStringList>
#include <map>
#include <memory>
#include <vector>

namespace vkd::db {
class Query;
}

namespace vkd::reports {

// The open query's rows, from the current one to the end, as report rows:
// every column as text (trailing blanks dropped), the columns named in
// `money` as vkd::Money and those in `dates` as QDate.
std::vector<vkd::report::Row> reportRows(vkd::db::Query& query, const QStringList& money = {},
                                         const QStringList& dates = {});

// How an open query's columns become a report row, as reportRows makes
// them, worked out once for the whole result: each row then costs its
// values alone (no look-up by name, the map filled in its own order).
// `added`: columns the caller works out for each row, in upper case; one
// of the query's names is replaced by it.
class RowLayout {
public:
    // `omitted`: columns read only for the added ones, left out of the rows.
    RowLayout(const vkd::db::Query& query, const QStringList& money, const QStringList& dates,
              const QStringList& added = {}, const QStringList& omitted = {});

    // The query's current row, with the values of the added columns in
    // their order.
    vkd::report::Row row(const vkd::db::Query& query, const std::vector<QVariant>& added = {}) const;

private:
    enum class Kind { Text, Money, Date, Added };
    struct Column {
        QString name;
        int position;  // in the query, or in `added`
        Kind kind;
    };
    std::vector<Column> columns_;  // by name
    std::shared_ptr<const vkd::report::RowNames> names_;  // shared by every row made
};

// The position of a column of the open query by its name, as
// Query::fieldByName finds it; DbError when there is none.
int columnPosition(const vkd::db::Query& query, const QString& name);

}  // namespace vkd::reports
