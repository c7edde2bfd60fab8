/*
 * Lays out and prints a one-day movement summary on landscape sheets. The constructor builds the
 * header, detail and footer bands and connects their handlers. When the report starts,
 * RelatBeforePrint fills the header, clears total_ and loads the rows of the day. Each row then
 * passes through detalhesBeforePrint, which adds its value to total_, and QRBand2BeforePrint
 * prints that sum at the foot. total_ is not cleared between sheets, so a later footer carries the
 * earlier sheets too.
 */
#include "revenues/uqr_vodrik.h"

#include "platform/db/Connection.h"
#include "revenues/RevenueTexts.h"
#include "revenues/SummaryRows.h"
#include "shell/Generic.h"

using namespace vkd::report;
using vkd::Money;

namespace {

// x and width share the units of the bands. Each column starts where the one before it ends, and
// the last one closes at 238 + 39 = 277, the full width of the frame.
struct Column {
    const char* name;
    const char* heading;
    double x, width;
};

// Left to right across the landscape sheet.
const Column kColumns[] = {
    {"TT_TIP", "TIPO", 0, 14},
    {"TT_SER", "SÉRIE", 14, 14},
    {"numeros", "NÚMEROS", 28, 42},
    {"TT_VLR", "VALOR CONTÁBIL", 70, 30},
    {"base", "BASE DE CÁLCULO", 100, 30},
    {"aliq", "ALIQ.", 130, 14},
    {"icms", "ICMS", 144, 28},
    {"isentos", "Isentos e não Tributados", 172, 36},
    {"outros", "OUTROS", 208, 30},
    {"obs", "OBSERVAÇÕES", 238, 39},
};

// The group headings and the frame are placed upwards from here: the frame starts at 30 - 7 = 23
// and, being 19 high, ends at 42, the height of the header band.
constexpr double kHeadTop = 30;  // where the column headings begin

}  // namespace

// The handlers capture this, so the object must stay at its address for as long as Relat can run.
Tqr_vodrik::Tqr_vodrik(const QDate& day, int number, const QString& series)
    : Relat(vkd::revenues::texts::ResumoTitulo), day_(day), number_(number), series_(series) {
    Relat.page.orientation = Orientation::Landscape;
    Relat.printIfEmpty = true;

    Band& head = Relat.addBand(BandKind::PageHeader, kHeadTop + 12, QStringLiteral("cabecalho"));
    head.addLabel(QStringLiteral("titulo"), {0, 0, 277, 6}, QStringLiteral("RESUMO DE MOVIMENTO DIÁRIO"))
        .alignCenter()
        .setBold()
        .setPointSize(12);
    // These four labels start empty; RelatBeforePrint finds them by name, so a renamed label must
    // be renamed there as well.
    head.addLabel(QStringLiteral("empresa"), {0, 8, 150, 4.5}, QString()).setBold();
    head.addLabel(QStringLiteral("num"), {160, 8, 40, 4.5}, QString()).setBold();
    head.addLabel(QStringLiteral("ser"), {200, 8, 30, 4.5}, QString()).setBold();
    head.addLabel(QStringLiteral("dat"), {232, 8, 45, 4.5}, QString()).setBold();
    head.addLabel(QStringLiteral("natureza"), {0, 15, 45, 4.5}, QStringLiteral("NATUREZA DO TRANSPORTE:"));
    head.addShape({45, 15, 150, 4.5}, ShapeKind::HorizontalLine);
    // Groups of columns, then the columns.
    head.addLabel(QStringLiteral("h_docs"), {0, kHeadTop - 6, 70, 4}, QStringLiteral("DOCUMENTOS EMITIDOS")).alignCenter();
    head.addLabel(QStringLiteral("h_debito"), {100, kHeadTop - 6, 72, 4}, QStringLiteral("VALOR COM DÉBITO DO IMPOSTO"))
        .alignCenter();
    head.addLabel(QStringLiteral("h_sem"), {172, kHeadTop - 6, 66, 4}, QStringLiteral("VALOR SEM DÉBITO")).alignCenter();
    head.addShape({0, kHeadTop - 7, 277, 19}, ShapeKind::Rectangle);
    for (const Column& c : kColumns) {
        // The "h_" prefix keeps a heading apart from the detail label named after the same column,
        // such as TT_TIP.
        head.addLabel(QStringLiteral("h_") + QLatin1String(c.name), {c.x + 0.5, kHeadTop, c.width - 1, 8},
                      QString::fromUtf8(c.heading))
            .alignCenter()
            .setPointSize(7);
        head.addShape({c.x, kHeadTop - 1, c.width, 13}, ShapeKind::LeftAndRight);
    }

    Band& detail = Relat.addBand(BandKind::Detail, 5, QStringLiteral("detalhes"));
    detail.addLabel(QStringLiteral("TT_TIP"), {1, 0.5, 12, 4}, QString()).alignCenter();
    detail.addLabel(QStringLiteral("TT_SER"), {15, 0.5, 12, 4}, QString()).alignCenter();
    detail.addLabel(QStringLiteral("numeros"), {29, 0.5, 40, 4}, QString()).alignCenter();
    detail.addLabel(QStringLiteral("TT_VLR"), {71, 0.5, 28, 4}, QString()).alignRight();
    // Boxes are drawn for all ten columns, while only the first four have a label in this band.
    for (const Column& c : kColumns) detail.addShape({c.x, 0, c.width, 5}, ShapeKind::Rectangle);

    Band& foot = Relat.addBand(BandKind::PageFooter, 7, QStringLiteral("QRBand2"));
    foot.addLabel(QStringLiteral("totais"), {1, 1, 60, 4.5}, QStringLiteral("TOTAIS")).setBold();
    // Same x and width as the TT_VLR label, so the sum lines up under the values.
    foot.addLabel(QStringLiteral("total"), {71, 1, 28, 4.5}, QString()).alignRight().setBold();
    foot.addShape({0, 0, 277, 6.5}, ShapeKind::Rectangle);

    Relat.beforePrint = [this](ReportEvent& e) { RelatBeforePrint(e); };
    detail.beforePrint = [this](BandEvent& e) { detalhesBeforePrint(e); };
    foot.beforePrint = [this](BandEvent& e) { QRBand2BeforePrint(e); };
}

