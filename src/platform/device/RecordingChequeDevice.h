#pragma once

#include "platform/device/ChequeDevice.h"

#include <QStringList>
#include <map>
#include <memory>

namespace vkd::device {

// A device that records every call as one text line ("printCheque(...)")
// and answers what the test scripted for each operation (1 unless told).
// The record is shared, so that it outlives the device the dialog freed.
class RecordingChequeDevice : public ChequeDevice {
public:
    struct Script {
        QStringList calls;
        std::map<QString, int> results;  // by operation name: "openPort", "printCheque", ...
    };

    explicit RecordingChequeDevice(std::shared_ptr<Script> script) : script_(std::move(script)) {}

    int openPort(const QString& port) override;
    int lockDocument(int lock) override;
    int printText(const QString& line, int mode) override;
    int closePort() override;
    int printCheque(const QString& bank, const QString& value, const QString& payee, const QString& city,
                    const QString& date, const QString& message) override;

    // A loader handing out recording devices over `script`.
    static DeviceLoader loader(std::shared_ptr<Script> script);

private:
    int record(const QString& operation, const QStringList& arguments);

    std::shared_ptr<Script> script_;
};

}  // namespace vkd::device
