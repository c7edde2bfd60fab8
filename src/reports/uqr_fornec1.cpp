/*
 * Lists suppliers in a table whose heads and detail fields come from the same column list, so a
 * column added or moved there changes in both. The suppliers are read when the report runs,
 * through the dialog, which must therefore outlive the report.
 */
#include "reports/uqr_fornec1.h"

#include "platform/db/Query.h"
#include "reports/ListingPage.h"
#include "reports/QueryRows.h"
#include "reports/R_forne.h"

using namespace vkd::reports;

namespace {

const std::vector<ListingColumn> kColumns = {
    {QStringLiteral("F_CO"), QStringLiteral("CÓDIGO"), 0, 14},
    {QStringLiteral("F_NO"), QStringLiteral("NOME/RAZÃO SOCIAL"), 15, 58},
    {QStringLiteral("F_CG"), QStringLiteral("CNPJ"), 74, 28},
    {QStringLiteral("F_IE"), QStringLiteral("INSC.EST."), 103, 22},
    {QStringLiteral("F_TE"), QStringLiteral("TELEFONE"), 126, 24},
    {QStringLiteral("F_CT"), QStringLiteral("CONTATO"), 151, 27},
    {QStringLiteral("F_CC"), QStringLiteral("CONTA"), 179, 11},
};

}  // namespace

Tqr_fornec1::Tqr_fornec1(const Tvkd_forn& dialog) : Relat(QStringLiteral("Fonecedores")), dialog_(dialog) {
    Relat.printIfEmpty = true;
    addListingHeader(Relat, QStringLiteral("Fornecedores"), kColumns);
    addListingDetail(Relat, kColumns);
    Relat.beforePrint = [this](vkd::report::ReportEvent& e) { RelatBeforePrint(e); };
}

// The dialog opens the query, so the choice and order of suppliers are settled there and not here.
void Tqr_fornec1::RelatBeforePrint(vkd::report::ReportEvent&) {
    fillListingHeader(Relat);
    vkd::db::Query q;
    dialog_.openSuppliers(q);
    Relat.setRows(reportRows(q));
}
