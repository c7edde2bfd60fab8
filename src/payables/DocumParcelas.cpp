// The instalment panel of the document register: generation, cell edits and
// the sum check.

#include "masterdata/Widgets.h"
#include "payables/Docum.h"
#include "payables/FormHelpers.h"
#include "payables/Instalments.h"
#include "payables/PayablesTexts.h"
#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"
#include "platform/db/MoneyLimit.h"
#include "platform/grid/StringGrid.h"
#include "platform/ui/MessageService.h"
#include "shell/CurrencyEdit.h"
#include "shell/Data.h"
#include "shell/Inteiro.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

using vkd::Money;
using vkd::payables::cellText;
using vkd::payables::parseCell;
namespace texts = vkd::payables::texts;

namespace {

// Read as the cell's amount; an empty cell counts as 0.
Money cellAmount(const vkd::grid::StringGrid* grid, int col, int row) {
    // Text that parseCell gives no amount for also counts as 0, so updateNet can add and subtract
    // the three cells without testing each one.
    return parseCell(grid->cell(col, row)).value_or(Money());
}

}  // namespace

// Opens the panel only for a document with an emission date, no payment date, a total other than
// zero and a loaded row that whyNotReinstalment lets through. Each refusal returns before the
// panel is touched. The emission date and total are copied into par_emi and par_val, and
// par_numExit generates from those copies.
void TT_docum::parcelarClick() {
    if (!vkd::payables::dateOf(demi).isValid()) {
        vkd::ui::showMessage(texts::informeEmissao);
        demi->setFocus();
        return;
    }
    if (vkd::payables::dateOf(dpag).isValid()) {
        vkd::ui::showMessage(texts::parcelarPago);
        return;
    }
    if (val->Value().isZero()) {
        vkd::ui::showMessage(texts::informeValorTotal);
        val->setFocus();
        return;
    }
    // dpag above is what the form shows now; this looks at the row as it was loaded, so both have
    // to agree that the document is open.
    const QString why = whyNotReinstalment();
    if (!why.isEmpty()) {
        vkd::ui::showMessage(texts::naoReparcelar(why));
        return;
    }
    // Below the identification, so the supplier and document stay in sight,
    // inside the form, and from the identification's left edge, so it covers
    // the captions of the groups beneath ("Datas" showed beside its title).
    const QRect identification = forn->parentWidget()->geometry();
    // As large as its grid's columns need: a panel over the form is in no
    // layout that would grow it.
    parcelas->resize(parcelas->size().expandedTo(parcelas->minimumSizeHint()));
    // The left edge is limited so that the panel ends inside the form, and 0 wins if it is wider
    // than the form. With a form of 800 and an identification at 20, a panel of 500 goes to 20,
    // one of 790 to 10 and one of 900 to 0.
    parcelas->move(std::max(0, std::min(identification.left(), width() - parcelas->width())),
                   identification.bottom() + 4);
    parcelas->show();
    // The panel overlaps its sibling groups, so it has to be brought to the front of them.
    parcelas->raise();
    par_emi->setText(demi->text());
    vkd::masterdata::setMoney(par_val, val->Value());
    par_num->setFocus();
}

// An empty result means that instalments may be generated. The tests run in order and the first
// match gives the reason, so a row both paid and integrated is reported as paid.
QString TT_docum::whyNotReinstalment() const {
    // With no row loaded there is no stored state that new instalments could lose.
    if (!loaded_) return QString();
    const vkd::ledger::DocumentRow& r = *loaded_;
    // Each of these states lives on the instalment's row and would not pass
    // to the instalments that replace it.
    if (r.status == QLatin1String("1") || r.paid.isValid()) return texts::motivoPaga;
    if (r.provisionIntegrated == QLatin1String("S") || r.paymentIntegrated == QLatin1String("S"))
        return texts::motivoIntegrada;
    if (r.bordereau == QLatin1String("S")) return texts::motivoBordero;
    if (!r.substitutedBy.trimmed().isEmpty()) return texts::motivoSubstituida;
    if (!r.advanceLink.trimmed().isEmpty()) return texts::motivoAntecipacao;
    return QString();
}

