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
#include <vector>

namespace vkd::report {

namespace {

constexpr double kMeasuringDpi = 1200;  // fine enough that hinting does not show
constexpr double kMmPerInch = 25.4;
// Distinct texts kept per look: a few days of reports; past it the look
// starts over rather than grow with the session.
constexpr qsizetype kWidthsKept = 65536;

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

// One look's measuring type and what it has measured. Shaping a text (the
// fallback fonts of characters the type lacks, kerning) is what a page
// layout spends its time on, and the same names, codes and captions come
// back on every line and every report; a width once measured is the width
// Qt gives for that text in that type, so it is kept, not bounded or guessed.
// A line wider than its box keeps where it was cut for that width: its
// starts are measured once, not on every print.
class Measurer {
public:
    explicit Measurer(const Box& box, bool keeps)
        : metrics_(boxFont(box, box.look().pointSize), &measuringDevice()), keeps_(keeps) {}

    // The line cut where a character ends to the longest start that fits.
    QString fit(const QString& line, double widthMm) {
        const double room = widthMm / kMmPerInch * kMeasuringDpi + 1e-6;
        if (width(line) <= room) return line;
        if (!keeps_) return line.left(fittingEnd(line, room));
        if (cuts_.size() >= kWidthsKept) cuts_.clear();
        const Cut key{line, widthMm};
        auto it = cuts_.constFind(key);
        if (it == cuts_.constEnd()) it = cuts_.insert(key, fittingEnd(line, room));
        return line.left(*it);
    }

private:
    struct Cut {
        QString line;
        double widthMm;
        bool operator==(const Cut& o) const { return widthMm == o.widthMm && line == o.line; }
    };
    friend size_t qHash(const Cut& c, size_t seed) { return qHashMulti(seed, c.line, c.widthMm); }

    double width(const QString& text) {
        if (!keeps_) return metrics_.horizontalAdvance(text);
        if (const auto it = widths_.constFind(text); it != widths_.constEnd()) return *it;
        if (widths_.size() >= kWidthsKept) widths_.clear();
        const double w = metrics_.horizontalAdvance(text);
        widths_.insert(text, w);
        return w;
    }

    // A prefix is never narrower than a shorter one (a glyph adds its
    // advance, which no kerning takes back), so the longest start that fits
    // is found by halving: a cut name costs a few measurements, not one per
    // character.
    qsizetype fittingEnd(const QString& line, double room) const {
        std::vector<qsizetype> ends;
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, line);
        for (qsizetype end = characters.toNextBoundary(); end > 0; end = characters.toNextBoundary())
            ends.push_back(end);
        // ends[lo - 1] fits (none when lo is 0), ends[hi] does not: the whole line is the last end.
        size_t lo = 0, hi = ends.size() - 1;
        while (lo < hi) {
            const size_t mid = (lo + hi) / 2;
            if (metrics_.horizontalAdvance(line.left(ends[mid])) <= room) lo = mid + 1;
            else hi = mid;
        }
        return lo == 0 ? 0 : ends[lo - 1];
    }

    QFontMetricsF metrics_;
    bool keeps_;
    QHash<QString, double> widths_;
    QHash<Cut, qsizetype> cuts_;
};

// The looks measured on the GUI thread, which lays out the reports, and the
// last one asked for: a page asks for the same look box after box. Never
// freed, so no font outlives the application at exit; emptied when the
// fonts change (an application font added, the system's changed), since a
// fallback may then be another type.
class GuiMeasurers {
public:
    Measurer& of(const Box& box) {
        const BoxLook& look = box.look();
        if (last_ && lastType_.isOf(look)) return *last_;
        lastType_.take(look);
        auto it = made_.find(lastType_);
        if (it == made_.end()) it = made_.try_emplace(lastType_, box, true).first;
        last_ = &it->second;
        return *last_;
    }
    void clear() {
        last_ = nullptr;
        made_.clear();
    }

private:
    std::map<TextType, Measurer> made_;
    TextType lastType_;
    Measurer* last_ = nullptr;
};

GuiMeasurers& guiMeasurers() {
    static auto* made = [] {
        auto* m = new GuiMeasurers;
        if (auto* app = qobject_cast<QGuiApplication*>(qApp))
            QObject::connect(app, &QGuiApplication::fontDatabaseChanged, app, [m] { m->clear(); });
        return m;
    }();
    return *made;
}

// Whether this is the application's thread, asked once per thread and
// application rather than for every box.
bool onGuiThread() {
    thread_local const QCoreApplication* asked = nullptr;
    thread_local bool gui = false;
    if (qApp != asked) {
        asked = qApp;
        gui = qApp && QThread::currentThread() == qApp->thread();
    }
    return gui;
}

template <class F>
QString withMeasurer(const Box& box, F&& fit) {
    if (!onGuiThread()) {
        Measurer once(box, false);
        return fit(once);
    }
    return fit(guiMeasurers().of(box));
}

}  // namespace

QFont boxFont(const Box& box, double pointSize) {
    const BoxLook& look = box.look();
    QFont f(look.family);
    f.setStyleHint(look.family.contains(QLatin1String("Mono")) ? QFont::TypeWriter : QFont::SansSerif);
    f.setPointSizeF(pointSize);
    f.setBold(look.bold);
    f.setItalic(look.italic);
    f.setUnderline(look.underline);
    return f;
}

QString fitToWidth(const QString& text, const Box& box) {
    return withMeasurer(box, [&](Measurer& measurer) {
        if (!text.contains(u'\n')) return measurer.fit(text, box.rect.width());
        QStringList lines = text.split(u'\n');
        for (QString& line : lines) line = measurer.fit(line, box.rect.width());
        return lines.join(u'\n');
    });
}

}  // namespace vkd::report
