#include "reports/uqr_extrato2.h"

#include "platform/db/Query.h"
#include "reports/ExtratoTexts.h"
#include "reports/ListingPage.h"
#include "reports/QueryRows.h"
#include "reports/R_ext.h"
#include "shell/Generic.h"

using namespace vkd::report;
using namespace vkd::reports::extrato;

namespace {

const QString kMoneyMask = QStringLiteral("#,##0.00");

const std::vector<vkd::reports::ListingColumn> kColumns = {
    {QStringLiteral("ET_DAT"), QStringLiteral("DATA"), 0, 22},
    {QStringLiteral("ET_SIN"), QStringLiteral("SALDO"), 28, 30},
    {QStringLiteral("ET_CRE"), QStringLiteral("CRÉDITO"), 61, 30},
    {QStringLiteral("ET_DEB"), QStringLiteral("DÉBITO"), 94, 30},
    {QStringLiteral("ET_TRA"), QStringLiteral("TRANFERÊNCIA"), 127, 30},
    {QStringLiteral("ET_SFI"), QStringLiteral("SALDO"), 160, 30},
};

}  // namespace

Tqr_extrato2::Tqr_extrato2(const Tvkd_ext& dialog) : Relat(texts::Titulo), dialog_(dialog) {
    Relat.printIfEmpty = true;
    addListingHeader(Relat, QString(), kColumns);
    Band& detail = Relat.addBand(BandKind::Detail, 4.5, QStringLiteral("detalhes"));
    for (const auto& c : kColumns) {
        const bool date = c.field == u"ET_DAT";
        Element& e = detail.addField(c.field, {c.x, 0.3, c.width, 4}, c.field,
                                     date ? QStringLiteral("dd/mm/yyyy") : kMoneyMask);
        if (!date) {
            e.alignRight();
            Relat.element(QStringLiteral("h_") + c.field).alignRight();
        }
    }
    Relat.beforePrint = [this](ReportEvent& e) { RelatBeforePrint(e); };
}

void Tqr_extrato2::RelatBeforePrint(ReportEvent&) {
    vkd::reports::fillListingHeader(Relat);
    Relat.element(QStringLiteral("subtitulo")).setText(texts::Subtitulo + dialog_.bankName());
    const auto s = dialog_.selection();
    vkd::db::Query q;
    // The printed columns alone: each one selected costs every row a value.
    q.add(QStringLiteral("SELECT ET_DAT, ET_SIN, ET_CRE, ET_DEB, ET_TRA, ET_SFI FROM VKDEXTRATO_TEMP2"));
    q.add(QStringLiteral("WHERE ET_EMP = :EMP AND ET_BAN = :BAN AND ET_DAT >= :DE AND ET_DAT <= :ATE"));
    q.add(QStringLiteral("ORDER BY ET_EMP, ET_BAN, ET_DAT"));
    q.bind(QStringLiteral("EMP"), empresa_cadastros.str())
        .bind(QStringLiteral("BAN"), s.bank)
        .bind(QStringLiteral("DE"), s.from)
        .bind(QStringLiteral("ATE"), s.to);
    q.open();
    Relat.setRows(vkd::reports::reportRows(
        q, {QStringLiteral("ET_SIN"), QStringLiteral("ET_CRE"), QStringLiteral("ET_DEB"), QStringLiteral("ET_TRA"),
            QStringLiteral("ET_SFI")},
        {QStringLiteral("ET_DAT")}));
}
