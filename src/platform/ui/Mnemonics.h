#pragma once

#include <QChar>
#include <QString>

class QWidget;

namespace vkd::ui {

// The Alt letter of a caption: the character after its single "&", upper
// case; a null character when it has none ("&&" is a plain "&").
QChar mnemonicOf(const QString& caption);

// One Alt letter per control of `window` (buttons, labels with a buddy,
// group boxes, tab pages), so Alt and a letter presses one control instead
// of moving the focus among several. Where two controls share a letter, the
// later one in the window's reading order (the controls in sight from the
// top down and left to right, then the others) takes the next letter of its
// caption, without an accent, that no control before it has; the caption is
// otherwise kept, and one with no free letter left loses its "&".
void giveDistinctMnemonics(QWidget* window);

}  // namespace vkd::ui
