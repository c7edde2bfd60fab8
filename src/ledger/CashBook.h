#pragma once

#include "ledger/DayColumn.h"
#include "ledger/PostingService.h"
#include "platform/core/Money.h"
#include "platform/db/Connection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// What the two daily-availability forms (free movements and provisioned
// documents) read of the registries and of the movement book besides the
// posting rule itself.
namespace vkd::ledger {

// An account of the module's chart (company "001").
struct CashAccount {
    QString name;            // C_DE
    bool outflow = false;    // C_TIPO "3": an expense, withdrawn
    bool synthetic = false;  // C_SIN_ANA "S"
    bool updatesBalance = true;  // C_SN "0"

    ColumnFamily family() const { return outflow ? ColumnFamily::SAQ : ColumnFamily::DEP; }
};
std::optional<CashAccount> findCashAccount(const QString& code, db::Connection& connection = db::mainConnection());

// A bank of VKDBANCO by its code alone: the registry company's row when it
// has one, else another company's.
struct CashBank {
    QString name;         // B_DE
    QString exclusiveTo;  // B_CTB2: the only company that may use it, or empty

    // Whether the current company may move money on it.
    bool isOpenToCurrentCompany() const;
};
std::optional<CashBank> findCashBank(const QString& code, db::Connection& connection = db::mainConnection());

// The current company's CTBPARA2 flags the forms follow; both off without a row.
struct CashParameters {
    bool settlesDocuments = false;  // BAIXA1 "S": a payment marks its instalment paid
    bool automaticNumbers = false;  // C_AUT "S": the movement number is drawn
};
CashParameters readCashParameters(db::Connection& connection = db::mainConnection());

// A movement of the book as loaded, with the column family of its own account.
struct BookedMovement {
    MovementKey key;
    Money amount;             // M_VAL
    QString description;      // M_DES
    QString supplier;         // M_FOR
    QString settledDocument;  // M_VKD
    QString cheque;           // M_CHE
    bool integrated = false;  // M_INTEG "S": the accounting took it over
    ColumnFamily family = ColumnFamily::DEP;
};
std::optional<BookedMovement> findMovement(const MovementKey& key, db::Connection& connection = db::mainConnection());

// The document number after the greatest of `documents` that is a whole
// number (blanks around it ignored), zero-filled to 20 digits;
// "00000000000000000001" when none is. Other documents are passed over.
QString nextMovementNumber(const QStringList& documents);
// The next number among the movements of the company, date, bank and account.
QString drawMovementNumber(const QString& company, const QDate& date, const QString& bank, const QString& account,
                           db::Connection& connection = db::mainConnection());
// Inside the open transaction: posts `movement`; when its document was taken
// meanwhile by another user (a duplicate key) the number is drawn again and
// the posting retried, until one is free. Returns the document posted.
QString postNumbered(PostingService& posting, Movement movement);

}  // namespace vkd::ledger
