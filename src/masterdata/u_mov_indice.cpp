/*
 * Shows the economic indices in one grid and the validity periods of the chosen one in another,
 * and records new periods or corrected values. Choosing an index sets index_, loads its periods in
 * order of start and shows the last. "&Novo" unlocks the dates and the value, "&Alterar" the value
 * alone, and GravarClick tells the two cases apart by whether t1 is enabled. Both kinds of saving
 * run in a transaction, after which the periods are read again. shownStart_ holds the start of the
 * period on screen and identifies the row to be corrected.
 */
#include "masterdata/u_mov_indice.h"

#include "masterdata/Mensagens.h"
#include "masterdata/RecordSql.h"
#include "masterdata/Widgets.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MessageService.h"
#include "shell/CurrencyEdit.h"
#include "shell/Data.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <stdexcept>

using namespace vkd::masterdata;
using vkd::Money;

namespace {

const QString kPeriods = QStringLiteral("VKDMOVINDICE");
const QString kValueFormat = QStringLiteral(",0.0000;(,0.0000)");

QPushButton* button(const char* name, const QString& text, QWidget* parent) {
    auto* b = named(new QPushButton(text, parent), name);
    // Qt makes push buttons in a dialog auto-default, which would let Enter in a field press one
    // of them.
    b->setAutoDefault(false);
    return b;
}

// Greyed (button face) while the field may not be typed in, else the window colour.
void paintLocked(QWidget* field, bool locked) {
    // Works on a copy of the field's palette so that only the background role changes.
    QPalette p = field->palette();
    p.setColor(QPalette::Base, QApplication::palette().color(locked ? QPalette::Button : QPalette::Base));
    field->setPalette(p);
}

// Empty, incomplete or impossible text gives an invalid QDate, which the callers test with
// isValid().
QDate dateOf(const QString& text) { return QDate::fromString(text, QStringLiteral("dd/MM/yyyy")); }

}  // namespace

