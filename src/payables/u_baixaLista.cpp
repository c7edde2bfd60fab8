// The candidate list of the settlement form: the open instalments that pass
// the filters, in the order of the column title clicked, drawn two lines a
// row.

#include "ledger/DocumentRows.h"
#include "ledger/PaymentBars.h"
#include "payables/FormHelpers.h"
#include "payables/u_baixa.h"

#include "platform/db/Query.h"
#include "platform/grid/CellDrawing.h"
#include "platform/grid/StringGrid.h"
#include "platform/ui/MaskedEdit.h"
#include "shell/CharEdit.h"
#include "shell/Data.h"
#include "shell/Generic.h"

#include <QPainter>
#include <QPushButton>

using vkd::Money;
using vkd::ledger::DocumentRow;
using vkd::payables::dateOf;

namespace {

const QColor kTitle(231, 227, 232);
const QColor kTitleSorted(193, 198, 238);
// The longest text drawn in a cell, in characters; anything beyond it is cut.
constexpr int kCut = 20;
constexpr int kRightMargin = 3;

// The orders of the four sorting columns; the other columns add none.
QString orderBy(int column) {
    switch (column) {
    case TT_baixa::C_FORNEC_DOC: return QStringLiteral(" ORDER BY D_EMP, D_FOR, D_DOC");
    case TT_baixa::C_VENCIMENTO: return QStringLiteral(" ORDER BY D_EMP, F_NO, D_DOC");
    case TT_baixa::C_PRINCIPAL: return QStringLiteral(" ORDER BY D_EMP, D_DOC, D_FOR");
    case TT_baixa::C_DESCONTO: return QStringLiteral(" ORDER BY D_EMP, D_VEN, D_FOR");
    // Without an ORDER BY the rows come in whatever order the database returns them.
    default: return QString();
    }
}

QString money(Money value) { return Formata_Valor(value, 0).left(kCut); }

}  // namespace

void TT_baixa::loadCandidates(int column) {
    // Switched off first, so that each way out, also the early return or a failed query, leaves no
    // settlement possible on an empty list.
    atualizar->setEnabled(false);
    const auto paintTitle = [this](int c, const QColor& colour) {
        DBGrid1->setCellColors(c, 0, colour, c == C_DESCONTO ? QColor(Qt::red) : QColor());
    };
    // Every title goes back to the plain colour, so at most one is marked afterwards. The discount
    // title keeps its red text in both colours.
    for (int c = 0; c < DBGrid1->colCount(); ++c) paintTitle(c, kTitle);
    // Pointers from current() end here. settling_ is not touched, so a caller that still needs an
    // instalment has to choose it again.
    candidates_.clear();
    DBGrid1->setRowCount(1);
    // Kept before the dates are tested, so that the reload after a settlement repeats this order.
    order_ = column;
    const QDate first = dateOf(ven1);
    const QDate last = dateOf(ven2);
    // Both due dates are required: with just one of them the list stays empty, with its title row
    // alone.
    if (!first.isValid() || !last.isValid()) return;

    vkd::db::Query q;
    // Whole rows: the settlement marks one paid only while it still holds what was listed.
    q.add(QStringLiteral("SELECT ") + vkd::ledger::documentColumnList() +
          QStringLiteral(", F_NO FROM VKDDOCUM INNER JOIN ESTFORNE ON F_CO = D_FOR"));
    q.add(QStringLiteral("WHERE D_EMP = :EMP AND D_PAG IS NULL AND D_VEN >= :VEN1 AND D_VEN <= :VEN2"));
    // A document a bill replaced is paid as that bill.
    q.add(QStringLiteral("AND ") + vkd::ledger::notReplacedByBill(q.connection().dialect()));
    q.bind(QStringLiteral("EMP"), empresa_atual.str()).bind(QStringLiteral("VEN1"), first).bind(QStringLiteral("VEN2"), last);
    // Each limit works by itself: an initial supplier without a final one adds only D_FOR >= :FOR1
    // and leaves the upper end open. The parameter name must match the one inside its condition.
    const struct {
        QString text;
        const char* condition;
        const char* name;
    } ranges[] = {
        {for1->text().trimmed(), "D_FOR >= :FOR1", "FOR1"}, {for2->text().trimmed(), "D_FOR <= :FOR2", "FOR2"},
        {ban1->text().trimmed(), "D_BAN >= :BAN1", "BAN1"}, {ban2->text().trimmed(), "D_BAN <= :BAN2", "BAN2"},
        {con1->text().trimmed(), "D_CON >= :CON1", "CON1"}, {con2->text().trimmed(), "D_CON <= :CON2", "CON2"},
    };
    for (const auto& r : ranges) {
        // "-" is what a blank supplier field holds under the dash mask, so it counts as no limit.
        if (r.text.isEmpty() || r.text == QLatin1String("-")) continue;
        q.add(QStringLiteral("AND ") + QLatin1String(r.condition));
        q.bind(QLatin1String(r.name), r.text);
    }
    // Has to follow the optional conditions, since ORDER BY closes the statement.
    q.add(orderBy(column));
    q.open();
    for (; !q.eof(); q.next())
        candidates_.push_back(vkd::ledger::readDocumentRow([&q](const QString& name) { return q.fieldByName(name); }));
    // One more row than instalments, for the titles: 4 instalments make 5 rows, and grid row n
    // shows candidates_[n - 1].
    DBGrid1->setRowCount(int(candidates_.size()) + 1);
    if (column >= 0 && column < DBGrid1->colCount()) paintTitle(column, kTitleSorted);
    if (!candidates_.empty()) {
        // Column 0, row 1: the first instalment is chosen at once, so "Baixar" has a row to work
        // on.
        DBGrid1->setCurrentCell(0, 1);
        atualizar->setEnabled(!candidates_.front().company.trimmed().isEmpty());
    }
}

