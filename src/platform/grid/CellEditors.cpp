/*
 * Creates the line edits used to edit a cell, one class per kind of value. Each is both a
 * QLineEdit and a CellEditorWidget: through the latter, text is put in and read back, and
 * refusal() gives the message for content that cannot be accepted. createCellEditor() returns the
 * plain widget and cellEditorOf() recovers the other interface from it.
 */
#include "platform/grid/CellEditors.h"

#include "platform/db/MoneyLimit.h"
#include "platform/grid/CellText.h"
#include "platform/grid/GridMessages.h"
#include "platform/ui/FieldBehaviour.h"
#include "platform/ui/MaskedEdit.h"

#include <QLineEdit>

namespace vkd::grid {

namespace {

class TextCellEditor final : public QLineEdit, public CellEditorWidget {
public:
    using QLineEdit::QLineEdit;
    void setCellText(const QString& text) override { setText(text); }
    std::optional<QString> cellText() const override { return text(); }
    // Text is accepted as it stands, cellText() always having a value, so there is no message to
    // give.
    QString refusal() const override { return {}; }
};

class MoneyCellEditor final : public ui::FieldBehaviour<QLineEdit>, public CellEditorWidget {
public:
    using FieldBehaviour::FieldBehaviour;
    void setCellText(const QString& text) override { setText(text); }
    std::optional<QString> cellText() const override { return moneyCellText(text()); }
    QString refusal() const override {
        QString digits = text().trimmed();
        // The limit is checked on the bare amount: "-1,234.50" is tested as "1234.50". Beyond the
        // limit the user is told so; anything else gets the general message for an invalid amount.
        digits.remove(QLatin1Char(',')).remove(QLatin1Char('-'));
        return db::typedBeyondMoneyLimit(digits) ? db::moneyBeyondLimitText() : GridMessages::ValorInvalido;
    }

protected:
    // A comma becomes the decimal point; acceptsChar() does not list the comma itself.
    QChar translateChar(QChar c) const override { return c == u',' ? QChar(u'.') : c; }
    bool acceptsChar(QChar c) const override { return c == u'-' || c == u'.' || (c >= u'0' && c <= u'9'); }
};

class DateCellEditor final : public ui::FieldBehaviour<ui::MaskedEdit>, public CellEditorWidget {
public:
    explicit DateCellEditor(QWidget* parent) : FieldBehaviour(parent) {
        // The slashes belong to the mask, which is why acceptsChar() lets only digits through.
        setEditMask(QStringLiteral("99/99/9999;1; "));
    }
    void setCellText(const QString& text) override { setText(text); }
    std::optional<QString> cellText() const override { return dateCellText(text()); }
    QString refusal() const override { return GridMessages::DataInvalida; }

protected:
    bool acceptsChar(QChar c) const override { return c >= u'0' && c <= u'9'; }
};

}  // namespace

QWidget* createCellEditor(CellEditor kind, int maxLength, Qt::Alignment alignment, QWidget* parent) {
    QLineEdit* editor = nullptr;
    switch (kind) {
    // No widget is made for a cell without an editor, so callers must expect null.
    case CellEditor::None:
        return nullptr;
    case CellEditor::Text:
        editor = new TextCellEditor(parent);
        // Zero or less leaves the field's default length; the other kinds ignore maxLength.
        if (maxLength > 0) editor->setMaxLength(maxLength);
        break;
    case CellEditor::Money:
        editor = new MoneyCellEditor(parent);
        break;
    case CellEditor::Date:
        editor = new DateCellEditor(parent);
        break;
    }
    editor->setFrame(false);
    editor->setAlignment(alignment);
    return editor;
}

// The two bases are unrelated, so the cast is resolved at run time; a null widget or one not made
// by these classes' kind gives null.
CellEditorWidget* cellEditorOf(QWidget* editor) { return dynamic_cast<CellEditorWidget*>(editor); }

}  // namespace vkd::grid
