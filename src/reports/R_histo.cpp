/*
 * Lists the document types of VKDHISTO by code through the shared text writer, one line per type,
 * with a page header that the writer requests by callback.
 */
#include "reports/R_histo.h"

#include "platform/core/Clock.h"
#include "platform/db/Query.h"
#include "reports/TextReport.h"
#include "shell/Generic.h"

using namespace vkd::reports;

const QString Tvkd_his::kCaption = QStringLiteral("Emissão do Cadastro de Tipo de Documento");
const QString Tvkd_his::kExtension = QStringLiteral("003");

Tvkd_his::Tvkd_his(QWidget* parent) : ListingDialog(kCaption, Paths::TextOnly, parent) {
    setObjectName(QStringLiteral("vkd_his"));
}

void Tvkd_his::FormActivate() {
    ListingDialog::FormActivate();
    vkd::db::Query q;
    // An empty table still yields one row here, with a null H_CO, so enabling depends on the
    // value.
    q.add(QStringLiteral("SELECT MAX(H_CO) AS H_CO FROM VKDHISTO"));
    enableWhenListed(q);
}

void Tvkd_his::textOutput(Destination destination) {
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT H_CO, H_DE, H_SU FROM VKDHISTO ORDER BY H_CO"));
    q.open();

    TextReportWriter w(TextReportWriter::usual(kExtension), [this](int page) { return Cabecalho(page); },
                       [this](int page) { showPage(page); });
    w.start();
    for (; !q.eof(); q.next()) {
        w.checkPage();
        // Filling H_DE to 75 characters makes H_SU start in the same column on lines whose codes
        // have equal length.
        w.line(q.fieldByName(QStringLiteral("H_CO")).asString() + QStringLiteral("  ") +
               Completa_Espacos(q.fieldByName(QStringLiteral("H_DE")).asString(), 75) +
               q.fieldByName(QStringLiteral("H_SU")).asString());
    }
    w.finish();
    // Matches the header, which is built with impressao_normal.
    condensado = false;
    deliverText(w.written(), destination, 1);
}

QStringList Tvkd_his::Cabecalho(int page) const {
    return standardPageHeader(kWidth, impressao_normal, QStringLiteral("CADASTRO DE TIPO DE DOCUMENTO"), page,
                              QStringLiteral("COD DESCRICAO"), vkd::now().date());
}
