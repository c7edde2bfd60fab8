#include "treasury/TreasuryForms.h"

#include "shell/FormRegistry.h"
#include "treasury/Mes.h"
#include "treasury/Mes2.h"

void registerTreasuryForms() {
    using L = vkd::shell::FormRegistry::Lifetime;
    auto& registry = vkd::shell::FormRegistry::instance();
    registry.add(QStringLiteral("T_mes"), L::WholeRun, [] { return new TT_mes; });
    registry.add(QStringLiteral("T_mes2"), L::OnDemand, [] { return new TT_mes2; });
}
