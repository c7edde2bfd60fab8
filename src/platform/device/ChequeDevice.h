#pragma once

#include <QString>
#include <functional>
#include <memory>

// The cheque-printing device on a serial port: five operations, each
// answering a 32-bit result code, as the device's own library offers them.
namespace vkd::device {

// Result codes the program reads.
namespace result {
constexpr int kFailed = 0;              // port not opened or released, communication error
constexpr int kSent = 1;                // the cheque face went out
constexpr int kInvalidParameter = -2;   // printCheque only
constexpr int kBankNotFound = -3;       // printCheque only: bank not in the device's bank file
}  // namespace result

class ChequeDevice {
public:
    virtual ~ChequeDevice() = default;
    // Opens the port ("COM1", ...).
    virtual int openPort(const QString& port) = 0;
    // 1 locks the document in the device, 0 releases it.
    virtual int lockDocument(int lock) = 0;
    // One line of text; `mode` is the device's (1 throughout).
    virtual int printText(const QString& line, int mode) = 0;
    virtual int closePort() = 0;
    // The cheque face, laid out by the device from the bank number.
    virtual int printCheque(const QString& bank, const QString& value, const QString& payee, const QString& city,
                            const QString& date, const QString& message) = 0;
};

// The operations' names as the library exports them, in the order they are
// looked up.
inline constexpr const char* kEntryPoints[] = {
    "Bematech_DP_IniciaPorta", "Bematech_DP_TravaDocumento", "Bematech_DP_ImprimeTexto",
    "Bematech_DP_FechaPorta",  "Bematech_DP_ImprimeCheque",
};

// What loading the device gave.
struct DeviceLoad {
    enum class Failure { None, Library, EntryPoint };
    std::unique_ptr<ChequeDevice> device;  // set when Failure::None
    Failure failure = Failure::None;
    QString missingEntry;                  // Failure::EntryPoint: the first name missing
};

// The shared library the device is driven through (configuration).
void setChequeLibrary(const QString& path);
const QString& chequeLibrary();

// Loads the device: by default the library of setChequeLibrary(); tests
// install their own loader (nullptr restores the library).
using DeviceLoader = std::function<DeviceLoad()>;
DeviceLoad loadChequeDevice();
void setDeviceLoader(DeviceLoader loader);

}  // namespace vkd::device
