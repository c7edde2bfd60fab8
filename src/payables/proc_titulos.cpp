/*
 * Runs a screen that lists the current company's unpaid instalments, projects interest on the
 * selected ones up to a payment date, and edits the interest and fine rules of a single one. The
 * list is always loaded by DBGrid1TitleClick, which builds its query from the filter fields and
 * the title clicked; the search button and the rereads go through it too. Two pieces of state live
 * beside the grid: projections_, held in memory and read while cells are painted, and panelRow_,
 * the row the rules panel was opened from. DBGrid1DblClick has to fill panelRow_ before
 * BitBtn1Click can store, because the write is checked against that row.
 */
#include "payables/proc_titulos.h"

#include "ledger/DocumentRows.h"
#include "masterdata/Widgets.h"
#include "payables/ChangedMeanwhile.h"
#include "payables/CompanyList.h"
#include "payables/DocumentAudit.h"
#include "payables/FormHelpers.h"
#include "payables/ListGrid.h"
#include "payables/PayablesTexts.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ExitRule.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/MessageService.h"
#include "shell/CharEdit.h"
#include "shell/CurrencyEdit.h"
#include "shell/Data.h"
#include "shell/Generic.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

using vkd::Money;
using vkd::masterdata::named;
using vkd::payables::pushButton;
using vkd::payables::drawCellText;
using vkd::payables::ListColumn;
using vkd::payables::LookupRow;
namespace texts = vkd::payables::texts;

namespace {

// The name is a plain ASCII column name of the list's query, so Latin-1 conversion loses nothing.
Money moneyOf(const LookupRow& r, const char* name) { return r.field(QString::fromLatin1(name)).asMoney(); }
QString amount(Money m) { return m.format(u"#,##0.00"); }

// The cells' texts are cut to 20 characters; right-aligned text ends 3
// pixels from the right edge.
void put(QPainter& p, const QRect& rect, const QString& text, Qt::Alignment alignment, int top, int side = 3) {
    drawCellText(p, rect, text.left(20), alignment, top, side);
}

// Vertical offsets in pixels inside a row 32 high, the height set in the constructor. Cells with
// two lines use the first two; cells with one line use kMiddle.
constexpr int kFirstLine = 2;
constexpr int kSecondLine = 16;
constexpr int kMiddle = 6;

// A supplier field counts as filled unless empty or only the hyphen.
bool filled(const vkd::ui::MaskedEdit* field) {
    // With the mask ">c-9999;1; " the hyphen is part of the text, so an untouched field reads as a
    // lone hyphen after trimming. Without this test it would count as a filter value.
    const QString t = field->text().trimmed();
    return !t.isEmpty() && t != QLatin1String("-");
}

}  // namespace

