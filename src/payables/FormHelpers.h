#pragma once

#include <QDate>
#include <QString>

class QPushButton;
class QWidget;
class TDataEdit;

// Small pieces the payables forms share.
namespace vkd::payables {

// The date a date field shows; invalid when it is empty.
QDate dateOf(const TDataEdit* field);
// "dd/mm/yyyy", or empty for an invalid date.
QString dateText(const QDate& date);

// Shows the form registered as `instance` modally, owned by `owner`, and
// frees it when it is one of a use; false when no such form is registered
// (a form of a later issue: the button does nothing until it is).
bool openModalForm(const QString& instance, QWidget* owner);

// A push button of the forms: named, and pressed by Enter only while it has
// the focus.
QPushButton* pushButton(const char* name, const QString& text, QWidget* parent);

}  // namespace vkd::payables
