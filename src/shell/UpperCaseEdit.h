#pragma once

#include "platform/ui/FieldBehaviour.h"

#include <QLineEdit>

namespace vkd::shell {

// The log-in panel's user and password fields: what is typed becomes upper
// case, at most `maxLength` characters; bold while current, like every field.
class UpperCaseEdit : public vkd::ui::FieldBehaviour<QLineEdit> {
public:
    explicit UpperCaseEdit(int maxLength, QWidget* parent = nullptr) : FieldBehaviour(parent) {
        setMaxLength(maxLength);
        // Pasted text too.
        connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
            const QString upper = text.toUpper();
            if (upper == text) return;
            const int cursor = cursorPosition();
            setText(upper);
            setCursorPosition(cursor);
        });
    }

protected:
    QChar translateChar(QChar c) const override { return c.toUpper(); }
};

}  // namespace vkd::shell
