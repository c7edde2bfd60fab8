#pragma once

#include <QLabel>

enum T3DEffect { Normal3d, Resit3d, Raised3d, Shadowed3d };

// A label with a three-dimensional look. Colours are colour numbers (red in
// the low byte; see vkd::ui::colorFromNumber). Raised3d draws the text one
// pixel right and down in AShadeRightBottom, then one pixel left and up in
// AShadeLeftTop, then in place; Resit3d swaps the two colours; Shadowed3d
// draws one shadow offset by (AHShadeOffSet, AVShadeOffSet) in
// AShadeRightBottom. While AShadeLTSet is on, the left-top colour is white and
// assignments to AShadeLeftTop are ignored; switching it off restores the
// colour in force before.
class TMyLabel3D : public QLabel {
    Q_OBJECT
public:
    explicit TMyLabel3D(QWidget* parent = nullptr);

    T3DEffect AStyle3D() const { return style_; }
    void setAStyle3D(T3DEffect style);
    qint64 AShadeRightBottom() const { return shadeRightBottom_; }
    void setAShadeRightBottom(qint64 color);
    qint64 AShadeLeftTop() const { return shadeLeftTop_; }
    void setAShadeLeftTop(qint64 color);
    int AHShadeOffSet() const { return hOffset_; }
    void setAHShadeOffSet(int offset);
    int AVShadeOffSet() const { return vOffset_; }
    void setAVShadeOffSet(int offset);
    bool AShadeLTSet() const { return shadeLTSet_; }
    void setAShadeLTSet(bool on);

    // Not transparent, the label fills its area with Color first.
    bool Transparent() const { return transparent_; }
    void setTransparent(bool transparent);
    qint64 Color() const { return color_; }
    void setColor(qint64 color);
    // "&" marks an accelerator character instead of standing for itself.
    bool ShowAccelChar() const { return showAccelChar_; }
    void setShowAccelChar(bool show);

signals:
    // The pointer left the label.
    void OnMouseOut();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    template <typename T>
    void assign(T& member, T value) {
        if (member == value) return;
        member = value;
        update();
    }

    T3DEffect style_ = Normal3d;
    qint64 shadeRightBottom_ = 8421504;
    qint64 shadeLeftTop_ = 16777215;
    qint64 savedShadeLeftTop_ = 16777215;
    int hOffset_ = 5;
    int vOffset_ = -5;
    bool shadeLTSet_ = false;
    bool transparent_ = true;
    qint64 color_ = qint64(0x8000000F);  // button face
    bool showAccelChar_ = true;
};
