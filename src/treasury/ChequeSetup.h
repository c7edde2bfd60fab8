#pragma once

#include <QString>
#include <optional>

// What the transfer and one-off cheque forms read before composing a cheque.
namespace vkd::treasury {

// The cheque columns of a company's CTBPARA2 row.
struct ChequeParameters {
    QString singular;     // G_MOS
    QString plural;       // G_MOP
    QString posts;        // BAIXA2: "S" posts what the cheque moves
    bool chequePrinter;   // C_NOR "B"
    QString port;         // C_CON
    QString ted;          // C_TED: "S" prints the letter to the bank instead
};
// Nothing when the company has no parameter row.
std::optional<ChequeParameters> readChequeParameters(const QString& company);

// What a cheque needs of the registry company's bank.
struct DrawnBank {
    QString name;     // B_DE
    QString number;   // B_NB: the bank's number, printed on the cheque
    QString layout = QStringLiteral("0");  // B_LY: the cheque layout
    QString agency;   // B_NA
    QString account;  // B_CC
    QString city = QStringLiteral("RJ");   // B_CI: its first 15 characters, blank-filled to 15
    QString exclusiveTo;  // B_CTB2: the company the bank is exclusive to, or blank
};
// The registry company's bank `code`; nothing when the registry company has
// none (a bank of another company is not drawn on).
std::optional<DrawnBank> readChequeBank(const QString& code);
// Why the payment and transfer cheques may not be drawn on `bank` as read:
// "Atenção !  Banco não encontrado", or the bank is exclusive to another
// company (no company is exempt); empty when they may.
QString drawnBankRefusal(const std::optional<DrawnBank>& bank);

// The company's city (E_CID) and CNPJ (E_CGC); empty when it has no row.
struct CompanyPlace {
    QString city;
    QString cnpj;
};
CompanyPlace readCompanyPlace(const QString& company);

// C_ND of a transfer cheque: "T_" and the destination bank.
QString transferChequeDocument(const QString& destination);
// The destination bank of a transfer cheque's C_ND; nothing when the row is
// not a transfer cheque (it must read "T_" and three digits).
std::optional<QString> transferChequeDestination(const QString& documentText);

// Whether an issue date field holds a year (its seventh character, the
// year's first digit, is "1" or "2"); leaving the value goes to the date
// otherwise.
bool issueYearTyped(const QString& dateText);

}  // namespace vkd::treasury
