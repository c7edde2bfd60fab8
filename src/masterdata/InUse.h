#pragma once

#include "masterdata/RecordSql.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace vkd::masterdata {

// Where a record is still used, for a delete that must not leave rows
// behind naming it: the suite's database refuses such deletes through its
// constraints, which our tables do not have.
struct Use {
    QString table;
    Columns key;   // the columns naming the record, compared trimmed
    QString what;  // those rows as the user calls them ("movimentos do caixa")
};

// The `what` of every use that has a row, in the order given.
QStringList usesFound(const std::vector<Use>& uses);

}  // namespace vkd::masterdata
