/*
 * Lists one company's open instalments due between two dates and flips the approval mark of a
 * document at a time. Leaving a date field enables the selection button once both dates are valid;
 * the query then fills the grid, and a non-empty grid enables the approval button. The rows sent
 * to setApproval are rebuilt from the grid itself, so the write is compared with what the user
 * saw, and the list is read again afterwards. Switching company or clearing empties both the list
 * and the dates.
 */
#include "payables/Aprov.h"

#include "ledger/DocumentRows.h"
#include "masterdata/Widgets.h"
#include "payables/Approval.h"
#include "payables/CompanyList.h"
#include "payables/FormHelpers.h"
#include "payables/ListGrid.h"
#include "payables/PayablesTexts.h"
#include "platform/db/Query.h"
#include "platform/ui/ExitRule.h"
#include "platform/ui/MessageService.h"
#include "shell/Data.h"
#include "shell/Generic.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using vkd::masterdata::named;
using vkd::payables::pushButton;
using vkd::payables::ListColumn;
using vkd::payables::LookupRow;
namespace texts = vkd::payables::texts;

namespace {

// Only an exact S counts; an N or a blank mark both read as not approved, for the column and for
// the direction of the flip.
bool approved(const LookupRow& r) { return r.text(QStringLiteral("D_APR")) == QLatin1String("S"); }

}  // namespace

TT_aprov::TT_aprov(QWidget* parent) : vkd::ui::Form(parent) {
    setObjectName(QStringLiteral("T_aprov"));
    setWindowTitle(texts::tituloAprov);
    setWindowFlag(Qt::WindowStaysOnTopHint);

    todas_as_empresas = named(new QComboBox(this), "todas_as_empresas");
    todas_as_empresas->setFocusPolicy(Qt::ClickFocus);
    dat1 = named(new TDataEdit(this), "dat1");
    dat2 = named(new TDataEdit(this), "dat2");
    for (TDataEdit* d : {dat1, dat2}) d->setTag(1);

    ListColumn apr;
    apr.title = QStringLiteral("APR");
    apr.width = 35;
    apr.alignment = Qt::AlignHCenter;
    apr.text = [](const LookupRow& r) { return approved(r) ? QStringLiteral("S") : QStringLiteral(" "); };
    DBGrid1 = named(new vkd::payables::ListGrid(this), "DBGrid1");
    DBGrid1->setColumns({apr, ListColumn::field(QStringLiteral("F_NO"), QStringLiteral("FORNECEDOR"), 250),
                         ListColumn::field(QStringLiteral("D_DOC"), QStringLiteral("DOCUMENTO"), 130),
                         ListColumn::field(QStringLiteral("H_DE"), QStringLiteral("TIPO"), 150),
                         ListColumn::date(QStringLiteral("D_VEN"), QStringLiteral("VENCIMENTO"), 85),
                         ListColumn::money(QStringLiteral("D_VAL"), QStringLiteral("VALOR"), 100)});
    DBGrid1->setMinimumSize(780, 320);

    Sel = pushButton("Sel", QStringLiteral("&Seleciona"), this);
    Aprovacao = pushButton("Aprovacao", QStringLiteral("&Aprovação"), this);
    Limpar = pushButton("Limpar", QStringLiteral("&Limpar"), this);
    BitBtn1 = pushButton("BitBtn1", QStringLiteral("&Sair"), this);
    Sel->setEnabled(false);
    Aprovacao->setEnabled(false);

    auto* dates = new QHBoxLayout;
    dates->addWidget(new QLabel(QStringLiteral("Data Inicial:"), this));
    dates->addWidget(dat1);
    dates->addWidget(new QLabel(QStringLiteral("Data Final:"), this));
    dates->addWidget(dat2);
    dates->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {Sel, Aprovacao, Limpar, BitBtn1}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(todas_as_empresas);
    layout->addLayout(dates);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);

    setTabOrder(dat1, dat2);
    setTabOrder(dat2, Sel);
    setTabOrder(Sel, Aprovacao);
    onExit(dat1, [this] { dat1Exit(); });
    onExit(dat2, [this] { dat2Exit(); });
    onClick(Sel, [this] { ButtonClick(); });
    onClick(Aprovacao, [this] { AprovacaoClick(); });
    onClick(Limpar, [this] { LimparClick(); });
    onClick(BitBtn1, [this] { BitBtn1Click(); });
    // A double click does not pass through the button, so its enabled state is not consulted;
    // AprovacaoClick itself stops when no row is current.
    DBGrid1->setOnDoubleClick([this] { AprovacaoClick(); });
    on(todas_as_empresas, &QComboBox::activated, [this] { todas_as_empresasClick(); });
}

