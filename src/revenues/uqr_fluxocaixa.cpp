/*
 * Prints the cash-flow grid as rows of side-by-side cells, each a label and an amount. The
 * constructor lays out one detail band and names its elements by number; when the report runs,
 * RelatBeforePrint loads the buffer rows and detalhesBeforePrint finds the elements by the same
 * names and fills them for each row. The two derived classes choose just the first pair, the
 * number of cells and the widths.
 */
#include "revenues/uqr_fluxocaixa.h"

#include "platform/db/Connection.h"
#include "shell/Generic.h"

using namespace vkd::report;

namespace {

constexpr double kDetailHeight = 5.3;
const QString kArial = QStringLiteral("Arial");

QString name(const char* prefix, int i) { return QString::fromLatin1(prefix) + QString::number(i); }

}  // namespace

// The label is compared whole, after trimming and with its case. Three labels framed here,
// "Saídas", "Entradas" and "ANTERIOR", are not bold in Em_Negrito.
bool CashFlowSheet::Tem_Moldura(const QString& label, int row) {
    static const QStringList framed = {QStringLiteral("Saídas"),   QStringLiteral("SALDO"), QStringLiteral("ANTERIOR"),
                                       QStringLiteral("Entradas"), QStringLiteral("TOTAL"), QStringLiteral("ACUMULADO")};
    return row == 0 || row == 13 || framed.contains(label.trimmed());
}

bool CashFlowSheet::Em_Negrito(const QString& label, int row) {
    static const QStringList bold = {QStringLiteral("SALDO"), QStringLiteral("TOTAL"), QStringLiteral("ACUMULADO")};
    return row == 0 || row == 13 || bold.contains(label.trimmed());
}

CashFlowSheet::CashFlowSheet(const vkd::revenues::PrintKey& key, QString competence, int firstPair, int cells,
                             double firstWidth, double width, double firstLabelWidth, double labelWidth,
                             double valueWidth)
    : Relat(QStringLiteral("Fluxo de Caixa")), key_(key), competence_(std::move(competence)), firstPair_(firstPair),
      cells_(cells) {
    Relat.page.orientation = Orientation::Landscape;
    Relat.font = {kArial, 7};
    const double sheet = Relat.page.bodyWidth();

    Band& head = Relat.addBand(BandKind::PageHeader, 15.9, QStringLiteral("QRBand1"));
    head.addLabel(QStringLiteral("empresa"), {0, 0.5, sheet, 4.5}, QString()).alignCenter().setBold().setPointSize(9);
    head.addLabel(QStringLiteral("titulo"), {0, 5.3, sheet, 5}, QStringLiteral("FLUXO DE CAIXA"))
        .alignCenter()
        .setBold()
        .setPointSize(11);
    head.addLabel(QStringLiteral("comp"), {0, 10.8, sheet, 4.5}, QString()).alignCenter().setBold().setPointSize(9);

    Band& detail = Relat.addBand(BandKind::Detail, kDetailHeight, QStringLiteral("detalhes"));
    double x = 0;
    for (int i = 0; i < cells; ++i) {
        const double w = i == 0 ? firstWidth : width;
        const double lw = i == 0 ? firstLabelWidth : labelWidth;
        // Frames and separators are numbered by cell, labels and values by buffer pair. In the
        // daily view, where firstPair is 1, the first cell holds box0, sep0, d1 and v1;
        // detalhesBeforePrint must use the same numbering.
        const int n = firstPair + i;
        detail.addShape({x, 0, w, kDetailHeight}, ShapeKind::TopAndBottom, name("box", i));
        detail.addShape({x, 0, 0, kDetailHeight}, ShapeKind::VerticalLine, name("sep", i));
        detail.addLabel(name("d", n), {x + 0.8, 0.8, lw, 3.8}, QString());
        // Placed from the cell's right edge. With widths 39.7, 23.5 and 14.3 the label ends at
        // 24.3 and the value starts at 24.6, so wider texts would overlap.
        detail.addLabel(name("v", n), {x + w - valueWidth - 0.8, 0.8, valueWidth, 3.8}, QString()).alignRight();
        x += w;
    }
    // Each cell draws its left line only, so the last one needs this to close the row.
    detail.addShape({x, 0, 0, kDetailHeight}, ShapeKind::VerticalLine, QStringLiteral("sep_end"));

    // The handlers hold this object's address, so a copy would still call back into the original.
    Relat.beforePrint = [this](ReportEvent& e) { RelatBeforePrint(e); };
    detail.beforePrint = [this](BandEvent& e) { detalhesBeforePrint(e); };
}

void CashFlowSheet::RelatBeforePrint(ReportEvent&) {
    Relat.element(QStringLiteral("empresa")).setText(nome_empresa.str().trimmed());
    Relat.element(QStringLiteral("comp")).setText(competence_);
    Relat.setRows(vkd::revenues::readPrintRows(vkd::db::mainConnection(), key_));
}

void CashFlowSheet::detalhesBeforePrint(BandEvent& e) {
    const int row = e.value(QStringLiteral("F_SEQ")).toInt();
    for (int i = 0; i < cells_; ++i) {
        const int n = firstPair_ + i;
        Element* box = e.band.find(name("box", i));
        Element* label = e.band.find(name("d", n));
        Element* value = e.band.find(name("v", n));
        const QString text = e.value(QStringLiteral("F_CP%1_D").arg(n)).toString();
        const vkd::Money amount = e.money(QStringLiteral("F_CP%1_V").arg(n));
        label->setText(text);
        value->setMoneyIf(!amount.isZero(), amount);
        // The same elements serve all rows, so visibility, weight and colour are set both ways
        // each time; otherwise one row's look would carry over to the next.
        box->visible = Tem_Moldura(text, row);
        const bool bold = Em_Negrito(text, row);
        label->setBold(bold);
        value->setBold(bold);
        value->color = amount.isNegative() ? QColor(191, 0, 0) : QColor(Qt::black);
    }
}

Tqr_fluxocaixa::Tqr_fluxocaixa(const vkd::revenues::PrintKey& key, const QString& competence, bool sixWeeks)
    : CashFlowSheet(key, competence, 0, sixWeeks ? 7 : 6, sixWeeks ? 39.7 : 48.2, sixWeeks ? 39.6 : 46.0,
                    sixWeeks ? 23.5 : 27.5, sixWeeks ? 23.5 : 26.2, sixWeeks ? 14.3 : 17.5) {}

Tqr_fluxocaixa2::Tqr_fluxocaixa2(const vkd::revenues::PrintKey& key, const QString& competence)
    : CashFlowSheet(key, competence, 1, 7, 39.7, 39.6, 23.5, 23.5, 14.3) {}
