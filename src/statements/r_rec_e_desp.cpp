/*
 * Collects the dates, layout, options and conciliation amounts of a monthly trial balance, runs it
 * and hands the finished document to preview or print. Leaving the competence date is what opens
 * the output buttons, and only for the last day of a month. A run copies the widgets into a
 * TrialBalanceRun, passes it through runTrialBalance, then shows the resulting figures in hidden
 * edits and keeps the run in lastRun_. The conciliation balance is recomputed while its amounts
 * are being typed and once more before each run.
 */
#include "statements/r_rec_e_desp.h"

#include "platform/core/Clock.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageService.h"
#include "shell/CurrencyEdit.h"
#include "shell/Data.h"
#include "shell/Generic.h"
#include "statements/StatementTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace vkd::reports;
using namespace vkd::statements;
using vkd::Money;

namespace {

// Hands the widget back with its own type, so that creating, naming and assigning fit in one
// expression.
template <class W>
W* named(W* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

bool isEmptyDate(const TDataEdit* e) { return e->text().trimmed() == TDataEdit::kEmptyText.trimmed(); }

// Throws ConversionError for an unfinished or impossible date such as 31/02/2023, so callers only
// go on with a valid one.
QDate dateOf(const TDataEdit* e) {
    const QDate d = QDate::fromString(e->text(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw vkd::ConversionError(QStringLiteral("'%1' não é uma data válida.").arg(e->text()));
    return d;
}

// The amount a money field holds as its text now reads, typed and not yet
// left included; the field's value when the text is no amount.
Money typedValue(const TCurrencyEdit* e) {
    // Only digits and the point are kept, and the sign is taken from the full text: "(1,234.50)"
    // is parsed as "1234.50" and then negated, as is "-1,234.50".
    const QString t = e->text();
    QString kept;
    for (QChar c : t)
        if (c == u'.' || (c >= u'0' && c <= u'9')) kept += c;
    const std::optional<Money> parsed = Money::parse(kept);
    if (!parsed) return e->Value();
    return t.contains(u'-') || t.contains(u'(') ? -*parsed : *parsed;
}

TCurrencyEdit* money(QWidget* parent, const QString& name) {
    auto* e = named(new TCurrencyEdit(parent), name);
    e->setMaxLength(13);
    return e;
}

// Starting texts of pa, in index order; the user can overwrite them, and the run takes what the
// edits then hold.
const QString kConciliationLabels[6] = {
    QStringLiteral("Receita no mês"),    QStringLiteral("Agências Terceirizadas"), QStringLiteral("Requisições"),
    QStringLiteral("Cartão de Crédito"), QStringLiteral("Cancelamentos"),          QStringLiteral("Saldo Conciliado")};

}  // namespace

Trec_e_desp::Trec_e_desp(QWidget* parent) : ReportDialog(texts::BalanceteCaption, Paths::GraphicOnly, parent) {
    setObjectName(QStringLiteral("rec_e_desp"));
    addCompanyList();
    // Held off and locked, as the dialog is built for the graphic path alone.
    impressao->setChecked(false);
    impressao->setEnabled(false);

    paginas = named(new QTabWidget(this), QStringLiteral("paginas"));
    auto* filtro = new QWidget;
    auto* posicao = new QWidget;
    paginas->addTab(filtro, QStringLiteral("Filtro"));
    paginas->addTab(posicao, QStringLiteral("Posição"));
    body()->addWidget(paginas);

    auto* f = new QGridLayout(filtro);
    auto* competencia = new QGroupBox(QStringLiteral(" Competência "), filtro);
    auto* cg = new QHBoxLayout(competencia);
    dat = named(new TDataEdit(competencia), QStringLiteral("dat"));
    dat->setFixedWidth(90);
    cg->addWidget(new QLabel(QStringLiteral("Data:"), competencia));
    cg->addWidget(dat);
    cg->addStretch();
    f->addWidget(competencia, 0, 0);

    auto* layoutLine = new QHBoxLayout;
    lay = named(new QComboBox(filtro), QStringLiteral("lay"));
    lay->addItems({texts::Layout1, texts::Layout2, texts::Layout2019});
    // The items must stand in the order of TrialBalanceLayout, because the index is cast from the
    // enum here and back to it in chosenPages.
    lay->setCurrentIndex(int(TrialBalanceLayout::Layout2019));
    layoutLine->addWidget(new QLabel(QStringLiteral("Layout:"), filtro));
    layoutLine->addWidget(lay);
    layoutLine->addStretch();
    f->addLayout(layoutLine, 0, 1);

    auto* emissao = new QGroupBox(QStringLiteral(" Quanto a emissão... "), filtro);
    auto* eg = new QVBoxLayout(emissao);
    agrup = named(new QCheckBox(texts::AgrupaBancos, emissao), QStringLiteral("agrup"));
    dem = named(new QCheckBox(texts::EmiteDemonstrativo, emissao), QStringLiteral("dem"));
    eg->addWidget(agrup);
    eg->addWidget(dem);
    f->addWidget(emissao, 1, 0);

    auto* acumulado = new QGroupBox(QStringLiteral(" Acumulado "), filtro);
    auto* ag = new QGridLayout(acumulado);
    dat1 = named(new TDataEdit(acumulado), QStringLiteral("dat1"));
    dat2 = named(new TDataEdit(acumulado), QStringLiteral("dat2"));
    for (TDataEdit* e : {dat1, dat2}) {
        e->setFixedWidth(90);
        e->setTag(1);  // emptied, it stays empty: the run then refuses it
    }
    ag->addWidget(new QLabel(QStringLiteral("Data Inicial:"), acumulado), 0, 0);
    ag->addWidget(dat1, 0, 1);
    ag->addWidget(new QLabel(QStringLiteral("Data Final:"), acumulado), 1, 0);
    ag->addWidget(dat2, 1, 1);
    f->addWidget(acumulado, 1, 1);

    auto* resumo = new QGroupBox(QStringLiteral(" Quanto ao Resumo do Caixa... "), filtro);
    auto* rg = new QVBoxLayout(resumo);
    e_sim = named(new QRadioButton(texts::EmissaoNormal, resumo), QStringLiteral("e_sim"));
    e_nao = named(new QRadioButton(texts::NaoEmite, resumo), QStringLiteral("e_nao"));
    e_sim->setChecked(true);
    rg->addWidget(e_sim);
    rg->addWidget(e_nao);
    f->addWidget(resumo, 2, 0, 1, 2);

    auto* p = new QGridLayout(posicao);
    p->addWidget(new QLabel(QStringLiteral("Conciliação"), posicao), 0, 0);
    auto* naoRecebidos = new QLabel(QStringLiteral("Não recebidos n/mês"), posicao);
    p->addWidget(naoRecebidos, 0, 1);
    p->addWidget(new QLabel(QStringLiteral("Recebimentos Anter"), posicao), 0, 2);
    // Label i sits in grid row i + 1, below the headings. The amounts follow these rows: psaldo1
    // beside pa[0], nr and r beside pa[1] to pa[4], psaldo2 beside pa[5].
    for (int i = 0; i < 6; ++i) {
        pa[i] = named(new QLineEdit(kConciliationLabels[i], posicao), QStringLiteral("pa%1").arg(i + 1));
        pa[i]->setMaxLength(40);
        p->addWidget(pa[i], i + 1, 0);
    }
    psaldo1 = money(posicao, QStringLiteral("psaldo1"));
    p->addWidget(psaldo1, 1, 1);
    // Red text through the palette: a style sheet would give each field a
    // style of its own to build.
    QPalette red = posicao->palette();
    red.setColor(QPalette::Text, Qt::red);
    for (int i = 0; i < 4; ++i) {
        nr[i] = money(posicao, QStringLiteral("nr0%1").arg(i + 1));
        nr[i]->setPalette(red);
        r[i] = money(posicao, QStringLiteral("r0%1").arg(i + 1));
        p->addWidget(nr[i], i + 2, 1);
        p->addWidget(r[i], i + 2, 2);
    }
    // Hidden but still part of the arrays, so the loops over four entries, the balance and the run
    // need no special case for it.
    r[3]->setVisible(false);
    psaldo2 = money(posicao, QStringLiteral("psaldo2"));
    // A computed result: it can neither be typed into nor reached by Tab.
    psaldo2->setReadOnly(true);
    psaldo2->setFocusPolicy(Qt::NoFocus);
    p->addWidget(psaldo2, 6, 1);

    // These carriers belong to no layout; without hiding them they would show up on top of the
    // dialog's other widgets. As children of the dialog they are deleted with it.
    s1 = money(this, QStringLiteral("s1"));
    s1->setVisible(false);
    for (int i = 0; i < 4; ++i) {
        ro[i] = money(this, QStringLiteral("ro%1").arg(i + 1));
        rn[i] = money(this, QStringLiteral("rn%1").arg(i + 1));
        ro[i]->setVisible(false);
        rn[i]->setVisible(false);
    }

    // Nothing can be output until datExit has accepted a competence date.
    visualizar->setEnabled(false);
    imprimir->setEnabled(false);
    onExit(dat, [this] { datExit(); });
    std::vector<TCurrencyEdit*> conciliation{psaldo1};
    conciliation.insert(conciliation.end(), nr.begin(), nr.end());
    conciliation.insert(conciliation.end(), r.begin(), r.end());
    for (TCurrencyEdit* e : conciliation) {
        onExit(e, [this] { psaldo1Exit(); });
        // textEdited reports typing only, not values set by code, so the balance follows each
        // keystroke. psaldo2 is not in this list, so setting it does not call the handler again.
        on(e, &QLineEdit::textEdited, [this] { psaldo1Exit(); });
    }

    std::vector<QWidget*> order{dat, lay, agrup, dem, dat1, dat2, e_sim, e_nao};
    for (QLineEdit* e : pa) order.push_back(e);
    order.push_back(psaldo1);
    // Tab goes across each row, not received before earlier receipts, instead of down one column.
    for (int i = 0; i < 4; ++i) {
        order.push_back(nr[i]);
        order.push_back(r[i]);
    }
    order.insert(order.end(), {visualizar, imprimir, cancelar});
    for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void Trec_e_desp::FormActivate() {
    ReportDialog::FormActivate();
    dat->setFocus();
}

void Trec_e_desp::datExit() {
    // Locked before any check, so that an empty, invalid or refused date leaves the outputs off
    // even when dateOf throws.
    visualizar->setEnabled(false);
    imprimir->setEnabled(false);
    if (isEmptyDate(dat)) return;
    const QDate d = dateOf(dat);
    // The last day of a month is the one whose next day falls in another month: 28/02/2023 passes,
    // but 28/02/2024 does not, as 29/02 follows it.
    if (d.addDays(1).month() != d.month()) {
        // The accumulated period runs from 1 January to the competence date: 31/03/2023 gives
        // 01/01/2023 to 31/03/2023. Accepting a date overwrites any period typed before.
        dat1->setText(QStringLiteral("01/01/") + QString::number(d.year()));
        dat2->setText(dat->text());
        visualizar->setEnabled(true);
        imprimir->setEnabled(true);
        return;
    }
    vkd::ui::showMessage(texts::UltimoDiaDoMes);
    dat->setText(QString());
    vkd::ui::returnFocus(dat);
}

void Trec_e_desp::psaldo1Exit() {
    Conciliation c;
    c.revenue = typedValue(psaldo1);
    // r[3] is read as well, although it is hidden.
    for (int i = 0; i < 4; ++i) {
        c.notReceived[i] = typedValue(nr[i]);
        c.earlier[i] = typedValue(r[i]);
    }
    psaldo2->setValue(c.balance());
}

QStringList Trec_e_desp::chosenPages() const {
    return trialBalancePages(TrialBalanceLayout(lay->currentIndex()), dem->isChecked());
}

TrialBalanceRun Trec_e_desp::newRun() const {
    TrialBalanceRun run;
    TrialBalanceOptions& o = run.options;
    o.company = empresa_atual.str();
    o.registry = empresa_cadastros.str();
    o.companyName = nome_empresa.str();
    while (o.companyName.endsWith(u' ')) o.companyName.chop(1);
    // Each of the three dates throws when it cannot be read, which ends the run before any page is
    // produced.
    o.date = dateOf(dat);
    o.periodFrom = dateOf(dat1);
    o.periodTo = dateOf(dat2);
    o.groupBanks = agrup->isChecked();
    // The flag is set by the choice not to emit: "1" for e_nao, "0" for e_sim.
    o.cashSummary = e_nao->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    Conciliation& c = run.conciliation;
    for (QLineEdit* e : pa) c.labels << e->text();
    // Takes the values held by the fields, where psaldo1Exit reads their texts.
    c.revenue = psaldo1->Value();
    for (int i = 0; i < 4; ++i) {
        c.notReceived[i] = nr[i]->Value();
        c.earlier[i] = r[i]->Value();
    }
    return run;
}

vkd::report::Document Trec_e_desp::runReport() {
    paginas->setCurrentIndex(0);
    // Must come before chosenPages, which reads dem. The company's name decides afresh on each
    // run, so a tick set by hand does not last.
    dem->setChecked(nome_empresa.str().contains(texts::Demonstrativo));
    psaldo1Exit();
    // Not const, because the pages write the figures they hand on into it; showHandedOver reads
    // them afterwards.
    TrialBalanceRun run = newRun();
    vkd::report::LayoutOptions options;
    options.printedAt = vkd::now();
    vkd::report::Document doc = runTrialBalance(run, chosenPages(), vkd::db::mainConnection(), options);
    // Has to precede the move below, which leaves run without dependable contents. If anything
    // above throws, lastRun_ keeps the previous run.
    showHandedOver(run);
    lastRun_ = std::move(run);
    return doc;
}

void Trec_e_desp::showHandedOver(const TrialBalanceRun& run) {
    s1->setValue(run.s1);
    // handed and edits run in parallel: operating revenue goes to ro, non-operating revenue to rn.
    const Figures* handed[2] = {&run.operatingRevenue, &run.nonOperatingRevenue};
    const std::array<TCurrencyEdit*, 4>* edits[2] = {&ro, &rn};
    for (int g = 0; g < 2; ++g) {
        const Figures& f = *handed[g];
        // This order gives the edits their meaning: index 0 and 1 hold the month's real and budget
        // figures, 2 and 3 those of the period.
        const Money values[4] = {f.monthReal, f.monthBudget, f.periodReal, f.periodBudget};
        for (int i = 0; i < 4; ++i) (*edits[g])[i]->setValue(values[i]);
    }
}

void Trec_e_desp::graphicOutput(Destination destination) { present(runReport(), destination); }
