#include "revenues/RevenueForms.h"

#include "revenues/u_Vodrik.h"
#include "shell/FormRegistry.h"

void registerRevenueForms() {
    using L = vkd::shell::FormRegistry::Lifetime;
    auto& registry = vkd::shell::FormRegistry::instance();
    registry.add(QStringLiteral("T_Vodrik"), L::OnDemand, [] { return new TT_Vodrik; });
}
