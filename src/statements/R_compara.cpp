/*
 * Sets three months side by side, as one of three graphic forms or as fixed-width text with
 * subtotals and a total. The widgets hold the choices: source() and competences() read them anew
 * at each call, also for every text page header. competences() throws while a month or year is
 * missing, so both outputs call it first. The text path then sums and prints the rows of
 * compareRows in a single pass.
 */
#include "statements/R_compara.h"

#include "platform/core/Clock.h"
#include "reports/TextReport.h"
#include "shell/Data.h"
#include "shell/Generic.h"
#include "statements/uqr_compara1.h"
#include "statements/uqr_compara2.h"
#include "statements/uqr_compara3.h"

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
using vkd::Money;

const QString Tvkd_compara::kExtension = QStringLiteral("199");
const QStringList Tvkd_compara::kMonths = {
    QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Marco"),    QStringLiteral("Abril"),
    QStringLiteral("Maio"),    QStringLiteral("Junho"),     QStringLiteral("Julho"),    QStringLiteral("Agosto"),
    QStringLiteral("Setembro"), QStringLiteral("Outubro"),  QStringLiteral("Novembro"), QStringLiteral("Dezembro")};

namespace {

template <class W>
W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Makes up kWidth: 1 + 38 + 1 + 15 + 1 + 15 + 1 + 15 + 1 + 19 + 1 = 108. The bars of the rows,
// subtotals, total and header stand in these same columns, so a changed width has to be changed in
// all of them.
const QString kColumnRule = QStringLiteral(
    "|--------------------------------------+---------------+---------------+---------------+-------------------|");
QString closingRule() { return u'|' + QString(Tvkd_compara::kWidth - 2, u'-') + u'|'; }

// An amount asked for at 13 characters, with a blank on either side, fills a 15-dash column. The
// blank on its left comes from the "| " that ends the text before it.
QString amountCell(Money m) { return Formata_Valor(m, 13) + QStringLiteral(" | "); }

QString valueCells(const std::array<Money, 3>& v) {
    return amountCell(v[0]) + amountCell(v[1]) + amountCell(v[2]) + textVariation(v[0], v[1]) +
           textVariation(v[1], v[2]);
}

// Looks at each month by itself, not at the sum: 100, -100 and 0 add up to nothing but still make
// a row worth printing.
bool anyNonZero(const std::array<Money, 3>& v) { return !v[0].isZero() || !v[1].isZero() || !v[2].isZero(); }

}  // namespace

Tvkd_compara::Tvkd_compara(QWidget* parent)
    : ReportDialog(QStringLiteral("Relatório Comparativo Quovantila"), Paths::GraphicAndText, parent) {
    setObjectName(QStringLiteral("vkd_compara"));
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    addCompanyList();
    imprimir->setObjectName(QStringLiteral("Imprimir"));
    cancelar->setObjectName(QStringLiteral("BitBtn2"));

    auto* emissao = new QGroupBox(QStringLiteral(" Emissão "), this);
    auto* el = new QHBoxLayout(emissao);
    datai = named(new TDataEdit(emissao), "datai");
    datai->setFixedWidth(90);
    el->addWidget(new QLabel(QStringLiteral("Data de Emissão:"), emissao));
    el->addWidget(datai);
    el->addStretch();
    body()->addWidget(emissao);

    auto* competencias = new QGroupBox(QStringLiteral(" Competências "), this);
    auto* grid = new QGridLayout(competencias);
    QStringList years;
    // Runs one year past the current one: with a clock in 2024 the list goes from 2010 to 2025.
    for (int y = kFirstYear; y <= vkd::now().date().year() + 1; ++y) years << QString::number(y);
    QComboBox** months[] = {&mes1, &mes2, &mes3};
    QComboBox** yearCombos[] = {&ano1, &ano2, &ano3};
    // The arrays hold the addresses of the member pointers, so the loop sets mes1..mes3 and
    // ano1..ano3 themselves. Filling an empty combo box selects its first item, so the index is
    // put back to -1 afterwards; FormActivate reads that as "no defaults yet".
    for (int i = 0; i < 3; ++i) {
        *months[i] = named(new QComboBox(competencias), QStringLiteral("mes%1").arg(i + 1).toLatin1().constData());
        (*months[i])->addItems(kMonths);
        (*months[i])->setCurrentIndex(-1);
        *yearCombos[i] = named(new QComboBox(competencias), QStringLiteral("ano%1").arg(i + 1).toLatin1().constData());
        (*yearCombos[i])->addItems(years);
        (*yearCombos[i])->setCurrentIndex(-1);
        grid->addWidget(new QLabel(QStringLiteral("%1ª Competência:").arg(i + 1), competencias), i, 0);
        grid->addWidget(*months[i], i, 1);
        grid->addWidget(*yearCombos[i], i, 2);
    }
    body()->addWidget(competencias);

    const auto fonte = radioGroup(QStringLiteral(" Fonte de informações "),
                                  {QStringLiteral("fonte1"), QStringLiteral("fonte2"), QStringLiteral("fonte3")},
                                  {QStringLiteral("Posição Bancária Final"), QStringLiteral("Movimentação da Receita"),
                                   QStringLiteral("Movimentação das Despesas")});
    fonte1 = fonte[0];
    fonte2 = fonte[1];
    fonte3 = fonte[2];
    agrup = named(new QCheckBox(QStringLiteral("Agrupados"), this), "agrup");
    body()->addWidget(agrup);
    // All three buttons share the handler, since moving to fonte2 or fonte3 must close agrup just
    // as fonte1 must open it.
    for (QRadioButton* r : fonte) onClick(r, [this] { fonte1Click(); });

    visualizar->setEnabled(false);
    imprimir->setEnabled(false);
    onExit(datai, [this] { dataiExit(); });

    const QWidget* order[] = {datai, mes1, ano1, mes2, ano2, mes3, ano3, fonte1, fonte2, fonte3, agrup,
                              tipo_imp, impressao, visualizar, imprimir, cancelar};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(const_cast<QWidget*>(order[i - 1]), const_cast<QWidget*>(order[i]));
}

