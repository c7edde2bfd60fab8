/*
 * Stands in for the real device: each operation turns its arguments into texts and goes through
 * record(), which logs the call and looks up the answer. Log and answers live in the shared
 * script, so results changed there apply from the next call.
 */
#include "platform/device/RecordingChequeDevice.h"

namespace vkd::device {

int RecordingChequeDevice::record(const QString& operation, const QStringList& arguments) {
    // printText("A", 1) is logged as "printText(A|1)" and closePort() as "closePort()".
    script_->calls << operation + u'(' + arguments.join(u'|') + u')';
    const auto it = script_->results.find(operation);
    return it == script_->results.end() ? result::kSent : it->second;
}

int RecordingChequeDevice::openPort(const QString& port) { return record(QStringLiteral("openPort"), {port}); }
int RecordingChequeDevice::lockDocument(int lock) {
    return record(QStringLiteral("lockDocument"), {QString::number(lock)});
}
int RecordingChequeDevice::printText(const QString& line, int mode) {
    return record(QStringLiteral("printText"), {line, QString::number(mode)});
}
int RecordingChequeDevice::closePort() { return record(QStringLiteral("closePort"), {}); }
int RecordingChequeDevice::printCheque(const QString& bank, const QString& value, const QString& payee,
                                       const QString& city, const QString& date, const QString& message) {
    return record(QStringLiteral("printCheque"), {bank, value, payee, city, date, message});
}

// The returned function holds its own share of the script and makes a new device at each call; all
// of them append to the same list of calls.
DeviceLoader RecordingChequeDevice::loader(std::shared_ptr<Script> script) {
    return [script] {
        DeviceLoad load;
        load.device = std::make_unique<RecordingChequeDevice>(script);
        return load;
    };
}

}  // namespace vkd::device
