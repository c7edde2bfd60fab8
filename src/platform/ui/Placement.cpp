#include "platform/ui/Placement.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLayout>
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

// The width its title bar needs to show the title whole: the title as the
// platform shows it (with the program's name after it), in the bold face
// window managers draw titles in, beside the icon and the three buttons.
int widthForTitle(const QWidget* form) {
    QString title = form->windowTitle();
    if (title.isEmpty()) return 0;
    const QString program = QApplication::applicationDisplayName();
    if (!program.isEmpty() && !title.contains(program)) title += QStringLiteral(" \u2014 ") + program;
    QFont font = QApplication::font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(title) + 10 * metrics.height();
}

// A form whose layout fixes its size is as wide as its widest child: one
// child made wider widens it.
void widen(QWidget* form, int width) {
    const int extra = width - form->width();
    if (extra <= 0) return;
    if (form->maximumWidth() >= width) {
        form->resize(width, form->height());
        return;
    }
    QLayout* layout = form->layout();
    if (!layout || layout->sizeConstraint() != QLayout::SetFixedSize) return;
    for (int i = 0; i < layout->count(); ++i) {
        QWidget* child = layout->itemAt(i)->widget();
        if (!child || child->isHidden()) continue;
        const int wider = std::max(child->width(), child->sizeHint().width()) + extra;
        if (child->maximumWidth() < wider) continue;
        child->setMinimumWidth(wider);
        layout->activate();
        return;
    }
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
    // A narrow form would have its manager cut its title.
    if (firstShowing) widen(form, std::min(widthForTitle(form), room.width()));
    if (form->width() > room.width() || form->height() > room.height())
        form->resize(form->size().boundedTo(room).expandedTo(form->minimumSize()));
    if (!firstShowing && area.contains(form->frameGeometry())) return;
    const QSize outer = form->size().grownBy(frame);
    const QPoint centred(area.left() + std::max(0, (area.width() - outer.width()) / 2),
                         area.top() + std::max(0, (area.height() - outer.height()) / 2));
    form->move(framed ? centred : centred + QPoint(frame.left(), frame.top()));
}

}  // namespace vkd::ui
