// The guard every test binary installs: a print that escapes a capture fails
// the test, and reaches no printer of the machine.

#include "platform/print/PagePrinter.h"
#include "platform/print/PrintError.h"
#include "platform/print/RawPrinter.h"

#include <QGuiApplication>
#include <QPrinterInfo>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

void ensureApplication() {
    if (QGuiApplication::instance()) return;
    // QGuiApplication keeps referring to argc and argv for as long as it lives, so they are static
    // like the application itself.
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

void printOnThePagePrinter() {
    vkd::print::printTextLines({QStringLiteral("LINHA")}, {QStringLiteral("Relatório"), false, false, QStringLiteral("\f")});
}

void printRawOnTheDefaultQueue() {
    // The exception is caught here so that the guard's own failure is the single one left;
    // EXPECT_NONFATAL_FAILURE accepts exactly one, and a print that did not throw would add a
    // second.
    EXPECT_THROW(vkd::print::printRawLines({QStringLiteral("LINHA")}, QStringLiteral("PRN"), QStringLiteral("Relatório")),
                 vkd::print::PrintError);
}

}  // namespace

TEST(PrintGuard, APrintThatEscapesACaptureFailsTheTest) {
    ensureApplication();
    EXPECT_NONFATAL_FAILURE(printOnThePagePrinter(), "on the machine's printer");
    EXPECT_NONFATAL_FAILURE(printRawOnTheDefaultQueue(), "on the machine's print service");
}

// Without the guard this result would depend on the printers set up where the tests run.
TEST(PrintGuard, QtSeesNoPrinterOfTheMachine) {
    ensureApplication();
    EXPECT_TRUE(QPrinterInfo::availablePrinterNames().isEmpty());
    EXPECT_TRUE(QPrinterInfo::defaultPrinterName().isEmpty());
}
