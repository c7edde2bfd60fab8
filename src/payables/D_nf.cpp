/*
 * Data entry for one stock invoice in ESTENTRA, which can also create the payable document for
 * certain companies. Leaving the number field looks the invoice up by company, warehouse, supplier
 * and number, and the result decides which buttons work: saving for a number not found, deletion
 * and complement for a stored service invoice. A found row is also copied into loaded_, and
 * deletion compares the row against that copy, so a row changed by someone else is refused. The
 * company and warehouse come from the shared empresa_atual and almox_atual, which the two combo
 * boxes at the top change. LimparClick brings the form back to its starting state after a save, a
 * deletion, a company switch or a close.
 */
#include "payables/D_nf.h"

#include "ledger/DocumentRows.h"
#include "masterdata/LetterCode.h"
#include "masterdata/RegistryHold.h"
#include "masterdata/Widgets.h"
#include "payables/CompanyList.h"
#include "payables/FormHelpers.h"
#include "payables/PayablesTexts.h"
#include "payables/ChangedMeanwhile.h"
#include "payables/UserAccounts.h"
#include "payables/WriteRefused.h"
#include "payables/dig_nf_complemento.h"
#include "platform/db/AsLoaded.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ExitRule.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/MessageService.h"
#include "shell/CharEdit.h"
#include "shell/CompanyChoice.h"
#include "shell/CurrencyEdit.h"
#include "shell/Data.h"
#include "shell/Generic.h"
#include "shell/LookupCallers.h"
#include "shell/Vkd.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

using vkd::Money;
using vkd::masterdata::caption;
using vkd::masterdata::descriptionPanel;
using vkd::masterdata::named;
using vkd::masterdata::setMoney;
using vkd::masterdata::speedButton;
using vkd::payables::dateOf;
using vkd::shell::CallerAnswer;
using vkd::shell::LookupCallers;
using vkd::shell::LookupChoice;
namespace texts = vkd::payables::texts;

namespace {

// Companies whose invoices become payable documents as they are typed.
const QString kDocumentAtOnce = QStringLiteral("TORVAL MINEO");

}  // namespace

