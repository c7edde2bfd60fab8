/*
 * Fills two grids from the database and turns double clicks into writes: DBGrid1 lists open
 * instalments of a due range, Lanca those attached to the number typed. banExit ends in docExit,
 * which reloads attached_; Lanca, the total and Incluir follow from that vector. Attaching and
 * detaching go through Atualiza_Listas, which reads both lists again. The quitacao panel chooses
 * the dates and hands attached_ to settleBordereau, so what is settled is what docExit last read.
 * checkClassification runs on activation and after a change of company, because it decides whether
 * bank and number can be typed.
 */
#include "payables/cad_bordero2.h"

#include "ledger/DocumentRows.h"
#include "ledger/PaymentBars.h"
#include "ledger/PostingOptions.h"
#include "ledger/PostingService.h"
#include "masterdata/Widgets.h"
#include "payables/ChangedMeanwhile.h"
#include "payables/CompanyList.h"
#include "payables/Docum.h"
#include "payables/FormHelpers.h"
#include "payables/ListGrid.h"
#include "payables/PayablesTexts.h"
#include "platform/db/Query.h"
#include "platform/grid/StringGrid.h"
#include "platform/ui/ExitRule.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/MessageService.h"
#include "shell/CharEdit.h"
#include "shell/CurrencyEdit.h"
#include "shell/Data.h"
#include "shell/FormOpening.h"
#include "shell/FormRights.h"
#include "shell/Inteiro.h"
#include "shell/Generic.h"
#include "shell/LookupCallers.h"
#include "shell/Vkd.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

using vkd::grid::GridColumn;

using vkd::Money;
using vkd::masterdata::named;
using vkd::payables::dateOf;
using vkd::payables::dateText;
using vkd::payables::ListColumn;
using vkd::payables::LookupRow;
using vkd::payables::pushButton;
namespace texts = vkd::payables::texts;

namespace {

// When MenuPrinc is null the name comes from usuario_atual, so a settlement still has a user for
// its audit rows.
QString auditUser() { return MenuPrinc ? MenuPrinc->loggedUser() : usuario_atual.str(); }

// Indexed by DBGrid1's column number, so the entries must keep the order and the count of enum
// Column and of setColumns. loadCandidates appends D_PAR, which puts the instalments of one
// document in sequence.
const char* const kOrders[] = {
    "D_EMP, D_FOR, D_DOC",  "D_EMP, D_DOC, D_FOR", "D_EMP, D_DOC, D_PAR", "D_EMP, D_VAL",
    "D_EMP, D_VEN, D_FOR", "D_EMP, D_PAG, D_FOR", "D_EMP, F_NO, D_DOC",
};

}  // namespace

