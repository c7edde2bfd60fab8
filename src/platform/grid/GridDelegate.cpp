/*
 * Links the grid's cells to their editors and to the form's own drawing. The view calls
 * createEditor, then setEditorData to fill the editor and setModelData to write it back, while
 * eventFilter sees the editor's keys first and hands those that end or leave the edit to the grid.
 * paint draws the cell in the standard way, through the form's handler, or both. The delegate
 * keeps no state of its own beyond the grid, whose model and drawing settings it reads at each
 * call.
 */
#include "platform/grid/GridDelegate.h"

#include "platform/grid/StringGrid.h"
#include "platform/ui/Guard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

namespace vkd::grid {

GridDelegate::GridDelegate(StringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
    const GridModel* model = grid_->model_;
    const int col = index.column();
    // Asked per cell, not per column: a null editor means the view opens nothing.
    if (!model->isEditable(col, model->gridRow(index))) return nullptr;
    QWidget* editor = createCellEditor(model->editor(col), model->maxLength(col), model->alignment(col), parent);
    if (editor) grid_->editorOpened(editor, index);
    return editor;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (CellEditorWidget* cell = cellEditorOf(editor)) cell->setCellText(index.data(Qt::EditRole).toString());
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    const CellEditorWidget* cell = cellEditorOf(editor);
    if (!cell) return;
    // The empty text is a value and clears the cell; nullopt leaves the model as it was.
    if (const std::optional<QString> text = cell->cellText()) model->setData(index, *text, Qt::EditRole);
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (!grid_->onDrawCell_) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QPalette::ColorGroup group = (opt.state & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
    DrawCell cell;
    cell.painter = painter;
    cell.rect = opt.rect;
    cell.col = index.column();
    cell.row = grid_->model_->gridRow(index);
    cell.text = opt.text;
    cell.selected = opt.state & QStyle::State_Selected;
    cell.font = opt.font;
    // The handler gets only the horizontal part of the alignment.
    cell.alignment = opt.displayAlignment & Qt::AlignHorizontal_Mask;
    if (cell.selected) {
        cell.background = opt.palette.color(group, QPalette::Highlight);
        cell.textColor = opt.palette.color(group, QPalette::HighlightedText);
    } else {
        // An unselected cell takes the model's own background and text colours where it gives
        // them, else the palette's; a selected one ignores them, so the selection stays visible.
        cell.background = opt.backgroundBrush.style() != Qt::NoBrush ? opt.backgroundBrush.color()
                                                                     : opt.palette.color(group, QPalette::Base);
        const QVariant fg = index.data(Qt::ForegroundRole);
        cell.textColor = fg.canConvert<QBrush>() ? fg.value<QBrush>().color() : opt.palette.color(group, QPalette::Text);
    }
    // Drawn first, so that what the handler paints lies on top of it.
    if (grid_->defaultDrawing_) QStyledItemDelegate::paint(painter, option, index);
    // A copy, so the function being run stays alive even if the handler sets another one on the
    // grid.
    const DrawHandler handler = grid_->onDrawCell_;
    // The pen, font or clip the handler sets must not carry over to the next cell, which uses the
    // same painter.
    painter->save();
    ui::guard([&] { handler(cell); });
    painter->restore();
}

bool GridDelegate::eventFilter(QObject* object, QEvent* event) {
    if (!object->isWidgetType()) return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // The keypad's Enter carries KeypadModifier; without this mask it would not count as a
        // plain Enter below.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter with Shift, Ctrl or Alt is left to the editor.
            if (mods != Qt::NoModifier) return false;
            grid_->enterPressed();
            return true;
        case Qt::Key_Tab:
            grid_->tabPressed(true);
            return true;
        case Qt::Key_Backtab:
            grid_->tabPressed(false);
            return true;
        case Qt::Key_Escape:
            grid_->cancelEdit();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // The row changes only once the cell's text is written. When it is refused the key is
            // still consumed, so the edit stays where it is.
            if (grid_->commitEdit()) {
                // The original key was meant for the editor, so the grid is sent one of its own,
                // with the same modifiers.
                QKeyEvent moved(key->type(), key->key(), key->modifiers());
                QApplication::sendEvent(grid_, &moved);
            }
            return true;
        default:
            return false;
        }
    }
    // Qt asks this before it looks for a shortcut; accepting makes the key arrive as an ordinary
    // KeyPress, where Escape cancels the edit.
    case QEvent::ShortcutOverride: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            event->accept();  // Escape ends the edit, not the form
            return true;
        }
        // An Alt shortcut presses a button: its handler reads the cell, so
        // the typing is written first; text that cannot stand blocks it.
        const bool mnemonic = (key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z) ||
                              (key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9);
        // Alt must be down without Ctrl, because AltGr can be reported as Ctrl+Alt and types
        // characters: Alt+S writes the cell, Ctrl+Alt+E does not.
        const bool alt = (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) == Qt::AltModifier;
        if (alt && mnemonic && !grid_->commitEdit()) {
            event->accept();
            return true;
        }
        // After a successful write the event goes on unaccepted, so the shortcut still fires.
        return false;
    }
    default:
        return false;
    }
}

}  // namespace vkd::grid
