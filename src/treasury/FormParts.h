#pragma once

#include "shell/CompanyChoice.h"
#include "shell/EntryForm.h"

#include <QDate>
#include <QString>

class QComboBox;
class QLineEdit;
class TDataEdit;

// Small pieces the treasury forms share.
namespace vkd::treasury {

// The date a date field shows; invalid when it is empty or incomplete.
QDate dateOf(const TDataEdit* field);

// The company list of a form and its switch (shell/CompanyChoice.h).
using vkd::shell::fillCompanyList;
using vkd::shell::switchToChosenCompany;

// A push button of a form: Enter presses it only when it has the focus.
using vkd::shell::formButton;

// The date check of the transfer forms: the month of `date` open and the
// date within the retroactive limit, a refusal told as a warning.
bool transferDateAccepted(const QDate& date);

// After cheque `issued`, the number field proposes the next number; after
// the largest number it is left empty and the user is told to type one.
void proposeNextChequeNumber(QLineEdit* field, const QString& issued);

}  // namespace vkd::treasury
