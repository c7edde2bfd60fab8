/*
 * Ties auditWrite to the table VKDDOCUM, so callers give only operation and statement.
 */
#include "payables/DocumentAudit.h"

#include "payables/FormHelpers.h"

namespace vkd::payables {

void auditDocument(const QString& operacao, const QString& statement) {
    auditWrite(QStringLiteral("VKDDOCUM"), operacao, statement);
}

}  // namespace vkd::payables
