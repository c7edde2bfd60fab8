/*
 * Settles the open payable instalments of one company. Leaving a filter or clicking a grid title
 * refills candidates_ from the database; atualizarClick then keeps the chosen row's index in
 * settling_ and opens a panel filled from that row. Leaving a panel field checks it at once, and
 * BitBtn3Click checks the whole panel again before it hands a request to the settlement and reads
 * the list again. settling_ means something only for the candidates_ it was taken from, so the
 * list and its filters are disabled while the panel is open, and a company switch closes the
 * panel.
 */
#include "payables/u_baixa.h"

#include "shell/CompanyChoice.h"
#include "payables/ChangedMeanwhile.h"
#include "payables/CodeChecks.h"
#include "ledger/PostingService.h"
#include "masterdata/Widgets.h"
#include "payables/FormHelpers.h"
#include "payables/PayablesTexts.h"
#include "payables/Settlement.h"
#include "platform/core/Clock.h"
#include "platform/db/Query.h"
#include "platform/grid/StringGrid.h"
#include "platform/ui/ExitRule.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/MessageService.h"
#include "shell/CharEdit.h"
#include "shell/CurrencyEdit.h"
#include "shell/Data.h"
#include "shell/Generic.h"
#include "shell/LookupCallers.h"
#include "shell/Vkd.h"

#include <QComboBox>
#include <QGridLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using vkd::grid::GridColumn;

using vkd::Money;
using vkd::masterdata::descriptionPanel;
using vkd::masterdata::named;
using vkd::masterdata::setMoney;
using vkd::masterdata::speedButton;
using vkd::payables::checkBank;
using vkd::payables::checkExpenseAccount;
using vkd::payables::dateOf;
using vkd::payables::showCheck;
using vkd::shell::LookupCallers;
namespace texts = vkd::payables::texts;

namespace {

// Auto-default is off so that Enter pressed in a field of a dialog does not click a button, which
// here could start a settlement.
QPushButton* pushButton(const char* name, const QString& text, QWidget* parent) {
    auto* b = named(new QPushButton(text, parent), name);
    b->setAutoDefault(false);
    return b;
}

// The width grows with the code: 3 characters give 20 + 36 = 56 pixels, 4 give 68.
TTextEdit* codeField(const char* name, int length, QWidget* parent) {
    auto* e = named(new TTextEdit(parent), name);
    e->setMaxLength(length);
    e->setMaximumWidth(20 + 12 * length);
    return e;
}

TDataEdit* optionalDate(const char* name, QWidget* parent) {
    auto* d = named(new TDataEdit(parent), name);
    d->setTag(1);
    return d;
}

// A supplier code completed as the supplier mask writes it.
QString completedSupplier(const QString& code) {
    // This mask keeps its dash in the text, so the first two characters are the letter and the
    // dash and the digits start at position 2: "A-12" becomes "A-" plus "0012".
    if (mascara_fornecedor.str() == QLatin1String(">c-9999;1; "))
        return code.left(2) + Zeros_Esquerda(code.mid(2, 4).trimmed(), 4);
    // Here the whole text is the number: "123" becomes "000123". Under another mask the code goes
    // back unchanged.
    if (mascara_fornecedor.str() == QLatin1String("999999;1; ")) return Zeros_Esquerda(code.trimmed(), 6);
    return code;
}

// The request carries two identities, the user's code and the name for the audit. Both come from
// the main window when there is one and otherwise from usuario_atual, so the form also works
// without a main window.
QString userCode() { return MenuPrinc ? MenuPrinc->cod_usu->text().trimmed() : usuario_atual.trimmed(); }
QString auditUser() { return MenuPrinc ? MenuPrinc->loggedUser() : usuario_atual.str(); }

}  // namespace

