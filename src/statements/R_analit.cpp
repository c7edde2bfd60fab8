/*
 * Runs the dialog of the analytic report: it collects accounts, dates, suppliers and options, and
 * sends the movements to the graphic report or to a text file. The two output buttons stay
 * disabled until both dates are filled, and a change of company or the end of the dialog empties
 * the accounts and dates again. For the text, filter() gathers the fields at the moment of output,
 * and textOutput walks the movements once, writing headings, lines and running totals as it goes,
 * with Cabecalho giving the page heads.
 */
#include "statements/R_analit.h"

#include "platform/core/Clock.h"
#include "platform/db/Query.h"
#include "platform/ui/MaskedEdit.h"
#include "reports/QueryRows.h"
#include "reports/TextReport.h"
#include "shell/CharEdit.h"
#include "shell/Data.h"
#include "shell/Generic.h"
#include "statements/StatementTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using namespace vkd::reports;
using namespace vkd::statements;
using vkd::Money;

const QString Tvkd_analit::kExtension = QStringLiteral("009");

namespace {

// Returns the widget in its own type, so it can be created, named and stored in one expression.
template <class W>
W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

}  // namespace

Tvkd_analit::Tvkd_analit(QWidget* parent)
    : ReportDialog(texts::AnaliticoCaption, Paths::GraphicAndText, parent), qr_analit(*this) {
    setObjectName(QStringLiteral("vkd_analit"));
    addCompanyList();

    auto* filtro = new QGroupBox(QStringLiteral(" Filtro "), this);
    auto* grid = new QGridLayout(filtro);
    conta1 = named(accountEdit(), "conta1");
    conta2 = named(accountEdit(), "conta2");
    dat1 = named(new TDataEdit(this), "dat1");
    dat2 = named(new TDataEdit(this), "dat2");
    fornec1 = named(supplierEdit(), "fornec1");
    fornec2 = named(supplierEdit(), "fornec2");
    // The look-up buttons take the edits as arguments, so the edits have to exist by now.
    item1 = named(lookupButton(conta1, QStringLiteral("T_contas2"), u'D', texts::ConsultaConta, conta2), "item1");
    item2 = named(lookupButton(conta2, QStringLiteral("T_contas2"), u'E', texts::ConsultaConta, dat1), "item2");
    SpeedButton1 = named(lookupButton(fornec1, QStringLiteral("T_fornec2"), u'L', texts::ConsultaFornecedor),
                         "SpeedButton1");
    SpeedButton2 = named(lookupButton(fornec2, QStringLiteral("T_fornec2"), u'M', texts::ConsultaFornecedor),
                         "SpeedButton2");

    struct Line {
        const char* caption;
        QWidget* field;
        QWidget* button;
    };
    const Line lines[] = {{"Conta Inicial:", conta1, item1},          {"Conta Final:", conta2, item2},
                          {"Data Inicial:", dat1, nullptr},           {"Data Final:", dat2, nullptr},
                          {"Fornecedor Inicial:", fornec1, SpeedButton1}, {"Fornecedor Final:", fornec2, SpeedButton2}};
    for (TTextEdit* e : {conta1, conta2}) e->setFixedWidth(70);
    for (QWidget* e : {static_cast<QWidget*>(dat1), static_cast<QWidget*>(dat2)}) e->setFixedWidth(90);
    for (QWidget* e : {static_cast<QWidget*>(fornec1), static_cast<QWidget*>(fornec2)}) e->setFixedWidth(80);
    int row = 0;
    for (const Line& l : lines) {
        grid->addWidget(new QLabel(QString::fromUtf8(l.caption), filtro), row, 0);
        auto* cell = new QHBoxLayout;
        cell->addWidget(l.field);
        if (l.button) cell->addWidget(l.button);
        cell->addStretch();
        grid->addLayout(cell, row, 1);
        ++row;
    }
    totalizar = named(new QCheckBox(QStringLiteral("Totalizar por Conta"), filtro), "totalizar");
    totalizar->setChecked(true);
    contas = named(new QComboBox(filtro), "contas");
    // filter() goes by the index: 0 revenue, 1 expense, 2 both. A new entry or another order needs
    // a change there too.
    contas->addItems({texts::ContasDeReceita, texts::ContasDeDespesa, texts::ContasDeReceitaEDespesa});
    contas->setCurrentIndex(1);
    grid->addWidget(totalizar, row++, 1);
    grid->addWidget(contas, row, 1);
    body()->addWidget(filtro);

    visualizar->setEnabled(false);
    imprimir->setEnabled(false);
    onExit(dat1, [this] { dat1Exit(); });
    onExit(dat2, [this] { dat1Exit(); });

    const QWidget* order[] = {conta1,   conta2,   dat1,     dat2,      fornec1,    fornec2, totalizar,
                              contas,   tipo_imp, impressao, visualizar, imprimir, cancelar};
    // setTabOrder places the second widget after the first, so the pairs must run in sequence:
    // conta1 to conta2, then conta2 to dat1, and so on.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(const_cast<QWidget*>(order[i - 1]), const_cast<QWidget*>(order[i]));
}

// Tests whether something was typed, by comparing with the mask text of an empty edit. The texts
// themselves go to filter() unchanged.
void Tvkd_analit::dat1Exit() {
    const bool filled = dat1->text().trimmed() != TDataEdit::kEmptyText.trimmed() &&
                        dat2->text().trimmed() != TDataEdit::kEmptyText.trimmed();
    visualizar->setEnabled(filled);
    imprimir->setEnabled(filled);
}

