/*
 * Keeps the supplier registry: a tabbed form that reads, checks and writes ESTFORNE rows, with a
 * page for the accounts in ESTFORNE_ASSOC. Leaving the code field starts the cycle: EcodiExit
 * completes the code, keyText decides whether it is a key, loadRecord fills the widgets and
 * afterLookup hands the supplier to the associations page. For a write, validate checks the fields
 * and columns turns the widgets back into values for insertRecord or updateRecord. The loaded
 * account codes and the proposed code live in members between those steps; clearFields empties all
 * of them, beforeLookup the account codes only.
 */
#include "masterdata/FORNEC.h"

#include "masterdata/AssociationPage.h"
#include "masterdata/Estados.h"
#include "masterdata/LookupCallers.h"
#include "masterdata/InUse.h"
#include "masterdata/Mensagens.h"
#include "masterdata/RegistryHold.h"
#include "masterdata/Widgets.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/ui/ExitRule.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/MessageService.h"
#include "shell/CharEdit.h"
#include "shell/CurrencyEdit.h"
#include "shell/Generic.h"
#include "shell/Inteiro.h"
#include "shell/Vkd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace vkd::masterdata;
using vkd::Money;

namespace {

const QString kTable = QStringLiteral("ESTFORNE");
const QString kAssociations = QStringLiteral("ESTFORNE_ASSOC");
const QString kSixDigits = QStringLiteral("999999;1; ");
const QString kCnpjMask = QStringLiteral("99.999.999/9999-99;1; ");
const QString kCpfMask = QStringLiteral("999.999.999-99;1; ");
// Length of the company code that opens an entry of the company lists; the code here reads no more
// of an entry than this.
constexpr int kCompanyCode = 3;

QLineEdit* text(QWidget* parent, const char* name, int length) {
    auto* e = named(new QLineEdit(parent), name);
    e->setMaxLength(length);
    return e;
}

QString flag(const QCheckBox* box) { return box->isChecked() ? QStringLiteral("S") : QStringLiteral("N"); }

// Used to judge a masked field empty: its text may still carry the dots, slash and dash of the
// mask, so length or trimming would not tell.
bool hasDigit(const QString& s) {
    return std::any_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); });
}

// The expense accounts of the module's chart: type "3", analytic.
AccountFound expenseAccount(const QString&, const QString& code) {
    // The plan passed in is ignored, since this query does not depend on one; the definition below
    // sets checkedWithoutPlan to match. exists and accepted are kept apart so the page can choose
    // between two messages: an analytic account of type 1 is found but not accepted, while an
    // unknown code returns before either is set.
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT C_TIPO, C_SIN_ANA, C_DE FROM VKDCONTA WHERE C_EM = :EMP AND C_CO = :COD"));
    q.bind(QStringLiteral("EMP"), QStringLiteral("001")).bind(QStringLiteral("COD"), code);
    q.open();
    AccountFound found;
    if (q.eof()) return found;
    found.exists = true;
    found.accepted = q.fieldByName(QStringLiteral("C_TIPO")).asString() == QLatin1String("3") &&
                     q.fieldByName(QStringLiteral("C_SIN_ANA")).asString() == QLatin1String("A");
    found.description = q.fieldByName(QStringLiteral("C_DE")).asString();
    return found;
}

// Describes the two account fields for the generic page. The order {cc, con} is a contract: index
// 0 is the ledger account and index 1 the expense account in writeAssociation, fillFromRow and the
// form's constructor.
AssociationPage::Definition associations() {
    AssociationPage::Definition d;
    d.table = kAssociations;
    d.ownerColumn = QStringLiteral("FA_FOR");
    d.planColumn = QStringLiteral("FA_PCO");
    d.planLetter = u'A';
    AssociationPage::Account cc;
    cc.name = QStringLiteral("cc");
    cc.caption = QStringLiteral("Conta Contábil:");
    cc.panelName = QStringLiteral("des_cc");
    cc.column = QStringLiteral("FA_CCO");
    cc.gridTitle = QStringLiteral("CONTA CONTÁBIL");
    cc.letter = u'A';
    cc.notFound = msg::ContaNaoEncontrada;
    cc.refused = msg::ContaNaoAnalitica;
    AssociationPage::Account con;
    con.name = QStringLiteral("con");
    con.caption = QStringLiteral("Conta de Despesa:");
    con.panelName = QStringLiteral("des_con");
    con.column = QStringLiteral("FA_CDE");
    con.gridTitle = QStringLiteral("CONTA DESPESA");
    // The letter must stay L: TT_contas2::exitSender uses it to answer with the form itself
    // instead of its button.
    con.letter = u'L';
    con.lookup = QStringLiteral("T_contas2");
    con.hint = QStringLiteral("Consulta Contas");
    con.find = expenseAccount;
    con.notFound = msg::ContaDespesaNaoEncontrada;
    con.refused = msg::ContaNaoDeDespesa;
    con.box = vkd::ui::MessageKind::Information;
    con.checkedWithoutPlan = true;
    // Codes under four characters are widened to four before use; a code of four or more is left
    // as typed.
    con.normalise = [](const QString& code) { return code.size() < 4 ? Zeros_Esquerda(code, 4) : code; };
    d.accounts = {cc, con};
    d.speaks = AssociationPage::Speaks::WhenLeft;
    d.gridColumns = {LookupColumn::of(QStringLiteral("FA_EMP"), QStringLiteral("EMPRESA")).wide(70),
                     LookupColumn::of(QStringLiteral("FA_PCO"), QStringLiteral("PLANO DE CONTAS")).wide(120),
                     LookupColumn::of(QStringLiteral("FA_CCO"), QStringLiteral("CONTA CONTÁBIL")).wide(120),
                     LookupColumn::of(QStringLiteral("FA_CDE"), QStringLiteral("CONTA DESPESA")).wide(120)};
    return d;
}

