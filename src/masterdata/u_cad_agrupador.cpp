/*
 * Maintains the account groupers, whose code is shorter on screen than in VKDAGRUPACONTAS. The
 * constructor builds the fields and connects the key field to its exit handler and to the look-up.
 * Reading appends "00" to the key passed in, while inserting, updating and deleting take the full
 * code from grouperCode(), which starts from loadedKey() and not from the text in Ecodi. All four
 * must build the same code, or a record would be read under one key and written under another.
 */
#include "masterdata/u_cad_agrupador.h"

#include "masterdata/LookupCallers.h"
#include "masterdata/LookupGrid.h"
#include "masterdata/RecordSql.h"
#include "masterdata/Widgets.h"
#include "platform/db/Query.h"
#include "shell/CharEdit.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace vkd::masterdata;

namespace {

const QString kTable = QStringLiteral("VKDAGRUPACONTAS");

}  // namespace

TT_agrupador_contas::TT_agrupador_contas(QWidget* parent)
    : RegistryForm(QStringLiteral("T_agrupador_contas"), QStringLiteral("Agrupador de Contas"),
                   {.includeClears = false, .deleteClears = false}, parent),
      Ecodi(named(new TTextEdit(this), "Ecodi")),
      Edesc(named(new QLineEdit(this), "Edesc")),
      BitBtn2(speedButton(QStringLiteral("Consulta Agrupadores de Contas"), this)) {
    // Three characters here plus the fixed "00" give the five of AC_COD.
    Ecodi->setMaxLength(3);
    Edesc->setMaxLength(40);
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Código:"), inRow({Ecodi, caption(QStringLiteral("00"), this), BitBtn2}));
    fields->addRow(QStringLiteral("Descrição:"), Edesc);
    layout->addLayout(fields);
    layout->addLayout(buttonRow());
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setKeyField(Ecodi);

    onExit(Ecodi, [this] { EcodiExit(); });
    setLookupButton(BitBtn2, [this] { BitBtn2Click(); });
    setLookup(Ecodi, [this] { BitBtn2Click(); });
    // The look-up's key has five characters; the field takes the first three.
    LookupCallers::registerAnswer(QStringLiteral("T_con_agrupador_constas"), u'A', Ecodi,
                                  {[this](const LookupChoice& c) {
                                       // A choice of "12300" puts "123" in Ecodi. When writeKey
                                       // refuses, the answer is refused too and the exit handler
                                       // does not run; otherwise EcodiExit treats the chosen key
                                       // like a typed one.
                                       if (!writeKey(Ecodi, c.key.left(3))) return false;
                                       EcodiExit();
                                       return true;
                                   },
                                   [this] { return Edesc; }});
}

void TT_agrupador_contas::EcodiExit() { keyExit(); }

void TT_agrupador_contas::BitBtn2Click() { openLookup(QStringLiteral("T_con_agrupador_constas"), u'A', this); }

QString TT_agrupador_contas::keyText() const { return Ecodi->text(); }

bool TT_agrupador_contas::loadRecord(const QString& key) {
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT AC_DES FROM VKDAGRUPACONTAS WHERE AC_COD = :COD"));
    q.bind(QStringLiteral("COD"), key + QStringLiteral("00"));
    q.open();
    // Returns before Edesc is touched, so a code without a record leaves the description as it
    // was.
    if (q.eof()) return false;
    Edesc->setText(q.fieldByName(QStringLiteral("AC_DES")).asString());
    return true;
}

void TT_agrupador_contas::insertRecord() {
    insertRow(kTable, {{QStringLiteral("AC_COD"), grouperCode()}, {QStringLiteral("AC_DES"), Edesc->text()}});
}

int TT_agrupador_contas::updateRecord() {
    // Only the description can change; the code merely finds the row. The result is the number of
    // rows updated.
    return updateRows(kTable, {{QStringLiteral("AC_DES"), Edesc->text()}}, {{QStringLiteral("AC_COD"), grouperCode()}});
}

void TT_agrupador_contas::deleteRecord() { deleteRows(kTable, {{QStringLiteral("AC_COD"), grouperCode()}}); }

void TT_agrupador_contas::clearFields() {
    Ecodi->clear();
    Edesc->clear();
}
