/*
 * Lists the cheques issued on one bank within a period, in a detailed or a summary layout, as a
 * graphic report or as text. Output becomes available when the bank code has been found, and is
 * withdrawn when the bank is left empty, the company changes or the dialog closes. The dates may
 * stay empty. Reconciled cheques can be left out, by one test that the text output and the list of
 * cheques share.
 */
#include "reports/R_cheque.h"

#include "masterdata/Widgets.h"
#include "platform/core/Clock.h"
#include "platform/db/Query.h"
#include "platform/ui/ExitRule.h"
#include "platform/ui/MessageService.h"
#include "reports/TextReport.h"
#include "reports/uqr_cheque.h"
#include "shell/CharEdit.h"
#include "shell/Data.h"
#include "shell/Generic.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace vkd::reports;
using vkd::Money;

const QString Tvkd_cheque::kCaption = QStringLiteral("Relatório dos Cheques Emitidos");
const QString Tvkd_cheque::kExtension = QStringLiteral("004");
const QString Tvkd_cheque::kAnalyticHeads = QStringLiteral(
    "EMISSAO     DOCUMENTO   FORNEC  DESCRICAO                                      VALOR  VENCIMENTO  PAGAMENTO   "
    "CHEQUE");
const QString Tvkd_cheque::kSummaryHeads =
    QStringLiteral("EMISSAO     CHEQUE  FORNECEDORES                                      VALOR");

