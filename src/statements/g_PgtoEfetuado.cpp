/*
 * Sums payments per day or per month over a date range, optionally limited to an account range,
 * and charts one point per period. Building a chart turns the two dates into datas, fetches the
 * payments keyed by day and folds them into those periods, adding the points in the same order. A
 * click comes back as a point index and is answered from datas, so the points and datas have to
 * stay equal in number and order. The filter used for the sums is kept in built_, so a click still
 * opens matching movements after the account fields have been edited.
 */
#include "statements/g_PgtoEfetuado.h"

#include "masterdata/LookupCallers.h"
#include "platform/chart/Chart.h"
#include "reports/RangeFilter.h"
#include "shell/CharEdit.h"
#include "shell/Data.h"
#include "shell/Generic.h"
#include "statements/StatementTexts.h"
#include "statements/c_PgtoEfetuado.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using namespace vkd::statements;
using vkd::masterdata::LookupCallers;

namespace {

QToolButton* lookupButton(QWidget* parent, const char* name) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QStringLiteral("..."));
    b->setToolTip(QStringLiteral("Consulta Contas"));
    return b;
}

QString dayText(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

}  // namespace

QString TQvl_g_PgtoEfetuado::Period::item() const {
    return byDay ? dayText(first) : dayText(first) + u' ' + dayText(last);
}

QString TQvl_g_PgtoEfetuado::Period::label() const {
    return byDay ? first.toString(QStringLiteral("dd")) : first.toString(QStringLiteral("MM/yy"));
}

TQvl_g_PgtoEfetuado::TQvl_g_PgtoEfetuado(QWidget* parent) : ChartForm(texts::GraficoPagamentosCaption, parent) {
    setObjectName(QStringLiteral("Qvl_g_PgtoEfetuado"));
    L1 = new TTextEdit(this);
    L1->setObjectName(QStringLiteral("L1"));
    L2 = new TTextEdit(this);
    L2->setObjectName(QStringLiteral("L2"));
    SpeedButton1 = lookupButton(this, "SpeedButton1");
    SpeedButton2 = lookupButton(this, "SpeedButton2");
    adia = new QRadioButton(QStringLiteral("Agrupar por DIA"), this);
    adia->setObjectName(QStringLiteral("adia"));
    ames = new QRadioButton(QStringLiteral("Agrupar por MÊS"), this);
    ames->setObjectName(QStringLiteral("ames"));
    adia->setChecked(true);
    for (TTextEdit* e : {L1, L2}) e->setFixedWidth(60);

    QHBoxLayout* row = optionsRow();
    row->addWidget(new QLabel(QStringLiteral("Conta de:"), this));
    row->addWidget(L1);
    row->addWidget(SpeedButton1);
    row->addWidget(new QLabel(QStringLiteral(" a "), this));
    row->addWidget(L2);
    row->addWidget(SpeedButton2);
    row->addSpacing(8);
    row->addWidget(adia);
    row->addWidget(ames);

    // The letter ties each edit to its lookup: the one registered here must be the one passed to
    // openLookup below, J for L1 and K for L2.
    LookupCallers::registerCaller(QStringLiteral("T_contas2"), u'J', L1);
    LookupCallers::registerCaller(QStringLiteral("T_contas2"), u'K', L2);
    // The letter is captured by value because the handlers run long after the constructor has
    // returned.
    auto look = [this](QChar letter) { return [this, letter] { vkd::masterdata::openLookup(QStringLiteral("T_contas2"), letter, this); }; };
    setLookupButton(SpeedButton1, look(u'J'));
    setLookupButton(SpeedButton2, look(u'K'));
    setLookup(L1, look(u'J'));
    setLookup(L2, look(u'K'));

    connect(Chart1, &vkd::chart::Chart::pointClicked, this,
            [this](int, int index) { vkd::ui::guard([this, index] { Chart1ClickSeries(index); }); });
    const QWidget* order[] = {Per1, Per2, L1, L2, adia, ames, montar, Fim};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(const_cast<QWidget*>(order[i - 1]), const_cast<QWidget*>(order[i]));
}

void TQvl_g_PgtoEfetuado::FormActivate() {
    // Only the opening activation resets the account range; a later one must not wipe what was
    // typed.
    if (!opening()) return;
    for (TTextEdit* e : {L1, L2}) {
        e->setMaxLength(int(mascara_conta.size()));
        e->clear();
    }
    ChartForm::FormActivate();
}

