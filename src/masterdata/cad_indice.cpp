/*
 * Maintains a VKDCADINDICE row, a code and its description, through the hooks it overrides from
 * RegistryForm. Leaving the code field and the look-up's callback both run codExit, which hands
 * over to keyExit. keyText decides what counts as a key and filters out the local currency; the
 * writes then work from loadedKey() and not from the field.
 */
#include "masterdata/cad_indice.h"

#include "masterdata/LookupCallers.h"
#include "masterdata/RecordSql.h"
#include "masterdata/Widgets.h"
#include "platform/db/Query.h"
#include "shell/CharEdit.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace vkd::masterdata;

namespace {

// Used by the writes only; the SELECT in loadRecord names the table itself.
const QString kTable = QStringLiteral("VKDCADINDICE");
const QString kLocalCurrency = QStringLiteral("00");

}  // namespace

TT_cad_indice::TT_cad_indice(QWidget* parent)
    : RegistryForm(QStringLiteral("T_cad_indice"), QStringLiteral("Cadastro de Indices Econômicos"),
                   {.includeClears = false, .deleteClears = false}, parent),
      cod(named(new TTextEdit(this), "cod")),
      BitBtn2(speedButton(QStringLiteral("Consulta Cadastro de Indices"), this)),
      des(named(new QLineEdit(this), "des")) {
    cod->setMaxLength(2);
    des->setMaxLength(20);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Código:"), inRow({cod, BitBtn2}));
    fields->addRow(QStringLiteral("Descrição:"), des);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttonRow());
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setKeyField(cod);

    onExit(cod, [this] { codExit(); });
    setLookup(cod, [this] { BitBtn2Click(); });
    setLookupButton(BitBtn2, [this] { BitBtn2Click(); });
    // BitBtn2Click opens the look-up with this same name and letter, so the two must agree.
    LookupCallers::registerCaller(QStringLiteral("T_con_indice"), u'A', cod, [this] { codExit(); }, des);
}

void TT_cad_indice::codExit() { keyExit(); }

void TT_cad_indice::BitBtn2Click() {
    if (!openLookup(QStringLiteral("T_con_indice"), u'A', this)) cod->setFocus();
}

QString TT_cad_indice::keyText() const {
    const QString code = cod->text().trimmed();
    // The reserved code gives the same empty key as a blank field. The comparison is on trimmed
    // text: "00" is caught, while "0" passes as an ordinary code.
    return code == kLocalCurrency ? QString() : code;
}

bool TT_cad_indice::loadRecord(const QString& key) {
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT CI_DES FROM VKDCADINDICE WHERE CI_COD = :COD"));
    q.bind(QStringLiteral("COD"), key);
    q.open();
    // Returns before touching the description, so a code not found leaves the field's text
    // standing.
    if (q.eof()) return false;
    des->setText(q.fieldByName(QStringLiteral("CI_DES")).asString());
    return true;
}

// CI_OBS has no field on this form, so a new row gets an empty text there. updateRecord leaves the
// column out and so keeps whatever it holds.
void TT_cad_indice::insertRecord() {
    insertRow(kTable, {{QStringLiteral("CI_COD"), loadedKey()},
                       {QStringLiteral("CI_DES"), des->text()},
                       {QStringLiteral("CI_OBS"), QString()}});
}

int TT_cad_indice::updateRecord() {
    return updateRows(kTable, {{QStringLiteral("CI_DES"), des->text()}}, {{QStringLiteral("CI_COD"), loadedKey()}});
}

void TT_cad_indice::deleteRecord() { deleteRows(kTable, {{QStringLiteral("CI_COD"), loadedKey()}}); }

void TT_cad_indice::clearFields() {
    cod->clear();
    des->clear();
}
