#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace vkd::db {

// Table and column names are written into SQL text, so they never come from
// input: either they are fixed in the code or they are picked from a list of
// known names (the day columns S_DEP01..S_DEP31, for example).

// Letters, digits and "_", starting with a letter or "_".
bool isPlainIdentifier(QStringView name);
// The name itself; DbError when it is not a plain identifier.
const QString& requirePlainIdentifier(const QString& name);

class IdentifierWhitelist {
public:
    explicit IdentifierWhitelist(const QStringList& allowed);
    // prefix + the numbers first..last, zero-filled to `digits`:
    // numbered("S_DEP", 1, 31) holds S_DEP01 .. S_DEP31.
    static IdentifierWhitelist numbered(const QString& prefix, int first, int last, int digits = 2);

    bool contains(const QString& name) const;
    // The name in upper case when listed (compared case-insensitively);
    // DbError otherwise.
    QString require(const QString& name) const;

private:
    QSet<QString> allowed_;
};

}  // namespace vkd::db
