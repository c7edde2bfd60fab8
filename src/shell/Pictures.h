#pragma once

#include <QPixmap>

namespace vkd::shell {

// The program's pictures, drawn rather than shipped as files: the emblem of
// the main window, the splash form and the about box, and the title picture.
QPixmap systemPicture(int side);
QPixmap titlePicture(int width, int height, Qt::Alignment alignment = Qt::AlignCenter);

}  // namespace vkd::shell
