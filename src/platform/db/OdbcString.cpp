/*
 * Writes connection attributes as one string in the order given, bracing values where their text
 * could be misread.
 */
#include "platform/db/OdbcString.h"

#include <QStringList>

namespace vkd::db {

namespace {

QString odbcValue(const QString& v) {
    // An empty value counts as plain and is written as nothing after the "=".
    const bool plain = !v.contains(u';') && !v.contains(u'{') && !v.contains(u'}') && v.trimmed() == v;
    if (plain) return v;
    QString escaped = v;
    // Doubling comes before the outer braces are added, or the closing one would be doubled too:
    // "a;b}" becomes "{a;b}}}".
    escaped.replace(QStringLiteral("}"), QStringLiteral("}}"));
    return QLatin1Char('{') + escaped + QLatin1Char('}');
}

}  // namespace

QString odbcConnectionString(const QList<QPair<QString, QString>>& attributes) {
    QStringList parts;
    for (const auto& [key, value] : attributes) {
        // The driver name is always braced: names such as "SQL Server" hold blanks.
        const QString written = key.compare(QStringLiteral("DRIVER"), Qt::CaseInsensitive) == 0
                                    ? QLatin1Char('{') + QString(value).replace(QStringLiteral("}"), QStringLiteral("}}")) + QLatin1Char('}')
                                    : odbcValue(value);
        parts << key + QLatin1Char('=') + written;
    }
    return parts.join(QLatin1Char(';'));
}

}  // namespace vkd::db
