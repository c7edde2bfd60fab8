#pragma once

#include "platform/report/Band.h"
#include "platform/report/Element.h"
#include "platform/report/Value.h"

#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace vkd::report {

enum class Paper { A4, Letter };
enum class Orientation { Portrait, Landscape };

struct PageSetup {
    Paper paper = Paper::A4;
    Orientation orientation = Orientation::Portrait;
    double leftMargin = 10;  // mm
    double topMargin = 10;
    double rightMargin = 10;
    double bottomMargin = 10;

    // Sheet size in millimetres, turned for landscape.
    QSizeF sizeMm() const;
    double bodyWidth() const { return sizeMm().width() - leftMargin - rightMargin; }
};

// Courier-metric type for text-like reports, proportional type otherwise.
inline const QString kMonoFamily = QStringLiteral("Liberation Mono");
inline const QString kSansFamily = QStringLiteral("Liberation Sans");

class Report;

// The report's own before-print: builds and opens its data; `print = false`
// leaves the report out (alone: no page; in a composite job: the next
// report goes on).
struct ReportEvent {
    Report& report;
    bool print = true;
};

// One report definition: page settings, bands, groups, data and events. A
// report is laid out into pages by layout() (Layout.h); it may be laid out
// again, each run starting with its before-print.
class Report {
public:
    explicit Report(QString title = {});
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    QString title;
    PageSetup page;
    Font font{kSansFamily, 8};
    bool printIfEmpty = true;  // without rows: still title, headers, summary
    int copies = 1;
    std::function<void(ReportEvent&)> beforePrint;
    std::function<void(Report&)> afterPrint;

    // The data: fixed rows, read again at every run, or a cursor, read once
    // (set it in beforePrint so that each run has a fresh one).
    void setRows(std::vector<Row> rows);
    void setSource(RowSource source);
    RowSource openRows();

    // Title, page header, column header, detail, summary and page footer:
    // at most one of each. Group bands come with addGroup.
    Band& addBand(BandKind kind, double heightMm, const QString& name = {});
    Band* band(BandKind kind) const;
    Group& addGroup(const QString& name, GroupKey key);
    // A group on one column of the row.
    Group& addGroup(const QString& name, const QString& field);
    const std::vector<std::unique_ptr<Group>>& groups() const { return groups_; }

    // By name, over every band; ReportError when there is none.
    Band& bandNamed(const QString& name) const;
    Element& element(const QString& name) const;

private:
    std::vector<std::unique_ptr<Band>> bands_;
    std::vector<std::unique_ptr<Group>> groups_;
    std::vector<Row> rows_;
    RowSource source_;
};

// Several reports printed as one job, each continuing on the sheet where the
// previous one ended unless one of its bands begins a new sheet. The job's
// preview settings are those of its first report.
class CompositeReport {
public:
    explicit CompositeReport(QString title = {}) : title(std::move(title)) {}

    QString title;
    int copies = 1;

    void add(Report& report) { reports_.push_back(&report); }
    void clear() { reports_.clear(); }
    const std::vector<Report*>& reports() const { return reports_; }

private:
    std::vector<Report*> reports_;
};

}  // namespace vkd::report