// The component pointers have no initial values, so the order matters: both areas and the panel
// are built first, then the tab order and the handlers that refer to them, and LimparClick comes
// last because it writes to the filters, the grid, the bar and the panel.
TT_baixa::TT_baixa(QWidget* parent) : vkd::ui::Form(parent) {
    setObjectName(QStringLiteral("T_baixa"));
    setWindowTitle(texts::tituloBaixa);
    setWindowFlag(Qt::WindowStaysOnTopHint);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);  // not resizable
    todas_as_empresas = named(new QComboBox(this), "todas_as_empresas");
    // Tab passes over the company list; it takes the focus only from a click.
    todas_as_empresas->setFocusPolicy(Qt::ClickFocus);
    layout->addWidget(todas_as_empresas);

    tela1 = named(new QWidget(this), "tela1");
    auto* first = new QVBoxLayout(tela1);
    first->setContentsMargins(0, 0, 0, 0);
    first->addWidget(buildFilters());
    DBGrid1 = named(new vkd::grid::StringGrid(tela1), "DBGrid1");
    DBGrid1->setColumns({{QStringLiteral("FORNEC / DOC"), 130, Qt::AlignCenter},
                         GridColumn::date(QStringLiteral("VENCIMENTO"), 90, Qt::AlignCenter),
                         GridColumn::amount(QStringLiteral("PRINCIPAL"), 100),
                         GridColumn::amount(QStringLiteral("DESCONTO"), 90),
                         GridColumn::labelledAmount(QStringLiteral("JUROS / MORA"), 150),
                         GridColumn::amount(QStringLiteral("ANTECIPAÇÕES"), 110),
                         GridColumn::amount(QStringLiteral("TOTAL"), 100)});
    DBGrid1->setRowSelect(true);
    // Tall enough for the two lines that drawCell puts in the supplier and interest columns.
    DBGrid1->setDefaultRowHeight(32);
    DBGrid1->setTitleRowHeight(18);
    QFont boldTitle = DBGrid1->horizontalHeader()->font();
    boldTitle.setBold(true);
    for (int c : {C_PRINCIPAL, C_TOTAL}) DBGrid1->setTitleFont(c, boldTitle);
    // The cells are painted by drawCell, which also fills the background.
    DBGrid1->setDefaultDrawing(false);
    DBGrid1->setMinimumSize(780, 300);
    first->addWidget(DBGrid1);
    layout->addWidget(tela1);

    tela2 = named(new QWidget(this), "tela2");
    atualizar = pushButton("atualizar", QStringLiteral("Baixar"), tela2);
    Limpar = pushButton("Limpar", QStringLiteral("&Limpar"), tela2);
    Sair = pushButton("Sair", QStringLiteral("&Sair"), tela2);
    auto* bar = new QHBoxLayout(tela2);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(atualizar);
    bar->addStretch(1);
    bar->addWidget(Limpar);
    bar->addWidget(Sair);
    layout->addWidget(tela2);

    buildPanel();
    // setTabOrder links two widgets at a time, so each loop starts at 1 and ties every field to
    // the one before it. The filters and the panel form separate chains, as they are not enabled
    // together.
    QWidget* order[] = {ven1, ven2, for1, for2, ban1, ban2, con1, con2};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    QWidget* panelOrder[] = {ba_dat, ba_val, ba_pro, ba_con, ba_ban, ba_tip, BitBtn3};
    for (size_t i = 1; i < std::size(panelOrder); ++i) setTabOrder(panelOrder[i - 1], panelOrder[i]);
    connectHandlers();
    LimparClick();
}

TT_baixa::~TT_baixa() = default;

