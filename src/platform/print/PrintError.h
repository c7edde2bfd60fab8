#pragma once

#include <QString>
#include <stdexcept>

namespace vkd::print {

// A print job that did not reach its printer or file; the message says where
// and why, in words the user can act on.
class PrintError : public std::runtime_error {
public:
    explicit PrintError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

}  // namespace vkd::print
