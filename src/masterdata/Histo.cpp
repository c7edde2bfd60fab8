/*
 * Maintains the document types in VKDHISTO, one row per code in H_CO. Leaving the code field
 * starts the base form's key handling, and the overrides here supply its steps: reading a row into
 * the widgets, checking them, writing, deleting and clearing. Insert and update share columns(),
 * so both store the same values. storedForma_ carries the H_FOR value that was read through to the
 * next write, for when the combo box cannot show it.
 */
#include "masterdata/Histo.h"

#include "masterdata/LookupCallers.h"
#include "masterdata/InUse.h"
#include "masterdata/Mensagens.h"
#include "masterdata/RegistryHold.h"
#include "masterdata/RecordSql.h"
#include "masterdata/Widgets.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/ui/MessageService.h"
#include "shell/CharEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace vkd::masterdata;

namespace {

const QString kTable = QStringLiteral("VKDHISTO");

// Counterpart of the "S" tests in loadRecord. Any other stored text loads as unchecked, so the
// next update writes it back as "N".
QString flag(const QCheckBox* box) { return box->isChecked() ? QStringLiteral("S") : QStringLiteral("N"); }

}  // namespace

TT_histo::TT_histo(QWidget* parent)
    : RegistryForm(QStringLiteral("T_histo"), QStringLiteral("Cadastro de Tipo de Documento"),
                   {.includeClears = false, .deleteClears = false}, parent),
      Ecodi(named(new TTextEdit(this), "Ecodi")),
      BitBtn2(speedButton(QStringLiteral("Consulta Tipo de Documento"), this)),
      Edesc(named(new QLineEdit(this), "Edesc")),
      sig(named(new QLineEdit(this), "sig")),
      substitui(named(new QCheckBox(QStringLiteral("Substitui Documentos"), this), "substitui")),
      cla(named(new QComboBox(this), "cla")),
      antecipa(named(new QCheckBox(QStringLiteral("Antecipação de Pagamento"), this), "antecipa")),
      forma(named(new QComboBox(this), "forma")) {
    Ecodi->setMaxLength(2);
    Edesc->setMaxLength(30);
    sig->setMaxLength(5);
    cla->addItems({QStringLiteral("Título"), QStringLiteral("Concessionárias"), QStringLiteral("Tributos"),
                   QStringLiteral("Outros")});
    // Qt selects the first item when a combo box is filled, so the choice is cleared afterwards.
    // Left at 0, "Título" would pass validate without the user having picked it.
    cla->setCurrentIndex(-1);
    forma->addItems({QStringLiteral("Inclusão"), QStringLiteral("Baixa"), QStringLiteral("Ambas"),
                     QStringLiteral("Nenhuma")});
    forma->setCurrentIndex(0);

    auto* layout = new QVBoxLayout(this);
    QGroupBox* identity = group(QString(), this);
    auto* top = new QFormLayout(identity);
    top->addRow(QStringLiteral("Código:"), inRow({Ecodi, BitBtn2}));
    top->addRow(QStringLiteral("Descrição:"), Edesc);
    top->addRow(QStringLiteral("Sigla:"), sig);
    QGroupBox* rules = group(QString(), this);
    auto* bottom = new QFormLayout(rules);
    bottom->addRow(substitui);
    bottom->addRow(QStringLiteral("Classificação:"), cla);
    bottom->addRow(antecipa);
    bottom->addRow(QStringLiteral("Forma:"), forma);
    layout->addWidget(identity);
    layout->addWidget(rules);
    layout->addLayout(buttonRow());
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setKeyField(Ecodi);

    onExit(Ecodi, [this] { EcodiExit(); });
    setLookup(Ecodi, [this] { BitBtn2Click(); });
    setLookupButton(BitBtn2, [this] { BitBtn2Click(); });
    // The form name and the letter A must match those passed in BitBtn2Click. The callback runs
    // the same exit handling as leaving the field by hand.
    LookupCallers::registerCaller(QStringLiteral("T_histo2"), u'A', Ecodi, [this] { EcodiExit(); }, Edesc);
}

void TT_histo::EcodiExit() { keyExit(); }

void TT_histo::BitBtn2Click() { openLookup(QStringLiteral("T_histo2"), u'A', this); }

QString TT_histo::keyText() const { return Ecodi->text(); }

