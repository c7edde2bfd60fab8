/*
 * Follows the focus of the whole application and decides, window by window, when a control has
 * been left. A tracker on the application's focus signal handles ordinary moves, while button
 * presses, Enter and a forced return of the focus come in through their own functions. They share
 * a small state object kept in each window. While its busy flag is set the tracker ignores that
 * window, so the code that set the flag must bring the current control up to date afterwards.
 */
#include "platform/ui/ExitRule.h"

#include "platform/ui/MessageService.h"
#include "platform/ui/WidgetHooks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace vkd::ui {

namespace {

constexpr const char* kExitHook = "exit";

// Per window: the control the rule holds as current, and whether an exit is
// being handled there now.
class WindowFocusState final : public QObject {
public:
    // Turns null by itself when the control is destroyed.
    QPointer<QWidget> current;
    bool busy = false;
};

const QString kStateName = QStringLiteral("vkd.focusState");
constexpr const char* kCompoundProperty = "vkd.compoundControl";

// The state is created on first use as a child of the window and dies with it. The search stays
// with direct children, so the state of a dialog nested in this window is not taken for its own.
WindowFocusState* stateOf(QWidget* window) {
    auto* state = window->findChild<WindowFocusState*>(kStateName, Qt::FindDirectChildrenOnly);
    if (!state) {
        state = new WindowFocusState;
        state->setObjectName(kStateName);
        state->setParent(window);
    }
    return state;
}

bool isTransient(const QWidget* window) {
    const Qt::WindowType type = window->windowType();
    return type == Qt::Popup || type == Qt::ToolTip;
}

// Does following `from`'s focus proxies lead to `to`?
bool proxiesTo(const QWidget* from, const QWidget* to) {
    for (const QWidget* w = from->focusProxy(); w; w = w->focusProxy()) {
        if (w == to) return true;
    }
    return false;
}

// A control that is no FieldControl can still be current and have an exit handler; it just has
// nothing to do on entry.
void enter(QWidget* control) {
    if (auto* field = dynamic_cast<FieldControl*>(control)) guard([field] { field->enterField(); });
}

void setAside(QWidget* control) {
    if (auto* field = dynamic_cast<FieldControl*>(control)) guard([field] { field->setFieldAside(); });
}

// Leaves `control`: normalises it, then runs its exit handler, with no
// further exits in `window` meanwhile; then whatever holds the window's focus
// becomes current. False when the control refused to be left or a step
// failed.
bool leave(QWidget* window, WindowFocusState* state, QWidget* control) {
    // Normalising and the exit handler run foreign code that may destroy the window, its state or
    // the control, so each is checked again before use.
    QPointer<QWidget> guardedWindow = window;
    QPointer<WindowFocusState> guardedState = state;
    QPointer<QWidget> left = control;
    state->busy = true;
    bool proceed = true;
    if (auto* field = dynamic_cast<FieldControl*>(control)) {
        // A failure inside guard() counts as a refusal, and the exit handler is then skipped.
        if (!guard([&] { proceed = field->leaveField(); })) proceed = false;
    }
    if (proceed && left) {
        if (const Handler* handler = widgetHook(left, kExitHook)) {
            const Handler copy = *handler;  // the handler may replace itself
            if (!guard(copy)) proceed = false;
        }
    }
    if (!guardedWindow || !guardedState) return false;
    guardedState->busy = false;
    // The control that holds the window's focus now (where the user went,
    // or where a handler put it) becomes current and is entered.
    QWidget* target = controlOf(guardedWindow->focusWidget());
    // This is done after a refusal too. If the control took the focus back, it is the target
    // itself and is entered a second time, which undoes what leaving it changed.
    guardedState->current = target;
    if (target) enter(target);
    return proceed;
}

class Tracker final : public QObject {
public:
    Tracker() : QObject(qApp) {
        connect(qApp, &QApplication::focusChanged, this, &Tracker::focusChanged);
        qApp->installEventFilter(this);
    }

    QWidget* previousActive() const { return previous_; }

protected:
    // The filter sees the event before the window does, so previous_ is already set when the
    // window handles its activation. Going from window A to B leaves A in previous_ and B in
    // last_. Returning false lets the event go on.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow() && !isTransient(w)) {
                previous_ = last_;
                last_ = w;
            }
        }
        return false;
    }

private:
    void focusChanged(QWidget* old, QWidget* now) {
        // The focus left the application. The current control stays, so coming back to it is no
        // exit.
        if (!now) return;
        QWidget* window = now->window();
        if (isTransient(window)) return;
        WindowFocusState* state = stateOf(window);
        if (state->busy) return;  // settled when the exit in progress ends
        QWidget* control = controlOf(now);
        QWidget* previous = state->current;
        // The focus came back to the same control or moved between widgets inside it.
        if (previous == control) return;
        // An exit needs the focus to come straight from the current control. After a message box,
        // `old` is null or lies in another window, so arriving at a different control sets the old
        // one aside instead.
        const bool direct = previous && old && old->window() == window && controlOf(old) == previous;
        if (direct) {
            leave(window, state, previous);
            return;
        }
        if (previous) setAside(previous);
        state->current = control;
        enter(control);
    }

    QPointer<QWidget> last_;
    QPointer<QWidget> previous_;
};

