/*
 * Edits one client row of RECCLIEN at a time. Leaving the code field completes the code, then the
 * base form's keyExit() takes over, with keyText() and loadRecord() supplying the key and the row.
 * Writes go to the company and code remembered at loading, not to what the screen shows later.
 * loadedCompany_, proposedCode_ and writtenCode_ carry that state from the lookup to the insert
 * and to the message after it.
 */
#include "masterdata/C_clientes.h"

#include "masterdata/LookupCallers.h"
#include "masterdata/Widgets.h"
#include "masterdata/Mensagens.h"
#include "platform/db/Query.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/MessageService.h"
#include "shell/Generic.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace vkd::masterdata;

namespace {

const QString kTable = QStringLiteral("RECCLIEN");

QLineEdit* text(QWidget* parent, const char* name, int length) {
    auto* e = named(new QLineEdit(parent), name);
    e->setMaxLength(length);
    return e;
}

vkd::ui::MaskedEdit* masked(QWidget* parent, const char* name, const QString& mask) {
    return named(new vkd::ui::MaskedEdit(mask, parent), name);
}

}  // namespace

// The controls are created in the initializer list, since the layout rows, the key field and the
// handlers below all take their pointers.
TT_cad_clientes::TT_cad_clientes(QWidget* parent)
    : RegistryForm(QStringLiteral("T_cad_clientes"), QStringLiteral("Cadastro de Clientes"),
                   {.includeClears = false, .deleteClears = false}, parent),
      Ecodi(masked(this, "Ecodi", letter_code::kMask)),
      BitBtn2(speedButton(QStringLiteral("Consulta Clientes"), this)),
      Edesc(text(this, "Edesc", 40)),
      en(text(this, "en", 40)),
      ba(text(this, "ba", 20)),
      ci(text(this, "ci", 20)),
      cep(masked(this, "cep", QStringLiteral("99999-999;0; "))),
      uf(named(new QComboBox(this), "uf")),
      te(masked(this, "te", QStringLiteral("9999-999-9999;1; "))),
      ct(text(this, "ct", 20)),
      cg(masked(this, "cg", QStringLiteral("99.999.999/9999-99;1; "))),
      ie(masked(this, "ie", QStringLiteral("99.999.999;1; "))) {
    uf->setEditable(true);
    uf->addItems({QStringLiteral("MINAS GERAIS"), QStringLiteral("RIO DE JANEIRO"), QStringLiteral("SAO PAULO")});
    uf->lineEdit()->setMaxLength(20);
    // Filling an empty combo box selects its first item, so without this a new form would start
    // with MINAS GERAIS as the state.
    uf->setCurrentIndex(-1);
    cg->setMinimumWidth(160);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Código:"), inRow({Ecodi, BitBtn2}));
    fields->addRow(QStringLiteral("Descrição:"), Edesc);
    fields->addRow(QStringLiteral("Endereço:"), en);
    fields->addRow(QStringLiteral("Bairro:"), inRow({ba, caption(QStringLiteral("Cidade:"), this), ci}));
    fields->addRow(QStringLiteral("Cep:"), inRow({cep, caption(QStringLiteral("Estado:"), this), uf}));
    fields->addRow(QStringLiteral("Telefone:"), inRow({te, caption(QStringLiteral("Contato:"), this), ct}));
    fields->addRow(QStringLiteral("CNPJ:"), inRow({cg, caption(QStringLiteral("Insc. Estadual:"), this), ie}));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttonRow());
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setKeyField(Ecodi);

    onExit(Ecodi, [this] { EcodiExit(); });
    setLookup(Ecodi, [this] { BitBtn2Click(); });
    setLookupButton(BitBtn2, [this] { BitBtn2Click(); });
    // The name and the letter must stay the same as in BitBtn2Click(), which opens the lookup
    // under this pair.
    LookupCallers::registerCaller(QStringLiteral("T_con_cliente"), u'A', Ecodi, [this] { EcodiExit(); }, Edesc);
    clearOnCompanySwitch();
}

// Built anew on each call, so the series is that of the registry company at that moment.
CodeSeries TT_cad_clientes::codes() const {
    return CodeSeries(kTable, QStringLiteral("C_COD"), {{QStringLiteral("C_EMP"), empresa_cadastros.str()}});
}

void TT_cad_clientes::EcodiExit() {
    // The client on the form is left first, so nothing below can write it.
    Habilita_Botoes(false, false, false);
    try {
        // complete() also reports through proposedCode_ which code it proposed; insertRecord()
        // compares against it later.
        Ecodi->setText(codes().complete(Ecodi->text(), &proposedCode_));
    } catch (const LetterFull& full) {
        // The throw skips setText(), so the field keeps what was typed. A letter alone then gives
        // an empty key in keyText().
        vkd::ui::showMessage(QString::fromStdString(full.what()));
    }
    keyExit();
}

