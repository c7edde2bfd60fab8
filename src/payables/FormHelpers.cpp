#include "payables/FormHelpers.h"

#include "masterdata/LetterCode.h"
#include "shell/Data.h"
#include "shell/Generic.h"
#include "shell/FormRegistry.h"

#include <QDialog>
#include <memory>

namespace vkd::payables {

QDate dateOf(const TDataEdit* field) { return QDate::fromString(field->text(), QStringLiteral("dd/MM/yyyy")); }

QString dateText(const QDate& date) { return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

QString normalisedSupplier(const QString& typed) {
    const QString trimmed = typed.trimmed();
    if (trimmed.isEmpty() || trimmed == QLatin1String("-")) return typed;
    if (mascara_fornecedor.str() == masterdata::letter_code::kMask) return masterdata::letter_code::normalised(typed);
    if (mascara_fornecedor.str() == QLatin1String("999999;1; ")) return Zeros_Esquerda(trimmed, 6);
    return typed;
}

bool openModalForm(const QString& instance, QWidget* owner) {
    shell::FormRegistry& registry = shell::FormRegistry::instance();
    if (!registry.has(instance)) return false;
    const bool oneUse = registry.lifetime(instance) == shell::FormRegistry::Lifetime::OnDemand;
    QWidget* created = registry.get(instance);
    std::unique_ptr<QWidget> freed(oneUse ? created : nullptr);
    auto* form = qobject_cast<QDialog*>(created);
    if (!form) return false;
    if (owner) form->setParent(owner, form->windowFlags());
    form->exec();
    return true;
}

}  // namespace vkd::payables