// The tracker dies with the application object and the pointer then clears itself. Without an
// application the result is null.
Tracker* tracker() {
    static QPointer<Tracker> instance;
    if (!instance && qApp) instance = new Tracker;
    return instance;
}

}  // namespace

void detail::ensureTracking() { tracker(); }

QWidget* detail::previousActiveWindow() {
    Tracker* t = tracker();
    return t ? t->previousActive() : nullptr;
}

// A marked ancestor wins, the nearest one first. Otherwise the search climbs while the parent's
// focus proxies lead back to the widget reached so far, and it stops below the window.
QWidget* controlOf(QWidget* focusWidget) {
    if (!focusWidget) return nullptr;
    for (QWidget* w = focusWidget; w && !w->isWindow(); w = w->parentWidget()) {
        if (w->property(kCompoundProperty).toBool()) return w;
    }
    QWidget* control = focusWidget;
    while (!control->isWindow()) {
        QWidget* parent = control->parentWidget();
        if (!parent || parent->isWindow() || !proxiesTo(parent, control)) break;
        control = parent;
    }
    return control;
}

QWidget* currentControl(QWidget* window) {
    if (!window) return nullptr;
    return stateOf(window->window())->current;
}

void setCompoundControl(QWidget* control) {
    detail::ensureTracking();
    control->setProperty(kCompoundProperty, true);
}

void setOnExit(QWidget* control, Handler handler) {
    detail::ensureTracking();
    setWidgetHook(control, kExitHook, std::move(handler));
}

bool hasOnExit(const QWidget* control) { return widgetHook(control, kExitHook) != nullptr; }

bool leaveForPress(QAbstractButton* button) {
    // The button would not take the focus on a click either, so the press goes on and nothing is
    // left.
    if (!(button->focusPolicy() & Qt::ClickFocus)) return true;
    QWidget* window = button->window();
    WindowFocusState* state = stateOf(window);
    if (state->busy) return true;  // pressed by a handler that is leaving a control
    QWidget* control = state->current;
    // A click took the focus to the button and left the control already.
    if (!control || control == button || controlOf(window->focusWidget()) != control) return true;
    // The count is compared after the exit, because a handler can show a message and still end
    // normally; the press must stop then as well.
    const quint64 messages = messagesShown();
    // The exit handler may delete, disable or hide the button.
    const QPointer<QAbstractButton> pressed = button;
    if (!leave(window, state, control)) return false;
    return pressed && messagesShown() == messages && pressed->isEnabled() && pressed->isVisible();
}

void leaveThenMove(QWidget* window, const std::function<void()>& move) {
    window = window->window();
    QPointer<WindowFocusState> state = stateOf(window);
    const QPointer<QWidget> control = state->current;
    // There is nothing to leave here, or an exit is already running, so the focus just moves on.
    if (state->busy || !control || controlOf(window->focusWidget()) != control) {
        move();
        return;
    }
    const QPointer<QWidget> guardedWindow = window;
    if (!leave(window, state, control)) return;
    // If the handler put the focus elsewhere, that choice stands and `move` is not called.
    if (!guardedWindow || !state || !control || controlOf(guardedWindow->focusWidget()) != control) return;
    // The control has been left already; the flag keeps the tracker from leaving it again when
    // `move` shifts the focus. The lines below then do the tracker's part.
    state->busy = true;
    move();
    if (!guardedWindow || !state) return;
    state->busy = false;
    QWidget* target = controlOf(guardedWindow->focusWidget());
    if (!target || target == state->current) return;
    // leave() entered the control again because the focus was still in it, so it has to be set
    // aside before the next one is entered.
    if (state->current) setAside(state->current);
    state->current = target;
    enter(target);
}

void returnFocus(QWidget* control) {
    detail::ensureTracking();
    QWidget* window = control->window();
    WindowFocusState* state = stateOf(window);
    const bool wasBusy = state->busy;
    state->busy = true;
    control->setFocus(Qt::OtherFocusReason);
    // Restored rather than cleared: when called from an exit handler, the exit around it must stay
    // busy until it ends.
    state->busy = wasBusy;
    if (wasBusy) return;  // the exit in progress settles the current control
    QWidget* target = controlOf(control);
    if (state->current == target) return;
    if (state->current) setAside(state->current);
    state->current = target;
    enter(target);
}

}  // namespace vkd::ui
