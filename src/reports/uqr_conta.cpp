/*
 * Prints the chart of accounts as a listing, optionally limited to one account type. The
 * constructor sets up the columns and handlers; RelatBeforePrint builds a single statement from
 * the dialog's type and order and hands over its rows. The columns are bound to the query by name,
 * except the type, which detalhesBeforePrint translates from its code through typeText for each
 * line.
 */
#include "reports/uqr_conta.h"

#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include "reports/ListingPage.h"
#include "reports/QueryRows.h"
#include "reports/R_conta.h"
#include "shell/Generic.h"

#include <QRadioButton>

using namespace vkd::report;
using namespace vkd::reports;

namespace {

// Names the label that the constructor creates and detalhesBeforePrint fills; sharing the constant
// keeps the two in step.
const QString kTypeLabel = QStringLiteral("tipo");

// "TIPO" is no column of the query, which returns the code as C_TIPO; the constructor puts a label
// there instead of a field.
const std::vector<ListingColumn> kColumns = {
    {QStringLiteral("C_CO"), QStringLiteral("CÓDIGO"), 0, 12},
    {QStringLiteral("C_DE"), QStringLiteral("DESCRIÇÃO"), 13, 52},
    {QStringLiteral("TIPO"), QStringLiteral("TIPO"), 66, 32},
    {QStringLiteral("CA_CON1"), QStringLiteral("PROVISÃO"), 99, 15},
    {QStringLiteral("CA_CON2"), QStringLiteral("PAGTO"), 115, 13},
    {QStringLiteral("AC_COD"), QStringLiteral("COD"), 129, 11},
    {QStringLiteral("AC_DES"), QStringLiteral("DESCRIÇÃO"), 141, 49},
};

}  // namespace

Tqr_conta::Tqr_conta(const Tvkd_con& dialog) : Relat(QStringLiteral("Cadastro de Contas")), dialog_(dialog) {
    Relat.printIfEmpty = true;
    Band& head = addListingHeader(Relat, QStringLiteral("Contas"), kColumns, 21);
    // The three captions span the columns below them: 0 to 98 covers code to type, 99 to 128 the
    // two accounting accounts, and 129 to 190 the grouper. Moving a column means moving its
    // caption.
    head.addLabel(QStringLiteral("g_identificacao"), {0, 16, 98, 4}, QStringLiteral("IDENTIFICAÇÃO")).alignCenter().setBold();
    head.addLabel(QStringLiteral("g_contabilidade"), {99, 16, 29, 4}, QStringLiteral("CONTABILIDADE")).alignCenter().setBold();
    head.addLabel(QStringLiteral("g_grupo"), {129, 16, 61, 4}, QStringLiteral("Grupo (Disponibilidade)")).alignCenter().setBold();

    Band& d = Relat.addBand(BandKind::Detail, 5, QStringLiteral("detalhes"));
    for (const ListingColumn& c : kColumns) {
        if (c.field == u"TIPO")
            d.addLabel(kTypeLabel, {c.x, 0.5, c.width, 4}, {});
        else
            d.addField(c.field, {c.x, 0.5, c.width, 4}, c.field);
    }
    Relat.beforePrint = [this](ReportEvent& e) { RelatBeforePrint(e); };
    d.beforePrint = [this](BandEvent& e) { detalhesBeforePrint(e); };
}

QString Tqr_conta::typeText(const QString& C_TIPO) {
    if (C_TIPO == u"1") return QStringLiteral("Receita Operacional");
    if (C_TIPO == u"2") return QStringLiteral("Receita não Operacional");
    if (C_TIPO == u"3") return QStringLiteral("Despesa");
    return QStringLiteral(" ");
}

void Tqr_conta::RelatBeforePrint(ReportEvent&) {
    fillListingHeader(Relat);
    // One statement for the listing: each account with the association of
    // the company's plan (or, without one, of the lowest plan) and its
    // grouper. The transfer pseudo-accounts are never listed.
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT C.C_CO, C.C_DE, C.C_TIPO, C.C_AGRUP, A.CA_CON1, A.CA_CON2, G.AC_COD, G.AC_DES"));
    q.add(QStringLiteral("FROM VKDCONTA C"));
    q.add(QStringLiteral("LEFT JOIN VKDCONTA_ASSOC A ON A.CA_CON = C.C_CO AND A.CA_PCO ="));
    // MAX over the CASE finds the company's plan if the account has it, otherwise null, and then
    // MIN takes over. With associations in plans 02 and 05, :PLANO = 05 picks 05 and :PLANO = 07
    // picks 02. An account without associations gets null, matches nothing and still prints
    // through the outer join.
    q.add(QStringLiteral("  (SELECT COALESCE(MAX(CASE WHEN X.CA_PCO = :PLANO THEN X.CA_PCO END), MIN(X.CA_PCO))"));
    q.add(QStringLiteral("   FROM VKDCONTA_ASSOC X WHERE X.CA_CON = C.C_CO)"));
    q.add(QStringLiteral("LEFT JOIN VKDAGRUPACONTAS G ON G.AC_COD = C.C_AGRUP"));
    // The code is trimmed in the connection's own SQL dialect, so padded codes are also recognised
    // as the excluded ones.
    q.add(QStringLiteral("WHERE C.C_EM = :EM AND %1 NOT IN (:T_ENTRADA, :T_SAIDA)")
              .arg(q.connection().dialect().trim(QStringLiteral("C.C_CO"))));
    q.bind(QStringLiteral("PLANO"), plano_contas.str());
    q.bind(QStringLiteral("EM"), QStringLiteral("001"));
    q.bind(QStringLiteral("T_ENTRADA"), QStringLiteral("000T"));
    q.bind(QStringLiteral("T_SAIDA"), QStringLiteral("999T"));
    // An empty type means no filter. Clause and parameter are added together, so the statement has
    // no :TIPO without a value.
    if (const QString tipo = dialog_.accountType(); !tipo.isEmpty()) {
        q.add(QStringLiteral("AND C.C_TIPO = :TIPO"));
        q.bind(QStringLiteral("TIPO"), tipo);
    }
    // The second order keeps accounts of one type, and within it of one grouper, next to each
    // other; no group bands separate them.
    q.add(dialog_.ordem1->isChecked() ? QStringLiteral("ORDER BY C.C_CO")
                                      : QStringLiteral("ORDER BY C.C_TIPO, C.C_AGRUP, C.C_CO"));
    q.open();
    Relat.setRows(reportRows(q));
}

void Tqr_conta::detalhesBeforePrint(BandEvent& e) {
    // The label keeps its text from line to line, so it is set for each row; an unknown type
    // overwrites it with a blank.
    Relat.element(kTypeLabel).setText(typeText(e.value(QStringLiteral("C_TIPO")).toString()));
}
