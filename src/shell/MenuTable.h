#pragma once

#include <vector>

namespace vkd::shell {

// How a menu entry opens what it names.
enum class OpenMode {
    Submenu,         // a menu holding entries
    Show,            // the form shown modelessly
    Modal,           // the form shown modally
    CreateShowFree,  // a form created with the main window as owner, shown modally, freed on close
    OwnHandler,      // a handler of the main window (log-off, end, help, updater)
    Nothing,         // shown, never enabled
};

// One entry of the main menu. The entries are listed in menu order, each
// after the menu that holds it.
struct MenuEntry {
    const char* item;     // object name of the entry ("menu101")
    const char* parent;   // item of the menu that holds it; nullptr: the menu bar
    const char* caption;  // as shown, accelerator included
    int rights;           // position in the rights string; 0: follows its menu
    const char* handler;  // the original handler's name; the main window's slot for OwnHandler
    OpenMode how;
    const char* instance = nullptr;         // form instance in the registry
    const char* origemConsulta = nullptr;   // written into origem_consulta first, when given
    const char* origemDocumento = nullptr;  // written into origem_documento first, when given
    bool loggedInOnly = false;              // stays disabled while nobody is logged in
    const char* shortcut = nullptr;
};

const std::vector<MenuEntry>& menuEntries();

}  // namespace vkd::shell