// Only builds and wires the form; its first query waits for FormActivate. The widgets have this
// form or one of its boxes as parent, so Qt deletes them with it and the destructor has nothing to
// do.
TT_cad_bordero2::TT_cad_bordero2(QWidget* parent) : vkd::ui::Form(parent) {
    setObjectName(QStringLiteral("T_cad_bordero2"));
    setWindowTitle(texts::tituloCadBordero);
    setWindowFlag(Qt::WindowStaysOnTopHint);

    todas_as_empresas = named(new QComboBox(this), "todas_as_empresas");
    todas_as_empresas->setFocusPolicy(Qt::ClickFocus);

    gb1 = named(vkd::masterdata::group(QStringLiteral(" Identificação"), this), "gb1");
    ban = named(new TTextEdit(gb1), "ban");
    ban->setMaxLength(3);
    ban->setMaximumWidth(56);
    b_banco = named(vkd::masterdata::speedButton(QStringLiteral("Consulta Bancos"), gb1), "b_banco");
    des_ban = named(vkd::masterdata::descriptionPanel(gb1, 260), "des_ban");
    doc = named(new TTextEdit(gb1), "doc");
    doc->setMaxLength(6);
    doc->setMaximumWidth(92);
    b_bordero = named(vkd::masterdata::speedButton(QStringLiteral("Consulta Borderô"), gb1), "b_bordero");
    auto* ident = new QHBoxLayout(gb1);
    ident->addWidget(new QLabel(QStringLiteral("Banco:"), gb1));
    ident->addLayout(vkd::masterdata::inRow({ban, b_banco, des_ban}));
    ident->addSpacing(20);
    ident->addWidget(new QLabel(QStringLiteral("Nº Borderô:"), gb1));
    ident->addLayout(vkd::masterdata::inRow({doc, b_bordero}));

    tela1 = named(vkd::masterdata::group(QStringLiteral("FILTRO DE DOCUMENTOS"), this), "tela1");
    ven1 = named(new TDataEdit(tela1), "ven1");
    ven2 = named(new TDataEdit(tela1), "ven2");
    for (TDataEdit* d : {ven1, ven2}) d->setTag(1);
    DBGrid1 = named(new vkd::payables::ListGrid(tela1), "DBGrid1");
    ListColumn net = ListColumn::money(QStringLiteral("LIQUIDO"), QStringLiteral("VALOR"), 90);
    // The order must match enum Column, since a title click passes the column's index on to
    // kOrders. LIQUIDO is no stored column: loadCandidates computes it under that alias.
    DBGrid1->setColumns({ListColumn::field(QStringLiteral("D_FOR"), QStringLiteral("FORNEC"), 70),
                         ListColumn::field(QStringLiteral("D_DOC"), QStringLiteral("DOCUMENTO"), 110),
                         ListColumn::field(QStringLiteral("D_PAR"), QStringLiteral("PARC"), 40),
                         net,
                         ListColumn::date(QStringLiteral("D_VEN"), QStringLiteral("VENCIMENTO"), 92),
                         ListColumn::date(QStringLiteral("D_PAG"), QStringLiteral("PAGAMENTO"), 92),
                         ListColumn::field(QStringLiteral("F_NO"), QStringLiteral("RAZÃO SOCIAL"), 220)});
    DBGrid1->setMinimumSize(420, 320);
    popup = new QMenu(DBGrid1);
    editar = popup->addAction(QStringLiteral("Editar Documento"));
    editar->setObjectName(QStringLiteral("editar"));
    // Disabled until loadCandidates finds rows and the user may open T_docum.
    editar->setEnabled(false);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popup->popup(DBGrid1->viewport()->mapToGlobal(at)); });
    auto* filter = new QVBoxLayout(tela1);
    auto* dates = new QHBoxLayout;
    dates->addWidget(new QLabel(QStringLiteral("Vencimento Inicial:"), tela1));
    dates->addWidget(ven1);
    dates->addWidget(new QLabel(QStringLiteral("Vencimento Final:"), tela1));
    dates->addWidget(ven2);
    dates->addStretch(1);
    filter->addLayout(dates);
    filter->addWidget(DBGrid1, 1);

    tela2 = named(vkd::masterdata::group(QStringLiteral("BORDERÔ"), this), "tela2");
    Lanca = named(new vkd::grid::StringGrid(tela2), "Lanca");
    // Same order as enum LancaColumn, by which docExit writes the cells.
    Lanca->setColumns({{QStringLiteral("FORNEC"), 64},
                       {QStringLiteral("DOCUMENTO"), 100},
                       {QStringLiteral("PARC"), 40},
                       GridColumn::amount(QStringLiteral("VALOR"), 90),
                       GridColumn::date(QStringLiteral("VENCIMENTO"), 92),
                       GridColumn::date(QStringLiteral("PAGAMENTO"), 92),
                       {QStringLiteral("BANCO"), 50},
                       {QStringLiteral("CONTA"), 50},
                       {QStringLiteral("RAZÃO SOCIAL"), 220}});
    Lanca->setRowCount(21);
    Lanca->setDefaultRowHeight(20);
    Lanca->setRowSelect(true);
    Lanca->setMinimumSize(420, 320);
    valor = named(new TCurrencyEdit(tela2), "valor");
    valor->setReadOnly(true);
    valor->setFocusPolicy(Qt::NoFocus);
    valor->setMaximumWidth(140);
    auto* right = new QVBoxLayout(tela2);
    right->addWidget(Lanca, 1);
    auto* total = new QHBoxLayout;
    total->addStretch(1);
    total->addWidget(new QLabel(QStringLiteral("Valor Total do Borderô:"), tela2));
    total->addWidget(valor);
    right->addLayout(total);

    Incluir = pushButton("Incluir", QStringLiteral("&Quitar Documentos"), this);
    Incluir->setEnabled(false);
    Limpar = pushButton("Limpar", QStringLiteral("&Limpar"), this);
    Sair = pushButton("Sair", QStringLiteral("&Sair"), this);

    auto* sides = new QHBoxLayout;
    sides->addWidget(tela1, 1);
    sides->addWidget(tela2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Incluir);
    buttons->addStretch(1);
    buttons->addWidget(Limpar);
    buttons->addWidget(Sair);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(todas_as_empresas);
    layout->addWidget(gb1);
    layout->addLayout(sides, 1);
    layout->addLayout(buttons);

    // The panel is in no layout, so it floats over the form and its size and place have to be set
    // by hand, in FormActivate and IncluirClick.
    quitacao = named(new QFrame(this), "quitacao");
    quitacao->setFrameStyle(QFrame::Panel | QFrame::Raised);
    quitacao->setLineWidth(2);
    quitacao->setAutoFillBackground(true);
    auto* title = new QLabel(QStringLiteral("QUITAÇÃO  DE  DOCUMENTOS"), quitacao);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    tipo1 = named(new QRadioButton(QStringLiteral("Quitar documentos em seus respectivos vencimentos."), quitacao), "tipo1");
    tipo2 = named(new QRadioButton(QStringLiteral("Quitar todos os documentos em:"), quitacao), "tipo2");
    tipo1->setChecked(true);
    dat2 = named(new TDataEdit(quitacao), "dat2");
    dat2->setTag(1);
    quitar = pushButton("quitar", QStringLiteral("Quitar Todos"), quitacao);
    cancelar = pushButton("cancelar", QStringLiteral("Cancelar"), quitacao);
    auto* panel = new QGridLayout(quitacao);
    panel->addWidget(title, 0, 0, 1, 2, Qt::AlignHCenter);
    panel->addWidget(tipo1, 1, 0, 1, 2);
    panel->addWidget(tipo2, 2, 0);
    panel->addWidget(dat2, 2, 1);
    panel->addLayout(vkd::masterdata::inRow({quitar, cancelar}), 3, 0, 1, 2);
    // Cancelar is the panel's cancel button: Esc presses it.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), quitacao);
    // Esc counts only while the focus is in the panel or on a widget inside it; elsewhere in the
    // form this shortcut does not fire.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] { vkd::ui::guard([this] { cancelarClick(); }); });
    quitacao->hide();
    // Brings dat2 into line with tipo1 checked above: disabled, grey and empty. The click handlers
    // are connected further down, so setChecked could not do it.
    tipo1Click();

    QWidget* order[] = {ban, doc, ven1, ven2, DBGrid1, Lanca, Incluir};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    setTabOrder(tipo1, tipo2);
    setTabOrder(tipo2, dat2);
    setTabOrder(dat2, quitar);

    onExit(ban, [this] { banExit(); });
    onExit(doc, [this] { docExit(); });
    onExit(ven1, [this] { ven1Exit(); });
    // Either date may be the last one typed, so both fields run the same check, which waits until
    // the two are valid.
    onExit(ven2, [this] { ven1Exit(); });
    onExit(dat2, [this] { dat2Exit(); });
    setLookup(ban, [this] { b_bancoClick(); });
    setLookupButton(b_banco, [this] { b_bancoClick(); });
    setLookupButton(b_bordero, [this] { b_borderoClick(); });
    setLookup(doc, [this] { b_borderoClick(); });
    onClick(Incluir, [this] { IncluirClick(); });
    onClick(tipo1, [this] { tipo1Click(); });
    onClick(tipo2, [this] { tipo1Click(); });
    onClick(quitar, [this] { quitarClick(); });
    onClick(cancelar, [this] { cancelarClick(); });
    onClick(Limpar, [this] { LimparClick(); });
    onClick(Sair, [this] { SairClick(); });
    connect(editar, &QAction::triggered, this, [this] { vkd::ui::guard([this] { editarClick(); }); });
    DBGrid1->setOnTitleClick([this](int column) { DBGrid1TitleClick(column); });
    DBGrid1->setOnDoubleClick([this] { DBGrid1DblClick(); });
    Lanca->setOnDoubleClick([this](int, int) { LancaDblClick(); });
    on(todas_as_empresas, &QComboBox::activated, [this] { todas_as_empresasClick(); });

    vkd::shell::LookupCallers::registerCaller(QStringLiteral("T_banco2"), u'V', ban, [this] { banExit(); }, doc);
    // Both fields are filled before banExit runs: it looks up the bank and ends in docExit, which
    // then finds the new number and loads that bordereau. With the number set afterwards, the grid
    // would be loaded for the former one.
    vkd::shell::LookupCallers::registerAnswer(
        QStringLiteral("T_con_bordero"), u'B', this,
        vkd::shell::CallerAnswer{[this](const vkd::shell::LookupChoice& c) {
                                     ban->setText(c.text(QStringLiteral("D_BAN")));
                                     doc->setText(c.text(QStringLiteral("D_CHE")));
                                     banExit();
                                     return true;
                                 },
                                 {}});
}