// The supplier's accounts, one row per company: the company comes from the
// page's own list, and a second plan replaces the row's plan and accounts.
class SupplierAssociations : public AssociationPage {
public:
    explicit SupplierAssociations(QWidget* parent)
        : AssociationPage(associations(), parent), companies(named(new QComboBox(this), "todas_as_empresas")) {
        companies->setFocusPolicy(Qt::ClickFocus);  // not a tab stop
        groupLayout()->insertLayout(0, inRow({caption(QStringLiteral("Empresa:"), this), companies}));
    }

    QComboBox* companies;

protected:
    // Yields an empty string when no entry is chosen, because currentText is then empty;
    // writeAssociation relies on that to write nothing.
    QString company() const { return companies->currentText().left(kCompanyCode).trimmed(); }

    // Updates the row of this company and supplier, and inserts it only when the update touched
    // none. The plan is among the values and not in the key, so saving plan B for a company that
    // has plan A overwrites A instead of adding a second row.
    void writeAssociation(const QString& plan, const QStringList& codes) override {
        const QString emp = company();
        if (emp.isEmpty()) return;
        const Columns key{{QStringLiteral("FA_EMP"), emp}, {QStringLiteral("FA_FOR"), owner()}};
        const Columns values{{QStringLiteral("FA_CCO"), codes[0]},
                             {QStringLiteral("FA_CDE"), codes[1]},
                             {QStringLiteral("FA_PCO"), plan}};
        if (updateRows(kAssociations, values, key) > 0) return;
        Columns row = key;
        row.insert(row.end(), values.begin(), values.end());
        insertRow(kAssociations, row);
    }
    // Takes the company from the grid row and not from the combo, which may show another company
    // by then.
    void deleteAssociation(const LookupRow& row) override {
        deleteRows(kAssociations,
                   {{QStringLiteral("FA_EMP"), row.text(QStringLiteral("FA_EMP"))}, {QStringLiteral("FA_FOR"), owner()}});
    }
    // Lists the supplier's rows for all companies, so the page must have its owner set before the
    // grid is loaded.
    void gridQuery(vkd::db::Query& q) override {
        q.add(QStringLiteral("SELECT FA_EMP, FA_FOR, FA_CCO, FA_CDE, FA_PCO FROM ESTFORNE_ASSOC"));
        q.add(QStringLiteral("WHERE FA_FOR = :FORN ORDER BY FA_EMP"));
        q.bind(QStringLiteral("FORN"), owner());
    }
    void fillFromRow(const LookupRow& row) override {
        // A company the list does not hold chooses none, so "Atualizar"
        // cannot write the row under another company.
        const QString emp = row.text(QStringLiteral("FA_EMP"));
        int chosen = -1;
        for (int i = 0; i < companies->count(); ++i)
            if (companies->itemText(i).left(kCompanyCode) == emp) chosen = i;
        companies->setCurrentIndex(chosen);
        pco->setText(row.text(QStringLiteral("FA_PCO")));
        accounts[0].field->setText(row.text(QStringLiteral("FA_CCO")));
        accounts[1].field->setText(row.text(QStringLiteral("FA_CDE")));
    }
};

// Entry q is the text of question q + 1, whose answer is stored in F_QUE_01 to F_QUE_09;
// reordering the texts would attach saved answers to other questions. The strings are read with
// fromUtf8, so the source must stay UTF-8.
const char* const kQuestions[9] = {
    "O fornecedor dispõe de um sistema da qualidade documentado ?",
    "O fornecedor participa de eventos/treinamentos referentes a assuntos ligados a qualidade ?",
    "O fornecedor caso representante, pode evidenciar com documentos que representam\n"
    "legalmente o produto oferecido ?",
    "Quando requerido pelos clientes, o fornecedor assegura através de documentos a garantia dos\n"
    "produtos oferecidos ?",
    "O fornecedor estabeleceu no processo de recebimento de materiais ou peças, itens para\n"
    "inspeção dos mesmos ?",
    "O pessoal que atua como representante do fornecedor (funcionário) recebe treinamento para\n"
    "desempenho satisfatório de suas funções ?",
    "As instalações oferecem condições seguras para armazenamento das peças e materiais ?",
    "O fornecedor pode garantir e assegurar o processo de atividades pós-venda ?",
    "O fornecedor tem como norma atender as necessidades do cliente ?",
};

}  // namespace

