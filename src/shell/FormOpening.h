#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace vkd::shell {

// The one way a form opens another form by its instance name (the menu has
// its own): the form opens only when the logged user may open it from the
// menu (FormRights); otherwise the user is told and nothing opens.
// `configure` runs on the form before it shows (fields the opener fills,
// caller codes). The form is shown modally over `owner`; a window of it
// already open on its own is shown modally in its place. A form of the
// whole run goes back to its own parent afterwards, a form of one use is
// freed. True when the form was shown.
bool openFormFrom(const QString& instance, QWidget* owner, const std::function<void(QWidget&)>& configure = {});

}  // namespace vkd::shell