TT_cad_bordero2::~TT_cad_bordero2() = default;

// --- Activation, company and the parameter --------------------------------------

void TT_cad_bordero2::FormActivate() {
    // adjustSize comes first because the position depends on the panel's size: a form 1000 wide
    // and a panel 400 wide give x = 300.
    quitacao->adjustSize();
    quitacao->move((width() - quitacao->width()) / 2, (height() - quitacao->height()) / 2);
    vkd::payables::fillCompanyList(todas_as_empresas);
    checkClassification();
}

// The feature is on only for an "S"; a company without a row in CTBPARA2 counts as off. Off
// disables gb1, so no bank or number can be typed, and without those DBGrid1DblClick returns
// before it writes.
void TT_cad_bordero2::checkClassification() {
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT CLASS_BORDERO FROM CTBPARA2 WHERE C_COD = :EMP"));
    q.bind(QStringLiteral("EMP"), empresa_atual.str());
    q.open();
    const bool on = !q.eof() && q.fieldByName(QStringLiteral("CLASS_BORDERO")).asString() == QLatin1String("S");
    todas_as_empresas->setEnabled(on);
    gb1->setEnabled(on);
    if (!on) {
        vkd::ui::showMessage(texts::borderoInativo);
        return;
    }
    ban->setFocus();
}