TT_fornec::TT_fornec(QWidget* parent)
    : RegistryForm(QStringLiteral("T_fornec"), QStringLiteral("Cadastro de Fornecedores"),
                   {.includeClears = true, .deleteClears = true}, parent),
      paginas(named(new QTabWidget(this), "paginas")),
      codes_(kTable, QStringLiteral("F_CO")) {
    // The pages come first because they create the widgets that the code below uses: Ecodi for
    // setKeyField, the combos and radio buttons for the code helpers, and the fields for the exit
    // handlers.
    paginas->addTab(dataPage(), QStringLiteral("Dados Cadastrais"));
    paginas->addTab(otherPage(), QStringLiteral("Outras Informações"));
    paginas->addTab(questionnairePage(), QStringLiteral("Questionário de Avaliação"));
    auto* page = new SupplierAssociations(paginas);
    associacoes = page;
    todas_as_empresas = page->companies;
    pco = page->pco;
    cc = page->accounts[0].field;
    con = page->accounts[1].field;
    paginas->addTab(associacoes, QStringLiteral("Associações"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(paginas);
    layout->addLayout(buttonRow());
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setKeyField(Ecodi);

    // Pairs each list position with the code stored in F_GRUPO; the codes must stay in step with
    // the items added to grupo in dataPage, so Outros, the fourth item, is 3.
    group_ = std::make_unique<ComboCodes>(
        grupo, QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")},
        QStringLiteral("0"));
    state_ = std::make_unique<ComboCodes>(uf, kEstados);
    situation_ = std::make_unique<ComboCodes>(si, QStringList{QStringLiteral("C"), QStringLiteral("L"), QStringLiteral("S")});
    question1_ = std::make_unique<RadioCodes>(std::vector<std::pair<QRadioButton*, QString>>{
        {que_1[0], QStringLiteral("1")}, {que_1[1], QStringLiteral("2")}, {que_1[2], QStringLiteral("3")},
        {que_1[3], QStringLiteral("4")}});

    onExit(Ecodi, [this] { EcodiExit(); });
    onExit(cg, [this] { cgExit(); });
    onExit(mun, [this] { munExit(); });
    // clicked reports the user's choice only; code that calls setItemIndex must call pessoaClick
    // itself, as loadRecord and clearFields do.
    for (int i = 0; i < 2; ++i) on(pessoa->item(i), &QRadioButton::clicked, [this] { pessoaClick(); });
    setLookupButton(BitBtn2, [this] { BitBtn2Click(); });
    setLookupButton(SpeedButton2, [this] { SpeedButton2Click(); });
    setLookup(Ecodi, [this] { BitBtn2Click(); });
    setLookup(mun, [this] { SpeedButton2Click(); });
    LookupCallers::registerCaller(QStringLiteral("T_fornec2"), u'A', Ecodi, [this] { EcodiExit(); }, Edesc);
    LookupCallers::registerCaller(QStringLiteral("T_municipios"), u'A', mun);
    // Runs last because it resets the code helpers and the associations page, which must exist by
    // then.
    clearFields();
}

TT_fornec::~TT_fornec() = default;

QWidget* TT_fornec::dataPage() {
    auto* page = new QWidget(paginas);
    Ecodi = named(new vkd::ui::MaskedEdit(page), "Ecodi");
    BitBtn2 = speedButton(QStringLiteral("Consulta Fornecedor"), page);
    rotulo_desc = caption(QStringLiteral("Razão Social:"), page);
    Edesc = text(page, "Edesc", 40);
    fa = text(page, "fa", 30);
    grupo = named(new QComboBox(page), "grupo");
    grupo->addItems({QStringLiteral("Comum"), QStringLiteral("Compras "), QStringLiteral("Quovantila"), QStringLiteral("Outros")});
    pessoa = named(new RadioGroup(QString(), {QStringLiteral("Pessoa Jurídica"), QStringLiteral("Pessoa Física")}, page),
                   "pessoa");
    en = text(page, "en", 40);
    num = text(page, "num", 6);
    num->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), num));
    complemento = text(page, "complemento", 20);
    ba = text(page, "ba", 20);
    ci = text(page, "ci", 20);
    mun = named(new TTextEdit(page), "mun");
    mun->setMaxLength(7);
    SpeedButton2 = speedButton(QStringLiteral("Consulta Municípios"), page);
    cep = named(new vkd::ui::MaskedEdit(QStringLiteral("99999-999;0; "), page), "cep");
    uf = named(new QComboBox(page), "uf");
    uf->addItems(kEstados);
    te = text(page, "te", 100);
    ct = text(page, "ct", 100);
    email = text(page, "email", 100);
    // textEdited fires for typing but not for setText, so the rewrite below does not call itself,
    // and an address loaded from the table keeps its case until edited. setText moves the cursor
    // to the end, so typing in the middle needs the position put back.
    connect(email, &QLineEdit::textEdited, email, [this](const QString& typed) {
        const QString lower = typed.toLower();
        if (lower == typed) return;
        const int cursor = email->cursorPosition();
        email->setText(lower);
        email->setCursorPosition(cursor);
    });
    sped = named(new QCheckBox(QStringLiteral("Sped-Fiscal"), page), "sped");
    rotulo_cg = caption(QStringLiteral("CNPJ:"), page);
    cg = named(new vkd::ui::MaskedEdit(kCnpjMask, page), "cg");
    rotulo_ie = caption(QStringLiteral("Insc. Estadual:"), page);
    ie = text(page, "ie", 15);
    rotulo_cl = caption(QStringLiteral("Classificação:"), page);
    cl = named(new QComboBox(page), "cl");
    cl->setEditable(true);
    cl->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    cl->lineEdit()->setMaxLength(20);
    si = named(new QComboBox(page), "si");
    si->addItems({QStringLiteral("Cancelado"), QStringLiteral("Liberado"), QStringLiteral("Suspenso")});
    obs1 = text(page, "obs1", 200);
    obs2 = text(page, "obs2", 200);

    auto* grid = new QGridLayout;
    int row = 0;
    auto line = [&](QWidget* label, QLayout* fields) {
        grid->addWidget(label, row, 0);
        grid->addLayout(fields, row++, 1);
    };
    line(caption(QStringLiteral("Código:"), page), inRow({Ecodi, BitBtn2, pessoa}));
    line(rotulo_desc, inRow({Edesc}));
    line(caption(QStringLiteral("Fantasia:"), page), inRow({fa, caption(QStringLiteral("Grupo:"), page), grupo}));
    line(caption(QStringLiteral("Logradouro:"), page),
         inRow({en, caption(QStringLiteral("Número:"), page), num, caption(QStringLiteral("Complemento:"), page), complemento}));
    line(caption(QStringLiteral("Bairro:"), page), inRow({ba, caption(QStringLiteral("Cidade:"), page), ci}));
    line(caption(QStringLiteral("Município:"), page),
         inRow({mun, SpeedButton2, caption(QStringLiteral("Cep:"), page), cep, caption(QStringLiteral("UF:"), page), uf}));
    line(caption(QStringLiteral("Telefones:"), page), inRow({te}));
    line(caption(QStringLiteral("Contato:"), page), inRow({ct}));
    line(caption(QStringLiteral("E-mail:"), page), inRow({email, sped}));
    line(rotulo_cg, inRow({cg, rotulo_ie, ie, rotulo_cl, cl}));
    line(caption(QStringLiteral("Situação:"), page), inRow({si}));
    line(caption(QStringLiteral("Observações:"), page), inRow({obs1}));
    line(caption(QString(), page), inRow({obs2}));
    for (QLineEdit* wide : {Edesc, en, te, ct, email, obs1, obs2}) wide->setMinimumWidth(320);
    num->setFixedWidth(70);
    complemento->setMinimumWidth(160);
    cg->setMinimumWidth(160);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(grid);
    layout->addStretch(1);
    return page;
}

