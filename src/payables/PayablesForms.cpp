#include "payables/PayablesForms.h"

#include "payables/Docum.h"
#include "payables/u_baixa.h"
#include "payables/vencimentos.h"
#include "shell/FormRegistry.h"

void registerPayablesForms() {
    using L = vkd::shell::FormRegistry::Lifetime;
    auto& registry = vkd::shell::FormRegistry::instance();
    registry.add(QStringLiteral("T_docum"), L::WholeRun, [] { return new TT_docum; });
    registry.add(QStringLiteral("T_baixa"), L::OnDemand, [] { return new TT_baixa; });
    registry.add(QStringLiteral("T_vencimentos"), L::OnDemand, [] { return new TT_vencimentos; });
}
