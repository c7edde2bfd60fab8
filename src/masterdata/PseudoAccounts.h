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

// Whether `code` is one of the three: their movements are written and taken
// back only by the transfers and the cheques, into the columns those chose.
inline bool isPseudoAccount(const QString& code) {
    const QString c = code.trimmed();
    return c == QLatin1String("000T") || c == QLatin1String("999T") || c == kChequeWithoutInstalments;
}

}  // namespace vkd::masterdata::pseudo_account
