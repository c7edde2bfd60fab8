#pragma once

#include <QStyledItemDelegate>

namespace vkd::grid {

class StringGrid;

// Opens the editor the cell's column asks for, writes back only text that
// can stand in the cell, gives the grid the keys that end an edit, and calls
// the form's drawing handler.
class GridDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridDelegate(StringGrid* grid);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    // Replaces the default filter: an editor that loses the focus stays open
    // (the grid writes it when it is left), and Enter, Tab, Escape and the
    // row keys are the grid's.
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    StringGrid* grid_;
};

}  // namespace vkd::grid
