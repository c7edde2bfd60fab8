/*
 * Shows a single sheet as a widget whose size follows the sheet and the zoom. Changes of document,
 * page or zoom resize the widget to sizeHint and ask for a repaint, which hands the sheet to
 * paintPage. The document is held by pointer, so it must outlive its use here.
 */
#include "platform/report/PageView.h"

#include "platform/report/PagePainter.h"

#include <QPainter>

namespace vkd::report {

PageView::PageView(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(false);
    // Qt no longer clears the widget first, so paintEvent has to cover the whole of it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PageView::setDocument(const Document* doc) {
    doc_ = doc;
    page_ = 0;
    resize(sizeHint());
    update();
}

void PageView::setPage(int index) {
    if (!doc_ || doc_->pages.empty()) return;
    // Out-of-range requests stop at the ends, so callers may pass current page plus or minus one.
    // sheetMm and paintEvent index with page_ unchecked and rely on this.
    page_ = std::clamp(index, 0, int(doc_->pages.size()) - 1);
    resize(sizeHint());
    update();
}

void PageView::setZoom(double zoom) {
    zoom_ = std::clamp(zoom, 0.1, 8.0);
    resize(sizeHint());
    update();
}

double PageView::pixelsPerMm() const { return zoom_ * logicalDpiX() / 25.4; }

QSizeF PageView::sheetMm() const {
    if (!doc_ || doc_->pages.empty()) return QSizeF(210, 297);
    return doc_->pages[size_t(page_)].sizeMm;
}

double PageView::zoomForWidth(int width) const {
    const double available = std::max(50, width - 2 * kDesk);
    return available / (sheetMm().width() * logicalDpiX() / 25.4);
}

QSize PageView::sizeHint() const {
    const QSizeF mm = sheetMm();
    const double s = pixelsPerMm();
    // An A4 sheet at zoom 1 and 96 dpi gives 794 + 24 by 1123 + 24 pixels.
    return QSize(int(std::ceil(mm.width() * s)) + 2 * kDesk, int(std::ceil(mm.height() * s)) + 2 * kDesk);
}

void PageView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(128, 128, 128));
    if (!doc_ || doc_->pages.empty()) return;
    const QSizeF mm = sheetMm();
    const double s = pixelsPerMm();
    const QRectF sheet(kDesk, kDesk, mm.width() * s, mm.height() * s);
    p.fillRect(sheet.translated(3, 3), QColor(60, 60, 60));
    p.fillRect(sheet, Qt::white);
    p.translate(sheet.topLeft());
    p.setClipRect(QRectF(QPointF(0, 0), sheet.size()));
    paintPage(p, doc_->pages[size_t(page_)], s);
}

}  // namespace vkd::report