// Creates the widgets first, then the layouts, the tab order and the handlers, since each later
// step uses pointers set by the earlier ones.
TT_proc_titulos::TT_proc_titulos(QWidget* parent) : vkd::ui::Form(parent) {
    setObjectName(QStringLiteral("T_proc_titulos"));
    setWindowTitle(texts::tituloProcTitulos);
    setWindowFlag(Qt::WindowStaysOnTopHint);

    todas_as_empresas = named(new QComboBox(this), "todas_as_empresas");
    // Click focus keeps the company list out of the Tab sequence, so tabbing through the filter
    // cannot land on it and change company by a stray key.
    todas_as_empresas->setFocusPolicy(Qt::ClickFocus);
    // The list stands in a narrow column: wide enough for the longest name.
    todas_as_empresas->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    filtro = buildFilter();
    pagamento = vkd::masterdata::group(QStringLiteral(" Data de Pagamento "), this);
    pagto = named(new TDataEdit(pagamento), "pagto");
    pagto->setTag(1);
    auto* pagLayout = new QHBoxLayout(pagamento);
    pagLayout->addWidget(new QLabel(QStringLiteral("Previsão:"), pagamento));
    pagLayout->addWidget(pagto);
    SpeedButton1 = named(vkd::masterdata::speedButton(QStringLiteral("Seleciona todos"), this), "SpeedButton1");

    DBGrid1 = named(new vkd::payables::ListGrid(this, true), "DBGrid1");
    setUpColumns();
    DBGrid1->setRowHeight(32);
    DBGrid1->horizontalHeader()->setFixedHeight(18);
    DBGrid1->setMinimumSize(800, 330);

    procurar = pushButton("procurar", QStringLiteral("&Procurar"), this);
    Limpar = pushButton("Limpar", QStringLiteral("&Limpar"), this);
    Sair = pushButton("Sair", QStringLiteral("&Sair"), this);
    atualizar = pushButton("atualizar", QStringLiteral("Atualizar"), this);
    // Stays disabled until a search has listed at least one row; DBGrid1TitleClick enables it.
    atualizar->setEnabled(false);

    auto* top = new QHBoxLayout;
    top->addWidget(filtro, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(pagamento);
    side->addWidget(todas_as_empresas);
    side->addWidget(SpeedButton1, 0, Qt::AlignLeft);
    side->addStretch(1);
    top->addLayout(side);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(atualizar);
    buttons->addStretch(1);
    for (QPushButton* b : {procurar, Limpar, Sair}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);

    // The panel is a child of the form but joins no layout, so it can float over the list. Being
    // created last also puts it above its siblings.
    atualizacao = buildRulesPanel();

    // Tab runs through the filter pairs, then the payment date, then the search button. Each call
    // links two neighbours, so the loop starts at 1.
    QWidget* order[] = {for1, for2, ban1, ban2, con1, con2, ven1, ven2, pagto, procurar};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    // Both supplier fields share one handler, which is told which field was left.
    onExit(for1, [this] { for1Exit(for1); });
    onExit(for2, [this] { for1Exit(for2); });
    onClick(procurar, [this] { procurarClick(); });
    onClick(Limpar, [this] { LimparClick(); });
    onClick(Sair, [this] { SairClick(); });
    onClick(atualizar, [this] { atualizarClick(); });
    onClick(BitBtn1, [this] { BitBtn1Click(); });
    onClick(cancelar, [this] { cancelarClick(); });
    setLookupButton(SpeedButton1, [this] { SpeedButton1Click(); });
    DBGrid1->setOnTitleClick([this](int column) { DBGrid1TitleClick(column); });
    DBGrid1->setOnDoubleClick([this] { DBGrid1DblClick(); });
    // QComboBox::activated fires on a choice by the user only, so filling the list in FormActivate
    // does not start a company switch.
    on(todas_as_empresas, &QComboBox::activated, [this] { todas_as_empresasClick(); });
}

QGroupBox* TT_proc_titulos::buildFilter() {
    QGroupBox* box = vkd::masterdata::group(QStringLiteral(" Filtro "), this);
    for1 = named(new vkd::ui::MaskedEdit(box), "for1");
    for2 = named(new vkd::ui::MaskedEdit(box), "for2");
    ban1 = named(new TTextEdit(box), "ban1");
    ban2 = named(new TTextEdit(box), "ban2");
    for (TTextEdit* b : {ban1, ban2}) b->setMaxLength(3);
    con1 = named(new TTextEdit(box), "con1");
    con2 = named(new TTextEdit(box), "con2");
    for (TTextEdit* c : {con1, con2}) c->setMaxLength(4);
    ven1 = named(new TDataEdit(box), "ven1");
    ven2 = named(new TDataEdit(box), "ven2");
    for (TDataEdit* d : {ven1, ven2}) d->setTag(1);
    auto* grid = new QGridLayout(box);
    // Puts one "from / to" pair on a grid row: labels in columns 0 and 2, fields in columns 1 and
    // 3. The captions are UTF-8 literals.
    const auto pair = [&](int row, const char* first, QWidget* a, const char* second, QWidget* b) {
        grid->addWidget(new QLabel(QString::fromUtf8(first), box), row, 0);
        grid->addWidget(a, row, 1);
        grid->addWidget(new QLabel(QString::fromUtf8(second), box), row, 2);
        grid->addWidget(b, row, 3);
    };
    pair(0, "Fornecedor Inicial:", for1, "Fornecedor Final:", for2);
    pair(1, "Banco Inicial:", ban1, "Banco Final:", ban2);
    pair(2, "Conta Inicial:", con1, "Conta Final:", con2);
    pair(3, "Vencimento Inicial:", ven1, "Vencimento Final:", ven2);
    return box;
}

// Builds the panel hidden; DBGrid1DblClick fills, centres and shows it. Only the two values and
// the date can be edited, and only these reach the database. The percentages show where the
// proposal comes from.
QGroupBox* TT_proc_titulos::buildRulesPanel() {
    auto* panel = named(new QGroupBox(texts::regrasAtualizacao, this), "atualizacao");
    // The panel lies over the grid; without its own background the rows would show through.
    panel->setAutoFillBackground(true);
    QGroupBox* juros = vkd::masterdata::group(QStringLiteral(" Juros/Mora "), panel);
    at_jur_p = named(new TCurrencyEdit(juros), "at_jur_p");
    at_jur_p->setEnabled(false);
    // The supplier's percentages carry up to four decimals (0.333 % a day).
    at_jur_p->setDisplayFormat(QStringLiteral(",0.0000;(,0.0000)"));
    at_jur_v = named(new TCurrencyEdit(juros), "at_jur_v");
    auto* jl = new QGridLayout(juros);
    jl->addWidget(new QLabel(QStringLiteral("Percentual:"), juros), 0, 0);
    jl->addWidget(at_jur_p, 0, 1);
    jl->addWidget(new QLabel(QStringLiteral("Valor/dia:"), juros), 1, 0);
    jl->addWidget(at_jur_v, 1, 1);
    QGroupBox* multa = vkd::masterdata::group(QStringLiteral(" Multa "), panel);
    at_mul_p = named(new TCurrencyEdit(multa), "at_mul_p");
    at_mul_p->setEnabled(false);
    at_mul_p->setDisplayFormat(QStringLiteral(",0.0000;(,0.0000)"));
    at_mul_v = named(new TCurrencyEdit(multa), "at_mul_v");
    at_tol = named(new TDataEdit(multa), "at_tol");
    at_tol->setTag(1);
    auto* ml = new QGridLayout(multa);
    ml->addWidget(new QLabel(QStringLiteral("Percentual:"), multa), 0, 0);
    ml->addWidget(at_mul_p, 0, 1);
    ml->addWidget(new QLabel(QStringLiteral("Valor/dia:"), multa), 1, 0);
    ml->addWidget(at_mul_v, 1, 1);
    ml->addWidget(new QLabel(QStringLiteral("A partir de:"), multa), 2, 0);
    ml->addWidget(at_tol, 2, 1);
    BitBtn1 = pushButton("BitBtn1", QStringLiteral("&Ok"), panel);
    cancelar = pushButton("cancelar", QStringLiteral("Cancelar"), panel);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), panel);
    // Limits Escape to the time the focus is inside the panel, so the key does not cancel anything
    // while the user works in the list or the filter.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] { vkd::ui::guard([this] { cancelarClick(); }); });
    auto* layout = new QVBoxLayout(panel);
    auto* sections = new QHBoxLayout;
    sections->addWidget(juros);
    sections->addWidget(multa);
    layout->addLayout(sections);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(cancelar);
    layout->addLayout(buttons);
    setTabOrder(at_jur_v, at_mul_v);
    setTabOrder(at_mul_v, at_tol);
    setTabOrder(at_tol, BitBtn1);
    // No layout sizes the panel, and the centring in DBGrid1DblClick relies on this size.
    panel->resize(440, 190);
    panel->hide();
    return panel;
}