TT_dnf::TT_dnf(QWidget* parent) : vkd::ui::Form(parent) {
    setObjectName(QStringLiteral("T_dnf"));
    setWindowTitle(texts::tituloDnf);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(this);

    todas_as_empresas = named(new QComboBox(this), "todas_as_empresas");
    todas_as_empresas->setFocusPolicy(Qt::ClickFocus);
    todos_os_almox = named(new QComboBox(this), "todos_os_almox");
    todos_os_almox->setFocusPolicy(Qt::ClickFocus);
    layout->addWidget(todas_as_empresas);
    layout->addWidget(todos_os_almox);

    QGroupBox* box = vkd::masterdata::group(QStringLiteral(" Documento "), this);
    auto* grid = new QGridLayout(box);
    D_DD = named(new TDataEdit(box), "D_DD");
    D_FOR = named(new vkd::ui::MaskedEdit(box), "D_FOR");
    des_for = named(descriptionPanel(box, 300), "des_for");
    bot_doc = named(speedButton(QStringLiteral("Consulta Fornecedor"), box), "bot_doc");
    D_DOC = named(new QLineEdit(box), "D_DOC");
    D_DOC->setMaxLength(10);
    // The validator accepts digits only, at most ten, which matches the width number() pads to for
    // the key.
    D_DOC->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), D_DOC));
    D_DE = named(new TDataEdit(box), "D_DE");
    D_SER = named(new QComboBox(box), "D_SER");
    // Editable, so a series outside the list can be typed, up to two characters. Index -1 leaves
    // it blank, and FecharClick then asks for one.
    D_SER->setEditable(true);
    D_SER->addItems({QStringLiteral("SU"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                     QStringLiteral("D"), QStringLiteral("SE")});
    D_SER->lineEdit()->setMaxLength(2);
    D_SER->setCurrentIndex(-1);
    D_TOT = named(new TCurrencyEdit(box), "D_TOT");
    D_ICM = named(new TCurrencyEdit(box), "D_ICM");
    conta = named(new TTextEdit(box), "conta");
    des_con = named(descriptionPanel(box, 300), "des_con");
    BitBtn2 = named(speedButton(QStringLiteral("Consulta Classificação"), box), "BitBtn2");
    D_VE = named(new TDataEdit(box), "D_VE");
    tipo = named(new QComboBox(box), "tipo");
    tipo->addItems({texts::entradaMaterial, texts::prestacaoServico});
    // The index itself is stored as D_TIPO, so the order of the items matters: 0 is
    // entradaMaterial and 1 is prestacaoServico. Reordering them would change the meaning of rows
    // already stored and of the checks for kind 1.
    tipo->setCurrentIndex(1);
    for (TDataEdit* d : {D_DD, D_DE, D_VE}) d->setTag(1);

    int r = 0;
    // Puts the caption in column 0 and the fields in column 1 of the same row, then moves r on for
    // the next call. The calls below therefore set the order on screen.
    const auto line = [&](const char* text, QLayout* fields) {
        grid->addWidget(caption(QString::fromUtf8(text), box), r, 0);
        grid->addLayout(fields, r++, 1);
    };
    line("Data de Entrada:", vkd::masterdata::inRow({D_DD}));
    line("Fornecedor:", vkd::masterdata::inRow({D_FOR, bot_doc, des_for}));
    line("Número Documento:", vkd::masterdata::inRow({D_DOC}));
    line("Data de Emissão:", vkd::masterdata::inRow({D_DE}));
    line("Série da NF:", vkd::masterdata::inRow({D_SER}));
    line("Valor Total da NF:", vkd::masterdata::inRow({D_TOT}));
    line("I.C.M.S  (%):", vkd::masterdata::inRow({D_ICM}));
    line("Classificação:", vkd::masterdata::inRow({conta, BitBtn2, des_con}));
    line("Data de Vencimento:", vkd::masterdata::inRow({D_VE}));
    line("Tipo:", vkd::masterdata::inRow({tipo}));
    layout->addWidget(box);

    Fechar = vkd::payables::pushButton("Fechar", QStringLiteral("&Fechar"), this);
    Limpar = vkd::payables::pushButton("Limpar", QStringLiteral("&Limpar"), this);
    Sair = vkd::payables::pushButton("Sair", QStringLiteral("&Sair"), this);
    Excluir = vkd::payables::pushButton("Excluir", QStringLiteral("&Excluir"), this);
    alterar3 = vkd::payables::pushButton("alterar3", QStringLiteral("&Complemento..."), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(alterar3);
    buttons->addStretch(1);
    for (QPushButton* b : {Fechar, Excluir, Limpar, Sair}) buttons->addWidget(b);
    layout->addLayout(buttons);

    QWidget* order[] = {D_DD, D_FOR, D_DOC, D_DE, D_SER, D_TOT, D_ICM, conta, D_VE, tipo, Fechar, Excluir, alterar3};
    // Links each widget to the one before it, so 13 entries give 12 links. Starting at 1 keeps
    // order[i - 1] inside the array.
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    onExit(D_FOR, [this] { D_FORExit(D_FOR); });
    onExit(conta, [this] { contaExit(conta); });
    onExit(D_DOC, [this] { D_DOCExit(); });
    setLookup(D_FOR, [this] { bot_docClick(); });
    setLookup(conta, [this] { BitBtn2Click(); });
    setLookupButton(bot_doc, [this] { bot_docClick(); });
    setLookupButton(BitBtn2, [this] { BitBtn2Click(); });
    onClick(Fechar, [this] { FecharClick(); });
    onClick(Excluir, [this] { ExcluirClick(); });
    onClick(alterar3, [this] { alterar3Click(); });
    onClick(Limpar, [this] { LimparClick(); });
    onClick(Sair, [this] { SairClick(); });
    on(todas_as_empresas, &QComboBox::activated, [this] { todas_as_empresasClick(); });
    on(todos_os_almox, &QComboBox::activated, [this] { todos_os_almoxClick(); });
    // A loaded invoice belongs to the company it was read under, so a switch made elsewhere must
    // drop it too.
    vkd::shell::onCompanySwitched(this, [this] { LimparClick(); });

    // The supplier look-up hands code and name; the account runs its exit.
    LookupCallers::registerAnswer(QStringLiteral("T_fornec2"), u'I', D_FOR,
                                  CallerAnswer{[this](const LookupChoice& c) {
                                                   if (!vkd::shell::writeKey(D_FOR, c.key)) return false;
                                                   des_for->setText(c.text(QStringLiteral("F_NO")));
                                                   return true;
                                               },
                                               [this] { return static_cast<QWidget*>(D_DOC); }});
    LookupCallers::registerCaller(QStringLiteral("T_contas2"), u'G', conta, [this](QObject* s) { contaExit(s); }, D_VE);

    D_FOR->setText(QString());
    // Sets the starting state: nothing loaded, saving and deletion disabled, the complement button
    // hidden. The form is not visible yet, so no focus is requested.
    LimparClick();
}

// Spontaneous show events come from the window system, for example when a minimised window is
// restored. Only a show made by the program marks a new showing, which FormActivate then uses up.
void TT_dnf::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) newShowing_ = true;
    vkd::ui::Form::showEvent(event);
}

