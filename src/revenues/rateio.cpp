/*
 * Loads one day's line revenue, proposes how cash and vouchers divide between intermunicipal and
 * municipal lines, and prints the result. Leaving the date runs the query and fills totals and
 * percentages; leaving a total or a percentage recomputes the shares through totExit. The fields
 * themselves are the form's state: buildReport reads them back without a new query, so whatever is
 * on screen is what gets printed. Printing ends by clearing the form for the next day.
 */
#include "revenues/rateio.h"

#include "masterdata/Widgets.h"
#include "platform/core/Clock.h"
#include "platform/db/Connection.h"
#include "platform/report/Layout.h"
#include "platform/report/Printing.h"
#include "platform/ui/MessageService.h"
#include "revenues/Apportionment.h"
#include "revenues/LineRevenue.h"
#include "revenues/RevenueTexts.h"
#include "revenues/qr_rateio.h"
#include "shell/CurrencyEdit.h"
#include "shell/Data.h"
#include "shell/Generic.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using vkd::Money;
using vkd::masterdata::named;
using vkd::masterdata::setMoney;
namespace texts = vkd::revenues::texts;

namespace {

// A read-only field also gives up keyboard focus, so Tab passes from one editable amount to the
// next without stopping on computed ones.
TCurrencyEdit* money(const char* name, QWidget* parent, bool readOnly = false) {
    auto* e = named(new TCurrencyEdit(parent), name);
    e->setMaximumWidth(120);
    if (readOnly) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    return e;
}

QPushButton* pushButton(const char* name, const QString& caption, QWidget* parent) {
    auto* b = named(new QPushButton(caption, parent), name);
    // In a Qt dialog, Enter presses an auto-default button; turning this off keeps Enter in a
    // field from starting a print or clearing the form.
    b->setAutoDefault(false);
    return b;
}

QLabel* heading(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

}  // namespace

TT_rateio::TT_rateio(QWidget* parent) : vkd::ui::Form(parent) {
    setObjectName(QStringLiteral("T_rateio"));
    setWindowTitle(texts::tituloRateio);
    // Set before the window is shown, because changing window flags on a visible widget hides it.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    dat = named(new TDataEdit(this), "dat");
    dat->setTag(1);
    auto* day = new QFormLayout;
    day->addRow(QStringLiteral("Competência:"), vkd::masterdata::inRow({dat}));
    layout->addLayout(day);

    QGroupBox* revenue = vkd::masterdata::group(QStringLiteral(" Receita do Dia "), this);
    auto* revenueGrid = new QGridLayout(revenue);
    inter1 = money("inter1", revenue, true);
    munic1 = money("munic1", revenue, true);
    inter2 = money("inter2", revenue, true);
    munic2 = money("munic2", revenue, true);
    revenueGrid->addWidget(heading(QStringLiteral("ESPÉCIE"), revenue), 0, 1);
    revenueGrid->addWidget(heading(QStringLiteral("VT"), revenue), 0, 2);
    revenueGrid->addWidget(new QLabel(QStringLiteral("Intermunicipais:"), revenue), 1, 0);
    revenueGrid->addWidget(inter1, 1, 1);
    revenueGrid->addWidget(inter2, 1, 2);
    revenueGrid->addWidget(new QLabel(QStringLiteral("Municipais:"), revenue), 2, 0);
    revenueGrid->addWidget(munic1, 2, 1);
    revenueGrid->addWidget(munic2, 2, 2);
    layout->addWidget(revenue);

    QGroupBox* totals = vkd::masterdata::group(QStringLiteral(" Rateio "), this);
    auto* totalFields = new QFormLayout(totals);
    tot = money("tot", totals);
    vte = money("vte", totals);
    totalFields->addRow(QStringLiteral("Receita em Espécie:"), tot);
    totalFields->addRow(QStringLiteral("Receita Vale Transporte Eletrônico:"), vte);
    layout->addWidget(totals);

    QGroupBox* shares = vkd::masterdata::group(QStringLiteral(" Apropriação "), this);
    auto* shareGrid = new QGridLayout(shares);
    per1 = money("per1", shares);
    per2 = money("per2", shares);
    val1 = money("val1", shares);
    val2 = money("val2", shares);
    per1a = money("per1a", shares);
    per2a = money("per2a", shares);
    val3 = money("val3", shares);
    val4 = money("val4", shares);
    val5 = money("val5", shares, true);
    val6 = money("val6", shares, true);
    // The voucher shares are disabled for the user, but totExit still writes them from code.
    val3->setEnabled(false);
    val4->setEnabled(false);
    const QString columns[] = {QStringLiteral("%"), QStringLiteral("ESPÉCIE"), QStringLiteral("%"),
                               QStringLiteral("VT"), QStringLiteral("TOTAL")};
    for (int c = 0; c < 5; ++c) shareGrid->addWidget(heading(columns[c], shares), 0, c + 1);
    shareGrid->addWidget(new QLabel(QStringLiteral("Intermunicipais:"), shares), 1, 0);
    shareGrid->addWidget(new QLabel(QStringLiteral("Municipais:"), shares), 2, 0);
    // The column order must match the headings above: each percentage stands to the left of the
    // amount it produces, cash first, then vouchers, with the read-only sum of both last.
    TCurrencyEdit* rows[2][5] = {{per1, val1, per1a, val3, val5}, {per2, val2, per2a, val4, val6}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 5; ++c) shareGrid->addWidget(rows[r][c], r + 1, c + 1);
    layout->addWidget(shares);

    QGroupBox* output = vkd::masterdata::group(QStringLiteral(" Opções de Saída "), this);
    auto* outputLayout = new QHBoxLayout(output);
    tipo_imp_grafica = named(new QRadioButton(QStringLiteral("Impressão Gráfica"), output), "tipo_imp_grafica");
    tipo_imp_texto = named(new QRadioButton(QStringLiteral("Impressão Texto"), output), "tipo_imp_texto");
    impressao = named(new QCheckBox(QStringLiteral("Impressão Condensada"), output), "impressao");
    consolidar = named(new QCheckBox(QStringLiteral("Consolidar Empresas"), output), "consolidar");
    pagi = named(new QLabel(QStringLiteral("Imprimindo Página:"), output), "pagi");
    tipo_imp_grafica->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{tipo_imp_grafica, tipo_imp_texto, impressao, consolidar, pagi}) {
        w->setEnabled(false);
        outputLayout->addWidget(w);
    }
    layout->addWidget(output);

