/*
 * Keeps one process-wide table of answers keyed by look-up name and caller letter, and opens
 * look-ups modally. Callers put an answer in with registerAnswer; find hands out a copy and drops
 * an entry whose owner is gone. openLookup stores the letter in origem_consulta before it fetches
 * the form, so code run while the form is created, configured or shown already sees it.
 */
#include "shell/LookupCallers.h"

#include "platform/ui/MaskedEdit.h"
#include "platform/ui/MessageService.h"
#include "shell/FormRegistry.h"
#include "shell/Generic.h"
#include "shell/ShellMessages.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <memory>

namespace vkd::shell {

namespace {

struct Entry {
    // Turns null by itself when the owner is destroyed, which is how find tells a stale entry.
    QPointer<QObject> owner;
    CallerAnswer answer;
};

QHash<QString, Entry>& entries() {
    static QHash<QString, Entry> table;
    return table;
}

QString entryKey(const QString& lookup, QChar letter) { return lookup + QLatin1Char('/') + letter; }

bool fits(const QString& key, int width) {
    // A width of zero or less means no limit; with width 5, a key of 5 characters passes and one
    // of 6 is refused.
    if (width <= 0 || key.size() <= width) return true;
    ui::showMessage(ShellMessages::codigoMaiorQueOCampo(key, width));
    return false;
}

}  // namespace

bool writeKey(TTextEdit* field, const QString& key) {
    if (!fits(key, field->MaxLength())) return false;
    field->setText(key);
    return true;
}

bool writeKey(ui::MaskedEdit* field, const QString& key) {
    field->setText(key);
    return true;
}

bool writeKey(QLineEdit* field, const QString& key) {
    if (!fits(key, field->maxLength())) return false;
    field->setText(key);
    return true;
}

void LookupCallers::registerAnswer(const QString& lookup, QChar letter, QObject* owner, CallerAnswer answer) {
    entries().insert(entryKey(lookup, letter), Entry{owner, std::move(answer)});
}

std::optional<CallerAnswer> LookupCallers::find(const QString& lookup, QChar letter) {
    auto it = entries().find(entryKey(lookup, letter));
    if (it == entries().end()) return std::nullopt;
    if (!it->owner) {
        entries().erase(it);
        return std::nullopt;
    }
    return it->answer;
}

void LookupCallers::reset() { entries().clear(); }

bool openLookup(const QString& lookup, QChar letter, QWidget* owner, const std::function<void(QDialog&)>& configure) {
    FormRegistry& registry = FormRegistry::instance();
    if (!registry.has(lookup)) return false;
    origem_consulta = QString(letter);
    const bool oneUse = registry.lifetime(lookup) == FormRegistry::Lifetime::OnDemand;
    QWidget* created = registry.get(lookup);
    // Taken over before the cast is checked, so a one-use widget that is not a dialog is freed
    // too.
    std::unique_ptr<QWidget> freed(oneUse ? created : nullptr);
    auto* form = qobject_cast<QDialog*>(created);
    if (!form) return false;
    // The window flags are passed along because setParent without them resets the flags and would
    // turn the dialog into an embedded child.
    if (owner) form->setParent(owner, form->windowFlags());
    // A look-up of the whole run outlives the form that opened it: it is
    // handed back to no owner, or freeing that form would free it too.
    struct Release {
        QPointer<QDialog> form;
        bool keep;
        ~Release() {
            if (keep && form) form->setParent(nullptr, form->windowFlags());
        }
    } release{form, !oneUse && owner};
    if (configure) configure(*form);
    return form->exec() == QDialog::Accepted;
}

}  // namespace vkd::shell
