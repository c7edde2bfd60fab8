#include "platform/ui/Placement.h"

#include <QApplication>
#include <QMainWindow>
#include <QMargins>
#include <QWidget>
#include <algorithm>

namespace vkd::ui {

namespace {

QMainWindow* mainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMainWindow*>(w); m && m->isVisible() && !m->isMinimized()) return m;
    return nullptr;
}

// The window manager's frame around `window`; before a window is framed,
// the main window's frame stands for it (the same manager frames both).
QMargins frameOf(const QWidget* window, const QWidget* main) {
    const auto margins = [](const QWidget* w) {
        const QRect inner = w->geometry();
        const QRect outer = w->frameGeometry();
        return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                        outer.bottom() - inner.bottom());
    };
    const QMargins own = margins(window);
    return own.isNull() ? margins(main) : own;
}

}  // namespace

QRect clientArea() {
    QMainWindow* main = mainWindow();
    if (!main) return {};
    const QWidget* central = main->centralWidget();
    if (!central) return main->geometry();
    return QRect(central->mapToGlobal(QPoint(0, 0)), central->size());
}

void placeInClientArea(QWidget* form, bool firstShowing) {
    if (!form || !form->isWindow() || (form->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) return;
    QMainWindow* main = mainWindow();
    if (!main || main == form) return;
    const QRect area = clientArea();
    const QMargins frame = frameOf(form, main);
    const QSize room = area.size().shrunkBy(frame);
    if (form->width() > room.width() || form->height() > room.height())
        form->resize(form->size().boundedTo(room).expandedTo(form->minimumSize()));
    const QRect framed(form->pos(), form->size().grownBy(frame));
    if (!firstShowing && area.contains(framed)) return;
    const QSize outer = form->size().grownBy(frame);
    const QPoint centred(area.left() + std::max(0, (area.width() - outer.width()) / 2),
                         area.top() + std::max(0, (area.height() - outer.height()) / 2));
    form->move(centred);
}

}  // namespace vkd::ui
