#pragma once

#include "platform/report/Report.h"

#include <QString>
#include <vector>

namespace vkd::statements {

// A column heading of the daily-availability pages: its label's name, text,
// left edge and width (mm); figures are headed on the right.
struct CaixaHead {
    QString name;
    QString text;
    double x;
    double width;
    bool right = false;
};

// The page's own report: A4 portrait, title "Disponibilidade Diária",
// printed also without rows.
void setUpCaixaReport(vkd::report::Report& report);
// The company, "Quovantila", `titulo`, the maker's label, "Emissão:" and
// "Página:" on `band`, 15 mm high; the headings below them at `headsTop`.
void addCaixaHeading(vkd::report::Band& band, const QString& makerLabel);
void addCaixaHeads(vkd::report::Band& band, double top, const std::vector<CaixaHead>& heads);
// The run-time names of the heading: the maker's and the company's.
void fillCaixaHeading(vkd::report::Report& report, const QString& makerLabel);
// A figure label of a total line, right-aligned.
vkd::report::Element& addFigure(vkd::report::Band& band, const QString& name, double x, double width = 22);

struct AccountLine;
// The four figures of `line` into the labels `prefix`2 to `prefix`5.
void showAccountLine(vkd::report::Band& band, const QString& prefix, const AccountLine& line);
// The accounts of the chart ("001", C_RE "0") of the revenue and of the
// expense page, each row with its page's grouper code and name (AC_COD,
// AC_DES), in its page's order.
struct CaixaAccounts {
    std::vector<vkd::report::Row> revenue, expense;
};

}  // namespace vkd::statements