void TT_cad_clientes::BitBtn2Click() { openLookup(QStringLiteral("T_con_cliente"), u'A', this); }

QString TT_cad_clientes::keyText() const {
    // Six characters are the letter, the hyphen and four digits: "A-0012" is returned whole, while
    // "A-" with a blank number gives an empty key.
    const QString code = Ecodi->text().left(6);
    // Without its letter, or its number, a code reads nothing.
    if (letter_code::letterOf(code).isSpace() || letter_code::numberIsBlank(code)) return QString();
    return code;
}

bool TT_cad_clientes::loadRecord(const QString& key) {
    // Set before the query and kept when no row is found, because insertRecord() files a new
    // client under this company.
    loadedCompany_ = empresa_cadastros;
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT * FROM RECCLIEN WHERE C_EMP = :EMP AND C_COD = :COD"));
    q.bind(QStringLiteral("EMP"), loadedCompany_).bind(QStringLiteral("COD"), key);
    q.open();
    if (q.eof()) return false;
    auto value = [&q](const char* name) { return q.fieldByName(QString::fromLatin1(name)).asString(); };
    Edesc->setText(value("C_NOM"));
    en->setText(value("C_END"));
    ba->setText(value("C_BAI"));
    ci->setText(value("C_CID"));
    cep->setText(value("C_CEP"));
    // The state is free text, so one outside the three listed items is shown as stored, and
    // columns() reads it back with currentText().
    uf->setEditText(value("C_EST"));
    te->setText(value("C_TEL"));
    ct->setText(value("C_CON"));
    cg->setText(value("C_CGC"));
    ie->setText(value("C_IES"));
    return true;
}

// Runs for a code with no row. Just the description is emptied; the other fields keep what they
// held, and columns() would write that with the new client.
void TT_cad_clientes::recordNotFound() {
    Edesc->clear();
    Edesc->setFocus();
}

// Uses the remembered company and code, so an update or a delete hits the row that was loaded even
// if the field or the registry company has changed since.
Columns TT_cad_clientes::key() const {
    return {{QStringLiteral("C_EMP"), loadedCompany_}, {QStringLiteral("C_COD"), loadedKey()}};
}

// The fields masked with 1 in the second part (te, cg, ie) go through typedText(), while cep, with
// 0 there, is written from text(). A changed mask needs its reading here checked too.
Columns TT_cad_clientes::columns() const {
    return {{QStringLiteral("C_NOM"), Edesc->text()}, {QStringLiteral("C_END"), en->text()},
            {QStringLiteral("C_BAI"), ba->text()},    {QStringLiteral("C_CID"), ci->text()},
            {QStringLiteral("C_CEP"), cep->text()},   {QStringLiteral("C_EST"), uf->currentText()},
            {QStringLiteral("C_TEL"), typedText(te)}, {QStringLiteral("C_CON"), ct->text()},
            {QStringLiteral("C_CGC"), typedText(cg)}, {QStringLiteral("C_IES"), typedText(ie)}};
}

void TT_cad_clientes::insertRecord() {
    const Columns rest = columns();
    // Takes the code as a parameter because insertNumbered() may have to write the row under
    // another number than the loaded one.
    auto insert = [this, &rest](const QString& code) {
        Columns row{{QStringLiteral("C_EMP"), loadedCompany_}, {QStringLiteral("C_COD"), code}};
        row.insert(row.end(), rest.begin(), rest.end());
        insertRow(kTable, row);
    };
    // Only a number the form proposed is renumbered when another user took it.
    if (loadedKey() == proposedCode_) {
        // The code really written is kept: if "A-0012" was proposed but the row went in as
        // "A-0013", written() tells the user both.
        writtenCode_ = codes().insertNumbered(loadedKey(), insert);
    } else {
        insert(loadedKey());
        writtenCode_ = loadedKey();
    }
}

int TT_cad_clientes::updateRecord() { return updateRows(kTable, columns(), key()); }

void TT_cad_clientes::deleteRecord() { deleteRows(kTable, key()); }

void TT_cad_clientes::written(Write write) {
    // The kind of write is tested first because writtenCode_ is set by inserts alone and may still
    // hold the code of an earlier one.
    if (write == Write::Include && writtenCode_ != loadedKey())
        vkd::ui::showMessage(msg::codigoRenumerado(loadedKey(), writtenCode_));
}

void TT_cad_clientes::clearFields() {
    Ecodi->setText(QString());
    for (QLineEdit* e : {Edesc, en, ba, ci, ct}) e->clear();
    for (vkd::ui::MaskedEdit* e : {cep, te, cg, ie}) e->setText(QString());
    uf->setCurrentIndex(-1);
    uf->setEditText(QString());
    // Forgetting the proposal keeps a code typed later from being taken for a proposed one and
    // renumbered.
    loadedCompany_.clear();
    proposedCode_.clear();
}
