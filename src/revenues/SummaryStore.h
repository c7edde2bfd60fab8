#pragma once

#include "revenues/DailySummary.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace vkd::db {
class Connection;
}

namespace vkd::revenues {

// The day's declared total of the ticket-office sales, if one was stored.
std::optional<Money> declaredTotal(db::Connection& connection, const QString& company, const QDate& day);
// Stores the declared total of the day in place of the one the form showed
// (`shown`: nothing when it showed none). A total another user stored since,
// or stores at the same moment, is left as it is: WriteRefused naming it,
// nothing stored (KeyClash.h).
void storeDeclaredTotal(db::Connection& connection, const QString& company, const QDate& day,
                        const std::optional<Money>& shown, Money total);
// The declared totals of the days from `first` to `last`, by day.
std::vector<std::pair<QDate, Money>> declaredTotals(db::Connection& connection, const QString& company,
                                                    const QDate& first, const QDate& last);

// The day's trip sheets whose passenger and fare lines are worth more than
// zero, as summary lines in the order of departure, line, direction and
// section; one grouped statement.
std::vector<SummaryLine> sheetLines(db::Connection& connection, const QString& company, const QDate& day);

// Replaces every summary row of the company and day by `lines`, numbered
// from 0, in one transaction: a failure leaves the rows there were.
// Another user processing the same day at the same moment refuses it as
// WriteRefused, nothing stored.
void replaceDayLines(db::Connection& connection, const QString& company, const QDate& day,
                     const std::vector<SummaryLine>& lines);

// The processing of a day: the sheets' lines raised towards the declared
// total and stored in place of the day's rows. Returns the lines stored.
std::vector<SummaryLine> processDay(db::Connection& connection, const QString& company, const QDate& day);

}  // namespace vkd::revenues
