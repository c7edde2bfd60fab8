/*
 * Prints the bank register as a plain listing. The constructor lays out heading and detail from
 * kColumns, and the rows are queried only when printing begins, so each run shows the table as it
 * is then.
 */
#include "reports/uqr_banco.h"

#include "platform/db/Query.h"
#include "reports/ListingPage.h"
#include "reports/QueryRows.h"
#include "shell/Generic.h"

using namespace vkd::reports;

namespace {

// The first entry of each column names the field its detail shows, so a column added here must
// also be added to the SELECT in RelatBeforePrint.
const std::vector<ListingColumn> kColumns = {
    {QStringLiteral("B_CO"), QStringLiteral("CÓDIGO"), 2, 16},
    {QStringLiteral("B_DE"), QStringLiteral("DESCRIÇÃO"), 20, 80},
    {QStringLiteral("B_NB"), QStringLiteral("BANCO"), 102, 14},
    {QStringLiteral("B_NA"), QStringLiteral("AGENCIA"), 118, 18},
    {QStringLiteral("B_CC"), QStringLiteral("C/C"), 138, 28},
    {QStringLiteral("B_CONTRATO"), QStringLiteral("CONTRATO"), 168, 20},
};

}  // namespace

Tqr_banco::Tqr_banco() : Relat(QStringLiteral("Cadastro de Bancos")) {
    Relat.printIfEmpty = true;
    addListingHeader(Relat, QStringLiteral("Bancos"), kColumns);
    addListingDetail(Relat, kColumns);
    Relat.beforePrint = [this](vkd::report::ReportEvent& e) { RelatBeforePrint(e); };
}

void Tqr_banco::RelatBeforePrint(vkd::report::ReportEvent&) {
    fillListingHeader(Relat);
    vkd::db::Query q;
    // The registry company's banks, as the text path lists them: another
    // company's bank accounts are not this user's to see.
    q.add(QStringLiteral("SELECT B_CO, B_DE, B_NB, B_NA, B_CC, B_CONTRATO FROM VKDBANCO WHERE B_EM = :EMP"));
    q.add(QStringLiteral("ORDER BY B_CO"));
    q.bind(QStringLiteral("EMP"), empresa_cadastros.str());
    q.open();
    Relat.setRows(reportRows(q));
}
