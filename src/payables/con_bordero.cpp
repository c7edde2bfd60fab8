/*
 * Lists the bordereaux of the current company with their totals, shows the instalments of the
 * selected one beside them, and hands the choice to the form that asked. FormActivate loads the
 * summary, and from then on a move in DBGrid1 or a title click in DBGrid2 refills the details
 * through DBGrid2TitleClick, with order_ carrying the sort column between them. Ok answers through
 * the caller registered in LookupCallers; with nobody to answer it ends like Retorna.
 */
#include "payables/con_bordero.h"

#include "masterdata/Widgets.h"
#include "payables/FormHelpers.h"
#include "payables/ListGrid.h"
#include "payables/PayablesTexts.h"
#include "platform/db/Query.h"
#include "platform/ui/Guard.h"
#include "shell/Generic.h"
#include "shell/LookupCallers.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QVBoxLayout>

using vkd::masterdata::named;
using vkd::payables::ListColumn;
namespace texts = vkd::payables::texts;

namespace {

// Indexed by DBGrid2's column number without a bounds check, so a new column there needs an entry
// here. The query appends D_PAR.
const char* const kDetailOrders[] = {"D_EMP, D_FOR, D_DOC", "D_EMP, D_DOC, D_FOR", "D_EMP, D_VEN, D_FOR",
                                     "D_EMP, D_FOR, D_DOC"};

}  // namespace

TT_con_bordero::TT_con_bordero(QWidget* parent) : vkd::ui::Form(parent) {
    setObjectName(QStringLiteral("T_con_bordero"));
    setWindowTitle(texts::tituloConBordero);

    QGroupBox* summary = vkd::masterdata::group(QStringLiteral("RESUMO "), this);
    DBGrid1 = named(new vkd::payables::ListGrid(summary), "DBGrid1");
    DBGrid1->setColumns({ListColumn::field(QStringLiteral("D_BAN"), QStringLiteral("BANCO"), 60),
                         ListColumn::field(QStringLiteral("D_CHE"), QStringLiteral("BORDERÔ"), 80),
                         ListColumn::money(QStringLiteral("TOTAL"), QStringLiteral("VALOR TOTAL"), 120)});
    DBGrid1->setMinimumSize(300, 300);
    (new QVBoxLayout(summary))->addWidget(DBGrid1);

    QGroupBox* detail = vkd::masterdata::group(QStringLiteral("DETALHES"), this);
    DBGrid2 = named(new vkd::payables::ListGrid(detail), "DBGrid2");
    DBGrid2->setColumns({ListColumn::field(QStringLiteral("D_FOR"), QStringLiteral("FORNEC"), 70),
                         ListColumn::field(QStringLiteral("D_DOC"), QStringLiteral("DOCUMENTO"), 120),
                         ListColumn::date(QStringLiteral("D_VEN"), QStringLiteral("VENCIMENTO"), 85),
                         ListColumn::money(QStringLiteral("LIQUIDO"), QStringLiteral("VALOR"), 100)});
    DBGrid2->setMinimumSize(400, 300);
    (new QVBoxLayout(detail))->addWidget(DBGrid2);

    BitBtn1 = vkd::payables::pushButton("BitBtn1", QStringLiteral("&Ok"), this);
    BitBtn2 = vkd::payables::pushButton("BitBtn2", QStringLiteral("&Retorna"), this);
    auto* grids = new QHBoxLayout;
    grids->addWidget(summary);
    grids->addWidget(detail, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grids, 1);
    layout->addLayout(buttons);

    onClick(BitBtn1, [this] { BitBtn1Click(); });
    onClick(BitBtn2, [this] { BitBtn2Click(); });
    DBGrid2->setOnTitleClick([this](int column) { DBGrid2TitleClick(column); });
    DBGrid1->setOnDoubleClick([this] { BitBtn1Click(); });
    // Uses order_ and not a fixed column, so moving to another bordereau keeps the order last
    // chosen for the details.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { vkd::ui::guard([this] { DBGrid2TitleClick(order_); }); });
}

void TT_con_bordero::FormActivate() {
    vkd::db::Query q;
    // One line for each bank and number. Paid instalments count too, as D_PAG is not tested: net
    // values of 103.00 and 50.00 give a total of 153.00.
    q.add(QStringLiteral("SELECT D_EMP, D_BAN, D_BORDERO, D_CHE, SUM(D_VAL + D_JUR - D_DSC - D_MUL) AS TOTAL"));
    q.add(QStringLiteral("FROM VKDDOCUM WHERE D_EMP = :EMP AND D_BORDERO = 'S'"));
    q.add(QStringLiteral("GROUP BY D_EMP, D_BAN, D_BORDERO, D_CHE ORDER BY D_EMP, D_BAN, D_BORDERO, D_CHE"));
    q.bind(QStringLiteral("EMP"), empresa_atual.str());
    q.open();
    DBGrid1->load(q);
    // The cursor must be on a row before the details are asked for, since they are read for the
    // current row. Without a bordereau the next call finds none and leaves DBGrid2 empty.
    if (!DBGrid1->isEmpty()) DBGrid1->setCurrent(0);
    DBGrid2TitleClick(0);
    DBGrid1->setFocus();
}

void TT_con_bordero::DBGrid2TitleClick(int column) {
    // Emptied before the current row is tested, so details of an earlier choice do not stay on
    // screen when no row is selected.
    DBGrid2->setSortedColumn(-1);
    DBGrid2->clear();
    const int current = DBGrid1->current();
    if (current < 0) return;
    order_ = column;
    const vkd::payables::LookupRow& row = DBGrid1->row(current);
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT VKDDOCUM.*, D_VAL + D_JUR - D_DSC - D_MUL AS LIQUIDO FROM VKDDOCUM"));
    q.add(QStringLiteral("WHERE D_EMP = :EMP AND D_BORDERO = 'S' AND D_CHE = :CHE"));
    q.add(QStringLiteral("ORDER BY ") + QString::fromLatin1(kDetailOrders[column]) + QStringLiteral(", D_PAR"));
    q.bind(QStringLiteral("EMP"), row.text(QStringLiteral("D_EMP"))).bind(QStringLiteral("CHE"), row.text(QStringLiteral("D_CHE")));
    q.open();
    DBGrid2->load(q);
    DBGrid2->setSortedColumn(column);
}

void TT_con_bordero::BitBtn1Click() {
    const int current = DBGrid1->current();
    // An answer needs a selected row, "B" in origem_consulta and a registered caller; when one is
    // lacking, control falls through to BitBtn2Click and the form closes as rejected.
    if (current >= 0 && origem_consulta.str() == QLatin1String("B")) {
        // A copy, not a reference: the grid is cleared below, while the caller reads its columns
        // only afterwards. The lambda in choice holds its own copy for the same reason.
        const vkd::payables::LookupRow row = DBGrid1->row(current);
        if (const auto answer = vkd::shell::LookupCallers::find(QStringLiteral("T_con_bordero"), u'B')) {
            const vkd::shell::LookupChoice choice{row.text(QStringLiteral("D_CHE")), BitBtn1,
                                                  [row](const QString& column) { return row.text(column); }};
            DBGrid1->clear();
            DBGrid2->clear();
            // Comes before the write, so this form is already closed when the caller fills its
            // fields and runs its exit rules, which may show a warning or move the focus.
            accept();
            answer->write(choice);
            return;
        }
    }
    BitBtn2Click();
}

// Writes nothing to the caller, so its fields keep what they held.
void TT_con_bordero::BitBtn2Click() {
    DBGrid1->clear();
    DBGrid2->clear();
    reject();
}
