// Every test binary's entry point. The clock is fixed for the whole run: on
// VKD_TEST_NOW ("yyyy-MM-ddTHH:mm:ss", as scripts/test sets it for the last
// day of a month, 31 December and 29 February) or else on the moment the run
// starts, so no test sees the date turn under it at midnight. No test prints
// on the machine's printers (PrintGuard.h).

#include "platform/core/Clock.h"
#include "support/PrintGuard.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <cstdio>

int main(int argc, char** argv) {
    const QByteArray fixed = qgetenv("VKD_TEST_NOW");
    const QDateTime at =
        fixed.isEmpty() ? QDateTime::currentDateTime() : QDateTime::fromString(QString::fromLatin1(fixed), Qt::ISODate);
    if (!at.isValid()) {
        std::fprintf(stderr, "VKD_TEST_NOW is not a date and time (yyyy-MM-ddTHH:mm:ss): %s\n", fixed.constData());
        return 2;
    }
    vkd::setNow(at);
    vkd::test::installPrintGuard();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
