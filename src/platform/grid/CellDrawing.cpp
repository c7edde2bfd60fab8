/*
 * Draws the text of a cell on one line, cutting it to the width available. The caption and amount
 * variant measures the amount first, gives the caption what is left, and leaves the painter's pen
 * as it found it.
 */
#include "platform/grid/CellDrawing.h"

#include "platform/grid/ColumnFit.h"

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QRect>

namespace vkd::grid {

void drawCellText(QPainter& painter, const QRect& room, const QString& text, Qt::Alignment alignment) {
    const QString shown = painter.fontMetrics().elidedText(text, Qt::ElideRight, room.width());
    painter.drawText(room, int(alignment) | Qt::TextSingleLine, shown);
}

void drawCaptionAndAmount(QPainter& painter, const QRect& room, const QString& caption, Qt::Alignment captionAlignment,
                          const QString& amount, const QColor& amountColour) {
    const Qt::Alignment vertical = captionAlignment & Qt::AlignVertical_Mask;
    // A blank amount takes no room, so the caption gets the whole cell.
    const int amountWidth = amount.trimmed().isEmpty() ? 0 : painter.fontMetrics().horizontalAdvance(amount);
    QRect captionRoom = room;
    // In a room whose right edge is 99, an amount 30 wide ends the caption at 69 less the margin.
    if (amountWidth > 0) captionRoom.setRight(room.right() - amountWidth - kCellTextMargin);
    drawCellText(painter, captionRoom, caption, captionAlignment);
    if (amountWidth == 0) return;
    painter.save();
    painter.setPen(amountColour);
    // Takes only the vertical part of the caption's alignment, so both sit at the same height.
    painter.drawText(room, int(Qt::AlignRight | vertical) | Qt::TextSingleLine, amount);
    painter.restore();
}

}  // namespace vkd::grid
