/*
 * Computes interest and fines on overdue instalments as pure functions over Money and QDate, with
 * no state between calls. proposeRules() fills gaps in the stored charges through
 * percentInCents(), and interestCell() turns amounts into display text with the help of
 * interestDays().
 */
#include "payables/MonetaryUpdate.h"

#include "platform/core/Calendar.h"

#include <cstdlib>
#include <stdexcept>

namespace vkd::payables {

// The 128-bit product cannot overflow. 3.00 at 0.5 % is 30,000 × 5,000 = 150,000,000: 1 cent and a
// rest of exactly half, so rounding goes to the even 2 cents, and truncation gives 1.
Money percentInCents(Money base, Money percent, bool rounds) {
    // base and percent are in 1/10,000; the amount in cents is
    // base × percent ÷ 100 (percent) ÷ 10,000 ÷ 10,000 × 100.
    const __int128 product = __int128(base.units()) * __int128(percent.units());
    constexpr __int128 divisor = 100'000'000;
    const bool negative = product < 0;
    const __int128 magnitude = negative ? -product : product;
    __int128 cents = magnitude / divisor;
    const __int128 rest = magnitude % divisor;
    if (rounds && (2 * rest > divisor || (2 * rest == divisor && cents % 2 == 1))) ++cents;
    const __int128 units = (negative ? -cents : cents) * 100;
    // Checked before narrowing to 64 bits, which would otherwise change the amount silently.
    if (units > INT64_MAX || units < INT64_MIN) throw std::out_of_range("valor fora do limite");
    return Money::fromUnits(int64_t(units));
}

// 10.00 gathered at 3.33 per day is 1000 / 333 = 3 days.
int interestDays(Money accumulated, Money perDay) {
    const int64_t perDayCents = perDay.units() / 100;
    if (perDayCents == 0) return 0;
    return int((accumulated.units() / 100) / perDayCents);
}

UpdateRules proposeRules(const InstalmentCharges& d, const SupplierCharges& s) {
    UpdateRules r;
    r.interestPerDay = d.interestPerDay;
    r.fine = d.fine;
    r.fineFrom = d.fineFrom;
    r.interestPercent = s.interestPercent;
    r.finePercent = s.finePercent;
    const Money base = d.value - d.discounts;
    if (r.interestPerDay.isZero() && s.interestPercent > Money())
        r.interestPerDay = percentInCents(base, s.interestPercent, s.interestRounds);
    // A stored fine keeps its own date; without one the date is replaced even when the supplier
    // has no fine percentage.
    if (r.fine.isZero()) {
        if (s.finePercent > Money()) r.fine = percentInCents(base, s.finePercent, s.fineRounds);
        // Past the calendar's end no date can be proposed (nor shown).
        const QDate from = d.due.addDays(s.graceDays);
        r.fineFrom = inCalendar(from) ? from : QDate();
    }
    return r;
}

// Paying on the due date itself gives no projection, so a result has at least one day. Due on the
// 10th, paid on the 15th at 2.00 per day: 5 days, 10.00.
std::optional<InterestProjection> projectInterest(const QDate& due, const QDate& payment, Money perDay) {
    if (perDay <= Money() || !due.isValid() || !payment.isValid() || due >= payment) return std::nullopt;
    const int days = int(due.daysTo(payment));
    return InterestProjection{days, perDay * days};
}

InterestCell interestCell(Money perDay, Money accumulated) {
    InterestCell c;
    if (perDay <= Money()) return c;
    c.perDay = perDay.format(u"#,##0.00") + QStringLiteral(" (p/dia)");
    if (accumulated > Money()) {
        c.days = QString::number(interestDays(accumulated, perDay));
        c.amount = accumulated.format(u"#,##0.00");
    }
    return c;
}

}  // namespace vkd::payables
