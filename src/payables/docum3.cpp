/*
 * Lets the user pick the instalments that a new document replaces and copies them to the register
 * form. FormActivate loads the candidates into model_, and double clicks add them to Lanca or take
 * them out again. The three total fields are the running sum of Lanca, so each change to the grid
 * must change them too. BitBtn2Click compares that sum with the register's value, then passes over
 * the rows, the full records behind them and the totals. The register is looked up through
 * register_() each time, and may be absent.
 */
#include "payables/docum3.h"

#include "ledger/DocumentRows.h"
#include "masterdata/Widgets.h"
#include "platform/db/Connection.h"
#include "payables/Docum.h"
#include "payables/PayablesTexts.h"
#include "payables/Replaceable.h"
#include "platform/grid/ColumnRow.h"
#include "platform/grid/StringGrid.h"
#include "platform/ui/MessageService.h"
#include "shell/CharEdit.h"
#include "shell/CurrencyEdit.h"
#include "shell/Data.h"
#include "shell/FormRegistry.h"
#include "shell/Generic.h"
#include "platform/ui/MaskedEdit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using vkd::grid::GridColumn;

using vkd::Money;
using vkd::masterdata::LookupColumn;
using vkd::masterdata::LookupRow;
using vkd::masterdata::named;
using vkd::masterdata::setMoney;
namespace texts = vkd::payables::texts;

namespace {

// Shared by the drawn value and discount columns; the net column does its own subtraction because
// no database column holds it.
QString money(const LookupRow& r, const char* column) {
    return Formata_Valor(r.field(QString::fromLatin1(column)).asMoney(), 0);
}

// A money cell as the picker writes it ("1,234.56"), read back exactly.
Money cellMoney(const QString& text) {
    // The commas must go before parsing: "1,234.56" is parsed as "1234.56". Text that can't be
    // parsed counts as zero.
    QString plain = text.trimmed();
    plain.remove(QLatin1Char(','));
    return Money::parse(plain).value_or(Money());
}

}  // namespace

TT_docum3::TT_docum3(QWidget* parent) : vkd::ui::Form(parent) {
    setObjectName(QStringLiteral("T_docum3"));
    setWindowTitle(texts::tituloSubstituicao);

    DBGrid1 = named(new QTableView(this), "DBGrid1");
    model_.setColumns({LookupColumn::of(QStringLiteral("D_DOC"), QStringLiteral("DOCUMENTO")).wide(130),
                       LookupColumn::of(QStringLiteral("D_PAR"), QStringLiteral("PARC")).wide(40),
                       LookupColumn::of(QStringLiteral("D_EMI"), QStringLiteral("EMISSAO")).date().wide(80),
                       LookupColumn::of(QStringLiteral("D_VEN"), QStringLiteral("VENCIMENTO")).date().wide(80),
                       LookupColumn::drawn(QStringLiteral("VALOR"), [](const LookupRow& r) { return money(r, "D_VAL"); })
                           .amount()
                           .wide(95),
                       LookupColumn::drawn(QStringLiteral("DESCONTO"), [](const LookupRow& r) { return money(r, "D_DSC"); })
                           .amount()
                           .wide(85),
                       LookupColumn::drawn(QStringLiteral("LIQUIDO"),
                                           [](const LookupRow& r) {
                                               return Formata_Valor(r.field(QStringLiteral("D_VAL")).asMoney() -
                                                                        r.field(QStringLiteral("D_DSC")).asMoney(),
                                                                    0);
                                           })
                           .amount()
                           .wide(95),
                       LookupColumn::of(QStringLiteral("D_CON"), QStringLiteral("CONTA")).wide(60)});
    vkd::masterdata::setUpGrid(DBGrid1, &model_, vkd::masterdata::kGridColour);

    Lanca = named(new vkd::grid::StringGrid(this), "Lanca");
    // The columns stand in the order of the LancaColumn enum, which is what indexes the cells. A
    // column added or moved here needs the same change there.
    Lanca->setColumns({{QStringLiteral("DOCUMENTO"), 130},
                       {QStringLiteral("PARC"), 40, Qt::AlignCenter},
                       GridColumn::date(QStringLiteral("EMISSÃO"), 80),
                       GridColumn::date(QStringLiteral("VENCIMENTO"), 80),
                       GridColumn::amount(QStringLiteral("VALOR"), 95),
                       GridColumn::amount(QStringLiteral("DESCONTO"), 85),
                       GridColumn::amount(QStringLiteral("LÍQUIDO"), 95),
                       {QStringLiteral("CONTA"), 60}});
    Lanca->setRowCount(9);  // the title row and 8 rows
    Lanca->setRowSelect(true);

    vtot1 = named(new TCurrencyEdit(this), "vtot1");
    vtot2 = named(new TCurrencyEdit(this), "vtot2");
    vtot3 = named(new TCurrencyEdit(this), "vtot3");
    // These fields are written by setTotals and read back as the running sums, so the user must
    // not be able to edit them.
    for (TCurrencyEdit* t : {vtot1, vtot2, vtot3}) {
        t->setReadOnly(true);
        t->setFocusPolicy(Qt::NoFocus);
    }
    BitBtn3 = named(new QPushButton(QStringLiteral("&Ok"), this), "BitBtn3");
    BitBtn1 = named(new QPushButton(QStringLiteral("&Retorna"), this), "BitBtn1");
    // In a dialog, an auto-default button can be pressed by Enter from another field; turning this
    // off prevents an accidental confirmation or exit.
    for (QPushButton* b : {BitBtn3, BitBtn1}) b->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(Lanca, 1);
    auto* totals = new vkd::grid::ColumnRow(Lanca, this);
    totals->setCaption(new QLabel(QStringLiteral("TOTAL:")), Qt::AlignRight);
    totals->place(vtot1, L_VALOR);
    totals->place(vtot2, L_DESCONTO);
    totals->place(vtot3, L_LIQUIDO);
    layout->addWidget(totals);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn3);
    buttons->addWidget(BitBtn1);
    layout->addLayout(buttons);
    resize(720, 520);

    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { vkd::ui::guard([this] { DBGrid1DblClick(); }); });
    Lanca->setOnDoubleClick([this](int col, int row) { LancaDblClick(col, row); });
    // The names cross here: the "&Ok" button is BitBtn3, but its handler is BitBtn2Click.
    onClick(BitBtn3, [this] { BitBtn2Click(); });
    onClick(BitBtn1, [this] { BitBtn1Click(); });
}

