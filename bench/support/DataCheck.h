#pragma once

#include <QStringList>

namespace vkd::db {
class Connection;
}

namespace vkd::bench {

struct GeneratedData;

// What does not add up in generated data, empty when all does: every day
// column of VKDSALDO is what the recalculation would give it, the sum of that
// day's movements of the row's company (deposits on revenue accounts,
// withdrawals on expense accounts) and of its VKDTRANS transfers (in less
// out), every month opens with the previous month's closing balance (a
// January with the December before), and
// every paid instalment has its settlement movement.
QStringList checkGenerated(db::Connection& connection, const GeneratedData& data);

}  // namespace vkd::bench
