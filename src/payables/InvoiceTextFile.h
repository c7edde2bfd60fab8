#pragma once

#include "platform/core/Money.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

// The stock module's invoice text file: one invoice per line, fixed
// positions, dates MMDDYY. The file comes from outside, so every field is
// read strictly and a line that does not hold is refused with its reason.
namespace vkd::payables::invoice_file {

// Of each line only this much is read.
inline constexpr int kReadWidth = 100;

// The fields of one line as they stand at their positions (blanks where the
// line is too short).
struct Fields {
    QString company;   // 1-3
    QString supplier;  // letter 6 + "-0" + digits 7-9
    QString number;    // 14-23, trimmed
    QString emitted;   // 28-33
    QString entered;   // 37-42
    QString whole;     // 45-51
    QString cents;     // 53-54
    QString due;       // 57-62
};
Fields fields(const QString& line);

// MMDDYY as a date of 2000-2099; nothing unless six digits make a real day.
std::optional<QDate> date(const QString& mmddyy);
// Seven and two digits as a whole number of cents; nothing unless all nine
// are digits.
std::optional<Money> value(const QString& whole, const QString& cents);

// What the reading does with a line.
enum class Verdict {
    OtherCompany,  // skipped, not counted
    OutOfRange,    // counted as read only
    Rejected,      // listed with the reason
    Accepted,
};

struct Invoice {
    QString supplier;
    QString number;
    QDate entered;
    QDate emitted;
    QDate due;
    Money value;
};

struct Outcome {
    Verdict verdict = Verdict::Rejected;
    QString reason;   // for a rejected line: " (...)"
    Invoice invoice;  // for an accepted one
};

// What a line is checked against: the company logged in, the entry-date
// range, and the registries (preloaded by the caller).
struct Checks {
    QString company;
    QDate from;
    QDate to;
    std::function<bool(const QString& supplier)> supplierKnown;
    std::function<bool(const QString& supplier, const QString& number)> documentExists;
};

// The checks of a line, in their order.
Outcome classify(const QString& line, const Checks& checks);

// The line as the rejected list shows it: what was read of it, control
// characters as "?".
QString shown(const QString& line);

}  // namespace vkd::payables::invoice_file
