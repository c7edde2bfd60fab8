#include "platform/report/TextFit.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QStringList>
#include <QTextBoundaryFinder>
#include <QThread>
#include <map>
#include <tuple>
#include <vector>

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

// A prefix is never narrower than a shorter one (a glyph adds its advance,
// which no kerning takes back), so the longest start that fits is found by
// halving: a cut name costs a few measurements, not one per character.
QString fitLine(const QString& line, double widthMm, const QFontMetricsF& metrics) {
    const double width = widthMm / kMmPerInch * kMeasuringDpi + 1e-6;
    if (metrics.horizontalAdvance(line) <= width) return line;
    std::vector<qsizetype> ends;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, line);
    for (qsizetype end = characters.toNextBoundary(); end > 0; end = characters.toNextBoundary()) ends.push_back(end);
    // ends[lo - 1] fits (none when lo is 0), ends[hi] does not: the whole line is the last end.
    size_t lo = 0, hi = ends.size() - 1;
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (metrics.horizontalAdvance(line.left(ends[mid])) <= width) lo = mid + 1;
        else hi = mid;
    }
    return line.left(lo == 0 ? 0 : ends[lo - 1]);
}

// The measuring type of a box's look, made once: building the font and
// finding its engine cost as much as measuring a short text. Kept for the
// GUI thread, which lays out the reports; never freed, so no font outlives
// the application at exit.
QFontMetricsF metricsFor(const Box& box) {
    if (!qApp || QThread::currentThread() != qApp->thread())
        return QFontMetricsF(boxFont(box, box.pointSize), &measuringDevice());
    using Look = std::tuple<QString, double, bool, bool, bool>;
    static auto* made = new std::map<Look, QFontMetricsF>;
    const Look look{box.family, box.pointSize, box.bold, box.italic, box.underline};
    auto it = made->find(look);
    if (it == made->end()) it = made->emplace(look, QFontMetricsF(boxFont(box, box.pointSize), &measuringDevice())).first;
    return it->second;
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
    const QFontMetricsF metrics = metricsFor(box);
    QStringList lines = text.split(u'\n');
    for (QString& line : lines) line = fitLine(line, box.rect.width(), metrics);
    return lines.join(u'\n');
}

}  // namespace vkd::report
