// The documents report over the year, by supplier, open and paid alike,
// graphic and text: its figures are the printed rows (each printed column),
// each supplier's subtotal and the grand total. A row carries the number of
// subtotals printed before it, so the groups' order counts, not the order of
// one supplier's rows (the report sorts no further than the document).
#include "bench/actions/Action.h"
#include "bench/actions/DialogOutput.h"
#include "reports/R_docum.h"
#include "shell/Data.h"

#include <QComboBox>
#include <QPushButton>
#include <algorithm>

namespace vkd::bench {

namespace {

DialogOutput run(ActionDatabase& d, bool text) {
    Tvkd_docum dialog;
    dialog.FormActivate();
    dialog.dat1->setText(QDate(d.data.year, 1, 1).toString(QStringLiteral("dd/MM/yyyy")));
    dialog.dat2->setText(QDate(d.data.year, 12, 31).toString(QStringLiteral("dd/MM/yyyy")));
    dialog.situacao->setCurrentIndex(int(reports::DocumentSituation::Both));
    dialog.tipo_imp->setCurrentIndex(text ? 1 : 0);
    return DialogOutput::of([&] { dialog.ButtonClick(dialog.visualizar); });
}

QString shownDate(const QDate& date) { return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// Rows, subtotals and total in the order printed.
class Printed {
public:
    void row(QStringList columns) {
        columns.prepend(QString::number(subtotals_));
        out_ << line(columns);
    }
    void subtotal(Money m) { out_ << line({QStringLiteral("subtotal"), QString::number(++subtotals_), amount(m)}); }
    Figures total(Money m) {
        out_ << line({QStringLiteral("total"), amount(m)});
        return out_;
    }

private:
    Figures out_;
    int subtotals_ = 0;
};

// The text lines: FORNEC(6) DESCRICAO(34) DOCUMENTO(20) DESCRICAO(20)
// EMISSAO VENCIMEN PAGAMENT(32) VALOR(14) CONTA(4).
struct TextColumn {
    int from, width;
};
constexpr TextColumn kTextColumns[] = {{0, 6}, {7, 34}, {42, 20}, {63, 20}, {84, 10}, {95, 10}, {106, 10}, {132, 4}};
constexpr TextColumn kTextValue{117, 14};
constexpr int kTextLine = 136;

// A line of the listing with a figure where the value goes (the page
// header has its column heads there).
bool documentLine(const QString& l) {
    if (l.size() != kTextLine || l[kTextValue.from - 1] != u' ' || l[kTextValue.from + kTextValue.width] != u' ')
        return false;
    const QStringView value = QStringView(l).mid(kTextValue.from, kTextValue.width).trimmed();
    return !value.isEmpty() && std::all_of(value.begin(), value.end(), [](QChar c) {
        return c.isDigit() || c == u'.' || c == u',' || c == u'-';
    });
}

Figures textProgram(ActionDatabase& d) {
    Printed p;
    Money total;
    for (const QString& l : run(d, true).textLines()) {
        const QString trimmed = l.trimmed();
        if (trimmed.startsWith(QStringLiteral("SubTotal"))) p.subtotal(endingAmount(l));
        else if (trimmed.startsWith(QStringLiteral("TOTALIZACAO"))) total = endingAmount(l);
        else if (documentLine(l)) {
            QStringList columns;
            for (const TextColumn& c : kTextColumns) columns << QStringView(l).mid(c.from, c.width).trimmed().toString();
            columns.insert(7, amount(shownAmount(l.mid(kTextValue.from, kTextValue.width))));
            p.row(columns);
        }
    }
    return p.total(total);
}

// The graphic detail band's boxes, in the order printed. A text wider than
// its box prints cut where the type's measure says, so the name, the
// document and the type count by as many characters as their boxes hold
// whatever the letters.
struct GraphicColumn {
    const char* box;
    int shown;  // 0: whole
};
constexpr GraphicColumn kGraphicColumns[] = {{"D_FOR", 0}, {"fornec", 12}, {"D_DOC", 8}, {"D_PAR", 0},
                                             {"H_DE", 8},  {"D_EMI", 0},   {"D_VEN", 0}, {"D_PAG", 0},
                                             {"valor", 0}, {"D_CHE", 0},   {"D_CON", 0}};

QString shownPart(const QString& text, int shown) { return (shown > 0 ? text.left(shown) : text).trimmed(); }

// The named box of the band, looked for from `from` on: the detail places
// its boxes in the columns' order, so each is found at once.
const report::Box* boxFrom(const report::PlacedBand& b, const QString& name, size_t& from) {
    for (size_t i = from; i < b.boxes.size(); ++i)
        if (b.boxes[i].name() == name) {
            from = i + 1;
            return &b.boxes[i];
        }
    return b.box(name);
}

Figures graphicProgram(ActionDatabase& d) {
    static const std::vector<QString> names = [] {
        std::vector<QString> out;
        for (const GraphicColumn& c : kGraphicColumns) out.push_back(QString::fromLatin1(c.box));
        return out;
    }();
    Printed p;
    Money total;
    for (const report::Document& doc : run(d, false).documents)
        for (const report::Page& page : doc.pages)
            for (const report::PlacedBand& b : page.bands) {
                if (b.repeat) continue;
                if (b.name == u"subsub") p.subtotal(shownAmount(b.text(QStringLiteral("st"))));
                else if (b.name == u"QRBand2") total = shownAmount(b.text(QStringLiteral("tot")));
                else if (b.name == u"detalhes") {
                    QStringList columns;
                    columns.reserve(std::size(kGraphicColumns) + 1);
                    size_t from = 0;
                    for (size_t i = 0; i < std::size(kGraphicColumns); ++i) {
                        const report::Box* box = boxFrom(b, names[i], from);
                        columns << shownPart(box ? box->text : QString(), kGraphicColumns[i].shown);
                    }
                    columns[8] = amount(shownAmount(columns[8]));
                    p.row(columns);
                }
            }
    return p.total(total);
}

// The rows of either path in one read: the printed columns, the name column
// as the report chooses it and the net value.
RawRows documents(ActionDatabase& d, const QString& columns) {
    return d.raw.rows(
        QStringLiteral("SELECT D_FOR, CASE WHEN D_FOR = 'F-0003' AND TRIM(D_DES) <> '' THEN D_DES ELSE F_NO END, D_DOC, ") +
            columns +
            QStringLiteral(", COALESCE(D_VAL, 0) + COALESCE(D_JUR, 0) - COALESCE(D_DSC, 0) - COALESCE(D_MUL, 0) "
                           "FROM VKDDOCUM JOIN ESTFORNE ON F_CO = D_FOR JOIN VKDHISTO ON H_CO = D_HIS "
                           "WHERE D_EMP = :EMP AND D_VEN >= :D1 AND D_VEN <= :D2 ORDER BY D_EMP, D_FOR, D_DOC"),
        {{QStringLiteral("EMP"), d.data.companies.first()},
         {QStringLiteral("D1"), QDate(d.data.year, 1, 1)},
         {QStringLiteral("D2"), QDate(d.data.year, 12, 31)}});
}

// The supplier groups: a subtotal printed where the supplier changes, none
// for a group that sums to zero.
template <class PrintRow>
Figures grouped(ActionDatabase& d, const RawRows& rows, int netColumn, PrintRow printRow) {
    Printed p;
    Money subtotal, total;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i > 0 && rows[i][0] != rows[i - 1][0] && !subtotal.isZero()) p.subtotal(subtotal);
        if (i > 0 && rows[i][0] != rows[i - 1][0]) subtotal = Money();
        const Money net = d.raw.money(rows[i][netColumn]);
        p.row(printRow(rows[i], net));
        subtotal += net;
        total += net;
    }
    if (!subtotal.isZero()) p.subtotal(subtotal);
    return p.total(total);
}

QString cut(const QString& cell, int width) { return cell.left(width).trimmed(); }

Figures textBaseline(ActionDatabase& d) {
    const RawRows rows = documents(d, QStringLiteral("H_DE, D_EMI, D_VEN, D_PAG, D_CON"));
    return grouped(d, rows, 8, [](const QStringList& r, Money net) {
        return QStringList{cut(r[0], 6),
                           cut(r[1], 34),
                           cut(r[2], 20),
                           cut(r[3], 20),
                           shownDate(RawSql::date(r[4])),
                           shownDate(RawSql::date(r[5])),
                           shownDate(RawSql::date(r[6])),
                           amount(net),
                           cut(r[7], 4)};
    });
}

Figures graphicBaseline(ActionDatabase& d) {
    const RawRows rows = documents(d, QStringLiteral("D_PAR, H_DE, D_EMI, D_VEN, D_PAG, D_CHE, D_CON"));
    return grouped(d, rows, 10, [](const QStringList& r, Money net) {
        return QStringList{r[0].trimmed(),
                           shownPart(r[1], kGraphicColumns[1].shown),
                           shownPart(r[2], kGraphicColumns[2].shown),
                           r[3].trimmed(),
                           shownPart(r[4], kGraphicColumns[4].shown),
                           shownDate(RawSql::date(r[5])),
                           shownDate(RawSql::date(r[6])),
                           shownDate(RawSql::date(r[7])),
                           amount(net),
                           r[8].trimmed(),
                           r[9].trimmed()};
    });
}

}  // namespace

std::vector<Action> documentReportActions() {
    return {
        {QStringLiteral("documents_graphic"), {}, {}, graphicProgram, graphicBaseline, {}},
        {QStringLiteral("documents_text"), {}, removesTextReport(Tvkd_docum::kExtension), textProgram, textBaseline, {}},
    };
}

}  // namespace vkd::bench
