#pragma once

#include <QStringList>

namespace vkd::db {
class Connection;
}

namespace vkd::bench {

struct GeneratedData;

// What does not add up in generated data, empty when all does: every day
// column of VKDSALDO is the sum of that day's movements (deposits on revenue
// accounts, withdrawals on expense accounts, transfers "000T" in and "999T"
// out), every month opens with the previous month's closing balance, and
// every paid instalment has its settlement movement.
QStringList checkGenerated(db::Connection& connection, const GeneratedData& data);

}  // namespace vkd::bench
