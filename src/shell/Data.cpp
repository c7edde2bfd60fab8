/*
 * Completes and checks a date when the field is left, and watches the keys so that eight digits in
 * a row replace the whole text. normalise() passes the text, the Tag and the current day to
 * normalisedText(), which needs no widget, then writes the result back or calls refuse(). The
 * digits of a run collect in run_, which is emptied on entry, on leaving, on a mouse press and by
 * other keys, so digits typed at separate moments do not join into one date.
 */
#include "shell/Data.h"

#include "platform/core/Clock.h"
#include "platform/ui/MessageService.h"

#include <QKeyEvent>

const QString TDataEdit::kEditMask = QStringLiteral("99/99/9999;1; ");
const QString TDataEdit::kEmptyText = QStringLiteral("  /  /    ");
const QString TDataEdit::kIncoherentMessage = QStringLiteral("Data informada, incoerente...");

namespace {

bool isBlank(const QString& part) { return part.trimmed().isEmpty(); }

bool allDigits(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar c : s) {
        if (c < u'0' || c > u'9') return false;
    }
    return true;
}

// The year as typed: two digits by the pivot, four from 1000 on.
std::optional<int> yearOf(const QString& part) {
    if (!allDigits(part)) return std::nullopt;
    const int y = part.toInt();
    if (part.size() == 2) return y <= 50 ? 2000 + y : 1900 + y;
    if (part.size() == 4 && y >= 1000) return y;
    return std::nullopt;
}

}  // namespace

TDataEdit::TDataEdit(QWidget* parent) : FieldBehaviour(parent) {
    resize(80, 23);
    setEditMask(kEditMask);
    keepWidestTextInSight();
}

std::optional<QString> TDataEdit::normalisedText(const QString& text, int tag, const QDate& today) {
    // Padded or cut to ten characters, so that the fixed positions below hold for any input: day
    // at 0, month at 3, year at 6.
    QString t = text.leftJustified(10, QLatin1Char(' '), true);
    if (t.trimmed() == QLatin1String("/  /")) {
        return tag == 0 ? today.toString(QStringLiteral("dd/MM/yyyy")) : kEmptyText;
    }
    // Only a blank year is completed. With today in March 2024, "07/  /    " becomes 07/03/2024
    // and "07/11/    " becomes 07/11/2024. A month without a day fits neither case and fails the
    // digit check below.
    if (isBlank(t.mid(6, 4))) {
        if (!isBlank(t.mid(0, 2)) && !isBlank(t.mid(3, 2))) {
            t = t.left(6) + today.toString(QStringLiteral("yyyy"));
        } else if (!isBlank(t.mid(0, 2)) && isBlank(t.mid(3, 2))) {
            t = t.left(3) + today.toString(QStringLiteral("MM/yyyy"));
        }
    }
    const QString day = t.mid(0, 2).trimmed();
    const QString month = t.mid(3, 2).trimmed();
    const std::optional<int> year = yearOf(t.mid(6, 4).trimmed());
    if (!allDigits(day) || !allDigits(month) || !year) return std::nullopt;
    // QDate knows month lengths and leap years: 29/02/2024 passes, 29/02/2023 does not.
    const QDate date(*year, month.toInt(), day.toInt());
    if (!date.isValid()) return std::nullopt;
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

bool TDataEdit::acceptsChar(QChar c) const { return c >= u'0' && c <= u'9'; }

bool TDataEdit::normalise() {
    const std::optional<QString> result = normalisedText(text(), tag_, vkd::now().date());
    if (!result) {
        refuse();
        return false;
    }
    setText(*result);
    return true;
}

void TDataEdit::refuse() {
    vkd::ui::showMessage(kIncoherentMessage);
    clear();
    vkd::ui::beep();
    vkd::ui::returnFocus(this);
}

void TDataEdit::enterField() {
    run_.clear();
    FieldBehaviour::enterField();
}

void TDataEdit::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    const bool digit = typed.size() == 1 && typed[0] >= u'0' && typed[0] <= u'9' &&
                       !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!digit) {
        const int key = event->key();
        // A modifier pressed alone types nothing, so it leaves the run intact; Backspace, an arrow
        // or Tab ends it.
        if (key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Alt && key != Qt::Key_Meta) run_.clear();
        FieldBehaviour::keyPressEvent(event);
        return;
    }
    // Noted at the first digit only, for charRefused(). Typing replaces a selection from its
    // start, so that position counts rather than the cursor's.
    if (run_.isEmpty()) runFromStart_ = (hasSelectedText() ? selectionStart() : cursorPosition()) == 0;
    run_ += typed[0];
    if (run_.size() < 8) {
        FieldBehaviour::keyPressEvent(event);
        return;
    }
    // A whole date: it replaces what the overwriting made of the old one.
    setText(run_.left(2) + u'/' + run_.mid(2, 2) + u'/' + run_.mid(4, 4));
    setCursorPosition(int(kEmptyText.size()));
    run_.clear();
    event->accept();
}

void TDataEdit::mousePressEvent(QMouseEvent* event) {
    run_.clear();
    FieldBehaviour::mousePressEvent(event);
}

void TDataEdit::focusOutEvent(QFocusEvent* event) {
    run_.clear();
    FieldBehaviour::focusOutEvent(event);
}

// Digits begun behind the first position may still make a whole date: the
// end of the field refusing them is no fault yet.
void TDataEdit::charRefused() {
    // During a key press run_ already holds the refused digit, because keyPressEvent() adds it
    // before passing the key on. A run begun at the first position still gets the base class's
    // reaction.
    if (!run_.isEmpty() && !runFromStart_) return;
    FieldBehaviour::charRefused();
}
