#include "payables/PayablesForms.h"

#include "payables/Docum.h"
#include "payables/Docum2.h"
#include "payables/docum3.h"
#include "payables/vencimentos.h"
#include "shell/FormRegistry.h"

void registerPayablesForms() {
    using L = vkd::shell::FormRegistry::Lifetime;
    auto& registry = vkd::shell::FormRegistry::instance();
    registry.add(QStringLiteral("T_docum"), L::WholeRun, [] { return new TT_docum; });
    registry.add(QStringLiteral("T_vencimentos"), L::OnDemand, [] { return new TT_vencimentos; });
    registry.add(QStringLiteral("T_docum2"), L::WholeRun, [] { return new TT_docum2; });
    registry.add(QStringLiteral("T_docum3"), L::OnDemand, [] { return new TT_docum3; });
}
