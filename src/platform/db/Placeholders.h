#pragma once

#include <QString>
#include <vector>

namespace vkd::db {

// A named parameter ":NAME" in statement text. Names compare in upper case.
struct Placeholder {
    qsizetype start = 0;   // position of the ":"
    qsizetype length = 0;  // ":" and the name
    QString name;          // upper case, without ":"
};

// The named parameters of `sql`, in order of appearance. Quoted text and
// names, comments and PostgreSQL's "::" casts are skipped.
std::vector<Placeholder> findPlaceholders(const QString& sql);

// The name of value `column` of row `row` of a multi-row insert
// ("R<row>_<column>", without ":"), made once per thread: a day's rows
// bind some fifteen thousand.
const QString& rowValueName(int row, int column);

}  // namespace vkd::db
