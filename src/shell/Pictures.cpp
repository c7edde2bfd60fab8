/*
 * Paints the emblem and the title into transparent pixmaps of the size asked for. systemPicture
 * sets up a 100 x 100 coordinate system and a round background, and drawCoach paints the coach
 * over it in the same coordinates.
 */
#include "shell/Pictures.h"

#include "shell/ShellMessages.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace vkd::shell {

namespace {

const QColor kDeepBlue(0x1f, 0x3a, 0x68);
const QColor kLightBlue(0x4f, 0x7c, 0xc0);
const QColor kGold(0xe8, 0xb0, 0x3a);

// A coach seen from the side, in a unit box of 100 x 100.
void drawCoach(QPainter& p) {
    QPainterPath body;
    body.addRoundedRect(QRectF(12, 38, 76, 30), 6, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(body);
    p.setBrush(kLightBlue);
    // Windows 12 wide every 15 units: they start at 17, 32, 47 and 62, and the last ends at 74,
    // short of the pane at 77.
    for (int i = 0; i < 4; ++i) p.drawRoundedRect(QRectF(17 + i * 15, 43, 12, 10), 2, 2);
    p.drawRoundedRect(QRectF(77, 43, 8, 14), 2, 2);
    p.setBrush(kGold);
    p.drawRect(QRectF(12, 58, 76, 3));
    p.setBrush(kDeepBlue);
    p.drawEllipse(QPointF(28, 68), 7, 7);
    p.drawEllipse(QPointF(72, 68), 7, 7);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(28, 68), 3, 3);
    p.drawEllipse(QPointF(72, 68), 3, 3);
}

}  // namespace

QPixmap systemPicture(int side) {
    QPixmap pm(side, side);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Maps the 100-unit box to the pixmap: a side of 200 doubles every coordinate, pen width
    // included.
    p.scale(side / 100.0, side / 100.0);
    QLinearGradient g(0, 0, 0, 100);
    g.setColorAt(0, kLightBlue);
    g.setColorAt(1, kDeepBlue);
    p.setPen(QPen(kGold, 3));
    p.setBrush(g);
    p.drawEllipse(QRectF(3, 3, 94, 94));
    drawCoach(p);
    return pm;
}

QPixmap titlePicture(int width, int height, Qt::Alignment alignment) {
    QPixmap pm(width, height);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f(QStringLiteral("Liberation Sans"));
    // Three fifths of the height, in whole pixels: a height of 50 gives 30.
    f.setPixelSize(height * 3 / 5);
    f.setBold(true);
    f.setLetterSpacing(QFont::PercentageSpacing, 108);
    p.setFont(f);
    p.setPen(kDeepBlue);
    // Vertical centring is added to whatever the caller passes, so a plain Qt::AlignLeft works.
    p.drawText(QRect(0, 0, width, height), alignment | Qt::AlignVCenter, ShellMessages::TituloAplicacao);
    return pm;
}

}  // namespace vkd::shell