QWidget* TT_fornec::otherPage() {
    auto* page = new QWidget(paginas);
    multa1 = named(new TCurrencyEdit(page), "multa1");
    multa1->setMaxLength(5);
    multa2 = named(new QCheckBox(QStringLiteral("Por dia de atraso"), page), "multa2");
    multa3 = named(new QCheckBox(QStringLiteral("Arredonda valores"), page), "multa3");
    multa4 = named(new TIntEdit(page), "multa4");
    mora1 = named(new TCurrencyEdit(page), "mora1");
    mora1->setMaxLength(5);
    mora2 = named(new QCheckBox(QStringLiteral("Por dia de atraso"), page), "mora2");
    mora3 = named(new QCheckBox(QStringLiteral("Arredonda valores"), page), "mora3");
    cfop = named(new vkd::ui::MaskedEdit(QStringLiteral("9999;0; "), page), "cfop");

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Multa:"), inRow({multa1, caption(QStringLiteral("%"), page), multa2, multa3}));
    fields->addRow(QStringLiteral("Mora:"), inRow({mora1, caption(QStringLiteral("%"), page), mora2, mora3}));
    fields->addRow(QStringLiteral("Cobrado a partir do:"),
                   inRow({multa4, caption(QStringLiteral("º  dia de atraso"), page)}));
    fields->addRow(QStringLiteral("Codigo Fiscal:"), inRow({cfop}));
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(fields);
    layout->addStretch(1);
    return page;
}

