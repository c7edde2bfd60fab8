#include "platform/report/TextFit.h"

#include <QFontMetricsF>
#include <QImage>
#include <QStringList>
#include <QTextBoundaryFinder>

namespace vkd::report {

namespace {

constexpr double kMeasuringDpi = 1200;  // fine enough that hinting does not show
constexpr double kMmPerInch = 25.4;

const QImage& measuringDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = int(kMeasuringDpi / kMmPerInch * 1000 + 0.5);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

QString fitLine(const QString& line, double widthMm, const QFontMetricsF& metrics) {
    const double width = widthMm / kMmPerInch * kMeasuringDpi + 1e-6;
    if (metrics.horizontalAdvance(line) <= width) return line;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, line);
    qsizetype kept = 0;
    for (qsizetype end = characters.toNextBoundary(); end > 0; end = characters.toNextBoundary()) {
        if (metrics.horizontalAdvance(line.left(end)) > width) break;
        kept = end;
    }
    return line.left(kept);
}

}  // namespace

QFont boxFont(const Box& box, double pointSize) {
    QFont f(box.family);
    f.setStyleHint(box.family.contains(QLatin1String("Mono")) ? QFont::TypeWriter : QFont::SansSerif);
    f.setPointSizeF(pointSize);
    f.setBold(box.bold);
    f.setItalic(box.italic);
    f.setUnderline(box.underline);
    return f;
}

QString fitToWidth(const QString& text, const Box& box) {
    const QFontMetricsF metrics(boxFont(box, box.pointSize), &measuringDevice());
    QStringList lines = text.split(u'\n');
    for (QString& line : lines) line = fitLine(line, box.rect.width(), metrics);
    return lines.join(u'\n');
}

}  // namespace vkd::report
