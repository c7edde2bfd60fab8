/*
 * Lists the registered banks by code, as a graphic report or as a text file. Activation runs a
 * query that decides whether output is offered; the text path then opens its own query, and the
 * writer calls back for headings and page display while the loop supplies one line per bank.
 */
#include "reports/R_banco.h"

#include "platform/core/Clock.h"
#include "platform/db/Query.h"
#include "reports/TextReport.h"
#include "reports/uqr_banco.h"
#include "shell/Generic.h"

using namespace vkd::reports;

const QString Tvkd_ban::kCaption = QStringLiteral("Emissão do Cadastro de Bancos");
const QString Tvkd_ban::kExtension = QStringLiteral("001");

namespace {
const QString kFormFeed = QStringLiteral("\f");
}

Tvkd_ban::Tvkd_ban(QWidget* parent) : ListingDialog(kCaption, Paths::GraphicAndText, parent) {
    setObjectName(QStringLiteral("vkd_ban"));
}

void Tvkd_ban::FormActivate() {
    ListingDialog::FormActivate();
    vkd::db::Query q;
    // MAX yields one record even for a company without banks, with null in B_CO, so
    // enableWhenListed has a record to judge in both cases.
    q.add(QStringLiteral("SELECT MAX(B_CO) AS B_CO FROM VKDBANCO WHERE B_EM = :EMP"));
    q.bind(QStringLiteral("EMP"), empresa_cadastros.str());
    enableWhenListed(q);
}

void Tvkd_ban::graphicOutput(Destination destination) {
    Tqr_banco report;
    present(report.Relat, destination);
}

void Tvkd_ban::textOutput(Destination destination) {
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT B_CO, B_DE FROM VKDBANCO WHERE B_EM = :EMP ORDER BY B_EM, B_CO"));
    q.bind(QStringLiteral("EMP"), empresa_cadastros.str());
    q.open();

    // This listing breaks its pages with a form feed of its own and always
    // ends with one, whatever salto_de_pagina and tipo_impressora say.
    TextReportWriter::Options options = TextReportWriter::usual(kExtension);
    options.pageBreak = kFormFeed;
    options.alwaysEndWithBreak = true;
    TextReportWriter w(options, [this](int page) { return Cabecalho(page); }, [this](int page) { showPage(page); });
    w.start();
    for (; !q.eof(); q.next()) {
        // Checked before the line is written, so that a page change falls between two banks.
        w.checkPage();
        w.line(q.fieldByName(QStringLiteral("B_CO")).asString() + QStringLiteral("  ") +
               q.fieldByName(QStringLiteral("B_DE")).asString());
    }
    w.finish();
    deliverText(w.written(), destination, 1);
}

QStringList Tvkd_ban::Cabecalho(int page) const {
    // The heading fits a three-character code and two blanks: DESCRICAO starts at column 6, as
    // B_DE then does.
    return standardPageHeader(kWidth, impressao_normal, QStringLiteral("CADASTRO DE BANCOS"), page,
                              QStringLiteral("COD  DESCRICAO"), vkd::now().date());
}
