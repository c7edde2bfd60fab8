/*
 * Prints payment receipts, one detail band per instalment, as a form of captioned boxes. The
 * constructor draws the form once and binds most of its values to query columns by name.
 * RelatBeforePrint sets the company name and runs the query with the dialog's bank, period and
 * order. detalhesBeforePrint fills in the total, the one amount that no column supplies. A column
 * printed by the form must therefore also be in the query's select list.
 */
#include "reports/uqr_comprovante.h"

#include "platform/db/Query.h"
#include "reports/QueryRows.h"
#include "reports/u_comprovante.h"
#include "shell/Generic.h"

using namespace vkd::report;

namespace {

// The two sizes keep captions and values apart inside a box 11 high: the caption takes the top 3
// and the value starts about 4 below the edge.
constexpr double kCaptionSize = 6;
constexpr double kValueSize = 9;

// A box with its small caption in the top-left corner.
void box(Band& band, const QRectF& at, const char* caption, const QString& name) {
    // The "box_" and "cap_" prefixes let a box share its base name with the value inside it:
    // "total" gives box_total, cap_total and the label total. A null caption draws the rectangle
    // alone.
    band.addShape(at, ShapeKind::Rectangle, QStringLiteral("box_") + name);
    if (caption)
        band.addLabel(QStringLiteral("cap_") + name, {at.x() + 1, at.y() + 0.5, at.width() - 2, 3},
                      QString::fromUtf8(caption))
            .setPointSize(kCaptionSize);
}

// Returns the element it was given, so that further settings such as alignRight can be chained.
Element& value(Element& e) { return e.setBold().setPointSize(kValueSize); }

}  // namespace

