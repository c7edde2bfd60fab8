#pragma once

#include <QRect>

class QWidget;

namespace vkd::ui {

// The client area of the program's main window on the screen: between its
// menu and its status bar. Empty while no main window is shown.
QRect clientArea();

// Puts the window `form` inside the client area, frame and title bar
// included, so it covers neither the main window's menu nor its status
// bar: centred there when it first shows, or when it shows again outside
// it (a form the user moved within it stays where it is), and made smaller
// when it is larger than the area (never below its minimum size). A form
// too narrow for its title is widened, as far as the area allows, when it
// first shows.
void placeInClientArea(QWidget* form, bool firstShowing);

}  // namespace vkd::ui
