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

QMargins marginsOf(const QWidget* w) {
    const QRect inner = w->geometry();
    const QRect outer = w->frameGeometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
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
    // Before its window is framed a form's position is its inside's, and the
    // main window's frame stands for its own (one manager frames both).
    const bool framed = !marginsOf(form).isNull();
    const QMargins frame = framed ? marginsOf(form) : marginsOf(main);
    const QSize room = area.size().shrunkBy(frame);
    if (form->width() > room.width() || form->height() > room.height())
        form->resize(form->size().boundedTo(room).expandedTo(form->minimumSize()));
    if (!firstShowing && area.contains(form->frameGeometry())) return;
    const QSize outer = form->size().grownBy(frame);
    const QPoint centred(area.left() + std::max(0, (area.width() - outer.width()) / 2),
                         area.top() + std::max(0, (area.height() - outer.height()) / 2));
    form->move(framed ? centred : centred + QPoint(frame.left(), frame.top()));
}

}  // namespace vkd::ui
