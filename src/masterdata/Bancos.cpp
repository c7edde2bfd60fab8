/*
 * Drives a form that looks up, edits, inserts and deletes one VKDBANCO row, with a second tab for
 * the accounting associations of that bank. loadRecord copies the row into the widgets, and
 * columns() reads the same widgets back for insertRecord and updateRecord. Reads, writes and locks
 * of the row itself go by company and code: loadedCompany_, captured at look-up time, and the
 * typed key or the base's loadedKey(). key() is therefore usable only after loadRecord has run,
 * and beforeLookup and clearFields empty the company again. A change of the associated company is
 * tested twice, once in validate and once more under a row lock in updateRecord.
 */
#include "masterdata/Bancos.h"

#include "masterdata/AssociationPage.h"
#include "masterdata/InUse.h"
#include "masterdata/LookupCallers.h"
#include "masterdata/Mensagens.h"
#include "masterdata/RegistryHold.h"
#include "masterdata/Widgets.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/MessageService.h"
#include "shell/CharEdit.h"
#include "shell/Generic.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

using namespace vkd::masterdata;

namespace {

const QString kTable = QStringLiteral("VKDBANCO");
// Three blanks, as wide as the prefix given to ComboCodes::byPrefix, so the first combo entry
// stands for no grouper.
const QString kBlankGrouper = QStringLiteral("   ");

// QLineEdit applies the maximum length to setText as well, so a loaded value is cut to it just
// like typed text.
QLineEdit* text(QWidget* parent, const char* name, int length) {
    auto* e = named(new QLineEdit(parent), name);
    e->setMaxLength(length);
    return e;
}

TTextEdit* code(QWidget* parent, const char* name, int length) {
    auto* e = named(new TTextEdit(parent), name);
    e->setMaxLength(length);
    return e;
}

// Counterpart of the comparisons with "S" in loadRecord: a stored value other than "S" shows
// unchecked and goes back as "N" on the next update.
QString flag(const QCheckBox* box) { return box->isChecked() ? QStringLiteral("S") : QStringLiteral("N"); }

// Describes a page with a single account field. Its width stays at the default of 5, which
// validate reads back from the definition, and planFallsBackToCompany stays false, so the account
// is checked against the page's own plan.
AssociationPage::Definition associations() {
    AssociationPage::Definition s;
    s.table = QStringLiteral("VKDBANCO_ASSOC");
    s.ownerColumn = QStringLiteral("BA_BAN");
    s.planColumn = QStringLiteral("BA_PCO");
    s.planLetter = u'C';
    AssociationPage::Account con;
    con.name = QStringLiteral("con");
    con.caption = QStringLiteral("Conta Contabil:");
    con.panelName = QStringLiteral("des_con");
    con.column = QStringLiteral("BA_CON");
    con.gridTitle = QStringLiteral("CONTA CONTÁBIL");
    con.letter = u'D';
    con.notFound = msg::ContaNaoEncontrada;
    con.refused = msg::ContaNaoAnalitica;
    s.accounts = {con};
    s.speaks = AssociationPage::Speaks::WhenLeft;
    return s;
}

}  // namespace

