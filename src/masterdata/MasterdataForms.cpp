/*
 * Hands the form registry one factory per master-data form, so that a form can be asked for by a
 * name instead of by its class. The list pairs a class with a string and a lifetime, and the
 * lambda made for it runs "new" on that class. Nothing is constructed here; the calls only store
 * what is needed to construct later.
 */
#include "masterdata/MasterdataForms.h"

#include "masterdata/Bancos.h"
#include "masterdata/Bancos2.h"
#include "masterdata/C_clientes.h"
#include "masterdata/C_conta.h"
#include "masterdata/Contas.h"
#include "masterdata/Contas2.h"
#include "masterdata/FORNEC.h"
#include "masterdata/Fornec2.h"
#include "masterdata/Histo.h"
#include "masterdata/Histo2.h"
#include "masterdata/agrupador.h"
#include "masterdata/agrupador2.h"
#include "masterdata/c_feriado.h"
#include "masterdata/cad_indice.h"
#include "masterdata/con_clientes.h"
#include "masterdata/con_feriado.h"
#include "masterdata/con_indice.h"
#include "masterdata/con_municipios.h"
#include "masterdata/con_plano.h"
#include "masterdata/u_cad_agrupador.h"
#include "masterdata/u_cad_valores.h"
#include "masterdata/u_con_agrupador_constas.h"
#include "masterdata/u_con_valores.h"
#include "masterdata/u_mov_indice.h"
#include "shell/FormRegistry.h"

namespace {

// The class is fixed at compile time by the template argument, while the name is plain text. The
// compiler therefore checks the class but not the name beside it.
template <class Form>
void add(const char* instance, vkd::shell::FormRegistry::Lifetime lifetime) {
    // The lambda captures nothing and passes no parent, so the form it returns belongs to whoever
    // ran the factory.
    vkd::shell::FormRegistry::instance().add(QString::fromLatin1(instance), lifetime, [] { return new Form; });
}

}  // namespace

// Each name is the class name less its first T: TT_bancos is "T_bancos", TTcco2 is "Tcco2". A new
// form needs its header above and a line under the lifetime it is to have.
void registerMasterdataForms() {
    using L = vkd::shell::FormRegistry::Lifetime;
    // Created once and kept for the whole run.
    add<TT_bancos>("T_bancos", L::WholeRun);
    add<TT_agrupador>("T_agrupador", L::WholeRun);
    add<TT_histo>("T_histo", L::WholeRun);
    add<TT_fornec>("T_fornec", L::WholeRun);
    add<TT_cad_clientes>("T_cad_clientes", L::WholeRun);
    add<TT_cad_feriado>("T_cad_feriado", L::WholeRun);
    // Created for each use and freed afterwards.
    add<TT_contas>("T_contas", L::OnDemand);
    add<TT_agrupador_contas>("T_agrupador_contas", L::OnDemand);
    add<TT_banco2>("T_banco2", L::OnDemand);
    add<TT_agrupador2>("T_agrupador2", L::OnDemand);
    add<TT_con_agrupador_constas>("T_con_agrupador_constas", L::OnDemand);
    add<TT_histo2>("T_histo2", L::OnDemand);
    add<TT_contas2>("T_contas2", L::OnDemand);
    add<TTcco2>("Tcco2", L::OnDemand);
    add<TT_con_plano>("T_con_plano", L::OnDemand);
    add<TT_fornec2>("T_fornec2", L::OnDemand);
    add<TT_municipios>("T_municipios", L::OnDemand);
    add<TT_con_cliente>("T_con_cliente", L::OnDemand);
    add<TT_con_feriado>("T_con_feriado", L::OnDemand);
    add<TT_cad_indice>("T_cad_indice", L::OnDemand);
    add<TT_con_indice>("T_con_indice", L::OnDemand);
    add<TT_mov_indice>("T_mov_indice", L::OnDemand);
    add<TT_cad_valores>("T_cad_valores", L::OnDemand);
    add<TT_con_valores>("T_con_valores", L::OnDemand);
}
