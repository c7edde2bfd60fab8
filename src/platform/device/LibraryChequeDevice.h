#pragma once

#include "platform/device/ChequeDevice.h"

namespace vkd::device {

// The device through a shared library loaded at run time from `path`,
// exporting the five operations of kEntryPoints as C functions: texts are
// zero-terminated Latin-1 strings, numbers and results 32-bit integers. The
// library stays loaded while the device lives. An empty path loads nothing.
DeviceLoad loadLibraryDevice(const QString& path);

// The serial device a port name stands for: "COM1" is /dev/ttyS0, "COM2"
// /dev/ttyS1 and so on; a path of a terminal device under /dev stays; any
// other name gives "" (which no device opens).
QString serialDeviceOf(const QString& port);

}  // namespace vkd::device
