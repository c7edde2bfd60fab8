/*
 * Maintains the RECFERIA holidays, a date and its description, through the hooks it overrides from
 * RegistryForm. The key travels as text, and dateOf turns it into a QDate before it reaches SQL:
 * loadRecord converts its argument, the writes convert loadedKey() by way of loadedDate.
 */
#include "masterdata/c_feriado.h"

#include "masterdata/LookupCallers.h"
#include "masterdata/RecordSql.h"
#include "masterdata/Widgets.h"
#include "platform/db/Query.h"
#include "shell/Data.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace vkd::masterdata;

namespace {

// Used by the writes; loadRecord spells the table out in its own SQL, so a rename has to touch
// both.
const QString kTable = QStringLiteral("RECFERIA");

}  // namespace

TT_cad_feriado::TT_cad_feriado(QWidget* parent)
    : RegistryForm(QStringLiteral("T_cad_feriado"), QStringLiteral("Cadastro de Feriados"),
                   {.includeClears = false, .deleteClears = false}, parent),
      Ecodi(named(new TDataEdit(this), "Ecodi")),
      help(speedButton(QStringLiteral("Consulta Feriados"), this)),
      Edesc(named(new QLineEdit(this), "Edesc")) {
    Ecodi->setTag(1);
    Edesc->setMaxLength(30);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Data:"), inRow({Ecodi, help}));
    fields->addRow(QStringLiteral("Descrição:"), Edesc);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttonRow());
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setKeyField(Ecodi);

    onExit(Ecodi, [this] { EcodiExit(); });
    setLookup(Ecodi, [this] { helpClick(); });
    setLookupButton(help, [this] { helpClick(); });
    // The same name and letter are passed to openLookup in helpClick; change them together.
    LookupCallers::registerCaller(QStringLiteral("T_con_feriado"), u'A', Ecodi, [this] { EcodiExit(); }, Edesc);
}

void TT_cad_feriado::EcodiExit() { keyExit(); }

void TT_cad_feriado::helpClick() {
    if (!openLookup(QStringLiteral("T_con_feriado"), u'A', this)) Ecodi->setFocus();
}

QString TT_cad_feriado::keyText() const {
    // Only the separators: no date.
    const QString date = Ecodi->text();
    // The whole text is compared, so a half-typed date still counts as a key.
    return date == TDataEdit::kEmptyText ? QString() : date;
}

namespace {

// Day first, with two digits each for day and month: 05/03/2024 is 5 March. Text that is no real
// date, such as 31/02/2024, gives an invalid QDate.
QDate dateOf(const QString& text) { return QDate::fromString(text, QStringLiteral("dd/MM/yyyy")); }

}  // namespace

// Taken from the loaded key, so editing the date field afterwards does not turn a write towards
// another holiday.
QDate TT_cad_feriado::loadedDate() const { return dateOf(loadedKey()); }

bool TT_cad_feriado::loadRecord(const QString& key) {
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT F_FE FROM RECFERIA WHERE F_DA = :DATA"));
    q.bind(QStringLiteral("DATA"), dateOf(key));
    q.open();
    if (q.eof()) return false;
    Edesc->setText(q.fieldByName(QStringLiteral("F_FE")).asString());
    return true;
}

void TT_cad_feriado::insertRecord() {
    insertRow(kTable, {{QStringLiteral("F_DA"), loadedDate()}, {QStringLiteral("F_FE"), Edesc->text()}});
}

int TT_cad_feriado::updateRecord() {
    // The date only selects the row; an update does not move a holiday to another day.
    return updateRows(kTable, {{QStringLiteral("F_FE"), Edesc->text()}}, {{QStringLiteral("F_DA"), loadedDate()}});
}

void TT_cad_feriado::deleteRecord() { deleteRows(kTable, {{QStringLiteral("F_DA"), loadedDate()}}); }

void TT_cad_feriado::clearFields() {
    Ecodi->setText(QString());
    Edesc->clear();
}
