// The helper the form tests open modal windows with must fail a test whose
// window never opens, or stays open, rather than let its checks pass.

#include "platform/ui/ModalWatch.h"

#include <QDialog>
#include <gtest/gtest-spi.h>

namespace {

using vkd::test::ModalWatch;

void armedButNeverShown() {
    ModalWatch watch;
    watch.whenOpens<QDialog>([](QDialog& d) { d.accept(); }, "the dialog");
}

void shownButLeftOpen() {
    QDialog dialog;
    ModalWatch watch;
    watch.whenOpens<QDialog>([](QDialog&) {}, "the dialog");
    dialog.exec();
}

TEST(ModalWatch, HandsTheShownWindowToItsAction) {
    vkd::test::application();
    QDialog dialog;
    QDialog* seen = nullptr;
    ModalWatch watch;
    watch.whenOpens<QDialog>([&](QDialog& d) {
        seen = &d;
        d.accept();
    }, "the dialog");
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(seen, &dialog);
}

TEST(ModalWatch, FailsWhenTheWindowNeverOpensOrIsLeftOpen) {
    vkd::test::application();
    EXPECT_NONFATAL_FAILURE(armedButNeverShown(), "the dialog did not open");
    EXPECT_NONFATAL_FAILURE(shownButLeftOpen(), "the dialog was left open");
}

}  // namespace
