#include "bench/support/GenerateForecasts.h"

#include "bench/support/Rng.h"
#include "bench/support/TableWriter.h"
#include "platform/core/Money.h"

#include <QDate>

namespace vkd::bench {

namespace {

// Apart from the generator's own stream.
constexpr uint64_t kForecastStream = 0x505245564953544Full;

// A month's forecast of one account: a daily figure around `base` reais,
// a third of it on Saturdays and Sundays of the last year (a forecast
// holds a month, whatever the year).
void addMonth(TableWriter& w, Rng& rng, const QString& account, int year, int month, int64_t base) {
    auto r = w.row();
    r.set("CP_EMP", "001").set("CP_COD", account).set("CP_MES", QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')));
    const QDate first(year, month, 1);
    for (int day = 1; day <= 31; ++day) {
        Money value;
        if (day <= first.daysInMonth()) {
            const bool weekend = first.addDays(day - 1).dayOfWeek() > 5;
            const int64_t reais = rng.range(base * 8 / 10, base * 12 / 10) / (weekend ? 3 : 1);
            value = Money::fromUnits(reais * 10000);
        }
        r.set(QStringLiteral("CP_V%1").arg(day, 2, 10, QLatin1Char('0')), value);
    }
    w.add(r);
}

}  // namespace

void generateForecasts(db::Connection& connection, const GeneratorOptions& options, GeneratedData& out) {
    if (!TableWriter::available(QStringLiteral("VKDCONTA_PREVISTO"))) {
        out.skipped << QStringLiteral("VKDCONTA_PREVISTO");
        return;
    }
    Rng rng(options.seed ^ kForecastStream);
    TableWriter w(connection, QStringLiteral("VKDCONTA_PREVISTO"));
    for (const QStringList* list : {&out.revenueAccounts, &out.expenseAccounts}) {
        const bool revenue = list == &out.revenueAccounts;
        for (const QString& account : *list) {
            const int64_t base = revenue ? rng.range(2000, 40000) : rng.range(200, 6000);
            for (int month = 1; month <= 12; ++month) addMonth(w, rng, account, out.year, month, base);
        }
    }
    w.flush();
    out.rows[w.table().name] = w.written();
}

}  // namespace vkd::bench
