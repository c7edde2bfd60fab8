/*
 * Keeps an integer and the field's text in step. Setters redraw the text from the value, while
 * normalise() goes the other way, reading the text and then redrawing it.
 */
#include "shell/Inteiro.h"

#include "platform/ui/MessageService.h"

TIntEdit::TIntEdit(QWidget* parent) : FieldBehaviour(parent) {
    resize(50, 23);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setDisplayFormat(QStringLiteral("0"));
}

void TIntEdit::setValue(int value) {
    if (value == value_) return;
    value_ = value;
    display();
}

void TIntEdit::setDisplayFormat(const QString& format) {
    if (format == displayFormat_) return;
    displayFormat_ = format;
    display();
}

void TIntEdit::display() { setText(QString::number(value_)); }

bool TIntEdit::acceptsChar(QChar c) const { return c == u'-' || (c >= u'0' && c <= u'9'); }

bool TIntEdit::normalise() {
    QString kept;
    for (QChar c : text()) {
        if (c == u'-' || c == u'.' || (c >= u'0' && c <= u'9')) kept += c;
    }
    bool ok = false;
    // Letters were dropped, so "12a" reads as 12, but a kept "." makes the conversion fail, as
    // does an empty text.
    const int parsed = kept.toInt(&ok, 10);
    if (ok) value_ = parsed;
    else vkd::ui::beep();
    display();
    return true;
}
