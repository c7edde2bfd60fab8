#pragma once

#include <QChar>
#include <QList>
#include <QString>

namespace vkd::ui {

// The edit masks the forms are written with, e.g. "99/99/9999;1; ",
// ">c-9999;1; ", "99999-999;0; ", mapped onto a Qt input mask.
//
// Mask characters: 0 digit required, 9 digit optional, # digit or sign
// optional, L/l letter required/optional, A/a letter or digit
// required/optional, C/c any character required/optional, > upper case from
// here, < lower case, <> neither, \x the literal x, _ a literal blank, ! is
// accepted and ignored; anything else is a literal. After the first
// unescaped ";": "0" drops the literals from the text, anything else keeps
// them (the default); after a second ";" comes the blank character (default
// "_").
//
// The text a masked field gives to code (textOf) is the original's: with
// literals kept, every position in place and a blank where nothing was typed
// ("  /  /    " for an empty date); without literals, the typed positions
// only, blanks as spaces, trailing blanks cut.
class MaskFormat {
public:
    MaskFormat() = default;
    static MaskFormat parse(const QString& editMask);

    bool isEmpty() const { return qtMask_.isEmpty(); }
    // For QLineEdit::setInputMask (blank character included).
    const QString& qtMask() const { return qtMask_; }
    bool keepsLiterals() const { return keepLiterals_; }
    QChar blank() const { return blank_; }
    // Number of character positions of the edit text.
    int length() const { return int(literal_.size()); }
    bool isLiteralAt(int position) const { return literal_.value(position, false); }

    // The original's text from what the field shows (QLineEdit::displayText).
    QString textOf(const QString& displayText) const;

private:
    QString qtMask_;
    bool keepLiterals_ = true;
    QChar blank_ = QLatin1Char('_');
    QList<bool> literal_;
};

}  // namespace vkd::ui