void Tvkd_compara::FormActivate() {
    ReportDialog::FormActivate();
    // True only until setDefaults has run, so activating the dialog again, as after a preview,
    // keeps the date and the months chosen.
    if (mes1->currentIndex() < 0) {
        datai->setText(QString());
        setDefaults();
    }
    // The gate as datai stands: closed on the first activation, and still
    // open after a preview when the date was given.
    dataiExit();
    datai->setFocus();
}

// Proposes the three months before the current one, oldest first. In January 2024 the offsets -3,
// -2 and -1 give October, November and December 2023, so each month needs its own year. Combo
// indexes count from 0, months from 1.
void Tvkd_compara::setDefaults() {
    const QDate today = vkd::now().date();
    QComboBox* months[] = {mes1, mes2, mes3};
    QComboBox* years[] = {ano1, ano2, ano3};
    for (int i = 0; i < 3; ++i) {
        const QDate month = QDate(today.year(), today.month(), 1).addMonths(i - 3);
        months[i]->setCurrentIndex(month.month() - 1);
        years[i]->setCurrentIndex(years[i]->findText(QString::number(month.year())));
    }
}

// Asks only whether something was typed, not whether it is a date. The text report does not print
// datai: its header takes the date from the clock.
void Tvkd_compara::dataiExit() {
    const bool filled = datai->text().trimmed() != TDataEdit::kEmptyText.trimmed();
    visualizar->setEnabled(filled);
    imprimir->setEnabled(filled);
}

// A disabled agrup keeps its check mark; source() therefore looks at agrup only when neither
// fonte2 nor fonte3 is chosen.
void Tvkd_compara::fonte1Click() { agrup->setEnabled(fonte1->isChecked()); }

CompareSource Tvkd_compara::source() const {
    if (fonte2->isChecked()) return CompareSource::Revenue;
    if (fonte3->isChecked()) return CompareSource::Expense;
    return agrup->isChecked() ? CompareSource::Groupers : CompareSource::Banks;
}

// Throws at the first line without a month or a year, naming it by its number from 1. The three
// are not compared with each other, so they may be equal or out of order.
std::array<Competence, 3> Tvkd_compara::competences() const {
    const QComboBox* months[] = {mes1, mes2, mes3};
    const QComboBox* years[] = {ano1, ano2, ano3};
    std::array<Competence, 3> out;
    for (size_t i = 0; i < 3; ++i) {
        if (months[i]->currentIndex() < 0 || years[i]->currentIndex() < 0)
            throw vkd::ConversionError(QStringLiteral("Informe o mês e o ano da %1ª competência.").arg(i + 1));
        out[i] = competence(months[i]->currentIndex() + 1, years[i]->currentText().toInt());
    }
    return out;
}

// Follows the same choice as source(), except that banks and groupers share Tqr_compara1.
void Tvkd_compara::graphicOutput(Destination destination) {
    competences();  // an incomplete competence stops here
    if (fonte2->isChecked()) {
        Tqr_compara2 form(*this);
        present(form.Relat, destination, vkd::report::PreviewMode::Modeless);
    } else if (fonte3->isChecked()) {
        Tqr_compara3 form(*this);
        present(form.Relat, destination, vkd::report::PreviewMode::Modeless);
    } else {
        Tqr_compara1 form(*this);
        present(form.Relat, destination, vkd::report::PreviewMode::Modeless);
    }
}

