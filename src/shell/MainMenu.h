#pragma once

#include "shell/MenuTable.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace vkd::shell {

// The main menu built from the menu table: each entry sets its caller codes,
// then opens its form through the form registry the way the table says; an
// own-handler entry runs the main window's slot of that name. An entry whose
// form is not registered is shown and stays disabled.
class MainMenu : public QObject {
    Q_OBJECT
public:
    MainMenu(QMenuBar* bar, QWidget* mainWindow);

    // By the entry's object name ("menu101") or by its handler's name ("menu101Click").
    QAction* item(const QString& name) const;
    QAction* byHandler(const QString& handler) const;

    // Logged out: the top menus and every entry governed by a rights position
    // disabled. Logged in: the top menus enabled and each governed entry by
    // its position in `rights` (a character above "0" enables it).
    void applyRights(bool loggedIn, const QString& rights);

    // Opens what the entry names, when the rights in force still allow it:
    // the check of applyRights runs again, with every enclosing menu's
    // position, whatever the entry's enabled flag says.
    void open(const MenuEntry& entry);

private:
    // An entry with its action and its form's name, found once.
    struct Item {
        const MenuEntry* entry;
        QAction* action;
        QString instance;
    };
    static bool available(const Item& item);
    // The entry's own rule: logged in where needed, its rights position.
    bool allowed(const MenuEntry& entry) const;
    // That rule for the entry and every menu holding it.
    bool permitted(const MenuEntry& entry) const;
    const MenuEntry* holder(const MenuEntry& entry) const;

    QWidget* mainWindow_;
    QHash<QString, QAction*> items_;
    QHash<QString, QAction*> handlers_;
    std::vector<Item> entries_;
    QHash<QString, const MenuEntry*> byItem_;
    bool loggedIn_ = false;
    QString rights_;
};

// Opens the form registered as `instance`: Show modelessly, Modal, or
// CreateShowFree (owned by `owner`, shown modally, freed when it closes).
// A form created for this one use is freed after a modal showing and on
// close after a modeless one.
void openRegisteredForm(const QString& instance, OpenMode how, QWidget* owner);

// Whether position `position` (from 1) of a rights string enables its entry.
bool rightsAllow(const QString& rights, int position);

}  // namespace vkd::shell