void TT_baixa::drawCell(const vkd::grid::DrawCell& c) const {
    QPainter& p = *c.painter;
    // Default drawing is off, so the background is filled here even for rows without an
    // instalment.
    p.fillRect(c.rect, c.background);
    if (c.row < 1 || c.row > int(candidates_.size())) return;
    const DocumentRow& r = candidates_[size_t(c.row - 1)];
    p.setFont(c.font);
    p.setPen(c.textColor);
    const QRect inner = c.rect.adjusted(kRightMargin, 0, -kRightMargin, 0);
    // Splits the cell into two lines. A height of 32 gives 16 and 16; with 31 the upper line gets
    // 15 and the lower 16, so no pixel is lost.
    const QRect upper(inner.left(), inner.top(), inner.width(), inner.height() / 2);
    const QRect lower(inner.left(), upper.bottom() + 1, inner.width(), inner.height() - upper.height());
    const auto draw = [&p](const QRect& rect, int align, const QString& text) {
        vkd::grid::drawCellText(p, rect, text.left(kCut), Qt::Alignment(align) | Qt::AlignVCenter);
    };
    switch (c.col) {
    case C_FORNEC_DOC:
        draw(upper, Qt::AlignHCenter, r.supplier);
        draw(lower, Qt::AlignHCenter, r.document.trimmed());
        break;
    case C_VENCIMENTO: draw(inner, Qt::AlignHCenter, vkd::payables::dateText(r.due)); break;
    case C_PRINCIPAL: draw(inner, Qt::AlignRight, money(r.value)); break;
    case C_DESCONTO: draw(inner, Qt::AlignRight, money(r.discounts)); break;
    // The daily interest stands above; below it are the days it has run and the sum. Additions of
    // 45.00 at 1.50 a day show 30 and 45.00. The outer test also keeps the division from meeting a
    // zero rate, so without daily interest the cell stays blank.
    case C_JUROS:
        if (r.interestPerDay > Money()) {
            draw(upper, Qt::AlignLeft, money(r.interestPerDay) + QStringLiteral(" (p/dia)"));
            if (r.additions > Money()) {
                draw(lower, Qt::AlignLeft, QString::number(r.additions.units() / r.interestPerDay.units()));
                draw(lower, Qt::AlignRight, money(r.additions));
            }
        }
        break;
    // Uses the lower line even though the upper one is empty, level with the interest sum beside
    // it.
    case C_ANTECIPACOES: draw(lower, Qt::AlignRight, money(r.advances)); break;
    case C_TOTAL: draw(inner, Qt::AlignRight, money(r.net())); break;
    default: break;
    }
}
