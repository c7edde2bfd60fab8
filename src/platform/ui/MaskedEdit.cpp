#include "platform/ui/MaskedEdit.h"

namespace vkd::ui {

MaskedEdit::MaskedEdit(QWidget* parent) : QLineEdit(parent) {}

MaskedEdit::MaskedEdit(const QString& editMask, QWidget* parent) : QLineEdit(parent) {
    setEditMask(editMask);
}

void MaskedEdit::setEditMask(const QString& editMask) {
    editMask_ = editMask;
    format_ = MaskFormat::parse(editMask);
    setInputMask(format_.qtMask());
}

QString MaskedEdit::text() const {
    return format_.isEmpty() ? QLineEdit::text() : format_.textOf(displayText());
}

void MaskedEdit::setText(const QString& text) {
    if (format_.isEmpty() || format_.blank() == u' ' || text.size() != format_.length()) {
        QLineEdit::setText(text);
        return;
    }
    // A full text with its literals: its blanks are spaces, the mask's blank
    // may be another character.
    QString shown = text;
    for (int p = 0; p < shown.size(); ++p) {
        if (!format_.isLiteralAt(p) && shown[p] == u' ') shown[p] = format_.blank();
    }
    QLineEdit::setText(shown);
}

}  // namespace vkd::ui
