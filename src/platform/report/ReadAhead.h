#pragma once

#include "platform/report/Value.h"

namespace vkd::report {

// The rows of `source` made on a thread of its own, a batch ahead of the
// layout that reads them: a long listing costs about as much to make its
// rows as to place them, and the two then overlap. The rows come in the
// source's order; a fault of the source reaches the reader after the rows
// made before it. `source` reads nothing but what it alone holds (an open
// query's rows, read whole when it opened): never the connection, a widget
// or the report.
RowSource readAhead(RowSource source);

}  // namespace vkd::report
