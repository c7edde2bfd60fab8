#include "platform/report/Element.h"

#include "platform/report/Value.h"

namespace vkd::report {

Element::Element(ElementKind k, QString n, QRectF r) : kind(k), name(std::move(n)), rect(r) {}

void Element::setText(const QString& text) {
    text_ = text;
    value_ = QVariant();
}

void Element::setValue(const QVariant& value, const QString& valueMask) {
    text_ = formatValue(value, valueMask);
    value_ = value;
    mask = valueMask;
}

void Element::setMoney(Money m, const QString& moneyMask) { setValue(moneyValue(m), moneyMask); }

Element& Element::setColor(quint32 bgrValue) {
    color = bgr(bgrValue);
    return *this;
}

Element& Element::setBackground(quint32 bgrValue) {
    background = bgr(bgrValue);
    return *this;
}

}  // namespace vkd::report
