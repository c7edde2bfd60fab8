/*
 * Charts the movement of a period as one total per account, for either the revenue or the expense
 * accounts. A single grouped query delivers the totals; each row becomes a point labelled with the
 * account code, and its description goes into descriptions_. The legend callback later uses the
 * point's label to find the description there, so the label has to remain the bare code.
 */
#include "statements/g_contas.h"

#include "ledger/AccountType.h"
#include "platform/chart/Chart.h"
#include "platform/db/Query.h"
#include "reports/RangeFilter.h"
#include "shell/Data.h"
#include "statements/StatementTexts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

using namespace vkd::statements;

TQvl_g_contas::TQvl_g_contas(QWidget* parent) : ChartForm(texts::GraficoContasCaption, parent) {
    setObjectName(QStringLiteral("Qvl_g_contas"));
    receita = new QRadioButton(QStringLiteral("Receitas"), this);
    receita->setObjectName(QStringLiteral("receita"));
    despesa = new QRadioButton(QStringLiteral("Despesas"), this);
    despesa->setObjectName(QStringLiteral("despesa"));
    receita->setChecked(true);
    detalhes = new QCheckBox(QStringLiteral("Mostrar Legenda"), this);
    detalhes->setObjectName(QStringLiteral("detalhes"));
    QHBoxLayout* row = optionsRow();
    row->addWidget(receita);
    row->addWidget(despesa);
    row->addSpacing(8);
    row->addWidget(detalhes);

    Chart1->series(4).setMarksShow(vkd::chart::MarksShow::LegendText);
    // Called by the chart whenever it needs a legend text, hence the lookup by label instead of a
    // text fixed at build time.
    Chart1->setLegendText([this](const vkd::chart::ChartPoint& p, int) { return Chart1GetLegendText(p.label); });
    onClick(detalhes, [this] { detalhesClick(); });
    const QWidget* order[] = {Per1, Per2, receita, despesa, detalhes, montar, Fim};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(const_cast<QWidget*>(order[i - 1]), const_cast<QWidget*>(order[i]));
}

void TQvl_g_contas::detalhesClick() { Chart1->setLegendVisible(detalhes->isChecked()); }

QString TQvl_g_contas::Chart1GetLegendText(const QString& code) const {
    return code + u' ' + descriptions_.value(code);
}

void TQvl_g_contas::montarClick() {
    // Clearing comes before the date check, so an unreadable date leaves an empty chart and not
    // the previous one.
    Limpa_Grafico();
    const auto from = vkd::reports::RangeFilter::dateOf(Per1->text());
    const auto to = vkd::reports::RangeFilter::dateOf(Per2->text());
    if (!from || !to) return;
    // Read once, so that the title and the account type condition agree.
    const bool revenue = receita->isChecked();
    setTitle(texts::MovimentoPorConta, (revenue ? texts::ReceitasNoPeriodo : texts::DespesasNoPeriodo) +
                                           Per1->text() + QStringLiteral(" a ") + Per2->text());

    vkd::db::Query q;
    q.add(QStringLiteral("SELECT M_CON, C.C_DE, SUM(M_VAL) AS TOTAL"));
    // The movements come from the current company but the accounts from the chart company. As an
    // inner join it drops movements whose account is not in that chart.
    q.add(QStringLiteral("FROM VKDCAIXA JOIN VKDCONTA C ON C.C_EM = :CHART AND C.C_CO = M_CON"));
    q.add(QStringLiteral("WHERE M_EMP = :EMP AND M_DAT >= :D1 AND M_DAT <= :D2"));
    // The two transfer accounts stay out of both the revenue and the expense chart.
    q.add(QStringLiteral("  AND M_CON <> :RECEBEDOR AND M_CON <> :PAGADOR"));
    q.add(QStringLiteral("  AND ") + (revenue ? vkd::ledger::revenueTypeCondition(QStringLiteral("C.C_TIPO"))
                                              : vkd::ledger::expenseTypeCondition(QStringLiteral("C.C_TIPO"))));
    // Sorting by code fixes the order of the points.
    q.add(QStringLiteral("GROUP BY M_CON, C.C_DE ORDER BY M_CON"));
    q.bind(QStringLiteral("CHART"), kChartCompany)
        .bind(QStringLiteral("EMP"), company())
        .bind(QStringLiteral("D1"), *from)
        .bind(QStringLiteral("D2"), *to)
        .bind(QStringLiteral("RECEBEDOR"), kTransferIn)
        .bind(QStringLiteral("PAGADOR"), kTransferOut);
    q.open();
    for (; !q.eof(); q.next()) {
        const QString code = q.fieldByName(QStringLiteral("M_CON")).asString();
        // Stored before the point is added, so that the legend can already find it. A code met in
        // an earlier build gets its description replaced.
        descriptions_.insert(code, q.fieldByName(QStringLiteral("C_DE")).asString());
        addPoint(q.fieldByName(QStringLiteral("TOTAL")).asMoney(), code);
    }
    tipo1Click();
}