QWidget* TT_baixa::buildFilters() {
    QGroupBox* box = vkd::masterdata::group(QStringLiteral(" Filtro "), tela1);
    auto* grid = new QGridLayout(box);
    ven1 = optionalDate("ven1", box);
    ven2 = optionalDate("ven2", box);
    for1 = named(new vkd::ui::MaskedEdit(box), "for1");
    for2 = named(new vkd::ui::MaskedEdit(box), "for2");
    for (vkd::ui::MaskedEdit* f : {for1, for2}) f->setMaximumWidth(80);
    ban1 = codeField("ban1", 3, box);
    ban2 = codeField("ban2", 3, box);
    con1 = codeField("con1", 4, box);
    con2 = codeField("con2", 4, box);
    const std::pair<const char*, QWidget*> fields[] = {
        {"Vencimento Inicial:", ven1}, {"Vencimento Final:", ven2}, {"Fornecedor Inicial:", for1},
        {"Fornecedor Final:", for2},   {"Banco Inicial:", ban1},    {"Banco Final:", ban2},
        {"Conta Inicial:", con1},      {"Conta Final:", con2}};
    // Places the pairs column by column in two rows, the initial value above the final one: i = 3,
    // "Fornecedor Final:", goes to row 1, with its label in column 2 and its field in column 3.
    // The order of the array therefore decides the layout.
    for (int i = 0; i < int(std::size(fields)); ++i) {
        grid->addWidget(new QLabel(QString::fromUtf8(fields[i].first), box), i % 2, (i / 2) * 2);
        grid->addWidget(fields[i].second, i % 2, (i / 2) * 2 + 1);
    }
    return box;
}

// The panel is a child of the form but is left out of its layout, so it can lie over the list;
// setPanelOpen gives it its place. It starts hidden.
void TT_baixa::buildPanel() {
    atualizacao = named(new QFrame(this), "atualizacao");
    atualizacao->setFrameStyle(QFrame::Panel | QFrame::Raised);
    atualizacao->setLineWidth(2);
    // Without its own background the list underneath would show through.
    atualizacao->setAutoFillBackground(true);
    auto* title = new QLabel(QStringLiteral("Informações da Baixa"), atualizacao);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    Label12 = named(new QToolButton(atualizacao), "Label12");
    Label12->setText(QStringLiteral("X"));
    Label12->setAutoRaise(true);
    Label12->setFocusPolicy(Qt::NoFocus);
    ba_dat = named(new TDataEdit(atualizacao), "ba_dat");
    ba_val = named(new TCurrencyEdit(atualizacao), "ba_val");
    ba_val->setMaxLength(12);
    ba_val->setMaximumWidth(120);
    des_val = named(new QLabel(atualizacao), "des_val");
    QPalette maroon = des_val->palette();
    maroon.setColor(QPalette::WindowText, QColor(128, 0, 0));
    des_val->setPalette(maroon);
    QFont italic = des_val->font();
    italic.setItalic(true);
    des_val->setFont(italic);
    des_val->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The panel is sized when it opens, while this label is still empty, so room for a long
    // message is kept here. It is measured after the italic font is set, since the font changes
    // the width.
    des_val->setMinimumWidth(des_val->fontMetrics().horizontalAdvance(texts::baixaParcial(QStringLiteral("999,999,999.99"))) + 12);
    ba_pro = optionalDate("ba_pro", atualizacao);
    // Digits only: the code is read without the mask's dash.
    ba_con = named(new vkd::ui::MaskedEdit(QStringLiteral("99-99;0; "), atualizacao), "ba_con");
    ba_con->setMaximumWidth(60);
    SpeedButton1 = named(speedButton(QStringLiteral("Consulta Conta"), atualizacao), "SpeedButton1");
    des_con = named(descriptionPanel(atualizacao, 260), "des_con");
    ba_ban = codeField("ba_ban", 3, atualizacao);
    BitBtn2 = named(speedButton(QStringLiteral("Consulta Banco"), atualizacao), "BitBtn2");
    des_ban = named(descriptionPanel(atualizacao, 260), "des_ban");
    ba_tip = codeField("ba_tip", 2, atualizacao);
    SpeedButton2 = named(speedButton(QStringLiteral("Consulta Histórico"), atualizacao), "SpeedButton2");
    des_tip = named(descriptionPanel(atualizacao, 260), "des_tip");
    des_tip2 = named(new QLabel(atualizacao), "des_tip2");
    BitBtn3 = pushButton("BitBtn3", QStringLiteral("Baixar"), atualizacao);

    auto* grid = new QGridLayout(atualizacao);
    grid->addWidget(title, 0, 0, 1, 2);
    grid->addWidget(Label12, 0, 2, Qt::AlignRight);
    // Puts the label in column 0 and the widgets side by side across columns 1 and 2, so that the
    // "X" and "Baixar" can stand alone at the right in column 2.
    const auto row = [&](int r, const char* label, std::initializer_list<QWidget*> widgets) {
        grid->addWidget(new QLabel(QString::fromUtf8(label), atualizacao), r, 0);
        grid->addLayout(vkd::masterdata::inRow(widgets), r, 1, 1, 2);
    };
    row(1, "Data da Baixa:", {ba_dat});
    row(2, "Valor:", {ba_val});
    grid->addWidget(des_val, 3, 1, 1, 2);
    row(4, "Vencimento do novo Documento:", {ba_pro});
    row(5, "Conta:", {ba_con, SpeedButton1, des_con});
    row(6, "Banco:", {ba_ban, BitBtn2, des_ban});
    row(7, "Tipo Documento:", {ba_tip, SpeedButton2, des_tip, des_tip2});
    grid->addWidget(BitBtn3, 8, 2, Qt::AlignRight);
    atualizacao->adjustSize();
    atualizacao->hide();
}

