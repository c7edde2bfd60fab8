#pragma once

#include "platform/core/Money.h"

#include <QDate>
#include <QString>
#include <optional>

// The rules of the monetary update of overdue instalments, without a form.
namespace vkd::payables {

// `percent` % of `base` in whole cents, from the exact product: half a cent
// to the even cent when `rounds`, else truncated towards zero.
Money percentInCents(Money base, Money percent, bool rounds);

// Whole days of interest: accumulated ÷ per day in integer cents, truncated;
// 0 when the interest per day is under a cent.
int interestDays(Money accumulated, Money perDay);

// What the instalment holds and its supplier says.
struct InstalmentCharges {
    Money value;           // D_VAL
    Money discounts;       // D_DSC
    Money interestPerDay;  // D_JUR2
    Money fine;            // D_MUL2
    QDate fineFrom;        // D_MUL3
    QDate due;             // D_VEN
};
struct SupplierCharges {
    Money interestPercent;  // F_MORA1, per day
    bool interestRounds = false;  // F_MORA3 "S"
    Money finePercent;      // F_MULTA1
    bool fineRounds = false;      // F_MULTA3 "S"
    int graceDays = 0;      // F_MULTA4
};

// The rules panel: what is stored stays, what is missing is proposed from
// the supplier's percentages on the value less the discounts, the fine from
// the due date plus the grace days (none past the calendar's end).
struct UpdateRules {
    Money interestPercent;
    Money interestPerDay;
    Money finePercent;
    Money fine;
    QDate fineFrom;
};
UpdateRules proposeRules(const InstalmentCharges& instalment, const SupplierCharges& supplier);

// The interest an instalment due on `due` gathers until `payment`: whole
// days times the interest per day; nothing when not overdue then, or
// without an interest per day.
struct InterestProjection {
    int days = 0;
    Money interest;
};
std::optional<InterestProjection> projectInterest(const QDate& due, const QDate& payment, Money perDay);

// The lines of the JUROS / MORA cell: the interest per day with " (p/dia)",
// the days and the accumulated interest; empty texts where nothing shows.
struct InterestCell {
    QString perDay;
    QString days;
    QString amount;
};
InterestCell interestCell(Money perDay, Money accumulated);

}  // namespace vkd::payables
