// The other values (additions and discounts) of a document and the advances
// it deducts.

#include "ledger/DocumentRow.h"
#include "ledger/DocumentRows.h"
#include "masterdata/Widgets.h"
#include "payables/Docum.h"
#include "payables/FormHelpers.h"
#include "payables/Instalments.h"
#include "payables/PayablesTexts.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/grid/StringGrid.h"
#include "platform/ui/ExitRule.h"
#include "platform/ui/MessageService.h"
#include "shell/CharEdit.h"
#include "shell/CurrencyEdit.h"
#include "shell/Generic.h"
#include "shell/Inteiro.h"
#include "shell/UpperCaseEdit.h"
#include "platform/ui/MaskedEdit.h"
#include "shell/LookupCallers.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

using vkd::Money;
using vkd::masterdata::setMoney;
namespace texts = vkd::payables::texts;

namespace {

// What an item of the advances list stands for, besides its text.
constexpr int kAdvanceNumber = Qt::UserRole;
constexpr int kAdvanceNet = Qt::UserRole + 1;  // in units of Money, rounded to the cent

// The text is for display only. The number and net are read back from the item's data roles, so
// the layout can change without touching the sums or the links.
QString advanceItemText(const QString& document, int instalment, const QDate& emitted, const QDate& due, Money net) {
    const QString three(3, QLatin1Char(' '));
    return Completa_Espacos(QLatin1Char(' ') + document, 20) + QString(4, QLatin1Char(' ')) +
           Completa_Espacos(QString::number(instalment), 2) + three + vkd::payables::dateText(emitted) + three +
           vkd::payables::dateText(due) + three + Formata_Valor(net, 15);
}

}  // namespace

// Looks up the typed code and fills the description and lastValueKind_. valores_vlrExit copies
// both into the grid later, so this has to run before it for a newly typed code.
void TT_docum::valores_codExit(QObject*) {
    valores_des->clear();
    const QString code = valores_cod->text().trimmed();
    if (code.isEmpty()) {
        desc->setFocus();
        return;
    }
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT V_DES, V_TIP FROM VKDVALORES WHERE V_COD = :COD"));
    q.bind(QStringLiteral("COD"), code);
    q.open();
    if (q.eof()) {
        vkd::ui::showMessage(texts::valorNaoEncontrado);
        // An emptied code also keeps valores_vlrExit from adding a row, since it returns when
        // there is none.
        valores_cod->clear();
        valores_des->clear();
        vkd::ui::returnFocus(valores_cod);
        return;
    }
    valores_des->setText(q.fieldByName(QStringLiteral("V_DES")).asString());
    // Any nonzero V_TIP is a discount (D) and 0 is an addition (A); recomputeOtherValues sorts the
    // amounts by these letters.
    lastValueKind_ = q.fieldByName(QStringLiteral("V_TIP")).asInt() != 0 ? u'D' : u'A';
}

// Moves the entered value into the first free row of the grid, then refreshes the totals and
// empties the fields for the next one. Without a code, or with an amount of 0 or less, it does
// nothing.
void TT_docum::valores_vlrExit() {
    const QString code = valores_cod->text().trimmed();
    if (code.isEmpty() || valores_vlr->Value() <= Money()) return;
    // A code may stand in the grid once. To change its amount, the row is first taken back into
    // the fields by a double click.
    if (valores->findRow(V_COD, code) >= 0) {
        vkd::ui::showMessage(texts::valorJaInformado);
        return;
    }
    const int row = valores->firstEmptyRow(V_COD);
    valores->setCell(V_COD, row, code);
    valores->setCell(V_DESCRICAO, row, valores_des->text());
    valores->setCell(V_VALOR, row, vkd::payables::cellText(valores_vlr->Value()));
    valores->setCell(V_TIPO, row, QString(lastValueKind_));
    // Runs before valExit so that jur and des already hold the new totals when it is called.
    recomputeOtherValues();
    valores_cod->clear();
    valores_des->clear();
    setMoney(valores_vlr, Money());
    valExit();
    valores_cod->setFocus();
}