void TT_baixa::connectHandlers() {
    // The eight filters share one handler, which is told the field left because supplier codes
    // have to be completed before the list is read.
    for (QWidget* f : std::initializer_list<QWidget*>{ven1, ven2, for1, for2, ban1, ban2, con1, con2})
        onExit(f, [this, f] { ven1Exit(f); });
    onExit(ba_dat, [this] { ba_datExit(); });
    onExit(ba_val, [this] { ba_valExit(); });
    onExit(ba_con, [this] { ba_conExit(); });
    onExit(ba_ban, [this] { ba_banExit(); });
    onExit(ba_tip, [this] { ba_tipExit(); });
    // The field and its button open the same lookup.
    setLookup(ba_con, [this] { SpeedButton1Click(); });
    setLookup(ba_ban, [this] { BitBtn2Click(); });
    setLookupButton(SpeedButton1, [this] { SpeedButton1Click(); });
    setLookupButton(BitBtn2, [this] { BitBtn2Click(); });
    setLookupButton(SpeedButton2, [] {});
    onClick(Label12, [this] { Label12Click(); });
    onClick(BitBtn3, [this] { BitBtn3Click(); });
    onClick(atualizar, [this] { atualizarClick(); });
    onClick(Limpar, [this] { LimparClick(); });
    onClick(Sair, [this] { SairClick(); });
    on(todas_as_empresas, &QComboBox::activated, [this] { todas_as_empresasClick(); });
    DBGrid1->setOnTitleClick([this](int column) { DBGrid1TitleClick(column); });
    DBGrid1->setOnDoubleClick([this](int, int) { DBGrid1DblClick(); });
    DBGrid1->setOnDrawCell([this](const vkd::grid::DrawCell& cell) { drawCell(cell); });

    // The lookup's name and letter must be the same pair that SpeedButton1Click and BitBtn2Click
    // pass to openLookup; the pair ties the lookup to the field registered here.
    LookupCallers::registerCaller(QStringLiteral("T_contas2"), u'R', ba_con, nullptr, ba_con);
    LookupCallers::registerCaller(QStringLiteral("T_banco2"), u'U', ba_ban, nullptr, ba_ban);
    // Covers a change of company that does not start from this form's own company list.
    vkd::shell::onCompanySwitched(this, [this] { companySwitched(); });
}

// --- Activation and company ------------------------------------------------

void TT_baixa::FormActivate() {
    // The supplier fields are built without a mask and get it here. It is compared on each
    // activation, so a changed mask is taken over and an unchanged one is not set again.
    for (vkd::ui::MaskedEdit* f : {for1, for2})
        if (f->editMask() != mascara_fornecedor.str()) f->setEditMask(mascara_fornecedor);
    todas_as_empresas->setEnabled(true);
    fillCompanyList();
}

void TT_baixa::fillCompanyList() { vkd::shell::fillCompanyList(todas_as_empresas); }

void TT_baixa::todas_as_empresasClick() {
    // Without an actual switch the filters and the list stay as they are.
    if (vkd::shell::switchToChosenCompany(todas_as_empresas)) LimparClick();
}

