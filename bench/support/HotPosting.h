#pragma once

#include "platform/db/Value.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>

namespace vkd::db {
class Dialect;
}

namespace vkd::bench {

// One posting into the hot bank and day, written out statement by statement
// as the original system runs it under the full rule (an availability entry)
// when the month row exists: the retroactive check, the open-month check, the
// movement row, the day column and the competence date, between BEGIN and
// COMMIT. The baselines run exactly these, so the figures show what the
// service gains by writing the competence date only when it changes.
struct HotPosting {
    QString company = QStringLiteral("001");
    QString bank;
    QString account;  // a revenue account: the deposit column
    QDate day;
    QString description = QStringLiteral("RECEITA DO DIA");

    // "S_DEP14" for the 14th.
    QString dayColumn() const;
    // The five statements inside the transaction as `dialect` writes them
    // (the open-month check reads under a lock inside a transaction), with
    // named parameters; :DOC and :VAL change with every posting, the others
    // are fixed().
    QStringList statements(const db::Dialect& dialect) const;
    QMap<QString, db::Value> fixed() const;
    // The kind of each parameter.
    static db::SqlType typeOf(const QString& name);

    // The same transaction as a pgbench script, parameters as pgbench
    // variables: the fixed ones given with -D (pgbenchDefines), :doc and :val
    // drawn per transaction.
    QString pgbenchScript() const;
    QStringList pgbenchDefines() const;
};

}  // namespace vkd::bench
