#pragma once

class QComboBox;
class QString;

// The company list a form offers (the main window's todas_as_empresas).
namespace vkd::shell {

// Copies the main window's list and selects the current company.
void fillCompanyList(QComboBox* list);
// The same list with the company `code` selected.
void fillCompanyList(QComboBox* list, const QString& code);
// The company chosen in the list becomes the program's, through the main
// window's company field and its exit; false when nothing was switched.
bool switchToChosenCompany(const QComboBox* list);

}  // namespace vkd::shell
