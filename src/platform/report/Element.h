#pragma once

#include "platform/core/Money.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QVariant>

namespace vkd::report {

enum class ElementKind { Label, Field, SystemData, Memo, Shape, Image };
// What a system-data element prints.
enum class SystemField { Date, Time, PageNumber, ReportTitle };
// Rectangle, a line through the middle of the box, or two of its edges (the
// column rules of a table).
enum class ShapeKind { Rectangle, HorizontalLine, VerticalLine, TopAndBottom, LeftAndRight };
enum class Align { Left, Center, Right };

struct Font {
    QString family;        // empty: the report's font
    double pointSize = 0;  // 0: the report's size
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// One printable element of a band. Geometry in millimetres from the band's
// top-left corner. Every property may be changed by a band's before-print
// event; the band is copied into the page as it stands when it is placed.
class Element {
public:
    Element(ElementKind kind, QString name, QRectF rect);

    ElementKind kind;
    QString name;
    QRectF rect;
    QString field;   // data field: the row's column
    QString mask;    // data field: display mask ("#,##0.00", "dd/mm/yyyy")
    SystemField system = SystemField::Date;
    Font font;
    QColor color = Qt::black;  // text or line colour
    QColor background;         // invalid: transparent; a shape's fill
    Align align = Align::Left;
    bool visible = true;
    ShapeKind shape = ShapeKind::Rectangle;
    double penWidth = 0.2;  // mm
    QImage image;

    // Caption of a label or memo; a memo breaks its lines at "\n" and wraps
    // them to its width.
    const QString& text() const { return text_; }
    void setText(const QString& text);
    // A caption with the number or date behind it, so that the exports can
    // write a number: the text is `value` under `mask`.
    void setValue(const QVariant& value, const QString& mask = {});
    void setMoney(Money m, const QString& mask = QStringLiteral("#,##0.00"));
    // The amount when `shown`, else the caption `otherwise`: a figure that
    // some lines leave blank.
    void setMoneyIf(bool shown, Money m, const QString& otherwise = {},
                    const QString& mask = QStringLiteral("#,##0.00"));
    const QVariant& value() const { return value_; }

    // Setters for the definition, chainable.
    Element& alignRight() { align = Align::Right; return *this; }
    Element& alignCenter() { align = Align::Center; return *this; }
    Element& setBold(bool on = true) { font.bold = on; return *this; }
    Element& setPointSize(double pt) { font.pointSize = pt; return *this; }
    Element& setFamily(const QString& family) { font.family = family; return *this; }
    // Colours as the original's numbers: red in the low byte, then green,
    // then blue (15262695 light grey, 255 red); see ui::colorFromNumber.
    Element& setColor(qint64 number);
    Element& setBackground(qint64 number);

private:
    QString text_;
    QVariant value_;
};

}  // namespace vkd::report
