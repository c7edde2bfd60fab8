/*
 * Drives real widgets through key presses, clicks and window changes to pin when a form's handlers
 * run: exits, clicks, look-ups, activation and errors. The common thread is the form's current
 * control, which is not always the widget with Qt's focus. A move within the form normalises the
 * field and then runs its exit, while another window, a popup or a message box leaves the field
 * current. Handlers append to lists, so the tests check order and number of calls together.
 * Message boxes and error hooks are shared by the whole process and have to be put back after use.
 */
#include "platform/ui/FieldBehaviour.h"
#include "platform/ui/Form.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/FormFixture.h"
#include "support/ScriptedMessages.h"

#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <stdexcept>

using vkd::test::ExitSpy;
using vkd::test::TestForm;
using vkd::test::activate;

namespace {

// A field that normalises to upper case when left, to show that the exit
// handler sees the normalised text.
class UpperField : public vkd::ui::FieldBehaviour<QLineEdit> {
public:
    int entered = 0;
    bool refuses = false;  // keeps the focus, as a date field with an impossible date
    void enterField() override {
        ++entered;
        FieldBehaviour::enterField();
    }

protected:
    // The result decides whether the field may be left. On false the focus stays and the exit
    // handler does not run, though the text has already been changed to upper case.
    bool normalise() override {
        setText(text().toUpper());
        return !refuses;
    }
};

// Message boxes that really open a window (and take the focus) and close
// themselves.
class RealBoxes final : public vkd::ui::MessageService {
public:
    int shown = 0;
    bool boxTookTheFocus = false;
    // Opens a real modal box, unlike a scripted answer, so that the focus truly leaves the form.
    // The caller gets Ok whatever the buttons were.
    vkd::ui::Answer ask(vkd::ui::MessageKind, const QString& text, vkd::ui::Buttons, const QString&) override {
        QMessageBox box(QApplication::activeWindow());
        box.setText(text);
        // Queued before exec(), which blocks: the timer fires inside the box's own event loop.
        // With the box as context the callback cannot outlive it.
        QTimer::singleShot(0, &box, [this, &box] {
            if (activate(&box) && QApplication::focusWidget())
                boxTookTheFocus = QApplication::focusWidget()->window() == &box;
            // Runs even when the box never became active, so exec() returns and the test fails on
            // its flag instead of hanging.
            box.accept();
        });
        box.exec();
        ++shown;
        return vkd::ui::Answer::Ok;
    }
    void beep() override {}
};

// Puts RealBoxes in place for one scope and restores the previous service at its end. The
// restoring also works when an ASSERT leaves the test early.
class RealBoxesInstalled {
public:
    RealBoxesInstalled() {
        auto service = std::make_unique<RealBoxes>();
        // Taken before the move, which leaves service empty. The installed service owns the
        // object, so this pointer is good only while the installation lasts.
        boxes = service.get();
        previous_ = vkd::ui::MessageService::install(std::move(service));
    }
    ~RealBoxesInstalled() { vkd::ui::MessageService::install(std::move(previous_)); }
    RealBoxes* boxes;

private:
    std::unique_ptr<vkd::ui::MessageService> previous_;
};

// SetUp makes sure a QApplication exists before a test builds its first widget.
class FormTest : public ::testing::Test {
protected:
    void SetUp() override { vkd::test::application(); }
    void TearDown() override {
        // The hooks outlive the test body, and their lambdas may hold references to its locals,
        // such as the order list of the rollback test. Clearing them keeps a later test from
        // calling into dead variables.
        vkd::ui::setErrorHandler({});
        vkd::ui::setRollbackHook({});
    }
};

TEST_F(FormTest, ExitRunsWhenTheFocusMovesWithinTheFormAndSeesTheNormalisedText) {
    TestForm form;
    auto* a = form.add(new UpperField);
    auto* b = form.addLine();
    ExitSpy spy;
    spy.watch(a);
    ASSERT_TRUE(form.showActive(a));

    QTest::keyClicks(a, "abc");
    // Bold marks the current field; it goes off again once the field is left.
    EXPECT_TRUE(a->font().bold());
    QTest::keyClick(a, Qt::Key_Tab);

    EXPECT_EQ(QApplication::focusWidget(), b);
    EXPECT_EQ(spy.seen, QStringList{"ABC"});
    EXPECT_FALSE(a->font().bold());

    // Coming back by the mouse and leaving again: one more exit.
    QTest::mouseClick(a, Qt::LeftButton);
    // The text is already upper case, so the second entry in the list comes from the exit itself
    // and not from a change of text.
    b->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(spy.seen, (QStringList{"ABC", "ABC"}));
}

TEST_F(FormTest, EnterMovesToTheNextControlButClicksAFocusedButton) {
    TestForm form;
    auto* a = form.add(new UpperField);
    auto* b = form.addLine();
    auto* button = form.add(new QPushButton("&Incluir"));
    // In a dialog an auto-default button can answer an Enter pressed in another control, which
    // would hide whether Enter moved the focus.
    button->setAutoDefault(false);  // as the forms set their buttons
    int clicks = 0;
    form.onClick(button, [&] { ++clicks; });
    ExitSpy spy;
    spy.watch(a);
    ASSERT_TRUE(form.showActive(a));

    QTest::keyClicks(a, "x");
    QTest::keyClick(a, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), b);
    EXPECT_EQ(spy.seen, QStringList{"X"});

