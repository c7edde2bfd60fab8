#pragma once

#include "platform/core/Money.h"

#include <QDate>
#include <QString>
#include <vector>

namespace vkd::db {
class Connection;
}
namespace vkd::ledger {
class PostingService;
}

// The paid instalments of the billing module brought into the movement book:
// one movement per instalment on the bank that received it, dated on the
// posting date the user chose, its amount in that day's deposits.
namespace vkd::revenues::receivables {

enum class Origin { Invoices, Vouchers };  // PROFATUR, PROFATUR_VALE

struct Instalment {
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

struct Counts {
    int done = 0;        // written, or deleted
    int skipped = 0;     // already integrated, or never integrated
    int incomplete = 0;  // without bank or account
};
// One transaction: each instalment not yet on the posting date is posted; one
// that another user posts at the same moment counts as already integrated.
Counts integrate(ledger::PostingService& posting, const QString& company, const QDate& date,
                 const std::vector<Instalment>& list);
// One transaction: each instalment's movement on the posting date is deleted
// and its own amount taken off the deposits.
Counts remove(ledger::PostingService& posting, const QString& company, const QDate& date,
              const std::vector<Instalment>& list);

}  // namespace vkd::revenues::receivables