QWidget* TT_fornec::questionnairePage() {
    auto* page = new QWidget(paginas);
    auto* layout = new QVBoxLayout(page);
    // Question 1 has four graded answers in que_1; questions 2 to 9 have a yes and a no button at
    // index q - 1 of que_a and que_b. With q = 1 the loop builds question 2, stored at index 0 and
    // named que_2a and que_2b.
    for (int q = 0; q < 9; ++q) {
        layout->addWidget(caption(QStringLiteral("%1 - %2").arg(q + 1).arg(QString::fromUtf8(kQuestions[q])), page));
        // Each question's answers exclude only each other.
        auto* answers = new QWidget(page);
        auto* row = new QHBoxLayout(answers);
        row->setContentsMargins(20, 0, 0, 0);
        if (q == 0) {
            const char* texts[4] = {"Não", "Processo Inicial", "Parcialmente", "Concluído"};
            for (int a = 0; a < 4; ++a) {
                que_1[size_t(a)] = new QRadioButton(QString::fromUtf8(texts[a]), answers);
                que_1[size_t(a)]->setObjectName(QStringLiteral("que_1%1").arg(QChar(u'a' + a)));
                row->addWidget(que_1[size_t(a)]);
            }
        } else {
            que_a[size_t(q - 1)] = new QRadioButton(QStringLiteral("Sim"), answers);
            que_a[size_t(q - 1)]->setObjectName(QStringLiteral("que_%1a").arg(q + 1));
            que_b[size_t(q - 1)] = new QRadioButton(QStringLiteral("Não"), answers);
            que_b[size_t(q - 1)]->setObjectName(QStringLiteral("que_%1b").arg(q + 1));
            row->addWidget(que_a[size_t(q - 1)]);
            row->addWidget(que_b[size_t(q - 1)]);
        }
        row->addStretch(1);
        layout->addWidget(answers);
    }
    auto* remarks = new QFormLayout;
    for (int o = 0; o < 3; ++o) {
        que_obs[size_t(o)] = new QLineEdit(page);
        que_obs[size_t(o)]->setObjectName(QStringLiteral("que_obs%1").arg(o + 1));
        que_obs[size_t(o)]->setMaxLength(200);
        remarks->addRow(o == 0 ? QStringLiteral("Observações:") : QString(), que_obs[size_t(o)]);
    }
    layout->addLayout(remarks);
    layout->addStretch(1);
    return page;
}

bool TT_fornec::isPerson() const { return pessoa->itemIndex() == 1; }

bool TT_fornec::documentIsEmpty() const { return !hasDigit(cg->text()); }

// Puts the labels, the document mask and the fa and ie fields in line with the chosen kind. It
// depends only on the radio group and can be run again at will, which loadRecord and clearFields
// make use of.
void TT_fornec::pessoaClick() {
    const bool person = isPerson();
    rotulo_desc->setText(person ? QStringLiteral("Nome:") : QStringLiteral("Razão Social:"));
    rotulo_cg->setText(person ? QStringLiteral("CPF:") : QStringLiteral("CNPJ:"));
    const QString mask = person ? kCpfMask : kCnpjMask;
    // Running again for the same kind leaves the mask alone, so a document already typed is not
    // disturbed.
    if (cg->editMask() != mask) cg->setEditMask(mask);
    for (QLineEdit* e : {fa, ie}) {
        e->setEnabled(!person);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, palette().color(person ? QPalette::Button : QPalette::Base));
        e->setPalette(p);
    }
}

void TT_fornec::cgExit() {
    // A CPF and an empty field pass here, so the user can move on; whether a document is required
    // is decided later, in validate.
    if (isPerson() || documentIsEmpty()) return;
    if (Valida_CNPJ(cg->text())) return;
    cg->setText(QString());
    vkd::ui::returnFocus(cg);
}

// Accepts an empty code, so the user may move on; validate asks for one at write time. A code
// missing from PROMUNICIPIO is cleared and the focus brought back, so it does not stay in the
// field.
void TT_fornec::munExit() {
    const QString code = mun->text().trimmed();
    if (code.isEmpty()) return;
    if (rowExists(QStringLiteral("PROMUNICIPIO"), {{QStringLiteral("M_CODIGO"), code}})) return;
    vkd::ui::showMessage(msg::MunicipioNaoExiste);
    mun->clear();
    vkd::ui::returnFocus(mun);
}

void TT_fornec::BitBtn2Click() {
    if (!openLookup(QStringLiteral("T_fornec2"), u'A', this)) Ecodi->setFocus();
}

void TT_fornec::SpeedButton2Click() { openLookup(QStringLiteral("T_municipios"), u'A', this); }

void TT_fornec::EcodiExit() {
    // The record on the form is left first, so nothing below can write it.
    beforeLookup();
    Habilita_Botoes(false, false, false);
    const QString code = Ecodi->text().left(6);
    // Two mask styles are handled: the letter mask lets codes_ complete the code and note its
    // proposal in proposedCode_, which insertRecord compares later; the six-digit mask pads a
    // number that is not blank. With any other mask the text is taken as typed.
    if (Ecodi->editMask() == letter_code::kMask) {
        try {
            Ecodi->setText(codes_.complete(code, &proposedCode_));
        } catch (const LetterFull& full) {
            // The code stays as typed here; if it lacks its number, keyText then yields no key.
            vkd::ui::showMessage(QString::fromStdString(full.what()));
        }
    } else if (Ecodi->editMask() == kSixDigits && !code.trimmed().isEmpty()) {
        Ecodi->setText(Zeros_Esquerda(code, 6));
    }
    keyExit();
}

QString TT_fornec::keyText() const {
    const QString code = Ecodi->text().left(6);
    if (Ecodi->editMask() == letter_code::kMask) {
        // A code without its letter or its number is no key.
        if (letter_code::letterOf(code).isSpace() || letter_code::numberIsBlank(code)) return QString();
        return code;
    }
    // A mask with a dash can leave just that dash when nothing is typed, so it counts as no key,
    // like blanks.
    return code.trimmed() == QLatin1String("-") ? QString() : code.trimmed();
}