    // The keypad sends Key_Enter, not Key_Return, so both codes need the same treatment.
    QTest::keyClick(b, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(QApplication::focusWidget(), button);
    EXPECT_TRUE(form.testAttribute(Qt::WA_KeyboardFocusChange)) << "the focus is marked as after Tab";
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(QApplication::focusWidget(), button) << "pressing is no move";
    EXPECT_TRUE(form.isVisible());  // Enter and Escape do not close the form
    QTest::keyClick(button, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
}

// The field is left before the next control is chosen: a button its exit
// switches on is where Enter goes, and the exit runs once.
TEST_F(FormTest, EnterReachesAButtonTheFieldsExitSwitchesOn) {
    TestForm form;
    auto* a = form.add(new UpperField);
    auto* job = form.add(new QPushButton("&Processar"));
    auto* other = form.add(new QPushButton("&Limpar"));
    job->setAutoDefault(false);
    other->setAutoDefault(false);
    // Still off when Enter is pressed. Were the next control chosen before the exit ran, the focus
    // would go past this button to the other one.
    job->setEnabled(false);
    int exits = 0;
    form.onExit(a, [&] {
        ++exits;
        job->setEnabled(true);
    });
    ASSERT_TRUE(form.showActive(a));
    QTest::keyClicks(a, "x");
    QTest::keyClick(a, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), job);
    // The exit has run by the time the focus moves, and that move must not run it a second time.
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(a->text(), "X");
    EXPECT_FALSE(a->font().bold());
}

// A field that keeps the focus (its text refused) is not passed by either.
TEST_F(FormTest, EnterStaysOnAFieldThatRefusesToBeLeft) {
    TestForm form;
    auto* a = form.add(new UpperField);
    auto* b = form.addLine();
    a->refuses = true;
    ExitSpy spy;
    spy.watch(a);
    ASSERT_TRUE(form.showActive(a));
    QTest::keyClick(a, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), a);
    // A refusal comes before the handler, so the handler does not see a text the field has
    // rejected.
    EXPECT_TRUE(spy.seen.isEmpty());
    a->refuses = false;
    QTest::keyClick(a, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), b);
}

// A form names the button Enter reaches from a field when it is no tab stop.
TEST_F(FormTest, EnterFromANamedFieldReachesItsButtonWhileItIsOn) {
    TestForm form;
    auto* a = form.addLine();
    auto* job = form.add(new QPushButton("&Processar"));
    auto* cancel = form.add(new QPushButton("&Cancelar"));
    // Click focus takes the button out of the tab order, so only the setEnterReaches link can
    // bring Enter to it.
    job->setFocusPolicy(Qt::ClickFocus);
    form.setEnterReaches(a, job);
    ASSERT_TRUE(form.showActive(a));
    QTest::keyClick(a, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), job);
    // With the named button off, Enter falls back to the tab order, where Cancelar is next.
    job->setEnabled(false);
    a->setFocus(Qt::TabFocusReason);
    QTest::keyClick(a, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), cancel);
}

