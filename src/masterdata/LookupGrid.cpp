/*
 * Keeps a look-up's rows in memory and paints them. A LookupColumn derives a cell's text and look
 * from a LookupRow; LookupModel fills its rows from a query, whole through load or in pages
 * through loadPaged and fetchMore, and OffsetDelegate draws what data() reports. The paging shares
 * one piece of state, paged_: it points to the caller's query while more rows may follow and is
 * null otherwise. That query must therefore stay alive and unchanged until reading has stopped.
 */
#include "masterdata/LookupGrid.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/grid/CellDrawing.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Guard.h"

#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <algorithm>
#include <iterator>

namespace vkd::masterdata {

// Names are matched in upper case, as rowsOf stores them. A field the query did not select gives
// an empty text, not an error, so a misspelt name shows up as a blank column.
QString LookupRow::text(const QString& field) const {
    return has(field) ? fields_[size_t(index_->value(field.toUpper()))].asString() : QString();
}

db::Field LookupRow::field(const QString& name) const {
    if (has(name)) return fields_[size_t(index_->value(name.toUpper()))];
    // A NULL reads alike on every server.
    return db::Field(name, QVariant(), dialect_ ? *dialect_ : db::Dialect::of(db::Provider::Sqlite));
}

bool LookupRow::has(const QString& name) const { return index_ && index_->contains(name.toUpper()); }

// Without an explicit order the column sorts by the field it shows.
LookupColumn LookupColumn::of(const QString& field, const QString& title, QStringList orderBy) {
    LookupColumn c;
    c.title = title;
    c.orderBy = orderBy.isEmpty() ? QStringList{field} : std::move(orderBy);
    c.text = [field](const LookupRow& r) { return r.text(field); };
    return c;
}

// The text is computed in the program, where the server cannot order by it, so the caller names
// the database columns that give the order.
LookupColumn LookupColumn::drawn(const QString& title, std::function<QString(const LookupRow&)> text,
                                 QStringList orderBy) {
    LookupColumn c;
    c.title = title;
    c.orderBy = std::move(orderBy);
    c.text = std::move(text);
    return c;
}

LookupColumn LookupColumn::at(int pixels) const {
    return at([pixels](const LookupRow&) { return pixels; });
}

// The setters return a changed copy, which is what allows chains such as of(...).wide(60); a
// result that is not used changes nothing. The function form lets the offset vary from row to row.
LookupColumn LookupColumn::at(std::function<int(const LookupRow&)> pixels) const {
    LookupColumn c = *this;
    c.offset = std::move(pixels);
    return c;
}

LookupColumn LookupColumn::inBold(std::function<bool(const LookupRow&)> when) const {
    LookupColumn c = *this;
    c.bold = std::move(when);
    return c;
}

LookupColumn LookupColumn::filled(const QColor& colour) const {
    LookupColumn c = *this;
    c.background = colour;
    return c;
}

LookupColumn LookupColumn::wide(int pixels) const {
    LookupColumn c = *this;
    c.width = pixels;
    return c;
}

// Right alignment also changes the meaning of the offset: the delegate then measures it from the
// right edge of the cell.
LookupColumn LookupColumn::amount() const {
    LookupColumn c = holding(grid::ColumnKind::Amount);
    c.right = true;
    return c;
}

LookupColumn LookupColumn::date() const { return holding(grid::ColumnKind::Date); }

LookupColumn LookupColumn::holding(grid::ColumnKind k) const {
    LookupColumn c = *this;
    c.kind = k;
    return c;
}

LookupModel::LookupModel(QObject* parent) : QAbstractTableModel(parent) {}

void LookupModel::setColumns(std::vector<LookupColumn> columns) {
    beginResetModel();
    columns_ = std::move(columns);
    endResetModel();
}

// Expects an open query and reads it to its end. The name index is built once and shared by the
// rows through a shared_ptr, so a row copied out of the model can still find its fields. The
// dialect is a plain pointer and must outlive the rows.
std::vector<LookupRow> LookupModel::rowsOf(db::Query& query) const {
    std::vector<LookupRow> rows;
    const QStringList names = query.fieldNames();
    auto index = std::make_shared<QHash<QString, int>>();
    // If two selected columns differ only in case or share a name, the later one is found under
    // it.
    for (int i = 0; i < names.size(); ++i) index->insert(names[i].toUpper(), i);
    const db::Dialect* dialect = &query.connection().dialect();
    rows.reserve(size_t(query.rowCount()));
    for (query.first(); !query.eof(); query.next()) {
        LookupRow row;
        row.index_ = index;
        row.dialect_ = dialect;
        row.fields_.reserve(size_t(names.size()));
        for (int i = 0; i < names.size(); ++i) row.fields_.push_back(query.field(i));
        rows.push_back(std::move(row));
    }
    return rows;
}

// Takes a query that is already open, unlike loadPaged, which completes the text and opens it
// itself. Dropping paged_ keeps a former paged query from adding rows to this list.
void LookupModel::load(db::Query& query) {
    beginResetModel();
    paged_ = nullptr;
    rows_ = rowsOf(query);
    endResetModel();
}

void LookupModel::loadPaged(db::Query& query, int pageRows) {
    beginResetModel();
    // The number of rows held is the offset of the next page, so the list must be empty before the
    // first page is read.
    rows_.clear();
    paged_ = nullptr;
    // readPage takes a page as full when its size equals pageRows_; with 0, an empty page would
    // count as full and reading would never end.
    pageRows_ = std::max(1, pageRows);
    // The page clause is appended to the text, so ORDER BY must already be its last part, and the
    // text must be rebuilt before the same query is loaded again.
    query.add(query.connection().dialect().rowsPage(QStringLiteral("PAGE_OFFSET"), QStringLiteral("PAGE_ROWS")));
    paged_ = &query;
    try {
        rows_ = readPage();
    } catch (...) {
        // Views wait for the end of a reset, so it is sent on failure too; the model is then empty
        // and asks for no further page.
        endResetModel();
        throw;
    }
    endResetModel();
}

std::vector<LookupRow> LookupModel::readPage() {
    db::Query& q = *paged_;
    // A failed page is not asked for again.
    paged_ = nullptr;
    // With pages of 50 rows the offsets are 0, 50, 100 and so on, taken from the rows already
    // held.
    q.bind(QStringLiteral("PAGE_OFFSET"), qint64(rows_.size())).bind(QStringLiteral("PAGE_ROWS"), pageRows_);
    q.open();
    std::vector<LookupRow> page = rowsOf(q);
    q.close();
    // A short page is the last one. When 100 rows are read in pages of 50, the second page is
    // still full, so a third read follows and returns nothing.
    if (int(page.size()) == pageRows_) paged_ = &q;
    return page;
}

bool LookupModel::canFetchMore(const QModelIndex& parent) const { return !parent.isValid() && paged_; }

void LookupModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    // The grid asks while it paints or scrolls: an error is shown, never
    // thrown into Qt.
    ui::guard([this] {
        std::vector<LookupRow> page = readPage();
        // This is that empty last read: Qt requires the last inserted row not to precede the
        // first, so no insertion may be announced.
        if (page.empty()) return;
        beginInsertRows(QModelIndex(), rows(), rows() + int(page.size()) - 1);
        std::move(page.begin(), page.end(), std::back_inserter(rows_));
        endInsertRows();
    });
}