namespace {

const QString kBankNotFound = QStringLiteral("Atenção !  Banco não encontrado");

template <class W>
W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QString dateText(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// One line of the detailed layout. The cheque has a single date, printed under both EMISSAO and
// PAGAMENTO, while VENCIMENTO is filled with ten blanks to keep the later columns in place. The
// amount starts after 74 characters: 10, 10, 6 and 40 for the fields and four gaps of 2.
QString analyticLine(const IssuedCheque& c) {
    const QString two(2, u' ');
    return dateText(c.date) + two + Completa_Espacos(c.document, 10) + two + Completa_Espacos(c.supplier, 6) + two +
           Completa_Espacos(c.supplierName, 40) + two + Formata_Valor_2(c.amount, 10) + two + QString(10, u' ') +
           two + dateText(c.date) + two + Completa_Espacos(c.number, 6);
}

// One line per cheque, with its suppliers joined in a list fitted to 40 characters. The amount
// starts after 63: 10, 6 and 40 for the fields, gaps of 2 and 2, and then 3.
QString summaryLine(const IssuedCheque& c) {
    const QString two(2, u' ');
    return dateText(c.date) + two + Completa_Espacos(c.number, 6) + two + Completa_Espacos(c.supplierList(), 40) +
           QString(3, u' ') + Formata_Valor(c.amount, 12);
}

}  // namespace

Tvkd_cheque::Tvkd_cheque(QWidget* parent) : ReportDialog(kCaption, Paths::GraphicAndText, parent) {
    setObjectName(QStringLiteral("vkd_cheque"));
    addCompanyList();

    auto* bankBox = new QGroupBox(QStringLiteral(" Banco "), this);
    auto* bankRow = new QHBoxLayout(bankBox);
    banco = named(codeEdit(3), "banco");
    banco->setFixedWidth(50);
    des_ban = named(vkd::masterdata::descriptionPanel(bankBox), "des_ban");
    bankRow->addWidget(new QLabel(QStringLiteral("Código:"), bankBox));
    bankRow->addWidget(banco);
    body()->addWidget(bankBox);

    auto* period = new QGroupBox(QStringLiteral(" Período "), this);
    auto* grid = new QGridLayout(period);
    dat1 = named(new TDataEdit(period), "dat1");
    dat2 = named(new TDataEdit(period), "dat2");
    for (TDataEdit* e : {dat1, dat2}) {
        e->setTag(1);  // an empty date leaves that side of the period open
        e->setFixedWidth(90);
    }
    grid->addWidget(new QLabel(QStringLiteral("Data Inicial:"), period), 0, 0);
    grid->addWidget(dat1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Data Final:"), period), 1, 0);
    grid->addWidget(dat2, 1, 1);
    grid->setColumnStretch(2, 1);
    body()->addWidget(period);

    // Made after the period because it is given dat1, then added to the bank's row before the
    // description, so it stands between code and name. A choice from the look-up runs the same
    // check as leaving the field.
    item1 = named(lookupButton(banco, QStringLiteral("T_banco2"), u'P', QStringLiteral("Consulta Banco"), dat1,
                               [this](QObject*) { bancoExit(); }),
                  "item1");
    bankRow->addWidget(item1);
    bankRow->addWidget(des_ban, 1);
    onExit(banco, [this] { bancoExit(); });

    auto* options = new QHBoxLayout;
    body()->addLayout(options);
    const auto layouts = radioGroup(QString(), {QStringLiteral("rel1"), QStringLiteral("rel2")},
                                    {QStringLiteral("Relatório Analítico"), QStringLiteral("Relatório Sintético")},
                                    options);
    rel1 = layouts[0];
    rel2 = layouts[1];
    nao = named(new QCheckBox(QStringLiteral("Somente os Não Conciliados"), this), "nao");
    options->addWidget(nao);

    // Tabbing goes from the bank straight to the dates, past the look-up button.
    setTabOrder(banco, dat1);
    setTabOrder(dat1, dat2);
    setTabOrder(dat2, rel1);
    enableButtons(false);
}

void Tvkd_cheque::enableButtons(bool on) {
    imprimir->setEnabled(on);
    visualizar->setEnabled(on);
}

// Buttons and name are reset before anything is checked, so an empty or unknown code leaves no
// earlier bank's name and no way to print. Finding the bank is the one path that turns the buttons
// on.
void Tvkd_cheque::bancoExit() {
    enableButtons(false);
    des_ban->clear();
    const QString code = banco->text().trimmed();
    if (code.isEmpty()) return;
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT B_DE FROM VKDBANCO WHERE B_EM = :EMP AND B_CO = :COD"));
    q.bind(QStringLiteral("EMP"), empresa_cadastros.str()).bind(QStringLiteral("COD"), code);
    q.open();
    if (q.eof()) {
        vkd::ui::showWarning(kBankNotFound);
        banco->clear();
        vkd::ui::returnFocus(banco);
        return;
    }
    des_ban->setText(q.fieldByName(QStringLiteral("B_DE")).asString());
    enableButtons(true);
}

void Tvkd_cheque::forgetBankAndPeriod() {
    banco->clear();
    des_ban->clear();
    dat1->setText(QString());
    dat2->setText(QString());
    enableButtons(false);
}

void Tvkd_cheque::todas_as_empresasClick() {
    ReportDialog::todas_as_empresasClick();
    // A bank belongs to its registry company: the new one's must be chosen.
    forgetBankAndPeriod();
}

void Tvkd_cheque::done(int result) {
    // Done before the base class ends the dialog, with the same reset as a change of company.
    vkd::ui::guard([this] { forgetBankAndPeriod(); });
    ReportDialog::done(result);
}

bool Tvkd_cheque::analytic() const { return rel1->isChecked(); }

// With the box unticked this is false for every cheque, reconciled or not.
bool Tvkd_cheque::leftOut(const IssuedCheque& cheque) const { return nao->isChecked() && cheque.reconciled; }

// Reads the cheques afresh with the fields' present values and keeps their order; those kept are
// moved out of the first list, which is then discarded.
std::vector<IssuedCheque> Tvkd_cheque::listedCheques() const {
    std::vector<IssuedCheque> all = readIssuedCheques(banco->text(), dat1->text(), dat2->text());
    std::vector<IssuedCheque> listed;
    for (IssuedCheque& c : all)
        if (!leftOut(c)) listed.push_back(std::move(c));
    return listed;
}

QString Tvkd_cheque::textTitle() const {
    // The bank's name is fitted to 30 characters to hold the title to a steady length.
    return QStringLiteral("CHEQUES EMITIDOS - BANCO: ") + banco->text() + u' ' + Completa_Espacos(des_ban->text(), 30);
}

void Tvkd_cheque::graphicOutput(Destination destination) {
    // The report is given the dialog itself rather than a copy of its choices.
    Tqr_cheque report(*this);
    present(report.Relat, destination, vkd::report::PreviewMode::Modeless);
}

void Tvkd_cheque::textOutput(Destination destination) {
    const std::vector<IssuedCheque> cheques = readIssuedCheques(banco->text(), dat1->text(), dat2->text());
    // Taken once, so that lines and total keep one layout for the whole run.
    const bool wide = analytic();
    TextReportWriter w(TextReportWriter::usual(kExtension), [this](int page) { return Cabecalho(page); },
                       [this](int page) { showPage(page); });
    Money total;
    w.start();
    for (const IssuedCheque& c : cheques) {
        // The page check comes first, also for a cheque then left out.
        w.checkPage();
        if (leftOut(c)) continue;
        w.line(wide ? analyticLine(c) : summaryLine(c));
        // Reached after the test above, so the total covers the printed cheques and not those left
        // out.
        total += c.amount;
    }
    w.line(QStringLiteral(" "));
    // The indents are the widths that precede the amount in the two line layouts, 74 and 63, which
    // puts the total under its column.
    w.line(wide ? QString(74, u' ') + Formata_Valor(total, 10) : QString(63, u' ') + Formata_Valor(total, 12));
    w.finish();
    // Set before delivery from the same box that chose the control string in the heading, so both
    // agree on the print mode.
    condensado = impressao->isChecked();
    deliverText(w.written(), destination, 1);
}

QStringList Tvkd_cheque::Cabecalho(int page) const {
    const bool wide = analytic();
    // Width, column heads and lines depend on the same choice of layout and must be changed
    // together.
    return standardPageHeader(wide ? kAnalyticWidth : kSummaryWidth, controlString(impressao->isChecked()),
                              textTitle(), page, wide ? kAnalyticHeads : kSummaryHeads, vkd::now().date());
}
