#pragma once

#include <QByteArray>
#include <QString>

namespace vkd::print {

// Hands bytes to CUPS untouched ("lp -o raw"): the printer gets the report's
// own control codes and line ends. `queue` empty: the default destination.
// Returns once CUPS accepted the job; otherwise throws PrintError with the
// cause in the user's words (the service, the printer, its state), and no
// job was left behind that the user was not told of.
void spoolRaw(const QByteArray& data, const QString& queue, const QString& title);

}  // namespace vkd::print
