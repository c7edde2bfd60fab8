#include "payables/DocumentAudit.h"

#include "platform/db/Connection.h"
#include "shell/Audit.h"
#include "shell/Generic.h"
#include "shell/Vkd.h"

namespace vkd::payables {

void auditDocument(const QString& operacao, const QString& statement) {
    static const QString table = QStringLiteral("VKDDOCUM");
    if (MenuPrinc)
        MenuPrinc->Gravar_Auditoria(table, operacao, statement);
    else
        Gravar_Auditoria(db::mainConnection(), usuario_atual.str(), table, operacao, statement);
}

}  // namespace vkd::payables
