#pragma once

#include "platform/core/Money.h"
#include "platform/core/TextFile.h"
#include "platform/report/Value.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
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

// What a run leaves: its work rows (the eleven columns of VKDFLUXO_TEMP,
// in the graphic reports' order) and the text report as written.
struct CashFlowResult {
    std::vector<vkd::report::Row> rows;
    Money closing;  // the running balance after the last day
    vkd::TextFileContent text;
};

// The text report's width and extension.
inline constexpr int kCashFlowWidth = 131;
inline const QString kCashFlowExtension = QStringLiteral("431");

// One run: both dates converted first (vkd::ConversionError, and nothing is
// emptied or written), the sources read once, the text report ".431"
// written, and VKDFLUXO_TEMP emptied and given this run's rows in one
// transaction on `connection`. The reports lay out from the result, so a run
// of another user at the same time never shows in this one.
CashFlowResult runCashFlow(db::Connection& connection, const CashFlowOptions& options,
                           const std::function<void(int page)>& pageStarted = {});

// The seven header lines of a page of the ".431" report.
QStringList cashFlowHeader(const CashFlowOptions& options, int page, const QDate& today);

// The weekday as the report shows it: "Dom", "Seg", ... "Sab".
QString weekdayText(const QDate& date);

}  // namespace vkd::statements
