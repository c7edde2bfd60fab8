#pragma once

#include <QDateTime>

namespace vkd {

// The date and time the program stamps on what it writes and prints, proposes
// in empty fields or compares with "today": the audit trail, empty date
// fields, report headers, the demo months. Read once per stamp, so a date and
// its time always belong together. Nothing else in the program reads the
// system clock (scripts/test refuses any other reading of it), so
// a fixed clock holds for the whole program.
QDateTime now();

// A valid value fixes now() (tests); an invalid one returns to the real clock.
void setNow(const QDateTime& fixed);

// The value setNow fixed, or an invalid one while the real clock runs.
QDateTime fixedNow();

}  // namespace vkd