TT_mov_indice::TT_mov_indice(QWidget* parent)
    : vkd::ui::Form(parent),
      DBGrid2(named(new QTableView(this), "DBGrid2")),
      des1(named(descriptionPanel(this, 40), "des1")),
      des2(named(descriptionPanel(this), "des2")),
      DBGrid1(named(new QTableView(this), "DBGrid1")),
      t1(named(group(QStringLiteral(" Vigência atual "), this), "t1")),
      dat1(named(new TDataEdit(t1), "dat1")),
      dat2(named(new TDataEdit(t1), "dat2")),
      t2(named(group(QStringLiteral(" Valor - Referência "), this), "t2")),
      smi(named(new TCurrencyEdit(t2), "smi")),
      Incluir(button("Incluir", QStringLiteral("&Novo"), this)),
      Alterar(button("Alterar", QStringLiteral("&Alterar"), this)),
      Gravar(button("Gravar", QStringLiteral("&Gravar"), this)),
      Sair(button("Sair", QStringLiteral("&Sair"), this)) {
    setObjectName(QStringLiteral("T_mov_indice"));
    setWindowTitle(QStringLiteral("Indices Econômicos (Valores e Referências)"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    dat1->setTag(1);
    dat2->setTag(1);
    // Disabled on its own account, so it stays disabled when "&Novo" enables the group around it.
    // The end of a period is never typed: it is set when the next period is saved.
    dat2->setEnabled(false);
    smi->setDisplayFormat(kValueFormat);

    indices_.setColumns({LookupColumn::of(QStringLiteral("CI_COD"), QStringLiteral("CÓDIGO")).wide(60),
                         LookupColumn::of(QStringLiteral("CI_DES"), QStringLiteral("DESCRIÇÃO")).wide(180)});
    setUpGrid(DBGrid2, &indices_);
    // The value column is drawn by this function, which shows MI_REF with four decimals, like the
    // field below.
    auto value = [](const LookupRow& r) { return r.field(QStringLiteral("MI_REF")).asMoney().format(u"#,##0.0000"); };
    periods_.setColumns({LookupColumn::of(QStringLiteral("MI_DA1"), QStringLiteral("DATA INICIAL")).date().wide(100),
                         LookupColumn::of(QStringLiteral("MI_DA2"), QStringLiteral("DATA FINAL")).date().wide(100),
                         LookupColumn::drawn(QStringLiteral("VALOR/REFERÊNCIA"), value)
                             .holding(vkd::grid::ColumnKind::Amount)
                             .wide(140)});
    setUpGrid(DBGrid1, &periods_);

    QGroupBox* indicesBox = group(QStringLiteral(" Indices Econômicos"), this);
    (new QVBoxLayout(indicesBox))->addWidget(DBGrid2);
    QGroupBox* periodsBox = group(QStringLiteral(" Vigências "), this);
    (new QVBoxLayout(periodsBox))->addWidget(DBGrid1);
    auto* dates = new QFormLayout(t1);
    dates->addRow(QStringLiteral("Início de Vigência:"), dat1);
    dates->addRow(QStringLiteral("Fim de Vigência:"), dat2);
    (new QFormLayout(t2))->addRow(QStringLiteral("Valor/Referência:"), smi);
    auto* right = new QVBoxLayout;
    right->addLayout(inRow({des1, des2}));
    right->addWidget(periodsBox, 1);
    right->addLayout(inRow({t1, t2}));
    auto* top = new QHBoxLayout;
    top->addWidget(indicesBox);
    top->addLayout(right, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {Incluir, Alterar, Gravar, Sair}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    resize(760, 420);

    on(DBGrid2, &QTableView::clicked, [this] { DBGrid2CellClick(); });
    on(DBGrid1, &QTableView::clicked, [this] { DBGrid1CellClick(); });
    onClick(Incluir, [this] { IncluirClick(); });
    onClick(Alterar, [this] { AlterarClick(); });
    onClick(Gravar, [this] { GravarClick(); });
    onClick(Sair, [this] { close(); });
    onExit(dat1, [this] { dat1Exit(); });
    // "&Novo" needs an index to add the period to.
    Incluir->setEnabled(false);
    Alterar->setEnabled(false);
    Gravar->setEnabled(false);
    lock();
}

// Reads the list of indices again on activation; the chosen index and its periods are not touched
// here.
void TT_mov_indice::FormActivate() {
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT CI_COD, CI_DES FROM VKDCADINDICE ORDER BY CI_COD"));
    q.open();
    indices_.load(q);
}

// Empties both grids before the base form finishes closing.
void TT_mov_indice::done(int result) {
    indices_.clear();
    periods_.clear();
    vkd::ui::Form::done(result);
}

// Returns the form to plain display. Disabling t1 matters beyond its looks, because GravarClick
// reads an enabled t1 as a new period being entered.
void TT_mov_indice::lock() {
    paintLocked(dat1, true);
    t1->setEnabled(false);
    paintLocked(smi, true);
    t2->setEnabled(false);
}

void TT_mov_indice::DBGrid2CellClick() {
    const QModelIndex current = DBGrid2->currentIndex();
    // The current row may be missing or lie beyond the loaded rows, and row() must not be asked
    // for it.
    if (!current.isValid() || current.row() >= indices_.rows()) return;
    const LookupRow& row = indices_.row(current.row());
    // Must be set before loadPeriods(), which binds it as the index to read.
    index_ = row.text(QStringLiteral("CI_COD"));
    des1->setText(index_);
    des2->setText(row.text(QStringLiteral("CI_DES")));
    dat1->setText(QString());
    dat2->setText(QString());
    setMoney(smi, Money());
    // Without this, an index that has no periods would keep the start of the previous index's
    // period.
    shownStart_ = QDate();
    Gravar->setEnabled(false);
    Incluir->setEnabled(true);
    lock();
    loadPeriods();
    Alterar->setEnabled(periods_.rows() > 0);
    // The rows are in order of start, so the last is the latest period.
    if (periods_.rows() > 0) showPeriod(periods_.rows() - 1);
}

void TT_mov_indice::loadPeriods() {
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT MI_COD, MI_DA1, MI_DA2, MI_REF FROM VKDMOVINDICE WHERE MI_COD = :COD"));
    // The order is relied on elsewhere: latestStart() and the calls that show the latest period
    // take the last row.
    q.add(QStringLiteral("ORDER BY MI_COD, MI_DA1"));
    q.bind(QStringLiteral("COD"), index_);
    q.open();
    periods_.load(q);
}

void TT_mov_indice::showPeriod(int r) {
    // With an empty list the callers pass rows() - 1, which is -1, and nothing is shown.
    if (r < 0 || r >= periods_.rows()) return;
    const LookupRow& row = periods_.row(r);
    // Kept as a date apart from dat1, because AlterarClick and saveValue() need the recorded start
    // even if the text changes.
    shownStart_ = row.field(QStringLiteral("MI_DA1")).asDate();
    dat1->setText(row.text(QStringLiteral("MI_DA1")));
    dat2->setText(row.text(QStringLiteral("MI_DA2")));
    setMoney(smi, row.field(QStringLiteral("MI_REF")).asMoney());
    lock();
    DBGrid1->selectRow(r);
}

// The start of the last loaded row, or an invalid date when there are no periods.
QDate TT_mov_indice::latestStart() const {
    return periods_.rows() > 0 ? periods_.row(periods_.rows() - 1).field(QStringLiteral("MI_DA1")).asDate() : QDate();
}

void TT_mov_indice::DBGrid1CellClick() {
    const QModelIndex current = DBGrid1->currentIndex();
    if (!current.isValid()) return;
    // Together with the locking in showPeriod(), this abandons an entry or correction in progress
    // when a row is clicked.
    Gravar->setEnabled(false);
    showPeriod(current.row());
}

// Starts a new period. The dates are emptied but the value on screen stays as a starting point,
// and saving remains off until dat1Exit() accepts the start.
void TT_mov_indice::IncluirClick() {
    if (index_.isEmpty()) return;
    t1->setEnabled(true);
    t2->setEnabled(true);
    paintLocked(dat1, false);
    paintLocked(smi, false);
    dat1->setText(QString());
    dat2->setText(QString());
    Gravar->setEnabled(false);
    dat1->setFocus();
}

// Decides whether a typed start may be saved. It must come strictly after the latest one: if that
// is the 10th, the 10th is refused and the 11th accepted. The first period of an index may start
// on any valid date.
void TT_mov_indice::dat1Exit() {
    Gravar->setEnabled(false);
    const QDate start = dateOf(dat1->text());
    if (!start.isValid()) return;
    if (periods_.rows() == 0 || start > latestStart()) {
        Gravar->setEnabled(true);
        return;
    }
    vkd::ui::showMessage(msg::VigenciaNaoSuperior);
    // After a refusal the form goes back to the grid's current period, or to the latest if no row
    // is current. showPeriod() locks the fields again, so "&Novo" has to be pressed once more.
    const QModelIndex current = DBGrid1->currentIndex();
    showPeriod(current.isValid() ? current.row() : periods_.rows() - 1);
}

// Allows the value of the period shown to be corrected. It leaves t1 alone, whose disabled state
// after showPeriod() sends GravarClick to the correcting branch.
void TT_mov_indice::AlterarClick() {
    if (!shownStart_.isValid()) return;
    t2->setEnabled(true);
    paintLocked(smi, false);
    Gravar->setEnabled(true);
    smi->setFocus();
}

void TT_mov_indice::GravarClick() {
    if (index_.isEmpty()) return;
    // An enabled t1 means a new period from "&Novo"; otherwise the value of the period shown is
    // being corrected.
    if (t1->isEnabled()) {
        const QDate start = dateOf(dat1->text());
        if (!start.isValid()) return;
        if (!vkd::ui::confirm(msg::confirmaNovoPeriodo(dat1->text()))) return;
        if (!saveNewPeriod(start)) {
            // Another user recorded a later period meanwhile.
            vkd::ui::showMessage(msg::VigenciaNaoSuperior);
            loadPeriods();
            showPeriod(periods_.rows() - 1);
            return;
        }
    } else {
        if (!shownStart_.isValid()) return;
        // The question names the recorded start, the same one saveValue() uses to find the row.
        if (!vkd::ui::confirm(msg::confirmaAlteracaoPeriodo(shownStart_.toString(QStringLiteral("dd/MM/yyyy"))))) return;
        saveValue();
    }
    Gravar->setEnabled(false);
    loadPeriods();
    Alterar->setEnabled(periods_.rows() > 0);
    // The latest period is shown after either kind of saving, even when an older one was
    // corrected.
    showPeriod(periods_.rows() - 1);
}

bool TT_mov_indice::saveNewPeriod(const QDate& start) {
    vkd::db::Transaction tx;
    // Savers of one index take turns on its row, so the latest period read
    // below is the one the new period follows.
    vkd::db::Query turn;
    // Setting CI_DES to itself alters no data; the update is there for the row lock it holds until
    // the transaction ends. No row updated means the index is gone, so the save stops with an
    // error.
    turn.add(QStringLiteral("UPDATE VKDCADINDICE SET CI_DES = CI_DES WHERE CI_COD = :COD"));
    turn.bind(QStringLiteral("COD"), index_);
    if (turn.execute() == 0) throw std::runtime_error(msg::RegistroNaoExisteMais.toStdString());

    vkd::db::Query latest;
    // MAX gives one row even without periods, with a null in it; the isValid() tests below treat
    // that as the first period of the index.
    latest.add(QStringLiteral("SELECT MAX(MI_DA1) AS INICIO FROM VKDMOVINDICE WHERE MI_COD = :COD"));
    latest.bind(QStringLiteral("COD"), index_);
    latest.open();
    const QDate latestStart = latest.fieldByName(QStringLiteral("INICIO")).asDate();
    // Repeats the test of dat1Exit() against the database, since the rows in the grid may be out
    // of date. Leaving here skips the commit.
    if (latestStart.isValid() && start <= latestStart) return false;
    if (latestStart.isValid()) {
        vkd::db::Query close;
        close.add(QStringLiteral("UPDATE VKDMOVINDICE SET MI_DA2 = :FIM"));
        // Only an open period is closed; one that already has an end keeps it, and updating no row
        // is not an error here.
        close.add(QStringLiteral("WHERE MI_COD = :COD AND MI_DA1 = :INICIO AND MI_DA2 IS NULL"));
        // If the latest period began on the 1st and the new one starts on the 16th, the old one
        // ends on the 15th. As the new start is strictly later, the end never falls before the old
        // start.
        close.bind(QStringLiteral("FIM"), start.addDays(-1))
            .bind(QStringLiteral("COD"), index_)
            .bind(QStringLiteral("INICIO"), latestStart);
        close.execute();
    }
    // The empty end date marks the period as open, which is what the MI_DA2 IS NULL condition
    // above looks for when a later period is added.
    insertRow(kPeriods, {{QStringLiteral("MI_COD"), index_},
                         {QStringLiteral("MI_DA1"), start},
                         {QStringLiteral("MI_DA2"), QDate()},
                         {QStringLiteral("MI_OBS"), QString()},
                         {QStringLiteral("MI_REF"), smi->Value()}});
    tx.commit();
    return true;
}

// Changes only the value; the row is found by index and recorded start. If it no longer exists,
// the error is raised before the commit.
void TT_mov_indice::saveValue() {
    vkd::db::Transaction tx;
    const int changed = updateRows(kPeriods, {{QStringLiteral("MI_REF"), smi->Value()}},
                                   {{QStringLiteral("MI_COD"), index_}, {QStringLiteral("MI_DA1"), shownStart_}});
    if (changed == 0) throw std::runtime_error(msg::RegistroNaoExisteMais.toStdString());
    tx.commit();
}
