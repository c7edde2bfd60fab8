/*
 * Chooses where a cheque device comes from: an installed loader wins, otherwise the configured
 * library path is used. Both settings are process-wide and read at each load, so a change affects
 * later loads only.
 */
#include "platform/device/ChequeDevice.h"

#include "platform/device/LibraryChequeDevice.h"

namespace vkd::device {

namespace {

QString& libraryPath() {
    static QString path;
    return path;
}

DeviceLoader& installedLoader() {
    static DeviceLoader loader;
    return loader;
}

}  // namespace

void setChequeLibrary(const QString& path) { libraryPath() = path; }
const QString& chequeLibrary() { return libraryPath(); }

DeviceLoad loadChequeDevice() {
    if (installedLoader()) return installedLoader()();
    return loadLibraryDevice(chequeLibrary());
}

void setDeviceLoader(DeviceLoader loader) { installedLoader() = std::move(loader); }

}  // namespace vkd::device
