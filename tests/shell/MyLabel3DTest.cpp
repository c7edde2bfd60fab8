/*
 * Renders a label into an image and counts the pixels of four exact colours, so a style is judged
 * by which shade passes left a trace and not by where the glyphs fall. One small struct prepares
 * the label with a fixed size, a bold unsmoothed font and black text, and the tests then change
 * one property at a time and paint again. The remaining tests read the shade properties back, or
 * send mouse moves straight to the widget and watch its signal and the mouse grab.
 */
#include "shell/MyLabel3D.h"
#include "platform/ui/FormFixture.h"

#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// None of the colours paint() counts, so whatever the label leaves unpainted adds to no counter.
const QColor kBackground(0, 0, 255);

// How many pixels of each colour the label paints over a blue background.
struct Painted {
    int grey = 0, white = 0, black = 0, red = 0;
};

Painted paint(TMyLabel3D& label) {
    QImage image(label.size(), QImage::Format_RGB32);
    image.fill(kBackground);
    label.render(&image);
    Painted p;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c == QColor(128, 128, 128)) ++p.grey;
            else if (c == Qt::white) ++p.white;
            else if (c == Qt::black) ++p.black;
            else if (c == Qt::red) ++p.red;
        }
    }
    return p;
}

struct Label {
    // Declared before the label because members are built in order: the application has to exist
    // before any widget is constructed.
    bool applicationReady = (vkd::test::application(), true);
    TMyLabel3D label;
    Label() {
        QFont f = label.font();
        f.setPixelSize(28);
        f.setBold(true);
        // Smoothed glyph edges would be blends that match none of the exact colours in paint().
        f.setStyleStrategy(QFont::NoAntialias);
        label.setFont(f);
        QPalette pal = label.palette();
        pal.setColor(QPalette::WindowText, Qt::black);
        label.setPalette(pal);
        label.setText("Tabelas");
        label.resize(160, 60);
        label.setAlignment(Qt::AlignCenter);
    }
};

TEST(TMyLabel3D, EachStyleDrawsItsShadePasses) {
    Label l;
    EXPECT_EQ(l.label.AStyle3D(), Normal3d);
    Painted normal = paint(l.label);
    EXPECT_GT(normal.black, 0);
    EXPECT_EQ(normal.grey, 0);
    EXPECT_EQ(normal.white, 0);

    l.label.setAStyle3D(Shadowed3d);
    Painted shadowed = paint(l.label);
    EXPECT_GT(shadowed.grey, 0);
    EXPECT_EQ(shadowed.white, 0);

    l.label.setAStyle3D(Raised3d);
    Painted raised = paint(l.label);
    EXPECT_GT(raised.grey, 0);
    EXPECT_GT(raised.white, 0);

    l.label.setAStyle3D(Resit3d);
    // Colour numbers keep red in the lowest byte: 255 is red, 65280 is green, and 8421504 is 128
    // in each byte, the grey counted above.
    l.label.setAShadeRightBottom(255);  // red
    Painted resit = paint(l.label);
    EXPECT_GT(resit.red, 0);
    EXPECT_GT(resit.white, 0);
    EXPECT_EQ(resit.grey, 0);
}

TEST(TMyLabel3D, NotTransparentFillsWithItsColour) {
    Label l;
    l.label.setTransparent(false);
    l.label.setColor(255);
    // More than 4800 of the 9600 pixels.
    EXPECT_GT(paint(l.label).red, 160 * 60 / 2);
}

TEST(TMyLabel3D, TheLeftTopSwitchForcesWhiteAndRestoresTheColourBefore) {
    Label l;
    EXPECT_FALSE(l.label.AShadeLTSet());
    EXPECT_EQ(l.label.AShadeRightBottom(), 8421504);
    EXPECT_EQ(l.label.AHShadeOffSet(), 5);
    EXPECT_EQ(l.label.AVShadeOffSet(), -5);
    l.label.setAShadeLeftTop(65280);
    EXPECT_EQ(l.label.AShadeLeftTop(), 65280);
    l.label.setAShadeLTSet(true);
    EXPECT_EQ(l.label.AShadeLeftTop(), 16777215);
    l.label.setAShadeLeftTop(255);  // ignored while the switch is on
    EXPECT_EQ(l.label.AShadeLeftTop(), 16777215);
    l.label.setAShadeLTSet(false);
    EXPECT_EQ(l.label.AShadeLeftTop(), 65280);
}

TEST(TMyLabel3D, LeavingThePointerRaisesMouseOut) {
    Label l;
    l.label.show();
    QSignalSpy out(&l.label, &TMyLabel3D::OnMouseOut);
    auto move = [&](QPoint p) {
        QMouseEvent e(QEvent::MouseMove, p, l.label.mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&l.label, &e);
    };
    move({10, 10});
    EXPECT_EQ(QWidget::mouseGrabber(), &l.label);
    EXPECT_EQ(out.count(), 0);
    // An x of -1 lies just outside the label; the move still arrives because it is sent to the
    // label directly.
    move({-1, 10});
    EXPECT_EQ(out.count(), 1);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

}  // namespace
