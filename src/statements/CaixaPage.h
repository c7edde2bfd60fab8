#pragma once

#include "platform/report/Report.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace vkd::db {
class Query;
}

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

// The labels of an account line's four figures: day, month, forecast, balance.
using AccountFigureLabels = std::array<vkd::report::Element*, 4>;

struct AccountLine;
// The four figures of `line` into their labels.
void showAccountLine(const AccountFigureLabels& labels, const AccountLine& line);

// The open query's rows, from the current one to the end, as reportRows
// makes them, handed to the layout one at a time: none is kept in a list
// and copied out of it again.
vkd::report::RowSource rowsOf(vkd::db::Query& query, const QStringList& money = {}, const QStringList& dates = {});
// The rows of a list the run keeps, each handed out once.
vkd::report::RowSource rowsOf(const std::vector<vkd::report::Row>& rows);

// The accounts of the chart ("001", C_RE "0") of the revenue and of the
// expense page, each row with its page's grouper code and name (AC_COD,
// AC_DES) and its figures (AccountFigures), in its page's order.
struct CaixaAccounts {
    std::vector<vkd::report::Row> revenue, expense;
};

}  // namespace vkd::statements
