#pragma once

#include <QByteArray>
#include <QString>

namespace vkd::print {

// Hands bytes to CUPS untouched ("lp -o raw"): the printer gets the report's
// own control codes and line ends.
class CupsSpooler {
public:
    explicit CupsSpooler(QString program = QStringLiteral("lp"));

    // `queue` empty: the default destination. Throws PrintError when lp cannot
    // be started or refuses the job, with what lp said.
    void submit(const QByteArray& data, const QString& queue, const QString& title) const;

private:
    QString program_;
};

}  // namespace vkd::print
