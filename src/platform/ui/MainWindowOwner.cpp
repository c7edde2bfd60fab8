/*
 * Finds the first parentless QMainWindow among the top-level widgets and makes it the transient
 * parent of other parentless windows.
 */
#include "platform/ui/MainWindowOwner.h"

#include <QApplication>
#include <QMainWindow>
#include <QWindow>

namespace vkd::ui {

QMainWindow* programMainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMainWindow*>(w); m && !m->parentWidget()) return m;
    return nullptr;
}

void ownByMainWindow(QWidget* window) {
    if (!window || !window->isWindow() || window->parentWidget()) return;
    QMainWindow* main = programMainWindow();
    if (!main || main == window) return;
    QWindow* handle = window->windowHandle();
    QWindow* owner = main->windowHandle();
    // windowHandle() is null until a widget has its native window, so calling this earlier than
    // that changes nothing.
    if (!handle || !owner || handle->transientParent() == owner) return;
    handle->setTransientParent(owner);
}

}  // namespace vkd::ui