TEST_F(FormTest, NoExitWhenTheFocusGoesToAnotherWindowAndBack) {
    TestForm form;
    auto* a = form.add(new UpperField);
    auto* b = form.addLine();
    ExitSpy spy;
    spy.watch(a);
    ASSERT_TRUE(form.showActive(a));
    QTest::keyClicks(a, "x");

    // A second form that is shown and active takes Qt's focus away from the field without the user
    // having left the field within its own form.
    TestForm other;
    QLineEdit* elsewhere = other.addLine();
    ASSERT_TRUE(other.showActive(elsewhere));
    EXPECT_EQ(QApplication::focusWidget(), elsewhere);
    ASSERT_TRUE(activate(&form));
    EXPECT_EQ(QApplication::focusWidget(), a);
    EXPECT_TRUE(spy.seen.isEmpty());
    EXPECT_EQ(a->text(), "x");  // not normalised either

    // Now the field is really left: the exit held back so far runs once, with the text normalised
    // at this point.
    QTest::keyClick(a, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), b);
    EXPECT_EQ(spy.seen, QStringList{"X"});
}

TEST_F(FormTest, NoExitWhenAPopupTakesTheFocus) {
    TestForm form;
    auto* a = form.add(new UpperField);
    form.addLine();
    ExitSpy spy;
    spy.watch(a);
    ASSERT_TRUE(form.showActive(a));

    // Declared after the form, so it is destroyed first and leaves the form's children before the
    // form deletes them. A popup declared earlier would be deleted twice.
    QWidget popup(&form, Qt::Popup);
    auto* inPopup = new QLineEdit(&popup);
    popup.show();
    inPopup->setFocus(Qt::PopupFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), inPopup);
    popup.close();
    a->setFocus(Qt::PopupFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), a);
    EXPECT_TRUE(spy.seen.isEmpty());
    // Counts entries as well as exits: a field treated as newly entered on the popup's closing
    // would show 2 here even with no exit recorded.
    EXPECT_EQ(a->entered, 1);  // no new entry either: the field stays current
}

TEST_F(FormTest, NoExitWhenAMessageBoxTakesTheFocus) {
    TestForm form;
    auto* a = form.add(new UpperField);
    form.addLine();
    ExitSpy spy;
    spy.watch(a);
    ASSERT_TRUE(form.showActive(a));
    RealBoxesInstalled real;

    vkd::ui::showMessage("Atenção !");
    ASSERT_EQ(real.boxes->shown, 1);
    // Without this check the test could pass with a box that never took the focus, and so prove
    // nothing about exits.
    EXPECT_TRUE(real.boxes->boxTookTheFocus);
    ASSERT_TRUE(activate(&form));
    EXPECT_EQ(QApplication::focusWidget(), a);
    EXPECT_TRUE(spy.seen.isEmpty());
}

TEST_F(FormTest, AnExitHandlerThatShowsAMessageAndMovesTheFocusFiresNoFurtherExit) {
    TestForm form;
    auto* a = form.add(new UpperField);
    auto* b = form.add(new UpperField);
    auto* c = form.add(new UpperField);
    RealBoxesInstalled real;
    QStringList order;
    // Tab has already given Qt's focus to b when this runs. The handler then opens a box and sends
    // the focus on to c, so b is passed through without ever becoming current and must get no
    // exit.
    form.onExit(a, [&] {
        order << "a";
        vkd::ui::showMessage("Atenção !  Banco não encontrado");
        c->setFocus();
        // The form's window is not necessarily active after the box closes, and Qt gives the focus
        // to c only once the window is active again.
        activate(&form);
    });
    form.onExit(b, [&] { order << "b"; });
    form.onExit(c, [&] { order << "c"; });
    ASSERT_TRUE(form.showActive(a));

    QTest::keyClick(a, Qt::Key_Tab);
    EXPECT_EQ(order, QStringList{"a"});
    EXPECT_EQ(QApplication::focusWidget(), c);
    EXPECT_EQ(vkd::ui::currentControl(&form), c);
    EXPECT_TRUE(c->font().bold());
    EXPECT_FALSE(b->font().bold());

    // c is current: leaving it is its exit.
    QTest::keyClick(c, Qt::Key_Backtab);
    EXPECT_EQ(order, (QStringList{"a", "c"}));
}

