// The real message boxes: one asked while no window of the program is active
// (the moment after another box closed) must not open under a form that
// stays on top, where the user cannot see what waits for an answer.

#include "platform/ui/MessageService.h"
#include "platform/ui/ModalWatch.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

namespace {

using vkd::test::ModalWatch;
using namespace vkd::ui;

struct RealBoxes {
    RealBoxes() : previous(MessageService::install(nullptr)) {}
    ~RealBoxes() { MessageService::install(std::move(previous)); }
    std::unique_ptr<MessageService> previous;
};

TEST(MessageBoxes, OneWithoutAnActiveWindowStaysOnTopAndOneOfAWindowBelongsToIt) {
    vkd::test::application();
    RealBoxes real;
    struct Case {
        const char* name;
        bool windowActive;
        bool staysOnTop;
    };
    for (const Case c : {Case{"no window active", false, true}, Case{"a form active", true, false}}) {
        QWidget form;
        if (c.windowActive) {
            form.show();
            QApplication::setActiveWindow(&form);
        }
        ASSERT_EQ(QApplication::activeWindow() != nullptr, c.windowActive) << c.name;
        bool onTop = !c.staysOnTop;
        QWidget* owner = nullptr;
        ModalWatch watch;
        watch.whenOpens<QMessageBox>(
            [&](QMessageBox& box) {
                onTop = box.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
                owner = box.parentWidget();
                box.button(QMessageBox::Ok)->click();
            },
            c.name);
        showMessage(QStringLiteral("Inclusão realizada com sucesso !"));
        watch.finish();
        EXPECT_EQ(onTop, c.staysOnTop) << c.name;
        EXPECT_EQ(owner, c.windowActive ? &form : nullptr) << c.name;
    }
}

}  // namespace