// Rebuilds the whole grid, so amounts or dates edited by hand are replaced. Nothing happens until
// both the count and the days are above zero, which lets the user fill them in either order.
// `left` is only passed on to the refusal of a date past the calendar's end.
void TT_docum::par_numExit(TIntEdit* left) {
    const int count = par_num->Value();
    const int days = par_dias->Value();
    if (count <= 0 || days <= 0) return;
    using vkd::payables::BaseRule;
    // With none of exc2, exc3 and exc4 checked, the rule falls back to the emission date.
    const BaseRule rule = exc2->isChecked()   ? BaseRule::NextMonth
                          : exc3->isChecked() ? BaseRule::NextFortnight
                          : exc4->isChecked() ? BaseRule::NextWeek
                                              : BaseRule::Emission;
    const auto term = par_2->isChecked() ? vkd::payables::Term::FixedDay : vkd::payables::Term::Days;
    const auto rows = vkd::payables::generate(vkd::payables::dateOf(par_emi), rule, term, count, days, par_val->Value(),
                                              des->Value(), jur->Value());
    // Cleared before the dates are checked, so after a refusal the grid is empty and
    // hasInstalments answers false.
    Lanca2->clearCells();
    // All due dates are checked before the first row is written, so a refusal never leaves part of
    // a set in the grid.
    for (const vkd::payables::Instalment& i : rows)
        if (!vkd::inCalendar(i.due)) {
            vkd::payables::refuseDuePastTheEnd(left);
            return;
        }
    // Instalments start at row 1, so 12 of them need 13 rows. The grid only grows here; rows
    // beyond a smaller set stay blank and instalmentsReady skips them.
    if (Lanca2->rowCount() < count + 1) Lanca2->setRowCount(count + 1);
    int row = 1;
    for (const vkd::payables::Instalment& i : rows) {
        Lanca2->setCell(P_PARCELA, row, QString::number(i.number));
        Lanca2->setCell(P_VENCIMENTO, row, vkd::payables::dateText(i.due));
        Lanca2->setCell(P_VALOR, row, cellText(i.value));
        // An absent discount or addition leaves a blank cell, which updateNet later reads as 0.
        Lanca2->setCell(P_DESCONTO, row, i.discount ? cellText(*i.discount) : QString());
        Lanca2->setCell(P_ACRESCIMO, row, i.addition ? cellText(*i.addition) : QString());
        Lanca2->setCell(P_LIQUIDO, row, cellText(i.net()));
        ++row;
    }
}

// Net is value plus addition less discount: 100.00 + 5.00 - 10.00 gives 95.00. It has to run after
// a change to any of the three, since the net is stored as text and not computed on reading.
void TT_docum::updateNet(int row) {
    const Money net =
        cellAmount(Lanca2, P_VALOR, row) + cellAmount(Lanca2, P_ACRESCIMO, row) - cellAmount(Lanca2, P_DESCONTO, row);
    Lanca2->setCell(P_LIQUIDO, row, cellText(net));
}