// Describes each column by a title, a width, a kind and a function that paints its cell from the
// loaded row. The painters that capture this look up projections_ at paint time, so a new
// projection shows once the grid is repainted, without any change to the row data.
void TT_proc_titulos::setUpColumns() {
    using Draw = std::function<void(QPainter&, const QRect&, const LookupRow&)>;
    using Kind = vkd::grid::ColumnKind;
    const auto drawn = [](const char* title, int width, Draw draw, Kind kind = Kind::Text) {
        ListColumn c;
        c.title = QString::fromUtf8(title);
        c.width = width;
        c.draw = std::move(draw);
        c.kind = kind;
        return c;
    };
    const auto rightMiddle = [](const char* field) {
        // Keeps only the pointer to the column name, so callers must pass string literals, which
        // outlive the grid.
        return [name = field](QPainter& p, const QRect& r, const LookupRow& row) {
            put(p, r, amount(moneyOf(row, name)), Qt::AlignRight, kMiddle);
        };
    };
    // The order must match enum Column: a title click passes the column's position, and
    // DBGrid1TitleClick compares it with the enum to choose the sort order.
    DBGrid1->setColumns({
        drawn("FORNEC / DOC", 130,
              [](QPainter& p, const QRect& r, const LookupRow& row) {
                  put(p, r, row.text(QStringLiteral("D_FOR")), Qt::AlignHCenter, kFirstLine);
                  put(p, r, row.text(QStringLiteral("D_DOC")), Qt::AlignHCenter, kSecondLine);
              }),
        drawn("VENCIMENTO", 85,
              [](QPainter& p, const QRect& r, const LookupRow& row) {
                  put(p, r, row.text(QStringLiteral("D_VEN")), Qt::AlignHCenter, kMiddle);
              },
              Kind::Date),
        drawn("PRINCIPAL", 100, rightMiddle("D_VAL"), Kind::Amount),
        drawn("DESCONTO", 95, rightMiddle("D_DSC"), Kind::Amount),
        drawn("JUROS / MORA", 170,
              [this](QPainter& p, const QRect& r, const LookupRow& row) {
                  // Starts from the stored figures. A projection then replaces the days and the
                  // amount, but only where the cell has a per-day text to go with them.
                  vkd::payables::InterestCell cell = vkd::payables::interestCell(moneyOf(row, "D_JUR2"), moneyOf(row, "D_JUR"));
                  // The key is supplier, document and instalment without the company. That is
                  // enough because the list holds one company at a time and switching company
                  // clears the projections.
                  const auto it = projections_.find({row.text(QStringLiteral("D_FOR")), row.text(QStringLiteral("D_DOC")),
                                                     row.field(QStringLiteral("D_PAR")).asInt()});
                  if (it != projections_.end() && !cell.perDay.isEmpty()) {
                      cell.days = QString::number(it->second.days);
                      cell.amount = amount(it->second.interest);
                  }
                  put(p, r, cell.perDay, Qt::AlignLeft, 1, 5);
                  put(p, r, cell.days, Qt::AlignLeft, kSecondLine, 5);
                  put(p, r, cell.amount, Qt::AlignRight, kSecondLine);
              },
              Kind::LabelledAmount),
        drawn("ANTECIPAÇÃO", 95,
              [](QPainter& p, const QRect& r, const LookupRow& row) {
                  put(p, r, amount(moneyOf(row, "D_MUL")), Qt::AlignRight, kSecondLine);
              },
              Kind::Amount),
        drawn("TOTAL", 105,
              [this](QPainter& p, const QRect& r, const LookupRow& row) {
                  // Principal less discount, plus stored interest, less advances: 1,000.00 - 50.00
                  // + 10.00 - 100.00 gives 860.00. Projected interest is added on top, so 33.30
                  // more would show 893.30.
                  Money total = moneyOf(row, "D_VAL") - moneyOf(row, "D_DSC") + moneyOf(row, "D_JUR") - moneyOf(row, "D_MUL");
                  const auto it = projections_.find({row.text(QStringLiteral("D_FOR")), row.text(QStringLiteral("D_DOC")),
                                                     row.field(QStringLiteral("D_PAR")).asInt()});
                  if (it != projections_.end()) total += it->second.interest;
                  put(p, r, amount(total), Qt::AlignRight, kMiddle);
              },
              Kind::Amount),
    });
}