// Runs on activation, which also happens on return from a look-up. The masks and the company list
// are refreshed each time; the warehouse list and the focus are reset only on the first activation
// after a new showing.
void TT_dnf::FormActivate() {
    // A code typed under another mask may not fit the new one, so the supplier is emptied when the
    // mask changes. With the same mask the typed code is kept.
    if (D_FOR->editMask() != mascara_fornecedor.str()) {
        D_FOR->setEditMask(mascara_fornecedor);
        D_FOR->setText(QString());
    }
    conta->setMaxLength(mascara_conta.trimmed().size());
    vkd::payables::fillCompanyList(todas_as_empresas);
    // Back from a look-up the warehouse chosen and what was typed stay.
    if (!newShowing_) return;
    newShowing_ = false;
    fillWarehouses();
    vkd::ui::returnFocus(D_FOR);
}

// Refills the list, selects the first warehouse by code and makes it the current one. With no
// warehouses, almox_atual keeps the value it had.
void TT_dnf::fillWarehouses() {
    todos_os_almox->clear();
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT A_CO, A_NO FROM ESTALMOX ORDER BY A_CO"));
    q.open();
    for (; !q.eof(); q.next())
        todos_os_almox->addItem(q.fieldByName(QStringLiteral("A_CO")).asString() + QLatin1Char(' ') +
                                q.fieldByName(QStringLiteral("A_NO")).asString());
    if (todos_os_almox->count() == 0) return;
    todos_os_almox->setCurrentIndex(0);
    almox_atual = todos_os_almox->itemText(0).left(3);
}

void TT_dnf::todas_as_empresasClick() {
    vkd::payables::switchCompany(todas_as_empresas);
    LimparClick();
}

// The current warehouse is part of the invoice key, so this choice affects the next look-up, save
// or deletion. The index is -1 when nothing is selected, and almox_atual is then left alone.
void TT_dnf::todos_os_almoxClick() {
    if (todos_os_almox->currentIndex() >= 0) almox_atual = todos_os_almox->currentText().left(3);
}

// Brings the supplier code to its stored form and shows the name. A blank code, or a lone hyphen,
// is accepted silently with an empty name; an unknown code is erased and the focus goes back to
// the field. D_DOCExit also calls this to fill in the name of a loaded invoice.
void TT_dnf::D_FORExit(QObject*) {
    des_for->clear();
    const QString typed = D_FOR->text().trimmed();
    if (typed.isEmpty() || typed == QLatin1String("-")) return;
    // The code must have its stored form before the query, since F_CO is compared for equality.
    // Under the six-digit mask "123" is padded to "000123"; under a mask that is neither of these
    // two the code is searched as typed.
    if (mascara_fornecedor.str() == vkd::masterdata::letter_code::kMask)
        D_FOR->setText(vkd::masterdata::letter_code::normalised(D_FOR->text()));
    else if (mascara_fornecedor.str() == QLatin1String("999999;1; "))
        D_FOR->setText(Zeros_Esquerda(typed, 6));
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT F_NO FROM ESTFORNE WHERE F_CO = :COD"));
    q.bind(QStringLiteral("COD"), D_FOR->text().trimmed());
    q.open();
    if (q.eof()) {
        vkd::ui::showMessage(texts::fornecedorNaoEncontradoNf);
        D_FOR->setText(QString());
        vkd::ui::returnFocus(D_FOR);
        return;
    }
    des_for->setText(q.fieldByName(QStringLiteral("F_NO")).asString());
}

