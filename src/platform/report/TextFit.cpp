#include "platform/report/TextFit.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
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
// Distinct texts kept per look: a few days of reports; past it the look
// starts over rather than grow with the session.
constexpr qsizetype kWidthsKept = 8192;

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

// One look's measuring type and the widths it has measured. Shaping a text
// (the fallback fonts of characters the type lacks, kerning) is what a page
// layout spends its time on, and the same names, codes and captions come
// back on every line and every report; a width once measured is the width
// Qt gives for that text in that type, so it is kept, not bounded or guessed.
class Measurer {
public:
    explicit Measurer(const Box& box, bool keeps)
        : metrics_(boxFont(box, box.pointSize), &measuringDevice()), keeps_(keeps) {}

    double width(const QString& text) {
        if (!keeps_) return metrics_.horizontalAdvance(text);
        if (const auto it = widths_.constFind(text); it != widths_.constEnd()) return *it;
        if (widths_.size() >= kWidthsKept) widths_.clear();
        const double w = metrics_.horizontalAdvance(text);
        widths_.insert(text, w);
        return w;
    }

private:
    QFontMetricsF metrics_;
    bool keeps_;
    QHash<QString, double> widths_;
};

// A prefix is never narrower than a shorter one (a glyph adds its advance,
// which no kerning takes back), so the longest start that fits is found by
// halving: a cut name costs a few measurements, not one per character.
QString fitLine(const QString& line, double widthMm, Measurer& measurer) {
    const double width = widthMm / kMmPerInch * kMeasuringDpi + 1e-6;
    if (measurer.width(line) <= width) return line;
    std::vector<qsizetype> ends;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, line);
    for (qsizetype end = characters.toNextBoundary(); end > 0; end = characters.toNextBoundary()) ends.push_back(end);
    // ends[lo - 1] fits (none when lo is 0), ends[hi] does not: the whole line is the last end.
    size_t lo = 0, hi = ends.size() - 1;
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (measurer.width(line.left(ends[mid])) <= width) lo = mid + 1;
        else hi = mid;
    }
    return line.left(lo == 0 ? 0 : ends[lo - 1]);
}

using Look = std::tuple<QString, double, bool, bool, bool>;

// The looks measured on the GUI thread, which lays out the reports. Never
// freed, so no font outlives the application at exit; emptied when the
// fonts change (an application font added, the system's changed), since a
// fallback may then be another type.
std::map<Look, Measurer>& guiMeasurers() {
    static auto* made = [] {
        auto* m = new std::map<Look, Measurer>;
        if (auto* app = qobject_cast<QGuiApplication*>(qApp))
            QObject::connect(app, &QGuiApplication::fontDatabaseChanged, app, [m] { m->clear(); });
        return m;
    }();
    return *made;
}

template <class F>
QString withMeasurer(const Box& box, F&& fit) {
    if (!qApp || QThread::currentThread() != qApp->thread()) {
        Measurer once(box, false);
        return fit(once);
    }
    auto& made = guiMeasurers();
    const Look look{box.family, box.pointSize, box.bold, box.italic, box.underline};
    auto it = made.find(look);
    if (it == made.end()) it = made.try_emplace(look, box, true).first;
    return fit(it->second);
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
    return withMeasurer(box, [&](Measurer& measurer) {
        if (!text.contains(u'\n')) return fitLine(text, box.rect.width(), measurer);
        QStringList lines = text.split(u'\n');
        for (QString& line : lines) line = fitLine(line, box.rect.width(), measurer);
        return lines.join(u'\n');
    });
}

}  // namespace vkd::report
