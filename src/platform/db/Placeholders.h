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

}  // namespace vkd::db
