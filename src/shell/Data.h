#pragma once

#include "platform/ui/FieldBehaviour.h"
#include "platform/ui/MaskedEdit.h"

#include <QDate>
#include <QString>
#include <optional>

// The date field, text "dd/mm/yyyy" under the mask "99/99/9999;1; " (empty:
// "  /  /    "). Tag 0: left empty, it receives today's date; any other Tag:
// it may stay empty. When left, a day alone or a day and month are completed
// with the current month and year, two-digit years become 19xx (51-99) or
// 20xx (00-50); an impossible date shows "Data informada, incoerente...",
// empties the field and keeps the focus, and the exit handler does not run.
// Eight digits typed in a row are a whole date and replace the field's text,
// wherever a click left the cursor.
class TDataEdit : public vkd::ui::FieldBehaviour<vkd::ui::MaskedEdit> {
    Q_OBJECT
public:
    static const QString kEditMask;
    static const QString kEmptyText;
    static const QString kIncoherentMessage;

    explicit TDataEdit(QWidget* parent = nullptr);

    int Tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // The text a field holding `text` ends with when left on `today`; nothing
    // when the date is incoherent. A year must have two digits or four (from
    // 1000 on): one or three digits are incoherent, not year 2 or 202.
    static std::optional<QString> normalisedText(const QString& text, int tag, const QDate& today);

    void enterField() override;

    // Refuses the date the field holds as an impossible one, as the field
    // itself does: "Data informada, incoerente...", the field emptied, the
    // focus kept. For a caller whose work on the date would leave the
    // calendar (its next working day, a run of days).
    void refuse();

protected:
    bool acceptsChar(QChar c) const override;
    bool normalise() override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void charRefused() override;

private:
    int tag_ = 0;
    // The digits typed in a row since the last other key, click or entry,
    // and whether they began at the field's first position.
    QString run_;
    bool runFromStart_ = true;
};
