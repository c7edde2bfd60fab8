#pragma once

#include <QString>
#include <QStringList>

namespace vkd::db {
class Connection;
}

namespace vkd::payables {

// The accounts a user may type payable documents on (VKDUSU_CONTAS): a user
// with rows only on those, a user without rows on every account. Every
// writer of documents for a user asks here, so the register, the invoice
// entry, the stock-invoice import and the settlement's remainder refuse the
// same accounts with the register's text.
class UserAccounts {
public:
    // The rows of `user` (the code as documents store it in D_USU, trimmed).
    static UserAccounts of(const QString& user);
    static UserAccounts of(const QString& user, db::Connection& connection);

    bool allows(const QString& account) const;
    const QStringList& accounts() const { return accounts_; }

private:
    QStringList accounts_;
};

// The logged user's code as documents store it: the log-in field, trimmed.
QString documentUser();

}  // namespace vkd::payables