// Same pattern as the supplier: pad, look up, show the description, or erase and return the focus
// when not found. The code is padded to four digits, so "12" is searched as "0012".
void TT_dnf::contaExit(QObject*) {
    des_con->clear();
    if (conta->text().trimmed().isEmpty()) return;
    conta->setText(Zeros_Esquerda(conta->text().trimmed(), 4));
    vkd::db::Query q;
    // Accounts are read under company '001' whatever the current company is.
    q.add(QStringLiteral("SELECT C_DE FROM VKDCONTA WHERE C_EM = '001' AND C_CO = :COD"));
    q.bind(QStringLiteral("COD"), conta->text());
    q.open();
    if (q.eof()) {
        vkd::ui::showMessage(texts::contaNaoEncontradaNf);
        conta->clear();
        vkd::ui::returnFocus(conta);
        return;
    }
    des_con->setText(q.fieldByName(QStringLiteral("C_DE")).asString());
}

// The caller letter 'I' must match the one registered in the constructor, which is how the answer
// finds its way to D_FOR. If the look-up does not open, the focus goes back to the supplier.
void TT_dnf::bot_docClick() {
    if (!vkd::shell::openLookup(QStringLiteral("T_fornec2"), u'I', this)) vkd::ui::returnFocus(D_FOR);
}

void TT_dnf::BitBtn2Click() { vkd::shell::openLookup(QStringLiteral("T_contas2"), u'G', this); }

// The number as the queries on ESTENTRA search for it, filled with spaces to ten characters.
// Messages trim it again before showing it.
QString TT_dnf::number() const { return Completa_Espacos(D_DOC->text().trimmed(), 10); }

// Asks the database afresh whether the key is taken. The series is not part of the key, so the
// same supplier and number with another series counts as already stored.
bool TT_dnf::stored() const {
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT D_DOC FROM ESTENTRA"));
    q.add(QStringLiteral("WHERE D_EMP = :EMP AND D_ALM = :ALM AND D_TIP = '0' AND D_FOR = :FOR AND D_DOC = :DOC"));
    q.bind(QStringLiteral("EMP"), empresa_atual.str())
        .bind(QStringLiteral("ALM"), almox_atual.str())
        .bind(QStringLiteral("FOR"), D_FOR->text().trimmed())
        .bind(QStringLiteral("DOC"), number());
    q.open();
    return !q.eof();
}