TT_bancos::TT_bancos(QWidget* parent)
    : RegistryForm(QStringLiteral("T_bancos"), QStringLiteral("Cadastro de Bancos"),
                   {.includeClears = true, .deleteClears = true}, parent),
      paginas(named(new QTabWidget(this), "paginas")) {
    // identificationPage assigns the widget members, so it has to run before anything below uses
    // Ecodi, agrup, emissao or the layout buttons.
    paginas->addTab(identificationPage(), QStringLiteral("Identificação"));
    associacoes = new AssociationPage(associations(), paginas);
    paginas->addTab(associacoes, QStringLiteral("Associações"));
    // pco and con are shortcuts to widgets that the association page created; front() relies on
    // associations() listing at least one account.
    pco = associacoes->pco;
    con = associacoes->accounts.front().field;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(paginas);
    layout->addLayout(buttonRow());
    // Changing window flags hides a visible window in Qt, so this is done here, before the form is
    // first shown.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setKeyField(Ecodi);

    // The prefix length of 3 has to agree with the entries built in fillGroupers and with the
    // padding in loadRecord.
    grouper_ = std::make_unique<ComboCodes>(ComboCodes::byPrefix(agrup, 3));
    // Pairs each radio button with the code stored in B_NE; the item order follows the captions
    // given to emissao, so reordering those captions would change what gets stored.
    cashShowing_ = std::make_unique<RadioCodes>(std::vector<std::pair<QRadioButton*, QString>>{
        {emissao->item(0), QStringLiteral("N")}, {emissao->item(1), QStringLiteral("E")},
        {emissao->item(2), QStringLiteral("O")}});
    layout_ = std::make_unique<RadioCodes>(std::vector<std::pair<QRadioButton*, QString>>{
        {layout1, QStringLiteral("1")}, {layout2, QStringLiteral("2")}, {layout3, QStringLiteral("3")},
        {layout4, QStringLiteral("4")}, {layout5, QStringLiteral("5")}, {layout6, QStringLiteral("6")}});
    // A new bank starts with "N" and layout "1"; clearFields goes back to the same two choices.
    cashShowing_->reset(emissao->item(0));
    layout_->reset(layout1);

    onExit(Ecodi, [this] { EcodiExit(); });
    setLookupButton(help, [this] { BitBtn2Click(); });
    setLookup(Ecodi, [this] { BitBtn2Click(); });
    // The letter has to match the one BitBtn2Click passes to openLookup, because the pair of
    // look-up name and letter identifies this caller.
    LookupCallers::registerCaller(QStringLiteral("T_banco2"), u'A', Ecodi, [this] { EcodiExit(); }, Edesc);
    clearOnCompanySwitch();
}

TT_bancos::~TT_bancos() = default;

