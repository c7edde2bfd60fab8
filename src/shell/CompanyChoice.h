#pragma once

#include <functional>

class QComboBox;
class QObject;
class QString;

// The company list a form offers (the main window's todas_as_empresas).
namespace vkd::shell {

// Copies the main window's list and selects the current company.
void fillCompanyList(QComboBox* list);
// The same list with the company `code` selected.
void fillCompanyList(QComboBox* list, const QString& code);
// The company chosen in the list becomes the program's, through the main
// window's company field and its exit; false when nothing was switched. A
// switch the main window refuses (the user may not enter the company, or it
// is gone) puts the list back on the company in use.
bool switchToChosenCompany(QComboBox* list);
// Runs `handler`, guarded, after every company switch of the main window
// while `receiver` lives; nothing when there is no main window.
void onCompanySwitched(QObject* receiver, std::function<void()> handler);

}  // namespace vkd::shell