// Detaches the associations page from the previous supplier and forgets its F_CC and F_DESP, so
// columns() cannot carry one supplier's accounts into another's row.
void TT_fornec::beforeLookup() {
    associacoes->closeGrid();
    associacoes->setOwner(QString(), false);
    loadedLedger_.clear();
    loadedExpense_.clear();
}

// Returns false with the widgets untouched when the code is unknown; otherwise fills the fields
// from the row. Nothing here touches the associations page, which afterLookup does once the state
// is known.
bool TT_fornec::loadRecord(const QString& key) {
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT * FROM ESTFORNE WHERE F_CO = :COD"));
    q.bind(QStringLiteral("COD"), key);
    q.open();
    if (q.eof()) return false;
    auto field = [&q](const QString& name) { return q.fieldByName(name); };
    auto value = [&q](const QString& name) { return q.fieldByName(name).asString(); };
    // The kind first, so that the CNPJ or CPF mask fits.
    pessoa->setItemIndex(field("F_PESSOA").asInt() == 1 ? 1 : 0);
    pessoaClick();
    Edesc->setText(value("F_NO"));
    fa->setText(value("F_FA"));
    group_->show(field("F_GRUPO").isNull() ? QStringLiteral("0") : QString::number(field("F_GRUPO").asInt()));
    en->setText(value("F_EN"));
    num->setText(value("F_NUM"));
    complemento->setText(value("F_COMPL"));
    ba->setText(value("F_BA"));
    ci->setText(value("F_CI"));
    mun->setText(value("F_MUN"));
    cep->setText(value("F_CE"));
    state_->show(value("F_UF").trimmed());
    te->setText(value("F_TE"));
    ct->setText(value("F_CT"));
    email->setText(value("F_EMAIL"));
    sped->setChecked(value("F_SPED") == QLatin1String("S"));
    cg->setText(value("F_CG"));
    ie->setText(value("F_IE"));
    cl->setEditText(value("F_CL"));
    // Only the first letter counts: a stored Liberado would be read as L, the code situation_
    // knows.
    situation_->show(value("F_SI").left(1));
    obs1->setText(value("F_OBS1"));
    obs2->setText(value("F_OBS2"));
    setMoney(multa1, field("F_MULTA1").asMoney());
    multa2->setChecked(value("F_MULTA2") == QLatin1String("S"));
    multa3->setChecked(value("F_MULTA3") == QLatin1String("S"));
    multa4->setValue(field("F_MULTA4").asInt());
    setMoney(mora1, field("F_MORA1").asMoney());
    mora2->setChecked(value("F_MORA2") == QLatin1String("S"));
    mora3->setChecked(value("F_MORA3") == QLatin1String("S"));
    cfop->setText(value("F_CFOP"));
    question1_->show(value("F_QUE_01"));
    for (int q2 = 0; q2 < 8; ++q2) {
        // The number is padded to two digits: q2 = 0 reads F_QUE_02 and q2 = 7 reads F_QUE_09.
        // Only 1 means yes; anything else selects no.
        const bool yes = value(QStringLiteral("F_QUE_%1").arg(q2 + 2, 2, 10, QLatin1Char('0'))) == QLatin1String("1");
        (yes ? que_a : que_b)[size_t(q2)]->setChecked(true);
    }
    for (int o = 0; o < 3; ++o)
        que_obs[size_t(o)]->setText(value(QStringLiteral("F_QUE_OBS%1").arg(o + 1)));
    // Kept aside because this method fills no field with these columns; columns() writes them back
    // unless the associations page shows a code.
    loadedLedger_ = value("F_CC");
    loadedExpense_ = value("F_DESP");
    return true;
}

void TT_fornec::afterLookup() {
    // The owner goes first, because gridQuery binds owner() when the grid is loaded. The flag is
    // true only for a record that was found, not for a new code.
    associacoes->setOwner(loadedKey(), state() == State::Loaded);
    associacoes->loadGrid();
}

// Returns false in all cases, so that validate can show the message and stop in one statement. It
// brings up the first tab because the fields validate names are there, and focus could not land on
// a hidden page.
bool TT_fornec::refuse(const QString& message, QWidget* field) {
    vkd::ui::showMessage(message);
    paginas->setCurrentIndex(0);
    vkd::ui::returnFocus(field);
    return false;
}

// Ignores which write is asked for, so inclusion and change meet the same checks, in order; the
// first failure ends it.
bool TT_fornec::validate(Write) {
    if (si->currentIndex() < 0) return refuse(msg::InformeSituacao, si);
    if (uf->currentIndex() < 0) return refuse(msg::FornecedorSemUF, uf);
    if (mun->text().trimmed().isEmpty()) return refuse(msg::InformeMunicipio, mun);
    const int kind = grupo->currentIndex();
    // Only groups 0 (Comum) and 1 (Compras) must have a CNPJ or CPF; the other two skip the
    // duplicate search too.
    if (kind == 0 || kind == 1) {
        if (documentIsEmpty()) return refuse(isPerson() ? msg::InformeCPF : msg::InformeCNPJ, cg);
        vkd::db::Query q;
        q.add(QStringLiteral("SELECT F_CO, F_NO FROM ESTFORNE WHERE F_CG = :CG AND F_CO <> :COD ORDER BY F_CO"));
        // The supplier's own code is left out, or a change would warn about the very record being
        // changed. Ordering by code makes the one row reported the lowest other code.
        q.bind(QStringLiteral("CG"), cg->text()).bind(QStringLiteral("COD"), loadedKey());
        q.open();
        // A warning only: the write goes on.
        if (!q.eof())
            vkd::ui::showMessage(msg::documentoDeOutroFornecedor(isPerson(), q.fieldByName(QStringLiteral("F_CO")).asString(),
                                                                 q.fieldByName(QStringLiteral("F_NO")).asString()));
    }
    return true;
}