void TT_aprov::FormActivate() {
    vkd::payables::fillCompanyList(todas_as_empresas);
    dat1->setFocus();
}

// Looks at both dates whichever was left, so emptying either one disables the button again.
void TT_aprov::dat1Exit() {
    Sel->setEnabled(vkd::payables::dateOf(dat1).isValid() && vkd::payables::dateOf(dat2).isValid());
}

void TT_aprov::dat2Exit() {
    dat1Exit();
    if (Sel->isEnabled()) Sel->setFocus();
}

void TT_aprov::openList() {
    vkd::db::Query q;
    // Every column: "&Aprovação" marks an instalment only while it holds them.
    q.add(QStringLiteral("SELECT ") + vkd::ledger::documentColumnList() + QStringLiteral(", F_NO, H_DE"));
    // Inner joins: an instalment whose supplier or D_HIS code has no matching row does not appear
    // in the list.
    q.add(QStringLiteral("FROM VKDDOCUM JOIN ESTFORNE ON F_CO = D_FOR JOIN VKDHISTO ON H_CO = D_HIS"));
    // BETWEEN includes both end dates; a first date later than the second gives an empty list.
    q.add(QStringLiteral("WHERE D_EMP = :EMP AND D_VEN BETWEEN :DE AND :ATE AND D_STA = '0'"));
    q.add(QStringLiteral("ORDER BY D_EMP, D_VEN, D_FOR, D_DOC, D_PAR"));
    q.bind(QStringLiteral("EMP"), empresa_atual.str())
        .bind(QStringLiteral("DE"), vkd::payables::dateOf(dat1))
        .bind(QStringLiteral("ATE"), vkd::payables::dateOf(dat2));
    q.open();
    DBGrid1->load(q);
    Aprovacao->setEnabled(!DBGrid1->isEmpty());
}

void TT_aprov::ButtonClick() {
    if (!vkd::payables::dateOf(dat1).isValid() || !vkd::payables::dateOf(dat2).isValid()) return;
    openList();
}

// The current row decides the direction for the listed instalments of its supplier and document.
// With marks S, N, N and the cursor on an N, approve is true: setApproval skips the S and writes
// the other two. With the cursor on the S, the mark is taken back from that one alone. Instalments
// due outside the dates shown are not touched.
void TT_aprov::AprovacaoClick() {
    const int current = DBGrid1->current();
    if (current < 0) return;
    const LookupRow& row = DBGrid1->row(current);
    // Held by value: ofDocument is used again after openList has refilled the grid, when the row
    // reference may no longer stand.
    const QString supplier = row.text(QStringLiteral("D_FOR"));
    const QString document = row.text(QStringLiteral("D_DOC"));
    const bool approve = !approved(row);
    const auto ofDocument = [&](const LookupRow& r) {
        return r.text(QStringLiteral("D_FOR")) == supplier && r.text(QStringLiteral("D_DOC")) == document;
    };
    // The document's instalments as the list shows them.
    std::vector<vkd::ledger::DocumentRow> listed;
    for (int r = 0; r < DBGrid1->rows(); ++r)
        if (const LookupRow& shown = DBGrid1->row(r); ofDocument(shown))
            listed.push_back(vkd::ledger::readDocumentRow([&shown](const QString& name) { return shown.field(name); }));
    // The rows are gathered before the question, so a change another user makes while it is open
    // is still caught by the write's comparison.
    if (!vkd::ui::confirm(approve ? texts::confirmaAprovacao : texts::confirmaRetiradaAprovacao,
                          vkd::ui::Buttons::YesNo, vkd::ui::MessageKind::Confirmation))
        return;
    const vkd::payables::ApprovalOutcome outcome = vkd::payables::setApproval(listed, approve);
    if (!outcome.leftOut.isEmpty()) vkd::ui::showError(outcome.leftOut.join(QLatin1Char('\n')));
    // Reloaded whether or not something was left out, so that the next attempt starts from the
    // marks now stored.
    openList();
    DBGrid1->setCurrent(DBGrid1->find(ofDocument));
}

void TT_aprov::LimparClick() {
    DBGrid1->clear();
    Sel->setEnabled(false);
    Aprovacao->setEnabled(false);
    dat1->setText(QString());
    dat2->setText(QString());
    vkd::ui::returnFocus(dat1);
}

void TT_aprov::todas_as_empresasClick() {
    // The listed rows belong to the company just left, so the form is emptied once the switch has
    // taken place.
    if (vkd::payables::switchToChosenCompany(todas_as_empresas)) LimparClick();
}

void TT_aprov::BitBtn1Click() { close(); }

void TT_aprov::closeEvent(QCloseEvent* event) {
    DBGrid1->clear();
    dat1->setText(QString());
    dat2->setText(QString());
    vkd::ui::Form::closeEvent(event);
}