TEST_F(FormTest, ReturnFocusKeepsTheFieldWithoutExits) {
    TestForm form;
    auto* a = form.add(new UpperField);
    auto* b = form.add(new UpperField);
    int exitsOfA = 0, exitsOfB = 0;
    form.onExit(a, [&] {
        // Only the first exit sends the focus back. The second Tab is let through, so a ends with
        // two exits.
        if (++exitsOfA == 1) vkd::ui::returnFocus(a);
    });
    form.onExit(b, [&] { ++exitsOfB; });
    ASSERT_TRUE(form.showActive(a));

    QTest::keyClick(a, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), a);
    // Tab had moved the focus to b before it was sent back, yet b counts no exit because it was
    // never settled as current.
    EXPECT_EQ(exitsOfB, 0);
    QTest::keyClick(a, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), b);
    EXPECT_EQ(exitsOfA, 2);
    EXPECT_EQ(exitsOfB, 0);

    // Outside an exit too: the focus goes back with no exit of the field left.
    vkd::ui::returnFocus(a);
    // Here b was current and is left, but returnFocus skips its exit, unlike a plain setFocus
    // between two fields.
    EXPECT_EQ(QApplication::focusWidget(), a);
    EXPECT_EQ(vkd::ui::currentControl(&form), a);
    EXPECT_EQ(exitsOfB, 0);
}

TEST_F(FormTest, F2OpensTheLookupOfTheFieldAndLookupButtonsTakeNoFocus) {
    TestForm form;
    auto* code = form.add(new UpperField);
    auto* other = form.addLine();
    auto* button = form.add(new QToolButton);
    int lookups = 0;
    form.setLookup(code, [&] { ++lookups; });
    // Shares the counter with the F2 handler: 1 after the key, 2 after the click, and still 2
    // after F2 in a field with no look-up.
    form.setLookupButton(button, [&] { ++lookups; });
    ExitSpy spy;
    spy.watch(code);
    ASSERT_TRUE(form.showActive(code));

    QTest::keyClick(code, Qt::Key_F2);
    EXPECT_EQ(lookups, 1);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(lookups, 2);
    EXPECT_EQ(QApplication::focusWidget(), code);
    // With a policy that accepts the focus, the click would leave the code field and run its exit
    // before the look-up opened.
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(spy.seen.isEmpty());

    other->setFocus(Qt::TabFocusReason);
    QTest::keyClick(other, Qt::Key_F2);
    EXPECT_EQ(lookups, 2);  // no look-up there
}

