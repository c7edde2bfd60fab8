#include "platform/db/MoneyLimit.h"

namespace vkd::db {

namespace {

// The limit as cents, as every form shows amounts.
QString limitText() { return Money::fromUnits(kMoneyLimit.units() / 100 * 100).format(u"#,##0.00"); }

}  // namespace

QString moneyBeyondLimitText() {
    return QStringLiteral("Atenção !  Valor acima do limite de %1 que o banco de dados pode gravar.").arg(limitText());
}

bool typedBeyondMoneyLimit(const QString& digits) {
    if (const std::optional<Money> m = Money::parse(digits)) return !withinMoneyLimit(*m);
    // Too long for an amount: more whole digits than the limit has.
    QString whole = digits.section(QLatin1Char('.'), 0, 0);
    while (whole.startsWith(QLatin1Char('0'))) whole.remove(0, 1);
    return whole.size() > 14 && digits.count(QLatin1Char('.')) <= 1;
}

MoneyLimitRefused::MoneyLimitRefused()
    : std::runtime_error((moneyBeyondLimitText() + QStringLiteral(" Nada foi gravado.")).toStdString()) {}

void checkBoundMoney(Money m) {
    if (!withinMoneyLimit(m)) throw MoneyLimitRefused();
}

}  // namespace vkd::db