bool TT_histo::loadRecord(const QString& key) {
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT H_DE, H_SU, H_CL, H_ANTECIPA, H_FOR, H_SIG FROM VKDHISTO WHERE H_CO = :COD"));
    q.bind(QStringLiteral("COD"), key);
    q.open();
    // With no row for the code, the method returns before it touches a widget or storedForma_.
    if (q.eof()) return false;
    Edesc->setText(q.fieldByName(QStringLiteral("H_DE")).asString());
    sig->setText(q.fieldByName(QStringLiteral("H_SIG")).asString());
    substitui->setChecked(q.fieldByName(QStringLiteral("H_SU")).asString() == QLatin1String("S"));
    bool isNumber = false;
    const int classification = q.fieldByName(QStringLiteral("H_CL")).asString().toInt(&isNumber);
    // H_CL holds the list index as text: "2" selects "Tributos", while "7" or an empty text
    // selects nothing. Without isNumber an empty text would convert to 0 and show "Título". The
    // order of the items in cla is thus part of the stored data.
    cla->setCurrentIndex(isNumber && classification >= 0 && classification < cla->count() ? classification : -1);
    antecipa->setChecked(q.fieldByName(QStringLiteral("H_ANTECIPA")).asString() == QLatin1String("S"));
    // The value is kept as read, because the combo box can show only 0 to 3. A stored 7 leaves the
    // box empty but stays here for columns().
    storedForma_ = q.fieldByName(QStringLiteral("H_FOR")).asInt();
    forma->setCurrentIndex(storedForma_ >= 0 && storedForma_ < forma->count() ? storedForma_ : -1);
    return true;
}

// The same check serves every kind of write. An empty forma is let through, since columns() has a
// value to fall back on.
bool TT_histo::validate(Write) {
    // A type without a classification would store an index of -1.
    if (cla->currentIndex() >= 0) return true;
    vkd::ui::showMessage(msg::IndiqueClassificacao);
    cla->setFocus();
    return false;
}

Columns TT_histo::columns() const {
    // A visible choice wins; with none, the value read goes back unchanged. A stored 7 survives an
    // edit of the description, and is replaced once the user picks an entry.
    const int posting = forma->currentIndex() >= 0 ? forma->currentIndex() : storedForma_;
    return {{QStringLiteral("H_DE"), Edesc->text()},
            {QStringLiteral("H_SU"), flag(substitui)},
            {QStringLiteral("H_CL"), QString::number(cla->currentIndex())},
            {QStringLiteral("H_ANTECIPA"), flag(antecipa)},
            {QStringLiteral("H_FOR"), posting},
            {QStringLiteral("H_SIG"), sig->text()}};
}

void TT_histo::insertRecord() {
    // The key is added here only, because columns() also feeds the update, where H_CO is the
    // condition and not a value to set.
    Columns row{{QStringLiteral("H_CO"), loadedKey()}};
    const Columns rest = columns();
    row.insert(row.end(), rest.begin(), rest.end());
    insertRow(kTable, row);
}

int TT_histo::updateRecord() { return updateRows(kTable, columns(), {{QStringLiteral("H_CO"), loadedKey()}}); }

bool TT_histo::lockRecord() {
    return lockForDelete(vkd::db::mainConnection(), kTable, {{QStringLiteral("H_CO"), loadedKey()}});
}

// An empty result means that no VKDDOCUM row was found with this code in D_HIS. Otherwise the text
// names the code and the uses found.
QString TT_histo::deleteRefusal() const {
    const QString code = loadedKey();
    const QStringList uses =
        usesFound({{QStringLiteral("VKDDOCUM"), {{QStringLiteral("D_HIS"), code}}, msg::UsoDocumentos}});
    return uses.isEmpty() ? QString() : msg::tipoDocumentoEmUso(code, uses);
}

void TT_histo::deleteRecord() { deleteRows(kTable, {{QStringLiteral("H_CO"), loadedKey()}}); }

void TT_histo::clearFields() {
    Ecodi->clear();
    Edesc->clear();
    sig->clear();
    substitui->setChecked(false);
    antecipa->setChecked(false);
    cla->setCurrentIndex(-1);
    forma->setCurrentIndex(0);
    // Reset together with the combo box, so that a value read from an earlier record does not
    // outlive it.
    storedForma_ = 0;
}