    Imprimir = pushButton("Imprimir", QStringLiteral("&Imprimir"), this);
    Limpar = pushButton("Limpar", QStringLiteral("&Limpar"), this);
    Sair = pushButton("Sair", QStringLiteral("&Sair"), this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Imprimir, Limpar, Sair}) buttons->addWidget(b);
    layout->addLayout(buttons);

    onExit(dat, [this] { datExit(); });
    // The percentage is brought into range first, so that totExit splits with a valid value. For
    // tot and vte the range check returns at once and the recomputation alone takes effect. The
    // field is captured by value because the loop variable is gone when the handler runs.
    for (TCurrencyEdit* e : {per1, per2, per1a, per2a, tot, vte})
        onExit(e, [this, e] {
            keepPercentInRange(e);
            totExit();
        });
    onClick(Imprimir, [this] { ImprimirClick(); });
    onClick(Limpar, [this] { LimparClick(); });
    onClick(Sair, [this] { SairClick(); });
}

TT_rateio::~TT_rateio() = default;

void TT_rateio::FormActivate() { dat->setFocus(); }

void TT_rateio::zeroAll() {
    for (TCurrencyEdit* e : {inter1, munic1, inter2, munic2, tot, vte, per1, per2, val1, val2, per1a, per2a, val3, val4,
                             val5, val6})
        setMoney(e, Money());
}

// Zeroing comes first, so an empty date leaves a blank form instead of the previous day's figures.
// With a date given, each run reloads everything, and totals or percentages typed by hand are
// replaced by the queried ones.
void TT_rateio::datExit() {
    zeroAll();
    // This is what remains of the empty date mask once its outer blanks are trimmed.
    if (dat->text().trimmed() == QLatin1String("/  /")) return;
    const QDate day = QDate::fromString(dat->text(), QStringLiteral("dd/MM/yyyy"));
    vkd::revenues::LineRevenueQuery query;
    query.company = empresa_atual.str();
    query.first = day;
    query.last = day;
    query.deductsControls = vkd::revenues::deductsControls(nome_empresa.str());
    query.sectionedOnly = true;
    Money cash[2], voucher[2];  // intermunicipal, municipal
    // Lines are summed into index 0 or 1 by kind. With 600.00 intermunicipal and 400.00 municipal
    // cash, inter1 shows 600.00, munic1 400.00 and tot 1,000.00. A day without lines leaves the
    // sums at zero.
    for (const vkd::revenues::LineRevenue& line : vkd::revenues::lineRevenues(vkd::db::mainConnection(), query)) {
        const int kind = vkd::revenues::isIntermunicipal(line) ? 0 : 1;
        cash[kind] += line.cash;
        voucher[kind] += line.voucher;
    }
    setMoney(inter1, cash[0]);
    setMoney(munic1, cash[1]);
    setMoney(inter2, voucher[0]);
    setMoney(munic2, voucher[1]);
    setMoney(tot, cash[0] + cash[1]);
    setMoney(vte, voucher[0] + voucher[1]);
    // Cash and vouchers get separate proposals, each from its own pair of sums, since the two
    // kinds of revenue can divide differently.
    const vkd::revenues::Percentages cashShares = vkd::revenues::proposedPercentages(cash[0], cash[1]);
    const vkd::revenues::Percentages voucherShares = vkd::revenues::proposedPercentages(voucher[0], voucher[1]);
    setMoney(per1, cashShares.intermunicipal);
    setMoney(per2, cashShares.municipal);
    setMoney(per1a, voucherShares.intermunicipal);
    setMoney(per2a, voucherShares.municipal);
    // Setting fields from code does not count as leaving them, so the shares must be computed
    // explicitly here.
    totExit();
}