// Takes a row back into the entry fields for correction. The row leaves the grid, so the same code
// can be entered again without meeting the duplicate check, and its amount is out of the totals
// until then.
void TT_docum::valoresDblClick(int, int row) {
    if (valores->cell(V_COD, row).trimmed().isEmpty()) return;
    valores_cod->setText(valores->cell(V_COD, row));
    valores_des->setText(valores->cell(V_DESCRICAO, row));
    setMoney(valores_vlr, vkd::payables::parseCell(valores->cell(V_VALOR, row)).value_or(Money()));
    // The kind comes from the row, because valores_codExit has not run for this code.
    lastValueKind_ = valores->cell(V_TIPO, row).trimmed() == QLatin1String("D") ? u'D' : u'A';
    valores->removeRow(row);
    // Makes up for the removed row, so the grid keeps its number of rows.
    valores->appendRow();
    recomputeOtherValues();
    valExit();
    vkd::ui::returnFocus(valores_cod);
}

// Sums the grid afresh instead of adjusting the old totals, so it can follow any change. Additions
// of 10.00 and 5.00 with a discount of 3.00 set jur to 15.00 and des to 3.00. A row whose kind is
// not D counts as an addition.
void TT_docum::recomputeOtherValues() {
    Money additions, discounts;
    for (int row = 1; row < valores->rowCount(); ++row) {
        if (valores->cell(V_COD, row).trimmed().isEmpty()) continue;
        const Money amount = vkd::payables::parseCell(valores->cell(V_VALOR, row)).value_or(Money());
        (valores->cell(V_TIPO, row).trimmed() == QLatin1String("D") ? discounts : additions) += amount;
    }
    setMoney(jur, additions);
    setMoney(des, discounts);
}

void TT_docum::SpeedButton1Click() { vkd::shell::openLookup(QStringLiteral("T_con_valores"), u'B', this); }

// Fills the grid with the values stored for the document on the form, found by company, supplier,
// number and instalment. It leaves jur and des untouched, as it does not call
// recomputeOtherValues.
void TT_docum::Carrega_Outros_Valores() {
    valores->clearCells();
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT O_COD, V_DES, O_VLR, V_TIP FROM VKDVALORES_DETALHES, VKDVALORES"));
    q.add(QStringLiteral("WHERE V_COD = O_COD AND O_EMP = :EMP AND O_FOR = :FOR AND O_DOC = :DOC AND O_PAR = :PAR"));
    q.add(QStringLiteral("ORDER BY O_EMP, O_FOR, O_DOC, O_PAR, O_COD"));
    q.bind(QStringLiteral("EMP"), empresa_atual.str())
        .bind(QStringLiteral("FOR"), forn->text().trimmed())
        .bind(QStringLiteral("DOC"), ndocum->text())
        .bind(QStringLiteral("PAR"), par->Value());
    q.open();
    for (; !q.eof(); q.next()) {
        const int row = valores->firstEmptyRow(V_COD);
        valores->setCell(V_COD, row, q.fieldByName(QStringLiteral("O_COD")).asString());
        valores->setCell(V_DESCRICAO, row, q.fieldByName(QStringLiteral("V_DES")).asString());
        valores->setCell(V_VALOR, row, vkd::payables::cellText(q.fieldByName(QStringLiteral("O_VLR")).asMoney()));
        // The kind is read from VKDVALORES, with the same mapping as in valores_codExit.
        valores->setCell(V_TIPO, row, q.fieldByName(QStringLiteral("V_TIP")).asInt() != 0 ? QStringLiteral("D")
                                                                                          : QStringLiteral("A"));
    }
}

