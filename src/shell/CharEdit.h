#pragma once

#include "platform/ui/FieldBehaviour.h"

#include <QLineEdit>

// The code field. Tag 0: digits only, zero-filled on the left; Tag above 0:
// any character, zeros on the left; Tag below 0: any character, zeros on the
// right. When left, the text is trimmed and, unless empty, filled with "0" up
// to MaxLength (0: no filling; a longer text stays as it is).
class TTextEdit : public vkd::ui::FieldBehaviour<QLineEdit> {
    Q_OBJECT
    Q_PROPERTY(int Tag READ Tag WRITE setTag)
public:
    explicit TTextEdit(QWidget* parent = nullptr);

    int Tag() const { return tag_; }
    void setTag(int tag);
    // Also the most characters the field takes; 0 is no limit.
    int MaxLength() const { return maxLength_; }
    void setMaxLength(int maxLength);

protected:
    // A digits-only field's widest digit as many times as it takes.
    QString widestText(const QFontMetrics& metrics) const override;
    bool acceptsChar(QChar c) const override;
    bool normalise() override;

private:
    int tag_ = 0;
    int maxLength_ = 0;
};
