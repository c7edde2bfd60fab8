/*
 * Prints the list of days given to the constructor, without any query of its own. One column table
 * lays out both the heads and the detail fields, and RelatBeforePrint turns each day into a row
 * whose values the fields pick up by column name.
 */
#include "reports/uqr_extrato2.h"

#include "reports/ExtratoTexts.h"
#include "reports/ListingPage.h"
#include "reports/R_ext.h"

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

Tqr_extrato2::Tqr_extrato2(const Tvkd_ext& dialog, std::vector<Day> days)
    : Relat(texts::Titulo), dialog_(dialog), days_(std::move(days)) {
    // With no days the report still prints, showing its heading alone.
    Relat.printIfEmpty = true;
    addListingHeader(Relat, QString(), kColumns);
    Band& detail = Relat.addBand(BandKind::Detail, 4.5, QStringLiteral("detalhes"));
    for (const auto& c : kColumns) {
        const bool date = c.field == u"ET_DAT";
        Element& e = detail.addField(c.field, {c.x, 0.3, c.width, 4}, c.field,
                                     date ? QStringLiteral("dd/mm/yyyy") : kMoneyMask);
        // The date stays left-aligned under its head. The amounts and their heads, named "h_" plus
        // the field, are both aligned right so that they line up.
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
    // The columns in the order a row keeps its names, as read from the table.
    static const auto names = std::make_shared<const RowNames>(std::vector<QString>{
        QStringLiteral("ET_CRE"), QStringLiteral("ET_DAT"), QStringLiteral("ET_DEB"), QStringLiteral("ET_SFI"),
        QStringLiteral("ET_SIN"), QStringLiteral("ET_TRA")});
    std::vector<Row> rows;
    rows.reserve(days_.size());
    // The values must follow the order of names exactly: credits, date, debits, closing, opening,
    // transfers. They are matched by position, so a swapped pair would print under the wrong head
    // without any error. days_ is only read here, so another run gives the same rows.
    for (const Day& d : days_)
        rows.emplace_back(names, QList<QVariant>{moneyValue(d.credits), d.date, moneyValue(d.debits),
                                                 moneyValue(d.closing()), moneyValue(d.opening),
                                                 moneyValue(d.transfers)});
    Relat.setRows(std::move(rows));
}
