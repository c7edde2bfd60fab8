// The device through a shared library loaded at run time: the five
// operations reach the library with their arguments as 8-bit texts, a
// library that is missing or lacks an operation says so, and port names
// stand for serial devices.

#include "platform/device/ChequeDevice.h"
#include "platform/device/LibraryChequeDevice.h"

#include <gtest/gtest.h>

#include <QLibrary>

using namespace vkd::device;

namespace {

// Opening the same path again in one process gives the library already loaded, so this reads the
// very log the device's calls filled. A library without recorded_calls gives the placeholder text
// instead of a call through null.
QString callsOf(const char* path) {
    QLibrary library(QString::fromLocal8Bit(path));
    auto calls = reinterpret_cast<const char* (*)()>(library.resolve("recorded_calls"));
    return calls ? QString::fromLatin1(calls()) : QStringLiteral("(nothing recorded)");
}

}  // namespace

TEST(LibraryChequeDevice, TheOperationsReachTheLibrary) {
    DeviceLoad load = loadLibraryDevice(QString::fromLocal8Bit(RECORDING_LIBRARY));
    ASSERT_EQ(load.failure, DeviceLoad::Failure::None);
    ChequeDevice& d = *load.device;
    EXPECT_EQ(d.openPort("COM2"), result::kSent);
    EXPECT_EQ(d.lockDocument(1), 1);
    EXPECT_EQ(d.printText(QStringLiteral("AÇÃO"), 1), 1);
    EXPECT_EQ(d.printCheque("341", "1.234,50", "FAVORECIDO", "NITEROI        ", "05/03/2024", ""), result::kSent);
    EXPECT_EQ(d.printCheque("999", "1,00", "", "", "", ""), result::kBankNotFound);
    EXPECT_EQ(d.openPort("LPT1"), result::kFailed);  // no serial device: nothing opened
    EXPECT_EQ(d.closePort(), 1);
    // COM2 arrives as /dev/ttyS1, the accented letters as single Latin-1 bytes, and the city with
    // its trailing blanks. LPT1 arrives as an empty port name, which the library answers with 0;
    // bank 999 it answers with -3.
    EXPECT_EQ(callsOf(RECORDING_LIBRARY), QStringLiteral("open /dev/ttyS1\nlock 1\ntext A\u00C7\u00C3O 1\n"
                                                    "cheque 341|1.234,50|FAVORECIDO|NITEROI        |05/03/2024|\n"
                                                    "cheque 999|1,00||||\nopen \nclose\n"));
}

TEST(LibraryChequeDevice, AMissingLibraryOrOperationIsNamed) {
    EXPECT_EQ(loadLibraryDevice(QStringLiteral("/nao/existe/libcheque.so")).failure, DeviceLoad::Failure::Library);
    EXPECT_EQ(loadLibraryDevice(QString()).failure, DeviceLoad::Failure::Library);
    const DeviceLoad partial = loadLibraryDevice(QString::fromLocal8Bit(PARTIAL_LIBRARY));
    // A library that loads but lacks one operation is refused as a whole: the missing name is
    // reported and no device is handed out.
    EXPECT_EQ(partial.failure, DeviceLoad::Failure::EntryPoint);
    EXPECT_EQ(partial.missingEntry, QStringLiteral("Bematech_DP_FechaPorta"));
    EXPECT_FALSE(partial.device);
}

TEST(LibraryChequeDevice, PortNamesStandForSerialDevices) {
    const struct {
        const char* port;
        const char* device;
    } cases[] = {
        {"COM1", "/dev/ttyS0"}, {"com3", "/dev/ttyS2"},   {" COM10 ", "/dev/ttyS9"}, {"/dev/ttyUSB0", "/dev/ttyUSB0"},
        {"", ""},               {"COM0", ""},             {"LPT1", ""},            {"/dev/../etc/passwd", ""},
        {"/tmp/x", ""},         {"COM1; rm -rf /", ""},
    };
    // COM numbers count from 1 and ttyS numbers from 0, so COM10 gives ttyS9 and COM0 gives
    // nothing. Case and outer blanks don't matter, and a path such as /tmp/x gives an empty text.
    for (const auto& c : cases) EXPECT_EQ(serialDeviceOf(c.port), QString::fromLatin1(c.device)) << c.port;
}
