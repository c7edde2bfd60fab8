/*
 * Collects a warehouse and an entry-date range and writes a fixed-width text listing of the
 * matching ESTENTRA rows, followed by sums per account. dat1Exit turns on the output buttons, but
 * the dates are parsed only when textOutput runs. textOutput walks the rows in supplier order and
 * then runs a second query for the account sums; both queries take their conditions from
 * addInvoiceConditions, so they select by the same rules. Page headings come from Cabecalho,
 * passed to the writer as a callback, which picks the column heads by summaryPages_, a flag that
 * textOutput changes between listing and summary.
 */
#include "reports/r_notas.h"

#include "platform/core/Clock.h"
#include "platform/db/Query.h"
#include "reports/TextReport.h"
#include "shell/Data.h"
#include "shell/Generic.h"
#include "shell/Vkd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <map>
#include <set>

using namespace vkd::reports;
using vkd::Money;

const QString Tvkd_notas::kCaption = QStringLiteral("Emissão de Notas Fiscais Integradas");
const QString Tvkd_notas::kTitle = QStringLiteral("NOTAS FISCAIS NAO INTEGRADAS");
const QString Tvkd_notas::kExtension = QStringLiteral("015");
// These heads sit over the character positions that textOutput builds: D_FOR at 1-6, F_NO at 8-42,
// D_SER at 44-45, D_VAL at 80-94. A width changed there has to be changed here too.
const QString Tvkd_notas::kListingHeads = QStringLiteral(
    "FORNEC DESCRICAO                           SE DOCUMENTO  DIGITACAO  EMISSAO              VALOR  ICMS      I.P.I"
    "   DESCONTO CONTA");
const QString Tvkd_notas::kSummaryHeads = QStringLiteral(
    "CONTA  DESCRICAO                                                                         VALOR            I.P.I"
    "   DESCONTO");

namespace {

template <class W>
W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

struct Sums {
    Money value, ipi, discount;
};

// The invoices waiting for integration: company, warehouse, entry type "0",
// entry-date range, situation "0".
void addInvoiceConditions(vkd::db::Query& q, const QString& warehouse, const QDate& from, const QDate& to) {
    // Both ends of the date range count. The text starts with WHERE, so callers add SELECT and
    // FROM before this call and ORDER BY or GROUP BY after it.
    q.add(QStringLiteral("WHERE D_EMP = :EMP AND D_ALM = :ALM AND D_TIP = :TIP AND D_ENT >= :DAT1 AND D_ENT <= :DAT2"));
    q.add(QStringLiteral("AND D_SIT = :SIT"));
    q.bind(QStringLiteral("EMP"), empresa_atual.str());
    q.bind(QStringLiteral("ALM"), warehouse);
    q.bind(QStringLiteral("TIP"), QStringLiteral("0"));
    q.bind(QStringLiteral("DAT1"), from);
    q.bind(QStringLiteral("DAT2"), to);
    q.bind(QStringLiteral("SIT"), QStringLiteral("0"));
}

// Stops what dat1Exit lets through: that check only sees whether a field is blank, so a 31
// February enables the buttons and ends here in a ConversionError, before any query is opened.
QDate dateOf(const QString& text) {
    const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) throw vkd::ConversionError(QStringLiteral("'%1' não é uma data válida").arg(text.trimmed()));
    return d;
}

// A missing date becomes ten blanks, the width of dd/MM/yyyy, so that the columns after it stay in
// place.
QString shown(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(10, u' '); }

// Value at 80-94, IPI at 102-111, discount at 113-122, after a text of 79.
QString amounts(const QString& lead, const Sums& s) {
    return Completa_Espacos(lead, 79) + Formata_Valor(s.value, 15) + QString(7, u' ') + Formata_Valor(s.ipi, 10) +
           u' ' + Formata_Valor(s.discount, 10);
}

}  // namespace

