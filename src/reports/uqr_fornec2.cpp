/*
 * Prints each supplier as a captioned block of several lines instead of a table row. The
 * constructor places the captions and fields, and RelatBeforePrint fetches the rows through the
 * dialog when the report runs, so the dialog must outlive the report.
 */
#include "reports/uqr_fornec2.h"

#include "platform/db/Query.h"
#include "reports/ListingPage.h"
#include "reports/QueryRows.h"
#include "reports/R_forne.h"

using namespace vkd::report;
using namespace vkd::reports;

namespace {

// A caption and the field after it, on one line of the block.
void labelled(Band& band, double x, double y, double labelWidth, const QString& caption, const QString& field,
              double fieldWidth) {
    // The field starts where its caption ends: "Código:" takes 0 to 13, so F_CO runs from 13 to
    // 27, just short of the name at 28. The caption is named "l_" plus the field to keep the two
    // names apart.
    band.addLabel(QStringLiteral("l_") + field, {x, y, labelWidth, 4}, caption).setBold();
    band.addField(field, {x + labelWidth, y, fieldWidth, 4}, field);
}

}  // namespace

Tqr_fornec2::Tqr_fornec2(const Tvkd_forn& dialog) : Relat(QStringLiteral("Fonecedores")), dialog_(dialog) {
    Relat.printIfEmpty = true;
    // No column heads are asked for, since each field carries its own caption inside the block.
    addListingHeader(Relat, QStringLiteral("Fornecedores"), {});

    // The lines of the block are 4.5 apart, from 1 down to 23.5. Another line needs a taller band
    // and the closing rule moved down.
    Band& d = Relat.addBand(BandKind::Detail, 29, QStringLiteral("detalhes"));
    labelled(d, 0, 1, 13, QStringLiteral("Código:"), QStringLiteral("F_CO"), 14);
    d.addField(QStringLiteral("F_NO"), {28, 1, 80, 4}, QStringLiteral("F_NO")).setBold();
    labelled(d, 110, 1, 24, QStringLiteral("Nome Fantasia:"), QStringLiteral("F_FA"), 56);
    labelled(d, 0, 5.5, 13, QStringLiteral("CNPJ:"), QStringLiteral("F_CG"), 40);
    labelled(d, 110, 5.5, 24, QStringLiteral("Insc.Estadual:"), QStringLiteral("F_IE"), 56);
    labelled(d, 0, 10, 20, QStringLiteral("Logradouro:"), QStringLiteral("F_EN"), 110);
    labelled(d, 0, 14.5, 13, QStringLiteral("Bairro:"), QStringLiteral("F_BA"), 45);
    labelled(d, 60, 14.5, 13, QStringLiteral("Cidade:"), QStringLiteral("F_CI"), 45);
    labelled(d, 120, 14.5, 9, QStringLiteral("Cep:"), QStringLiteral("F_CE"), 20);
    labelled(d, 152, 14.5, 7, QStringLiteral("UF:"), QStringLiteral("F_UF"), 10);
    labelled(d, 0, 19, 13, QStringLiteral("Tel:"), QStringLiteral("F_TE"), 85);
    labelled(d, 100, 19, 15, QStringLiteral("Contato:"), QStringLiteral("F_CT"), 75);
    labelled(d, 0, 23.5, 13, QStringLiteral("E-mail:"), QStringLiteral("F_EMAIL"), 85);
    labelled(d, 100, 23.5, 15, QStringLiteral("Conta:"), QStringLiteral("F_CC"), 30);
    // The last line of fields ends at 23.5 + 4 = 27.5, so the rule at 28 clears it and closes the
    // block at the band's full height of 29.
    d.addShape({0, 28, 190, 1}, ShapeKind::HorizontalLine);

    Relat.beforePrint = [this](ReportEvent& e) { RelatBeforePrint(e); };
}

void Tqr_fornec2::RelatBeforePrint(ReportEvent&) {
    fillListingHeader(Relat);
    vkd::db::Query q;
    dialog_.openSuppliers(q);
    Relat.setRows(reportRows(q));
}