// Edits one filled cell through an input box. The net column is refused because updateNet derives
// it. Every rejected answer returns before setCell, so the cell keeps its old text, and only an
// accepted one reaches updateNet at the end.
void TT_docum::Lanca2DblClick(int col, int row) {
    if (col == P_LIQUIDO || row < 1 || Lanca2->cell(col, row).trimmed().isEmpty()) return;
    // Indexed by the grid column, so the order here must follow the P_ columns, with P_LIQUIDO
    // kept out by the test above.
    static const QString prompts[] = {QStringLiteral("Documento:"), QStringLiteral("Vencimento:"),
                                      QStringLiteral("Valor:"), QStringLiteral("Desconto:"),
                                      QStringLiteral("Acréscimo:")};
    const std::optional<QString> typed =
        vkd::ui::inputBox(texts::editandoParcela(row), prompts[col], Lanca2->cell(col, row).left(10));
    // No value means the box gave no answer and the cell stays as it is; an empty answer goes on
    // and is refused below.
    if (!typed) return;
    const QString answer = typed->left(10).trimmed();
    switch (col) {
    case P_PARCELA: {
        if (answer.isEmpty()) {
            vkd::ui::showMessage(texts::parcelaSemNumero);
            return;
        }
        bool isNumber = false;
        const int number = answer.toInt(&isNumber);
        if (!isNumber || number < 1 || number > 999) {
            vkd::ui::showMessage(texts::parcelaMaiorIgualUm);
            return;
        }
        // Numbers are compared as integers, so typing "07" collides with an existing 7. Blank rows
        // convert to 0 and cannot match, as the number is at least 1 by now.
        for (int other = 1; other < Lanca2->rowCount(); ++other)
            if (other != row && Lanca2->cell(P_PARCELA, other).trimmed().toInt() == number) {
                vkd::ui::showMessage(texts::parcelaRepetida(answer));
                return;
            }
        Lanca2->setCell(col, row, QString::number(number));
        break;
    }
    case P_VENCIMENTO: {
        // The cell gets the normalised text, not what was typed, and only if that text is a real
        // date in dd/MM/yyyy.
        const std::optional<QString> date = TDataEdit::normalisedText(answer, 1, vkd::now().date());
        if (answer.isEmpty() || !date || !QDate::fromString(*date, QStringLiteral("dd/MM/yyyy")).isValid()) {
            vkd::ui::showMessage(texts::dataInvalida);
            return;
        }
        Lanca2->setCell(col, row, *date);
        break;
    }
    default: {
        const std::optional<Money> amount = parseCell(answer);
        // Tested ahead of the sign, so an amount too large gets the limit's own message. Text that
        // is no amount passes by and is refused below.
        if (amount && !vkd::db::withinMoneyLimit(*amount)) {
            vkd::ui::showMessage(vkd::db::moneyBeyondLimitText());
            return;
        }
        // Values are signed amounts: an instalment of 0 or less, or a
        // negative discount or addition, is no instalment.
        const bool refused = !amount || (col == P_VALOR ? *amount <= Money() : *amount < Money());
        if (refused) {
            vkd::ui::showMessage(amount && col == P_VALOR ? texts::parcelaValorNaoPositivo(Lanca2->cell(P_PARCELA, row))
                                                          : texts::valorInvalido);
            return;
        }
        Lanca2->setCell(col, row, cellText(*amount));
        break;
    }
    }
    updateNet(row);
}

// With count and days back at 0, par_numExit returns at once, so leaving the fields does not
// refill the cleared grid.
void TT_docum::par_limparClick() {
    Lanca2->clearCells();
    par_num->setValue(0);
    par_dias->setValue(0);
    par_num->setFocus();
}

// Row 1 is enough to look at: generation fills from there, and the cell editor refuses to blank a
// number.
bool TT_docum::hasInstalments() const { return !Lanca2->cell(P_PARCELA, 1).trimmed().isEmpty(); }

// Passes the numbered rows to checkInstalments together with the document's value. Returns true
// when it reports no problem; otherwise shows the message for the one it reports and returns
// false.
bool TT_docum::instalmentsReady(Money documentValue) {
    std::vector<vkd::payables::InstalmentCells> rows;
    for (int row = 1; row < Lanca2->rowCount(); ++row)
        if (!Lanca2->cell(P_PARCELA, row).trimmed().isEmpty())
            rows.push_back({Lanca2->cell(P_PARCELA, row), Lanca2->cell(P_VALOR, row)});
    const auto problem = vkd::payables::checkInstalments(rows, documentValue);
    if (!problem) return true;
    using K = vkd::payables::InstalmentProblem;
    switch (problem->kind) {
    case K::BadNumber: vkd::ui::showMessage(texts::parcelaMaiorIgualUm); break;
    case K::NotPositive: vkd::ui::showMessage(texts::parcelaValorNaoPositivo(problem->number)); break;
    case K::Repeated: vkd::ui::showMessage(texts::parcelaRepetida(problem->number)); break;
    case K::SumMismatch: vkd::ui::showMessage(texts::somaNaoConfere); break;
    }
    return false;
}

// Stores nothing: the instalments stay in the grid and the panel is hidden. An empty grid closes
// without a check, while a filled one must first agree with the panel's own total.
void TT_docum::par_incluirClick() {
    if (hasInstalments() && !instalmentsReady(par_val->Value())) return;
    parcelas->hide();
}
