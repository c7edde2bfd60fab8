/*
 * Lets the user gather open stock invoices and hand them to the document register. openList()
 * reads the invoices of the current company and warehouse into list_, shown in DBGrid1; a double
 * click or Incluir copies the selected ones into the Lanca grid, and each change there ends in
 * recount(), which renews the count and the total. BitBtn2Click() then writes the chosen lines and
 * that total into the register form and closes. The o1 button decides more than the order: with it
 * checked the list holds one supplier, and only then can invoices be chosen or withdrawn.
 */
#include "payables/Notas.h"

#include "masterdata/Widgets.h"
#include "payables/Docum.h"
#include "payables/FormHelpers.h"
#include "payables/PayablesTexts.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/grid/StringGrid.h"
#include "platform/ui/ExitRule.h"
#include "platform/ui/MaskedEdit.h"
#include "shell/CharEdit.h"
#include "shell/CurrencyEdit.h"
#include "shell/Data.h"
#include "shell/FormRegistry.h"
#include "shell/Generic.h"

#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

using vkd::grid::GridColumn;

using vkd::Money;
using vkd::masterdata::LookupColumn;
using vkd::masterdata::LookupRow;
using vkd::masterdata::named;
using vkd::masterdata::setMoney;
using vkd::payables::dateText;
namespace texts = vkd::payables::texts;

namespace {

// Row 0 is passed over by each loop on the grid, so 8 rows leave 7 lines for invoices.
constexpr int kChosenRows = 8;
constexpr int kValueWidth = 100;

// The same text fills the list and the chosen grid, which lets DBGrid1DblClick() find duplicates
// by comparing cells.
QString dateOfRow(const LookupRow& r, const char* field) { return dateText(r.field(QString::fromLatin1(field)).asDate()); }

}  // namespace

// Freight, insurance and the like are stored apart from D_VAL, so the sum is made here for both
// the list and the chosen grid: 100.00 + 10.00 + 5.00 with a discount of 15.00 gives 100.00.
Money Tcon_notas::invoiceValue(const LookupRow& r) {
    const auto m = [&r](const char* f) { return r.field(QString::fromLatin1(f)).asMoney(); };
    return m("D_VAL") + m("D_IPI") + m("V_FRE") + m("V_SEG") + m("V_OUT") - m("D_DES");
}

