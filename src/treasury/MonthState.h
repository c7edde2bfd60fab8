#pragma once

#include <QString>

namespace vkd::db {
class Connection;
}

namespace vkd::treasury {

// Whether the month is open for postings: its VKDCOMPE row of `company`
// exists and C_SIT is "AB". A month without a row is not open.
bool isMonthOpen(db::Connection& connection, const QString& company, int year, int month);

}  // namespace vkd::treasury