void LookupModel::clear() {
    beginResetModel();
    paged_ = nullptr;
    rows_.clear();
    endResetModel();
}

// Out-of-range positions and columns without a text function give an empty text, so callers need
// not check first.
QString LookupModel::cellText(int r, int column) const {
    if (r < 0 || r >= rows() || column < 0 || column >= int(columns_.size())) return QString();
    const LookupColumn& c = columns_[size_t(column)];
    return c.text ? c.text(rows_[size_t(r)]) : QString();
}

void LookupModel::setSortedColumn(int column) {
    sorted_ = column;
    // Announces the whole header, because the title that loses the mark must be repainted as well
    // as the one that gains it. Without columns the range would be 0 to -1.
    if (!columns_.empty()) emit headerDataChanged(Qt::Horizontal, 0, int(columns_.size()) - 1);
}

// In a table model cells have no children, so a valid parent must report 0 rows.
int LookupModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows(); }

int LookupModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

QVariant LookupModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows()) return QVariant();
    const LookupColumn& c = columns_[size_t(index.column())];
    const LookupRow& r = rows_[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole: return cellText(index.row(), index.column());
    case Qt::FontRole:
        if (c.bold && c.bold(r)) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return QVariant();
    case Qt::BackgroundRole: return c.background.isValid() ? QVariant(c.background) : QVariant();
    // Columns that set no offset are drawn two pixels from the edge.
    case OffsetRole: return c.offset ? c.offset(r) : 2;
    case RightRole: return c.right;
    default: return QVariant();
    }
}