void TT_cad_bordero2::todas_as_empresasClick() {
    // A false answer leaves the form as it is. After a switch the fields are emptied first,
    // because the documents on screen belong to the company just left.
    if (!vkd::payables::switchToChosenCompany(todas_as_empresas)) return;
    LimparClick();
    // The feature is the new company's choice.
    checkClassification();
}

// --- Bank and number ---------------------------------------------------------------

void TT_cad_bordero2::banExit() {
    // Shut until the code is found, so an empty or unknown bank leaves the bordereau lookup
    // disabled.
    b_bordero->setEnabled(false);
    des_ban->clear();
    const QString code = ban->text().trimmed();
    if (!code.isEmpty()) {
        vkd::db::Query q;
        q.add(QStringLiteral("SELECT B_DE FROM VKDBANCO WHERE B_EM = :EMP AND B_CO = :COD"));
        // Banks are looked up under empresa_cadastros but documents under empresa_atual; the two
        // are separate settings and cannot stand in for each other.
        q.bind(QStringLiteral("EMP"), empresa_cadastros.str()).bind(QStringLiteral("COD"), code);
        q.open();
        if (q.eof()) {
            vkd::ui::showWarning(texts::bancoNaoEncontradoBordero);
            ban->clear();
            vkd::ui::returnFocus(ban);
        } else {
            des_ban->setText(q.fieldByName(QStringLiteral("B_DE")).asString());
            b_bordero->setEnabled(true);
        }
    }
    // Needed whether or not the bank was found: an unknown code has been cleared by now, so
    // docExit empties the grid, while a found one lets it load the rows.
    docExit();
}