void Tqr_vodrik::RelatBeforePrint(ReportEvent&) {
    Relat.element(QStringLiteral("empresa")).setText(nome_empresa.str());
    Relat.element(QStringLiteral("num")).setText(QStringLiteral("Nº ") + QString::number(number_));
    Relat.element(QStringLiteral("ser")).setText(QStringLiteral("SÉRIE ") + series_);
    Relat.element(QStringLiteral("dat")).setText(QStringLiteral("Data:  ") + day_.toString(QStringLiteral("dd/MM/yyyy")));
    // Cleared on each run, or a second run of the same object would start from the previous sum.
    total_ = Money();
    // The day is passed as both ends of the period, which limits the rows to that single day.
    Relat.setRows(vkd::revenues::summaryRows(vkd::db::mainConnection(), empresa_atual.str(), day_, day_));
}

void Tqr_vodrik::detalhesBeforePrint(BandEvent& e) {
    e.band.find(QStringLiteral("TT_TIP"))->setText(e.value(QStringLiteral("TT_TIP")).toString());
    e.band.find(QStringLiteral("TT_SER"))->setText(e.value(QStringLiteral("TT_SER")).toString());
    e.band.find(QStringLiteral("numeros"))
        ->setText(e.value(QStringLiteral("TT_INI")).toString() + QStringLiteral(" a ") +
                  e.value(QStringLiteral("TT_FIM")).toString());
    const Money value = e.money(QStringLiteral("TT_VLR"));
    e.band.find(QStringLiteral("TT_VLR"))->setMoney(value);
    total_ += value;
}

void Tqr_vodrik::QRBand2BeforePrint(BandEvent& e) {
    // A row whose band waits for the next sheet is not on this one.
    Money printed = total_;
    // The waiting row was already added by detalhesBeforePrint. With rows of 100, 150 and 50 and
    // the last one moving, total_ is 300 and this sheet shows 250. Only the local copy is reduced,
    // so the next footer still counts the row.
    if (e.movingBand() == Relat.band(BandKind::Detail)) printed -= e.money(QStringLiteral("TT_VLR"));
    e.band.find(QStringLiteral("total"))->setMoney(printed);
}