Tcon_notas::Tcon_notas(QWidget* parent) : vkd::ui::Form(parent) {
    setObjectName(QStringLiteral("con_notas"));
    setWindowTitle(texts::tituloConNotas);
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    todos_os_almox = named(new QComboBox(this), "todos_os_almox");
    todos_os_almox->setFocusPolicy(Qt::ClickFocus);
    o1 = named(new QRadioButton(QStringLiteral("Por Fornecedor e Data"), this), "o1");
    o2 = named(new QRadioButton(QStringLiteral("Por Valor"), this), "o2");
    o1->setChecked(true);
    top->addWidget(todos_os_almox, 1);
    top->addWidget(o1);
    top->addWidget(o2);
    layout->addLayout(top);

    DBGrid1 = named(new QTableView(this), "DBGrid1");
    list_.setColumns({
        LookupColumn::of("D_FOR", "FORNEC").wide(60),
        LookupColumn::drawn("ENTRADA", [](const LookupRow& r) { return dateOfRow(r, "D_ENT"); }).date().wide(80),
        LookupColumn::drawn("EMISSAO", [](const LookupRow& r) { return dateOfRow(r, "D_EMI"); }).date().wide(80),
        LookupColumn::drawn("VENCIMENTO", [](const LookupRow& r) { return dateOfRow(r, "D_VEN"); }).date().wide(80),
        LookupColumn::of("D_DOC", "DOCUMENTO").wide(90),
        LookupColumn::drawn("VALOR", [](const LookupRow& r) { return Formata_Valor(invoiceValue(r), 0); })
            .amount()
            .wide(kValueWidth),
        LookupColumn::of("D_CON", "CONTA").wide(60),
    });
    vkd::masterdata::setUpGrid(DBGrid1, &list_);
    // Several invoices can be marked at once; choosing and withdrawing both work on the whole
    // selection.
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // With this policy Qt builds the context menu from the actions added to the table, so
    // `retirar` needs no menu of its own.
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* retirar = new QAction(texts::retirarDaListagem, DBGrid1);
    retirar->setObjectName(QStringLiteral("RetirardaListagem1"));
    DBGrid1->addAction(retirar);
    layout->addWidget(DBGrid1, 1);

    Lanca = named(new vkd::grid::StringGrid(this), "Lanca");
    // The columns must stand in the order of LancaColumn, because cells are read and written by
    // those positions.
    Lanca->setColumns({{QStringLiteral("FORNEC"), 60},
                       GridColumn::date(QStringLiteral("ENTRADA"), 80),
                       GridColumn::date(QStringLiteral("EMISSÃO"), 80),
                       GridColumn::date(QStringLiteral("VENCIMENTO"), 80),
                       {QStringLiteral("DOCUMENTO"), 90},
                       GridColumn::amount(QStringLiteral("VALOR"), 90),
                       {QStringLiteral("CONTA"), 60}});
    Lanca->setRowCount(kChosenRows);
    Lanca->setFocusPolicy(Qt::ClickFocus);
    layout->addWidget(Lanca, 1);

    auto* totals = new QHBoxLayout;
    qtd = named(vkd::masterdata::descriptionPanel(this, 50), "qtd");
    vtot = named(new TCurrencyEdit(this), "vtot");
    vtot->setReadOnly(true);
    vtot->setFocusPolicy(Qt::NoFocus);
    totals->addWidget(vkd::masterdata::caption(QStringLiteral("Quantidade de NF's:"), this));
    totals->addWidget(qtd);
    totals->addWidget(vkd::masterdata::caption(QStringLiteral("Valor Total:"), this));
    totals->addWidget(vtot);
    totals->addStretch(1);
    Incluir = vkd::payables::pushButton("Incluir", QStringLiteral("Incluir"), this);
    BitBtn3 = vkd::payables::pushButton("BitBtn3", QStringLiteral("&Ok"), this);
    BitBtn1 = vkd::payables::pushButton("BitBtn1", QStringLiteral("&Retorna"), this);
    for (QPushButton* b : {Incluir, BitBtn3, BitBtn1}) totals->addWidget(b);
    layout->addLayout(totals);

    onClick(o1, [this] { o1Click(); });
    onClick(o2, [this] { o1Click(); });
    on(todos_os_almox, &QComboBox::activated, [this] { todos_os_almoxClick(); });
    on(DBGrid1, &QTableView::doubleClicked, [this] { DBGrid1DblClick(); });
    onClick(Incluir, [this] { DBGrid1DblClick(); });
    on(retirar, &QAction::triggered, [this] { RetirardaListagem1Click(); });
    Lanca->setOnDoubleClick([this](int col, int row) { LancaDblClick(col, row); });
    onClick(BitBtn3, [this] { BitBtn2Click(); });
    onClick(BitBtn1, [this] { reject(); });
    // Has to come after qtd and vtot exist, since it ends by writing the count and the total into
    // them.
    emptyChosen();
    resize(640, 560);
}

// The cast gives null when there is no such form or it is of another class, so callers must test
// the result.
TT_docum* Tcon_notas::registerForm() const {
    return qobject_cast<TT_docum*>(vkd::shell::FormRegistry::instance().existing(QStringLiteral("T_docum")));
}

// The order matters: openList() reads o1 to choose its query, so the button is set first. Invoices
// chosen earlier are not emptied here.
void Tcon_notas::FormActivate() {
    o1->setChecked(true);
    vkd::payables::fillWarehouseList(todos_os_almox, almox_atual.str());
    openList();
}