// Turns the widgets into the column list shared by insert and update; F_CO is left out because
// insertRecord adds it and updateRecord uses it as the key.
Columns TT_fornec::columns() const {
    // What the page shows goes into F_CC and F_DESP; an empty field keeps
    // what was loaded (the page is filled only from its grid).
    const QString ledger = cc->text().trimmed();
    const QString expense = con->text().trimmed();
    Columns c{{QStringLiteral("F_NO"), Edesc->text()},
              {QStringLiteral("F_FA"), fa->text()},
              {QStringLiteral("F_GRUPO"), group_->code().toInt()},
              {QStringLiteral("F_PESSOA"), isPerson() ? 1 : 0},
              {QStringLiteral("F_EN"), en->text()},
              {QStringLiteral("F_NUM"), num->text()},
              {QStringLiteral("F_COMPL"), complemento->text()},
              {QStringLiteral("F_BA"), ba->text()},
              {QStringLiteral("F_CI"), ci->text()},
              {QStringLiteral("F_MUN"), mun->text().trimmed()},
              {QStringLiteral("F_CE"), cep->text()},
              {QStringLiteral("F_UF"), state_->code()},
              {QStringLiteral("F_TE"), te->text()},
              {QStringLiteral("F_CT"), ct->text()},
              {QStringLiteral("F_EMAIL"), email->text()},
              {QStringLiteral("F_SPED"), flag(sped)},
              {QStringLiteral("F_CG"), typedText(cg)},
              {QStringLiteral("F_IE"), ie->text()},
              {QStringLiteral("F_CL"), cl->currentText()},
              {QStringLiteral("F_SI"), situation_->code()},
              {QStringLiteral("F_OBS1"), obs1->text()},
              {QStringLiteral("F_OBS2"), obs2->text()},
              {QStringLiteral("F_CC"), ledger.isEmpty() ? loadedLedger_ : ledger},
              {QStringLiteral("F_DESP"), expense.isEmpty() ? loadedExpense_ : expense},
              {QStringLiteral("F_MULTA1"), multa1->Value()},
              {QStringLiteral("F_MULTA2"), flag(multa2)},
              {QStringLiteral("F_MULTA3"), flag(multa3)},
              {QStringLiteral("F_MULTA4"), multa4->Value()},
              {QStringLiteral("F_MORA1"), mora1->Value()},
              {QStringLiteral("F_MORA2"), flag(mora2)},
              {QStringLiteral("F_MORA3"), flag(mora3)},
              {QStringLiteral("F_CFOP"), cfop->text()},
              {QStringLiteral("F_QUE_01"), question1_->code()}};
    // Mirrors loadRecord: q = 0 writes F_QUE_02, with yes as 1 and no as 2.
    for (int q = 0; q < 8; ++q)
        c.push_back({QStringLiteral("F_QUE_%1").arg(q + 2, 2, 10, QLatin1Char('0')),
                     que_a[size_t(q)]->isChecked() ? QStringLiteral("1") : QStringLiteral("2")});
    for (int o = 0; o < 3; ++o) c.push_back({QStringLiteral("F_QUE_OBS%1").arg(o + 1), que_obs[size_t(o)]->text()});
    return c;
}

// The form is read once, before the insert, so whatever code the callback is given goes in with
// the same values. writtenCode_ records the code that really went in, for written to compare.
void TT_fornec::insertRecord() {
    const Columns rest = columns();
    auto insert = [&rest](const QString& code) {
        Columns row{{QStringLiteral("F_CO"), code}};
        row.insert(row.end(), rest.begin(), rest.end());
        insertRow(kTable, row);
    };
    // Only a number the form proposed is renumbered: a code the user typed
    // and another user took meanwhile is a duplicate like any other.
    if (loadedKey() == proposedCode_ && Ecodi->editMask() == letter_code::kMask) {
        writtenCode_ = codes_.insertNumbered(loadedKey(), insert);
    } else {
        insert(loadedKey());
        writtenCode_ = loadedKey();
    }
}

int TT_fornec::updateRecord() { return updateRows(kTable, columns(), {{QStringLiteral("F_CO"), loadedKey()}}); }

bool TT_fornec::lockRecord() {
    return lockForDelete(vkd::db::mainConnection(), kTable, {{QStringLiteral("F_CO"), loadedKey()}});
}

