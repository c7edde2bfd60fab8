/*
 * Keeps each handler in a specially named child object of its widget, so a hook is found by
 * searching the children and dies with the widget.
 */
#include "platform/ui/WidgetHooks.h"

#include <QObject>
#include <QString>
#include <QWidget>

namespace vkd::ui {

namespace {

class HookHolder final : public QObject {
public:
    Handler handler;
};

QString holderName(const char* kind) { return QStringLiteral("vkd.hook.") + QLatin1String(kind); }

// Direct children only, or a nested widget's hook of the same kind would answer for this one.
HookHolder* findHolder(const QWidget* widget, const char* kind) {
    return widget->findChild<HookHolder*>(holderName(kind), Qt::FindDirectChildrenOnly);
}

}  // namespace

void setWidgetHook(QWidget* widget, const char* kind, Handler handler) {
    HookHolder* holder = findHolder(widget, kind);
    if (!handler) {
        delete holder;
        return;
    }
    if (!holder) {
        holder = new HookHolder;
        holder->setObjectName(holderName(kind));
        holder->setParent(widget);
    }
    holder->handler = std::move(handler);
}

// The pointer holds until the hook is removed or its widget is destroyed.
const Handler* widgetHook(const QWidget* widget, const char* kind) {
    if (!widget) return nullptr;
    const HookHolder* holder = findHolder(widget, kind);
    return holder ? &holder->handler : nullptr;
}

}  // namespace vkd::ui
