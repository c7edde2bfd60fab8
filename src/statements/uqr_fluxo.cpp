/*
 * Provides the shared frame of the cash-flow reports: page header, opening balance and row source.
 * A derived class adds its own bands after this constructor, placing amounts under the heads, and
 * calls fillHeader when its run starts.
 */
#include "statements/uqr_fluxo.h"

#include "shell/CurrencyEdit.h"
#include "shell/Data.h"
#include "shell/Generic.h"
#include "platform/report/ReadAhead.h"
#include "statements/R_fluxo.h"

using namespace vkd::report;
using vkd::Money;

namespace {
const QString kMaker = QStringLiteral("QRLabel6");
constexpr double kHeadsTop = 22;
}  // namespace

FluxoReport::FluxoReport(const Tvkd_fluxo& dialog, vkd::statements::CashFlowResult run, const QString& title,
                         const std::vector<vkd::reports::ListingColumn>& heads, double valuesFrom, QStringList columns)
    : Relat(title), dialog_(dialog), heads_(heads), run_(std::move(run)), columns_(std::move(columns)) {
    Relat.printIfEmpty = true;
    Band& head = vkd::reports::addListingHeader(Relat, QString(), heads_, kHeadsTop, kMaker);
    head.name = QStringLiteral("QRBand1");
    // fillHeader looks the element up under this new name to write the period.
    Relat.element(QStringLiteral("subtitulo")).name = QStringLiteral("cabec");
    head.addLabel(QStringLiteral("valores"), {valuesFrom, kHeadsTop - 5, 190 - valuesFrom, 4}, QStringLiteral("VALORES"))
        .alignCenter()
        .setBold();
    // Heads from valuesFrom rightwards stand over amounts and are aligned like them. With 91, a
    // head at 91 is right-aligned and one at 70 is not.
    for (const auto& c : heads_)
        if (c.x >= valuesFrom) Relat.element(QStringLiteral("h_") + c.field).alignRight();

    Band& title_ = Relat.addBand(BandKind::Title, 7, QStringLiteral("QRBand3"));
    title_.addLabel(QStringLiteral("QRLabel20"), {0, 1, 60, 4}, QStringLiteral("SALDO ANTERIOR")).setBold();
    title_.addLabel(QStringLiteral("sa"), {150, 1, 40, 4}, QString()).alignRight().setBold();
}

void FluxoReport::fillHeader() {
    vkd::reports::fillListingHeader(Relat, kMaker);
    Relat.element(QStringLiteral("cabec"))
        .setText(QStringLiteral("Fluxo de Caixa no Período de ") + dialog_.dat1->text() + QStringLiteral(" a ") +
                 dialog_.dat2->text());
    Relat.element(QStringLiteral("sa")).setMoney(dialog_.val->Value());
    // Attached after the texts are filled, as the last step before rows are drawn.
    Relat.setSource(readAhead(vkd::statements::cashFlowRowSource(run_, columns_)));
}

Element& FluxoReport::amountLabel(Band& band, const QString& name, const QString& field, double top) {
    // Position and width come from the head itself, so an amount cannot drift from its column. A
    // field without a head throws while the report is being built.
    for (const auto& c : heads_)
        if (c.field == field) return band.addLabel(name, {c.x, top, c.width, 4}, QString()).alignRight();
    throw ReportError(QStringLiteral("sem coluna ") + field);
}

void FluxoReport::showIfNotZero(Band& band, const QString& name, Money value) { showIfNotZero(*band.find(name), value); }

void FluxoReport::showIfNotZero(Element& label, Money value) {
    static const QString mask = QStringLiteral("#,##0.00");
    if (value.isZero())
        label.setText(QString());
    else
        label.setMoney(value, mask);
}
