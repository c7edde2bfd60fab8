#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace vkd::ledger {

// The three families of day columns of a month row (VKDSALDO): deposits,
// withdrawals and net transfers, with the codes the posting forms use.
enum class ColumnFamily { DEP, SAQ, TRA };

// "S_DEP05": the column of `family` for the day of `date` (or `day`). The
// name is built from the date, never from typed text, and checked against
// the 93 day columns; an invalid date or a day outside 1..31 is refused with
// std::invalid_argument.
QString dayColumn(ColumnFamily family, const QDate& date);
QString dayColumn(ColumnFamily family, int day);

// The 93 day columns: S_DEP01..S_DEP31, S_SAQ01..S_SAQ31, S_TRA01..S_TRA31.
const QStringList& dayColumns();

// The 99 columns of VKDSALDO in their documented order.
const QStringList& monthRowColumns();

}  // namespace vkd::ledger
