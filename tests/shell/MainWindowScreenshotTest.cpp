/*
 * Shows the main window at a fixed size, checks where the log-in panel and the status panels lie,
 * and saves a picture of it.
 */
#include "platform/ui/FormFixture.h"
#include "shell/Vkd.h"

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QStatusBar>
#include <gtest/gtest.h>

// The main window with its log-in panel, rendered offscreen into a picture
// anyone can look at: $VKD_TEST_OUTPUT/main-window.png.
TEST(MainWindow, RendersTheLogInPanelCentred) {
    vkd::test::application();
    TMenuPrinc window;
    window.resize(1024, 700);
    window.show();
    ASSERT_TRUE(vkd::test::activate(&window));

    const QRect area = window.centralWidget()->rect();
    const QRect panel = window.login->geometry();
    EXPECT_TRUE(window.login->isVisible());
    // The panel sits 10 pixels left of and above the centre. In an area 1024 wide the centre is
    // 511, so 499 to 503 passes; the margin absorbs rounding.
    EXPECT_NEAR(panel.center().x(), area.center().x() - 10, 2);
    EXPECT_NEAR(panel.center().y(), area.center().y() - 10, 2);
    EXPECT_EQ(window.panel(3)->text(), "26");
    // This panel takes what the fixed ones leave: 1024 - 400 = 624.
    EXPECT_EQ(window.panel(1)->width(), window.width() - 400);

    const QString folder = qEnvironmentVariable("VKD_TEST_OUTPUT", QDir::tempPath());
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = QDir(folder).filePath("main-window.png");
    ASSERT_TRUE(window.grab().save(file));
    std::printf("main window: %s\n", qPrintable(file));
}
