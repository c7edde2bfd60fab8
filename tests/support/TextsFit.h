#pragma once

// What a user would see cut or run together: captions, headings and titles
// wider than the box they are drawn in. Each finding is one line naming the
// widget or the report box, the text, and the room it needed and had.

#include "platform/report/Document.h"

#include <QStringList>

class QWidget;

namespace vkd::test {

// The visible labels, buttons, check boxes, radio buttons, group-box titles
// and grid headings of `window` whose text does not fit their box, the edit
// fields too narrow for the widest text their mask or length lets them hold
// (a code field's digits; in bold, as the program's own fields show the
// text being typed), captions drawn over one another, and what its grids
// cut (GridTexts.h).
QStringList cutTexts(QWidget& window);

// The captions, headings and titles (label and system-value boxes outside
// the detail lines) of `doc` that were cut to their box's width, and the
// texts of one band that run into each other.
QStringList cutTexts(const report::Document& doc);

}  // namespace vkd::test
