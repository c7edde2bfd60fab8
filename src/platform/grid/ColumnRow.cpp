/*
 * Keeps a row of widgets lined up with the columns of a separate table view. place and setCaption
 * take the widgets in, and arrange computes their geometry afresh from the header's sections and
 * the scroll position. It runs after each change to the header, the scroll bar, the grid or the
 * row itself, so no position is stored between calls. The grid, boxes and caption are held by
 * guarded pointers, and one that has been destroyed is skipped.
 */
#include "platform/grid/ColumnRow.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>

namespace vkd::grid {

ColumnRow::ColumnRow(QTableView* grid, QWidget* parent) : QWidget(parent), grid_(grid) {
    // The height is fixed at sizeHint, which is why place and setCaption call updateGeometry when
    // a new widget may raise it.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QHeaderView* header = grid->horizontalHeader();
    const auto again = [this] { arrange(); };
    connect(header, &QHeaderView::sectionResized, this, again);
    connect(header, &QHeaderView::sectionMoved, this, again);
    connect(header, &QHeaderView::sectionCountChanged, this, again);
    connect(header, &QHeaderView::geometriesChanged, this, again);
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, again);
    grid->installEventFilter(this);
    grid->viewport()->installEventFilter(this);
}

void ColumnRow::place(QWidget* box, int col) {
    box->setParent(this);
    // The column decides its width.
    box->setMinimumWidth(0);
    box->setMaximumWidth(QWIDGETSIZE_MAX);
    boxes_.push_back({box, col});
    updateGeometry();
    arrange();
}

void ColumnRow::setCaption(QLabel* caption, Qt::Alignment alignment) {
    caption->setParent(this);
    caption->setAlignment(alignment | Qt::AlignVCenter);
    caption_ = caption;
    updateGeometry();
    arrange();
}

QSize ColumnRow::sizeHint() const {
    int height = 0;
    for (const Box& b : boxes_)
        if (b.widget) height = std::max(height, b.widget->sizeHint().height());
    if (caption_) height = std::max(height, caption_->sizeHint().height());
    return QSize(caption_ ? caption_->sizeHint().width() : 0, height);
}

QSize ColumnRow::minimumSizeHint() const { return sizeHint(); }

void ColumnRow::arrange() {
    if (!grid_) return;
    const QHeaderView* header = grid_->horizontalHeader();
    // The row and the grid may have different parents, so positions pass through global
    // coordinates.
    const QWidget* viewport = grid_->viewport();
    // The grid's viewport in the row's own coordinates.
    const int origin = mapFromGlobal(viewport->mapToGlobal(QPoint(0, 0))).x();
    const int visibleLeft = origin;
    const int visibleRight = origin + viewport->width();
    const int height = this->height();
    int firstLeft = visibleRight;
    for (const Box& b : boxes_) {
        if (!b.widget) continue;
        // The count is tested first: a column the header does not have yet gets a hidden box,
        // which shows when sectionCountChanged brings it.
        const bool shown = b.col < header->count() && !header->isSectionHidden(b.col);
        const int left = shown ? origin + header->sectionViewportPosition(b.col) : 0;
        const int width = shown ? header->sectionSize(b.col) : 0;
        // With the viewport from 10 to 310, a 50-pixel column scrolled to -40 spans -30 to 20 and
        // keeps its box at full width; scrolled to -60 it ends at 0 and the box hides.
        if (!shown || left + width <= visibleLeft || left >= visibleRight) {
            b.widget->hide();
            continue;
        }
        const int h = std::min(height, b.widget->sizeHint().height());
        b.widget->setGeometry(left, (height - h) / 2, width, h);
        b.widget->show();
        firstLeft = std::min(firstLeft, left);
    }
    if (caption_) {
        // Measured from the grid's own edge, not the viewport's, so the caption also covers the
        // width of the frame and any row header. With no box showing it runs to the viewport's
        // right edge; a first box scrolled past the grid's edge leaves it a width of 0, not a
        // negative one.
        const int left = mapFromGlobal(grid_->mapToGlobal(QPoint(0, 0))).x();
        const int h = std::min(height, caption_->sizeHint().height());
        caption_->setGeometry(left, (height - h) / 2, std::max(0, firstLeft - left), h);
    }
}

bool ColumnRow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::LayoutRequest:
        arrange();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void ColumnRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

// A move changes the row's offset from the grid even when the grid stays still.
void ColumnRow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    arrange();
}

void ColumnRow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    arrange();
}

}  // namespace vkd::grid
