#pragma once

#include "platform/core/Money.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace vkd::db {
class Connection;
}

// The paid instalments of the billing module brought into the movement book:
// one movement per instalment on the bank that received it, dated on the
// posting date the user chose, its amount in that day's deposits.
namespace vkd::revenues::receivables {

enum class Origin { Invoices, Vouchers };  // PROFATUR, PROFATUR_VALE

struct Instalment {
    Origin origin = Origin::Invoices;
    int number = 0;      // F_NUM
    int instalment = 0;  // F_PAR
    QString client;      // F_CLI
    QString clientName;  // C_DES
    QDate paid;          // F_PAG
    QString bank;        // F_BANCO
    QString account;     // F_CONTA
    Money value;         // F_VLR
    Money interest;      // F_JUR
    Money discount;      // F_DSC

    Money received() const { return value + interest - discount; }
};

// number + "/" + instalment, both without leading zeros.
QString documentOf(int number, int instalment);
// "FATURA: " + the document + " " + the client's name, cut to 40 and trimmed.
QString descriptionOf(int number, int instalment, const QString& clientName);
// The company whose clients the billing of `company` uses: P_EMP_ORIGEM
// trimmed, then `company`, cut to three characters.
QString clientCompany(const QString& origin, const QString& company);
// The first three characters of the bank and four of the account, trimmed.
QString bankOf(const Instalment& i);
QString accountOf(const Instalment& i);
// The document a receipt is posted under when another movement of the
// posting date, bank and account holds its own: the document, "-" and "NF"
// (invoices) or "VL" (vouchers), so an invoice and a voucher of one number
// and a deposit typed with that number are three movements.
QString otherDocumentOf(Origin origin, int number, int instalment);
// Why a receipt on `account` is not posted: the chart (company "001") lacks
// it (`type` none), it is an outflow account (type "3"), or it is a
// transfer's or cheque's pseudo-account. Nothing for an inflow account,
// whose deposit the recalculation keeps as a deposit.
std::optional<QString> accountRefusal(const QString& account, const std::optional<QString>& type);

struct ListQuery {
    Origin origin = Origin::Invoices;
    QString company;
    QDate firstPaid;
    QDate lastPaid;
    QString firstBank;  // blank: from the first
    QString lastBank;   // blank: to the last
};
// The instalments paid in the period with a bank, of the clients of the
// billing's client company (read from PROPARAM).
std::vector<Instalment> paidInstalments(db::Connection& connection, const ListQuery& query);

}  // namespace vkd::revenues::receivables
