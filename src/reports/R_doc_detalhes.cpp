/*
 * Lists instalments with principal, discount, interest, fine and net total, grouped by supplier,
 * typing date or due date. The order chosen in the dialog picks an entry of orderings(), which
 * supplies the group key, the titles and the sort, and selection() joins that sort to the dialog's
 * filter. The text path loads the selected rows, writes a line for each and a subtotal where the
 * key changes, so it depends on the sort bringing equal keys together. The graphic path presents
 * the member form qr_doc_detalhes.
 */
#include "reports/R_doc_detalhes.h"

#include "platform/core/Clock.h"
#include "platform/db/Query.h"
#include "reports/TextReport.h"
#include "shell/Generic.h"

#include <QCheckBox>
#include <QVBoxLayout>

using namespace vkd::reports;
using vkd::Money;
using vkd::report::Row;

const QString Tvkd_doc_detalhes::kCaption = QStringLiteral("Emissão de Documentos - Detalhes");
const QString Tvkd_doc_detalhes::kExtension = QStringLiteral("006");
const QString Tvkd_doc_detalhes::kColumnHeads = QStringLiteral(
    "FORNEC DESCRICAO                        DOCUMENTO  VENCIMEN   PAGAMENT      PRINCIPAL   DESCONTO JUROS/MORA      "
    "MULTA        TOTAL");

namespace {

// The four sums of a group or of the report.
struct Sums {
    Money value, discounts, additions, advances;

    void add(const Row& r) {
        value += vkd::report::toMoney(r.value(QStringLiteral("D_VAL")));
        discounts += vkd::report::toMoney(r.value(QStringLiteral("D_DSC")));
        additions += vkd::report::toMoney(r.value(QStringLiteral("D_JUR")));
        advances += vkd::report::toMoney(r.value(QStringLiteral("D_MUL")));
    }
    Money total() const { return value - discounts + additions - advances; }
    // The amount columns 74-131 of a document, subtotal or total line.
    QString columns() const {
        // Widths 12, 10, 10, 10 and 12 with four spaces make 58 characters; after the 73 of the
        // document columns or of a padded label they fill the 131 of kWidth.
        return Formata_Valor(value, 12) + u' ' + Formata_Valor(discounts, 10) + u' ' + Formata_Valor(additions, 10) +
               u' ' + Formata_Valor(advances, 10) + u' ' + Formata_Valor(total(), 12);
    }
};

QString text(const Row& r, const char* column) { return r.value(QString::fromLatin1(column)).toString(); }
QString dateText(const Row& r, const char* column) { return documentDate(r, QString::fromLatin1(column)); }

// Must keep the sequence of orderings() and of the radio names passed by the constructor, since
// they are matched by position. The supplier order carries D_VEN and the due date labels, like the
// due date order.
std::vector<DocumentsDialog::Order> dialogOrders() {
    const QString venc1 = QStringLiteral("Vencimento Inicial:"), venc2 = QStringLiteral("Vencimento Final:");
    return {{QStringLiteral("Fornecedor"), QStringLiteral("D_VEN"), venc1, venc2},
            {QStringLiteral("Digitação"), QStringLiteral("D_DIG"), QStringLiteral("Digitação Inicial:"),
             QStringLiteral("Digitação Final:")},
            {QStringLiteral("Vencimento"), QStringLiteral("D_VEN"), venc1, venc2}};
}

}  // namespace

const std::vector<Tvkd_doc_detalhes::Ordering>& Tvkd_doc_detalhes::orderings() {
    // Each sort puts keyColumn right after D_EMP. A sort that scattered equal keys would make
    // textOutput print several subtotals for one group, because it compares a row only with the
    // group before it.
    static const std::vector<Ordering> table{
        {QStringLiteral("D_FOR"), QStringLiteral("TITULOS POR FORNECEDOR"), QStringLiteral("TÍTULO - POR FORNECEDOR"),
         {QStringLiteral("D_EMP"), QStringLiteral("D_FOR"), QStringLiteral("D_DOC")},
         [](const Row& r) {
             return QStringLiteral("TOTAL DO FORNECEDOR ") + text(r, "D_FOR") + QStringLiteral(" - ") + text(r, "F_NO");
         }},
        {QStringLiteral("D_DIG"), QStringLiteral("TITULOS POR DATA DE DIGITACAO"), QStringLiteral("TÍTULO - POR DIGITAÇÃO"),
         {QStringLiteral("D_EMP"), QStringLiteral("D_DIG"), QStringLiteral("D_FOR"), QStringLiteral("D_DOC")},
         [](const Row& r) { return QStringLiteral("TOTAL DAS DIGITAÇÕES EM ") + dateText(r, "D_DIG"); }},
        {QStringLiteral("D_VEN"), QStringLiteral("TITULOS POR DATA DE VENCIMENTO"),
         QStringLiteral("TÍTULO - POR VENCIMENTO"),
         {QStringLiteral("D_EMP"), QStringLiteral("D_VEN"), QStringLiteral("D_FOR")},
         [](const Row& r) { return QStringLiteral("TOTAL DOS VENCIMENTOS EM ") + dateText(r, "D_VEN"); }},
    };
    return table;
}