void TT_proc_titulos::FormActivate() {
    for (vkd::ui::MaskedEdit* f : {for1, for2}) {
        // The mask has to be in place before for1Exit runs, since that method chooses its padding
        // by comparing the mask text.
        f->setEditMask(mascara_fornecedor);
        f->setText(QString());
    }
    vkd::payables::fillCompanyList(todas_as_empresas);
}

// Pads the supplier code with zeros so that the range filter compares codes of equal length: with
// the first mask "A-12" becomes "A-0012", with the second "123" becomes "000123". An empty field
// is left alone, because zeros would turn "no limit" into a limit. Under other masks the text
// stays as typed.
void TT_proc_titulos::for1Exit(vkd::ui::MaskedEdit* field) {
    if (!filled(field)) return;
    const QString mask = field->editMask();
    const QString text = field->text();
    if (mask == QLatin1String(">c-9999;1; ")) {
        field->setText(text.left(2) + Zeros_Esquerda(text.mid(2).trimmed(), 4));
    } else if (mask == QLatin1String("999999;1; ")) {
        field->setText(Zeros_Esquerda(text.trimmed(), 6));
    }
}

// A search is the same as a click on the first title: it loads the list in supplier and document
// order.
void TT_proc_titulos::procurarClick() { DBGrid1TitleClick(FORNEC_DOC); }

