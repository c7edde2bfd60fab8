#pragma once

// The read-only grids of the look-ups and association pages: the rows of a
// query held in memory, columns that name a field or draw their own text,
// and title colours.

#include "platform/db/Field.h"
#include "platform/grid/ColumnFit.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QTableView;

namespace vkd::db {
class Query;
}

namespace vkd::masterdata {

// One row of a grid: the fields of the query's row, by name.
class LookupRow {
public:
    LookupRow() = default;
    // Empty text for a name the query did not select.
    QString text(const QString& field) const;
    // The field itself (money, integers); a NULL field for an unknown name.
    db::Field field(const QString& name) const;
    bool has(const QString& name) const;

private:
    friend class LookupModel;
    std::shared_ptr<const QHash<QString, int>> index_;
    std::vector<db::Field> fields_;
    const db::Dialect* dialect_ = nullptr;
};

// One grid column: its title, what a title click orders by, and how its
// cells are drawn (text at the cell's left edge plus `offset` pixels, two
// pixels below its top).
struct LookupColumn {
    QString title;
    QStringList orderBy;  // fixed column names; empty: the click adds no order
    std::function<QString(const LookupRow&)> text;
    std::function<int(const LookupRow&)> offset = [](const LookupRow&) { return 2; };
    std::function<bool(const LookupRow&)> bold;
    QColor background;
    int width = 0;  // pixels; 0: the grid's default
    bool right = false;  // text ends `offset` pixels from the cell's right edge
    grid::ColumnKind kind = grid::ColumnKind::Text;

    // A column that shows `field` and orders by `orderBy` (the field itself
    // when not given).
    static LookupColumn of(const QString& field, const QString& title, QStringList orderBy = {});
    // A column that draws its own text.
    static LookupColumn drawn(const QString& title, std::function<QString(const LookupRow&)> text,
                              QStringList orderBy = {});
    LookupColumn at(int pixels) const;
    LookupColumn at(std::function<int(const LookupRow&)> pixels) const;
    LookupColumn inBold(std::function<bool(const LookupRow&)> when) const;
    LookupColumn filled(const QColor& colour) const;
    LookupColumn wide(int pixels) const;
    // Amounts, right-aligned two pixels from the right edge, never cut.
    LookupColumn amount() const;
    // Dates, never cut.
    LookupColumn date() const;
    // Figures of `kind` where the form places them (never cut).
    LookupColumn holding(grid::ColumnKind kind) const;
};

// Title colours of the look-up grids (colour numbers, red in the low byte).
constexpr qint64 kTitleColour = 15262695;
constexpr qint64 kSortedTitleColour = 15648449;
// Background of the look-up grids.
constexpr qint64 kGridColour = 13828095;

class LookupModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit LookupModel(QObject* parent = nullptr);

    void setColumns(std::vector<LookupColumn> columns);
    const std::vector<LookupColumn>& columns() const { return columns_; }
    // Takes every row of the open query.
    void load(db::Query& query);
    // Reads `query`, an ordered SELECT not yet run, a page at a time: the
    // first page now, the next whenever the grid reaches the last row read
    // (fetchMore), so a long table costs what the user looks at. The query
    // is kept and run again per page; the order must be total, or a row
    // could show on two pages.
    void loadPaged(db::Query& query, int pageRows = kPageRows);
    // Keeps the rows read and reads no further page.
    void stopReading() { paged_ = nullptr; }
    void clear();
    static constexpr int kPageRows = 100;

    const LookupRow& row(int r) const { return rows_.at(size_t(r)); }
    int rows() const { return int(rows_.size()); }
    QString cellText(int r, int column) const;

    // The title drawn in the light-blue "sorted" colour; -1: none.
    void setSortedColumn(int column);
    int sortedColumn() const { return sorted_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // The pixel offset of a cell's text.
    static constexpr int OffsetRole = Qt::UserRole + 1;
    // Whether a cell's text is right-aligned.
    static constexpr int RightRole = Qt::UserRole + 2;

private:
    std::vector<LookupRow> rowsOf(db::Query& query) const;
    std::vector<LookupRow> readPage();

    std::vector<LookupColumn> columns_;
    std::vector<LookupRow> rows_;
    int sorted_ = -1;
    db::Query* paged_ = nullptr;  // while rows remain to be read
    int pageRows_ = kPageRows;
};

// Makes `view` a read-only row-select grid over `model`, drawn at the
// columns' offsets; `colour` is its background (a colour number, or -1).
void setUpGrid(QTableView* view, LookupModel* model, qint64 colour = -1);
// The model's columns on `view`'s column fit (grid::ColumnFit): none
// narrower than its title, amounts and dates whole.
void applyColumnWidths(QTableView* view, const LookupModel& model);

}  // namespace vkd::masterdata
