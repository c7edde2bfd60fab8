#pragma once

#include <QDate>
#include <QString>

class QWidget;
class TDataEdit;

// Small pieces the payables forms share.
namespace vkd::payables {

// The date a date field shows; invalid when it is empty.
QDate dateOf(const TDataEdit* field);
// "dd/mm/yyyy", or empty for an invalid date.
QString dateText(const QDate& date);

// A supplier code as the register normalises it under mascara_fornecedor:
// letter and hyphen with four digits (">c-9999;1; "), six digits
// ("999999;1; "), any other mask as typed; "-" or nothing stays as it is.
QString normalisedSupplier(const QString& typed);

// Shows the form registered as `instance` modally, owned by `owner`, and
// frees it when it is one of a use; false when no such form is registered
// (a form of a later issue: the button does nothing until it is).
bool openModalForm(const QString& instance, QWidget* owner);

}  // namespace vkd::payables
