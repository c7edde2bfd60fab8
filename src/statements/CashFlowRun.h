#pragma once

#include "platform/core/Money.h"
#include "platform/core/TextFile.h"
#include "platform/report/Value.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <future>
#include <memory>
#include <vector>

namespace vkd::db {
class Connection;
}

namespace vkd::statements {

// The choices of one cash-flow run.
struct CashFlowOptions {
    QString company;   // empresa_atual
    QString registry;  // empresa_cadastros: the clients' company
    QString firstText, lastText;  // the date edits, "dd/mm/yyyy"
    Money opening;
    bool detailed = false;
    bool condensed = true;
};

// One work row in the columns of VKDFLUXO_TEMP (the summary's go there
// too); F_EMP is the run's company.
struct CashFlowWorkRow {
    QDate day;                    // F_DAT
    QString document;             // F_DOC
    std::array<Money, 6> values;  // F_VL1 to F_VL6
    QString description;          // F_DES
    char seq = '0';               // F_SEQ
};

// What a run leaves: its work rows (in the graphic reports' order: day,
// F_SEQ, F_DOC, each kind of a day in the text's order) and the text report
// as written.
struct CashFlowResult {
    QString company;
    std::shared_ptr<const std::vector<CashFlowWorkRow>> rows = std::make_shared<std::vector<CashFlowWorkRow>>();
    Money closing;  // the running balance after the last day
    vkd::TextFileContent text;
};

// The work rows as a report form reads them, one at a time: `columns`, any
// of the eleven of VKDFLUXO_TEMP by name, and nothing else. The source
// holds the rows it reads, so it may run on a thread of its own.
vkd::report::RowSource cashFlowRowSource(const CashFlowResult& result, const QStringList& columns);

// The text report's width and extension.
inline constexpr int kCashFlowWidth = 131;
inline const QString kCashFlowExtension = QStringLiteral("431");

// One run: both dates converted first (vkd::ConversionError, and nothing is
// emptied or written), the sources read once, the text report ".431"
// written, and for the summary layout VKDFLUXO_TEMP emptied and given this
// run's rows in one transaction on `connection`; the detailed layout writes
// no table. The reports lay out from the result, so a run of another user
// at the same time never shows in this one.
CashFlowResult runCashFlow(db::Connection& connection, const CashFlowOptions& options,
                           const std::function<void(int page)>& pageStarted = {});

// The same run for the graphic path: the result without its text at once,
// the text report written on a thread of its own meanwhile, while the
// caller lays out the pages; `text` gives it as written, or throws what
// writing it threw. It tells no page started: pagi counts the sheets.
CashFlowResult runCashFlowBeside(db::Connection& connection, const CashFlowOptions& options,
                                 std::future<vkd::TextFileContent>& text);

// The seven header lines of a page of the ".431" report.
QStringList cashFlowHeader(const CashFlowOptions& options, int page, const QDate& today);

// The weekday as the report shows it: "Dom", "Seg", ... "Sab".
QString weekdayText(const QDate& date);

}  // namespace vkd::statements
