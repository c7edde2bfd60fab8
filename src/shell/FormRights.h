#pragma once

#include <QString>

namespace vkd::shell {

// Whether the rights string opens the form registered as `instance` from
// some main-menu entry: the entry's own position and those of every menu
// holding it, as the menu itself checks them. A form that no entry opens
// (a picker, the viewer) asks no right of its own: the form that opens it
// was let in already.
bool rightsOpenForm(const QString& rights, const QString& instance);

// The same for the logged user's rights, and the form registered.
bool mayOpenForm(const QString& instance);

}  // namespace vkd::shell
