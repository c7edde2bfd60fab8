#pragma once

#include <QDate>
#include <QStringView>

namespace vkd {

// "dd/mm/yyyy", the way every date field shows a whole date, read digit by
// digit: Qt's parser interprets its format on every call. An invalid date
// for any other text and for a day that does not exist; callers that take
// other forms hand those to Qt's parser.
QDate dayFromText(QStringView text);

}  // namespace vkd