void TT_baixa::companySwitched() {
    // The rows listed and an open panel belong to the company just left, so after the company list
    // is refreshed everything is cleared.
    fillCompanyList();
    LimparClick();
}

// --- The list ----------------------------------------------------------------

void TT_baixa::ven1Exit(QObject* sender) {
    // Completes the code only in the supplier field just left. A blank field is skipped: with the
    // dash mask its trimmed text is "-", which would otherwise be padded into a code.
    for (vkd::ui::MaskedEdit* f : {for1, for2}) {
        if (sender != f) continue;
        const QString code = f->text().trimmed();
        if (!code.isEmpty() && code != QLatin1String("-")) f->setText(completedSupplier(f->text()));
    }
    // Leaving a filter goes back to the supplier order, whatever title was clicked before.
    loadCandidates(C_FORNEC_DOC);
}

// Sorting is a new query, not a rearrangement of the rows in memory, so it also picks up changes
// made in the meantime.
void TT_baixa::DBGrid1TitleClick(int column) { loadCandidates(column); }

void TT_baixa::DBGrid1DblClick() {
    // The double click follows the button, whose enabled state loadCandidates decides; an empty
    // list leaves it off.
    if (atualizar->isEnabled()) atualizarClick();
}

// Null when nothing was chosen yet (-1) or when the list has become shorter than the index: with 3
// rows, an index of 3 is out. The pointer leads into candidates_ and is invalid as soon as
// loadCandidates clears it.
const vkd::ledger::DocumentRow* TT_baixa::current() const {
    if (settling_ < 0 || settling_ >= int(candidates_.size())) return nullptr;
    return &candidates_[size_t(settling_)];
}

Money TT_baixa::currentNet() const { return current() ? current()->net() : Money(); }

// --- The settlement panel ------------------------------------------------------

void TT_baixa::setPanelOpen(bool open) {
    // Disabling both areas keeps the filters, the titles and the bar from replacing candidates_
    // while settling_ points into it. The company list lies outside both areas and stays usable; a
    // switch there goes through LimparClick, which closes the panel.
    tela1->setEnabled(!open);
    tela2->setEnabled(!open);
    if (!open) {
        atualizacao->hide();
        return;
    }
    // The size has to be settled before the centre is worked out: a form 800 wide and a panel 500
    // wide give x = 150. raise puts the panel above the list, its sibling.
    atualizacao->adjustSize();
    atualizacao->move((width() - atualizacao->width()) / 2, (height() - atualizacao->height()) / 2);
    atualizacao->raise();
    atualizacao->show();
}

void TT_baixa::setNewDueEnabled(bool enabled) {
    ba_pro->setEnabled(enabled);
    QPalette p = ba_pro->palette();
    // A disabled field takes the form's button colour, so it looks closed as well as being so.
    p.setColor(QPalette::Base, enabled ? QColor(Qt::white) : palette().color(QPalette::Button));
    ba_pro->setPalette(p);
}

void TT_baixa::atualizarClick() {
    const int row = DBGrid1->currentRow();
    // Grid row 0 holds the titles, so row 1 is candidates_[0]; with 5 instalments, rows 1 to 5 are
    // accepted.
    if (row < 1 || row > int(candidates_.size())) return;
    settling_ = row - 1;
    const vkd::ledger::DocumentRow& r = candidates_[size_t(settling_)];
    des_val->clear();
    // A valid date from the previous settlement is kept, so several instalments can be settled on
    // one day without retyping it; otherwise today is proposed.
    if (!dateOf(ba_dat).isValid()) ba_dat->setText(vkd::payables::dateText(vkd::now().date()));
    setMoney(ba_val, r.net());
    ba_con->setText(r.account);
    ba_ban->setText(r.bank);
    ba_tip->setText(r.type);
    // The full net value is proposed, so there is no rest that would need a due date.
    ba_pro->setText(QString());
    setNewDueEnabled(false);
    setPanelOpen(true);
    // Setting a text does not leave the field, so the exit handlers are called directly to fill
    // the descriptions. They also test the instalment's own codes, so a message may appear as the
    // panel opens.
    ba_conExit();
    ba_banExit();
    ba_tipExit();
    ba_dat->setFocus();
}

