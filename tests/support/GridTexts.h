#pragma once

// What a user would see cut in a grid: an amount or a date that its column
// cannot show whole or that lies past the grid's visible width, and a text
// that runs past its cell (clipped there, with no "…" to say so). The
// program's string grids are filled with the widest values of their
// columns' kinds before they are drawn; every grid is looked at as it
// stands when it holds more rows than it shows (its scroll bar on).

#include <QStringList>

class QTableView;

namespace vkd::test {

// One line per finding, naming the grid, the column and the text.
QStringList gridFindings(QTableView& grid);

}  // namespace vkd::test
