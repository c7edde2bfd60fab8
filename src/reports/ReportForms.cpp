/*
 * Enters the report dialogs in the program's form registry, each with an instance name, a lifetime
 * and a factory. Other code can then ask the registry for a dialog by name without including its
 * class. The lifetime tells whether a dialog is made for each use or kept for the whole run.
 */
#include "reports/ReportForms.h"

#include "reports/R_banco.h"
#include "reports/R_border.h"
#include "reports/R_cheque.h"
#include "reports/R_conta.h"
#include "reports/R_doc_detalhes.h"
#include "reports/R_docum.h"
#include "reports/R_ext.h"
#include "reports/R_forne.h"
#include "reports/R_histo.h"
#include "reports/r_notas.h"
#include "reports/R_resumo_por_venc.h"
#include "reports/R_transferencias.h"
#include "reports/u_comprovante.h"
#include "reports/u_doc_substituidos.h"
#include "shell/FormRegistry.h"

void registerReportForms() {
    using vkd::shell::FormRegistry;
    // Must be a reference: the entries have to land in the one shared registry.
    FormRegistry& r = FormRegistry::instance();
    // The name is the key for finding the form, so a changed spelling here must be changed at its
    // callers too.
    r.add(QStringLiteral("vkd_ban"), FormRegistry::Lifetime::OnDemand, [] { return new Tvkd_ban; });
    r.add(QStringLiteral("vkd_con"), FormRegistry::Lifetime::OnDemand, [] { return new Tvkd_con; });
    r.add(QStringLiteral("vkd_his"), FormRegistry::Lifetime::OnDemand, [] { return new Tvkd_his; });
    r.add(QStringLiteral("vkd_forn"), FormRegistry::Lifetime::OnDemand, [] { return new Tvkd_forn; });
    // A kept dialog holds its inputs and members between uses. What must be fresh each time
    // belongs in its FormActivate, not in the constructor.
    r.add(QStringLiteral("vkd_docum"), FormRegistry::Lifetime::WholeRun, [] { return new Tvkd_docum; });
    r.add(QStringLiteral("vkd_doc_detalhes"), FormRegistry::Lifetime::WholeRun, [] { return new Tvkd_doc_detalhes; });
    r.add(QStringLiteral("vkd_doc_substituidos"), FormRegistry::Lifetime::OnDemand,
          [] { return new Tvkd_doc_substituidos; });
    r.add(QStringLiteral("vkd_bordero"), FormRegistry::Lifetime::OnDemand, [] { return new Tvkd_bordero; });
    r.add(QStringLiteral("vkd_notas"), FormRegistry::Lifetime::OnDemand, [] { return new Tvkd_notas; });
    r.add(QStringLiteral("vkd_ext"), FormRegistry::Lifetime::WholeRun, [] { return new Tvkd_ext; });
    r.add(QStringLiteral("vkd_cheque"), FormRegistry::Lifetime::WholeRun, [] { return new Tvkd_cheque; });
    r.add(QStringLiteral("vkd_transferencias"), FormRegistry::Lifetime::OnDemand,
          [] { return new Tvkd_transferencias; });
    r.add(QStringLiteral("vkd_resumo_por_venc"), FormRegistry::Lifetime::OnDemand,
          [] { return new Tvkd_resumo_por_venc; });
    r.add(QStringLiteral("cpd_comprovante"), FormRegistry::Lifetime::OnDemand, [] { return new Tcpd_comprovante; });
}