// Runs the whole search again with the order of the given title; nothing is sorted in memory. It
// also drops the projections, so a caller that wants to keep them must save them first, as
// rereadOn does.
void TT_proc_titulos::DBGrid1TitleClick(int column) {
    // No title is marked as sorted until the new rows are loaded, so a query that fails leaves no
    // misleading mark.
    DBGrid1->setSortedColumn(-1);
    projections_.clear();
    vkd::db::Query q;
    // Every column: "&Ok" stores the rules only while the instalment holds them.
    q.add(QStringLiteral("SELECT ") + vkd::ledger::documentColumnList() + QStringLiteral(","));
    q.add(QStringLiteral("F_NO, F_MORA1, F_MORA3, F_MULTA1, F_MULTA3, F_MULTA4"));
    // The inner join leaves out an instalment whose supplier has no row in ESTFORNE. A null D_PAG
    // is what marks an instalment as unpaid.
    q.add(QStringLiteral("FROM VKDDOCUM JOIN ESTFORNE ON F_CO = D_FOR WHERE D_EMP = :EMP AND D_PAG IS NULL"));
    q.bind(QStringLiteral("EMP"), empresa_atual.str());
    // Adds one condition and binds its value, for example "AND D_VEN >= :VEN1". Column, operator
    // and parameter name come from literals in this method; what the user typed travels only as a
    // bound value.
    const auto range = [&q](const char* column, const char* op, const char* param, const vkd::db::Value& value) {
        q.add(QStringLiteral("AND %1 %2 :%3").arg(QString::fromLatin1(column), QString::fromLatin1(op),
                                                   QString::fromLatin1(param)));
        q.bind(QString::fromLatin1(param), value);
    };
    // Both ends of a range are inclusive and independent: a date that is empty or not valid just
    // leaves its side open, and so does an empty text field below.
    const QDate fromDue = vkd::payables::dateOf(ven1);
    const QDate toDue = vkd::payables::dateOf(ven2);
    if (fromDue.isValid()) range("D_VEN", ">=", "VEN1", fromDue);
    if (toDue.isValid()) range("D_VEN", "<=", "VEN2", toDue);
    if (filled(for1)) range("D_FOR", ">=", "FOR1", for1->text().trimmed());
    if (filled(for2)) range("D_FOR", "<=", "FOR2", for2->text().trimmed());
    if (!ban1->text().trimmed().isEmpty()) range("D_BAN", ">=", "BAN1", ban1->text().trimmed());
    if (!ban2->text().trimmed().isEmpty()) range("D_BAN", "<=", "BAN2", ban2->text().trimmed());
    if (!con1->text().trimmed().isEmpty()) range("D_CON", ">=", "CON1", con1->text().trimmed());
    if (!con2->text().trimmed().isEmpty()) range("D_CON", "<=", "CON2", con2->text().trimmed());
    switch (column) {
    case FORNEC_DOC: q.add(QStringLiteral("ORDER BY D_EMP, D_FOR, D_DOC, D_PAR")); break;
    case VENCIMENTO: q.add(QStringLiteral("ORDER BY D_EMP, F_NO, D_DOC, D_PAR")); break;
    case PRINCIPAL: q.add(QStringLiteral("ORDER BY D_EMP, D_DOC, D_FOR, D_PAR")); break;
    case DESCONTO: q.add(QStringLiteral("ORDER BY D_EMP, D_VEN, D_FOR, D_PAR")); break;
    default: break;  // the other titles leave the order open
    }
    q.open();
    DBGrid1->load(q);
    // Remembered only after the load has succeeded, so that rereadOn can repeat the search in the
    // same order.
    sortedColumn_ = column;
    DBGrid1->setSortedColumn(column);
    atualizar->setEnabled(!DBGrid1->isEmpty());
}

