#pragma once

#include "platform/core/Money.h"
#include "platform/report/Value.h"

#include <QString>
#include <array>
#include <vector>

namespace vkd::db {
class Connection;
}

namespace vkd::revenues {

// Whose print buffer of the cash-flow grid, and which competence.
struct PrintKey {
    QString company;
    QString user;
    QString month;  // "01" to "12"
    QString year;   // "2020"
};

// One cell of a printed grid row: the label and the value of a pair.
struct PrintCell {
    QString label;
    Money value;
};
using PrintRow = std::array<PrintCell, 8>;

// Replaces every buffer row of the key's company and user (all months) by
// `rows`, numbered from 0, in one transaction: a failed write leaves the
// buffer as it was.
void writePrintRows(db::Connection& connection, const PrintKey& key, const std::vector<PrintRow>& rows);

// The buffer rows of the key, in row order, as the report reads them
// (F_SEQ, F_CPn_D, F_CPn_V).
std::vector<report::Row> readPrintRows(db::Connection& connection, const PrintKey& key);

}  // namespace vkd::revenues