void TT_cad_bordero2::docExit() {
    // Disabled first and enabled last, so a read that throws leaves the button disabled.
    Incluir->setEnabled(false);
    doc->setText(doc->text().trimmed());
    // The row count never shrinks here, so without this the rows of a longer bordereau would
    // remain below those of a shorter one. Row 0 holds the titles and is kept.
    for (int r = 1; r < Lanca->rowCount(); ++r)
        for (int c = 0; c < Lanca->colCount(); ++c) Lanca->setCell(c, r, QString());
    attached_.clear();
    Money total;
    if (!ban->text().trimmed().isEmpty() && !doc->text().isEmpty())
        attached_ = vkd::payables::bordereauRows(empresa_atual.str(), doc->text());
    int r = 1;
    for (const vkd::payables::BordereauRow& b : attached_) {
        // With 21 rows the last index is 20. At r = 19 the test 20 >= 21 fails and nothing
        // changes; at r = 20 it holds, and the grid grows to 22 rows, which leaves row 21 empty.
        if (r + 1 >= Lanca->rowCount()) Lanca->setRowCount(r + 2);  // one empty row follows the data
        const vkd::ledger::DocumentRow& d = b.row;
        Lanca->setCell(L_FORNEC, r, d.supplier);
        Lanca->setCell(L_DOCUMENTO, r, d.document);
        Lanca->setCell(L_PARC, r, QString::number(d.instalment));
        Lanca->setCell(L_VALOR, r, Formata_Valor(d.net(), 0));
        Lanca->setCell(L_VENCIMENTO, r, dateText(d.due));
        Lanca->setCell(L_PAGAMENTO, r, dateText(d.paid));
        Lanca->setCell(L_BANCO, r, d.bank);
        Lanca->setCell(L_CONTA, r, d.account);
        Lanca->setCell(L_RAZAO, r, b.supplierName);
        total += d.net();
        ++r;
    }
    vkd::masterdata::setMoney(valor, total);
    Incluir->setEnabled(!attached_.empty());
}

void TT_cad_bordero2::b_bancoClick() { vkd::shell::openLookup(QStringLiteral("T_banco2"), u'V', this); }

// The lookup of the doc field comes here too, without passing through the button, so the test
// keeps it shut until banExit has found the bank.
void TT_cad_bordero2::b_borderoClick() {
    if (b_bordero->isEnabled()) vkd::shell::openLookup(QStringLiteral("T_con_bordero"), u'B', this);
}

// --- Candidates ------------------------------------------------------------------

void TT_cad_bordero2::ven1Exit() {
    const QDate last = dateOf(ven2);
    if (!dateOf(ven1).isValid() || !last.isValid()) return;
    // Only the final date is checked, and a refusal returns before the list is touched. An
    // accepted range starts in supplier order, whatever title was clicked before.
    if (!vkd::ledger::PostingService(vkd::ledger::PostingOptions::bordereau()).Verifica_Retroativo(last)) return;
    loadCandidates(FORNEC);
}

// The clicked index doubles as the sort order and is not checked against the array, so it must be
// one of the values of enum Column.
void TT_cad_bordero2::DBGrid1TitleClick(int column) { loadCandidates(column); }

void TT_cad_bordero2::loadCandidates(int column) {
    // The old list goes before the dates are tested, so an incomplete range shows an empty grid
    // and not the rows of an earlier range.
    editar->setEnabled(false);
    DBGrid1->setSortedColumn(-1);
    DBGrid1->clear();
    // Without both dates there is no range to list.
    if (!dateOf(ven1).isValid() || !dateOf(ven2).isValid()) return;
    order_ = column;
    vkd::db::Query q;
    // LIQUIDO is the net value: 100.00 with 8.00 in D_JUR, 2.00 in D_DSC and 3.00 in D_MUL gives
    // 103.00. A null in one of the four columns makes the whole result null.
    q.add(QStringLiteral("SELECT VKDDOCUM.*, F_NO, D_VAL + D_JUR - D_DSC - D_MUL AS LIQUIDO"));
    // The left join keeps an instalment whose supplier is not in ESTFORNE; it is listed without a
    // name.
    q.add(QStringLiteral("FROM VKDDOCUM LEFT JOIN ESTFORNE ON F_CO = D_FOR"));
    // BETWEEN takes in both end dates. The other two conditions leave out what is paid and what is
    // already on a bordereau.
    q.add(QStringLiteral("WHERE D_EMP = :EMP AND D_VEN BETWEEN :DE AND :ATE AND D_PAG IS NULL AND D_BORDERO = 'N'"));
    // Paid otherwise already: by a cheque that is not cancelled, or as the
    // bill that replaced it.
    q.add(QStringLiteral("AND ") + vkd::ledger::carriesNoLiveCheque(QStringLiteral("VKDDOCUM")) + QStringLiteral(" AND ") +
          vkd::ledger::notReplacedByBill(q.connection().dialect()));
    // This group's rule: that company never hands its type 01 to a bordereau.
    if (nome_empresa.str().contains(QLatin1String("TORVAL MINEO"))) q.add(QStringLiteral("AND D_HIS <> '01'"));
    // Column names cannot be bound as parameters, so this text is joined into the statement; it
    // comes from the fixed kOrders and not from anything typed.
    q.add(QStringLiteral("ORDER BY ") + QString::fromLatin1(kOrders[column]) + QStringLiteral(", D_PAR"));
    q.bind(QStringLiteral("EMP"), empresa_atual.str())
        .bind(QStringLiteral("DE"), dateOf(ven1))
        .bind(QStringLiteral("ATE"), dateOf(ven2));
    q.open();
    DBGrid1->load(q);
    editar->setEnabled(!DBGrid1->isEmpty() && vkd::shell::mayOpenForm(QStringLiteral("T_docum")));
    DBGrid1->setSortedColumn(column);
}

