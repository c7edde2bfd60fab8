#pragma once

class QComboBox;

// The company list of the payables forms (todas_as_empresas).
namespace vkd::payables {

// Copies the main window's list and selects the current company.
void fillCompanyList(QComboBox* list);
// The company chosen in the list becomes the program's, through the main
// window's company field and its exit; false when nothing was switched.
bool switchToChosenCompany(const QComboBox* list);

}  // namespace vkd::payables
