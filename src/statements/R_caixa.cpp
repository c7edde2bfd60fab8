/*
 * Gathers the choices for one day's cash report and joins five page forms into a single job. The
 * output buttons stay closed until dat1 holds some text. choices() copies the widgets into a
 * CaixaChoices, and graphicOutput gives that copy and one CaixaReads to each form before
 * presenting them together. reset() is the shared starting state, run by the constructor, the
 * company switch and closing.
 */
#include "statements/R_caixa.h"

#include "platform/report/Report.h"
#include "shell/Data.h"
#include "statements/CaixaReads.h"
#include "statements/CaixaTexts.h"
#include "statements/uqr_caixa1.h"
#include "statements/uqr_caixa2.h"
#include "statements/uqr_caixa3.h"
#include "statements/uqr_caixa4.h"
#include "statements/uqr_caixa5.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace vkd::reports;
using namespace vkd::statements;
namespace t = vkd::statements::caixa::texts;

namespace {

template <class W>
W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

}  // namespace

Tvkd_caixa::Tvkd_caixa(QWidget* parent) : ReportDialog(t::Caption, Paths::GraphicOnly, parent) {
    setObjectName(QStringLiteral("vkd_caixa"));
    addCompanyList();

    auto* top = new QHBoxLayout;
    auto* competencia = new QGroupBox(t::Competencia, this);
    auto* cl = new QHBoxLayout(competencia);
    dat1 = named(new TDataEdit(competencia), "dat1");
    dat1->setFixedWidth(90);
    cl->addWidget(new QLabel(t::DataEmissao, competencia));
    cl->addWidget(dat1);
    cl->addStretch();
    top->addWidget(competencia);
    auto* bancos = new QGroupBox(t::AgrupadoresBancos, this);
    auto* bl = new QHBoxLayout(bancos);
    agrup = named(new QCheckBox(t::AgrupaBancos, bancos), "agrup");
    bl->addWidget(agrup);
    top->addWidget(bancos);
    body()->addLayout(top);

    auto* contas = new QHBoxLayout;
    // Both account groups go into the contas row, so they stand side by side. The buttons come
    // back in the order of the names given, so rec[0] is the synthetic-only choice.
    const std::vector<QRadioButton*> rec = radioGroup(t::ContasReceita, {"rec1", "rec2"}, {t::SomenteSinteticas, t::Todas}, contas);
    const std::vector<QRadioButton*> desc =
        radioGroup(t::ContasDespesa, {"desc1", "desc2"}, {t::SomenteSinteticas, t::Todas}, contas);
    body()->addLayout(contas);
    rec1 = rec[0];
    rec2 = rec[1];
    desc1 = desc[0];
    desc2 = desc[1];

    const std::vector<QRadioButton*> o =
        radioGroup(t::OrdemLancamentos, {"o1", "o2", "o3"}, {t::PorContaDocumento, t::PorDocumento, t::PorCheque});
    o1 = o[0];
    o2 = o[1];
    o3 = o[2];
    banco_acumulado = named(new QCheckBox(t::PosicaoAcumulada, this), "banco_acumulado");
    body()->addWidget(banco_acumulado);
    dado_fornecedor = named(new QComboBox(this), "dado_fornecedor");
    dado_fornecedor->addItems({t::CodigoFornecedor, t::RazaoSocialFornecedor});
    body()->addWidget(dado_fornecedor);

    onExit(dat1, [this] { dat1Exit(); });
    // Comes after dat1 and the account buttons are built, as reset() writes to them.
    reset();

    const QWidget* order[] = {dat1,     rec1,      rec2,       desc1,      desc2,    agrup,   o1, o2, o3, banco_acumulado,
                              dado_fornecedor, tipo_imp, impressao, consolidar, visualizar, imprimir, cancelar};
    // Starts at 1 because each step links a widget to the one before it: 17 widgets make 16 links.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(const_cast<QWidget*>(order[i - 1]), const_cast<QWidget*>(order[i]));
}

void Tvkd_caixa::FormActivate() {
    ReportDialog::FormActivate();
    // Once per opening: a choice made before a preview holds for the print.
    if (!supplierDefaulted_) {
        // The indexes follow the order in which the constructor added the items: 0 is the
        // supplier's code, 1 the name.
        dado_fornecedor->setCurrentIndex(isVelra() ? 0 : 1);
        supplierDefaulted_ = true;
    }
}

// Tells only an empty field from a filled one. A partly typed date opens the buttons too;
// graphicOutput checks the date itself.
void Tvkd_caixa::dat1Exit() {
    const bool filled = dat1->text().trimmed() != TDataEdit::kEmptyText.trimmed();
    visualizar->setEnabled(filled);
    imprimir->setEnabled(filled);
}

void Tvkd_caixa::todas_as_empresasClick() {
    ReportDialog::todas_as_empresasClick();
    reset();
}

void Tvkd_caixa::done(int result) {
    vkd::ui::guard([this] { reset(); });
    ReportDialog::done(result);
}

// Restores the date and the account choices only; order, grouping, accumulated position and
// supplier stay as they were. Revenue goes back to all accounts, expense to the synthetic ones.
// The buttons are closed here because dat1Exit is tied to leaving the field.
void Tvkd_caixa::reset() {
    dat1->setText(QString());
    rec2->setChecked(true);
    desc1->setChecked(true);
    visualizar->setEnabled(false);
    imprimir->setEnabled(false);
}

CaixaChoices Tvkd_caixa::choices() const {
    CaixaChoices c;
    c.dateText = dat1->text();
    // o1 is not asked: whatever is neither o2 nor o3 means account and document order.
    c.order = o2->isChecked()   ? CaixaChoices::Order::Document
              : o3->isChecked() ? CaixaChoices::Order::Cheque
                                : CaixaChoices::Order::AccountAndDocument;
    c.supplier = dado_fornecedor->currentIndex() == 0 ? CaixaChoices::Supplier::Code : CaixaChoices::Supplier::Name;
    c.perGrouper = agrup->isChecked();
    c.accumulated = banco_acumulado->isChecked();
    c.revenueSynthetic = rec1->isChecked();
    c.expenseSynthetic = desc1->isChecked();
    return c;
}

void Tvkd_caixa::graphicOutput(Destination destination) {
    const CaixaChoices c = choices();
    c.date();  // a text that is no date stops here, before any page runs
    // Declared before the forms, so it is destroyed after them.
    CaixaReads reads(c);
    Tqr_caixa1 qr_caixa1(c, reads);
    Tqr_caixa2 qr_caixa2(c, reads);
    Tqr_caixa4 qr_caixa4(c, reads);
    Tqr_caixa5 qr_caixa5(c, reads);
    Tqr_caixa3 qr_caixa3(c, reads);
    vkd::report::CompositeReport qr_Composicao(t::ReportTitle);
    // The order of the pages in the job: form 3 comes last, after 4 and 5.
    for (vkd::report::Report* r : {&qr_caixa1.Relat, &qr_caixa2.Relat, &qr_caixa4.Relat, &qr_caixa5.Relat,
                                   &qr_caixa3.Relat})
        qr_Composicao.add(*r);
    present(qr_Composicao, destination);
}