// Decides what the form may do with the typed number. Everything is disabled and loaded_ dropped
// first, so an early return leaves no button working on an earlier invoice. A number not found
// enables saving and keeps the other fields as typed; a found row fills the fields and enables
// deletion and complement only when its D_TIPO is 1. Also run after a refused deletion, to show
// the row as it now stands.
void TT_dnf::D_DOCExit() {
    Fechar->setEnabled(false);
    Excluir->setEnabled(false);
    alterar3->hide();
    loaded_.reset();
    const QString supplier = D_FOR->text().trimmed();
    if (supplier.isEmpty() || supplier == QLatin1String("-") || D_DOC->text().trimmed().isEmpty()) return;
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT D_ENT, D_EMI, D_SER, D_VEN, D_VAL, D_ICM, D_CON, D_TIPO, D_SIT, D_VKD FROM ESTENTRA"));
    q.add(QStringLiteral("WHERE D_EMP = :EMP AND D_ALM = :ALM AND D_TIP = '0' AND D_FOR = :FOR AND D_DOC = :DOC"));
    q.bind(QStringLiteral("EMP"), empresa_atual.str())
        .bind(QStringLiteral("ALM"), almox_atual.str())
        .bind(QStringLiteral("FOR"), supplier)
        .bind(QStringLiteral("DOC"), number());
    q.open();
    if (q.eof()) {
        Fechar->setEnabled(true);
        return;
    }
    // The copy is taken from the row and not from the fields, so later edits on screen, or the
    // exits run below, do not alter what deleteLoaded compares.
    LoadedInvoice invoice;
    invoice.supplier = supplier;
    invoice.number = number();
    invoice.entered = q.fieldByName(QStringLiteral("D_ENT")).asDate();
    invoice.emitted = q.fieldByName(QStringLiteral("D_EMI")).asDate();
    invoice.due = q.fieldByName(QStringLiteral("D_VEN")).asDate();
    invoice.series = q.fieldByName(QStringLiteral("D_SER")).asString();
    invoice.account = q.fieldByName(QStringLiteral("D_CON")).asString();
    invoice.situation = q.fieldByName(QStringLiteral("D_SIT")).asString();
    invoice.document = q.fieldByName(QStringLiteral("D_VKD")).asString();
    invoice.total = q.fieldByName(QStringLiteral("D_VAL")).asMoney();
    invoice.icms = q.fieldByName(QStringLiteral("D_ICM")).asMoney();
    invoice.kind = q.fieldByName(QStringLiteral("D_TIPO")).asInt();
    loaded_ = invoice;
    const auto dateField = [&q](const char* name) {
        return vkd::payables::dateText(q.fieldByName(QString::fromLatin1(name)).asDate());
    };
    D_DD->setText(dateField("D_ENT"));
    D_DE->setText(dateField("D_EMI"));
    D_VE->setText(dateField("D_VEN"));
    D_SER->setEditText(q.fieldByName(QStringLiteral("D_SER")).asString());
    setMoney(D_TOT, q.fieldByName(QStringLiteral("D_VAL")).asMoney());
    setMoney(D_ICM, q.fieldByName(QStringLiteral("D_ICM")).asMoney());
    conta->setText(q.fieldByName(QStringLiteral("D_CON")).asString());
    const int kind = q.fieldByName(QStringLiteral("D_TIPO")).asInt();
    // Kinds other than 1 are shown as item 0, with deletion disabled and the complement button
    // hidden.
    tipo->setCurrentIndex(kind == 1 ? 1 : 0);
    Excluir->setEnabled(kind == 1);
    alterar3->setVisible(kind == 1);
    // Run here to fill in the two descriptions. They come last because they may rewrite or erase
    // their field and move the focus when the code is no longer registered.
    contaExit(this);
    D_FORExit(this);
}

