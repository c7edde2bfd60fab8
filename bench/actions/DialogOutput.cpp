/*
 * Runs a report dialog's button press under a capture, then reads lines, bands and amounts back
 * out of what was captured.
 */
#include "bench/actions/DialogOutput.h"

#include "bench/actions/Action.h"
#include "reports/ReportDialog.h"
#include "reports/TextReport.h"

#include <QFile>

#include <stdexcept>

namespace vkd::bench {

std::function<void(ActionDatabase&)> removesTextReport(const QString& extension) {
    // The path is worked out at each call, and a file that is already absent is no error.
    return [extension](ActionDatabase&) { QFile::remove(reports::textReportPath(extension)); };
}

DialogOutput DialogOutput::of(const std::function<void()>& press) {
    // Must be alive before the press, since the output is read from it afterwards.
    reports::OutputCapture capture;
    actionStarts();
    press();
    resultReady();
    if (capture.documents.empty() && capture.texts.empty()) throw std::runtime_error("the dialog gave no report");
    return {std::move(capture.documents), std::move(capture.texts)};
}

QStringList DialogOutput::textLines() const {
    QStringList out;
    for (const TextFileContent& t : texts) out << t.lines();
    return out;
}

// The pointers lead into this object's documents, so they hold only while it lives unchanged.
std::vector<const report::PlacedBand*> DialogOutput::bands(const QString& name) const {
    std::vector<const report::PlacedBand*> out;
    for (const report::Document& d : documents)
        for (const report::Page& p : d.pages)
            for (const report::PlacedBand& b : p.bands)
                if (b.name == name && !b.repeat) out.push_back(&b);
    return out;
}

Money shownAmount(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty()) return Money();
    // The last separator is the decimal one, whichever the mask used.
    const qsizetype dot = t.lastIndexOf(QLatin1Char('.')), comma = t.lastIndexOf(QLatin1Char(','));
    // "1.234,56" has its comma at 5 and dot at 1, so dots go and "1234.56" is parsed.
    const QChar decimal = comma > dot ? QLatin1Char(',') : QLatin1Char('.');
    t.remove(decimal == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(','));
    t.replace(decimal, QLatin1Char('.'));
    return Money::parseOrThrow(t);
}

Money endingAmount(const QString& line) {
    const QStringView l = QStringView(line).trimmed();
    // Without a blank, lastIndexOf gives -1 and the whole line is taken.
    return shownAmount(l.mid(l.lastIndexOf(QLatin1Char(' ')) + 1).toString());
}

}  // namespace vkd::bench
