#pragma once

#include "platform/ui/FieldBehaviour.h"

#include <QLineEdit>

// The integer field. When left, "-", "." and the digits of the text are kept
// and read as an integer that becomes Value; text that is no integer only
// beeps and keeps the previous Value. The text then shows Value as a plain
// integer (DisplayFormat is kept but not applied).
class TIntEdit : public vkd::ui::FieldBehaviour<QLineEdit> {
    Q_OBJECT
public:
    explicit TIntEdit(QWidget* parent = nullptr);

    int Value() const { return value_; }
    // Redisplays only when the value changes.
    void setValue(int value);
    const QString& DisplayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString& format);

protected:
    bool acceptsChar(QChar c) const override;
    bool normalise() override;

private:
    void display();

    int value_ = 0;
    QString displayFormat_;
};
