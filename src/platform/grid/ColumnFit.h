#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>
#include <vector>

class QFontMetrics;
class QTableView;

namespace vkd::grid {

// What a column shows. When a grid's columns do not fit its visible width a
// text gives way (it is cut and shows it with "…"); an amount or a date
// never does, as a cut figure reads as another figure.
enum class ColumnKind {
    Text,
    Amount,  // "#,##0.00", up to -999,999,999.99
    Date,    // "dd/mm/yyyy"
    // A caption and an amount in one cell (the cash-flow grid): the caption
    // gives way, down to its "…" (its row says what it is), the amount does
    // not. Seven of them stand side by side on a 1024-pixel screen.
    LabelledAmount,
};

// The widest text a cell of `kind` holds in `metrics`' type, every digit the
// type's widest; empty for a text. A caption's amount is measured in bold,
// as the cash-flow grid draws its totals.
QString widestValue(ColumnKind kind, const QFontMetrics& metrics);

// The room a cell's text leaves on each side, as the grids draw it.
constexpr int kCellTextMargin = 4;

// The column layout of one table view at the program's type. Each column
// keeps its title whole and a figure column its widest value; the widths the
// form asks for are used while they fit the view's visible width, and when
// they do not, the text columns give way first, the widest first, then the
// figures' spare room. The view's minimum width is what its columns keep up
// to the last figure column, so a form's layout never squeezes a figure out
// of sight; the texts after it may lie past the visible width when nothing
// else gives (a grid beside another). The view is laid out again when it is
// resized, its type or style changes, or its columns or titles change.
//
// A fit is a child of its view; ColumnFit::of finds it (the tests check every
// grid of the program through it).
class ColumnFit final : public QObject {
    Q_OBJECT
public:
    explicit ColumnFit(QTableView* view);
    static ColumnFit* of(const QTableView* view);

    int columnCount() const { return int(columns_.size()); }
    void setColumnCount(int count);
    // `width` in pixels as the form sets it: -1 hides the column, 0 takes the
    // header's default.
    void setColumn(int col, int width, ColumnKind kind);
    void setWidth(int col, int width);
    int width(int col) const;
    ColumnKind kind(int col) const;

    // What the column keeps however narrow the view: its title and, for a
    // figure, its widest value with the cell's margins.
    int keptWidth(int col) const;

    // Lays the columns out now (when the last hold goes, while one stands).
    void fit();

    // Holds the layout while a form sets many columns, each of which would
    // lay them all out again: they are laid out once, as the last hold goes.
    class Hold {
    public:
        explicit Hold(ColumnFit* fit);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        QPointer<ColumnFit> fit_;
    };
    // Measures every column again, then lays them out (the header shown or
    // hidden, say).
    void measureAgain();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Column {
        int width = 0;
        ColumnKind kind = ColumnKind::Text;
    };
    // What shaping texts gives, kept until the titles or the type change:
    // measuring is most of a grid's set-up.
    struct TypeWidths {
        int cutMark;     // "W…", the least a cut text keeps
        int ellipsis;    // "…", the least a caption beside its amount keeps
        int amount;      // the widest amount
        int date;        // the widest date
        int boldAmount;  // the widest amount in bold
    };

    int titleWidth(int col) const;
    const TypeWidths& typeWidths() const;
    void forgetTitles(int first, int last);
    void watchModel();
    void keepMinimumWidth(int kept);

    QTableView* view_;
    QPointer<QAbstractItemModel> model_;
    std::vector<Column> columns_;
    mutable std::vector<int> titles_;  // titleWidth of each column, -1 until measured
    mutable std::optional<TypeWidths> type_;
    int floor_ = 0;        // the minimum width the form gave the view
    int ownMinimum_ = -1;  // the minimum width this fit last gave the view
    bool fitting_ = false;
    int holds_ = 0;
    bool held_ = false;  // a layout asked for while held
};

}  // namespace vkd::grid