QWidget* TT_bancos::identificationPage() {
    auto* page = new QWidget(paginas);
    Ecodi = code(page, "Ecodi", 3);
    help = speedButton(QStringLiteral("Consulta Bancos"), page);
    Eseq = code(page, "Eseq", 3);
    Edesc = text(page, "Edesc", 40);
    agrup = named(new QComboBox(page), "agrup");
    en = text(page, "en", 40);
    ba = text(page, "ba", 20);
    ci = text(page, "ci", 20);
    cep = named(new vkd::ui::MaskedEdit(QStringLiteral("99999-999;0; "), page), "cep");
    uf = named(new QComboBox(page), "uf");
    // Editable, so a state outside the four entries can be typed, loaded and stored as plain text.
    uf->setEditable(true);
    uf->addItems({QStringLiteral("MINAS GERAIS"), QStringLiteral("RIO DE JANEIRO"), QStringLiteral("RIO GRANDE DO NORTE"),
                  QStringLiteral("SAO PAULO")});
    // Leaves room for the longest entry, "RIO GRANDE DO NORTE", which has 19 characters.
    uf->lineEdit()->setMaxLength(20);
    // Qt selects the first item added to an empty combo, so without this a new bank would start
    // with "MINAS GERAIS".
    uf->setCurrentIndex(-1);
    cont = text(page, "cont", 30);
    tele = text(page, "tele", 13);
    banc = named(new vkd::ui::MaskedEdit(QStringLiteral("999;0; "), page), "banc");
    agen = text(page, "agen", 5);
    conta = text(page, "conta", 10);
    cont1 = code(page, "cont1", 6);
    emissao = named(new RadioGroup(QStringLiteral(" Quanto a emissão do Caixa... "),
                                   {QStringLiteral("Normal"), QStringLiteral("Exclusiva"), QStringLiteral("Omitir")}, page),
                    "emissao");
    auto* layouts = group(QStringLiteral(" Layout dos Cheques "), page);
    auto* layoutsLayout = new QVBoxLayout(layouts);
    // Holds the addresses of the member pointers, so the loop can assign layout1 to layout6
    // themselves. Index 0 becomes "layout1", which the constructor maps to code "1", so the names
    // must stay in code order.
    QRadioButton** buttons[] = {&layout1, &layout2, &layout3, &layout4, &layout5, &layout6};
    const char* names[] = {"HSBC Bank", "Unibanco", "Banerj", "Unibanco II", "Real", "CEF"};
    for (int i = 0; i < 6; ++i) {
        *buttons[i] = new QRadioButton(QString::fromLatin1(names[i]), layouts);
        (*buttons[i])->setObjectName(QStringLiteral("layout%1").arg(i + 1));
        layoutsLayout->addWidget(*buttons[i]);
    }
    // Shown when stored, no longer chosen.
    layout5->setEnabled(false);
    layout6->setEnabled(false);
    empresa = code(page, "empresa", 3);
    caixa = named(new QCheckBox(QStringLiteral("Banco Interno (Caixa)"), page), "caixa");
    concilia = named(new QCheckBox(QStringLiteral("Executa Conciliação"), page), "concilia");
    fluxo = named(new QCheckBox(QStringLiteral("Fluxo de Caixa"), page), "fluxo");

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Código:"), inRow({Ecodi, help, caption(QStringLiteral("Sequencia:"), page), Eseq}));
    fields->addRow(QStringLiteral("Descrição:"), Edesc);
    fields->addRow(QStringLiteral("Agrupador:"), agrup);
    fields->addRow(QStringLiteral("Logradouro:"), en);
    fields->addRow(QStringLiteral("Bairro:"), ba);
    fields->addRow(QStringLiteral("Cidade:"), inRow({ci, caption(QStringLiteral("Cep:"), page), cep}));
    fields->addRow(QStringLiteral("UF:"), uf);
    fields->addRow(QStringLiteral("Nome:"), inRow({cont, caption(QStringLiteral("Telefone:"), page), tele}));
    fields->addRow(QStringLiteral("Nº Banco:"),
                   inRow({banc, caption(QStringLiteral("Agência:"), page), agen, caption(QStringLiteral("C/C:"), page), conta}));
    fields->addRow(QStringLiteral("Nº Contrato:"), cont1);
    fields->addRow(QStringLiteral("Associação com Empresa:"), empresa);
    auto* options = new QHBoxLayout;
    options->addWidget(emissao);
    options->addWidget(layouts);
    auto* checks = new QVBoxLayout;
    checks->addWidget(caixa);
    checks->addWidget(concilia);
    checks->addWidget(fluxo);
    checks->addStretch(1);
    options->addLayout(checks);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(fields);
    layout->addLayout(options);
    return page;
}

void TT_bancos::EcodiExit() { keyExit(); }

void TT_bancos::BitBtn2Click() { openLookup(QStringLiteral("T_banco2"), u'A', this); }

// Rebuilds the combo from VKDAGRUP without losing the selection. The code has to be read before
// clear(), since it comes from the current entry; with nothing selected, as on the first run, the
// blank entry is chosen.
void TT_bancos::fillGroupers() {
    const QString chosen = agrup->currentIndex() >= 0 ? grouper_->code() : QString();
    agrup->clear();
    agrup->addItem(kBlankGrouper);
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT A_COD, A_DES FROM VKDAGRUP ORDER BY A_COD"));
    q.open();
    // The code comes first because only the first three characters count as the code. The two
    // blanks also pad a short one: "1" with "GERAL" gives "1  GERAL", whose prefix is "1  ", the
    // same form loadRecord builds with leftJustified.
    for (; !q.eof(); q.next())
        agrup->addItem(q.fieldByName(QStringLiteral("A_COD")).asString() + QStringLiteral("  ") +
                       q.fieldByName(QStringLiteral("A_DES")).asString());
    if (chosen.trimmed().isEmpty()) grouper_->reset(0);
    else grouper_->show(chosen);
}

// Unlike returning(), drops the grouper that fillGroupers has just restored and starts from the
// blank one. The length of con is set here and not in the constructor, so it follows the account
// mask in force when the form is shown.
void TT_bancos::prepareShowing() {
    con->setMaxLength(mascara_conta_contabil.size());
    fillGroupers();
    grouper_->reset(0);
    Ecodi->setFocus();
}

