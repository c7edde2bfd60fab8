#pragma once

#include "platform/report/Element.h"
#include "platform/report/Value.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace vkd::report {

class Report;
class Band;

// Bands in the order they take on a sheet: page header, title (first sheet
// of a report), column header, group headers, detail, group footers,
// summary; the page footer sits at the bottom of the sheet.
enum class BandKind { Title, PageHeader, ColumnHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

// What a band's before-print and after-print events see and may change.
// The before-print event runs before the engine decides whether the band
// still fits on the sheet: a height it sets is the height that is fitted,
// and a band that moves to the next sheet does not run its event again.
class BandEvent {
public:
    BandEvent(Band& band, Report& report, const Row* row, int pageNumber, const Band* moving);

    Band& band;
    bool print = true;     // before-print: false suppresses the band
    bool printed = false;  // after-print: whether the band was placed

    Report& report() const { return report_; }
    // The current row: the detail's row; a group header's first row; a group
    // footer's last row; at a page break the row of the band that waits for
    // the next sheet; after the data, the last row. Empty without data.
    const Row& row() const;
    bool hasRow() const { return row_ != nullptr; }
    // A column of the current row; ReportError when the row has no such
    // column.
    QVariant value(const QString& field) const;
    Money money(const QString& field) const { return toMoney(value(field)); }
    // The sheet the band is on (before-print: where it is about to go).
    int pageNumber() const { return pageNumber_; }
    // In the page footer and header of a page break: the band, already past
    // its before-print, that goes on the next sheet. Null otherwise.
    const Band* movingBand() const { return moving_; }
    // Starts a new sheet before this band (before-print only).
    void newPage() { newPage_ = true; }
    bool newPageRequested() const { return newPage_; }

private:
    Report& report_;
    const Row* row_;
    int pageNumber_;
    const Band* moving_;
    bool newPage_ = false;
};

using BandHandler = std::function<void(BandEvent&)>;

class Band {
public:
    Band(BandKind kind, QString name, double heightMm);
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    BandKind kind;
    QString name;
    double height;  // mm
    bool enabled = true;        // a disabled band prints nothing and runs no event
    bool forceNewPage = false;  // always begins a new sheet
    bool printOnFirstPage = true;  // page header: also on the report's first sheet
    bool printOnLastPage = true;   // page footer: also on the report's last sheet
    BandHandler beforePrint;
    BandHandler afterPrint;

    Element& addLabel(const QString& name, QRectF rect, const QString& text);
    Element& addField(const QString& name, QRectF rect, const QString& field, const QString& mask = {});
    Element& addSystemData(const QString& name, QRectF rect, SystemField what);
    Element& addMemo(const QString& name, QRectF rect, const QString& text);
    Element& addShape(QRectF rect, ShapeKind shape, const QString& name = {});
    Element& addImage(const QString& name, QRectF rect, const QImage& image);

    const std::vector<std::unique_ptr<Element>>& elements() const { return elements_; }
    Element* find(const QString& name) const;

private:
    Element& add(std::unique_ptr<Element> e);

    std::vector<std::unique_ptr<Element>> elements_;
};

using GroupKey = std::function<QVariant(const Row&)>;

// A group: its header prints where the key changes, its footer where the
// group ends. Each band may be disabled on its own: a group whose header is
// disabled still prints its footer. Groups nest in the order they are added
// to the report, the first outermost.
class Group {
public:
    Group(QString name, GroupKey key);
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

    QString name;
    GroupKey key;  // may be replaced in the report's before-print

    Band& header() { return header_; }
    Band& footer() { return footer_; }
    const Band& header() const { return header_; }
    const Band& footer() const { return footer_; }

private:
    Band header_;
    Band footer_;
};

// Columns a band's events read from every row: each is looked for where it
// stood in the row before (rows of one result share their names), and
// searched only when another name stands there.
class RowColumns {
public:
    RowColumns(std::initializer_list<const char*> names);
    // The value of the `i`th name in the row; ReportError when the row has
    // no such column.
    QVariant value(const Row& row, int i);

private:
    std::vector<QString> names_;
    std::vector<qsizetype> at_;  // where each stood in the last row
};

}  // namespace vkd::report
