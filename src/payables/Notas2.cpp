/*
 * Lists the invoices of a period of entry dates, building on LookupForm for the grid and the
 * sorting. The constructor describes the columns and adds the two date fields; leaving either one
 * runs ciExit(), which empties the list and, once both dates are valid, starts a new reading
 * through the title click. buildQuery() supplies the SELECT with those dates.
 */
#include "payables/Notas2.h"

#include "masterdata/Widgets.h"
#include "payables/FormHelpers.h"
#include "payables/PayablesTexts.h"
#include "platform/ui/ExitRule.h"
#include "shell/Data.h"
#include "shell/Generic.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>

using vkd::masterdata::LookupColumn;
using vkd::masterdata::LookupRow;
using vkd::payables::dateOf;

namespace {

// The field name is captured by value because the lambda outlives this call.
LookupColumn amount(const QString& field, const QString& title, QStringList orderBy = {}) {
    LookupColumn c = LookupColumn::drawn(
        title, [field](const LookupRow& r) { return r.field(field).asMoney().format(u"#,##0.00"); }, std::move(orderBy));
    return c.at([](const LookupRow&) { return 2; }).holding(vkd::grid::ColumnKind::Amount);
}

// Every order runs within the company, the warehouse and the kind.
QStringList ordered(QStringList columns) { return QStringList{"D_EMP", "D_ALM", "D_TIP"} + columns; }

}  // namespace

TT_notas2::TT_notas2(QWidget* parent)
    : LookupForm(QStringLiteral("T_notas2"), vkd::payables::texts::tituloNotas2, parent) {
    // ENTRADA has to stay first, as ciExit() asks for column 0. ordered({"D_DOC", "D_FOR"}) gives
    // D_EMP, D_ALM, D_TIP, D_DOC, D_FOR; buildQuery() fixes the first three to one value each, so
    // they do not alter the visible order.
    setColumns({LookupColumn::of("D_ENT", "ENTRADA", ordered({"D_ENT", "D_FOR", "D_DOC"})).date().wide(80),
                LookupColumn::of("D_EMI", "EMISSAO", ordered({"D_EMI", "D_FOR", "D_DOC"})).date().wide(80),
                LookupColumn::of("D_FOR", "FORNEC", ordered({"D_FOR", "D_DOC"})).wide(60),
                LookupColumn::of("F_NO", "DESCRICAO", ordered({"F_NO", "D_FOR"})).wide(220),
                LookupColumn::of("D_DOC", "DOCUMENTO", ordered({"D_DOC", "D_FOR"})).wide(90),
                amount("D_VAL", "VALOR", ordered({"D_VAL", "D_FOR"})).wide(90),
                amount("D_ICM", "ICMS", {"D_FOR"}).wide(70),
                amount("D_IPI", "IPI", {"D_FOR"}).wide(70),
                amount("D_DES", "DESCONTO", {"D_FOR"}).wide(70),
                LookupColumn::of("D_CON", "CONTA", {"D_FOR"}).wide(60),
                LookupColumn::of("D_CEN", "C/CUSTO", {"D_FOR"}).wide(60)},
               QStringLiteral("D_DOC"));
    QHBoxLayout* period = filterRow();
    ci = vkd::masterdata::named(new TDataEdit(this), "ci");
    cf = vkd::masterdata::named(new TDataEdit(this), "cf");
    ci->setTag(1);
    cf->setTag(1);
    period->addWidget(vkd::masterdata::caption(QStringLiteral(" Período (Entrada) "), this));
    period->addWidget(ci);
    period->addWidget(cf);
    period->addStretch(1);
    setTabOrder(ci, cf);
    onExit(ci, [this] { ciExit(); });
    onExit(cf, [this] { ciExit(); });
    resize(900, 480);
}

void TT_notas2::FormActivate() { vkd::ui::returnFocus(ci); }

// Clears before checking the dates, so rows of an earlier period never stay beside a half-typed
// new one.
void TT_notas2::ciExit() {
    model().clear();
    Query1.close();
    BitBtn1->setEnabled(false);
    if (dateOf(ci).isValid() && dateOf(cf).isValid()) DBGrid1TitleClick(0);
}

// Both ends of the period are included. The inner join leaves out an invoice whose supplier is not
// in ESTFORNE. No ORDER BY is added here; the sort fields are given with the columns.
void TT_notas2::buildQuery(vkd::db::Query& q) {
    q.add(QStringLiteral("SELECT D_EMP, D_ALM, D_TIP, D_ENT, D_EMI, D_FOR, F_NO, D_DOC, D_VAL, D_ICM, D_IPI, D_DES, D_CON, D_CEN"));
    q.add(QStringLiteral("FROM ESTENTRA JOIN ESTFORNE ON F_CO = D_FOR"));
    q.add(QStringLiteral("WHERE D_EMP = :EMP AND D_ALM = '001' AND D_TIP = '0' AND D_ENT >= :CI AND D_ENT <= :CF"));
    q.bind(QStringLiteral("EMP"), empresa_atual.str()).bind(QStringLiteral("CI"), dateOf(ci)).bind(QStringLiteral("CF"), dateOf(cf));
}

// Rows and dates are emptied before the base class handles the closing, so nothing of this period
// remains if the same form is shown again.
void TT_notas2::closeEvent(QCloseEvent* event) {
    model().clear();
    Query1.close();
    ci->setText(QString());
    cf->setText(QString());
    LookupForm::closeEvent(event);
}