QVariant LookupModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Row headers and sections out of range get Qt's default; the checks also protect the access
    // to columns_ below.
    if (orientation != Qt::Horizontal || section < 0 || section >= int(columns_.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole: return columns_[size_t(section)].title;
    case Qt::BackgroundRole:
        return ui::colorFromNumber(section == sorted_ ? kSortedTitleColour : kTitleColour);
    default: return QVariant();
    }
}

namespace {

// Draws each cell's text at its column's offset, two pixels below the top.
class OffsetDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Lets the style draw the cell with its text removed, which keeps background and selection,
    // and then draws the text itself. The text must be saved before it is cleared, or nothing
    // would be left to draw.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        const QWidget* w = opt.widget;
        QStyle* style = w ? w->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
        const int offset = index.data(LookupModel::OffsetRole).toInt();
        painter->save();
        painter->setFont(opt.font);
        painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                             : QPalette::Text));
        // An offset of 10 moves left-aligned text 10 pixels in from the left edge, and
        // right-aligned text 10 pixels in from the right; the opposite side keeps a margin of 2.
        if (index.data(LookupModel::RightRole).toBool())
            grid::drawCellText(*painter, opt.rect.adjusted(2, 2, -offset, 0), text, Qt::AlignRight | Qt::AlignTop);
        else
            grid::drawCellText(*painter, opt.rect.adjusted(offset, 2, -2, 0), text, Qt::AlignLeft | Qt::AlignTop);
        painter->restore();
    }
};

}  // namespace

// A negative colour leaves the view's own background. The model must outlive its use by the view,
// which does not take ownership of it.
void setUpGrid(QTableView* view, LookupModel* model, qint64 colour) {
    view->setModel(model);
    view->setItemDelegate(new OffsetDelegate(view));
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSortingEnabled(false);  // the server orders; titles re-query
    view->verticalHeader()->setVisible(false);
    view->verticalHeader()->setDefaultSectionSize(19);
    view->horizontalHeader()->setSectionsClickable(true);
    view->horizontalHeader()->setHighlightSections(false);
    if (colour >= 0) {
        QPalette p = view->palette();
        p.setColor(QPalette::Base, ui::colorFromNumber(colour));
        view->setPalette(p);
    }
    applyColumnWidths(view, *model);
}

void applyColumnWidths(QTableView* view, const LookupModel& model) {
    // Reuses the fit already attached to the view, since this runs from setUpGrid and again
    // whenever a look-up sets its columns.
    grid::ColumnFit* fit = grid::ColumnFit::of(view);
    if (!fit) fit = new grid::ColumnFit(view);
    const auto& columns = model.columns();
    fit->setColumnCount(int(columns.size()));
    for (int i = 0; i < int(columns.size()); ++i) fit->setColumn(i, columns[size_t(i)].width, columns[size_t(i)].kind);
}

}  // namespace vkd::masterdata
