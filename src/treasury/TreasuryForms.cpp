/*
 * Gives the form registry one entry for each treasury form: a name, a lifetime and a factory
 * lambda that builds the form. The names T_chequeA and T_chequeT are the strings those two forms
 * also set as their object names, so the two places must change together.
 */
#include "treasury/TreasuryForms.h"

#include "shell/FormRegistry.h"
#include "treasury/Caixa.h"
#include "treasury/Caixa2.h"
#include "treasury/Cheque.h"
#include "treasury/Cheque2.h"
#include "treasury/chequeA.h"
#include "treasury/chequeT.h"
#include "treasury/conciliacao.h"
#include "treasury/Mes.h"
#include "treasury/Mes2.h"
#include "treasury/Saldo.h"
#include "treasury/Transf.h"
#include "treasury/Transf2.h"
#include "treasury/transf_multiplas.h"

void registerTreasuryForms() {
    using L = vkd::shell::FormRegistry::Lifetime;
    auto& registry = vkd::shell::FormRegistry::instance();
    // The lambdas pass no constructor argument and return a raw pointer, so no form receives a
    // parent widget here.
    registry.add(QStringLiteral("T_mes"), L::WholeRun, [] { return new TT_mes; });
    registry.add(QStringLiteral("T_mes2"), L::OnDemand, [] { return new TT_mes2; });
    registry.add(QStringLiteral("T_transf"), L::WholeRun, [] { return new TT_transf; });
    registry.add(QStringLiteral("T_transf2"), L::OnDemand, [] { return new TT_transf2; });
    registry.add(QStringLiteral("T_transf_multiplas"), L::WholeRun, [] { return new TT_transf_multiplas; });
    registry.add(QStringLiteral("T_cheque"), L::WholeRun, [] { return new TT_cheque; });
    registry.add(QStringLiteral("T_caixa"), L::WholeRun, [] { return new TT_caixa; });
    registry.add(QStringLiteral("T_caixa2"), L::OnDemand, [] { return new TT_caixa2; });
    // The lifetime cannot be read off the name: this form is WholeRun, while the other names
    // ending in 2 are OnDemand.
    registry.add(QStringLiteral("T_cheque2"), L::WholeRun, [] { return new TT_cheque2; });
    registry.add(QStringLiteral("T_chequeT"), L::WholeRun, [] { return new TT_chequeT; });
    registry.add(QStringLiteral("T_chequeA"), L::WholeRun, [] { return new TT_chequeA; });
    registry.add(QStringLiteral("T_conciliacao"), L::WholeRun, [] { return new TT_conciliacao; });
    registry.add(QStringLiteral("T_saldo"), L::WholeRun, [] { return new TT_saldo; });
}
