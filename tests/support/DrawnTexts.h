#pragma once

// The texts a widget draws when it paints, where they land and how wide they
// are: a widget is rendered onto a device that keeps each text instead of
// its pixels, so a test can tell a text drawn whole from one that runs past
// its room (and is clipped there unseen).

#include <QRectF>
#include <QString>
#include <vector>

class QWidget;

namespace vkd::test {

struct DrawnText {
    QString text;
    QRectF rect;  // in the coordinates of the widget rendered
};

// Every text `widget` (and its children) draws in one paint.
std::vector<DrawnText> drawnTexts(QWidget& widget);

}  // namespace vkd::test
