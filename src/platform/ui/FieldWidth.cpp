/*
 * Finds how wide a line edit must be to show its longest content and makes the surrounding layouts
 * respect it. A text is built from the widest characters of the given type, measured, and enlarged
 * by what the field's frame and margins take. The resulting width then lifts a maximum that is too
 * narrow and is announced to the layouts up to the window.
 */
#include "platform/ui/FieldWidth.h"

#include <QFontMetrics>
#include <QLayout>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

namespace vkd::ui {

namespace {

// `chars` must not be empty, since its first character is the starting choice.
QChar widestOf(const QFontMetrics& fm, QStringView chars) {
    QChar best = chars.front();
    for (QChar c : chars)
        if (fm.horizontalAdvance(c) > fm.horizontalAdvance(best)) best = c;
    return best;
}

const QString kDigits = QStringLiteral("0123456789");
const QString kUpper = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
const QString kLower = QStringLiteral("abcdefghijklmnopqrstuvwxyz");

// What the frame, the style's margins and QLineEdit's own (two pixels each
// side of the text and one for the cursor) take of a field's width.
int frameOf(const QLineEdit* field) {
    // The style is asked for the contents of a trial field 1000 pixels wide, and the difference is
    // what it takes. If it reports 994, the result is 6 plus the text margins plus 5.
    QStyleOptionFrame opt;
    opt.initFrom(field);
    opt.rect = QRect(0, 0, 1000, std::max(field->height(), 20));
    opt.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, field) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    const QRect contents = field->style()->subElementRect(QStyle::SE_LineEditContents, &opt, field);
    const QMargins text = field->textMargins();
    return opt.rect.width() - contents.width() + text.left() + text.right() + 2 * 2 + 1;
}

}  // namespace

QString widestMaskedText(const QString& qtMask, const QFontMetrics& metrics) {
    QString mask = qtMask;
    // The part after the last semicolon names the blank character and takes no room:
    // "99/99/9999;_" is measured as "99/99/9999".
    if (const qsizetype blank = mask.lastIndexOf(u';'); blank > 0) mask.truncate(blank);
    const QString letters = kUpper + kLower;
    QString out;
    QChar caseMode = u'!';
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        // The case switch met last narrows the letters to consider. In a type whose widest capital
        // is W and widest digit 0, ">AA-99" gives "WW-00".
        const QString typed = caseMode == u'>' ? kUpper : caseMode == u'<' ? kLower : letters;
        switch (c.unicode()) {
        case '9': case '0': case 'D': case 'd': case '#': out += widestOf(metrics, kDigits); break;
        case 'A': case 'a': out += widestOf(metrics, typed); break;
        case 'N': case 'n': case 'X': case 'x': out += widestOf(metrics, typed + kDigits); break;
        case 'H': case 'h': out += widestOf(metrics, u"0123456789ABCDEF"); break;
        case 'B': case 'b': out += widestOf(metrics, u"01"); break;
        // A case switch holds for the positions after it and adds no text itself.
        case '>': case '<': case '!': caseMode = c; break;
        case '[': case ']': case '{': case '}': break;
        case '\\':
            // The character after a backslash is a literal, so it is taken here before the switch
            // could read it as a mask position. A backslash at the very end adds nothing.
            if (i + 1 < mask.size()) out += mask[++i];
            break;
        default: out += c; break;
        }
    }
    return out;
}

QString widestDigits(int count, const QFontMetrics& metrics) {
    return count > 0 ? QString(count, widestOf(metrics, kDigits)) : QString();
}

// The 0 for an empty text skips the frame as well, and keepWidth then leaves the field's maximum
// alone.
int widthToShow(const QLineEdit* field, const QString& text, const QFont& font) {
    return text.isEmpty() ? 0 : QFontMetrics(font).horizontalAdvance(text) + frameOf(field);
}

namespace {

// Invalidates every layout of `layout`'s tree that holds `widget`, the
// nested ones too: a widget's own updateGeometry reaches only the top
// layout of its parent, and a row inside it would keep its old width.
bool invalidateHolding(QLayout* layout, const QWidget* widget) {
    // The search stops at the first branch that holds the widget. Layouts are invalidated on the
    // way back, the innermost first, and branches without the widget are left untouched.
    bool holds = false;
    for (int i = 0; i < layout->count() && !holds; ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget) holds = true;
        else if (QLayout* inner = item->layout()) holds = invalidateHolding(inner, widget);
    }
    if (holds) layout->invalidate();
    return holds;
}

}  // namespace

void keepWidth(QLineEdit* field, int width) {
    // The maximum is only ever raised, so a wider one set by a form stays.
    if (width > 0 && field->maximumWidth() < width) field->setMaximumWidth(width);
    field->updateGeometry();
    // At each step `w` is the widget that the parent's layout holds: the field first, then its
    // container, and so on up to the window. Stopping at the first parent would leave the outer
    // layouts with their old widths.
    for (QWidget* w = field; w && !w->isWindow(); w = w->parentWidget())
        if (QWidget* parent = w->parentWidget(); parent && parent->layout()) invalidateHolding(parent->layout(), w);
}

}  // namespace vkd::ui
