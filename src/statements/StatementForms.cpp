/*
 * Gives the form registry a name, a lifetime and a factory for each statement and chart form. The
 * factories are lambdas that run only when called, so registering constructs no form.
 */
#include "statements/StatementForms.h"

#include "shell/FormRegistry.h"
#include "statements/R_analit.h"
#include "statements/R_caixa.h"
#include "statements/R_compara.h"
#include "statements/R_fluxo.h"
#include "statements/g_PgtoEfetuado.h"
#include "statements/g_contas.h"
#include "statements/r_rec_e_desp.h"

void registerStatementForms() {
    using vkd::shell::FormRegistry;
    FormRegistry& r = FormRegistry::instance();
    // The one form registered for the whole run; the others are OnDemand. The string is the key
    // the form is registered under, so renaming it also affects whoever asks for the form by name.
    r.add(QStringLiteral("vkd_analit"), FormRegistry::Lifetime::WholeRun, [] { return new Tvkd_analit; });
    r.add(QStringLiteral("vkd_caixa"), FormRegistry::Lifetime::OnDemand, [] { return new Tvkd_caixa; });
    r.add(QStringLiteral("Qvl_g_PgtoEfetuado"), FormRegistry::Lifetime::OnDemand, [] { return new TQvl_g_PgtoEfetuado; });
    r.add(QStringLiteral("vkd_fluxo"), FormRegistry::Lifetime::OnDemand, [] { return new Tvkd_fluxo; });
    r.add(QStringLiteral("vkd_compara"), FormRegistry::Lifetime::OnDemand, [] { return new Tvkd_compara; });
    r.add(QStringLiteral("rec_e_desp"), FormRegistry::Lifetime::OnDemand, [] { return new Trec_e_desp; });
    r.add(QStringLiteral("Qvl_g_contas"), FormRegistry::Lifetime::OnDemand, [] { return new TQvl_g_contas; });
}