// Saves a new invoice. The checks run from cheap to final: key fields, a fresh look for a
// duplicate, the required fields, the user's right to the account, and the confirmation. The
// writes then share one transaction, and the form is cleared only after they succeed.
void TT_dnf::FecharClick() {
    if (!Fechar->isEnabled()) return;
    // The number's look-up enabled the button; what the fields hold now counts.
    const QString supplier = D_FOR->text().trimmed();
    if (supplier.isEmpty() || supplier == QLatin1String("-") || D_DOC->text().trimmed().isEmpty()) {
        vkd::ui::showMessage(texts::indiqueFornecedorNumero);
        vkd::ui::returnFocus(supplier.isEmpty() || supplier == QLatin1String("-") ? static_cast<QWidget*>(D_FOR) : D_DOC);
        return;
    }
    // Another user may have stored the same invoice since the number field was left, so the
    // earlier result is not relied on. Saving stays disabled until the number is looked up again.
    if (stored()) {
        vkd::ui::showMessage(texts::notaJaCadastrada);
        Fechar->setEnabled(false);
        vkd::ui::returnFocus(D_DOC);
        return;
    }
    struct Check {
        bool missing;
        const QString& message;
        QWidget* field;
    };
    // Listed in the order the user is asked: the loop stops at the first missing item, shows its
    // message and moves the focus there. A total of zero or less counts as missing.
    const Check checks[] = {
        {!dateOf(D_DD).isValid(), texts::indiqueEntrada, D_DD},
        {!dateOf(D_DE).isValid(), texts::indiqueEmissao, D_DE},
        {D_SER->currentText().trimmed().isEmpty(), texts::indiqueSerie, D_SER},
        {D_TOT->Value() <= Money(), texts::indiqueValorNf, D_TOT},
        {!dateOf(D_VE).isValid(), texts::indiqueVencimento, D_VE},
    };
    for (const Check& c : checks) {
        if (!c.missing) continue;
        vkd::ui::showMessage(c.message);
        vkd::ui::returnFocus(c.field);
        return;
    }
    // The match is on part of the company name and is case-sensitive. For other companies no
    // document is written here and the account right is not checked.
    const bool makesDocument = nome_empresa.str().contains(kDocumentAtOnce);
    if (makesDocument && !vkd::payables::UserAccounts::of(vkd::payables::documentUser()).allows(conta->text())) {
        vkd::ui::showMessage(texts::naoAutorizadoIncluir);
        vkd::ui::returnFocus(conta);
        return;
    }
    // Asked before the transaction opens, so nothing is held in the database while the user
    // decides.
    if (!Confirma_Operacao(op_inclusao)) return;
    {
        vkd::db::Transaction tx;
        // The supplier and account another user may have deleted since
        // their fields were left, held until the invoice is written.
        using vkd::masterdata::Registry;
        vkd::masterdata::holdRegistries(vkd::db::mainConnection(),
                                        {{Registry::supplier(D_FOR->text()), texts::fornecedorNaoEncontradoNf},
                                         {Registry::account(conta->text()), texts::contaNaoEncontradaNf}});
        insertInvoice();
        // A document that cannot be written undoes the invoice with it.
        if (makesDocument) insertDocument();
        tx.commit();
    }
    // Only service invoices have a complement. The dialog opens after the commit, so the invoice
    // remains stored whatever happens in it, and before LimparClick, because openComplement reads
    // the fields.
    if (tipo->currentIndex() == 1) openComplement(false);
    LimparClick();
}

// Writes the row with the fields shown and constants for the remaining columns. D_TIP '0' is what
// the queries in this form filter on, and D_SIT '0' is what deleteLoaded demands, so those two
// constants must change together with the conditions. Needs the transaction opened by FecharClick.
void TT_dnf::insertInvoice() {
    vkd::db::Query q;
    q.add(QStringLiteral("INSERT INTO ESTENTRA (D_EMP, D_ALM, D_ENT, D_EMI, D_FOR, D_DOC, D_SER, D_VAL, D_ICM, D_IPI,"));
    q.add(QStringLiteral("D_DES, D_TIP, D_SIT, D_CEN, D_CON, D_VKD, D_VEN, V_FRE, V_SEG, V_OUT, D_BIC, D_VIC, D_OBS,"));
    q.add(QStringLiteral("D_BST, D_VST, D_PES, D_ATV, D_NAT, D_CFO, D_PLA, D_REF, D_QTV, D_CHV, D_PIS, D_COF, D_CSL,"));
    q.add(QStringLiteral("D_IRR, D_INS, D_ISS, D_OB2, D_TIPO, D_IMP)"));
    q.add(QStringLiteral("VALUES (:EMP, :ALM, :ENT, :EMI, :FOR, :DOC, :SER, :VAL, :ICM, 0,"));
    q.add(QStringLiteral("0, '0', '0', '    ', :CON, '', :VEN, 0, 0, 0, 0, 0, '',"));
    q.add(QStringLiteral("0, 0, 0, 'S', '', '', '', '', 0, '', 0, 0, 0,"));
    q.add(QStringLiteral("0, 0, 0, '', :TIPO, 'N')"));
    q.bind(QStringLiteral("EMP"), empresa_atual.str())
        .bind(QStringLiteral("ALM"), almox_atual.str())
        .bind(QStringLiteral("ENT"), dateOf(D_DD))
        .bind(QStringLiteral("EMI"), dateOf(D_DE))
        .bind(QStringLiteral("FOR"), D_FOR->text())
        .bind(QStringLiteral("DOC"), D_DOC->text().trimmed())
        .bind(QStringLiteral("SER"), D_SER->currentText())
        .bind(QStringLiteral("VAL"), D_TOT->Value())
        .bind(QStringLiteral("ICM"), D_ICM->Value())
        .bind(QStringLiteral("CON"), conta->text())
        .bind(QStringLiteral("VEN"), dateOf(D_VE))
        .bind(QStringLiteral("TIPO"), tipo->currentIndex());
    q.execute();
}

