#include "payables/FormHelpers.h"

#include "shell/Data.h"
#include "shell/FormRegistry.h"

#include <QDialog>
#include <QPushButton>
#include <memory>

namespace vkd::payables {

QDate dateOf(const TDataEdit* field) { return QDate::fromString(field->text(), QStringLiteral("dd/MM/yyyy")); }

QString dateText(const QDate& date) { return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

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

QPushButton* pushButton(const char* name, const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

}  // namespace vkd::payables
