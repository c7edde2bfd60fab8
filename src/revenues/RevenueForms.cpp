/*
 * Ties each revenue form's instance name to a lifetime and to a function that creates the form,
 * all in the one shared registry.
 */
#include "revenues/RevenueForms.h"

#include "revenues/c_fluxocaixa.h"
#include "revenues/dig_outrasreceitas.h"
#include "revenues/imp_bilheteria.h"
#include "revenues/rateio.h"
#include "revenues/rec.h"
#include "revenues/recebiveis.h"
#include "revenues/receita2.h"
#include "revenues/receitas.h"
#include "revenues/u_Vodrik.h"
#include "shell/FormRegistry.h"

void registerRevenueForms() {
    using L = vkd::shell::FormRegistry::Lifetime;
    auto& registry = vkd::shell::FormRegistry::instance();
    // The lambda builds a new form, without a parent, each time it is called; OnDemand or WholeRun
    // is passed beside it as the lifetime.
    registry.add(QStringLiteral("T_Vodrik"), L::OnDemand, [] { return new TT_Vodrik; });
    registry.add(QStringLiteral("T_receitas"), L::WholeRun, [] { return new TT_receitas; });
    registry.add(QStringLiteral("T_receita2"), L::WholeRun, [] { return new TT_receita2; });
    registry.add(QStringLiteral("T_dig_outrasreceitas"), L::OnDemand, [] { return new TT_dig_outrasreceitas; });
    registry.add(QStringLiteral("T_rec"), L::WholeRun, [] { return new TT_rec; });
    registry.add(QStringLiteral("T_rateio"), L::OnDemand, [] { return new TT_rateio; });
    // The key is spelled as the class is, "recebives", not as the header "recebiveis"; a lookup
    // needs this exact spelling.
    registry.add(QStringLiteral("T_recebives"), L::WholeRun, [] { return new TT_recebives; });
    registry.add(QStringLiteral("imp_bilheteria"), L::OnDemand, [] { return new Timp_bilheteria; });
    registry.add(QStringLiteral("T_fluxocaixa"), L::OnDemand, [] { return new TT_fluxocaixa; });
}
