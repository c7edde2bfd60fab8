/*
 * Turns the menu table into Qt menus and actions, decides which entries are enabled, and opens
 * what a chosen entry names. The constructor walks the table once, filling the maps by item and
 * handler name that the other methods read, and ends in the logged-out state. applyRights stores
 * the login state and rights string and refreshes the enabled flags; open checks the stored values
 * again before it sets the caller codes and runs a slot or opens a form.
 */
#include "shell/MainMenu.h"

#include "platform/ui/Guard.h"
#include "shell/FormRegistry.h"
#include "shell/Generic.h"

#include <QAction>
#include <QDialog>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <optional>
#include <stdexcept>

namespace vkd::shell {

namespace {

// Frees a form created for one showing, also when the showing ends in an
// error; a form that freed itself is left alone.
class OneUseForm {
public:
    explicit OneUseForm(QWidget* form) : form_(form) {}
    ~OneUseForm() { delete form_.data(); }
    OneUseForm(const OneUseForm&) = delete;
    OneUseForm& operator=(const OneUseForm&) = delete;

private:
    // Null once the form has been destroyed elsewhere, so the delete in the destructor then does
    // nothing.
    QPointer<QWidget> form_;
};

void showModally(QWidget* form) {
    if (auto* dialog = qobject_cast<QDialog*>(form)) {
        dialog->exec();
        return;
    }
    // Set before show(), since a change of modality has no effect on a window that is already
    // visible.
    form->setWindowModality(Qt::ApplicationModal);
    form->show();
}

}  // namespace

bool rightsAllow(const QString& rights, int position) {
    // Positions count from 1: in "101", position 2 reads index 1, a "0", and is denied; position 4
    // lies past the end and is denied too.
    return position >= 1 && position <= rights.size() && rights[position - 1] > u'0';
}

void openRegisteredForm(const QString& instance, OpenMode how, QWidget* owner) {
    FormRegistry& registry = FormRegistry::instance();
    if (!registry.has(instance)) return;
    const bool oneUse = registry.lifetime(instance) == FormRegistry::Lifetime::OnDemand;
    QWidget* form = registry.get(instance);
    if (!form) return;
    switch (how) {
    case OpenMode::Show:
        if (oneUse) form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
        form->raise();
        form->activateWindow();
        break;
    case OpenMode::Modal:
    case OpenMode::CreateShowFree: {
        // Stays empty for a form the registry keeps, so only a one-use form is deleted when this
        // block ends.
        std::optional<OneUseForm> freed;
        if (oneUse) {
            freed.emplace(form);
            if (how == OpenMode::CreateShowFree && owner) form->setParent(owner, form->windowFlags());
        }
        showModally(form);
        break;
    }
    default:
        throw std::logic_error("menu entry without a form");
    }
}

MainMenu::MainMenu(QMenuBar* bar, QWidget* mainWindow) : QObject(bar), mainWindow_(mainWindow) {
    QHash<QString, QMenu*> menus;
    for (const MenuEntry& entry : menuEntries()) {
        const QString caption = QString::fromUtf8(entry.caption);
        QMenu* holder = entry.parent ? menus.value(QString::fromLatin1(entry.parent)) : nullptr;
        if (entry.parent && !holder) throw std::logic_error("menu entry listed before its menu");
        QAction* action = nullptr;
        if (entry.how == OpenMode::Submenu) {
            QMenu* m = holder ? holder->addMenu(caption) : bar->addMenu(caption);
            m->setObjectName(QString::fromLatin1(entry.item));
            menus.insert(m->objectName(), m);
            action = m->menuAction();
        } else {
            // Only a submenu may sit directly on the menu bar: other rows are added through
            // holder, so they must name a parent.
            action = holder->addAction(caption);
            if (entry.shortcut) action->setShortcut(QKeySequence(QString::fromLatin1(entry.shortcut)));
            const MenuEntry* e = &entry;  // the table lives for the whole run
            connect(action, &QAction::triggered, this, [this, e] { vkd::ui::guard([this, e] { open(*e); }); });
        }
        action->setObjectName(QString::fromLatin1(entry.item));
        items_.insert(action->objectName(), action);
        byItem_.insert(action->objectName(), &entry);
        entries_.push_back({&entry, action, entry.instance ? QString::fromLatin1(entry.instance) : QString()});
        if (entry.handler) handlers_.insert(QString::fromLatin1(entry.handler), action);
    }
    // The registry is asked anew on each applyRights call, so a form registered after this point
    // is enabled only by a later call.
    applyRights(false, QString());
}

QAction* MainMenu::item(const QString& name) const { return items_.value(name); }

QAction* MainMenu::byHandler(const QString& handler) const { return handlers_.value(handler); }

bool MainMenu::available(const Item& item) {
    switch (item.entry->how) {
    case OpenMode::Submenu:
    case OpenMode::OwnHandler: return true;
    case OpenMode::Nothing: return false;
    default: return FormRegistry::instance().has(item.instance);
    }
}

bool MainMenu::allowed(const MenuEntry& entry) const {
    if (entry.loggedInOnly && !loggedIn_) return false;
    // Position 0 puts no rights demand of its own on the entry; the menus around it are checked in
    // permitted.
    return entry.rights == 0 || (loggedIn_ && rightsAllow(rights_, entry.rights));
}

const MenuEntry* MainMenu::holder(const MenuEntry& entry) const {
    return entry.parent ? byItem_.value(QString::fromLatin1(entry.parent)) : nullptr;
}

// Logged out, menu199 passes although menu100 needs a login, because menu100 has position 0 and
// the entry is an own handler; C1 in the same menu is refused.
bool MainMenu::permitted(const MenuEntry& entry) const {
    if (!allowed(entry)) return false;
    // A form opens only where every menu holding it is open; the main
    // window's own entries (log-off, end, with its F10) heed only the
    // positions of their menus.
    for (const MenuEntry* m = holder(entry); m; m = holder(*m))
        if (!allowed(*m) && (m->rights != 0 || entry.how != OpenMode::OwnHandler)) return false;
    return true;
}

void MainMenu::applyRights(bool loggedIn, const QString& rights) {
    loggedIn_ = loggedIn;
    rights_ = rights;
    for (const Item& item : entries_) item.action->setEnabled(allowed(*item.entry) && available(item));
}

void MainMenu::open(const MenuEntry& entry) {
    // Not only the enabled flag: the rights in force are checked again as
    // the entry opens (a shortcut, or a flag left behind, opens nothing).
    if (!permitted(entry)) return;
    // Written before the form is fetched, so a form created now can already read them; a null
    // pointer leaves the earlier value in place.
    if (entry.origemConsulta) origem_consulta = entry.origemConsulta;
    if (entry.origemDocumento) origem_documento = entry.origemDocumento;
    if (entry.how == OpenMode::OwnHandler) {
        // Finds the slot by name and runs it before returning; false means the main window has no
        // invokable method of that name without arguments.
        if (!QMetaObject::invokeMethod(mainWindow_, entry.handler, Qt::DirectConnection))
            throw std::logic_error("main window has no handler for a menu entry");
        return;
    }
    openRegisteredForm(QString::fromLatin1(entry.instance), entry.how, mainWindow_);
}

}  // namespace vkd::shell
