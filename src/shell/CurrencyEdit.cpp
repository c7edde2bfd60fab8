/*
 * Keeps an amount beside the text that shows it. Characters are filtered as they are typed; on
 * leaving, the text is stripped, checked against the database limit, parsed and shown again from
 * value_. Refused or unreadable text does not reach value_, so display() brings the earlier amount
 * back.
 */
#include "shell/CurrencyEdit.h"

#include "platform/db/MoneyLimit.h"
#include "platform/ui/MessageService.h"

TCurrencyEdit::TCurrencyEdit(QWidget* parent) : FieldBehaviour(parent) {
    resize(100, 23);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setDisplayFormat(QStringLiteral(",0.00;(,0.00)"));
}

void TCurrencyEdit::setValue(vkd::Money value) {
    if (value == value_) return;
    value_ = value;
    display();
}

void TCurrencyEdit::setDisplayFormat(const QString& format) {
    if (format == displayFormat_) return;
    displayFormat_ = format;
    display();
}

void TCurrencyEdit::display() { setText(value_.format(displayFormat_)); }

QChar TCurrencyEdit::translateChar(QChar c) const { return c == u',' ? QChar(u'.') : c; }

bool TCurrencyEdit::acceptsChar(QChar c) const { return c == u'-' || c == u'.' || (c >= u'0' && c <= u'9'); }

bool TCurrencyEdit::normalise() {
    const QString t = text();
    // The display format writes negatives in brackets, so a field left unedited must get its sign
    // from them. From "(1,234.50)" the loop below keeps 1234.50, without the thousands comma, and
    // the value becomes -1234.50.
    const bool negative = t.contains(u'-') || t.contains(u'(');
    QString kept;
    for (QChar c : t) {
        if (c == u'.' || (c >= u'0' && c <= u'9')) kept += c;
    }
    // More than the database can store: said now, not by the server later.
    if (vkd::db::typedBeyondMoneyLimit(kept)) {
        vkd::ui::showMessage(vkd::db::moneyBeyondLimitText());
        display();
        vkd::ui::returnFocus(this);
        return false;
    }
    const std::optional<vkd::Money> parsed = vkd::Money::parse(kept);
    if (!parsed) {
        vkd::ui::beep();
        display();
        // True, unlike the limit case above: unreadable text does not hold the user in the field.
        return true;
    }
    const vkd::Money typed = negative ? -*parsed : *parsed;
    value_ = typed;
    display();
    return true;
}
