/*
 * Runs the supplier listing dialog and writes its text form. Activation checks that ESTFORNE holds
 * something to list; the type and situation are read from the widgets when needed, not stored. For
 * text, openSuppliers builds the query and textOutput walks it in code order, passing lines to a
 * writer that calls back for page headers. For graphics, the dialog itself is handed to one of two
 * report forms.
 */
#include "reports/R_forne.h"

#include "platform/core/Clock.h"
#include "platform/db/Query.h"
#include "reports/TextReport.h"
#include "reports/uqr_fornec1.h"
#include "reports/uqr_fornec2.h"
#include "shell/Generic.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace vkd::reports;

const QString Tvkd_forn::kCaption = QStringLiteral("Emissão do Cadastro de Fornecedores");
const QString Tvkd_forn::kExtension = QStringLiteral("005");
const QString Tvkd_forn::kColumnHeads = QStringLiteral(
    "CODIGO DESCRICAO                                CONT CNPJ               INSC EST       TELEFONE       S CONTATO");
const QString Tvkd_forn::kAddressHeads = QStringLiteral(
    "       ENDERECO                                 BAIRRO               CIDADE                  CEP  ");

Tvkd_forn::Tvkd_forn(QWidget* parent) : ListingDialog(kCaption, Paths::GraphicAndText, parent) {
    setObjectName(QStringLiteral("vkd_forn"));
    auto* row = new QHBoxLayout;
    body()->addLayout(row);
    // The buttons are picked by position, so reordering these lists would swap tipo1 and tipo2 and
    // invert complete().
    const auto tipos = radioGroup(QStringLiteral(" Tipo "), {QStringLiteral("tipo1"), QStringLiteral("tipo2")},
                                  {QStringLiteral("Relatório Simples"), QStringLiteral("Relatório Completo")}, row);
    tipo1 = tipos[0];
    tipo2 = tipos[1];

    auto* situacao = new QGroupBox(QStringLiteral(" Situação "), this);
    auto* box = new QVBoxLayout(situacao);
    si = new QComboBox(situacao);
    si->setObjectName(QStringLiteral("si"));
    si->addItems({QStringLiteral("<todos>"), QStringLiteral("Cancelado"), QStringLiteral("Liberado"),
                  QStringLiteral("Suspenso")});
    box->addWidget(si);
    row->addWidget(situacao);
}

void Tvkd_forn::FormActivate() {
    ListingDialog::FormActivate();
    vkd::db::Query q;
    // MAX gives one row even on an empty table, with a null F_CO, so the value and not the row
    // count shows whether a supplier exists.
    q.add(QStringLiteral("SELECT MAX(F_CO) AS F_CO FROM ESTFORNE"));
    enableWhenListed(q);
}

bool Tvkd_forn::complete() const { return tipo2->isChecked(); }

// The first character decides: '<' means no filter, otherwise the initial is compared with F_SI,
// so "Cancelado" gives "C". An entry added to si needs an initial equal to its stored letter.
QString Tvkd_forn::situation() const {
    const QString item = si->currentText();
    return item.startsWith(u'<') ? QString() : item.left(1);
}

// Clears the query first, so a used one can be passed in, and hands it back open. The WHERE line
// and its parameter are added together, since SI exists in the text only when a letter was chosen.
void Tvkd_forn::openSuppliers(vkd::db::Query& q) const {
    q.clear();
    q.add(QStringLiteral("SELECT F_CO, F_NO, F_FA, F_CG, F_IE, F_TE, F_CT, F_CC, F_EN, F_BA, F_CI, F_CE, F_UF,"));
    q.add(QStringLiteral("       F_EMAIL, F_SI FROM ESTFORNE"));
    const QString letter = situation();
    if (!letter.isEmpty()) {
        q.add(QStringLiteral("WHERE F_SI = :SI"));
        q.bind(QStringLiteral("SI"), letter);
    }
    q.add(QStringLiteral("ORDER BY F_CO"));
    q.open();
}

