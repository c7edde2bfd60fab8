#pragma once

#include <QString>

class QFont;
class QFontMetrics;
class QLineEdit;

namespace vkd::ui {

// The widest text a field with the Qt input mask `qtMask` can hold, in
// `metrics`' type: each position at the widest character it takes (the
// widest digit for a digit, letter for a letter), literals as they stand.
QString widestMaskedText(const QString& qtMask, const QFontMetrics& metrics);
// `count` of the type's widest digit.
QString widestDigits(int count, const QFontMetrics& metrics);

// The width at which `field` shows `text` whole in `font`: the text, the
// frame, the style's margins and the line edit's own; 0 for no text.
int widthToShow(const QLineEdit* field, const QString& text, const QFont& font);

// A field's widest text stays in sight: its minimum size hint (which its
// control returns) is at least `width`, and a maximum a form set narrower
// gives way to it. The layouts above it are told.
void keepWidth(QLineEdit* field, int width);

}  // namespace vkd::ui
