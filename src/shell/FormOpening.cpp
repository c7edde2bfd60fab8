/*
 * Opens a registered form modally on behalf of another form. The name must be registered and pass
 * the rights check before an instance is fetched or created. The form is then moved under the
 * owner, configured and run, and two scope-bound objects undo this on every way out: one restores
 * the parent, the other frees a form of one use.
 */
#include "shell/FormOpening.h"

#include "platform/ui/MessageService.h"
#include "shell/FormRegistry.h"
#include "shell/FormRights.h"
#include "shell/ShellMessages.h"

#include <QDialog>
#include <QPointer>
#include <memory>

namespace vkd::shell {

bool openFormFrom(const QString& instance, QWidget* owner, const std::function<void(QWidget&)>& configure) {
    FormRegistry& registry = FormRegistry::instance();
    if (!registry.has(instance)) return false;
    if (!mayOpenForm(instance)) {
        ui::showWarning(ShellMessages::FormularioNaoAutorizado);
        return false;
    }
    // Qt ignores a change of modality on a visible window, so it is hidden before exec() shows it
    // again.
    if (QWidget* open = registry.existing(instance); open && open->isVisible()) open->hide();
    const bool oneUse = registry.lifetime(instance) == FormRegistry::Lifetime::OnDemand;
    QWidget* created = registry.get(instance);
    std::unique_ptr<QWidget> freed(oneUse ? created : nullptr);
    auto* form = qobject_cast<QDialog*>(created);
    if (!form) return false;
    // A form of the whole run must not go with a form of one use that
    // opened it.
    struct Restore {
        // Guarded pointers, since form or parent may be destroyed while exec() runs.
        QPointer<QDialog> form;
        QPointer<QWidget> parent;
        bool keep;
        ~Restore() {
            if (keep && form) form->setParent(parent, form->windowFlags());
        }
    } restore{form, form->parentWidget(), !oneUse && owner};
    if (owner) form->setParent(owner, form->windowFlags());
    if (configure) configure(*form);
    form->exec();
    return true;
}

}  // namespace vkd::shell