Tqr_comprovante::Tqr_comprovante(const Tcpd_comprovante& dialog)
    : Relat(QStringLiteral("Comprovante de Pagamento")), dialog_(dialog) {
    Relat.page.paper = Paper::A4;
    Relat.page.orientation = Orientation::Portrait;
    // An A4 sheet is 210 by 297 mm, so margins of 10 leave 190 by 277. The width is exactly
    // kBandWidth.
    Relat.page.leftMargin = Relat.page.topMargin = Relat.page.rightMargin = Relat.page.bottomMargin = 10;
    Relat.printIfEmpty = false;
    Relat.addBand(BandKind::PageHeader, 1, QStringLiteral("cabecalho"));

    // Two bands of 133.1 and the header of 1 take 267.2 of the 277 mm available. The 9.8 left
    // cannot hold a third receipt, but the height has little room to grow before the second one no
    // longer fits.
    Band& d = Relat.addBand(BandKind::Detail, kBandHeight, QStringLiteral("detalhes"));
    const double w = kBandWidth;
    // Splits the form in two: boxes on the left end at 140, and the right-hand column takes the
    // remaining 50.
    const double right = 140;  // the values' column
    d.addShape({0, 1, w, 9}, ShapeKind::Rectangle, QStringLiteral("box_titulo"));
    d.addLabel(QStringLiteral("titulo"), {0, 3, w, 5}, QStringLiteral("COMPROVANTE DE PAGAMENTO"))
        .alignCenter()
        .setBold()
        .setPointSize(11);

    // The document.
    box(d, {0, 12, 60, 11}, "Tipo de Pagamento", QStringLiteral("tipo"));
    value(d.addField(QStringLiteral("H_DE"), {1, 16.5, 58, 5}, QStringLiteral("H_DE")));
    box(d, {60, 12, 50, 11}, "Nº do Documento", QStringLiteral("documento"));
    value(d.addField(QStringLiteral("D_DOC"), {61, 16.5, 48, 5}, QStringLiteral("D_DOC")));
    box(d, {110, 12, 30, 11}, "Cta despesa", QStringLiteral("conta"));
    value(d.addField(QStringLiteral("D_CON"), {111, 16.5, 28, 5}, QStringLiteral("D_CON")));
    box(d, {right, 12, w - right, 11}, "Data de Emissão", QStringLiteral("emissao"));
    // The issue date is the system's date at printing, not a column of the instalment.
    value(d.addSystemData(QStringLiteral("data"), {right + 1, 16.5, w - right - 2, 5}, SystemField::Date));

    // The supplier and the dates.
    box(d, {0, 25, right, 22}, "Fornecedor", QStringLiteral("fornecedor"));
    value(d.addField(QStringLiteral("D_FOR"), {2, 29, right - 4, 5}, QStringLiteral("D_FOR")));
    value(d.addField(QStringLiteral("F_NO"), {2, 34.5, right - 4, 5}, QStringLiteral("F_NO")));
    value(d.addField(QStringLiteral("F_CG"), {2, 40, right - 4, 5}, QStringLiteral("F_CG")));
    box(d, {right, 25, w - right, 11}, "Vencimento", QStringLiteral("vencimento"));
    value(d.addField(QStringLiteral("D_VEN"), {right + 1, 29.5, w - right - 2, 5}, QStringLiteral("D_VEN"),
                     QStringLiteral("dd/mm/yyyy")));
    // Starts at 36, where the due-date box ends, and closes at 47 together with the supplier box
    // (25 + 22).
    box(d, {right, 36, w - right, 11}, "Pagamento", QStringLiteral("pagamento"));
    value(d.addField(QStringLiteral("D_PAG"), {right + 1, 40.5, w - right - 2, 5}, QStringLiteral("D_PAG"),
                     QStringLiteral("dd/mm/yyyy")));

    // The bank.
    box(d, {0, 49, right, 22}, "Banco", QStringLiteral("banco"));
    // The values run from 20 to 40, which leaves room for the bank's description from 42 on,
    // beside the first line.
    const struct {
        const char* caption;
        const char* field;
        double y;
    } bankLines[] = {{"Banco:", "B_NB", 53}, {"Agência:", "B_NA", 58.5}, {"Conta:", "B_CC", 64}};
    for (const auto& l : bankLines) {
        d.addLabel(QStringLiteral("cap_%1").arg(QLatin1String(l.field)), {2, l.y, 18, 5}, QString::fromUtf8(l.caption));
        value(d.addField(QString::fromLatin1(l.field), {20, l.y, 20, 5}, QString::fromLatin1(l.field)));
    }
    value(d.addField(QStringLiteral("B_DE"), {42, 53, right - 44, 5}, QStringLiteral("B_DE")));

    // The values, one under the other, the net total last.
    const struct {
        // A null field marks the total, which becomes a label for detalhesBeforePrint to fill; the
        // others are bound to their columns.
        const char* caption;
        const char* field;
    } values[] = {{"Valor do Documento", "D_VAL"}, {"Desconto", "D_DSC"}, {"Juros / Mora", "D_JUR"},
                  {"Multa", "D_MUL"},              {"Total", nullptr}};
    // The five boxes are 10 high and start at 49, 59, 69, 79 and 89. The last ends at 99, level
    // with the bar code box (73 + 26), so a sixth value would run into the company box at 101.
    double y = 49;
    for (const auto& v : values) {
        const QString name = v.field ? QString::fromLatin1(v.field) : QStringLiteral("total");
        box(d, {right, y, w - right, 10}, v.caption, name);
        if (v.field)
            value(d.addField(name, {right + 1, y + 4, w - right - 3, 5}, name, QStringLiteral("#,##0.00")))
                .alignRight();
        else
            value(d.addLabel(name, {right + 1, y + 4, w - right - 3, 5}, QString())).alignRight();
        y += 10;
    }

    // The bar code, the company and the bank's authentication.
    box(d, {0, 73, right, 26}, "Código de barras", QStringLiteral("barras"));
    box(d, {0, 101, w, 10}, "Empresa", QStringLiteral("empresa"));
    value(d.addLabel(QStringLiteral("empresa"), {2, 105, w - 4, 5}, QString()));
    box(d, {0, 113, w, 18}, "Autenticação", QStringLiteral("autenticacao"));

    Relat.beforePrint = [this](ReportEvent& e) { RelatBeforePrint(e); };
    d.beforePrint = [this](BandEvent& e) { detalhesBeforePrint(e); };
}

