/*
 * Drives the cheque device through functions looked up by name in a shared library.
 * loadLibraryDevice() loads the library, hands it to a device object and has that object resolve
 * its entry points; only a device with every pointer set reaches the caller. Each call then
 * encodes its texts and passes them straight to the library, whose result code comes back
 * unchanged.
 */
#include "platform/device/LibraryChequeDevice.h"

#include "platform/core/TextFile.h"

#include <QLibrary>
#include <QRegularExpression>
#include <cstdint>
#include <iterator>

namespace vkd::device {

namespace {

using OpenPort = std::int32_t (*)(const char*);
using LockDocument = std::int32_t (*)(std::int32_t);
using PrintText = std::int32_t (*)(const char*, std::int32_t);
using ClosePort = std::int32_t (*)();
using PrintCheque = std::int32_t (*)(const char*, const char*, const char*, const char*, const char*, const char*);

// The returned array is a temporary that lives until the end of the calling expression, so
// constData() holds for the length of the library call and no longer.
QByteArray text(const QString& s) { return encodeText(s); }

class LibraryChequeDevice : public ChequeDevice {
public:
    explicit LibraryChequeDevice(std::unique_ptr<QLibrary> library) : library_(std::move(library)) {}
    // Destroying a QLibrary does not unload it, so it is done here; the function pointers are dead
    // from then on.
    ~LibraryChequeDevice() override { library_->unload(); }

    // The first entry point missing, or "" when all five are there.
    QString resolve() {
        // Names are looked up into a local array first, so a missing one leaves all the members
        // null.
        QFunctionPointer found[std::size(kEntryPoints)] = {};
        for (size_t i = 0; i < std::size(kEntryPoints); ++i) {
            found[i] = library_->resolve(kEntryPoints[i]);
            if (!found[i]) return QString::fromLatin1(kEntryPoints[i]);
        }
        // The indices follow the order of kEntryPoints. The casts hide a mismatch from the
        // compiler: reordering the names there means reordering these lines too.
        openPort_ = reinterpret_cast<OpenPort>(found[0]);
        lockDocument_ = reinterpret_cast<LockDocument>(found[1]);
        printText_ = reinterpret_cast<PrintText>(found[2]);
        closePort_ = reinterpret_cast<ClosePort>(found[3]);
        printCheque_ = reinterpret_cast<PrintCheque>(found[4]);
        return QString();
    }

    int openPort(const QString& port) override { return openPort_(text(serialDeviceOf(port)).constData()); }
    int lockDocument(int lock) override { return lockDocument_(lock); }
    int printText(const QString& line, int mode) override { return printText_(text(line).constData(), mode); }
    int closePort() override { return closePort_(); }
    int printCheque(const QString& bank, const QString& value, const QString& payee, const QString& city,
                    const QString& date, const QString& message) override {
        return printCheque_(text(bank).constData(), text(value).constData(), text(payee).constData(),
                            text(city).constData(), text(date).constData(), text(message).constData());
    }

private:
    std::unique_ptr<QLibrary> library_;
    OpenPort openPort_ = nullptr;
    LockDocument lockDocument_ = nullptr;
    PrintText printText_ = nullptr;
    ClosePort closePort_ = nullptr;
    PrintCheque printCheque_ = nullptr;
};

}  // namespace

QString serialDeviceOf(const QString& port) {
    // Accepts COM1 to COM999 in either case, with no leading zero, so COM0 and COM01 do not match.
    static const QRegularExpression com(QStringLiteral("^COM([1-9][0-9]{0,2})$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tty(QStringLiteral("^/dev/tty[A-Za-z0-9]+$"));
    const QString name = port.trimmed();
    // COM ports count from 1 and ttyS devices from 0: "com3" gives /dev/ttyS2.
    if (const auto m = com.match(name); m.hasMatch()) return QStringLiteral("/dev/ttyS%1").arg(m.captured(1).toInt() - 1);
    if (tty.match(name).hasMatch()) return name;
    return QString();
}

DeviceLoad loadLibraryDevice(const QString& path) {
    DeviceLoad out;
    // Failure is assumed until shown otherwise, so the early returns below report Library with no
    // device.
    out.failure = DeviceLoad::Failure::Library;
    if (path.trimmed().isEmpty()) return out;
    auto library = std::make_unique<QLibrary>(path);
    if (!library->load()) return out;
    // The device owns the library from here on. If an entry point is missing, returning destroys
    // the device, which unloads the library again.
    auto device = std::make_unique<LibraryChequeDevice>(std::move(library));
    out.missingEntry = device->resolve();
    if (!out.missingEntry.isEmpty()) {
        out.failure = DeviceLoad::Failure::EntryPoint;
        return out;
    }
    out.failure = DeviceLoad::Failure::None;
    out.device = std::move(device);
    return out;
}

}  // namespace vkd::device
