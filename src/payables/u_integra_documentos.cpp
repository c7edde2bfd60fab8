/*
 * Lists the instalments paid between two dates and integrates the whole list in one run. Leaving
 * the date fields enables the load, carregarClick fills the grid by query, and integrarClick turns
 * the grid's rows back into document rows and passes them on together. running_ is set while that
 * run writes and blocks both a second run and the closing of the form. A successful run empties
 * the form for the next period, while a refused one keeps or rereads the list.
 */
#include "payables/u_integra_documentos.h"

#include "ledger/DocumentRow.h"
#include "ledger/DocumentRows.h"
#include "ledger/PaymentBars.h"
#include "masterdata/Widgets.h"
#include "payables/ChangedMeanwhile.h"
#include "payables/DocumentIntegration.h"
#include "payables/FormHelpers.h"
#include "payables/ListGrid.h"
#include "payables/PayablesTexts.h"
#include "platform/db/Query.h"
#include "platform/ui/ExitRule.h"
#include "platform/ui/MessageService.h"
#include "shell/Data.h"
#include "shell/Generic.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using vkd::masterdata::named;
using vkd::payables::pushButton;
using vkd::payables::ListColumn;
using vkd::payables::LookupRow;
namespace texts = vkd::payables::texts;

namespace {

// Reads the amounts from the listed row, so the query has to select D_VAL, D_JUR, D_DSC and D_MUL.
// They are passed by position: keep this order.
vkd::Money netOf(const LookupRow& r) {
    const auto m = [&r](const char* name) { return r.field(QString::fromLatin1(name)).asMoney(); };
    return vkd::ledger::netValue(m("D_VAL"), m("D_JUR"), m("D_DSC"), m("D_MUL"));
}

// Set while a run writes; cleared however it ends.
class Running {
public:
    // Holds a reference, so the flag must outlive the object. Copying is ruled out below, because
    // a copy's destructor would clear the flag while the run still goes on.
    explicit Running(bool& flag) : flag_(flag) { flag_ = true; }
    ~Running() { flag_ = false; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

private:
    bool& flag_;
};

}  // namespace

TT_integra_documentos::TT_integra_documentos(QWidget* parent) : vkd::ui::Form(parent) {
    setObjectName(QStringLiteral("T_integra_documentos"));
    setWindowTitle(texts::tituloDocum);

    QGroupBox* referencia = vkd::masterdata::group(QStringLiteral(" Referência "), this);
    dat1 = named(new TDataEdit(referencia), "dat1");
    dat2 = named(new TDataEdit(referencia), "dat2");
    for (TDataEdit* d : {dat1, dat2}) d->setTag(1);
    auto* refLayout = new QHBoxLayout(referencia);
    refLayout->addWidget(new QLabel(QStringLiteral("Pagamento Inicial:"), referencia));
    refLayout->addWidget(dat1);
    refLayout->addWidget(new QLabel(QStringLiteral("Pagamento Final:"), referencia));
    refLayout->addWidget(dat2);
    refLayout->addStretch(1);

    carregar = pushButton("carregar", QStringLiteral("&Carregar"), this);
    integrar = pushButton("integrar", QStringLiteral("Integrar"), this);
    // Nothing can be loaded before both dates are valid, nor integrated before something is
    // loaded.
    carregar->setEnabled(false);
    integrar->setEnabled(false);

    ListColumn pagamento = ListColumn::date(QStringLiteral("D_PAG"), QStringLiteral("PAGAMENTO"), 80);
    pagamento.colour = Qt::red;
    ListColumn valor;
    valor.title = QStringLiteral("VALOR");
    valor.width = 100;
    valor.alignment = Qt::AlignRight;
    valor.kind = vkd::grid::ColumnKind::Amount;
    // The net value, which the movement takes too.
    valor.text = [](const LookupRow& r) { return Formata_Valor(netOf(r), 0); };
    DBGrid1 = named(new vkd::payables::ListGrid(this), "DBGrid1");
    DBGrid1->setColumns({ListColumn::field(QStringLiteral("D_FOR"), QStringLiteral("FORN"), 60),
                         ListColumn::field(QStringLiteral("F_NO"), QStringLiteral("NOME/RAZÃO SOCIAL"), 220),
                         ListColumn::field(QStringLiteral("D_DOC"), QStringLiteral("DOCUMENTO"), 120),
                         ListColumn::field(QStringLiteral("D_PAR"), QStringLiteral("P"), 30),
                         ListColumn::date(QStringLiteral("D_DIG"), QStringLiteral("DIGITAÇÃO"), 80),
                         ListColumn::date(QStringLiteral("D_EMI"), QStringLiteral("EMISSÃO"), 80),
                         ListColumn::date(QStringLiteral("D_VEN"), QStringLiteral("VENCIMENTO"), 86), pagamento,
                         valor});
    DBGrid1->setMinimumSize(870, 300);

    detalhes = vkd::masterdata::group(QStringLiteral(" Detalhes "), this);
    auto* detLayout = new QFormLayout(detalhes);
    // Three arrays read in step: entry i of each belongs to the same field, and the addresses let
    // the loop set the members themselves. A new field needs an entry in all three and a higher
    // loop limit.
    QLineEdit** fields[] = {&det_tipo, &det_sub, &det_con, &det_apr, &det_des};
    const char* names[] = {"det_tipo", "det_sub", "det_con", "det_apr", "det_des"};
    const char* labels[] = {"Tipo:", "Substituição:", "Conta:", "Aprovação:", "Descrição:"};
    for (int i = 0; i < 5; ++i) {
        *fields[i] = named(new QLineEdit(detalhes), names[i]);
        detLayout->addRow(QString::fromUtf8(labels[i]), *fields[i]);
    }
    // Disabling the group disables the fields inside it, so they cannot be edited.
    detalhes->setEnabled(false);

    auto* top = new QHBoxLayout;
    top->addWidget(referencia, 1);
    top->addWidget(carregar);
    top->addWidget(integrar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(detalhes);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(dat1, dat2);
    setTabOrder(dat2, carregar);
    setTabOrder(carregar, integrar);
    // Either date can complete or spoil the period, so both fields run the same test of the pair.
    onExit(dat1, [this] { dat1Exit(); });
    onExit(dat2, [this] { dat1Exit(); });
    onClick(carregar, [this] { carregarClick(); });
    onClick(integrar, [this] { integrarClick(); });
}

void TT_integra_documentos::dat1Exit() {
    carregar->setEnabled(vkd::payables::dateOf(dat1).isValid() && vkd::payables::dateOf(dat2).isValid());
}

void TT_integra_documentos::carregarClick() {
    const QDate from = vkd::payables::dateOf(dat1);
    const QDate to = vkd::payables::dateOf(dat2);
    // The dates are tested again because this also runs as the reload after a refused integration,
    // not just from the button.
    if (!from.isValid() || !to.isValid()) return;
    // The query brings its own order, so the mark of an earlier column sort is taken off first.
    DBGrid1->setSortedColumn(-1);
    vkd::db::Query q;
    // Whole rows: an instalment is integrated only while it still holds what was listed.
    q.add(QStringLiteral("SELECT ") + vkd::ledger::documentColumnList() + QStringLiteral(", F_NO, H_DE"));
    q.add(QStringLiteral("FROM VKDDOCUM JOIN ESTFORNE ON F_CO = D_FOR JOIN VKDHISTO ON H_CO = D_HIS"));
    // BETWEEN includes both days and leaves out rows whose D_PAG is null, so unpaid instalments do
    // not appear.
    q.add(QStringLiteral("WHERE D_EMP = :EMP AND D_PAG BETWEEN :DE AND :ATE"));
    // A document a bill replaced is paid as that bill.
    q.add(QStringLiteral("AND ") + vkd::ledger::notReplacedByBill(q.connection().dialect()));
    q.add(QStringLiteral("ORDER BY D_EMP, D_PAG, D_FOR, D_DOC, D_PAR"));
    q.bind(QStringLiteral("EMP"), empresa_atual.str()).bind(QStringLiteral("DE"), from).bind(QStringLiteral("ATE"), to);
    q.open();
    DBGrid1->load(q);
    // Besides a list that is not empty, the first row must carry a supplier code.
    integrar->setEnabled(!DBGrid1->isEmpty() && !DBGrid1->row(0).text(QStringLiteral("D_FOR")).isEmpty());
}

void TT_integra_documentos::integrarClick() {
    if (running_ || !DBGrid1->isOpen()) return;
    // The rows are copied out before anything is written, because a reload during the run replaces
    // what the grid holds.
    std::vector<vkd::ledger::DocumentRow> listed;
    for (int r = 0; r < DBGrid1->rows(); ++r) {
        const LookupRow& row = DBGrid1->row(r);
        listed.push_back(vkd::ledger::readDocumentRow([&row](const QString& name) { return row.field(name); }));
    }
    carregar->setEnabled(false);
    integrar->setEnabled(false);
    vkd::payables::IntegrationOutcome outcome;
    bool written = false;
    {
        // The inner block ends the run before the closing message is shown, so running_ is already
        // false while the user reads it.
        const Running run(running_);
        // A refusal leaves nothing written, and the list stays for another
        // try, or is read again when an instalment changed since.
        struct Restore {
            // Covers a run that ends in an exception: done is still false, and both buttons come
            // back on.
            TT_integra_documentos* form;
            bool done = false;
            ~Restore() {
                if (done) return;
                form->carregar->setEnabled(true);
                form->integrar->setEnabled(true);
            }
        } restore{this};
        written = vkd::payables::writeOrReload([&] { outcome = vkd::payables::integrateDocuments(listed); },
                                               [this] {
                                                   // carregarClick decides the state of integrar by
                                                   // itself, but carregar has to be switched on here,
                                                   // since the run turned it off.
                                                   carregar->setEnabled(true);
                                                   carregarClick();
                                               });
        // Also set when the list was read again. Otherwise the destructor would enable integrar
        // even if the new list came back empty.
        restore.done = true;
    }
    // After a reload the dates and the fresh list stay, ready for another try.
    if (!written) return;
    // Both buttons stay off after a successful run, so the same list cannot be integrated twice;
    // entering two new dates enables the load again.
    DBGrid1->clear();
    dat1->setText(QString());
    dat2->setText(QString());
    vkd::ui::showMessage(outcome.summary());
    vkd::ui::returnFocus(dat1);
}

void TT_integra_documentos::closeEvent(QCloseEvent* event) {
    if (running_) {
        // An ignored close event keeps the window open, so the form is not closed while the run
        // still uses its members.
        event->ignore();
        return;
    }
    DBGrid1->clear();
    vkd::ui::Form::closeEvent(event);
}