// With o1 checked the list is limited to the supplier typed in the register; otherwise it covers
// the invoices of all suppliers, ordered by D_VAL. Both read only D_TIP '0' and D_SIT '0'. The
// table is disabled when nothing was found.
void Tcon_notas::openList() {
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT D_FOR, D_ENT, D_EMI, D_VEN, D_DOC, D_VAL, D_IPI, V_FRE, V_SEG, V_OUT, D_DES, D_CON"));
    q.add(QStringLiteral("FROM ESTENTRA WHERE D_EMP = :EMP AND D_ALM = :ALM AND D_TIP = '0' AND D_SIT = '0'"));
    q.bind(QStringLiteral("EMP"), empresa_atual.str()).bind(QStringLiteral("ALM"), almox_atual.str());
    if (o1->isChecked()) {
        const TT_docum* docum = registerForm();
        q.add(QStringLiteral("AND D_FOR = :FOR ORDER BY D_EMP, D_ALM, D_TIP, D_FOR, D_ENT, D_DOC"));
        q.bind(QStringLiteral("FOR"), docum ? docum->forn->text().trimmed() : QString());
    } else {
        q.add(QStringLiteral("ORDER BY D_EMP, D_ALM, D_TIP, D_VAL, D_FOR, D_DOC"));
    }
    q.open();
    list_.load(q);
    DBGrid1->setEnabled(list_.rows() > 0);
}

void Tcon_notas::o1Click() { openList(); }

// The first three characters of the entry are the warehouse code. almox_atual must change before
// openList(), which binds it. The chosen invoices are dropped because they came from the list
// shown before, even if the same warehouse is picked again.
void Tcon_notas::todos_os_almoxClick() {
    if (todos_os_almox->currentIndex() >= 0) almox_atual = todos_os_almox->currentText().left(3);
    openList();
    emptyChosen();
}

void Tcon_notas::emptyChosen() {
    Lanca->clearCells();
    // Also brings a grid that had grown back to its starting size.
    Lanca->setRowCount(kChosenRows);
    recount();
}

// The order is the one Qt returns, not necessarily that of the list. The test covers a table that
// has no model yet.
std::vector<int> Tcon_notas::selectedRows() const {
    std::vector<int> rows;
    if (!DBGrid1->selectionModel()) return rows;
    for (const QModelIndex& i : DBGrid1->selectionModel()->selectedRows()) rows.push_back(i.row());
    return rows;
}

void Tcon_notas::DBGrid1DblClick() {
    // Ordered by value, the list mixes suppliers, while the register takes the invoices of one; so
    // nothing can be chosen there.
    if (!o1->isChecked()) return;
    for (int r : selectedRows()) {
        const LookupRow& row = list_.row(r);
        const QString entered = dateOfRow(row, "D_ENT"), emitted = dateOfRow(row, "D_EMI");
        const QString number = row.text(QStringLiteral("D_DOC"));
        // Entry date, issue date and number identify an invoice here; the supplier needs no
        // comparison, as the list holds just one.
        for (int c = 1; c < Lanca->rowCount(); ++c)
            if (Lanca->cell(L_ENTRADA, c) == entered && Lanca->cell(L_EMISSAO, c) == emitted &&
                Lanca->cell(L_DOCUMENTO, c) == number)
                return;  // chosen already: the rest is not added either
        Adicionar(row);
    }
}

void Tcon_notas::Adicionar(const LookupRow& row) {
    // A line counts as free when its FORNEC cell is empty; recount(), LancaDblClick() and
    // BitBtn2Click() go by the same cell, so it must be filled for every invoice.
    const int r = Lanca->firstEmptyRow(L_FORNEC);
    Lanca->setCell(L_FORNEC, r, row.text(QStringLiteral("D_FOR")));
    Lanca->setCell(L_ENTRADA, r, dateOfRow(row, "D_ENT"));
    Lanca->setCell(L_EMISSAO, r, dateOfRow(row, "D_EMI"));
    Lanca->setCell(L_VENCIMENTO, r, dateOfRow(row, "D_VEN"));
    Lanca->setCell(L_DOCUMENTO, r, row.text(QStringLiteral("D_DOC")));
    // Written without thousands separators because recount() parses this cell back into Money.
    Lanca->setCell(L_VALOR, r, invoiceValue(row).format(u"#0.00"));
    Lanca->setCell(L_CONTA, r, row.text(QStringLiteral("D_CON")));
    recount();
}

void Tcon_notas::recount() {
    int count = 0;
    Money total;
    for (int r = 1; r < Lanca->rowCount(); ++r) {
        if (Lanca->cell(L_FORNEC, r).trimmed().isEmpty()) continue;
        ++count;
        // A value that does not parse adds zero to the total, but its invoice is still counted.
        total += Money::parse(Lanca->cell(L_VALOR, r).trimmed()).value_or(Money());
    }
    qtd->setText(QString::number(count));
    setMoney(vtot, total);
}

