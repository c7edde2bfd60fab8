/*
 * Decides from the main-menu table whether a rights string lets a form be opened. One entry that
 * opens the form, with every menu found above it allowed, is enough; mayOpenForm() applies this to
 * the logged user.
 */
#include "shell/FormRights.h"

#include "shell/FormRegistry.h"
#include "shell/Generic.h"
#include "shell/MainMenu.h"
#include "shell/MenuTable.h"

#include <QHash>

namespace vkd::shell {

bool rightsOpenForm(const QString& rights, const QString& instance) {
    QHash<QString, const MenuEntry*> byItem;
    for (const MenuEntry& e : menuEntries()) byItem.insert(QString::fromLatin1(e.item), &e);
    // Position 0 marks an entry that needs no right.
    const auto allowed = [&rights](const MenuEntry& e) { return e.rights == 0 || rightsAllow(rights, e.rights); };
    bool listed = false;
    for (const MenuEntry& e : menuEntries()) {
        if (!e.instance || QString::fromLatin1(e.instance) != instance) continue;
        if (e.how == OpenMode::Submenu || e.how == OpenMode::OwnHandler || e.how == OpenMode::Nothing) continue;
        listed = true;
        bool open = allowed(e);
        // Climbs from the entry through its parents and stops at the first refusal or when no
        // parent is found.
        for (const MenuEntry* m = e.parent ? byItem.value(QString::fromLatin1(e.parent)) : nullptr; open && m;
             m = m->parent ? byItem.value(QString::fromLatin1(m->parent)) : nullptr)
            open = allowed(*m);
        if (open) return true;
    }
    // Reached when no entry let the form in: listed means refused, unlisted means open.
    return !listed;
}

bool mayOpenForm(const QString& instance) {
    return FormRegistry::instance().has(instance) && rightsOpenForm(direitos_usuario.str(), instance);
}

}  // namespace vkd::shell
