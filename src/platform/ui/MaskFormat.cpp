/*
 * Translates an edit mask into a Qt input mask and turns the text a field displays back into the
 * text handed to code. parse() walks the mask once, building the Qt mask and, beside it, one flag
 * per character position that says whether it is a literal; textOf() relies on those flags to line
 * up with the displayed text.
 */
#include "platform/ui/MaskFormat.h"

namespace vkd::ui {

namespace {

// Characters that mean something in a Qt input mask and must be escaped to
// stand for themselves.
bool specialInQt(QChar c) {
    static const QString special = QStringLiteral("AaNnXx90Dd#HhBb><!;\\[]{}");
    return special.contains(c);
}

// The digits swap meaning: 9 is optional in the edit mask but required in Qt's, and 0 the reverse.
// A null QChar means the character is a literal.
QChar qtMaskChar(QChar c) {
    switch (c.unicode()) {
    case '0': return QLatin1Char('9');
    case '9': return QLatin1Char('0');
    case '#': return QLatin1Char('#');
    case 'L': return QLatin1Char('A');
    case 'l': return QLatin1Char('a');
    case 'A': return QLatin1Char('N');
    case 'a': return QLatin1Char('n');
    case 'C': return QLatin1Char('X');
    case 'c': return QLatin1Char('x');
    default: return QChar();
    }
}

}  // namespace

MaskFormat MaskFormat::parse(const QString& editMask) {
    MaskFormat f;
    QString qt;
    auto literal = [&](QChar c) {
        if (specialInQt(c)) qt += QLatin1Char('\\');
        qt += c;
        f.literal_.append(true);
    };
    int i = 0;
    const int n = int(editMask.size());
    for (; i < n; ++i) {
        const QChar c = editMask[i];
        if (c == u';') break;
        if (c == u'\\') {
            if (i + 1 < n) literal(editMask[++i]);
            continue;
        }
        if (c == u'<' && i + 1 < n && editMask[i + 1] == u'>') {
            qt += QLatin1Char('!');
            ++i;
            continue;
        }
        if (c == u'>' || c == u'<') {
            qt += c;
            // Case switches go into the Qt mask but take no position, so literal_ gets no entry.
            continue;
        }
        if (c == u'!') continue;
        if (c == u'_') {
            literal(QLatin1Char(' '));
            continue;
        }
        const QChar mapped = qtMaskChar(c);
        if (mapped.isNull()) {
            literal(c);
            continue;
        }
        qt += mapped;
        f.literal_.append(false);
    }
    // Without a single position, as in ">;0", the result is the empty format, which textOf()
    // passes through unchanged.
    if (f.literal_.isEmpty()) return MaskFormat();
    // The fields after the mask: literal saving, then the blank character.
    const QString rest = editMask.mid(i + 1);
    // True only when the loop stopped at a ";". For "99/99/9999;1; " it stops at 10 and rest is
    // "1; ", so the literals stay, the blank is a space and the Qt mask becomes "00/00/0000; ".
    if (i < n) {
        if (!rest.isEmpty() && rest[0] == u'0') f.keepLiterals_ = false;
        const int semi = int(rest.indexOf(u';'));
        if (semi >= 0 && semi + 1 < rest.size()) f.blank_ = rest[semi + 1];
    }
    f.qtMask_ = qt + QLatin1Char(';') + f.blank_;
    return f;
}

QString MaskFormat::textOf(const QString& displayText) const {
    if (isEmpty()) return displayText;
    QString out;
    out.reserve(length());
    for (int p = 0; p < length(); ++p) {
        // Positions beyond a short display text count as blank, so the result keeps its full
        // length when literals are kept.
        const QChar c = p < displayText.size() ? displayText[p] : blank_;
        if (isLiteralAt(p)) {
            if (keepLiterals_) out += c;
            continue;
        }
        out += (c == blank_) ? QChar(QLatin1Char(' ')) : c;
    }
    // With "99999-999;0; ", a display of "12345-   " gives "12345".
    if (!keepLiterals_) {
        int end = int(out.size());
        while (end > 0 && out[end - 1] == u' ') --end;
        out.truncate(end);
    }
    return out;
}

}  // namespace vkd::ui
