#pragma once

#include "shell/CompanyChoice.h"

#include <QDate>
#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;
class TDataEdit;

// Small pieces the treasury forms share.
namespace vkd::treasury {

// The date a date field shows; invalid when it is empty or incomplete.
QDate dateOf(const TDataEdit* field);

// The company list of a form and its switch (shell/CompanyChoice.h).
using vkd::shell::fillCompanyList;
using vkd::shell::switchToChosenCompany;

// A push button of a form: Enter presses it only when it has the focus.
QPushButton* formButton(const QString& caption, const char* name, QWidget* parent);

// After cheque `issued`, the number field proposes the next number; after
// the largest number it is left empty and the user is told to type one.
void proposeNextChequeNumber(QLineEdit* field, const QString& issued);

}  // namespace vkd::treasury