void TT_cad_bordero2::reopenCandidates(int current) {
    if (!DBGrid1->isOpen()) return;
    // order_ holds the column of the last load, so a refresh keeps the order the user chose.
    loadCandidates(order_);
    // An empty list would give std::clamp an upper bound of -1 under a lower bound of 0, which is
    // undefined. With 5 rows, a position of 7 becomes 4 and -1 becomes 0.
    if (DBGrid1->isEmpty()) return;
    DBGrid1->setCurrent(std::clamp(current, 0, DBGrid1->rows() - 1));
}

void TT_cad_bordero2::DBGrid1DblClick() {
    const int current = DBGrid1->current();
    if (!DBGrid1->isOpen() || current < 0) return;
    if (ban->text().trimmed().isEmpty() || doc->text().trimmed().isEmpty()) return;
    const LookupRow& listed = DBGrid1->row(current);
    // Built as a value of its own before the write: Atualiza_Listas clears DBGrid1, and `listed`
    // only refers to a row inside it.
    const auto row = vkd::ledger::readDocumentRow([&listed](const QString& name) { return listed.field(name); });
    if (vkd::payables::writeOrReload(
            [&] { vkd::payables::attachToBordereau(row, doc->text().trimmed(), ban->text().trimmed()); },
            [this] { Atualiza_Listas(); }))
        Atualiza_Listas();
}

void TT_cad_bordero2::editarClick() {
    const int current = DBGrid1->current();
    if (!DBGrid1->isOpen() || current < 0) return;
    const LookupRow& row = DBGrid1->row(current);
    vkd::shell::openFormFrom(QStringLiteral("T_docum"), this, [&row](QWidget& form) {
        auto* register_ = qobject_cast<TT_docum*>(&form);
        if (!register_) return;
        // The mask is set before the supplier code further down, so the text goes in under the
        // mask now in force.
        if (register_->forn->editMask() != mascara_fornecedor.str()) register_->forn->setEditMask(mascara_fornecedor);
        register_->conta->setMaxLength(mascara_conta.trimmed().size());
        register_->forn->setText(row.text(QStringLiteral("D_FOR")));
        register_->ndocum->setText(row.text(QStringLiteral("D_DOC")));
        register_->par->setText(row.text(QStringLiteral("D_PAR")));
        origem_documento = QStringLiteral("B");
    });
    // The "B" set during the opening is taken back once openFormFrom returns, so a later opening
    // of the register does not carry it.
    origem_documento = QString();
    // The register may have changed the instalment, so the list is read again. If the row has left
    // it, the cursor stays at the same position or on the last row.
    reopenCandidates(current);
}

// --- The bordereau ---------------------------------------------------------------

void TT_cad_bordero2::LancaDblClick() {
    const int r = Lanca->currentRow();
    // Row r shows attached_[r - 1]. With three instalments attached, rows 1 to 3 count; the title
    // row and the blank rows from 4 on are ignored.
    if (r < 1 || r > int(attached_.size())) return;
    // A copy, because the refresh runs docExit, which clears attached_ and would leave a reference
    // pointing at nothing.
    const vkd::ledger::DocumentRow shown = attached_[size_t(r - 1)].row;
    if (vkd::payables::writeOrReload([&] { vkd::payables::detachFromBordereau(shown); }, [this] { Atualiza_Listas(); }))
        Atualiza_Listas();
}