// Builds the payable document from the same fields: issue date from D_DE, typing date from D_DD,
// due date from D_VE. Type and bank are fixed. It runs inside the transaction of FecharClick,
// after the invoice, and adds an audit entry for the inserted row.
void TT_dnf::insertDocument() {
    vkd::ledger::DocumentRow row;
    row.company = empresa_atual.str();
    row.supplier = D_FOR->text();
    row.document = D_DOC->text().trimmed();
    row.type = QStringLiteral("01");
    row.emitted = dateOf(D_DE);
    row.typed = dateOf(D_DD);
    row.due = dateOf(D_VE);
    row.value = D_TOT->Value();
    row.account = conta->text();
    row.bank = QStringLiteral("002");
    row.user = vkd::payables::documentUser();
    // Read again as the document is written, as the register does.
    if (!vkd::payables::UserAccounts::of(row.user).allows(row.account))
        throw vkd::payables::WriteRefused(texts::naoAutorizadoIncluir);
    const vkd::ledger::Written written = vkd::ledger::DocumentRows().insert(row);
    vkd::payables::auditWrite(QStringLiteral("VKDDOCUM"), op_inclusao, written.auditText);
}

// Hands the invoice's identification to the complement dialog and waits until it closes. The total
// is passed only from alterar3Click, for a loaded invoice; right after a save it is left out.
void TT_dnf::openComplement(bool withTotal) {
    TT_dig_nf_complemento complement(this);
    complement.cfor->setText(D_FOR->text());
    complement.dfor->setText(des_for->text());
    complement.demi->setText(D_DE->text());
    complement.dnum->setText(D_DOC->text().trimmed());
    complement.dser->setText(D_SER->currentText());
    complement.acao->setText(QStringLiteral("I"));
    if (withTotal) setMoney(complement.vlr1, D_TOT->Value());
    complement.exec();
}

// Deletes the invoice held in loaded_, whose supplier and number identify the row even if those
// fields were edited since. The form is cleared only when the deletion went through.
void TT_dnf::ExcluirClick() {
    if (!Excluir->isEnabled() || !loaded_) return;
    // Linked to a payable document already: it is that document's now.
    if (!loaded_->waiting()) {
        vkd::ui::showMessage(texts::notaJaIntegrada(loaded_->number.trimmed()));
        return;
    }
    if (!Confirma_Operacao(op_exclusao)) return;
    // Refused, the invoice is shown as it is now.
    if (vkd::payables::writeOrReload([this] { deleteLoaded(); }, [this] { D_DOCExit(); })) LimparClick();
}