// The row must exist in the grid; callers check the index first.
vkd::ledger::DocumentKey TT_proc_titulos::keyOf(int row) const {
    const LookupRow& r = DBGrid1->row(row);
    return {r.text(QStringLiteral("D_EMP")), r.text(QStringLiteral("D_FOR")), r.text(QStringLiteral("D_DOC")),
            r.field(QStringLiteral("D_PAR")).asInt()};
}

void TT_proc_titulos::DBGrid1DblClick() {
    const int current = DBGrid1->current();
    // The double click may come with no list open or no current row.
    if (!DBGrid1->isOpen() || current < 0) return;
    const LookupRow& row = DBGrid1->row(current);
    // Rules are proposed only for an instalment with a positive principal.
    if (moneyOf(row, "D_VAL") <= Money()) return;
    vkd::payables::InstalmentCharges instalment{moneyOf(row, "D_VAL"), moneyOf(row, "D_DSC"), moneyOf(row, "D_JUR2"),
                                                moneyOf(row, "D_MUL2"), row.field(QStringLiteral("D_MUL3")).asDate(),
                                                row.field(QStringLiteral("D_VEN")).asDate()};
    // The supplier's flags are stored as text; "S" means true and anything else, including an
    // empty field, means false.
    vkd::payables::SupplierCharges supplier{moneyOf(row, "F_MORA1"),
                                            row.text(QStringLiteral("F_MORA3")) == QLatin1String("S"),
                                            moneyOf(row, "F_MULTA1"),
                                            row.text(QStringLiteral("F_MULTA3")) == QLatin1String("S"),
                                            row.field(QStringLiteral("F_MULTA4")).asInt()};
    const vkd::payables::UpdateRules rules = vkd::payables::proposeRules(instalment, supplier);
    at_jur_p->setValue(rules.interestPercent);
    at_jur_v->setValue(rules.interestPerDay);
    at_mul_p->setValue(rules.finePercent);
    at_mul_v->setValue(rules.fine);
    at_tol->setText(vkd::payables::dateText(rules.fineFrom));
    // Keeps the complete row as the list loaded it, not as the database holds it now. BitBtn1Click
    // hands this copy to the store so that a change made in between is noticed.
    panelRow_ = vkd::ledger::readDocumentRow([&row](const QString& name) { return row.field(name); });
    // Makes the panel behave as modal: everything around it is disabled, while the panel itself is
    // not in that set and stays usable.
    setScreenEnabled(false);
    // Centres the panel at its fixed size: in a form 1000 wide, the panel's 440 leave (1000 - 440)
    // / 2 = 280 on the left.
    atualizacao->move((width() - atualizacao->width()) / 2, (height() - atualizacao->height()) / 2);
    atualizacao->show();
    atualizacao->raise();
    vkd::ui::returnFocus(at_jur_v);
}

