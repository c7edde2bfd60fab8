#pragma once

#include "masterdata/LookupGrid.h"

#include <QColor>
#include <QString>
#include <QTableView>
#include <functional>
#include <vector>

class QPainter;

namespace vkd::db {
class Query;
}

namespace vkd::payables {

using masterdata::LookupRow;

// One column of a list: a line of text placed by its alignment (2 pixels in
// from the edge it leans on, 2 below the top), or a cell the form draws.
struct ListColumn {
    QString title;
    int width = 80;
    std::function<QString(const LookupRow&)> text;
    Qt::Alignment alignment = Qt::AlignLeft;
    QColor colour;  // of the text; invalid: the grid's
    std::function<void(QPainter&, const QRect&, const LookupRow&)> draw;
    grid::ColumnKind kind = grid::ColumnKind::Text;

    // The field as text (dates "dd/mm/yyyy").
    static ListColumn field(const QString& name, const QString& title, int width,
                            Qt::Alignment alignment = Qt::AlignLeft);
    // A date field, never cut.
    static ListColumn date(const QString& name, const QString& title, int width,
                           Qt::Alignment alignment = Qt::AlignLeft);
    // The amount of a field as "#,##0.00", right-aligned, never cut.
    static ListColumn money(const QString& name, const QString& title, int width);
    // The same column holding figures of `kind` (a column the form draws).
    ListColumn holding(grid::ColumnKind kind) const;
};

// The read-only lists of the payables forms: the rows of a query held in
// memory, whole-row selection (several rows where the form allows it), the
// look-ups' title colours. "Open" is what the forms' queries were: a list
// just read is open even when it holds no row; clear() closes it.
class ListGrid : public QTableView {
    Q_OBJECT
public:
    explicit ListGrid(QWidget* parent = nullptr, bool severalRows = false);

    void setColumns(std::vector<ListColumn> columns);
    void setRowHeight(int pixels);

    // Takes every row of the open query.
    void load(db::Query& query);
    void clear();
    bool isOpen() const { return open_; }
    bool isEmpty() const { return rows() == 0; }
    int rows() const { return model_->rows(); }
    const LookupRow& row(int r) const { return model_->row(r); }

    // The current row; -1 when none.
    int current() const;
    void setCurrent(int r);
    // The first row that `matches`; -1 when none.
    int find(const std::function<bool(const LookupRow&)>& matches) const;
    // The rows selected, in list order.
    std::vector<int> selectedRows() const;

    // Every title grey, the one of `sorted` light blue (-1: none).
    void setSortedColumn(int sorted) { model_->setSortedColumn(sorted); }

    void setOnDoubleClick(std::function<void()> handler) { onDoubleClick_ = std::move(handler); }
    void setOnTitleClick(std::function<void(int column)> handler) { onTitleClick_ = std::move(handler); }

    const ListColumn& column(int c) const { return columns_.at(size_t(c)); }

private:
    masterdata::LookupModel* model_;
    std::vector<ListColumn> columns_;
    std::function<void()> onDoubleClick_;
    std::function<void(int)> onTitleClick_;
    bool open_ = false;
};

// Text in `rect` as the lists place it: `alignment` horizontally, `top`
// pixels below the top, 2 pixels in from the left or right edge (`side`);
// cut with "…" when wider than that room.
void drawCellText(QPainter& painter, const QRect& rect, const QString& text, Qt::Alignment alignment, int top = 2,
                  int side = 2);

}  // namespace vkd::payables
