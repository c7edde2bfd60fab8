#pragma once

#include <QString>

// Codes of VKDCAIXA.M_CON that name no account of the chart's own choosing.
// Besides the two sides of a transfer ("000T" receiving, "999T" paying):
namespace vkd::masterdata::pseudo_account {

// The withdrawal of a settling cheque that pays no instalment: the value
// typed on the cheque leaves the bank under this code. The recalculation
// counts it as a withdrawal whatever the chart says; the chart lists it as
// an expense (type "3") for the statements to show it.
inline const QString kChequeWithoutInstalments = QStringLiteral("999C");

}  // namespace vkd::masterdata::pseudo_account
