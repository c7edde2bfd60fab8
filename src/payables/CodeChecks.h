#pragma once

#include <QString>

class QLabel;
class QLineEdit;

// The account and bank checks the payables forms run when a code field is
// left.
namespace vkd::payables {

// What a code field's exit found: the description to show, or the refusal.
struct CodeCheck {
    QString description;
    QString refusal;
};

struct ExpenseAccountRule {
    QString notExpense;           // the refusal of an account that is not of expense
    bool registryOnly = true;     // the chart of company "001" only
    bool analyticRequired = true; // else only a synthetic ("S") account is refused
};

// The expense account `code` as typed (the caller zero-fills it).
CodeCheck checkExpenseAccount(const QString& code, const ExpenseAccountRule& rule);

// The bank `code` of the registry company; one reserved (B_CTB2) for another
// company is refused unless `reservedAccepted`.
CodeCheck checkBank(const QString& code, bool reservedAccepted = false);

// A refusal is shown with the field emptied and the focus sent back; else the
// description goes into `description`. True when accepted.
bool showCheck(const CodeCheck& check, QLineEdit* field, QLabel* description);

}  // namespace vkd::payables