// Deletes the invoice and its complement in one transaction. The values read at loading are part
// of the condition, so a row whose D_VAL went from 100 to 120 in the meantime matches nothing, the
// count is 0 and refuseChanged throws before the complement is touched.
void TT_dnf::deleteLoaded() {
    const LoadedInvoice& l = *loaded_;
    vkd::db::Transaction tx;
    vkd::db::Query e;
    e.add(QStringLiteral("DELETE FROM ESTENTRA"));
    e.add(QStringLiteral("WHERE D_EMP = :EMP AND D_ALM = :ALM AND D_TIP = '0' AND D_FOR = :FOR AND D_DOC = :DOC"));
    // Still a waiting service invoice, holding what was loaded: one another
    // user linked to a document or changed since is left.
    e.add(QStringLiteral("AND D_TIPO = 1 AND D_SIT = '0' AND ") +
          vkd::db::allAsLoaded(e, {{QStringLiteral("D_ENT"), l.entered},
                                   {QStringLiteral("D_EMI"), l.emitted},
                                   {QStringLiteral("D_VEN"), l.due},
                                   {QStringLiteral("D_SER"), l.series},
                                   {QStringLiteral("D_CON"), l.account},
                                   {QStringLiteral("D_VKD"), l.document},
                                   {QStringLiteral("D_VAL"), l.total},
                                   {QStringLiteral("D_ICM"), l.icms}}));
    vkd::db::Query c;
    c.add(QStringLiteral("DELETE FROM CTBREINF_NF_COMPL"));
    c.add(QStringLiteral("WHERE NFC_EMP = :EMP AND NFC_ALM = :ALM AND NFC_FOR = :FOR AND NFC_DOC = :DOC"));
    // Both statements take the same four key values, so the complement removed is the one of this
    // invoice.
    for (vkd::db::Query* q : {&e, &c})
        q->bind(QStringLiteral("EMP"), empresa_atual.str())
            .bind(QStringLiteral("ALM"), almox_atual.str())
            .bind(QStringLiteral("FOR"), l.supplier)
            .bind(QStringLiteral("DOC"), l.number);
    // The invoice first: its complement goes only with it.
    if (e.execute() != 1) refuseChanged();
    c.execute();
    tx.commit();
}

// Finds out why the deletion matched no row and reports it; it ends in an exception on every path,
// which the caller relies on to stop. The order matters: no row means deleted by another user, a
// D_SIT other than '0' means already linked, and what is left is a change to some other value.
void TT_dnf::refuseChanged() const {
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT D_SIT FROM ESTENTRA"));
    q.add(QStringLiteral("WHERE D_EMP = :EMP AND D_ALM = :ALM AND D_TIP = '0' AND D_FOR = :FOR AND D_DOC = :DOC"));
    q.bind(QStringLiteral("EMP"), empresa_atual.str())
        .bind(QStringLiteral("ALM"), almox_atual.str())
        .bind(QStringLiteral("FOR"), loaded_->supplier)
        .bind(QStringLiteral("DOC"), loaded_->number);
    q.open();
    const QString number = loaded_->number.trimmed();
    if (q.eof()) throw vkd::payables::ChangedMeanwhile(texts::notaExcluidaPorOutro(number));
    if (q.fieldByName(QStringLiteral("D_SIT")).asString().trimmed() != QLatin1String("0"))
        throw vkd::payables::ChangedMeanwhile(texts::notaJaIntegrada(number));
    throw vkd::payables::ChangedMeanwhile(texts::notaAlteradaPorOutro(number));
}

void TT_dnf::alterar3Click() { openComplement(true); }

// Drops the loaded invoice and empties the fields. The entry date and the kind are kept, so a run
// of invoices received on the same day needs them only once.
void TT_dnf::LimparClick() {
    loaded_.reset();
    alterar3->hide();
    Fechar->setEnabled(false);
    Excluir->setEnabled(false);
    D_DE->setText(QString());
    D_FOR->setText(QString());
    des_for->clear();
    D_DOC->clear();
    D_SER->setCurrentIndex(-1);
    // The box is editable, so its text is emptied explicitly as well as its selection.
    D_SER->setEditText(QString());
    D_VE->setText(QString());
    conta->clear();
    des_con->clear();
    setMoney(D_TOT, Money());
    setMoney(D_ICM, Money());
    // The constructor calls this before the form is shown, when there is no focus to move.
    if (isVisible()) vkd::ui::returnFocus(D_FOR);
}

void TT_dnf::SairClick() { close(); }

// The same form object can be shown again, and FormActivate does not clear the fields, so they are
// emptied here on the way out.
void TT_dnf::closeEvent(QCloseEvent* event) {
    vkd::ui::guard([this] { LimparClick(); });
    vkd::ui::Form::closeEvent(event);
}