// The parent is tried first, then the open form registered as "T_docum". The result is null when
// neither is a TT_docum, so callers have to test it.
TT_docum* TT_docum3::register_() const {
    if (auto* owner = qobject_cast<TT_docum*>(parentWidget())) return owner;
    return qobject_cast<TT_docum*>(vkd::shell::FormRegistry::instance().existing(QStringLiteral("T_docum")));
}

// Finds a chosen row again in the loaded list by document and instalment, both compared exactly.
// Lanca holds display texts for a few columns, while this returns the whole record. The result is
// empty if the list has no such pair.
std::optional<vkd::ledger::DocumentRow> TT_docum3::listedRow(const QString& document, const QString& instalment) const {
    for (int i = 0; i < model_.rows(); ++i) {
        const LookupRow& r = model_.row(i);
        if (r.text(QStringLiteral("D_DOC")) == document && r.text(QStringLiteral("D_PAR")) == instalment)
            return vkd::ledger::readDocumentRow([&r](const QString& name) { return r.field(name); });
    }
    return std::nullopt;
}

// The net is derived here and nowhere else, so the three fields stay consistent: 1,000.00 less
// 50.00 shows 950.00.
void TT_docum3::setTotals(Money value, Money discount) {
    setMoney(vtot1, value);
    setMoney(vtot2, discount);
    setMoney(vtot3, value - discount);
}

// Starts from nothing on each activation. Totals and chosen rows are cleared together because the
// totals are kept by adding and subtracting, and are never summed anew from the grid.
void TT_docum3::FormActivate() {
    setTotals(Money(), Money());
    Lanca->clearCells();
    TT_docum* docum = register_();
    Query2.close();
    // The SQL text is built up by add(), so the text of an earlier activation has to be cleared
    // first.
    Query2.clear();
    // The full column list is selected, beyond what the grid shows, because listedRow builds a
    // complete DocumentRow from these fields.
    Query2.add(QStringLiteral("SELECT ") + vkd::ledger::documentColumnList() + QStringLiteral(" FROM VKDDOCUM"));
    Query2.add(QStringLiteral("WHERE D_EMP = :EMP AND D_FOR = :FOR AND D_STA IN ('0', '8') AND D_HIS = '01' AND ") +
               Query2.connection().dialect().isBlank(QStringLiteral("D_SUB")));
    // Nothing a cheque or a bordereau pays already: the bill would pay it again.
    Query2.add(QStringLiteral("AND ") + vkd::payables::replaceableByBill(QStringLiteral("VKDDOCUM")));
    Query2.add(QStringLiteral("ORDER BY D_EMP, D_FOR, D_DOC, D_PAR"));
    Query2.bind(QStringLiteral("EMP"), empresa_atual.str())
        .bind(QStringLiteral("FOR"), docum ? docum->forn->text().trimmed() : QString());
    Query2.open();
    model_.load(Query2);
    DBGrid1->setEnabled(model_.rows() > 0);
    if (model_.rows() > 0) DBGrid1->selectRow(0);
}