// The look-up protocol on the base: the look-up writes the key into the
// caller's field, runs the field's exit handler itself and names the caller's
// next control; back in the caller, that control is current and no exit ran
// twice.
TEST_F(FormTest, ALookupHandsTheKeyAndTheFocusBackWithoutASecondExit) {
    TestForm caller;
    auto* code = caller.add(new UpperField);
    auto* description = caller.add(new UpperField);
    auto* button = caller.add(new QToolButton);
    QStringList exits;
    // Kept in a variable because it is run from two places: by the caller when the field is left,
    // and directly by the look-up after it has written the key.
    auto codeExit = [&] { exits << "code:" + code->text(); };
    caller.onExit(code, codeExit);
    caller.onExit(description, [&] { exits << "description"; });
    caller.setLookupButton(button, [&] {
        TestForm lookup(&caller);
        auto* ok = lookup.add(new QPushButton("&Ok"));
        lookup.onClick(ok, [&] {
            // The order matters: the key must be in the field before the exit handler reads it,
            // and the focus is named before the look-up closes. The caller's window is not active
            // yet, so Qt holds the request until it is.
            code->setText("001");
            codeExit();
            description->setFocus();
            lookup.accept();
        });
        // Stands in for the user inside the modal loop. It has to be queued before exec(), which
        // returns only when the look-up closes.
        QTimer::singleShot(0, &lookup, [&] {
            ASSERT_TRUE(activate(&lookup));
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        lookup.exec();
    });
    ASSERT_TRUE(caller.showActive(code));

    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(activate(&caller));
    EXPECT_EQ(QApplication::focusWidget(), description);
    EXPECT_EQ(vkd::ui::currentControl(&caller), description);
    // A second exit on return would add another code:001, and an exit of the wrong control would
    // add description.
    EXPECT_EQ(exits, QStringList{"code:001"});
    EXPECT_TRUE(description->font().bold());
    EXPECT_FALSE(code->font().bold());

    QTest::keyClick(description, Qt::Key_Tab);
    EXPECT_EQ(exits, (QStringList{"code:001", "description"}));
}

// A modeless registry focuses its key field on activation, also on return
// from a look-up: the field the user was in is not left by an exit then.
TEST_F(FormTest, FocusSetByTheActivationHandlerIsNoExit) {
    TestForm form;
    auto* key = form.add(new UpperField);
    auto* plan = form.add(new UpperField);
    // Runs on each activation and moves the focus itself, which is why showActive is called
    // without a field here.
    form.onActivate = [&] { key->setFocus(); };
    QStringList exits;
    form.onExit(key, [&] { exits << "key"; });
    form.onExit(plan, [&] { exits << "plan"; });
    ASSERT_TRUE(form.showActive());
    EXPECT_EQ(QApplication::focusWidget(), key);
    QTest::keyClick(key, Qt::Key_Tab);
    EXPECT_EQ(exits, QStringList{"key"});
    EXPECT_EQ(QApplication::focusWidget(), plan);

    TestForm lookup;
    ASSERT_TRUE(lookup.showActive());
    // At this point plan is current, and coming back makes the handler move the focus to key. An
    // ordinary move like that would add plan to the list, but one made during activation does not.
    ASSERT_TRUE(activate(&form));
    EXPECT_EQ(form.activations, 2);
    EXPECT_EQ(QApplication::focusWidget(), key);
    EXPECT_EQ(vkd::ui::currentControl(&form), key);
    EXPECT_EQ(exits, QStringList{"key"});
}

TEST_F(FormTest, AModalFormActivatesOncePerShowing) {
    TestForm form;
    auto* a = form.addLine();
    form.setModal(true);
    int lookupActivations = 0;
    // One showing from start to end. exec() blocks, so the timer plays the user inside it, and
    // before stays valid for the callback because exec() returns only after accept().
    auto session = [&] {
        const int before = form.activations;
        QTimer::singleShot(0, &form, [&] {
            ASSERT_TRUE(activate(&form));
            EXPECT_EQ(form.activations, before + 1);
            // A modal look-up opened from the form, then closed.
            TestForm lookup(&form);
            lookup.onActivate = [&] { ++lookupActivations; };
            QTimer::singleShot(0, &lookup, [&] {
                EXPECT_TRUE(activate(&lookup));
                lookup.accept();
            });
            lookup.exec();
            // The form becomes active again here and once more after the message box. Neither
            // return may add an activation, so the total checked after the session is still 1.
            ASSERT_TRUE(activate(&form));
            // A message box.
            RealBoxesInstalled real;
            vkd::ui::showMessage("Fim de impressão.");
            ASSERT_TRUE(activate(&form));
            a->setFocus();
            EXPECT_TRUE(form.isShownModally());
            form.accept();
        });
        form.exec();
    };
    session();
    EXPECT_EQ(form.activations, 1);
    EXPECT_EQ(lookupActivations, 1);
    // The same object is shown again, so the count must start afresh for the new showing and reach
    // 2.
    session();
    EXPECT_EQ(form.activations, 2);
}

TEST_F(FormTest, AModelessFormActivatesEachTimeTheUserComesFromAnotherForm) {
    TestForm form;
    form.addLine();
    ASSERT_TRUE(form.showActive());
    EXPECT_FALSE(form.isShownModally());
    EXPECT_EQ(form.activations, 1);

    TestForm other;
    ASSERT_TRUE(other.showActive());
    // Coming from another form counts as an activation for a modeless form, where the modal one
    // would stay at its single activation.
    ASSERT_TRUE(activate(&form));
    EXPECT_EQ(form.activations, 2);

    {
        RealBoxesInstalled real;
        vkd::ui::showMessage("Atenção !");
    }
    ASSERT_TRUE(activate(&form));
    EXPECT_EQ(form.activations, 2);  // a message box is no form

    // The program losing and regaining the desktop's focus.
    QApplication::setActiveWindow(nullptr);
    ASSERT_TRUE(activate(&form));
    EXPECT_EQ(form.activations, 2);

    form.hide();
    ASSERT_TRUE(form.showActive());
    EXPECT_EQ(form.activations, 3);  // a new showing
}

TEST_F(FormTest, AThrowingHandlerRollsBackFirstAndNothingLeavesTheEventLoop) {
    QStringList order;
    // The hook records its call and then throws. The error handler must still run, and must get
    // the original error and not the hook's own.
    vkd::ui::setRollbackHook([&] { order << "rollback"; throw std::runtime_error("rollback failed"); });
    // The handler gets an exception_ptr, so the error has to be thrown again inside it to read its
    // text.
    vkd::ui::setErrorHandler([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            order << QString::fromUtf8(ex.what());
        }
    });
    TestForm form;
    auto* button = form.add(new QPushButton("&Excluir"));
    form.onClick(button, [] { throw std::runtime_error("ORA-00001: unique constraint"); });
    ASSERT_TRUE(form.showActive());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(order, (QStringList{"rollback", "ORA-00001: unique constraint"}));
    // 42 is no std::exception, so the handler above rethrows it without catching it. guard has to
    // hold that second throw as well and report the failure as false.
    EXPECT_FALSE(vkd::ui::guard([] { throw 42; }));
    EXPECT_TRUE(vkd::ui::guard([] {}));
}

TEST_F(FormTest, TheDefaultErrorHandlerShowsTheMessageAndAFailedExitStillSettlesTheFocus) {
    vkd::test::ScriptedMessages messages;
    TestForm form;
    auto* a = form.add(new UpperField);
    auto* b = form.add(new UpperField);
    // No handler is set in this test, so the default one shows the exception's text through the
    // installed message service.
    form.onExit(a, [] { throw std::runtime_error("Falha na gravação"); });
    ExitSpy spy;
    spy.watch(b);
    ASSERT_TRUE(form.showActive(a));

    QTest::keyClick(a, Qt::Key_Tab);
    EXPECT_EQ(messages.texts(), QStringList{"Falha na gravação"});
    // The exception must not cut the focus change short. If b did not become current, leaving it
    // with the next Tab would run no exit.
    EXPECT_EQ(vkd::ui::currentControl(&form), b);
    QTest::keyClick(b, Qt::Key_Tab);
    EXPECT_EQ(spy.seen.size(), 1);
}

// An Alt shortcut presses a button with the focus left in the field: the
// field is left first, as a click would leave it, and the press goes on
// only when that exit let it.
TEST_F(FormTest, AButtonShortcutLeavesTheFieldBeforeThePress) {
    // What the field's exit does, which decides the fate of the press: only a quiet exit lets it
    // go on. A message shown, a button switched off and a refused text each stop it.
    enum class Exit { Quiet, SaysSomething, DisablesTheButton, Refuses };
    struct Case {
        Exit exit;
        bool pressGoesOn;
    };
    for (const Case c : {Case{Exit::Quiet, true}, Case{Exit::SaysSomething, false},
                         Case{Exit::DisablesTheButton, false}, Case{Exit::Refuses, false}}) {
        SCOPED_TRACE(int(c.exit));
        vkd::test::ScriptedMessages messages;
        TestForm form;
        auto* code = form.add(new UpperField);
        auto* button = form.add(new QPushButton("&Incluir"));
        auto* lookup = form.add(new QToolButton);
        code->refuses = c.exit == Exit::Refuses;
        QStringList order;
        form.onExit(code, [&] {
            order << "exit " + code->text();
            if (c.exit == Exit::SaysSomething) vkd::ui::showMessage("Código inválido");
            if (c.exit == Exit::DisablesTheButton) button->setEnabled(false);
        });
        form.onClick(button, [&] { order << "press " + code->text(); });
        form.setLookupButton(lookup, [&] { order << "lookup"; });
        ASSERT_TRUE(form.showActive(code));

        QTest::keyClicks(code, "abc");
        // Comes before the shortcut, so an exit wrongly run by the look-up button would stand
        // ahead of lookup in the list.
        QTest::mouseClick(lookup, Qt::LeftButton);  // a look-up button leaves nothing
        QSignalSpy pressed(button, &QAbstractButton::clicked);
        QTest::keyClick(code, Qt::Key_I, Qt::AltModifier);
        // Qt animates a button pressed by its shortcut and emits clicked a moment later, so the
        // test has to run the event loop. The signal arrives in all four cases; what a failed exit
        // holds back is the handler given to onClick.
        ASSERT_TRUE(pressed.wait(2000));

        // A quiet exit gives lookup, exit ABC, press ABC; a refusing field gives lookup alone.
        // Both texts read ABC because the field is normalised before either handler.
        QStringList expected{"lookup"};
        if (c.exit != Exit::Refuses) expected << "exit ABC";
        if (c.pressGoesOn) expected << "press ABC";
        EXPECT_EQ(order, expected);
        // The shortcut runs the exit without moving the focus, so the field stays current even
        // after a press that went through.
        EXPECT_EQ(QApplication::focusWidget(), code);
        EXPECT_EQ(vkd::ui::currentControl(&form), code);
    }
}

}  // namespace
