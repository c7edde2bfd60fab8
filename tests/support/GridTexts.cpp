/*
 * Looks for amounts, dates and texts that a table view's columns would cut. With the vertical
 * scroll bar forced on, a string grid is filled with the widest value of each column's kind, and
 * two passes follow: the first measures the amount and date columns by font metrics, the second
 * compares the texts really painted with the cells they land in. The old cell texts and then the
 * scroll bar policy are put back before the findings return. A view without a column fit or a
 * model yields one finding and is not measured.
 */
#include "support/GridTexts.h"

#include "platform/grid/ColumnFit.h"
#include "platform/grid/StringGrid.h"
#include "support/DrawnTexts.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <vector>

namespace vkd::test {

namespace {

using grid::ColumnKind;

// The widest values a clerk meets, as the program writes them.
QString widest(ColumnKind kind) {
    switch (kind) {
    case ColumnKind::Amount:
    case ColumnKind::LabelledAmount: return QStringLiteral("-999,999,999.99");
    case ColumnKind::Date: return QStringLiteral("28/08/2088");
    // Text leaves the switch for the long company name below, which also serves a kind the switch
    // does not list.
    case ColumnKind::Text: break;
    }
    return QStringLiteral("TRANSPORTADORA E DISTRIBUIDORA DE PEÇAS MERIDIONAL DO NORTE LTDA");
}

QString nameOf(const QTableView& view) {
    return view.objectName().isEmpty() ? QString::fromLatin1(view.metaObject()->className()) : view.objectName();
}

QString titleOf(const QTableView& view, int col) {
    return view.model()->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
}

// Fills a string grid's cells (hidden columns too: an owner-drawn column
// draws from them) and gives the old texts back when it goes.
class Filled {
public:
    explicit Filled(grid::StringGrid* g) : grid_(g) {
        if (!grid_) return;
        // The cap is on the row index, not on the rows filled: with 1 fixed row, rows 1 to 199 are
        // filled at most.
        const int rows = std::min(grid_->rowCount(), 200);
        for (int c = 0; c < grid_->colCount(); ++c)
            for (int r = grid_->fixedRows(); r < rows; ++r) {
                // The old text must be kept before setCell replaces it, since the destructor has
                // nothing else to restore from.
                old_.push_back({c, r, grid_->cell(c, r)});
                grid_->setCell(c, r, widest(grid_->colKind(c)));
            }
    }
    ~Filled() {
        // Without a grid old_ is empty, so the null pointer is not followed here.
        for (const auto& [c, r, text] : old_) grid_->setCell(c, r, text);
    }
    Filled(const Filled&) = delete;
    Filled& operator=(const Filled&) = delete;

private:
    grid::StringGrid* grid_;
    struct Old {
        int col, row;
        QString text;
    };
    std::vector<Old> old_;
};

}  // namespace

QStringList gridFindings(QTableView& view) {
    QStringList out;
    const QString name = nameOf(view);
    const grid::ColumnFit* fit = grid::ColumnFit::of(&view);
    if (!fit || !view.model()) {
        out << name + QStringLiteral(": a grid without the program's column layout");
        return out;
    }
    const Qt::ScrollBarPolicy policy = view.verticalScrollBarPolicy();
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The layout must take in the scroll bar before the viewport's width is read, or the room
    // would be measured too wide.
    QApplication::processEvents();
    {
        // Any other kind of view casts to null and is checked with the contents it has. The
        // enclosing block ends this object's life before the scroll bar policy is restored.
        Filled filled(qobject_cast<grid::StringGrid*>(&view));
        const int room = view.viewport()->width();
        for (int c = 0; c < view.model()->columnCount(); ++c) {
            // Text columns have no widest value to demand, so only the painting pass below judges
            // them.
            if (view.isColumnHidden(c) || fit->kind(c) == ColumnKind::Text) continue;
            const QString value = widest(fit->kind(c));
            // The cash-flow grid draws its totals in bold.
            QFont font = view.font();
            font.setBold(fit->kind(c) == ColumnKind::LabelledAmount);
            // The 4 px are room beyond the text itself: a value 90 px wide needs 94, so a column
            // of 93 is reported.
            const int needed = QFontMetrics(font).horizontalAdvance(value) + 4;
            const int left = view.columnViewportPosition(c);
            const int width = view.columnWidth(c);
            if (width < needed)
                out << QStringLiteral("%1/%2: '%3' needs %4 px, has %5")
                           .arg(name, titleOf(view, c), value)
                           .arg(needed)
                           .arg(width);
            // Both edges count: a column at 380 that is 100 wide ends at 480 and is reported in a
            // viewport of 450.
            if (left < 0 || left + width > room)
                out << QStringLiteral("%1/%2: lies past the visible width (%3 to %4 of %5 px)")
                           .arg(name, titleOf(view, c))
                           .arg(left)
                           .arg(left + width)
                           .arg(room);
        }
        const auto texts = drawnTexts(*view.viewport());
        for (const DrawnText& t : texts) {
            // One pixel inside the text's left edge, so that a text starting right on a border is
            // matched to its own cell.
            const QModelIndex at = view.indexAt(QPoint(int(t.rect.left()) + 1, int(t.rect.center().y())));
            if (!at.isValid() || t.text.trimmed().isEmpty()) continue;
            const QRect cell = view.visualRect(at);
            // QRect::right() is left + width - 1, so a cell at 100 that is 50 wide ends at 149;
            // the tolerance lets a text reach 150.5 before it is reported.
            if (t.rect.right() > cell.right() + 1.5 || t.rect.left() < cell.left() - 1.5)
                out << QStringLiteral("%1/%2: '%3' runs past its cell (%4 to %5, the cell %6 to %7)")
                           .arg(name, titleOf(view, at.column()), t.text)
                           .arg(t.rect.left())
                           .arg(t.rect.right())
                           .arg(cell.left())
                           .arg(cell.right());
        }
    }
    view.setVerticalScrollBarPolicy(policy);
    QApplication::processEvents();
    // Painting findings carry no row, so the same text cut in many rows gives equal lines, of
    // which one is kept.
    out.removeDuplicates();
    return out;
}

}  // namespace vkd::test