void TT_cad_bordero2::Atualiza_Listas() {
    // One position up, because an attached row leaves the list: after attaching row 3 the cursor
    // lands on row 2. From row 0 the -1 is brought back to 0 by the clamp.
    reopenCandidates(DBGrid1->current() - 1);
    // Remembered before docExit refills the grid, so the cursor can return to the same row; a
    // column of -1 becomes 0 on the way.
    const int row = Lanca->currentRow();
    docExit();
    if (row >= 1 && row < Lanca->rowCount()) Lanca->setCurrentCell(Lanca->currentCol() < 0 ? 0 : Lanca->currentCol(), row);
}

// --- Settlement ------------------------------------------------------------------

void TT_cad_bordero2::IncluirClick() {
    dat2->setText(QString());
    // Centred again, since the form may have been resized after its activation.
    quitacao->adjustSize();
    quitacao->move((width() - quitacao->width()) / 2, (height() - quitacao->height()) / 2);
    quitacao->raise();
    quitacao->show();
    // Locks the dates and the candidate list, so no row can be attached by double click while the
    // panel asks for the date; cancelarClick unlocks them.
    tela1->setEnabled(false);
    (tipo1->isChecked() ? static_cast<QWidget*>(tipo1) : dat2)->setFocus();
}

// Serves both radio buttons and the constructor, so it reads the state of tipo2 and not which
// button was clicked. A date left in dat2 is dropped when tipo1 is chosen, and the grey background
// shows that the field is out of use.
void TT_cad_bordero2::tipo1Click() {
    const bool common = tipo2->isChecked();
    dat2->setEnabled(common);
    QPalette p = dat2->palette();
    p.setColor(QPalette::Base, common ? QColor(Qt::white) : palette().color(QPalette::Button));
    dat2->setPalette(p);
    if (!common) dat2->setText(QString());
}

// An empty or unfinished date passes here and is stopped by quitarClick. A date that
// Verifica_Retroativo refuses is wiped and the focus goes back to the field.
void TT_cad_bordero2::dat2Exit() {
    const QDate date = dateOf(dat2);
    if (!date.isValid()) return;
    if (vkd::ledger::PostingService(vkd::ledger::PostingOptions::bordereau()).Verifica_Retroativo(date)) return;
    dat2->setText(QString());
    vkd::ui::returnFocus(dat2);
}

void TT_cad_bordero2::quitarClick() {
    // A null date tells settleBordereau to use the due date of each row. That is why tipo2 without
    // a valid date must stop here: going on would settle as if tipo1 were chosen.
    const QDate common = tipo2->isChecked() ? dateOf(dat2) : QDate();
    if (tipo2->isChecked() && !common.isValid()) {
        vkd::ui::showMessage(texts::indiqueDataQuitacao);
        vkd::ui::returnFocus(dat2);
        return;
    }
    if (doc->text().trimmed().isEmpty()) return;
    // The rows the grid shows, at the values shown.
    const vkd::payables::BordereauSettlement result =
        vkd::payables::settleBordereau(empresa_atual.str(), doc->text().trimmed(), attached_, common, auditUser());
    vkd::ui::showMessage(result.summary());
    // After a change by someone else the bank and number stay, and only the rows are read again;
    // otherwise the form is emptied for the next bordereau.
    if (result.changedMeanwhile())
        docExit();  // shown as it is now, for another look
    else
        LimparClick();
}

void TT_cad_bordero2::cancelarClick() {
    tela1->setEnabled(true);
    quitacao->hide();
}

void TT_cad_bordero2::LimparClick() {
    Incluir->setEnabled(false);
    DBGrid1->clear();
    DBGrid1->setSortedColumn(-1);
    editar->setEnabled(false);
    ven1->setText(QString());
    ven2->setText(QString());
    ban->clear();
    des_ban->clear();
    doc->clear();
    b_bordero->setEnabled(false);
    // ban and doc are empty by now, so this reads nothing and only empties Lanca, the total and
    // attached_. Called before the two are cleared, it would load the old bordereau again.
    docExit();
    vkd::ui::returnFocus(ban);
}

void TT_cad_bordero2::SairClick() { close(); }

void TT_cad_bordero2::closeEvent(QCloseEvent* event) {
    DBGrid1->clear();
    vkd::ui::Form::closeEvent(event);
}
