#pragma once

#include "platform/ui/MaskFormat.h"

#include <QLineEdit>

namespace vkd::ui {

// A line edit with an edit mask in the original syntax (see MaskFormat).
// Every masked field of the program is one of these. Read and write it
// through this class: text() gives the original's text with blanks in place
// (QLineEdit::text() would drop them).
class MaskedEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskedEdit(QWidget* parent = nullptr);
    explicit MaskedEdit(const QString& editMask, QWidget* parent = nullptr);

    // An empty mask makes this a plain line edit.
    void setEditMask(const QString& editMask);
    const QString& editMask() const { return editMask_; }
    const MaskFormat& maskFormat() const { return format_; }

    QString text() const;
    // Accepts the text with or without the literals.
    void setText(const QString& text);

private:
    QString editMask_;
    MaskFormat format_;
};

}  // namespace vkd::ui