void TT_baixa::ba_datExit() {
    const QDate date = dateOf(ba_dat);
    // An empty or incomplete date may be left for now; BitBtn3Click refuses it.
    if (!date.isValid()) return;
    vkd::ledger::PostingService posting(vkd::ledger::PostingOptions::settlement());
    // Both tests must pass for the date to stay; the open month is tested only when the
    // retroactive test has passed. A refused date is cleared and the focus goes back to it.
    if (posting.Verifica_Retroativo(date) && posting.Verifica_Mes_Aberto(date)) return;
    ba_dat->setText(QString());
    vkd::ui::returnFocus(ba_dat);
}

void TT_baixa::ba_valExit() {
    // Undoes what an earlier amount set up before judging the new one, so going from a part
    // payment back to the full value closes the new due date again. Leaving the amount a second
    // time also clears a due date already typed.
    des_val->clear();
    ba_pro->setText(QString());
    setNewDueEnabled(false);
    const Money net = currentNet();
    const Money amount = ba_val->Value();
    // With a net value of 1,000.00, an amount of 1,200.00 is refused and put back to 1,000.00;
    // 600.00 shows a rest of 400.00 and asks for its due date; 1,000.00 needs nothing more.
    if (net < amount) {
        vkd::ui::showMessage(texts::valorSuperior);
        setMoney(ba_val, net);
        vkd::ui::returnFocus(ba_val);
    } else if (net > amount) {
        des_val->setText(texts::baixaParcial(Formata_Valor(net - amount, 0)));
        setNewDueEnabled(true);
        // Tab passes over a field while it is disabled, so the focus is sent here explicitly.
        ba_pro->setFocus();
    }
}

void TT_baixa::ba_conExit() {
    des_con->clear();
    QString code = ba_con->text().trimmed();
    // An empty account is let through, so the user can move about the panel; BitBtn3Click insists
    // on it.
    if (code.isEmpty()) return;
    code = Zeros_Esquerda(code, 4);
    // The completed code is written back before the test, so the field shows what was tested: "12"
    // becomes "0012".
    ba_con->setText(code);
    showCheck(checkExpenseAccount(code, {texts::baixaContaNaoDespesa}), ba_con, des_con);
}

void TT_baixa::ba_banExit() {
    des_ban->clear();
    const QString code = ba_ban->text().trimmed();
    if (code.isEmpty()) return;
    // Unlike the account, the bank code is tested as typed, without leading zeros.
    showCheck(checkBank(code), ba_ban, des_ban);
}

void TT_baixa::ba_tipExit() {
    des_tip->clear();
    des_tip2->clear();
    const QString code = ba_tip->text().trimmed();
    if (code.isEmpty()) return;
    vkd::db::Query q;
    // The type must exist in VKDHISTO with an H_FOR other than 0 and 2. A refused code is cleared,
    // so it cannot reach the settlement; the description is filled only afterwards, from the same
    // row of the query.
    q.add(QStringLiteral("SELECT H_DE, H_FOR, H_ANTECIPA FROM VKDHISTO WHERE H_CO = :COD"));
    q.bind(QStringLiteral("COD"), code);
    q.open();
    QString refusal;
    if (q.eof())
        refusal = texts::baixaTipoNaoEncontrado;
    else if (const int posting = q.fieldByName(QStringLiteral("H_FOR")).asInt(); posting == 0 || posting == 2)
        refusal = texts::tipoNaoPermitidoParcial(q.fieldByName(QStringLiteral("H_DE")).asString());
    if (!refusal.isEmpty()) {
        vkd::ui::showMessage(refusal);
        ba_tip->clear();
        vkd::ui::returnFocus(ba_tip);
        return;
    }
    des_tip->setText(q.fieldByName(QStringLiteral("H_DE")).asString());
    // An "S" in H_ANTECIPA adds the note on advances beside the description.
    if (q.fieldByName(QStringLiteral("H_ANTECIPA")).asString() == QLatin1String("S")) des_tip2->setText(texts::antecipacao);
}