// What a payable, an invoice or a cheque names goes with nothing: the
// reports join the supplier to them. Its associations go with it.
QString TT_fornec::deleteRefusal() const {
    // Each entry below names a table, the column that holds the supplier code and the text for
    // that use; usesFound returns those that apply. An empty answer means there is no refusal.
    const QString code = loadedKey();
    const QStringList uses = usesFound({
        {QStringLiteral("VKDDOCUM"), {{QStringLiteral("D_FOR"), code}}, msg::UsoDocumentos},
        {QStringLiteral("ESTENTRA"), {{QStringLiteral("D_FOR"), code}}, msg::UsoNotasFiscais},
        {QStringLiteral("VKDCHEQU"), {{QStringLiteral("C_FO"), code}}, msg::UsoCheques},
        {QStringLiteral("VKDCAIXA"), {{QStringLiteral("M_FOR"), code}}, msg::UsoMovimentos},
    });
    return uses.isEmpty() ? QString() : msg::fornecedorEmUso(code, uses);
}

void TT_fornec::deleteRecord() {
    deleteRows(kAssociations, {{QStringLiteral("FA_FOR"), loadedKey()}});
    deleteRows(kTable, {{QStringLiteral("F_CO"), loadedKey()}});
}

// Speaks only after an inclusion whose code changed on the way in: the user is told both the code
// on the form and the one stored.
void TT_fornec::written(Write write) {
    if (write == Write::Include && writtenCode_ != loadedKey())
        vkd::ui::showMessage(msg::codigoRenumerado(loadedKey(), writtenCode_));
}

// Brings the form to the state of a new supplier: Pessoa Jurídica, sped ticked, group 0, the first
// answer to question 1 and no to the others. State and situation start unchosen, which validate
// refuses, so the user has to pick them.
void TT_fornec::clearFields() {
    paginas->setCurrentIndex(0);
    associacoes->closeGrid();
    associacoes->setOwner(QString(), false);
    associacoes->clear(false);
    Ecodi->setText(QString());
    for (QLineEdit* e : {Edesc, fa, en, num, complemento, ba, ci, te, ct, email, ie, obs1, obs2})
        e->clear();
    for (QLineEdit* e : que_obs) e->clear();
    mun->clear();
    cep->setText(QString());
    cfop->setText(QString());
    cl->setCurrentIndex(-1);
    // The combo is editable, so besides the chosen index the text in its edit line has to be
    // emptied too.
    cl->setEditText(QString());
    sped->setChecked(true);
    state_->reset(-1);
    situation_->reset(-1);
    group_->reset(0);
    setMoney(multa1, Money());
    setMoney(mora1, Money());
    multa4->setValue(0);
    for (QCheckBox* b : {multa2, multa3, mora2, mora3}) b->setChecked(false);
    question1_->reset(que_1[0]);
    for (QRadioButton* no : que_b) no->setChecked(true);
    pessoa->setItemIndex(0);
    pessoaClick();
    cg->setText(QString());
    proposedCode_.clear();
    loadedLedger_.clear();
    loadedExpense_.clear();
}

// Applies what depends on the log-in: the account lengths, the supplier code mask and whether the
// classification is shown. It runs at showing and at return, since these may have changed in the
// meantime.
void TT_fornec::applyLogInState() {
    cc->setMaxLength(mascara_conta_contabil.size());
    con->setMaxLength(mascara_conta.size());
    // A code typed under one mask may not fit another, so the field is emptied, but only when the
    // mask really differs; otherwise returning from another window would wipe the code.
    if (Ecodi->editMask() != mascara_fornecedor.str()) {
        Ecodi->setEditMask(mascara_fornecedor);
        Ecodi->setText(QString());
    }
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT E_EXIBE_CARACT FROM CTBPARA2 WHERE C_COD = :EMP"));
    q.bind(QStringLiteral("EMP"), empresa_atual.str());
    q.open();
    const bool shown = q.fieldByName(QStringLiteral("E_EXIBE_CARACT")).asString() == QLatin1String("S");
    // Hiding does not empty cl: a loaded classification is still written back by columns().
    rotulo_cl->setVisible(shown);
    cl->setVisible(shown);
}

// Without a main menu yet the list stays empty and the next showing or return tries again.
void TT_fornec::fillCompanies() {
    // Filled once: coming back to the form keeps the company chosen.
    if (todas_as_empresas->count() > 0 || !MenuPrinc) return;
    const QComboBox* all = MenuPrinc->todas_as_empresas;
    for (int i = 0; i < all->count(); ++i) {
        // The current company is preselected by its three-character code. If none matches, the
        // first item added stays current, as QComboBox does by itself.
        todas_as_empresas->addItem(all->itemText(i));
        if (all->itemText(i).left(kCompanyCode) == empresa_atual.str())
            todas_as_empresas->setCurrentIndex(todas_as_empresas->count() - 1);
    }
}

void TT_fornec::prepareShowing() {
    applyLogInState();
    fillCompanies();
    // Focus goes to the code only when the first tab is up, since Ecodi lies on that page.
    if (paginas->currentIndex() == 0) Ecodi->setFocus();
}

// Makes the same refresh as prepareShowing but leaves the focus alone, so coming back does not
// pull the user to the code field.
void TT_fornec::returning() {
    applyLogInState();
    fillCompanies();
}
