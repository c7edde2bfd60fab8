#pragma once

#include <QString>

namespace vkd::payables {

// The audit row of a write to VKDDOCUM, inside the write's transaction:
// `statement` is the statement with its values written in.
void auditDocument(const QString& operacao, const QString& statement);

}  // namespace vkd::payables
