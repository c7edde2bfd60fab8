#pragma once

#include "platform/ui/ExitRule.h"
#include "platform/ui/Guard.h"

#include <QDialog>
#include <functional>

class QAbstractButton;
class QKeyEvent;

namespace vkd::ui {

// Enter as every window of the program takes it (Return or the keypad's
// Enter, no other modifier): a focused push button is pressed; from any
// other control `moveOn` moves the focus to the next control, which is then
// marked as after Tab. Returns false, doing nothing, for any other key.
bool takeEnter(QKeyEvent* event, QWidget* window, const std::function<void()>& moveOn);

// Base of every form. A form is shown modally with exec() (the original's
// ShowModal) or modelessly with show(); the same form may be shown either way.
//
// - Enter moves to the next control, like Tab, and presses a focused push
//   button (takeEnter), and from a field setEnterReaches names reaches its
//   button; Escape does not close the form.
// - F2 in a field with a look-up opens it (setLookup); look-up buttons take no
//   focus, so opening a look-up is no exit of the field the user is in.
// - Exit handlers follow the exit rule of ExitRule.h (onExit). A button of
//   onClick pressed by its Alt shortcut, which takes no focus, leaves the
//   field the user is in first, as a click does (leaveForPress).
// - FormActivate runs once per modal showing, when the form first becomes
//   active; a modeless form runs it at each showing and each time the user
//   comes to it from another form or the main window. Message boxes and other
//   standard dialogs are no window of the program for this: returning from
//   one runs nothing.
// - Every handler connected through onClick/on/onExit/setLookup, and
//   FormActivate itself, runs inside guard().
// - Each showing gives the form's controls one Alt letter each
//   (giveDistinctMnemonics), makes a form without a parent the main window's
//   own (ownByMainWindow) and puts it inside the main window's client area
//   (placeInClientArea); read-only fields look read-only (keepReadOnlyLook).
class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    // With its window flags from the start: changing them later sets the
    // window up a second time.
    Form(QWidget* parent, Qt::WindowFlags flags);

    // The form's activation handler.
    virtual void FormActivate() {}

    // Whether the current showing is modal.
    bool isShownModally() const { return modalShowing_; }

    void onExit(QWidget* field, Handler handler) { setOnExit(field, std::move(handler)); }
    void onClick(QAbstractButton* button, Handler handler);
    // Any signal of any sender; the signal's arguments are dropped.
    template <typename Sender, typename Signal>
    void on(Sender* sender, Signal signal, Handler handler) {
        connect(sender, signal, this, [h = std::move(handler)] { guard(h); });
    }

    // Enter in `field` moves to `action` while it is enabled, on as Tab
    // otherwise: the button that does a form's job need be no tab stop to
    // be where Enter leads from the last field.
    void setEnterReaches(QWidget* field, QAbstractButton* action);

    // F2 in `field` (or in a widget inside it) runs `open`.
    void setLookup(QWidget* field, Handler open);
    // A look-up button: takes no focus, a click runs `open`.
    void setLookupButton(QAbstractButton* button, Handler open);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void windowActivated();
    void moveOnFromFocus();
    bool openLookupOfFocus();

    bool modalShowing_ = false;
    bool activatedThisShowing_ = false;
    bool shownBefore_ = false;
};

}  // namespace vkd::ui
