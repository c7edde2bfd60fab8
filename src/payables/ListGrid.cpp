/*
 * Shows the rows of a query in a table whose cells are painted by the form's own column
 * descriptions. setColumns() keeps those descriptions and gives the model matching titles; load()
 * then fills the model, and ListDelegate paints each cell by looking up the column and row through
 * the grid. Column positions in columns_ and in the model must therefore agree. Clicks pass to the
 * handlers the form sets, which run inside ui::guard.
 */
#include "payables/ListGrid.h"

#include "platform/db/Query.h"
#include "platform/grid/CellDrawing.h"
#include "platform/ui/Guard.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

namespace vkd::payables {

ListColumn ListColumn::field(const QString& name, const QString& title, int width, Qt::Alignment alignment) {
    ListColumn c;
    c.title = title;
    c.width = width;
    c.alignment = alignment;
    c.text = [name](const LookupRow& r) { return r.text(name); };
    return c;
}

// The text is made exactly as in field(); only the kind differs.
ListColumn ListColumn::date(const QString& name, const QString& title, int width, Qt::Alignment alignment) {
    return field(name, title, width, alignment).holding(grid::ColumnKind::Date);
}

ListColumn ListColumn::money(const QString& name, const QString& title, int width) {
    ListColumn c;
    c.title = title;
    c.width = width;
    c.alignment = Qt::AlignRight;
    c.text = [name](const LookupRow& r) { return r.field(name).asMoney().format(u"#,##0.00"); };
    c.kind = grid::ColumnKind::Amount;
    return c;
}

// Works on a copy, so it can be chained on a temporary and leaves the original column as it was.
ListColumn ListColumn::holding(grid::ColumnKind k) const {
    ListColumn c = *this;
    c.kind = k;
    return c;
}

// Vertical flags in `alignment` are dropped, since `top` alone sets the height. Both sides shrink
// by `side`: a cell 80 pixels wide with side 2 leaves 76 for the text.
void drawCellText(QPainter& painter, const QRect& rect, const QString& text, Qt::Alignment alignment, int top,
                  int side) {
    grid::drawCellText(painter, rect.adjusted(side, top, -side, 0), text,
                       (alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
}

namespace {

class ListDelegate : public QStyledItemDelegate {
public:
    explicit ListDelegate(ListGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // With the text emptied, the style draws only background, selection and focus; otherwise
        // the text would be painted twice.
        opt.text.clear();
        const QWidget* w = opt.widget;
        QStyle* style = w ? w->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
        // A model row past the loaded ones has no record to read, so it keeps just its background.
        if (index.row() >= grid_->rows()) return;
        const ListColumn& c = grid_->column(index.column());
        const LookupRow& row = grid_->row(index.row());
        painter->save();
        painter->setFont(opt.font);
        const bool selected = opt.state & QStyle::State_Selected;
        QColor pen = opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        // A column's own colour gives way on selected rows, where it might not stand out from the
        // highlight.
        if (c.colour.isValid() && !selected) pen = c.colour;
        painter->setPen(pen);
        // Keeps a form's drawing from spilling into the neighbouring cells.
        painter->setClipRect(opt.rect);
        // A form's drawing is a handler like any other: nothing thrown leaves
        // the paint event.
        ui::guard([&] {
            if (c.draw)
                c.draw(*painter, opt.rect, row);
            else if (c.text)
                drawCellText(*painter, opt.rect, c.text(row), c.alignment);
        });
        painter->restore();
    }

private:
    ListGrid* grid_;
};

}  // namespace

ListGrid::ListGrid(QWidget* parent, bool severalRows) : QTableView(parent), model_(new masterdata::LookupModel(this)) {
    masterdata::setUpGrid(this, model_);
    setItemDelegate(new ListDelegate(this));
    // Set after setUpGrid(), so that the form's choice is the one that holds.
    setSelectionMode(severalRows ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        // The handler is tested at each click, so it may be set or replaced at any time; it gets
        // no row and has to ask current().
        if (index.isValid() && onDoubleClick_) ui::guard(onDoubleClick_);
    });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (onTitleClick_) ui::guard([this, section] { onTitleClick_(section); });
    });
}

void ListGrid::setColumns(std::vector<ListColumn> columns) {
    columns_ = std::move(columns);
    std::vector<masterdata::LookupColumn> titles;
    for (const ListColumn& c : columns_) {
        masterdata::LookupColumn title = masterdata::LookupColumn::drawn(c.title, c.text).wide(c.width);
        title.kind = c.kind;
        titles.push_back(std::move(title));
    }
    model_->setColumns(std::move(titles));
    masterdata::applyColumnWidths(this, *model_);
}

void ListGrid::setRowHeight(int pixels) { verticalHeader()->setDefaultSectionSize(pixels); }

void ListGrid::load(db::Query& query) {
    model_->load(query);
    // Set only once the model has loaded: if that throws, the list keeps its former state.
    open_ = true;
    if (rows() > 0) setCurrent(0);
}

void ListGrid::clear() {
    model_->clear();
    open_ = false;
}

int ListGrid::current() const {
    const QModelIndex i = currentIndex();
    return i.isValid() && i.row() < rows() ? i.row() : -1;
}

void ListGrid::setCurrent(int r) {
    // An out-of-range row leaves the selection alone, so the -1 of a failed find() can be passed
    // straight in.
    if (r < 0 || r >= rows()) return;
    const QModelIndex i = model_->index(r, 0);
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(i);
}

int ListGrid::find(const std::function<bool(const LookupRow&)>& matches) const {
    for (int r = 0; r < rows(); ++r)
        if (matches(row(r))) return r;
    return -1;
}

std::vector<int> ListGrid::selectedRows() const {
    std::vector<int> out;
    // Qt promises no order for the selected rows, hence the sort.
    for (const QModelIndex& i : selectionModel()->selectedRows()) out.push_back(i.row());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace vkd::payables
