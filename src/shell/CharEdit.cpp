/*
 * Fills a code with zeros up to its length when the field is left; the Tag decides both the side
 * of the zeros and which characters may be typed.
 */
#include "shell/CharEdit.h"

TTextEdit::TTextEdit(QWidget* parent) : FieldBehaviour(parent) {
    resize(80, 23);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setMaxLength(0);
}

void TTextEdit::setMaxLength(int maxLength) {
    maxLength_ = maxLength > 0 ? maxLength : 0;
    // 32767 is QLineEdit's own default limit. Passing it 0 would let nothing be typed.
    QLineEdit::setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
    keepWidestTextInSight();
}

void TTextEdit::setTag(int tag) {
    tag_ = tag;
    keepWidestTextInSight();
}

QString TTextEdit::widestText(const QFontMetrics& metrics) const {
    return tag_ == 0 ? vkd::ui::widestDigits(maxLength_, metrics) : QString();
}

bool TTextEdit::acceptsChar(QChar c) const { return tag_ != 0 || (c >= u'0' && c <= u'9'); }

bool TTextEdit::normalise() {
    QString t = QLineEdit::text().trimmed();
    if (!t.isEmpty() && maxLength_ > 0 && t.size() < maxLength_) {
        // With a length of 3, "7" becomes "007" for Tag 0 or above and "700" for a Tag below 0.
        t = tag_ < 0 ? t.leftJustified(maxLength_, QLatin1Char('0')) : t.rightJustified(maxLength_, QLatin1Char('0'));
    }
    setText(t);
    return true;
}