void Tvkd_compara::textOutput(Destination destination) {
    const std::array<Competence, 3> months = competences();
    const CompareSource src = source();
    const bool accounts = src == CompareSource::Revenue || src == CompareSource::Expense;
    const std::vector<CompareRow> rows = compareRows(src, empresa_atual.str(), empresa_cadastros.str(), months);
    // The chart is read only for accounts, where the subtotals need the descriptions of the
    // groups; banks print no subtotals.
    const std::map<QString, QString> chart = accounts ? chartDescriptions() : std::map<QString, QString>{};

    TextReportWriter::Options options = TextReportWriter::usual(kExtension);
    options.firstLine = 8;
    options.neverEndWithBreak = true;
    TextReportWriter w(options, [this](int page) { return Cabecalho(page); }, [this](int page) { showPage(page); });
    showPage(0);
    // Every page, the first too, opens with its break line and header.
    w.startWithoutPage();

    // Both sums start at zero, and an empty key means that no account row has been seen yet.
    std::array<Money, 3> group{}, total{};
    QString key;
    // Prints the subtotal of the group in key and clears the sums for the next one. The caption is
    // the chart's description of the group's own account: key "03" looks up "0300". A code that is
    // not in the chart leaves the caption blank.
    const auto Total_Grupo = [&] {
        const auto it = chart.find(key + QStringLiteral("00"));
        w.line(QStringLiteral("|      ") + Completa_Espacos(it == chart.end() ? QString() : it->second, 30) +
               QStringLiteral("  | ") + valueCells(group));
        group = {};
        w.line(kColumnRule);
    };
    for (const CompareRow& r : rows) {
        w.checkPage();
        if (accounts) {
            // The first two characters of the code make the group. With 0101, 0102 and 0201, the
            // third row finds "02" against key "01" and prints the subtotal of 01 before its own
            // values are added. Rows of one group must arrive together, or the group would be
            // split over several subtotals.
            const QString prefix = r.code.left(2);
            if (!key.isEmpty() && prefix != key) {
                if (!(group[0] + group[1] + group[2]).isZero()) Total_Grupo();
                // A group that printed no subtotal does not run into the next.
                group = {};
            }
            key = prefix;
        }
        const QString head = accounts ? QStringLiteral("| ") + r.code + u' ' + Completa_Espacos(r.description, 30)
                                      : QStringLiteral("| ") + r.code + QStringLiteral("  ") +
                                            Completa_Espacos(r.description, 30);
        // Stands after the group check on purpose: a row of zeros is not printed, but it still
        // closes the group before it and moves key on.
        if (!anyNonZero(r.values)) continue;
        for (size_t m = 0; m < 3; ++m) {
            group[m] += r.values[m];
            total[m] += r.values[m];
        }
        w.line(head + QStringLiteral("  | ") + valueCells(r.values));
    }
    // The last group has no following row to close it, so its subtotal is printed here.
    if (accounts && !(group[0] + group[1] + group[2]).isZero()) Total_Grupo();
    if (!(total[0] + total[1] + total[2]).isZero()) {
        w.line(QStringLiteral("|      TOTAL                           | ") + valueCells(total));
        w.line(closingRule());
    }
    w.finish();
    condensado = impressao->isChecked();
    deliverText(w.written(), destination, 1);
}

// Each line is built to 108 columns: 2 + 40 + 48 + 18 for the company line, 96 + 10 + 2 for the
// date line. The page line has room for a 4-character number, and the column heads for 8-character
// labels and 3-character abbreviations. It reads the combos again through competences(), so it can
// throw as well.
QStringList Tvkd_compara::Cabecalho(int page) const {
    const std::array<Competence, 3> m = competences();
    static const char* const sourceHeads[] = {
        "|                BANCOS                |               |               |               |      VARIACAO     |",
        "|               RECEITAS               |               |               |               |      VARIACAO     |",
        "|               DESPESAS               |               |               |               |      VARIACAO     |"};
    // Indexes sourceHeads; groupers share the heading of the banks.
    const int which = fonte2->isChecked() ? 1 : fonte3->isChecked() ? 2 : 0;
    return {controlString(impressao->isChecked()),
            closingRule(),
            QStringLiteral("| ") + Completa_Espacos(nome_empresa.str(), 40) + QString(48, u' ') +
                QStringLiteral("TRALVIN SOFTWARE |"),
            Completa_Espacos(QStringLiteral("| QUOVANTILA"), 96) + vkd::now().date().toString(QStringLiteral("dd/MM/yyyy")) +
                QStringLiteral(" |"),
            Completa_Espacos(QStringLiteral("| COMPARATIVO QUOVANTILA"), 98) + QStringLiteral("Pag ") + pageNumberText(page) +
                QStringLiteral(" |"),
            kColumnRule,
            QString::fromLatin1(sourceHeads[which]),
            QStringLiteral("| CODI DESCRICAO                       |    ") + m[0].label() + QStringLiteral("   |    ") +
                m[1].label() + QStringLiteral("   |    ") + m[2].label() + QStringLiteral("   | ") + m[0].abbreviation() +
                u'/' + m[1].abbreviation() + QStringLiteral(" | ") + m[1].abbreviation() + u'/' + m[2].abbreviation() +
                QStringLiteral(" |"),
            kColumnRule};
}
