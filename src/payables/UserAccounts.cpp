/*
 * Loads the account codes stored for a user and tests single accounts against them. An empty list
 * passes every account, so a user without rows is unrestricted.
 */
#include "payables/UserAccounts.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "shell/Generic.h"
#include "shell/Vkd.h"

namespace vkd::payables {

UserAccounts UserAccounts::of(const QString& user) { return of(user, db::mainConnection()); }

UserAccounts UserAccounts::of(const QString& user, db::Connection& connection) {
    UserAccounts out;
    db::Query q(connection);
    q.add(QStringLiteral("SELECT UC_CON FROM VKDUSU_CONTAS WHERE UC_USU = :USU"));
    q.bind(QStringLiteral("USU"), user.trimmed());
    q.open();
    for (; !q.eof(); q.next()) out.accounts_ << q.fieldByName(QStringLiteral("UC_CON")).asString().trimmed();
    return out;
}

// Both sides are trimmed, so "12 " matches a stored "12".
bool UserAccounts::allows(const QString& account) const {
    return accounts_.isEmpty() || accounts_.contains(account.trimmed());
}

// When MenuPrinc is null the code comes from usuario_atual.
QString documentUser() { return MenuPrinc ? MenuPrinc->cod_usu->text().trimmed() : usuario_atual.trimmed(); }

}  // namespace vkd::payables
