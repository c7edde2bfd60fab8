#pragma once

#include <QDate>
#include <QString>

class QComboBox;
class QPushButton;
class QWidget;
class TDataEdit;

// Small pieces the treasury forms share.
namespace vkd::treasury {

// The date a date field shows; invalid when it is empty or incomplete.
QDate dateOf(const TDataEdit* field);

// The company list of a form: the main window's list with the current
// company selected.
void fillCompanyList(QComboBox* list);
// The company chosen in `list` becomes the current one (the main window's
// company switch); false when nothing was chosen.
bool switchToChosenCompany(const QComboBox* list);

// A push button of a form: Enter presses it only when it has the focus.
QPushButton* formButton(const QString& caption, const char* name, QWidget* parent);

}  // namespace vkd::treasury
