#pragma once

#include "platform/ui/Guard.h"

class QWidget;

namespace vkd::ui {

// Handlers kept on the widget they belong to (a child object), so they go
// away with it. `kind` names the hook: one handler per kind and widget.
void setWidgetHook(QWidget* widget, const char* kind, Handler handler);
const Handler* widgetHook(const QWidget* widget, const char* kind);

}  // namespace vkd::ui