// Takes a chosen invoice out again; the title row and empty lines are ignored.
void Tcon_notas::LancaDblClick(int, int row) {
    if (row < 1 || Lanca->cell(L_FORNEC, row).trimmed().isEmpty()) return;
    // Read before the removal, so that blank rows can be appended until the grid has its former
    // height.
    const int rows = Lanca->rowCount();
    Lanca->removeRow(row);
    while (Lanca->rowCount() < rows) Lanca->appendRow();
    recount();
}

// Moves the selected invoices from D_SIT '0' to '1', which takes them out of what openList()
// reads. In the order by value nothing is changed and the list is just read again.
void Tcon_notas::RetirardaListagem1Click() {
    if (o1->isChecked()) {
        // One transaction spans the whole selection, with a single commit after the last update.
        vkd::db::Transaction tx;
        for (int r : selectedRows()) {
            const LookupRow& row = list_.row(r);
            vkd::db::Query q;
            q.add(QStringLiteral("UPDATE ESTENTRA SET D_SIT = '1'"));
            q.add(QStringLiteral("WHERE D_EMP = :EMP AND D_ALM = :ALM AND D_FOR = :FOR AND D_TIP = '0' AND D_DOC = :DOC"));
            q.add(QStringLiteral("AND D_SIT = '0'"));
            q.bind(QStringLiteral("EMP"), empresa_atual.str())
                .bind(QStringLiteral("ALM"), almox_atual.str())
                .bind(QStringLiteral("FOR"), row.text(QStringLiteral("D_FOR")))
                .bind(QStringLiteral("DOC"), row.text(QStringLiteral("D_DOC")));
            q.execute();
        }
        tx.commit();
    }
    // Comes after the commit and outside the loop: reloading list_ earlier would pull the rows
    // away from under the selection being walked.
    openList();
}

void Tcon_notas::BitBtn2Click() {
    TT_docum* docum = registerForm();
    if (docum) {
        docum->grupo->setTitle(QString());
        // The register's old lines go first, whatever was chosen: confirming with a zero total
        // leaves its invoice grid empty and its other fields untouched.
        for (int r = 1; r < docum->Lanca->rowCount(); ++r)
            for (int c = TT_docum::L_DOCUMENTO; c <= TT_docum::L_CONTA; ++c) docum->Lanca->setCell(c, r, QString());
        if (vtot->Value() > Money()) {
            // Will be set below: a total above zero means recount() found at least one line with
            // its FORNEC filled, by the same test as this loop.
            int first = -1;
            for (int r = 1; r < Lanca->rowCount(); ++r) {
                if (Lanca->cell(L_FORNEC, r).trimmed().isEmpty()) continue;
                // The account and issue date of the document come from the first chosen invoice.
                if (first < 0) first = r;
                while (docum->Lanca->rowCount() <= r) docum->Lanca->appendRow();
                docum->Lanca->setCell(TT_docum::L_DOCUMENTO, r, Lanca->cell(L_DOCUMENTO, r));
                docum->Lanca->setCell(TT_docum::L_P, r, QStringLiteral("1"));
                docum->Lanca->setCell(TT_docum::L_EMISSAO, r, Lanca->cell(L_EMISSAO, r));
                docum->Lanca->setCell(TT_docum::L_VENCIMENTO, r, Lanca->cell(L_VENCIMENTO, r));
                docum->Lanca->setCell(TT_docum::L_VALOR, r, Lanca->cell(L_VALOR, r));
                docum->Lanca->setCell(TT_docum::L_CONTA, r, Lanca->cell(L_CONTA, r));
            }
            docum->grupo->setTitle(texts::grupoNFs);
            docum->conta->setText(Lanca->cell(L_CONTA, first));
            // Setting the text from code is not leaving the field, so the register's exit steps
            // are called by hand, here and for the value.
            docum->contaExit(this);
            docum->demi->setText(Lanca->cell(L_EMISSAO, first));
            setMoney(docum->val, vtot->Value());
            docum->valExit();
            docum->desc->setFocus();
        }
    }
    // The form closes with acceptance even when there is no register to fill.
    accept();
}