void TT_baixa::SpeedButton1Click() { vkd::shell::openLookup(QStringLiteral("T_contas2"), u'R', this); }
void TT_baixa::BitBtn2Click() { vkd::shell::openLookup(QStringLiteral("T_banco2"), u'U', this); }

// Closes without writing. The date typed stays in ba_dat and is offered again at the next opening.
void TT_baixa::Label12Click() { setPanelOpen(false); }

void TT_baixa::BitBtn3Click() {
    const vkd::ledger::DocumentRow* listed = current();
    // settling_ keeps its value after the panel closes and may then point to another instalment of
    // a list read again, so only a visible panel may settle.
    if (!listed || !atualizacao->isVisible()) return;
    const Money net = listed->net();
    const Money amount = ba_val->Value();
    const QDate date = dateOf(ba_dat);
    // The exit handlers let empty fields pass, so everything is tested again here. The conditions
    // are worked out together, but only the first failure in panel order is reported. With a net
    // value of 500.00, paying 300.00 needs a valid new due date, while paying 500.00 does not.
    const std::pair<bool, std::pair<const QString*, QWidget*>> checks[] = {
        {!date.isValid(), {&texts::indiqueDataPagamento, ba_dat}},
        {amount <= Money(), {&texts::indiqueValor, ba_val}},
        {amount > net, {&texts::valorSuperior, ba_val}},
        {net > amount && !dateOf(ba_pro).isValid(), {&texts::indiqueVencimentoNovo, ba_pro}},
        {ba_con->text().trimmed().isEmpty(), {&texts::indiqueConta, ba_con}},
        {ba_ban->text().trimmed().isEmpty(), {&texts::indiqueBanco, ba_ban}},
        {ba_tip->text().trimmed().isEmpty(), {&texts::indiqueTipo, ba_tip}},
    };
    for (const auto& [failed, what] : checks) {
        if (!failed) continue;
        vkd::ui::showMessage(*what.first);
        vkd::ui::returnFocus(what.second);
        return;
    }

    vkd::payables::SettlementRequest request;
    // The instalment goes along as it was listed, which lets the settlement notice a change made
    // since. The listed pointer must not be used after reload, because that clears candidates_.
    request.listed = *listed;
    request.date = date;
    request.amount = amount;
    request.account = ba_con->text().trimmed();
    request.bank = ba_ban->text().trimmed();
    request.type = ba_tip->text().trimmed();
    request.newDue = dateOf(ba_pro);
    request.user = userCode();
    request.auditUser = auditUser();
    vkd::payables::SettlementOutcome outcome;
    // Serves both endings: writeOrReload receives it for an instalment that changed, and the
    // successful path calls it below. order_ keeps the list in the order last chosen.
    const auto reload = [this] {
        loadCandidates(order_);
        setPanelOpen(false);
    };
    // An instalment changed meanwhile: the list shows it as it is now.
    if (!vkd::payables::writeOrReload([&] { outcome = vkd::payables::settle(request); }, reload)) return;

    reload();
    // Told only after the list is up to date and the panel closed, so the message does not stand
    // over old data.
    if (!outcome.posted) vkd::ui::showMessage(texts::movimentoJaExiste);
}

void TT_baixa::LimparClick() {
    // The panel is closed and its index dropped before the list under it is emptied. ba_dat is not
    // cleared, so its date outlives a clearing.
    setPanelOpen(false);
    settling_ = -1;
    for (TDataEdit* d : {ven1, ven2}) d->setText(QString());
    for (vkd::ui::MaskedEdit* f : {for1, for2}) f->setText(QString());
    for (TTextEdit* e : {ban1, ban2, con1, con2}) e->clear();
    loadCandidates(C_FORNEC_DOC);  // without due dates: no list, grey titles, "Baixar" off
}

void TT_baixa::SairClick() { close(); }

void TT_baixa::closeEvent(QCloseEvent* event) {
    // Both "Sair" and the window's own close button arrive here, so the filters and the list are
    // emptied either way.
    vkd::ui::guard([this] { LimparClick(); });
    vkd::ui::Form::closeEvent(event);
}
