/*
 * Runs the cash flow for a period and an opening balance, and shows it detailed or summarised.
 * options() gathers the widgets into one CashFlowOptions for either output, and the result is kept
 * in last_. The text output works in one step through run(), while the graphic output lays out its
 * pages as the text is being written and waits for both. forget() clears the entries on a company
 * switch and on closing.
 */
#include "statements/R_fluxo.h"

#include "platform/db/Connection.h"
#include "platform/report/Layout.h"
#include "platform/ui/Guard.h"
#include "shell/CurrencyEdit.h"
#include "shell/Data.h"
#include "shell/Generic.h"
#include "statements/uqr_fluxo_detalhado.h"
#include "statements/uqr_fluxo_resumido.h"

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

namespace {

template <class W>
W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

}  // namespace

Tvkd_fluxo::Tvkd_fluxo(QWidget* parent)
    : ReportDialog(QStringLiteral("Emissão do Fluxo de Caixa"), Paths::GraphicAndText, parent) {
    setObjectName(QStringLiteral("vkd_fluxo"));
    addCompanyList();

    auto* periodo = new QGroupBox(QStringLiteral(" Período "), this);
    auto* grid = new QGridLayout(periodo);
    dat1 = named(new TDataEdit(periodo), "dat1");
    dat2 = named(new TDataEdit(periodo), "dat2");
    val = named(new TCurrencyEdit(periodo), "val");
    val->setDisplayFormat(QStringLiteral(",0.00;(,0.00)"));
    val->setMaxLength(13);
    val->setValue(vkd::Money());
    dat1->setFixedWidth(90);
    dat2->setFixedWidth(90);
    val->setFixedWidth(110);
    grid->addWidget(new QLabel(QStringLiteral("Data Inicial:"), periodo), 0, 0);
    grid->addWidget(dat1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Data Final:"), periodo), 1, 0);
    grid->addWidget(dat2, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Saldo Inicial:"), periodo), 2, 0);
    grid->addWidget(val, 2, 1);
    grid->setColumnStretch(2, 1);
    body()->addWidget(periodo);

    const auto tipo = radioGroup(QStringLiteral(" Tipo de Relatório "), {QStringLiteral("tipo1"), QStringLiteral("tipo2")},
                                 {QStringLiteral("Detalhado"), QStringLiteral("Resumido")});
    tipo1 = tipo[0];
    tipo2 = tipo[1];
    // The summarised report is the starting choice; forget() leaves this choice alone.
    tipo2->setChecked(true);

    visualizar->setEnabled(false);
    imprimir->setEnabled(false);
    // Both fields share one handler, as it looks at the two dates together and they may be filled
    // in either order.
    onExit(dat1, [this] { dat1Exit(); });
    onExit(dat2, [this] { dat1Exit(); });

    const QWidget* order[] = {dat1, dat2, val, tipo1, tipo2, tipo_imp, impressao, visualizar, imprimir, cancelar};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(const_cast<QWidget*>(order[i - 1]), const_cast<QWidget*>(order[i]));
}

void Tvkd_fluxo::FormActivate() {
    ReportDialog::FormActivate();
    dat1->setFocus();
}

// Opens the buttons only when neither date is empty. It does not check that the texts are dates or
// that the first comes before the last.
void Tvkd_fluxo::dat1Exit() {
    const QString empty = TDataEdit::kEmptyText.trimmed();
    const bool filled = dat1->text().trimmed() != empty && dat2->text().trimmed() != empty;
    visualizar->setEnabled(filled);
    imprimir->setEnabled(filled);
}

void Tvkd_fluxo::todas_as_empresasClick() {
    ReportDialog::todas_as_empresasClick();
    forget();
    // Condensed printing is left off after a company switch, whereas done() leaves it on.
    impressao->setChecked(false);
}

void Tvkd_fluxo::done(int result) {
    vkd::ui::guard([this] {
        forget();
        impressao->setChecked(true);
    });
    ReportDialog::done(result);
}

// Closes the buttons itself, because dat1Exit is tied to leaving a date field and not to a text
// set from code.
void Tvkd_fluxo::forget() {
    dat1->setText(QString());
    dat2->setText(QString());
    val->setValue(vkd::Money());
    visualizar->setEnabled(false);
    imprimir->setEnabled(false);
}

// Copies the choices as they stand at the call. The dates go along as typed text, and impressao
// decides the condensed form.
CashFlowOptions Tvkd_fluxo::options() const {
    CashFlowOptions o;
    o.company = empresa_atual.str();
    o.registry = empresa_cadastros.str();
    o.firstText = dat1->text();
    o.lastText = dat2->text();
    o.opening = val->Value();
    o.detailed = tipo1->isChecked();
    o.condensed = impressao->isChecked();
    return o;
}

// Used by the text output: last_ already holds the finished text when this returns, unlike in
// graphicOutput, where the text arrives later.
void Tvkd_fluxo::run() {
    showPage(1);
    last_ = runCashFlow(vkd::db::mainConnection(), options(), [this](int page) { showPage(page); });
}

void Tvkd_fluxo::graphicOutput(Destination destination) {
    showPage(1);
    std::future<vkd::TextFileContent> text;
    // Brings the figures the forms need, while the text is still to come through the future. Until
    // text.get() below, last_.text is not the finished report.
    last_ = runCashFlowBeside(vkd::db::mainConnection(), options(), text);
    // The pages are laid out while the text report is written; both are
    // done, or the run fails whole, before anything is shown.
    vkd::report::Document pages;
    // Each form lives only inside its branch; pages is declared outside so that the layout
    // outlasts it.
    if (tipo1->isChecked()) {
        Tqr_fluxo_detalhado qr_fluxo_detalhado(*this, last_);
        pages = vkd::report::layout(qr_fluxo_detalhado.Relat, layoutOptions());
    } else {
        Tqr_fluxo_resumido qr_fluxo_resumido(*this, last_);
        pages = vkd::report::layout(qr_fluxo_resumido.Relat, layoutOptions());
    }
    // Waits for the writer and passes on any exception it stored, so a failed text also stops the
    // pages from being presented. A future gives up its value only once.
    last_.text = text.get();
    present(std::move(pages), destination);
}

void Tvkd_fluxo::textOutput(Destination destination) {
    run();
    // Taken from the same check box as the condensed option, so the text and its delivery follow
    // one choice.
    condensado = impressao->isChecked();
    deliverText(last_.text, destination, 1);
}
