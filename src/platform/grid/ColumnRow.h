#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

class QLabel;
class QTableView;

namespace vkd::grid {

// A row of boxes that stand under (or over) a grid's columns: the totals of
// a grid ("TOTAIS" under ENTRADAS, SAÍDAS, TRANSFERÊNCIAS), the titles of a
// grid without a title row. Each box takes the left edge and width of its
// column as the grid shows it, and follows the column as it is fitted to
// the program's type, resized or scrolled; a box whose column is out of
// sight is hidden. A caption stands in the room before the first box.
// The row is as high as its highest box; its width is the grid's business.
class ColumnRow final : public QWidget {
    Q_OBJECT
public:
    ColumnRow(QTableView* grid, QWidget* parent);

    // `box` stands under column `col` (a child of the row from now on).
    void place(QWidget* box, int col);
    // `caption` fills the room from the grid's left edge to the first box,
    // its text aligned there by `alignment` (left or right).
    void setCaption(QLabel* caption, Qt::Alignment alignment = Qt::AlignLeft);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Places the boxes now (done by itself on every change of the grid).
    void arrange();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Box {
        QPointer<QWidget> widget;
        int col;
    };
    QPointer<QTableView> grid_;
    std::vector<Box> boxes_;
    QPointer<QLabel> caption_;
};

}  // namespace vkd::grid
