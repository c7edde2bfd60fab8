/*
 * Enters the payables forms in the application's form registry, each under a text name with a
 * lifetime and a function that creates it. No form is built here: each lambda runs `new` only when
 * it is called, so registering stays cheap.
 */
#include "payables/PayablesForms.h"

#include "payables/Aprov.h"
#include "payables/D_Disponibilidade.h"
#include "payables/D_importacaoNF.h"
#include "payables/D_nf.h"
#include "payables/Docum.h"
#include "payables/Docum2.h"
#include "payables/Notas.h"
#include "payables/Notas2.h"
#include "payables/g_pagtos.h"
#include "payables/u_baixa.h"
#include "payables/Reclass.h"
#include "payables/cad_bordero2.h"
#include "payables/con_bordero.h"
#include "payables/docum3.h"
#include "payables/proc_titulos.h"
#include "payables/u_baixa.h"
#include "payables/u_integra_documentos.h"
#include "payables/vencimentos.h"
#include "shell/FormRegistry.h"

// Must run before any of these forms is asked for by name. The names are plain strings the
// compiler cannot check, and they do not all follow the class: TT_docum is "T_docum", but
// Tcon_notas is "con_notas".
void registerPayablesForms() {
    using L = vkd::shell::FormRegistry::Lifetime;
    auto& registry = vkd::shell::FormRegistry::instance();
    // Tcon_notas::registerForm() looks this form up by the same text and casts it to TT_docum; a
    // change of name or class here would leave it with null, and the chosen invoices would go
    // nowhere.
    registry.add(QStringLiteral("T_docum"), L::WholeRun, [] { return new TT_docum; });
    registry.add(QStringLiteral("T_baixa"), L::OnDemand, [] { return new TT_baixa; });
    registry.add(QStringLiteral("T_vencimentos"), L::OnDemand, [] { return new TT_vencimentos; });
    registry.add(QStringLiteral("T_reclass"), L::WholeRun, [] { return new TT_reclass; });
    registry.add(QStringLiteral("T_integra_documentos"), L::OnDemand, [] { return new TT_integra_documentos; });
    registry.add(QStringLiteral("T_aprov"), L::OnDemand, [] { return new TT_aprov; });
    registry.add(QStringLiteral("gerar_pagtos"), L::WholeRun, [] { return new Tgerar_pagtos; });
    registry.add(QStringLiteral("T_proc_titulos"), L::OnDemand, [] { return new TT_proc_titulos; });
    registry.add(QStringLiteral("T_cad_bordero2"), L::OnDemand, [] { return new TT_cad_bordero2; });
    registry.add(QStringLiteral("T_con_bordero"), L::OnDemand, [] { return new TT_con_bordero; });
    registry.add(QStringLiteral("T_importacaoNF"), L::OnDemand, [] { return new TT_importacaoNF; });
    registry.add(QStringLiteral("T_dnf"), L::WholeRun, [] { return new TT_dnf; });
    registry.add(QStringLiteral("T_notas2"), L::OnDemand, [] { return new TT_notas2; });
    registry.add(QStringLiteral("con_notas"), L::OnDemand, [] { return new Tcon_notas; });
    registry.add(QStringLiteral("T_docum2"), L::WholeRun, [] { return new TT_docum2; });
    registry.add(QStringLiteral("T_Disponibilidade"), L::WholeRun, [] { return new TT_Disponibilidade; });
    registry.add(QStringLiteral("T_docum3"), L::OnDemand, [] { return new TT_docum3; });
}
