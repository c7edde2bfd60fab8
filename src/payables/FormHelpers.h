#pragma once

#include "masterdata/SupplierCode.h"

#include <QDate>
#include <QString>

class QComboBox;
class QPushButton;
class QWidget;
class TDataEdit;
class TIntEdit;

// Small pieces the payables forms share.
namespace vkd::payables {

// The date a date field shows; invalid when it is empty.
QDate dateOf(const TDataEdit* field);
// "dd/mm/yyyy", or empty for an invalid date.
QString dateText(const QDate& date);

// Refuses the number in `field` (days, instalments) that would put a due
// date past the calendar's end (inCalendar), as the date field refuses an
// impossible date: "Data informada, incoerente...", the field set to 0 and
// keeping the focus.
void refuseDuePastTheEnd(TIntEdit* field);

// A supplier code as the register normalises it (masterdata/SupplierCode.h).
using masterdata::normalisedSupplier;

// A button of the forms (Enter presses it only while it has the focus).
QPushButton* pushButton(const char* name, const QString& text, QWidget* parent);

// Switches to the company chosen in `list` (CompanyList.h; a refused switch
// keeps the company and the list shows it); true when the company changed.
bool switchCompany(QComboBox* list);
// The main window's warehouse list ("code name"), with `selected` chosen.
void fillWarehouseList(QComboBox* list, const QString& selected);

// The audit row of a write, inside the write's transaction.
void auditWrite(const QString& table, const QString& operacao, const QString& statement);

}  // namespace vkd::payables