Tvkd_notas::Tvkd_notas(QWidget* parent) : ReportDialog(kCaption, Paths::TextOnly, parent) {
    setObjectName(QStringLiteral("vkd_notas"));
    addCompanyList();
    todos_os_almox = named(new QComboBox(this), "todos_os_almox");
    todos_os_almox->setFocusPolicy(Qt::ClickFocus);
    body()->addWidget(todos_os_almox);

    auto* periodo = new QGroupBox(QStringLiteral(" Período "), this);
    auto* form = new QFormLayout(periodo);
    dat1 = named(new TDataEdit(periodo), "dat1");
    dat2 = named(new TDataEdit(periodo), "dat2");
    for (TDataEdit* d : {dat1, dat2}) {
        d->setTag(1);
        onExit(d, [this] { dat1Exit(); });
    }
    form->addRow(QStringLiteral("Data Inicial:"), dat1);
    form->addRow(QStringLiteral("Data Final:"), dat2);
    body()->addWidget(periodo);
    resumo = named(new QCheckBox(QStringLiteral("Somente Resumo"), this), "resumo");
    body()->addWidget(resumo);

    visualizar->setEnabled(false);
    imprimir->setEnabled(false);
}

void Tvkd_notas::FormActivate() {
    ReportDialog::FormActivate();
    todos_os_almox->clear();
    // Qt makes the first item added to an empty combo box current, so when no entry matches
    // almox_atual the first warehouse stays selected. Without MenuPrinc the list stays empty and
    // warehouse() falls back to almox_atual.
    if (MenuPrinc) {
        const QComboBox* all = MenuPrinc->todos_os_almox;
        for (int i = 0; i < all->count(); ++i) {
            todos_os_almox->addItem(all->itemText(i));
            if (all->itemText(i).left(3) == almox_atual.str()) todos_os_almox->setCurrentIndex(i);
        }
    }
    dat1->setFocus();
}

QString Tvkd_notas::warehouse() const {
    return todos_os_almox->currentIndex() >= 0 ? todos_os_almox->currentText().left(3) : almox_atual.str();
}

void Tvkd_notas::dat1Exit() {
    // An untouched date mask trims down to slash, two blanks, slash, which is what counts as empty
    // here.
    const bool on = dat1->text().trimmed() != u"/  /" && dat2->text().trimmed() != u"/  /";
    visualizar->setEnabled(on);
    imprimir->setEnabled(on);
}

void Tvkd_notas::done(int result) {
    vkd::ui::guard([this] {
        dat1->setText(QString());
        dat2->setText(QString());
        impressao->setChecked(false);
        visualizar->setEnabled(false);
        imprimir->setEnabled(false);
    });
    ReportDialog::done(result);
}