void TT_docum3::DBGrid1DblClick() {
    const QModelIndex current = DBGrid1->currentIndex();
    // A double click can come with no current row, for instance when the list is empty.
    if (!current.isValid() || current.row() >= model_.rows()) return;
    const LookupRow& r = model_.row(current.row());
    const QString document = r.text(QStringLiteral("D_DOC"));
    // One instalment per document number.
    if (Lanca->findRow(L_DOCUMENTO, document) >= 0) {
        vkd::ui::showMessage(texts::documentoJaSubstituidoNaLista);
        return;
    }
    const int row = Lanca->firstEmptyRow(L_DOCUMENTO);
    const Money value = r.field(QStringLiteral("D_VAL")).asMoney();
    const Money discount = r.field(QStringLiteral("D_DSC")).asMoney();
    Lanca->setCell(L_DOCUMENTO, row, document);
    Lanca->setCell(L_PARC, row, r.text(QStringLiteral("D_PAR")));
    Lanca->setCell(L_EMISSAO, row, r.text(QStringLiteral("D_EMI")));
    Lanca->setCell(L_VENCIMENTO, row, r.text(QStringLiteral("D_VEN")));
    // The amounts are stored as formatted text, and LancaDblClick reads them back from the cells.
    // The format used here must therefore remain one that cellMoney can parse.
    Lanca->setCell(L_VALOR, row, Formata_Valor(value, 0));
    Lanca->setCell(L_DESCONTO, row, Formata_Valor(discount, 0));
    Lanca->setCell(L_LIQUIDO, row, Formata_Valor(value - discount, 0));
    Lanca->setCell(L_CONTA, row, r.text(QStringLiteral("D_CON")));
    setTotals(vtot1->Value() + value, vtot2->Value() + discount);
    Lanca->setCurrentCell(L_DOCUMENTO, row);
}

// Ignores the title row and blank rows, so a double click there can't change the totals.
void TT_docum3::LancaDblClick(int, int row) {
    if (row < Lanca->fixedRows() || Lanca->cell(L_DOCUMENTO, row).trimmed().isEmpty()) return;
    // The amounts are subtracted before the row goes; after removeRow the same index would no
    // longer mean this row.
    setTotals(vtot1->Value() - cellMoney(Lanca->cell(L_VALOR, row)),
              vtot2->Value() - cellMoney(Lanca->cell(L_DESCONTO, row)));
    Lanca->removeRow(row);
    // Replaces the removed row with a blank one at the end, so the grid keeps its number of rows.
    Lanca->appendRow();
}

// Hands the choice to the register. The steps are ordered: the register's grid is emptied, the
// totals are compared, the rows are copied, and the value and discount are set last.
void TT_docum3::BitBtn2Click() {
    TT_docum* docum = register_();
    if (!docum) return;
    docum->grupo->setTitle(QString());
    docum->Lanca->clearCells();
    // With a total of zero the form closes as accepted before the amounts are copied, so the
    // document's value and discount stay as they were.
    if (vtot1->Value() == Money()) {
        accept();
        return;
    }
    // The gross total is what is compared, so it is what the question shows.
    const auto cents = [](Money m) { return m.units() / (Money::fromWhole(1).units() / 100); };
    // The question appears when the amounts differ. Answering no leaves this form open with its
    // choice intact.
    if (cents(docum->val->Value()) != cents(vtot1->Value()) &&
        !vkd::ui::confirm(texts::aceitaValorApurado(Formata_Valor(docum->val->Value(), 0), Formata_Valor(vtot1->Value(), 0))))
        return;
    // Both grids need the same number of rows because each row is copied to the same index.
    docum->Lanca->setRowCount(Lanca->rowCount());
    std::vector<vkd::ledger::DocumentRow> listed;
    for (int row = Lanca->fixedRows(); row < Lanca->rowCount(); ++row) {
        if (Lanca->cell(L_DOCUMENTO, row).trimmed().isEmpty()) continue;
        if (const auto r = listedRow(Lanca->cell(L_DOCUMENTO, row), Lanca->cell(L_PARC, row))) listed.push_back(*r);
        docum->Lanca->setCell(TT_docum::L_DOCUMENTO, row, Lanca->cell(L_DOCUMENTO, row));
        docum->Lanca->setCell(TT_docum::L_P, row, Lanca->cell(L_PARC, row));
        docum->Lanca->setCell(TT_docum::L_EMISSAO, row, Lanca->cell(L_EMISSAO, row));
        docum->Lanca->setCell(TT_docum::L_VENCIMENTO, row, Lanca->cell(L_VENCIMENTO, row));
        docum->Lanca->setCell(TT_docum::L_VALOR, row, Lanca->cell(L_VALOR, row));
        docum->Lanca->setCell(TT_docum::L_CONTA, row, Lanca->cell(L_CONTA, row));
        docum->grupo->setTitle(texts::grupoDocumentos);
        // Each chosen row overwrites the account, so the last one decides: rows with accounts 101
        // and 205 leave 205 in the register.
        docum->conta->setText(Lanca->cell(L_CONTA, row));
    }
    docum->setSubstitutes(std::move(listed));
    // Value and discount are both in place before valExit runs, so it never sees one new amount
    // beside an old one.
    setMoney(docum->val, vtot1->Value());
    setMoney(docum->des, vtot2->Value());
    docum->valExit();
    docum->desc->setFocus();
    accept();
}

void TT_docum3::BitBtn1Click() { reject(); }

// accept() and reject() both end here, so the query is closed and the focus goes back to the
// register whichever way the form is left.
void TT_docum3::done(int result) {
    Query2.close();
    if (TT_docum* docum = register_()) docum->ddig->setFocus();
    vkd::ui::Form::done(result);
}