void TT_proc_titulos::setScreenEnabled(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{todas_as_empresas, filtro, pagamento, SpeedButton1, DBGrid1,
                                                      procurar, Limpar, Sair, atualizar})
        w->setEnabled(enabled);
    // The loop has just enabled this button along with the others; it must go back to disabled
    // when there are no rows to work on.
    if (enabled) atualizar->setEnabled(DBGrid1->isOpen() && !DBGrid1->isEmpty());
}

void TT_proc_titulos::reread() {
    const int current = DBGrid1->current();
    if (current < 0) {
        rereadOn(std::nullopt);
        return;
    }
    // keyOf reads the key before the reload replaces the rows, since afterwards the same index may
    // hold another instalment. The user is told when the instalment is no longer in the list.
    if (const auto found = rereadOn(keyOf(current)); !found) vkd::ui::showMessage(texts::falhaPosicionamento);
}

std::optional<int> TT_proc_titulos::rereadOn(const std::optional<vkd::ledger::DocumentKey>& key) {
    // DBGrid1TitleClick clears the projections, so they are copied here and put back after the
    // load.
    const auto projections = projections_;
    DBGrid1->setUpdatesEnabled(false);
    // The destructor turns painting back on along every way out, including an exception from the
    // query; otherwise the grid would stay frozen.
    struct Thaw {
        QWidget* grid;
        ~Thaw() { grid->setUpdatesEnabled(true); }
    } thaw{DBGrid1};
    DBGrid1TitleClick(sortedColumn_);
    projections_ = projections;
    if (!key) return std::nullopt;
    // The company is not compared, since the query returns rows of the current company only.
    const int found = DBGrid1->find([&](const LookupRow& r) {
        return r.text(QStringLiteral("D_FOR")) == key->supplier && r.text(QStringLiteral("D_DOC")) == key->document &&
               r.field(QStringLiteral("D_PAR")).asInt() == key->instalment;
    });
    if (found < 0) return std::nullopt;
    DBGrid1->setCurrent(found);
    return found;
}

void TT_proc_titulos::atualizarClick() {
    const QDate payment = vkd::payables::dateOf(pagto);
    if (!payment.isValid()) {
        vkd::ui::showMessage(texts::indiqueDataPrevista);
        return;
    }
    const std::vector<int> selected = DBGrid1->selectedRows();
    if (selected.empty()) {
        vkd::ui::showMessage(texts::selecioneDocumento);
        return;
    }
    // Gathered in a separate map that replaces the old one as a whole, so instalments worked out
    // earlier but not selected now lose their projection.
    std::map<std::tuple<QString, QString, int>, vkd::payables::InterestProjection> worked;
    for (int r : selected) {
        const LookupRow& row = DBGrid1->row(r);
        const auto p = vkd::payables::projectInterest(row.field(QStringLiteral("D_VEN")).asDate(), payment,
                                                      moneyOf(row, "D_JUR2"));
        // Where no interest can be projected, no entry is made and the cells keep showing the
        // stored figures.
        if (p) worked[{row.text(QStringLiteral("D_FOR")), row.text(QStringLiteral("D_DOC")),
                       row.field(QStringLiteral("D_PAR")).asInt()}] = *p;
    }
    // Must be set before reread, which carries the projections present at that moment over the
    // reload.
    projections_ = worked;
    reread();
}

