#pragma once

#include <QString>
#include <Qt>

class QColor;
class QPainter;
class QRect;

namespace vkd::grid {

// Text in `room` by `alignment`, in the painter's type and pen. A text wider
// than the room is cut and ends in "…", so the user sees it was cut.
void drawCellText(QPainter& painter, const QRect& room, const QString& text, Qt::Alignment alignment);

// A caption and an amount side by side in one cell: the amount whole at the
// right in `amountColour`, the caption by `captionAlignment` in the room the
// amount leaves, cut with "…" when it needs more.
void drawCaptionAndAmount(QPainter& painter, const QRect& room, const QString& caption, Qt::Alignment captionAlignment,
                          const QString& amount, const QColor& amountColour);

}  // namespace vkd::grid