void TT_bancos::returning() {
    // Groupers may have changed meanwhile; the bank on the form stays.
    con->setMaxLength(mascara_conta_contabil.size());
    fillGroupers();
}

QString TT_bancos::keyText() const { return Ecodi->text(); }

// Detaches the association page from the previous bank, so "Atualizar" cannot write to it while
// another key is looked up, and empties the company so that key() no longer names that bank.
void TT_bancos::beforeLookup() {
    associacoes->closeGrid();
    associacoes->setOwner(QString(), false);
    loadedCompany_.clear();
}

bool TT_bancos::loadRecord(const QString& key) {
    // Captured before the query and kept even when no row is found, so a bank inserted afterwards
    // goes under the company it was looked up in, whatever empresa_cadastros becomes meanwhile.
    loadedCompany_ = empresa_cadastros;
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT * FROM VKDBANCO WHERE B_EM = :EMP AND B_CO = :COD"));
    q.bind(QStringLiteral("EMP"), loadedCompany_).bind(QStringLiteral("COD"), key);
    q.open();
    // A row whose code reads as empty counts as not found.
    if (q.eof() || q.fieldByName(QStringLiteral("B_CO")).asString().isEmpty()) return false;
    auto field = [&q](const char* name) { return q.fieldByName(QString::fromLatin1(name)).asString(); };
    Eseq->setText(field("B_SEQ"));
    Edesc->setText(field("B_DE"));
    // Pads a short code to the width of the combo prefix: "1" becomes "1  ". A longer code is not
    // cut.
    grouper_->show(field("B_AGR").leftJustified(3, u' '));
    en->setText(field("B_EN"));
    ba->setText(field("B_BA"));
    ci->setText(field("B_CI"));
    cep->setText(field("B_CE"));
    uf->setEditText(field("B_UF"));
    cont->setText(field("B_CT"));
    tele->setText(field("B_TE"));
    banc->setText(field("B_NB"));
    agen->setText(field("B_NA"));
    conta->setText(field("B_CC"));
    cont1->setText(field("B_CONTRATO"));
    cashShowing_->show(field("B_NE"));
    layout_->show(field("B_LY"));
    // con sits on the association tab, yet its value also belongs to the bank row: it is loaded
    // from B_CTB1 here and written back by columns().
    con->setText(field("B_CTB1"));
    empresa->setText(field("B_CTB2"));
    caixa->setChecked(field("B_CAIXA") == QLatin1String("S"));
    concilia->setChecked(field("B_CONCILIA") == QLatin1String("S"));
    fluxo->setChecked(field("B_FLUXO") == QLatin1String("S"));
    return true;
}

// Empties just the description and the sequence; the other fields keep their contents. Focus goes
// to the description, the next thing to type for a new bank.
void TT_bancos::recordNotFound() {
    Edesc->clear();
    Eseq->clear();
    Edesc->setFocus();
}

// Only a loaded bank counts as saved, so associations cannot be written for a key that has no row
// yet. The owner is set before loadGrid, because the grid lists that owner's associations.
void TT_bancos::afterLookup() {
    associacoes->setOwner(loadedKey(), state() == State::Loaded);
    associacoes->loadGrid();
}

// Measures the account as columns() will write it, trimmed. With the width of 5, "12345 " passes
// as five characters and "123456" is refused. The check is needed because the field's own limit
// follows the account mask, which can be longer than the column.
bool TT_bancos::validate(Write write) {
    const QString account = con->text().trimmed();
    const int width = associacoes->definition().accounts.front().width;
    if (account.size() > width) {
        vkd::ui::showMessage(msg::codigoMaiorQueOCampo(account, width));
        return false;
    }
    // Only a change can clash with existing movements here, so an insert skips this test. It lets
    // the user know early; updateRecord repeats it once the row is locked.
    if (write == Write::Change) {
        if (const QString refusal = associationRefusal(); !refusal.isEmpty()) {
            vkd::ui::showMessage(refusal);
            return false;
        }
    }
    return true;
}

