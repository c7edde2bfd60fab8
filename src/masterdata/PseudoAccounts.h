#pragma once

#include <QString>

// Codes of VKDCAIXA.M_CON that name no account of the chart's own choosing.
namespace vkd::masterdata::pseudo_account {

// The two sides of a transfer between own banks: the receiving bank's
// movement and the paying bank's.
inline const QString kTransferReceiving = QStringLiteral("000T");
inline const QString kTransferPaying = QStringLiteral("999T");

// The withdrawal of a settling cheque that pays no instalment: the value
// typed on the cheque leaves the bank under this code. The recalculation
// counts it as a withdrawal whatever the chart says; the chart lists it as
// an expense (type "3") for the statements to show it.
inline const QString kChequeWithoutInstalments = QStringLiteral("999C");

// Whether `code` is one of the three: their movements are written and taken
// back only by the transfers and the cheques, into the columns those chose.
inline bool isPseudoAccount(const QString& code) {
    const QString c = code.trimmed();
    return c == kTransferReceiving || c == kTransferPaying || c == kChequeWithoutInstalments;
}

}  // namespace vkd::masterdata::pseudo_account

// The bank code of the movement book's revenue rows (VKDCAIXA.M_BAN "REC"):
// revenue booked on an account and deposited in no bank of the registry.
namespace vkd::masterdata::pseudo_bank {
inline const QString kRevenue = QStringLiteral("REC");
}  // namespace vkd::masterdata::pseudo_bank
