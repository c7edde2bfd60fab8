#pragma once

#include <QByteArray>
#include <QImage>

namespace vkd::shell {

// A JPEG image (the company logos of LOGOMAR) decoded with libjpeg-turbo; a
// null image for anything that is not a readable JPEG or is implausibly large.
QImage decodeJpeg(const QByteArray& data);

}  // namespace vkd::shell
