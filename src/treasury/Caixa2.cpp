/*
 * Lists the current company's cash movements of a period in a sortable grid, from which the
 * availability form takes one to load. The constructor sets the reference date to today and the
 * opener may replace it before the first activation, which copies it into both period fields.
 * Leaving either field, or activating the form, goes through datExit, which lists again under the
 * current sort column with the dates bound in buildQuery.
 */
#include "treasury/Caixa2.h"

#include "ledger/ImportedRevenue.h"
#include "masterdata/Widgets.h"
#include "platform/core/Clock.h"
#include "shell/Data.h"
#include "shell/Generic.h"
#include "treasury/FormParts.h"
#include "treasury/TreasuryTexts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

using vkd::masterdata::LookupColumn;
using vkd::masterdata::LookupRow;
using vkd::masterdata::named;

namespace {

// The label's text is copied unchanged into the two date fields, so this has to stay a format they
// can read back as a date.
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");

}  // namespace

TT_caixa2::TT_caixa2(QWidget* parent)
    : LookupForm(QStringLiteral("T_caixa2"), vkd::treasury::texts::tituloCaixa2, parent) {
    const QString emp = QStringLiteral("M_EMP"), dt = QStringLiteral("M_DAT"), ban = QStringLiteral("M_BAN"),
                  con = QStringLiteral("M_CON"), doc = QStringLiteral("M_DOC"), des = QStringLiteral("M_DES"),
                  val = QStringLiteral("M_VAL");
    // The first field after company and date is the column's own, so a click on CONTA sorts by
    // account within each day. VALOR leaves the date out and ranks amounts over the whole period.
    setColumns({LookupColumn::of(ban, QStringLiteral("BANCO"), {emp, dt, ban, con, doc}).wide(60),
                LookupColumn::of(con, QStringLiteral("CONTA"), {emp, dt, con, ban, doc}).wide(60),
                LookupColumn::of(doc, QStringLiteral("DOCUMENTO"), {emp, dt, doc, ban, con}).wide(170),
                LookupColumn::of(des, QStringLiteral("DESCRICAO"), {emp, dt, des, ban, con}).wide(260),
                LookupColumn::drawn(
                    QStringLiteral("VALOR"),
                    [](const LookupRow& row) { return row.field(QStringLiteral("M_VAL")).asMoney().format(u"#,##0.00"); },
                    {emp, val, ban, con})
                    .amount()
                    .wide(110)},
               doc);
    DBGrid1->setMinimumWidth(700);
    // A document is unique only with the rest of the movement's key.
    setOrderKey({emp, dt, ban, con, doc, QStringLiteral("M_PAR")});

    QGroupBox* ref = vkd::masterdata::group(QStringLiteral(" Referência "), this);
    dat1 = named(new TDataEdit(ref), "dat1");
    dat2 = named(new TDataEdit(ref), "dat2");
    dat = named(new QLabel(ref), "dat");
    dat->setVisible(false);
    auto* grid = new QGridLayout(ref);
    grid->addWidget(new QLabel(QStringLiteral("Data Inicial:"), ref), 0, 0);
    grid->addWidget(dat1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Data Final:"), ref), 0, 2);
    grid->addWidget(dat2, 0, 3);
    grid->setColumnStretch(4, 1);
    formLayout()->insertWidget(0, ref);
    setTabOrder(dat1, dat2);
    onExit(dat1, [this] { datExit(); });
    onExit(dat2, [this] { datExit(); });
    setReferenceDate(vkd::now().date());
}

void TT_caixa2::setReferenceDate(const QDate& date) { dat->setText(date.toString(kDateFormat)); }

// Only the first activation takes over the reference date. Later ones keep the period the user
// typed and just list again.
void TT_caixa2::FormActivate() {
    if (firstActivation_) {
        firstActivation_ = false;
        dat1->setText(dat->text());
        dat2->setText(dat->text());
    }
    datExit();
}

void TT_caixa2::datExit() {
    // A period that is not two dates keeps the list as it was.
    if (!vkd::treasury::dateOf(dat1).isValid() || !vkd::treasury::dateOf(dat2).isValid()) return;
    const int sorted = model().sortedColumn();
    // A negative index means no column is sorted yet, and the first one is used. Otherwise the
    // present order survives a change of period.
    DBGrid1TitleClick(sorted < 0 ? 0 : sorted);
}

void TT_caixa2::buildQuery(vkd::db::Query& q) {
    // The ticket-office import's "REC" rows are listed under the bank their
    // records put them into, as that bank's balance counts them; the other
    // "REC" rows touch no bank.
    const QString columns = QStringLiteral("M_EMP, M_DAT, M_BAN, M_CON, M_DOC, M_DES, M_VAL, M_PAR");
    q.add(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM (SELECT ") + columns + QStringLiteral(" FROM VKDCAIXA"));
    // BETWEEN includes both ends, so equal dates list one day. Bank REC is left out here because
    // the second half supplies the imported rows, which would otherwise appear twice.
    q.add(QStringLiteral("WHERE M_EMP = :EMP AND M_DAT BETWEEN :DAT1 AND :DAT2 AND M_BAN <> 'REC'"));
    q.add(QStringLiteral("AND M_CON <> '000T' AND M_CON <> '999T'"));
    // UNION ALL keeps rows that look alike, as two movements may. Both halves use the same three
    // parameter names, so each value is bound once below.
    q.add(QStringLiteral("UNION ALL SELECT ") + columns + QStringLiteral(" FROM (") +
          vkd::ledger::importedRevenueRows(
              {QStringLiteral(":EMP"), QStringLiteral(":DAT1"), QStringLiteral(":DAT2"), QString()}) +
          QStringLiteral(") I) M"));
    q.bind(QStringLiteral("EMP"), empresa_atual.str())
        .bind(QStringLiteral("DAT1"), vkd::treasury::dateOf(dat1))
        .bind(QStringLiteral("DAT2"), vkd::treasury::dateOf(dat2));
}
