#pragma once

class QMainWindow;
class QWidget;

namespace vkd::ui {

// The program's main window, shown or not; nullptr before it is built.
QMainWindow* programMainWindow();

// A window of the program that no other window owns belongs to the main
// window: the main window becomes its transient parent (on X11 its
// WM_TRANSIENT_FOR), so the window manager keeps it above the main window
// and minimises it with it, and a click on the main window's empty area
// does not bury it. A window with a parent belongs to its parent's window,
// as Qt sets it. Called while the window is being shown, before the window
// system maps it.
void ownByMainWindow(QWidget* window);

}  // namespace vkd::ui
