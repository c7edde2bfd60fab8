#pragma once

#include <QString>

namespace vkd::print {

// Where raw text goes. A route with a "/" is a path (a device such as
// /dev/usb/lp0, or a file); "PRN" is the default CUPS destination; anything
// else names a CUPS queue.
struct PrintRoute {
    enum class Kind { Path, DefaultQueue, Queue };

    Kind kind = Kind::DefaultQueue;
    QString target;  // the path or the queue name; empty for the default queue

    // Throws PrintError for an empty route or a name CUPS cannot have.
    static PrintRoute parse(const QString& route);
};

}  // namespace vkd::print
