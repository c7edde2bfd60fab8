/*
 * Names and binds one parameter per distinct value, so the list's text depends only on the prefix
 * and the count.
 */
#include "platform/db/BoundList.h"

#include "platform/db/Query.h"

#include <QStringList>

namespace vkd::db {

QString boundList(Query& q, const QString& prefix, const QSet<QString>& values) {
    QStringList sorted(values.begin(), values.end());
    // QSet has no fixed order: sorted, {B, A} under P binds P0 = A and P1 = B.
    sorted.sort();
    QStringList marks;
    for (qsizetype n = 0; n < sorted.size(); ++n) {
        const QString name = prefix + QString::number(n);
        marks << QLatin1Char(':') + name;
        q.bind(name, sorted[n]);
    }
    return QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
}

}  // namespace vkd::db
