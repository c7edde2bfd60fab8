#pragma once

#include "platform/report/Band.h"
#include "platform/report/BoxArena.h"
#include "platform/report/Element.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace vkd::report {

// The page model: what layout() computed, as plain data. Every renderer
// (preview, printer, PDF, text, spreadsheet) draws from it alone.

enum class BoxKind { Text, Shape, Image };

// How a box looks, as its element and report resolved it: the same for
// every box one element makes band after band, which share one.
struct BoxLook {
    QString name;  // the element's name
    QString mask;  // its display mask
    // What the box was made from: a label's caption, a data field, a system
    // value (the report title, the date), a memo, a shape, an image.
    ElementKind element = ElementKind::Label;
    QString family;
    double pointSize = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    Align align = Align::Left;
    QColor color = Qt::black;
    QColor background;  // invalid: none
    ShapeKind shape = ShapeKind::Rectangle;
    double penWidth = 0.2;
    QImage image;

    BoxKind kind() const {
        return element == ElementKind::Shape   ? BoxKind::Shape
               : element == ElementKind::Image ? BoxKind::Image
                                               : BoxKind::Text;
    }
    // A memo wraps to its width.
    bool wraps() const { return element == ElementKind::Memo; }
};

// One positioned item of a sheet, in millimetres from the sheet's top-left
// corner. A long listing makes one for every cell, so what the boxes of a
// column share is held once, in their look.
struct Box {
    QRectF rect;
    QString text;
    QVariant value;  // number or date behind the text, if any
    // Cut to its width when laid out (labels and fields other than figures):
    // drawn inside its box, whatever the device's type measures.
    bool fitted = false;
    // Fitting cut the text: it was wider than its box.
    bool cut = false;

    Box() = default;
    explicit Box(std::shared_ptr<const BoxLook> look) : look_(std::move(look)) {}
    // A box given no look has the defaults.
    const BoxLook& look() const;
    void setLook(std::shared_ptr<const BoxLook> look) { look_ = std::move(look); }
    const std::shared_ptr<const BoxLook>& sharedLook() const { return look_; }
    const QString& name() const { return look().name; }
    BoxKind kind() const { return look().kind(); }

private:
    std::shared_ptr<const BoxLook> look_;
};

// A band as it was placed on a sheet.
struct PlacedBand {
    QString name;
    BandKind kind = BandKind::Detail;
    int report = 0;  // index of the report in its job
    // Printed again because a new sheet began: the page header after the
    // report's first sheet, the column header on later sheets, the page
    // footer before the report's last sheet.
    bool repeat = false;
    QRectF rect;
    std::vector<Box, BoxAllocator<Box>> boxes;

    const Box* box(const QString& name) const;
    // The text of the named box; empty when there is none.
    QString text(const QString& name) const;
};

struct Page {
    int number = 0;  // 1-based, through the whole job
    QSizeF sizeMm;
    std::vector<PlacedBand> bands;

    QStringList bandNames() const;
    // Bands of one name on this sheet, in order.
    std::vector<const PlacedBand*> bandsNamed(const QString& name) const;
};

struct Document {
    QString title;
    int copies = 1;
    std::vector<Page> pages;

    bool isEmpty() const { return pages.empty(); }
};

}  // namespace vkd::report
