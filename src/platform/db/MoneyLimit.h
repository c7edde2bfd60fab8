#pragma once

#include "platform/core/Money.h"

#include <QString>
#include <stdexcept>

namespace vkd::db {

// The largest amount (either sign) that every supported server stores in
// every money column of the program's tables: the narrowest of the
// dialects' money columns is NUMERIC(18,4) on PostgreSQL and NUMBER(18,4)
// on Oracle, fourteen digits before the point; SQL Server's MONEY and
// SQLite's whole units of 1/10,000 hold more. Every money field and every
// bound amount keeps to it, so what one server stores another never refuses.
inline constexpr Money kMoneyLimit = Money::fromUnits(999'999'999'999'999'999LL);

constexpr bool withinMoneyLimit(Money m) { return m <= kMoneyLimit && m >= -kMoneyLimit; }

// What a money field says of an amount beyond the limit.
QString moneyBeyondLimitText();
// Whether a typed amount (digits and at most one decimal point, as a money
// field keeps them) lies beyond the limit, also where it is too long to be
// an amount at all.
bool typedBeyondMoneyLimit(const QString& digits);

// An amount bound to a statement beyond the limit: the statement is refused
// before it reaches the server, the same on every server.
class MoneyLimitRefused : public std::runtime_error {
public:
    MoneyLimitRefused();
};

// Throws MoneyLimitRefused when `m` lies beyond the limit.
void checkBoundMoney(Money m);

}  // namespace vkd::db
