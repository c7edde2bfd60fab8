/*
 * Keeps an element's caption and the value behind it in step: a setter that changes one also sets
 * or clears the other.
 */
#include "platform/report/Element.h"

#include "platform/report/Value.h"
#include "platform/ui/Colors.h"

namespace vkd::report {

Element::Element(ElementKind k, QString n, QRectF r) : kind(k), name(std::move(n)), rect(r) {}

void Element::setText(const QString& text) {
    text_ = text;
    // A number left here would still reach a label's box beside the new caption.
    value_ = QVariant();
}

void Element::setValue(const QVariant& value, const QString& valueMask) {
    text_ = formatValue(value, valueMask);
    value_ = value;
    // Replaces the element's earlier mask, even with an empty one.
    mask = valueMask;
}

void Element::setMoney(Money m, const QString& moneyMask) { setValue(moneyValue(m), moneyMask); }

void Element::setMoneyIf(bool shown, Money m, const QString& otherwise, const QString& moneyMask) {
    if (shown) setMoney(m, moneyMask);
    else setText(otherwise);
}

Element& Element::setColor(qint64 number) {
    color = ui::colorFromNumber(number);
    return *this;
}

Element& Element::setBackground(qint64 number) {
    background = ui::colorFromNumber(number);
    return *this;
}

}  // namespace vkd::report