// Both limits are accepted: 0 and 100 pass, -5 becomes 0 and 120 becomes 100. The field is
// corrected before the warning, so the value the caller goes on to use is already in range.
void TT_rateio::keepPercentInRange(TCurrencyEdit* field) {
    if (field != per1 && field != per2 && field != per1a && field != per2a) return;
    const Money hundred = Money::fromWhole(100);
    if (field->Value() >= Money() && field->Value() <= hundred) return;
    setMoney(field, field->Value() < Money() ? Money() : hundred);
    vkd::ui::showWarning(texts::percentualInvalido);
}

// Cash and vouchers are split independently, then added across for the total column: an
// intermunicipal share of 600.00 in cash and 120.00 in vouchers gives 720.00 in val5. The sums use
// the computed shares directly, not the fields just written.
void TT_rateio::totExit() {
    const vkd::revenues::Shares cash = vkd::revenues::split(tot->Value(), per1->Value());
    const vkd::revenues::Shares voucher = vkd::revenues::split(vte->Value(), per1a->Value());
    setMoney(val1, cash.intermunicipal);
    setMoney(val2, cash.municipal);
    setMoney(val3, voucher.intermunicipal);
    setMoney(val4, voucher.municipal);
    setMoney(val5, cash.intermunicipal + voucher.intermunicipal);
    setMoney(val6, cash.municipal + voucher.municipal);
}

// Copies the current field values into a new report that the caller owns. The report keeps no link
// to the form, so clearing the fields afterwards does not change it.
std::unique_ptr<Tqr_rateio> TT_rateio::buildReport() const {
    auto report = std::make_unique<Tqr_rateio>();
    vkd::report::Report& r = report->Relat;
    const QString day = dat->text().trimmed() == QLatin1String("/  /") ? QString() : dat->text();
    r.element(QStringLiteral("empresa")).setText(nome_empresa.str().trimmed());
    r.element(QStringLiteral("cabec")).setText(QStringLiteral("Relatório Diário da Receita - competência ") + day);
    r.element(QStringLiteral("dat2")).setText(day);
    // The label numbers drift from the field numbers: v3 and v6 are the totals as they stand in
    // tot and vte, which moves val3 and val4 to v4 and v5. The combined sums val5 and val6 are not
    // printed.
    const std::pair<const char*, TCurrencyEdit*> amounts[] = {{"v1", val1}, {"v2", val2}, {"v3", tot},
                                                              {"v4", val3}, {"v5", val4}, {"v6", vte}};
    for (const auto& [label, field] : amounts)
        r.element(QString::fromLatin1(label)).setMoney(field->Value(), QStringLiteral("#,##0.00"));
    return report;
}

void TT_rateio::ImprimirClick() {
    std::unique_ptr<Tqr_rateio> report = buildReport();
    vkd::report::LayoutOptions options;
    options.printedAt = vkd::now();
    const vkd::report::Document doc = vkd::report::layout(report->Relat, options);
    vkd::report::printOnDefaultPrinter(doc, this);
    // Reached only when layout and printing return normally; an exception from either leaves the
    // figures on screen, so the user can print again without retyping.
    LimparClick();
}

// Changing the date from code does not trigger datExit, hence the explicit zeroing.
void TT_rateio::LimparClick() {
    dat->setText(QString());
    zeroAll();
    dat->setFocus();
}

void TT_rateio::closeEvent(QCloseEvent* event) {
    vkd::ui::guard([this] { LimparClick(); });
    vkd::ui::Form::closeEvent(event);
}
