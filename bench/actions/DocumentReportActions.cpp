// The documents report over the year, by supplier, open and paid alike,
// graphic and text: its figures are the rows, each supplier's subtotal and
// the grand total.
#include "bench/actions/Action.h"
#include "bench/actions/DialogOutput.h"
#include "reports/R_docum.h"
#include "shell/Data.h"

#include <QComboBox>
#include <QPushButton>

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

Figures totals(qint64 rows, const QList<Money>& subtotals, Money total) {
    Figures out{line({QStringLiteral("rows"), QString::number(rows)}), line({QStringLiteral("total"), amount(total)})};
    for (Money m : subtotals) out << line({QStringLiteral("subtotal"), amount(m)});
    return out;
}

Figures graphicProgram(ActionDatabase& d) {
    const DialogOutput o = run(d, false);
    QList<Money> subtotals;
    for (const report::PlacedBand* b : o.bands(QStringLiteral("subsub"))) subtotals << shownAmount(b->text(QStringLiteral("st")));
    const auto summary = o.bands(QStringLiteral("QRBand2"));
    const Money total = summary.empty() ? Money() : shownAmount(summary.front()->text(QStringLiteral("tot")));
    return totals(qint64(o.bands(QStringLiteral("detalhes")).size()), subtotals, total);
}

Figures textProgram(ActionDatabase& d) {
    QList<Money> subtotals;
    Money total;
    qint64 rows = 0;
    for (const QString& l : run(d, true).textLines()) {
        const QString trimmed = l.trimmed();
        if (trimmed.startsWith(QStringLiteral("SubTotal"))) subtotals << shownAmount(l.right(14));
        else if (trimmed.startsWith(QStringLiteral("TOTALIZACAO"))) total = shownAmount(l.right(14));
        // A document line ends in its account, after its net value.
        else if (l.size() > 130 && QDate::fromString(l.mid(84, 10), QStringLiteral("dd/MM/yyyy")).isValid()) ++rows;
    }
    return totals(rows, subtotals, total);
}

// One grouped read: the rows and net value per supplier.
Figures baseline(ActionDatabase& d) {
    const RawRows r = d.raw.rows(
        QStringLiteral("SELECT COUNT(*), SUM(D_VAL + D_JUR - D_DSC - D_MUL) FROM VKDDOCUM JOIN ESTFORNE ON F_CO = D_FOR "
                       "JOIN VKDHISTO ON H_CO = D_HIS WHERE D_EMP = :EMP AND D_VEN >= :D1 AND D_VEN <= :D2 GROUP BY D_FOR"),
        {{QStringLiteral("EMP"), d.data.companies.first()},
         {QStringLiteral("D1"), QDate(d.data.year, 1, 1)},
         {QStringLiteral("D2"), QDate(d.data.year, 12, 31)}});
    qint64 rows = 0;
    Money total;
    QList<Money> subtotals;
    for (const QStringList& g : r) {
        rows += g[0].toLongLong();
        const Money sum = d.raw.money(g[1]);
        total += sum;
        if (!sum.isZero()) subtotals << sum;
    }
    return totals(rows, subtotals, total);
}

}  // namespace

std::vector<Action> documentReportActions() {
    return {
        {QStringLiteral("documents_graphic"), {}, {}, graphicProgram, baseline, {}},
        {QStringLiteral("documents_text"), {}, {}, textProgram, baseline, {}},
    };
}

}  // namespace vkd::bench