// The forms that take a movement out again, a cheque or a transfer refuse a
// bank associated with another company: a bank is associated with a company
// only while no movement of another company names it, or that movement
// could never be taken out.
QString TT_bancos::associationRefusal() const {
    // An empty company means the bank is tied to none, which is allowed whatever its movements
    // are.
    const QString company = empresa->text().trimmed();
    if (company.isEmpty()) return {};
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT B_CTB2 FROM VKDBANCO WHERE B_EM = :EM AND B_CO = :CO"));
    q.bind(QStringLiteral("EM"), loadedCompany_).bind(QStringLiteral("CO"), loadedKey());
    q.open();
    // Compares with the stored company, so saving a bank whose association did not change passes
    // without counting movements. A missing row passes too; updateRecord notices that case through
    // lockRows.
    if (q.eof() || q.fieldByName(QStringLiteral("B_CTB2")).asString().trimmed() == company) return {};
    vkd::db::Query uses;
    const vkd::db::Dialect& sql = uses.connection().dialect();
    // Both columns are trimmed so that blank-padded codes still match. For bank "001" and company
    // "002", movements of "002" are not counted, while a single one of "003" makes N 1 and refuses
    // the change.
    uses.add(QStringLiteral("SELECT COUNT(*) AS N FROM VKDCAIXA WHERE %1 = :CO AND %2 <> :EMP")
                 .arg(sql.trim(QStringLiteral("M_BAN")), sql.trim(QStringLiteral("M_EMP"))));
    uses.bind(QStringLiteral("CO"), loadedKey()).bind(QStringLiteral("EMP"), company);
    uses.open();
    // COUNT(*) without grouping gives one row even when nothing matches, so no eof test is needed.
    if (uses.fieldByName(QStringLiteral("N")).asInt() == 0) return {};
    return msg::bancoNaoAssocia(loadedKey(), company, {msg::UsoMovimentos});
}

// Uses the company of the look-up and not the current empresa_cadastros, so switching company
// cannot redirect an update or deletion to another company's bank with the same code.
vkd::masterdata::Columns TT_bancos::key() const {
    return {{QStringLiteral("B_EM"), loadedCompany_}, {QStringLiteral("B_CO"), loadedKey()}};
}

// Leaves out the key columns, so an update cannot move a bank to another code or company. The list
// mirrors the columns read in loadRecord; a new field has to be added in both, and in clearFields.
vkd::masterdata::Columns TT_bancos::columns() const {
    return {{QStringLiteral("B_SEQ"), Eseq->text()},
            {QStringLiteral("B_DE"), Edesc->text()},
            {QStringLiteral("B_AGR"), grouper_->code()},
            {QStringLiteral("B_EN"), en->text()},
            {QStringLiteral("B_BA"), ba->text()},
            {QStringLiteral("B_CI"), ci->text()},
            {QStringLiteral("B_CE"), cep->text()},
            {QStringLiteral("B_UF"), uf->currentText()},
            {QStringLiteral("B_CT"), cont->text()},
            {QStringLiteral("B_TE"), tele->text()},
            {QStringLiteral("B_NB"), banc->text()},
            {QStringLiteral("B_NA"), agen->text()},
            {QStringLiteral("B_CC"), conta->text()},
            {QStringLiteral("B_CONTRATO"), cont1->text()},
            {QStringLiteral("B_NE"), cashShowing_->code()},
            {QStringLiteral("B_LY"), layout_->code()},
            {QStringLiteral("B_CTB1"), con->text().trimmed()},
            {QStringLiteral("B_CTB2"), empresa->text()},
            {QStringLiteral("B_CAIXA"), flag(caixa)},
            {QStringLiteral("B_CONCILIA"), flag(concilia)},
            {QStringLiteral("B_FLUXO"), flag(fluxo)}};
}

void TT_bancos::insertRecord() {
    Columns row = key();
    const Columns rest = columns();
    row.insert(row.end(), rest.begin(), rest.end());
    insertRow(kTable, row);
}

