#pragma once

#include "platform/report/Document.h"

#include <QWidget>

namespace vkd::report {

// One sheet of a document on a grey desk, at a zoom where 1.0 is the sheet's
// real size on the screen.
class PageView : public QWidget {
    Q_OBJECT
public:
    explicit PageView(QWidget* parent = nullptr);

    void setDocument(const Document* doc);
    void setPage(int index);
    int page() const { return page_; }
    void setZoom(double zoom);
    double zoom() const { return zoom_; }
    // The zoom at which a sheet of the document is `width` pixels wide with
    // the desk around it.
    double zoomForWidth(int width) const;

    QSize sizeHint() const override;

    static constexpr int kDesk = 12;  // pixels of desk around the sheet

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double pixelsPerMm() const;
    QSizeF sheetMm() const;

    const Document* doc_ = nullptr;
    int page_ = 0;
    double zoom_ = 1.0;
};

}  // namespace vkd::report
