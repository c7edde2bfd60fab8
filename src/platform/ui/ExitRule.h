#pragma once

#include "platform/ui/Guard.h"

#include <functional>

class QAbstractButton;
class QWidget;

namespace vkd::ui {

// The exit rule. Each window remembers its current control. When the focus
// moves straight from that control to another control of the same window,
// the control is left: it normalises its text (FieldControl::leaveField),
// then its exit handler runs, both inside guard(). Focus going to another
// window, a popup or a message box, and coming back, is no exit. While a
// window's exit is being handled, focus changes in that window fire no
// further exits (a handler may show messages and move the focus freely).
// When the focus arrives from outside the window at a control other than the
// current one (a look-up that set the caller's next control), the old control
// is set aside without an exit: the look-up runs the handler it needs itself.

// What an edit control of ours does when the exit rule enters or leaves it.
class FieldControl {
public:
    virtual ~FieldControl() = default;
    // The control became the window's current control.
    virtual void enterField() = 0;
    // The control is being left for another control of its window: normalise.
    // Returns false when it kept the focus instead (its exit handler must not
    // run then).
    virtual bool leaveField() = 0;
    // The control stopped being current without an exit.
    virtual void setFieldAside() = 0;
};

// The exit handler of a control (one per control; an empty one removes it).
// It runs inside guard().
void setOnExit(QWidget* control, Handler handler);
bool hasOnExit(const QWidget* control);

// For a button pressed without taking the focus, as its Alt shortcut does:
// the control the user is in is left first, as a click on the button would
// leave it (normalised, its exit handler run), while the focus stays there.
// False when the press must not go on: the control refused to be left, its
// exit failed or showed a message, or the button is no longer enabled. A
// button that takes no focus on a click (a look-up button) leaves nothing.
bool leaveForPress(QAbstractButton* button);

// Enter's move from the control the user is in: the control is left where it
// stands (normalised, its exit handler run) and only then, when it let the
// user go and its handler left the focus there, `move` moves the focus on,
// with no second exit. The next control is thus chosen as the exit left the
// window: a button the exit switched on is not passed by.
void leaveThenMove(QWidget* window, const std::function<void()>& move);

// Puts the focus on `control` without any exit: for a handler or a control
// that keeps the focus after an error.
void returnFocus(QWidget* control);

// The control the focus widget belongs to: a compound widget (combo box,
// spin box) whose inner editor holds the focus stands for it, and so does a
// control marked with setCompoundControl for every widget inside it.
QWidget* controlOf(QWidget* focusWidget);

// Focus anywhere inside `control` counts as focus in `control` itself: a grid
// and the cell editors it opens are one control, so opening or closing an
// editor is no exit.
void setCompoundControl(QWidget* control);

// The control the exit rule holds as current in `window` (may be null).
QWidget* currentControl(QWidget* window);

namespace detail {
// Starts the application-wide focus and activation tracking (idempotent;
// needs the QApplication).
void ensureTracking();
// The top-level window that was active before the one being activated now;
// popups and tooltips never count.
QWidget* previousActiveWindow();
}  // namespace detail

}  // namespace vkd::ui