void Tvkd_notas::textOutput(Destination destination) {
    const QDate from = dateOf(dat1->text()), to = dateOf(dat2->text());
    const QString alm = warehouse();
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT D_FOR, F_NO, D_SER, D_DOC, D_ENT, D_EMI, D_VAL, D_ICM, D_IPI, D_DES, D_CON"));
    q.add(QStringLiteral("FROM ESTENTRA JOIN ESTFORNE ON F_CO = D_FOR"));
    addInvoiceConditions(q, alm, from, to);
    // The conditions fix D_EMP, D_ALM and D_TIP to one value each, so the effective order starts
    // with D_FOR. The supplier totals depend on it: the rows of one supplier must be adjacent.
    q.add(QStringLiteral("ORDER BY D_EMP, D_ALM, D_TIP, D_FOR, D_ENT, D_DOC"));
    q.open();

    // The flag may still be true from an earlier run of the same dialog, and Cabecalho would then
    // put the summary heads over the listing.
    summaryPages_ = false;
    TextReportWriter w(TextReportWriter::usual(kExtension), [this](int page) { return Cabecalho(page); },
                       [this](int page) { showPage(page); });
    w.startWithoutPage();
    showPage(0);
    const bool onlySummary = resumo->isChecked();
    // The blanks bring the total under the value column: 43 + 20 + 6 + 10 = 79 characters, then
    // the amount at 80-94.
    auto supplierLine = [](const QString& supplier, Money total) {
        return QString(43, u' ') + QStringLiteral("Total do Fornecedor ") + Completa_Espacos(supplier, 6) +
               QString(10, u' ') + Formata_Valor(total, 15);
    };
    QString supplier;
    bool first = true;
    Money supplierTotal;
    Sums grand;
    for (; !q.eof(); q.next()) {
        auto field = [&q](const char* name) { return q.fieldByName(QString::fromLatin1(name)); };
        const QString code = field("D_FOR").asString();
        const Money value = field("D_VAL").asMoney();
        if (!onlySummary) {
            w.checkPage();
            if (first) supplier = code;
            // A change of code writes the finished supplier's total before the new row. With
            // supplier 10 at 100 and 50, then supplier 20 at 70, the third row writes 150 for
            // supplier 10 and restarts from zero; the 70 is written after the loop.
            if (code != supplier) {
                w.line(supplierLine(supplier, supplierTotal));
                supplier = code;
                supplierTotal = Money();
            }
            w.line(Completa_Espacos(code, 6) + u' ' + Completa_Espacos(field("F_NO").asString(), 35) + u' ' +
                   Completa_Espacos(field("D_SER").asString(), 2) + u' ' + Completa_Espacos(field("D_DOC").asString(), 10) +
                   u' ' + shown(field("D_ENT").asDate()) + u' ' + shown(field("D_EMI").asDate()) + u' ' +
                   Formata_Valor(value, 15) + u' ' + Formata_Valor(field("D_ICM").asMoney(), 5) + u' ' +
                   Formata_Valor(field("D_IPI").asMoney(), 10) + u' ' + Formata_Valor(field("D_DES").asMoney(), 10) +
                   u' ' + field("D_CON").asString().trimmed());
            supplierTotal += value;
        }
        first = false;
        grand.value += value;
        grand.ipi += field("D_IPI").asMoney();
        grand.discount += field("D_DES").asMoney();
    }
    // The last supplier has no following row to close it. The check on the total also keeps an
    // empty result from producing a supplier line.
    if (!onlySummary && supplierTotal > Money()) w.line(supplierLine(supplier, supplierTotal));
    w.line(QStringLiteral(" "));
    w.line(amounts(QStringLiteral("       TOTAL"), grand));

    if (grand.value > Money()) {
        w.line(QStringLiteral(" "));
        // The sums of every account in one statement, then the chart under
        // "001" by code, each four-character code once.
        vkd::db::Query s;
        s.add(QStringLiteral("SELECT D_CON, SUM(D_VAL) AS VAL, SUM(D_IPI) AS IPI, SUM(D_DES) AS DES FROM ESTENTRA"));
        addInvoiceConditions(s, alm, from, to);
        s.add(QStringLiteral("GROUP BY D_CON"));
        s.open();
        std::map<QString, Sums> byAccount;
        for (; !s.eof(); s.next()) {
            // Codes that differ only in surrounding blanks may arrive as separate groups but share
            // one key here, hence the additions instead of assignments.
            Sums& a = byAccount[s.fieldByName(QStringLiteral("D_CON")).asString().trimmed()];
            a.value += s.fieldByName(QStringLiteral("VAL")).asMoney();
            a.ipi += s.fieldByName(QStringLiteral("IPI")).asMoney();
            a.discount += s.fieldByName(QStringLiteral("DES")).asMoney();
        }
        vkd::db::Query c;
        c.add(QStringLiteral("SELECT C_CO, C_DE FROM VKDCONTA WHERE C_EM = :CHART ORDER BY C_CO"));
        c.bind(QStringLiteral("CHART"), QStringLiteral("001"));
        c.open();
        std::set<QString> seen;
        bool pageOpen = false;
        for (; !c.eof(); c.next()) {
            const QString account = c.fieldByName(QStringLiteral("C_CO")).asString().trimmed().left(4);
            // Codes whose third and fourth characters are 00 are passed over: 1100 is dropped,
            // 1101 stays. Of 1101 and 110105, both cut to 1101, only the first in C_CO order
            // counts and supplies the description.
            if (account.mid(2, 2) == u"00" || !seen.insert(account).second) continue;
            if (!pageOpen) {
                // Set before newPage so that the page opened there already carries the account
                // heads.
                summaryPages_ = true;
                w.newPage();
                pageOpen = true;
            } else {
                w.checkPage();
            }
            const auto it = byAccount.find(account);
            if (it == byAccount.end() || it->second.value <= Money()) continue;
            w.line(amounts(Completa_Espacos(account, 4) + QString(3, u' ') +
                               Completa_Espacos(c.fieldByName(QStringLiteral("C_DE")).asString(), 35),
                           it->second));
        }
    }
    w.finish();
    condensado = impressao->isChecked();
    deliverText(w.written(), destination, 1);
}

QStringList Tvkd_notas::Cabecalho(int page) const {
    return standardPageHeader(kWidth, controlString(impressao->isChecked()), kTitle, page,
                              summaryPages_ ? kSummaryHeads : kListingHeads, vkd::now().date());
}
