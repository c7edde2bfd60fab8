#pragma once

#include "platform/report/Document.h"

#include <vector>

namespace vkd::report {

// The text boxes of some bands as lines in reading order: boxes whose tops lie
// within a millimetre share a line, left to right. A memo gives one line per
// "\n". The exports build on this.
struct TextLine {
    double top = 0;
    std::vector<const Box*> boxes;  // left to right
    std::vector<QString> texts;     // the text of each box on this line
};

std::vector<TextLine> textLines(const std::vector<const PlacedBand*>& bands);

}  // namespace vkd::report