// Runs before the bands print and reads the company and the dialog afresh, so each run follows
// their current state.
void Tqr_comprovante::RelatBeforePrint(ReportEvent&) {
    Relat.element(QStringLiteral("empresa")).setText(nome_empresa.str().trimmed());
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT D.D_EMP, D.D_FOR, D.D_DOC, D.D_PAR, D.D_CON, D.D_VEN, D.D_PAG, D.D_VAL, D.D_DSC,"));
    q.add(QStringLiteral("       D.D_JUR, D.D_MUL, F.F_NO, F.F_CG, H.H_DE, B.B_NB, B.B_DE, B.B_NA, B.B_CC"));
    q.add(QStringLiteral("FROM VKDDOCUM D"));
    // Outer joins: a paid instalment whose supplier or type is missing still
    // gets its receipt. The bank is the registry company's, so a code
    // registered under several companies gives one receipt per instalment.
    q.add(QStringLiteral("LEFT JOIN ESTFORNE F ON F.F_CO = D.D_FOR"));
    q.add(QStringLiteral("LEFT JOIN VKDHISTO H ON H.H_CO = D.D_HIS"));
    // The condition on B_EM belongs to the join. In the WHERE clause it would drop the instalments
    // whose bank is not registered, and with them their receipts.
    q.add(QStringLiteral("LEFT JOIN VKDBANCO B ON B.B_EM = :REG AND B.B_CO = D.D_BAN"));
    // BETWEEN includes both days of the period. An instalment with a null D_PAG fails the
    // comparison, so unpaid ones stay out.
    q.add(QStringLiteral("WHERE D.D_EMP = :EMP AND D.D_PAG BETWEEN :D1 AND :D2 AND D.D_BAN = :BAN AND D.D_STA = '1'"));
    // D_EMP comes first in both orders but is fixed by the WHERE clause, so the due date or the
    // supplier name decides the sequence.
    q.add(dialog_.byDueDate() ? QStringLiteral("ORDER BY D.D_EMP, D.D_VEN, D.D_FOR")
                              : QStringLiteral("ORDER BY D.D_EMP, F.F_NO, D.D_DOC"));
    q.bind(QStringLiteral("REG"), empresa_cadastros.str()).bind(QStringLiteral("EMP"), empresa_atual.str());
    q.bind(QStringLiteral("D1"), dialog_.from()).bind(QStringLiteral("D2"), dialog_.to());
    q.bind(QStringLiteral("BAN"), dialog_.bank());
    q.open();
    // The first list holds the four amounts that detalhesBeforePrint reads as money, the second
    // the two dates printed with a mask.
    Relat.setRows(vkd::reports::reportRows(
        q, {QStringLiteral("D_VAL"), QStringLiteral("D_DSC"), QStringLiteral("D_JUR"), QStringLiteral("D_MUL")},
        {QStringLiteral("D_VEN"), QStringLiteral("D_PAG")}));
}

// Works from the amounts of the current row and keeps no sum between receipts. A document of
// 1,000.00 with interest of 20.00, a discount of 50.00 and D_MUL at zero gives 970.00.
void Tqr_comprovante::detalhesBeforePrint(BandEvent& e) {
    const vkd::Money total = e.money(QStringLiteral("D_VAL")) + e.money(QStringLiteral("D_JUR")) -
                             e.money(QStringLiteral("D_DSC")) - e.money(QStringLiteral("D_MUL"));
    e.band.find(QStringLiteral("total"))->setMoney(total);
}