// Lists the supplier's paid documents in the current company whose history is marked as an advance
// and whose D_ANTECIPACAO is still blank. All items start unticked. `tell` decides only whether a
// message announces that there are some.
void TT_docum::Carrega_Antecipacoes(bool tell) {
    antecipacoes->clear();
    advancesListed_.clear();
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT ") + vkd::ledger::documentColumnList() + QStringLiteral(" FROM VKDDOCUM, VKDHISTO"));
    // The blank test comes from the connection's dialect, so the condition suits the database in
    // use.
    q.add(QStringLiteral("WHERE H_CO = D_HIS AND D_EMP = :EMP AND D_FOR = :FOR AND D_PAG IS NOT NULL AND ") +
          q.connection().dialect().isBlank(QStringLiteral("D_ANTECIPACAO")) + QStringLiteral(" AND H_ANTECIPA = 'S'"));
    q.add(QStringLiteral("ORDER BY D_DOC, D_PAR"));
    q.bind(QStringLiteral("EMP"), empresa_atual.str()).bind(QStringLiteral("FOR"), forn->text().trimmed());
    q.open();
    for (; !q.eof(); q.next()) {
        // Kept as listed: the save links it only while it still is.
        const vkd::ledger::DocumentRow advance =
            vkd::ledger::readDocumentRow([&q](const QString& name) { return q.fieldByName(name); });
        // Rounded once, and the same figure goes into the text and the item's data, so the total
        // matches the listed amounts: three nets of 10.004 add up to 30.00, not 30.01.
        const Money net = advance.net().rounded(2);
        auto* item = new QListWidgetItem(
            advanceItemText(advance.document, advance.instalment, advance.emitted, advance.due, net));
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(Qt::Unchecked);
        item->setData(kAdvanceNumber, advance.document);
        item->setData(kAdvanceNet, qlonglong(net.units()));
        // Items and rows are added in step, so item i belongs to advancesListed_[i];
        // tickedAdvanceRows depends on this. Sorting or removing items alone would pair ticks with
        // the wrong rows.
        advancesListed_.push_back(advance);
        // Added whole, so building the list is no tick.
        const QSignalBlocker quiet(antecipacoes);
        antecipacoes->addItem(item);
    }
    if (tell && antecipacoes->count() > 0) vkd::ui::showMessage(texts::existemAntecipacoes);
}

// Sums all ticked advances again on each call, so unticking one lowers mul as well. With several
// ticked, chosenAdvance_ ends as the last in list order, not the last one clicked.
void TT_docum::antecipacoesClickCheck() {
    Money total;
    for (int i = 0; i < antecipacoes->count(); ++i) {
        const QListWidgetItem* item = antecipacoes->item(i);
        if (item->checkState() != Qt::Checked) continue;
        total += Money::fromUnits(item->data(kAdvanceNet).toLongLong());
        chosenAdvance_ = item->data(kAdvanceNumber).toString();
    }
    setMoney(mul, total);
    valExit();
}

// Gives each document number once, even if several of its instalments are ticked: instalments 1
// and 2 of document 500 yield a single "500". tickedAdvanceRows returns both rows.
QStringList TT_docum::tickedAdvances() const {
    QStringList numbers;
    for (int i = 0; i < antecipacoes->count(); ++i) {
        const QListWidgetItem* item = antecipacoes->item(i);
        const QString number = item->data(kAdvanceNumber).toString();
        if (item->checkState() == Qt::Checked && !numbers.contains(number)) numbers << number;
    }
    return numbers;
}

// Returns the full rows as they were when listed, one for each ticked item, bounded by the shorter
// of the two lists.
std::vector<vkd::ledger::DocumentRow> TT_docum::tickedAdvanceRows() const {
    std::vector<vkd::ledger::DocumentRow> rows;
    for (int i = 0; i < antecipacoes->count() && size_t(i) < advancesListed_.size(); ++i)
        if (antecipacoes->item(i)->checkState() == Qt::Checked) rows.push_back(advancesListed_[size_t(i)]);
    return rows;
}
