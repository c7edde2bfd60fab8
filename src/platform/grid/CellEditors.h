#pragma once

#include <QString>
#include <Qt>
#include <optional>

class QWidget;

namespace vkd::grid {

// The editor a column asks for. None: the column is read-only.
enum class CellEditor { None, Text, Money, Date };

// What the grid asks of the editor it opened on a cell.
class CellEditorWidget {
public:
    virtual ~CellEditorWidget() = default;
    virtual void setCellText(const QString& text) = 0;
    // The text the cell takes; nothing when what was typed cannot stand.
    virtual std::optional<QString> cellText() const = 0;
    // What the user is told when cellText gives nothing.
    virtual QString refusal() const = 0;
};

// Text: a line edit, at most `maxLength` characters (0: any). Money: digits,
// "-" and one decimal point ("," types it too), left as "#0.00". Date: the
// mask "99/99/9999;1; ", left as "dd/mm/yyyy".
QWidget* createCellEditor(CellEditor kind, int maxLength, Qt::Alignment alignment, QWidget* parent);
CellEditorWidget* cellEditorOf(QWidget* editor);

}  // namespace vkd::grid
