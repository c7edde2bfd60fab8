/*
 * A line edit that shows and accepts text through an edit mask, with MaskFormat doing the
 * translation both ways. A key press first moves the cursor to the first free position if the user
 * has not placed it, then goes to QLineEdit, and the text and cursor before and after show whether
 * the mask took it. userPlaced_ records that the cursor is the user's, and inKey_ keeps text
 * changes made by a key from clearing that record.
 */
#include "platform/ui/MaskedEdit.h"

#include "platform/ui/FieldWidth.h"
#include "platform/ui/MessageService.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>

#include <algorithm>

namespace vkd::ui {

MaskedEdit::MaskedEdit(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!inKey_) userPlaced_ = false;  // the program's text: start afresh
    });
}

MaskedEdit::MaskedEdit(const QString& editMask, QWidget* parent) : MaskedEdit(parent) { setEditMask(editMask); }

void MaskedEdit::setEditMask(const QString& editMask) {
    editMask_ = editMask;
    format_ = MaskFormat::parse(editMask);
    // Must come before keepMaskInSight(), which measures the mask through inputMask().
    setInputMask(format_.qtMask());
    keepMaskInSight();
}

int MaskedEdit::maskWidth() const {
    return format_.isEmpty() ? 0 : widthToShow(this, widestMaskedText(inputMask(), fontMetrics()), font());
}

void MaskedEdit::keepMaskInSight() { keepWidth(this, maskWidth()); }

QSize MaskedEdit::minimumSizeHint() const {
    QSize hint = QLineEdit::minimumSizeHint();
    hint.setWidth(std::max(hint.width(), maskWidth()));
    return hint;
}

bool MaskedEdit::event(QEvent* event) {
    const bool result = QLineEdit::event(event);
    // The mask's width is measured in the current font, so it is taken again after the base class
    // has handled the change.
    if (event->type() == QEvent::FontChange) keepMaskInSight();
    return result;
}

QString MaskedEdit::text() const {
    return format_.isEmpty() ? QLineEdit::text() : format_.textOf(displayText());
}

void MaskedEdit::setText(const QString& text) {
    // Only a full-length text for a mask whose blank is not a space needs translating; other texts
    // go to QLineEdit as they are.
    if (format_.isEmpty() || format_.blank() == u' ' || text.size() != format_.length()) {
        QLineEdit::setText(text);
        return;
    }
    // A full text with its literals: its blanks are spaces, the mask's blank
    // may be another character.
    QString shown = text;
    // With "99/99/9999" and blank "_", "12/  /    " becomes "12/__/____". Spaces at literal
    // positions stay.
    for (int p = 0; p < shown.size(); ++p) {
        if (!format_.isLiteralAt(p) && shown[p] == u' ') shown[p] = format_.blank();
    }
    QLineEdit::setText(shown);
}

bool MaskedEdit::isBlankAt(int position) const {
    const QString shown = displayText();
    return position >= shown.size() || shown[position] == format_.blank();
}

int MaskedEdit::firstFreePosition() const {
    int firstTypeable = -1;
    for (int p = 0; p < format_.length(); ++p) {
        if (format_.isLiteralAt(p)) continue;
        if (firstTypeable < 0) firstTypeable = p;
        if (isBlankAt(p)) return p;
    }
    // A mask made of literals alone has no typeable position and gives 0.
    return std::max(firstTypeable, 0);
}

void MaskedEdit::startAtFirstFree() {
    if (format_.isEmpty() || hasSelectedText() || userPlaced_) return;
    const int free = firstFreePosition();
    const int cursor = cursorPosition();
    // At or before the free position the cursor moves only off a literal: with "12/  /    " and
    // the cursor at 2, on the "/", it goes to 3. On a typed character it stays, so that character
    // can be overtyped.
    if (cursor <= free) {
        if (cursor < free && format_.isLiteralAt(cursor)) setCursorPosition(free);
        return;
    }
    for (int p = free; p < cursor; ++p) {
        if (!format_.isLiteralAt(p) && !isBlankAt(p)) return;  // typed text before the cursor: keep it
    }
    // Only blanks and literals lie in between: a cursor at 8 in "12/  /    " returns to 3.
    setCursorPosition(free);
}

void MaskedEdit::focusInEvent(QFocusEvent* event) {
    userPlaced_ = false;
    QLineEdit::focusInEvent(event);
    // Runs after the base class, which may place the cursor itself; a selection is left alone.
    if (!format_.isEmpty() && !hasSelectedText()) setCursorPosition(firstFreePosition());
}

void MaskedEdit::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    const bool printable = typed.size() == 1 && typed[0].isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (format_.isEmpty() || !printable || isReadOnly()) {
        const int key = event->key();
        const bool modifierOnly = key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
                                  key == Qt::Key_Meta || key == Qt::Key_AltGr;
        // Keys such as the arrows or Backspace make the cursor the user's. A modifier pressed
        // alone, or with Alt held, does not.
        if (!modifierOnly && !(event->modifiers() & Qt::AltModifier)) userPlaced_ = true;
        inKey_ = true;
        QLineEdit::keyPressEvent(event);
        inKey_ = false;
        return;
    }
    // Must precede the snapshot below, because start has to be the position where the character
    // will really be tried.
    startAtFirstFree();
    const QString before = displayText();
    const bool selection = hasSelectedText();
    const int selectedFrom = selectionStart();
    const int selectionLength = selection ? int(selectedText().size()) : 0;
    const int start = selection ? selectedFrom : cursorPosition();
    inKey_ = true;
    QLineEdit::keyPressEvent(event);
    inKey_ = false;
    // Taken, the character moved the cursor on; a literal that is not the
    // character typed only moved it over itself.
    const bool overLiteral = displayText() == before && format_.isLiteralAt(start) &&
                             (start >= before.size() || before[start] != typed[0]);
    // A typed "/" on a "/" literal counts as taken although the text is unchanged; another
    // character that merely steps over the literal is refused.
    if (cursorPosition() > start && !overLiteral) {
        userPlaced_ = true;
        return;
    }
    if (selection) {
        // Runs with inKey_ false, so a text change here clears userPlaced_ as a change by the
        // program does.
        setText(format_.textOf(before));  // the selection the key cleared
        setSelection(selectedFrom, selectionLength);
    }
    charRefused();
}

void MaskedEdit::mousePressEvent(QMouseEvent* event) {
    userPlaced_ = false;  // a click starts typing at the first free position
    QLineEdit::mousePressEvent(event);
}

void MaskedEdit::charRefused() { beep(); }

}  // namespace vkd::ui
