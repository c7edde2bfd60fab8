#pragma once

#include <QString>

namespace vkd::shell {

// Whether the rights string opens the form registered as `instance` from
// some main-menu entry: the entry's own position and those of every menu
// holding it, as the menu itself checks them. A form that one form opens
// from another is offered only to a user the menu would let in.
bool rightsOpenForm(const QString& rights, const QString& instance);

}  // namespace vkd::shell
