/*
 * Finds the ":NAME" parameters of a statement in one pass from left to right, stepping over
 * stretches where a colon means something else, and makes the names that multi-row inserts bind
 * their values under.
 */
#include "platform/db/Placeholders.h"

namespace vkd::db {

namespace {

bool isNameStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isNamePart(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Index just past a quoted run that opened at `i` with `quote`; a doubled
// quote stands for itself.
qsizetype skipQuoted(const QString& s, qsizetype i, QChar quote) {
    // For 'it''s' opened at 0 the doubled quote at 3 and 4 is stepped over and 7 is returned.
    const qsizetype n = s.size();
    for (++i; i < n; ++i) {
        if (s[i] != quote) continue;
        if (i + 1 < n && s[i + 1] == quote) {
            ++i;
            continue;
        }
        return i + 1;
    }
    return n;
}

}  // namespace

std::vector<Placeholder> findPlaceholders(const QString& sql) {
    std::vector<Placeholder> out;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            i = skipQuoted(sql, i, c);
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n') ++i;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == u':' && i + 1 < n && sql[i + 1] == u':') {
            // Both colons are taken at once; otherwise the second one in "x::date" would start a
            // parameter named DATE.
            i += 2;
        } else if (c == u':' && i + 1 < n && isNameStart(sql[i + 1])) {
            qsizetype j = i + 2;
            while (j < n && isNamePart(sql[j])) ++j;
            // In "a = :day" this gives start 4, length 4 and the name DAY.
            out.push_back({i, j - i, sql.mid(i + 1, j - i - 1).toUpper()});
            i = j;
        } else {
            ++i;
        }
    }
    return out;
}

// The reference holds until this thread asks for a further column of the same row, which may move
// that row's names.
const QString& rowValueName(int row, int column) {
    thread_local std::vector<std::vector<QString>> names;
    if (size_t(row) >= names.size()) names.resize(size_t(row) + 1);
    std::vector<QString>& ofRow = names[size_t(row)];
    while (ofRow.size() <= size_t(column))
        ofRow.push_back(QLatin1Char('R') + QString::number(row) + QLatin1Char('_') + QString::number(ofRow.size()));
    return ofRow[size_t(column)];
}

}  // namespace vkd::db
