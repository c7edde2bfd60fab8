/*
 * Offers three orders for a documents report and turns the chosen one into a sort list for the
 * query filter. The base dialog holds the fields and the period; selection() takes its filter and
 * adds the columns from sorts(). Both output paths end in the same graphic report, built anew for
 * each request.
 */
#include "reports/u_doc_substituidos.h"

#include "reports/uqr_substituidos.h"

using namespace vkd::reports;

const QString Tvkd_doc_substituidos::kCaption = QStringLiteral("Emissão de Documentos x Substituidos ");

// The rows match the order list given to the base constructor, position by position: 0 Fornecedor,
// 1 Digitação, 2 Vencimento. A new order needs an entry in both places.
const std::vector<QStringList>& Tvkd_doc_substituidos::sorts() {
    static const std::vector<QStringList> table{
        {QStringLiteral("D_EMP"), QStringLiteral("D_FOR"), QStringLiteral("D_DOC")},
        {QStringLiteral("D_EMP"), QStringLiteral("D_DIG"), QStringLiteral("D_FOR"), QStringLiteral("D_DOC")},
        {QStringLiteral("D_EMP"), QStringLiteral("D_VEN"), QStringLiteral("D_FOR")},
    };
    return table;
}

Tvkd_doc_substituidos::Tvkd_doc_substituidos(QWidget* parent)
    : DocumentsDialog(kCaption, Paths::GraphicAndText,
                      {QStringLiteral("ordem1"), QStringLiteral("ordem2"), QStringLiteral("ordem4")},
                      {{QStringLiteral("Fornecedor"), QStringLiteral("D_VEN"), QStringLiteral("Vencimento Inicial:"),
                        QStringLiteral("Vencimento Final:")},
                       {QStringLiteral("Digitação"), QStringLiteral("D_DIG"), QStringLiteral("Digitação Inicial:"),
                        QStringLiteral("Digitação Final:")},
                       {QStringLiteral("Vencimento"), QStringLiteral("D_VEN"), QStringLiteral("Vencimento Inicial:"),
                        QStringLiteral("Vencimento Final:")}},
                      DocumentSituation::Both, parent) {
    setObjectName(QStringLiteral("vkd_doc_substituidos"));
}

void Tvkd_doc_substituidos::todas_as_empresasClick() {
    DocumentsDialog::todas_as_empresasClick();
    forgetPeriodAndSupplier();
}

DocumentFilter Tvkd_doc_substituidos::selection() const {
    DocumentFilter f = filter();
    // order() must lie between 0 and 2, since the index is not checked. Position 2 belongs to the
    // button named ordem4.
    f.sort = sorts()[size_t(order())];
    return f;
}

void Tvkd_doc_substituidos::graphicOutput(Destination destination) {
    Tqr_substituidos report(*this);
    present(report.Relat, destination, vkd::report::PreviewMode::Modeless);
}

// The report has no text form: the output options are shown, not read.
void Tvkd_doc_substituidos::textOutput(Destination destination) { graphicOutput(destination); }
