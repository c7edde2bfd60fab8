/*
 * Builds the filter dialog for the due-date summary and opens its graphic form. The constructor
 * creates the range fields, the situation list and the type buttons; leaving either date runs
 * dat1Exit, which sets the output buttons again. On output the period is checked once more, then
 * the report receives the dialog itself and can read the choices through detailed(), situation()
 * and the public fields.
 */
#include "reports/R_resumo_por_venc.h"

#include "platform/ui/MaskedEdit.h"
#include "reports/DocumentsDialog.h"
#include "reports/RequiredPeriod.h"
#include "reports/uqr_resumo_por_venc.h"
#include "shell/CharEdit.h"
#include "shell/Data.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace vkd::reports;

const QString Tvkd_resumo_por_venc::kCaption = QStringLiteral("Resumo de Compromissos por Vencimento");

namespace {

// Returns the pointer with its own type, so a field can be created, named and assigned to its
// member in one expression.
template <class W>
W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

}  // namespace

Tvkd_resumo_por_venc::Tvkd_resumo_por_venc(QWidget* parent) : ReportDialog(kCaption, Paths::GraphicOnly, parent) {
    setObjectName(QStringLiteral("vkd_resumo_por_venc"));
    addCompanyList();
    impressao->setChecked(false);

    auto* filtro = new QGroupBox(this);
    auto* grid = new QGridLayout(filtro);
    fornec1 = named(supplierEdit(), "fornec1");
    fornec2 = named(supplierEdit(), "fornec2");
    ban1 = named(codeEdit(3), "ban1");
    ban2 = named(codeEdit(3), "ban2");
    con1 = named(accountEdit(), "con1");
    con2 = named(accountEdit(), "con2");
    dat1 = named(new TDataEdit(this), "dat1");
    dat2 = named(new TDataEdit(this), "dat2");
    // The array order is the order of the grid rows. Adding the fields to the grid also makes
    // filtro their parent widget, even for the dates created with this as parent.
    const std::pair<const char*, QWidget*> rows[] = {
        {"Fornecedor Inicial:", fornec1}, {"Fornecedor Final:", fornec2},  {"Banco Inicial:", ban1},
        {"Banco Final:", ban2},           {"Conta Inicial:", con1},        {"Conta Final:", con2},
        {"Vencimento Inicial:", dat1},    {"Vencimento Final:", dat2},
    };
    int row = 0;
    for (const auto& [caption, field] : rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(caption), filtro), row, 0);
        // The increment sits here, after the label was placed, so caption and field share a row.
        grid->addWidget(field, row++, 1);
        field->setFixedWidth(field == fornec1 || field == fornec2 || field == dat1 || field == dat2 ? 90 : 60);
    }
    grid->setColumnStretch(2, 1);
    body()->addWidget(filtro);
    for (TDataEdit* e : {dat1, dat2}) {
        e->setTag(1);  // left empty it stays empty, and the buttons stay off
        onExit(e, [this] { dat1Exit(); });
    }

    auto* situationBox = new QGroupBox(QStringLiteral("Situação:"), this);
    auto* box = new QVBoxLayout(situationBox);
    situacao = named(new QComboBox(situationBox), "situacao");
    // situation() casts the list index to DocumentSituation, so the order of these texts must
    // follow the enum's values.
    situacao->addItems(DocumentsDialog::kSituations);
    situacao->setCurrentIndex(int(DocumentSituation::Both));
    box->addWidget(situacao);
    body()->addWidget(situationBox);

    const auto tipos = radioGroup(QStringLiteral(" Tipo "), {QStringLiteral("tipo1"), QStringLiteral("tipo2")},
                                  {QStringLiteral("Detalhado por Conta"), QStringLiteral("Resumido")});
    tipo1 = tipos[0];
    tipo2 = tipos[1];
    // Sets the buttons for the dates as they stand at construction, before a field has been left.
    dat1Exit();
}

void Tvkd_resumo_por_venc::dat1Exit() { enableForPeriod(*this, dat1, dat2); }

bool Tvkd_resumo_por_venc::detailed() const { return tipo1->isChecked(); }

DocumentSituation Tvkd_resumo_por_venc::situation() const {
    // currentIndex() is -1 when nothing is selected; the clamp turns that into 0, so the cast
    // receives 0, 1 or 2.
    return DocumentSituation(std::clamp(situacao->currentIndex(), 0, 2));
}

void Tvkd_resumo_por_venc::graphicOutput(Destination destination) {
    // Checks the dates themselves rather than relying on the button state, so no report is built
    // without a full period.
    if (!periodFilled(dat1, dat2)) return;
    Tqr_resumo_por_venc report(*this);
    present(report.Relat, destination);
}