Tvkd_doc_detalhes::Tvkd_doc_detalhes(QWidget* parent)
    : DocumentsDialog(kCaption, Paths::GraphicAndText,
                      {QStringLiteral("ordem1"), QStringLiteral("ordem2"), QStringLiteral("ordem4")}, dialogOrders(),
                      DocumentSituation::Both, parent),
      qr_doc_detalhes(*this) {
    setObjectName(QStringLiteral("vkd_doc_detalhes"));
    // Member initializers run before this body, so qr_doc_detalhes was constructed with this
    // dialog while `apres` was still unset; its constructor must not use the checkbox.
    apres = new QCheckBox(QStringLiteral("Apresentar Descrição/CNPJ/Banco"), this);
    apres->setObjectName(QStringLiteral("apres"));
    body()->addWidget(apres);
    impressao->setChecked(false);
}

void Tvkd_doc_detalhes::todas_as_empresasClick() {
    DocumentsDialog::todas_as_empresasClick();
    forgetPeriodAndSupplier();
}

DocumentFilter Tvkd_doc_detalhes::selection(bool graphic) const {
    DocumentFilter f = filter();
    // Only the graphic path can leave substituted instalments out, depending on the company name,
    // so for such a company the two paths may list different rows and totals.
    f.withoutSubstituted = graphic && leavesOutSubstituted(nome_empresa.str());
    f.sort = ordering().sort;
    return f;
}

void Tvkd_doc_detalhes::graphicOutput(Destination destination) {
    // The form is a member, so Relat still exists after this call returns with a modeless preview
    // open.
    present(qr_doc_detalhes.Relat, destination, vkd::report::PreviewMode::Modeless);
}

void Tvkd_doc_detalhes::textOutput(Destination destination) {
    vkd::db::Query q;
    openDocuments(q, selection(false));
    const std::vector<Row> rows = documentRows(q);
    const QString keyColumn = ordering().keyColumn;
    auto key = [&keyColumn](const Row& r) { return groupKeyText(r, keyColumn); };
    auto sumLine = [](const QString& label, const Sums& s) { return Completa_Espacos(label, 73) + s.columns(); };
    const QString subtotalLabel = QStringLiteral("       SubTotal");

    TextReportWriter w(TextReportWriter::usual(kExtension), [this](int page) { return Cabecalho(page); },
                       [this](int page) { showPage(page); });
    // Every sum starts again where the key changes; a group whose principal
    // sums to zero prints no subtotal, and its amounts go into no other.
    QString current = rows.empty() ? QString() : key(rows.front());
    Sums group, grand;
    w.start();
    for (const Row& r : rows) {
        w.checkPage();
        // The break comes before the row is added, so the row counts in the group it opens and not
        // in the one just closed.
        if (const QString k = key(r); k != current) {
            if (!group.value.isZero()) w.line(sumLine(subtotalLabel, group));
            group = Sums();
            current = k;
        }
        // A document line is a Sums of one row, so its net total follows the same formula as the
        // subtotals.
        Sums one;
        one.add(r);
        w.line(Completa_Espacos(text(r, "D_FOR"), 6) + u' ' + Completa_Espacos(text(r, "FORNEC"), 32) + u' ' +
               Completa_Espacos(text(r, "D_DOC"), 10) + u' ' + Completa_Espacos(dateText(r, "D_VEN"), 10) + u' ' +
               Completa_Espacos(dateText(r, "D_PAG"), 10) + u' ' + one.columns());
        group.add(r);
        grand.add(r);
    }
    // The last group has no following row to close it.
    if (!group.value.isZero()) w.line(sumLine(subtotalLabel, group));
    // With no rows, or a principal not above zero, the total line is left out; the blank line is
    // written either way.
    if (grand.value > Money()) w.line(sumLine(QStringLiteral("       TOTALIZACAO"), grand));
    w.line(QStringLiteral(" "));
    w.finish();
    condensado = impressao->isChecked();
    deliverText(w.written(), destination, 1);
}

QStringList Tvkd_doc_detalhes::Cabecalho(int page) const {
    return standardPageHeader(kWidth, controlString(impressao->isChecked()), ordering().textTitle, page, kColumnHeads,
                              vkd::now().date());
}
