// Every form belongs to the main window: the window manager keeps it above
// the main window (and minimises it with it), so a click on the main
// window's empty area never buries a form behind it. Offscreen the owner is
// the form's transient parent; under X11 it is the WM_TRANSIENT_FOR that
// the window manager reads.

#include "platform/ui/ModalWatch.h"
#include "program/ProgramRuns.h"
#include "shell/FormOpening.h"
#include "shell/MainMenu.h"
#include "shell/MenuTable.h"

#include <QAction>
#include <QWindow>

namespace {

using FormOwner = vkd::test::LoggedInProgram;
using vkd::shell::OpenMode;

QString ownerOf(QWidget& form) {
    const QWindow* handle = form.windowHandle();
    const QWindow* owner = handle ? handle->transientParent() : nullptr;
    if (!owner) return QStringLiteral("none");
    return owner->objectName().isEmpty() ? owner->title() : owner->objectName();
}

TEST_F(FormOwner, EveryFormTheMenuOpensBelongsToTheMainWindow) {
    QWindow* main = window->windowHandle();
    ASSERT_NE(main, nullptr);
    QStringList astray;
    int opened = 0;
    const auto look = [&](const QString& entry, QWidget& form) {
        ++opened;
        if (!form.windowHandle() || form.windowHandle()->transientParent() != main)
            astray << entry + QStringLiteral(" (") + form.windowTitle() + QStringLiteral("): owned by ") +
                          ownerOf(form);
    };
    int entries = 0;
    for (const vkd::shell::MenuEntry& entry : vkd::shell::menuEntries()) {
        if (entry.how != OpenMode::Show && entry.how != OpenMode::Modal && entry.how != OpenMode::CreateShowFree)
            continue;
        QAction* action = window->menu().item(QString::fromLatin1(entry.item));
        ASSERT_NE(action, nullptr) << entry.item;
        if (!action->isEnabled()) continue;
        ++entries;
        const QString name = QString::fromUtf8(entry.caption) + QStringLiteral(" [") + entry.instance + u']';
        if (entry.how == OpenMode::Show) {
            action->trigger();
            QApplication::processEvents();
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w == window.get() || !w->isVisible()) continue;
                look(name, *w);
                w->close();
            }
        } else {
            vkd::test::ModalWatch watch;
            watch.whenOpens<QWidget>(
                [&](QWidget& form) {
                    look(name, form);
                    form.close();
                },
                name.toStdString());
            action->trigger();
            watch.finish();
        }
        QApplication::processEvents();
        messages->clear();
    }
    EXPECT_GT(entries, 60);
    EXPECT_GE(opened, entries);
    EXPECT_TRUE(astray.isEmpty()) << astray.join(u'\n').toStdString();
}

// The forms no menu entry opens (look-ups, the forms other forms open) too,
// and a form another form opens is that form's own.
TEST_F(FormOwner, EveryRegisteredFormBelongsToTheMainWindowOrToTheFormThatOpensIt) {
    QWindow* main = window->windowHandle();
    QStringList astray;
    vkd::test::forEveryForm([&](const QString& name, QWidget& form) {
        if (!form.windowHandle() || form.windowHandle()->transientParent() != main)
            astray << name + QStringLiteral(": owned by ") + ownerOf(form);
    });
    EXPECT_TRUE(astray.isEmpty()) << astray.join(u'\n').toStdString();

    QWidget* docum = openForm("T_docum");
    ASSERT_NE(docum, nullptr);
    vkd::test::ModalWatch watch;
    watch.whenOpens<QWidget>(
        [&](QWidget& lookup) {
            ASSERT_NE(lookup.windowHandle(), nullptr);
            EXPECT_EQ(lookup.windowHandle()->transientParent(), docum->windowHandle());
            lookup.close();
        },
        "the bank look-up over the document register");
    EXPECT_TRUE(vkd::shell::openFormFrom(QStringLiteral("T_banco2"), docum));
    watch.finish();
    docum->close();
}

}  // namespace
