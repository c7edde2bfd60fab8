/*
 * Maintains a VKDAGRUP row, a code and its description, through the hooks it overrides from
 * RegistryForm. Leaving the code field and the callback registered for the look-up both go through
 * EcodiExit to keyExit. loadRecord takes the key it is given, while insert, update and delete use
 * loadedKey() and not the field's present text.
 */
#include "masterdata/agrupador.h"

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

TT_agrupador::TT_agrupador(QWidget* parent)
    : RegistryForm(QStringLiteral("T_agrupador"), QStringLiteral("Cadastro de Agrupadores de Bancos"),
                   {.includeClears = true, .deleteClears = true}, parent),
      Ecodi(named(new TTextEdit(this), "Ecodi")),
      Edesc(named(new QLineEdit(this), "Edesc")),
      BitBtn2(speedButton(QStringLiteral("Consulta Agrupadores de Bancos"), this)) {
    Ecodi->setMaxLength(3);
    Edesc->setMaxLength(40);
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Código:"), inRow({Ecodi, BitBtn2}));
    fields->addRow(QStringLiteral("Descrição:"), Edesc);
    layout->addLayout(fields);
    layout->addLayout(buttonRow());
    // Set before the form is shown, because changing a window flag on a visible widget hides it.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setKeyField(Ecodi);

    onExit(Ecodi, [this] { EcodiExit(); });
    setLookup(Ecodi, [this] { BitBtn2Click(); });
    setLookupButton(BitBtn2, [this] { BitBtn2Click(); });
    // The name and letter must stay the same as those BitBtn2Click passes to openLookup.
    LookupCallers::registerCaller(QStringLiteral("T_agrupador2"), u'A', Ecodi, [this] { EcodiExit(); }, Edesc);
}

void TT_agrupador::EcodiExit() { keyExit(); }

void TT_agrupador::BitBtn2Click() { openLookup(QStringLiteral("T_agrupador2"), u'A', this); }

QString TT_agrupador::keyText() const { return Ecodi->text(); }

bool TT_agrupador::loadRecord(const QString& key) {
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT A_DES FROM VKDAGRUP WHERE A_COD = :COD"));
    q.bind(QStringLiteral("COD"), key);
    q.open();
    // With no such row the description is left as it was and only the result tells.
    if (q.eof()) return false;
    Edesc->setText(q.fieldByName(QStringLiteral("A_DES")).asString());
    return true;
}

void TT_agrupador::insertRecord() {
    insertRow(QStringLiteral("VKDAGRUP"), {{QStringLiteral("A_COD"), loadedKey()}, {QStringLiteral("A_DES"), Edesc->text()}});
}

int TT_agrupador::updateRecord() {
    // A_COD only selects the row, so an update changes the description and cannot renumber a
    // grouper.
    return updateRows(QStringLiteral("VKDAGRUP"), {{QStringLiteral("A_DES"), Edesc->text()}},
                      {{QStringLiteral("A_COD"), loadedKey()}});
}

void TT_agrupador::deleteRecord() { deleteRows(QStringLiteral("VKDAGRUP"), {{QStringLiteral("A_COD"), loadedKey()}}); }

void TT_agrupador::clearFields() {
    Ecodi->clear();
    Edesc->clear();
}