std::optional<vkd::payables::InterestProjection> TT_proc_titulos::projection(int row) const {
    if (row < 0 || row >= DBGrid1->rows()) return std::nullopt;
    const vkd::ledger::DocumentKey k = keyOf(row);
    const auto it = projections_.find({k.supplier, k.document, k.instalment});
    if (it == projections_.end()) return std::nullopt;
    return it->second;
}

// Stores the edited rules together with their audit row. When the instalment no longer matches the
// loaded copy, nothing is kept and the list is read again; if the instalment is still listed, the
// panel reopens with fresh proposals for another try.
void TT_proc_titulos::BitBtn1Click() {
    if (!panelRow_) return;
    // A copy, because the reload step may call DBGrid1DblClick, which overwrites panelRow_ while
    // the key is still in use.
    const vkd::ledger::DocumentRow loaded = *panelRow_;
    const bool written = vkd::payables::writeOrReload(
        [&] {
            vkd::db::Transaction tx;
            vkd::ledger::DocumentRows rows;
            const vkd::ledger::Written w = rows.storeMonetaryUpdate(loaded, at_jur_v->Value(), at_mul_v->Value(),
                                                                    vkd::payables::dateOf(at_tol));
            // Exactly one row has to be updated. Any other count means the instalment differs from
            // the copy, and the fresh load decides which message fits: gone or paid, or changed by
            // someone else.
            if (w.rows != 1) {
                // Paid meanwhile leaves the list as a removal does.
                const auto now = rows.load(loaded.key());
                throw vkd::payables::ChangedMeanwhile(!now || now->paid.isValid() ? texts::documentoPagoOuExcluido
                                                                                  : texts::alteradoPorOutro);
            }
            // Written before the commit, in the same transaction, so the change and its audit row
            // are kept together or not at all.
            vkd::payables::auditDocument(op_alteracao, w.auditText);
            tx.commit();
        },
        [&] {
            // The rules proposed again from the instalment as it is now; one
            // no longer listed leaves the panel for Cancelar.
            if (rereadOn(loaded.key()))
                DBGrid1DblClick();
            else
                setScreenEnabled(false);
        });
    // After a refused write the panel stays open and the screen stays disabled until the user
    // tries again or cancels.
    if (!written) return;
    reread();
    atualizacao->hide();
    // With no row held, a further call of BitBtn1Click returns at once.
    panelRow_.reset();
    setScreenEnabled(true);
}

void TT_proc_titulos::SpeedButton1Click() {
    if (DBGrid1->isOpen()) DBGrid1->selectAll();
}

// Reached from the button and from Escape. It writes nothing and leaves the list, the selection
// and the projections as they were.
void TT_proc_titulos::cancelarClick() {
    atualizacao->hide();
    panelRow_.reset();
    setScreenEnabled(true);
}

// Brings the screen back to its state before a search. It also serves the company switch and the
// closing of the form, so it must work with the panel open. The payment date is left as typed.
void TT_proc_titulos::LimparClick() {
    setScreenEnabled(true);
    atualizacao->hide();
    panelRow_.reset();
    // Has to follow setScreenEnabled, which enables this button while the grid still holds rows.
    atualizar->setEnabled(false);
    DBGrid1->clear();
    projections_.clear();
    for (vkd::ui::MaskedEdit* f : {for1, for2}) f->setText(QString());
    for (TTextEdit* e : {ban1, ban2, con1, con2}) e->clear();
    for (TDataEdit* d : {ven1, ven2}) d->setText(QString());
}

void TT_proc_titulos::todas_as_empresasClick() {
    // The listed rows and projections belong to the former company, so they are cleared once the
    // switch has been made.
    if (vkd::payables::switchToChosenCompany(todas_as_empresas)) LimparClick();
}

void TT_proc_titulos::SairClick() { close(); }

void TT_proc_titulos::closeEvent(QCloseEvent* event) {
    // Clearing here rather than in SairClick covers the window's own close button as well.
    vkd::ui::guard([this] { LimparClick(); });
    vkd::ui::Form::closeEvent(event);
}
