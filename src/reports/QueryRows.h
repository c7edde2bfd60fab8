#pragma once

#include "platform/report/Value.h"

#include <QStringList>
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

}  // namespace vkd::reports