void Tvkd_analit::todas_as_empresasClick() {
    ReportDialog::todas_as_empresasClick();
    forgetRangeAndPeriod();
}

void Tvkd_analit::done(int result) {
    vkd::ui::guard([this] { forgetRangeAndPeriod(); });
    ReportDialog::done(result);
}

// Suppliers, the totals option and the kind of accounts are kept. The buttons are disabled here
// directly, since dat1Exit runs when a date is left and not when its text is set.
void Tvkd_analit::forgetRangeAndPeriod() {
    for (QLineEdit* e : {static_cast<QLineEdit*>(conta1), static_cast<QLineEdit*>(conta2)}) e->clear();
    dat1->setText(QString());
    dat2->setText(QString());
    visualizar->setEnabled(false);
    imprimir->setEnabled(false);
}

AnalyticFilter Tvkd_analit::filter() const {
    AnalyticFilter f;
    f.company = empresa_atual;
    f.accountFrom = conta1->text();
    f.accountTo = conta2->text();
    f.dateFrom = dat1->text();
    f.dateTo = dat2->text();
    f.supplierFrom = fornec1->text();
    f.supplierTo = fornec2->text();
    // Any index other than 0 or 2, so also no choice at all, means expense accounts.
    f.accounts = contas->currentIndex() == 0   ? AnalyticFilter::Accounts::Revenue
                 : contas->currentIndex() == 2 ? AnalyticFilter::Accounts::Both
                                               : AnalyticFilter::Accounts::Expense;
    return f;
}

void Tvkd_analit::graphicOutput(Destination destination) {
    present(qr_analit.Relat, destination, vkd::report::PreviewMode::Modeless);
}

void Tvkd_analit::textOutput(Destination destination) {
    vkd::db::Query q;
    // The loop compares a row with just the one before it, so it needs the movements in account
    // order; an account that came back later would get a second heading and total.
    openAnalyticMovements(q, filter(), AnalyticListing::Text);
    // The columns found once, not by name on every line.
    const int conta = columnPosition(q, QStringLiteral("M_CON")), descricao = columnPosition(q, QStringLiteral("C_DE")),
              valor = columnPosition(q, QStringLiteral("M_VAL")), data = columnPosition(q, QStringLiteral("M_DAT")),
              banco = columnPosition(q, QStringLiteral("M_BAN")), documento = columnPosition(q, QStringLiteral("M_DOC")),
              historico = columnPosition(q, QStringLiteral("M_DES"));
    auto total = [](const QString& caption, Money m) { return Completa_Espacos(caption, kTotalLabel) + Formata_Valor(m, 14); };

    // Taken once, so a report written across midnight bears one date on its pages.
    const QDate today = vkd::now().date();
    TextReportWriter w(TextReportWriter::usual(kExtension), [this, today](int page) { return Cabecalho(page, today); },
                       [this](int page) { showPage(page); });
    const bool totals = totalizar->isChecked();
    // The whole account code is the key: a five-digit chart keeps 51001 and
    // 51002 apart. A total that is not written is not carried into the next
    // account or group either.
    QString previous;
    // Needed because previous starts empty: a first movement with a blank account code would
    // otherwise look unchanged and get no heading.
    bool any = false;
    Money account, group, grand;
    QString line;  // a movement's line, built in place
    w.start();
    for (; !q.eof(); q.next()) {
        w.checkPage();
        const QString key = q.cell(conta).asString();
        if (!any || key != previous) {
            // The totals belong to the previous account, so they come before the new heading and
            // before previous changes. With 51001 at 100.00, 51002 at 50.00 and then 61001, the
            // change to 51002 writes 100.00; the change to 61001 writes 50.00 for the account and
            // 150.00 for group 51. On the first movement both sums are zero, so the heading is
            // written alone.
            if (totals) {
                if (account > Money()) w.line(total(texts::TotalConta, account));
                account = Money();
                if (previous.left(2) != key.left(2)) {
                    if (group > Money()) w.line(total(texts::TotalGrupoTexto, group));
                    group = Money();
                }
                w.line(key + QString(5, u' ') + q.cell(descricao).asString());
            }
            previous = key;
            any = true;
        }
        const Money value = q.cell(valor).asMoney();
        account += value;
        group += value;
        grand += value;
        line.truncate(0);  // keeps its room for the next line
        line += q.cell(data).asString();
        line += u' ';
        // The columns after the date ask for 3, 10, 39 and 14 characters, each behind one blank,
        // 70 in all.
        appendPadded(line, q.cell(banco).asString(), 3);
        line += u' ';
        appendPadded(line, q.cell(documento).asString(), 10);
        line += u' ';
        appendPadded(line, q.cell(historico).asString(), 39);
        line += u' ';
        line += Formata_Valor(value, 14);
        if (line.size() > kWidth) line.truncate(kWidth);
        w.line(line);
    }
    // No change of account follows the last movement, so its account and group are closed here.
    // Without movements the sums are zero and no total is written.
    if (totals) {
        if (account > Money()) w.line(total(texts::TotalConta, account));
        if (group > Money()) w.line(total(texts::TotalGrupoTexto, group));
        if (grand > Money()) w.line(total(texts::TotalGeralTexto, grand));
    }
    w.finish();
    // Set before the delivery, from the same box whose state Cabecalho puts into the page heads as
    // a control string.
    condensado = impressao->isChecked();
    deliverText(w.written(), destination, 1);
}

QStringList Tvkd_analit::Cabecalho(int page, const QDate& today) const {
    return standardPageHeader(kWidth, controlString(impressao->isChecked()), texts::AnaliticoTituloTexto, page,
                              texts::AnaliticoColunas, today);
}
