#pragma once

#include "platform/report/Document.h"

class QPainter;

namespace vkd::report {

// Draws one sheet of the page model. The painter's origin is the sheet's
// top-left corner; `pixelsPerMm` is the device scale (with the zoom, for the
// preview). Type sizes follow the scale, so a sheet looks the same on the
// screen, the printer and in a PDF.
void paintPage(QPainter& painter, const Page& page, double pixelsPerMm);

}  // namespace vkd::report
