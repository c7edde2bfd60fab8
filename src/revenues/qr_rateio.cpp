/*
 * Lays out the one-page daily revenue split as a single title band: a header, a rule, then six
 * caption and amount pairs. The constructor leaves the changing labels empty, and the form that
 * prints the report fills them by element name, so a label renamed here must be renamed there too.
 * The software name is filled by the report's own beforePrint hook.
 */
#include "revenues/qr_rateio.h"

#include "shell/Generic.h"

using vkd::report::BandKind;
using vkd::report::ShapeKind;

Tqr_rateio::Tqr_rateio() : Relat(QStringLiteral("Rateio")) {
    vkd::report::Band& title = Relat.addBand(BandKind::Title, 120, QStringLiteral("titulo"));
    const double width = Relat.page.bodyWidth();
    title.addLabel(QStringLiteral("empresa"), {0, 0, 110, 6}, QString()).setBold();
    title.addLabel(QStringLiteral("QRLabel6"), {width - 80, 0, 80, 6}, QString()).alignRight();
    title.addLabel(QStringLiteral("QRLabel1"), {0, 8, width, 7}, QStringLiteral("Controle de Receita"))
        .alignCenter()
        .setBold()
        .setPointSize(12);
    title.addLabel(QStringLiteral("cabec"), {0, 16, width, 6}, QString()).alignCenter().setBold();
    title.addLabel(QStringLiteral("QRLabel2"), {0, 24, 18, 5}, QStringLiteral("Emissão:"));
    title.addLabel(QStringLiteral("dat2"), {18, 24, 40, 5}, QString());
    title.addLabel(QStringLiteral("QRLabel3"), {width - 40, 24, 20, 5}, QStringLiteral("Página:"));
    title.addSystemData(QStringLiteral("pagina"), {width - 20, 24, 20, 5}, vkd::report::SystemField::PageNumber)
        .alignRight();
    title.addShape({0, 30, width, 1}, ShapeKind::HorizontalLine);
    title.addLabel(QStringLiteral("QRLabel4"), {0, 33, 100, 5}, QStringLiteral("LINHAS")).setBold();
    title.addLabel(QStringLiteral("QRLabel5"), {width - 50, 33, 50, 5}, QStringLiteral("RECEITA")).setBold().alignRight();
    struct Line {
        const char* caption;
        const char* label;
    };
    const Line lines[] = {
        {"Receita em Espécie das Linhas Intermunicipais", "v1"},
        {"Receita em Espécie das Linhas Municipais", "v2"},
        {"Receita em Espécie Total", "v3"},
        {"Receita em Vale Transporte das Linhas Intermunicipais", "v4"},
        {"Receita em Vale Transporte das Linhas Municipais", "v5"},
        {"Receita em Vale Transporte Total", "v6"},
    };
    double y = 42;
    // Rows are 7 apart, so v1 to v3 sit at 42, 49 and 56. At v4, y is 63: the rule is drawn there
    // and 4 more puts the voucher rows at 67, 74 and 81, within the band's 120.
    for (const Line& line : lines) {
        if (QLatin1String(line.label) == QLatin1String("v4")) {
            title.addShape({0, y, width, 1}, ShapeKind::HorizontalLine);
            y += 4;
        }
        title.addLabel(QString::fromLatin1(line.label) + QStringLiteral("_cap"), {0, y, 130, 5},
                       QString::fromUtf8(line.caption));
        title.addLabel(QString::fromLatin1(line.label), {width - 50, y, 50, 5}, QString()).alignRight();
        y += 7;
    }
    // The hook captures this, so the object must stay at its address while Relat can still be
    // printed; a copy or move would carry a hook pointing at the old object.
    Relat.beforePrint = [this](vkd::report::ReportEvent& e) { RelatBeforePrint(e); };
}

void Tqr_rateio::RelatBeforePrint(vkd::report::ReportEvent&) {
    Relat.element(QStringLiteral("QRLabel6")).setText(nome_software);
}