// Returns the number of rows written; 0 means the bank no longer exists. The row lock protects the
// check only while the transaction that took it stays open through the update.
int TT_bancos::updateRecord() {
    // The row first, then its movements: a posting that holds the bank
    // (read under a share lock) has its movement counted here once it
    // commits, and one that comes after this waits and reads the company.
    if (lockRows(kTable, QStringLiteral("B_CTB2"), key()) == 0) return 0;
    // Repeated although validate has already asked, since a movement may have been committed in
    // between. Throwing leaves before the update is reached.
    if (const QString refusal = associationRefusal(); !refusal.isEmpty())
        throw std::runtime_error(refusal.toStdString());
    return updateRows(kTable, columns(), key());
}

bool TT_bancos::lockRecord() { return lockForDelete(vkd::db::mainConnection(), kTable, key()); }

// Movements, documents, cheques, transfers and associations name a bank by
// its code alone, balances by the registry company and code.
QString TT_bancos::deleteRefusal() const {
    const QString code = loadedKey();
    // Each entry gives a table, the columns that name the bank there, and the label shown for that
    // use. VKDTRANS appears twice because a transfer names banks in two columns, T_BAD and T_BAS,
    // and either one prevents the deletion. An empty result means the bank may go.
    const QStringList uses = usesFound({
        {QStringLiteral("VKDSALDO"), {{QStringLiteral("S_EMP"), loadedCompany_}, {QStringLiteral("S_BAN"), code}}, msg::UsoSaldos},
        {QStringLiteral("VKDCAIXA"), {{QStringLiteral("M_BAN"), code}}, msg::UsoMovimentos},
        {QStringLiteral("VKDDOCUM"), {{QStringLiteral("D_BAN"), code}}, msg::UsoDocumentos},
        {QStringLiteral("VKDCHEQU"), {{QStringLiteral("C_BA"), code}}, msg::UsoCheques},
        {QStringLiteral("VKDTRANS"), {{QStringLiteral("T_BAD"), code}}, msg::UsoTransferencias},
        {QStringLiteral("VKDTRANS"), {{QStringLiteral("T_BAS"), code}}, msg::UsoTransferencias},
        {QStringLiteral("VKDRECINT"), {{QStringLiteral("RI_BAN"), code}}, msg::UsoRecebimentos},
        {QStringLiteral("VKDBILDEP"), {{QStringLiteral("BD_SBAN"), code}}, msg::UsoBilheteria},
        {QStringLiteral("VKDBANCO_ASSOC"), {{QStringLiteral("BA_BAN"), code}}, msg::UsoAssociacoes},
    });
    return uses.isEmpty() ? QString() : msg::bancoEmUso(code, uses);
}

// Deletes by company and code, so a bank with the same code under another company stays.
void TT_bancos::deleteRecord() { deleteRows(kTable, key()); }

void TT_bancos::clearFields() {
    paginas->setCurrentIndex(0);
    associacoes->closeGrid();
    associacoes->setOwner(QString(), false);
    // The casts give the list a single element type, which the braced loop needs to compile, as
    // TTextEdit and QLineEdit pointers are mixed.
    for (QLineEdit* e : {static_cast<QLineEdit*>(Ecodi), static_cast<QLineEdit*>(Eseq), Edesc, en, ba, ci, cont, tele,
                         agen, conta, static_cast<QLineEdit*>(cont1), static_cast<QLineEdit*>(empresa)})
        e->clear();
    cep->setText(QString());
    banc->setText(QString());
    // Selection and text are both emptied, because the combo also holds states that are not in its
    // list.
    uf->setCurrentIndex(-1);
    uf->setEditText(QString());
    // Passing false empties the plan as well as the account; con is cleared here, which is why it
    // is missing from the loop above.
    associacoes->clear(false);
    // Before the first fillGroupers the combo has no entries, so there is no blank one to select
    // and -1 is used.
    grouper_->reset(agrup->count() > 0 ? 0 : -1);
    cashShowing_->reset(emissao->item(0));
    layout_->reset(layout1);
    caixa->setChecked(false);
    concilia->setChecked(false);
    fluxo->setChecked(false);
    // From here on key() names no company until the next loadRecord.
    loadedCompany_.clear();
}
