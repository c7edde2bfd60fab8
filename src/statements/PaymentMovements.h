#pragma once

#include "platform/core/Money.h"

#include <QDate>
#include <QString>
#include <map>

namespace vkd::db {
class Query;
}

namespace vkd::statements {

// The payments the payment chart and its drill-down show: movements of the
// company's expense accounts that enter the cash reports (C_RE "0"), the
// transfer pseudo-accounts never, each account bound on its own when
// filled. Both read through this one filter, so a bar and its drill-down
// always agree.
struct PaymentFilter {
    QString company;
    QString accountFrom, accountTo;  // blank: open
};

// The payments of each day from `first` to `last`, in one grouped
// statement; days without payments are absent.
std::map<QDate, vkd::Money> paymentsPerDay(const PaymentFilter& filter, const QDate& first, const QDate& last);

// The movements behind one point, from `first` to `last`, by date:
// M_EMP, M_DAT, M_BAN, M_CON, M_DOC, M_DES, M_VAL.
void openPayments(vkd::db::Query& query, const PaymentFilter& filter, const QDate& first, const QDate& last);

}  // namespace vkd::statements
