#pragma once

#include "platform/core/Clock.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"

#include <QDateTime>
#include <functional>

namespace vkd::report {

struct LayoutOptions {
    // What the date and time elements print.
    QDateTime printedAt = vkd::now();
    // Told each sheet's number as it starts, for a long report's progress.
    std::function<void(int page)> pageStarted;
};

// Runs the report (its events, its data) and computes its sheets. Nothing is
// drawn; the renderers take the document.
Document layout(Report& report, const LayoutOptions& options = {});
// A composite job: the reports one after the other on shared sheets.
Document layout(CompositeReport& job, const LayoutOptions& options = {});

}  // namespace vkd::report
