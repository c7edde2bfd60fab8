#pragma once

#include <QDateTime>

namespace vkd {

// The date and time the program stamps on what it writes and prints: the
// audit trail, empty date fields, report headers, the demo months. Read once
// per stamp, so a date and its time always belong together.
QDateTime now();

// A valid value fixes now() (tests); an invalid one returns to the real clock.
void setNow(const QDateTime& fixed);

}  // namespace vkd