void TQvl_g_PgtoEfetuado::Per1Exit() {
    // Switched off first, so that the early return for an incomplete period leaves the chart
    // unbuildable.
    montar->setEnabled(false);
    adia->setEnabled(true);
    ames->setEnabled(true);
    // This must hold before the two parsed dates are dereferenced below.
    if (!periodFilled()) return;
    montar->setEnabled(true);
    const auto from = vkd::reports::RangeFilter::dateOf(Per1->text());
    const auto to = vkd::reports::RangeFilter::dateOf(Per2->text());
    // The year counts too: 05/03/2023 to 05/03/2024 is not one month, so ames gets ticked. The
    // choice replaces whatever grouping was ticked before.
    const bool sameMonth = from->year() == to->year() && from->month() == to->month();
    (sameMonth ? adia : ames)->setChecked(true);
}

// A `from` later than `to` by day, or in a later month by month, gives an empty list.
std::vector<TQvl_g_PgtoEfetuado::Period> TQvl_g_PgtoEfetuado::periods(const QDate& from, const QDate& to, bool byDay) {
    std::vector<Period> out;
    if (byDay) {
        for (QDate d = from; d <= to; d = d.addDays(1)) out.push_back({d, d, true});
        return out;
    }
    // Stepping from the first of a month keeps addMonths from clamping the day. The months are
    // whole ones: 15/01/2023 to 10/03/2023 gives 01/01 to 31/01, 01/02 to 28/02 and 01/03 to
    // 31/03.
    for (QDate m(from.year(), from.month(), 1); m <= QDate(to.year(), to.month(), 1); m = m.addMonths(1))
        out.push_back({m, m.addMonths(1).addDays(-1), false});
    return out;
}

void TQvl_g_PgtoEfetuado::montarClick() {
    Limpa_Grafico();
    const auto from = vkd::reports::RangeFilter::dateOf(Per1->text());
    const auto to = vkd::reports::RangeFilter::dateOf(Per2->text());
    if (!from || !to) return;
    // Read once, so that the periods and the title follow the same grouping.
    const bool byDay = adia->isChecked();
    datas = periods(*from, *to, byDay);

    // By month the day is cut off: "15/03/2023" becomes "03/2023", in keeping with the whole
    // months that are summed.
    auto shown = [byDay](const QString& date) { return byDay ? date : date.mid(3, 7); };
    const QString period = texts::NoPeriodoDe + shown(Per1->text()) + QStringLiteral(" a ") + shown(Per2->text());
    // One filled end is enough to title the chart as a range; the other then shows as it stands in
    // its edit.
    const bool ranged = !L1->text().trimmed().isEmpty() || !L2->text().trimmed().isEmpty();
    setTitle(texts::PagamentosPorPeriodo,
             ranged ? texts::DaConta + L1->text() + QStringLiteral(" a ") + L2->text() + period
                    : texts::TodasAsContas + period);

    built_ = {company(), L1->text(), L2->text()};
    if (!datas.empty()) {
        // A single fetch covers the first to the last period, which by month reaches beyond the
        // typed dates to the month ends.
        const std::map<QDate, vkd::Money> days = paymentsPerDay(built_, datas.front().first, datas.back().last);
        for (const Period& p : datas) {
            vkd::Money sum;
            // Days without payments have no part in the sum. A period with none at all still gets
            // its addPoint call, which keeps the indexes in step with datas.
            for (auto it = days.lower_bound(p.first); it != days.end() && it->first <= p.last; ++it) sum += it->second;
            addPoint(sum, p.label());
        }
    }
    tipo1Click();
}

void TQvl_g_PgtoEfetuado::Limpa_Grafico() {
    ChartForm::Limpa_Grafico();
    // Cleared together with the points, so that no click can reach a period of the previous chart.
    datas.clear();
}

void TQvl_g_PgtoEfetuado::Chart1ClickSeries(int index) {
    // Turns away an index that has no period, as after the chart was cleared.
    if (index < 0 || index >= int(datas.size())) return;
    const Period& p = datas[size_t(index)];
    TQvl_c_PgtoEfetuado drill(built_, p.first, p.last, this);
    drill.exec();
}