// The digit count picks the format, so stored punctuation does not matter: "12345678000199" has 14
// digits and becomes "12.345.678/0001-99"; "12345678901" has 11 and becomes "123.456.789-01". With
// another count the trimmed text is kept, punctuation included.
QString Tvkd_forn::documentColumn(const QString& F_CG) {
    const QString stored = F_CG.trimmed();
    if (stored.isEmpty()) return QString(19, u' ');
    QString digits;
    for (const QChar c : stored)
        if (c.isDigit()) digits += c;
    QString shown = stored;
    if (digits.size() == 14)
        shown = digits.mid(0, 2) + u'.' + digits.mid(2, 3) + u'.' + digits.mid(5, 3) + u'/' + digits.mid(8, 4) + u'-' +
                digits.mid(12, 2);
    else if (digits.size() == 11)
        shown = digits.mid(0, 3) + u'.' + digits.mid(3, 3) + u'.' + digits.mid(6, 3) + u'-' + digits.mid(9, 2);
    return Completa_Espacos(shown, 18) + u' ';
}

void Tvkd_forn::graphicOutput(Destination destination) {
    if (complete()) {
        Tqr_fornec2 report(*this);
        present(report.Relat, destination);
    } else {
        Tqr_fornec1 report(*this);
        present(report.Relat, destination);
    }
}

void Tvkd_forn::textOutput(Destination destination) {
    vkd::db::Query q;
    openSuppliers(q);
    const bool full = complete();
    auto f = [&q](const char* name) { return q.fieldByName(QString::fromLatin1(name)).asString(); };

    TextReportWriter w(TextReportWriter::usual(kExtension), [this](int page) { return Cabecalho(page); },
                       [this](int page) { showPage(page); });
    w.start();
    for (; !q.eof(); q.next()) {
        // Called once per supplier, before its first line, so no check falls between the three
        // lines of a complete entry.
        w.checkPage();
        const QString situacao = f("F_SI").left(1);
        // With a six-character code and values within their widths, the name starts at offset 7
        // and the contact at 104, so the cut at 131 leaves the contact 27 characters. An empty
        // situation becomes one blank to keep the contact in its column.
        const QString first = f("F_CO") + u' ' + Completa_Espacos(f("F_NO"), 40) + u' ' +
                              Completa_Espacos(f("F_CC"), 4) + u' ' + documentColumn(f("F_CG")) +
                              Completa_Espacos(f("F_IE"), 15) + u' ' + Completa_Espacos(f("F_TE"), 13) + u' ' +
                              (situacao.isEmpty() ? QStringLiteral(" ") : situacao) + u' ' + f("F_CT");
        w.line(first.left(131));
        if (full) {
            // Seven blanks put the address under the name. The city is cut to 18 before it is
            // filled, so a long one cannot push F_CE to the right.
            w.line(QString(7, u' ') + Completa_Espacos(f("F_EN"), 40) + u' ' + Completa_Espacos(f("F_BA"), 20) + u' ' +
                   Completa_Espacos(f("F_CI").left(18), 18) + u' ' + Completa_Espacos(f("F_CE"), 8));
            w.line(QString(kWidth, u'-'));
        }
    }
    w.finish();
    condensado = impressao->isChecked();
    deliverText(w.written(), destination, 1);
}

QStringList Tvkd_forn::Cabecalho(int page) const {
    const QDateTime now = vkd::now();
    QStringList lines{
        controlString(impressao->isChecked()),
        Completa_Espacos(nome_empresa, 40) + QString(74, u' ') + now.toString(QStringLiteral("dd/MM/yyyy")),
        Completa_Espacos(QStringLiteral("CONTAS A PAGAR"), 116) + now.toString(QStringLiteral("hh:mm:ss")),
        Completa_Espacos(QStringLiteral("FORNECEDORES"), 116) + QStringLiteral("Pag ") + pageNumberText(page),
        kColumnHeads,
    };
    if (complete()) lines << kAddressHeads;
    lines << QString(kWidth, u'-');
    return lines;
}
