#include "platform/ui/Form.h"

#include "platform/ui/MainWindowOwner.h"
#include "platform/ui/Mnemonics.h"
#include "platform/ui/Placement.h"
#include "platform/ui/ReadOnlyLook.h"
#include "platform/ui/WidgetHooks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>

namespace vkd::ui {

namespace {

constexpr const char* kLookupHook = "lookup";
constexpr const char* kEnterHook = "enter";

// Forms and the main window are the windows of the program that count for a
// modeless form's activation.
bool isProgramWindow(const QWidget* window) {
    return qobject_cast<const Form*>(window) || qobject_cast<const QMainWindow*>(window);
}

}  // namespace

bool takeEnter(QKeyEvent* event, QWidget* window, const std::function<void()>& moveOn) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    event->accept();
    QWidget* focus = QApplication::focusWidget();
    // The forms turn autoDefault off (so Enter in a field presses nothing),
    // which also stops a focused button from taking Enter by itself.
    if (auto* button = qobject_cast<QPushButton*>(focus); button && button->window() == window->window()) {
        if (button->isEnabled()) button->click();
        return true;
    }
    moveOn();
    // Qt marks the focus only after Tab; staff move with Enter and must see
    // which button they are on.
    window->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    if (QWidget* now = QApplication::focusWidget()) now->update();
    return true;
}

Form::Form(QWidget* parent) : QDialog(parent) {
    detail::ensureTracking();
    keepReadOnlyLook();
}

Form::Form(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
    detail::ensureTracking();
    keepReadOnlyLook();
}

void Form::onClick(QAbstractButton* button, Handler handler) {
    // A button pressed by its shortcut leaves the focus where it was: the
    // field the user is in is left first, as a click would have left it.
    connect(button, &QAbstractButton::clicked, this, [button, h = std::move(handler)] {
        if (leaveForPress(button)) guard(h);
    });
}

void Form::setLookup(QWidget* field, Handler open) { setWidgetHook(field, kLookupHook, std::move(open)); }

void Form::setLookupButton(QAbstractButton* button, Handler open) {
    button->setFocusPolicy(Qt::NoFocus);
    onClick(button, std::move(open));
}

void Form::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        // exec() marks the dialog modal before it shows it.
        modalShowing_ = testAttribute(Qt::WA_ShowModal) || windowModality() != Qt::NonModal;
        activatedThisShowing_ = false;
        giveDistinctMnemonics(this);
        if (isWindow()) {
            ownByMainWindow(this);
            placeInClientArea(this, !shownBefore_);
            shownBefore_ = true;
        }
    }
    QDialog::showEvent(event);
}

bool Form::event(QEvent* event) {
    const bool result = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate) windowActivated();
    return result;
}

void Form::windowActivated() {
    if (activatedThisShowing_) {
        if (modalShowing_) return;
        QWidget* from = detail::previousActiveWindow();
        if (from == this || !from || !isProgramWindow(from)) return;
    }
    activatedThisShowing_ = true;
    guard([this] { FormActivate(); });
}

void Form::setEnterReaches(QWidget* field, QAbstractButton* action) {
    QPointer<QAbstractButton> target(action);
    setWidgetHook(field, kEnterHook, [this, target] {
        if (target && target->isEnabled() && target->isVisibleTo(this))
            target->setFocus(Qt::TabFocusReason);
        else
            focusNextChild();
    });
}

void Form::moveOnFromFocus() {
    QWidget* focus = QApplication::focusWidget();
    if (const Handler* reach = focus ? widgetHook(focus, kEnterHook) : nullptr) {
        const Handler copy = *reach;
        copy();
        return;
    }
    focusNextChild();
}

bool Form::openLookupOfFocus() {
    for (QWidget* w = QApplication::focusWidget(); w && w != this; w = w->parentWidget()) {
        if (const Handler* open = widgetHook(w, kLookupHook)) {
            const Handler copy = *open;
            guard(copy);
            return true;
        }
        if (w->isWindow()) break;
    }
    return false;
}

void Form::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (takeEnter(event, this, [this] { leaveThenMove(this, [this] { moveOnFromFocus(); }); })) return;
    switch (event->key()) {
    case Qt::Key_Escape:
        if (mods == Qt::NoModifier) {
            event->accept();
            return;
        }
        break;
    case Qt::Key_F2:
        if (mods == Qt::NoModifier && openLookupOfFocus()) {
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace vkd::ui
