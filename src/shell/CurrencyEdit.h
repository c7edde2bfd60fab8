#pragma once

#include "platform/core/Money.h"
#include "platform/ui/FieldBehaviour.h"

#include <QLineEdit>

// The money field. "." and "," both type the decimal point. When left, the
// value is negative when the text holds "-" or "("; its digits and decimal
// point are read exactly as Value; text that is no amount (empty included)
// only beeps and keeps the previous Value. The text then shows Value in
// DisplayFormat (",0.00;(,0.00)": 1,234.50 and (1,234.50)). An amount beyond
// what the database stores (db::kMoneyLimit) is refused with a message: the
// previous Value is shown again, the field keeps the focus and the form's
// exit handler does not run.
class TCurrencyEdit : public vkd::ui::FieldBehaviour<QLineEdit> {
    Q_OBJECT
public:
    explicit TCurrencyEdit(QWidget* parent = nullptr);

    vkd::Money Value() const { return value_; }
    // Redisplays only when the value changes, so a typed text not yet read
    // stays on screen when the same value is set again.
    void setValue(vkd::Money value);
    const QString& DisplayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString& format);

protected:
    QChar translateChar(QChar c) const override;
    bool acceptsChar(QChar c) const override;
    bool normalise() override;

private:
    void display();

    vkd::Money value_;
    QString displayFormat_;
};
