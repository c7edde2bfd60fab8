/*
 * Computes a month's cash flow into hidden label and value columns of one grid and paints the
 * visible columns from them. filtro4Click reads the month, carries a balance from the banks
 * through the weeks and keeps the figures it used; a click on a week's title lets Monta_Semana
 * spread that week over the daily columns from these figures, without another read. Printing
 * parses the texts back out of the grid, so the cell format, the fixed rows and the column pairs
 * bind filling, drawing and printing together. Until computed_ is set, title clicks and printing
 * do nothing.
 */
#include "revenues/c_fluxocaixa.h"

#include "masterdata/Widgets.h"
#include "platform/core/Clock.h"
#include "platform/db/Connection.h"
#include "platform/grid/CellDrawing.h"
#include "platform/grid/StringGrid.h"
#include "platform/report/Layout.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/Colors.h"
#include "revenues/CashFlowPrint.h"
#include "revenues/uqr_fluxocaixa.h"
#include "shell/FormOpening.h"
#include "shell/FormRights.h"
#include "shell/Generic.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using vkd::Money;
using vkd::masterdata::named;
namespace rv = vkd::revenues;

namespace {

const QColor kLightGrey(0xF2, 0xF2, 0xF2);
const QColor kGrey(0x80, 0x80, 0x80);
const QColor kDarkRed(191, 0, 0);

// Written by Monta_Compromissos and looked for by Alinha_Totais, which finds a column's total row
// by this very text.
const QString kTotal = QStringLiteral("TOTAL");
const QString kAcumulado = QStringLiteral("ACUMULADO");

// The forms the buttons open, by instance.
const char* const kDocuments = "T_docum";
const char* const kRevenue = "T_rec";
const char* const kTransfers = "T_transf";
const char* const kAvailability = "T_caixa";
const char* const kProvisioned = "T_Disponibilidade";

QPushButton* button(const char* name, const QString& caption, QWidget* parent) {
    auto* b = named(new QPushButton(caption, parent), name);
    b->setAutoDefault(false);
    return b;
}

bool framed(const QString& label, bool banksColumn) {
    static const QStringList all = {QStringLiteral("Saídas"), QStringLiteral("SALDO"), QStringLiteral("ANTERIOR"),
                                    QStringLiteral("Entradas"), kTotal, kAcumulado};
    static const QStringList banks = {QStringLiteral("SALDO"), kTotal, kAcumulado};
    return (banksColumn ? banks : all).contains(label);
}

bool bold(const QString& label) {
    return label == QLatin1String("SALDO") || label == kTotal || label == kAcumulado;
}

}  // namespace

// The wait panel shown and the buttons held while a computation or a
// printout runs, and given back however it ends.
class Busy {
public:
    // Held as a local by a long handler: the destructor also runs when an exception leaves the
    // handler, and sets the buttons anew from the form's state.
    explicit Busy(TT_fluxocaixa& form) : form_(form) { form_.setBusy(true); }
    ~Busy() { form_.setBusy(false); }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    TT_fluxocaixa& form_;
};

TT_fluxocaixa::TT_fluxocaixa(QWidget* parent) : vkd::ui::Form(parent) {
    setObjectName(QStringLiteral("T_fluxocaixa"));
    setWindowTitle(QStringLiteral("Fluxo de Caixa"));
    resize(1320, 760);
    auto* layout = new QVBoxLayout(this);

    mes = named(new QComboBox(this), "mes");
    // The texts are also read by position: in "03 Mar" the first two characters give the month
    // number and the three from position 3 the abbreviation, so a changed text must keep this
    // shape.
    static const char* const months[] = {"01 Jan", "02 Fev", "03 Mar", "04 Abr", "05 Mai", "06 Jun",
                                         "07 Jul", "08 Ago", "09 Set", "10 Out", "11 Nov", "12 Dez"};
    for (const char* m : months) mes->addItem(QString::fromLatin1(m));
    ano = named(new QComboBox(this), "ano");
    const QDate today = vkd::now().date();
    // A year's index is its distance from 2019, so 2024 stands at 5; the first year here and the
    // subtraction below must change together.
    for (int y = 2019; y <= today.year() + 1; ++y) ano->addItem(QString::number(y));
    mes->setCurrentIndex(today.month() - 1);
    ano->setCurrentIndex(today.year() - 2019);

    filtro4 = button("filtro4", QStringLiteral("Executar"), this);
    imprimir = button("imprimir", QStringLiteral("&Imprimir"), this);
    auto* top = new QHBoxLayout;
    auto* competence = new QVBoxLayout;
    competence->addWidget(new QLabel(QStringLiteral("Competência (mes/ano)"), this));
    auto* lists = new QHBoxLayout;
    lists->addWidget(mes);
    lists->addWidget(new QLabel(QStringLiteral("/"), this));
    lists->addWidget(ano);
    competence->addLayout(lists);
    top->addLayout(competence);
    top->addWidget(filtro4);
    top->addWidget(imprimir);
    top->addStretch();
    layout->addLayout(top);

    consulta = named(new vkd::grid::StringGrid(this), "consulta");
    // Columns 0 to 5 show the banks and weeks 1 to 5, 6 to 17 are their pairs, 18 to 24 show the
    // days, 25 to 38 are their pairs, 39 shows the sixth week and 40 and 41 are its pair. Week 2
    // is thus drawn in column 2 from 10 and 11.
    consulta->setColCount(kColumns);
    // Each column in sight draws a caption and its amount, which it takes
    // from a pair of hidden columns.
    for (int k = 0; k < 7; ++k) {
        consulta->setColKind(kWeekViews[k], vkd::grid::ColumnKind::LabelledAmount);
        consulta->setColKind(kWeekPairs[k] + 1, vkd::grid::ColumnKind::Amount);
        consulta->setColKind(kFirstDayView + k, vkd::grid::ColumnKind::LabelledAmount);
        consulta->setColKind(kFirstDayPair + 2 * k + 1, vkd::grid::ColumnKind::Amount);
    }
    consulta->setRowCount(35);
    consulta->setDefaultRowHeight(26);
    consulta->setSelectionColors(kLightGrey, Qt::black);
    consulta->setDefaultDrawing(false);
    consulta->setOnDrawCell([this](const vkd::grid::DrawCell& c) { consultaDrawCell(c); });
    consulta->setOnTitleClick([this](int col) { consultaSelectCell(col, 0); });
    consulta->setCellColors(0, 0, QColor(), kGrey);
    layout->addWidget(consulta, 1);

    btdocumentos = button("btdocumentos", QStringLiteral("Documentos (Compromissos)"), this);
    btreceita = button("btreceita", QStringLiteral("Integração da Receita"), this);
    bttransferencias = button("bttransferencias", QStringLiteral("Transferências entre Bancos"), this);
    btcaixa = button("btcaixa", QStringLiteral("Disponibilidade Diária"), this);
    btcaixaprov = button("btcaixaprov", QStringLiteral("Disponibilidade Diária (Documentos Provisionados"), this);
    auto* bottom = new QHBoxLayout;
    for (QPushButton* b : {btdocumentos, btreceita, bttransferencias, btcaixa, btcaixaprov}) {
        b->setEnabled(false);
        bottom->addWidget(b);
    }
    imprimir->setEnabled(false);
    layout->addLayout(bottom);

    aguarde = named(new QLabel(QStringLiteral("Aguarde..."), this), "aguarde");
    aguarde->setAlignment(Qt::AlignCenter);
    aguarde->setAutoFillBackground(true);
    aguarde->setStyleSheet(QStringLiteral("background: white; border: 1px solid grey; padding: 16px;"));
    aguarde->setFixedSize(220, 80);
    aguarde->hide();

    onClick(filtro4, [this] { filtro4Click(); });
    onClick(imprimir, [this] { imprimirClick(); });
    onClick(btdocumentos, [this] {
        origem_documento = QString();
        openForm(kDocuments);
    });
    onClick(btreceita, [this] { openForm(kRevenue); });
    onClick(bttransferencias, [this] { openForm(kTransfers); });
    onClick(btcaixa, [this] { openForm(kAvailability); });
    onClick(btcaixaprov, [this] { openForm(kProvisioned); });

    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < consulta->rowCount(); ++r) consulta->setCell(c, r, QString());
    Ajusta_Colunas('S');
}

TT_fluxocaixa::~TT_fluxocaixa() = default;

void TT_fluxocaixa::setBusy(bool busy) {
    if (busy) {
        aguarde->move((width() - aguarde->width()) / 2, (height() - aguarde->height()) / 2);
        aguarde->raise();
        aguarde->show();
    } else {
        aguarde->hide();
    }
    filtro4->setEnabled(!busy);
    imprimir->setEnabled(!busy && computed_);
    const std::pair<QPushButton*, const char*> forms[] = {{btdocumentos, kDocuments}, {btreceita, kRevenue},
                                                          {bttransferencias, kTransfers}, {btcaixa, kAvailability},
                                                          {btcaixaprov, kProvisioned}};
    for (const auto& [b, instance] : forms) {
        b->setEnabled(!busy && computed_ && vkd::shell::mayOpenForm(QString::fromLatin1(instance)));
    }
    // The work that follows holds the event loop, so without this the panel would not be painted
    // in time. The buttons are disabled first, so a click already waiting finds them off.
    if (busy) QApplication::processEvents();
}

void TT_fluxocaixa::openForm(const char* instance) { vkd::shell::openFormFrom(QString::fromLatin1(instance), this); }

void TT_fluxocaixa::ensureRow(int row) {
    if (row >= consulta->rowCount()) consulta->setRowCount(row + 1);
}

// Writes a label into column L and its amount as text into L + 1. Without a value the second cell
// keeps what it held.
void TT_fluxocaixa::put(int L, int row, const QString& label, const Money* value) {
    ensureRow(row);
    consulta->setCell(L, row, label);
    if (value) consulta->setCell(L + 1, row, Formata_Valor(*value, 0));
}

// The balance and acumulado run on from the banks column through the weeks, so the columns must be
// filled from left to right, and the totals lined up after the last of them.
void TT_fluxocaixa::filtro4Click() {
    const QDate first(ano->currentText().toInt(), mes->currentText().left(2).toInt(), 1);
    if (!first.isValid()) throw vkd::ConversionError(QStringLiteral("Competência inválida."));
    Busy busy(*this);
    // Rows added by an earlier, longer month are blanked too; Alinha_Totais searches down to the
    // last row and would otherwise find an old TOTAL.
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < consulta->rowCount(); ++r) consulta->setCell(c, r, QString());
    acumulado = Money();
    ultima_linha = 0;
    saldo_anterior = {};
    computed_ = true;
    // Copied because the lists can be changed after the computation, while the grid and its
    // printout still belong to this month.
    printedMonth_ = mes->currentText().left(2);
    printedAbbrev_ = mes->currentText().mid(3, 3);
    printedYear_ = ano->currentText();
    ultimo_dia = rv::lastDayOfMonth(first);
    blocks_ = rv::weekBlocks(first);

    // Titles.
    const auto title = [this](int view, int L, const QString& text) {
        // The view's row 0 is the column heading. Row 13 of the pair is painted as a second
        // heading above the payables, and the printout takes both rows from the pair.
        consulta->setCell(view, 0, text);
        consulta->setCell(L, 0, text);
        consulta->setCell(L, 13, text);
    };
    title(0, 6, rv::previousMonthTitle(first));
    // The fifth column is in sight even in a month of four blocks and then gets the title for a
    // missing block; a sixth without a block has an empty title and stays hidden.
    for (int k = 1; k <= 6; ++k) {
        QString text;
        if (k <= int(blocks_.size())) text = rv::blockTitle(blocks_[k - 1]);
        else if (k == 5) text = rv::missingBlockTitle(first);
        title(kWeekViews[k], kWeekPairs[k], text);
    }

    vkd::db::Connection& db = vkd::db::mainConnection();
    const QDate previousFirst = first.addMonths(-1);
    month_ = rv::readCashFlowMonth(db, empresa_atual.str(), empresa_cadastros.str(), first, payables_, previousFirst,
                                   ultimo_dia);

    // Banks: nine rows; a tenth and later bank shares the last row.
    put(6, 1, QStringLiteral("BANCOS"));
    Money balance;
    const auto& banks = month_.banks;
    // Nine banks have a row each, 2 to 10. With twelve, rows 2 to 9 hold the first eight and row
    // 10 the sum of the last four; the loop must stop there, or the ninth would enter the balance
    // twice.
    for (int i = 0; i < int(banks.size()) && i < 9; ++i) {
        if (i == 8 && banks.size() > 9) {
            Money rest;
            for (std::size_t j = 8; j < banks.size(); ++j) rest += banks[j].opening;
            put(6, 10, QStringLiteral("OUTROS BANCOS"), &rest);
            balance += rest;
            break;
        }
        put(6, 2 + i, banks[i].name, &banks[i].opening);
        balance += banks[i].opening;
    }
    put(6, 11, QStringLiteral("SALDO"), &balance);
    // Run before the weeks, so that their ACUMULADO includes the previous month's payables.
    Monta_Compromissos(6, 7, previousFirst, first.addDays(-1));

    // Each week opens with the balance the one before closed with: 1,000.00 before, 300.00 in and
    // 450.00 out close at 850.00, the next ANTERIOR.
    for (int k = 1; k <= int(blocks_.size()); ++k) {
        const rv::WeekBlock& block = blocks_[k - 1];
        const int L = kWeekPairs[k];
        put(L, 1, QStringLiteral("ANTERIOR"), &balance);
        saldo_anterior[k - 1] = balance;
        const Money in = month_.inflowOrForecast(block.first, block.last);
        put(L, 2, QStringLiteral("Entradas"), &in);
        balance += in;
        Money out;
        // Both ends belong to the block. The row follows the weekday, so days outside a shortened
        // week leave their rows blank.
        for (QDate d = block.first; d <= block.last; d = d.addDays(1)) {
            const Money day = month_.outflowOf(d);
            put(L, rv::weekdayRow(d), rv::dayLabel(d), &day);
            out += day;
        }
        balance -= out;
        put(L, 10, QStringLiteral("Saídas"), &out);
        put(L, 11, QStringLiteral("SALDO"), &balance);
        Monta_Compromissos(L, L + 1, block.first, block.last);
    }
    // Set before the totals are lined up, since Alinha_Totais chooses its columns by this flag.
    daily_ = false;
    Alinha_Totais();
    Ajusta_Colunas('S');
    consulta->viewport()->update();
}

// Writes the period's net payables from row 14 down, then TOTAL and ACUMULADO. Three lines fill
// rows 14 to 16, with the totals in 17 and 18; without lines the totals stand in 14 and 15. V must
// be L + 1, where put writes the totals, and periods must come in date order, because acumulado
// carries over between calls.
void TT_fluxocaixa::Monta_Compromissos(int L, int V, const QDate& from, const QDate& to) {
    int row = kFirstPayableRow;
    Money total;
    for (const rv::PayableLine& line : payables_.between(from, to)) {
        ensureRow(row);
        consulta->setCell(L, row, line.label);
        consulta->setCell(V, row, Formata_Valor(line.net, 0));
        total += line.net;
        ++row;
    }
    put(L, row, kTotal, &total);
    acumulado += total;
    put(L, row + 1, kAcumulado, &acumulado);
    ultima_linha = std::max(ultima_linha, row);
}

// Brings TOTAL and ACUMULADO of the current view's columns down to common rows: with totals in
// rows 15 and 18, the cells in 15 and 16 move to 18 and 19. Columns without a total are passed
// over.
void TT_fluxocaixa::Alinha_Totais() {
    std::vector<int> labels;
    if (daily_)
        for (int k = 0; k < 7; ++k) labels.push_back(kFirstDayPair + 2 * k);
    else
        labels.assign(std::begin(kWeekPairs), std::end(kWeekPairs));
    const auto totalRow = [this](int L) {
        for (int r = kFirstPayableRow; r < consulta->rowCount(); ++r)
            if (consulta->cell(L, r).trimmed() == kTotal) return r;
        return -1;
    };
    int target = ultima_linha;
    if (daily_) {
        // ultima_linha also covers the weeks, whose lists may be far longer, so the daily target
        // is taken from the daily columns themselves.
        target = -1;
        for (int L : labels) target = std::max(target, totalRow(L));
        if (target < 0) return;
    }
    ensureRow(target + 1);
    for (int L : labels) {
        const int r = totalRow(L);
        if (r < 0 || r >= target) continue;
        // Both rows are taken out before either is written, because they can overlap: moving from
        // row 17 to 18, TOTAL lands where ACUMULADO stood.
        QString moved[2][2];
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j) {
                moved[i][j] = consulta->cell(L + j, r + i);
                consulta->setCell(L + j, r + i, QString());
            }
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j) consulta->setCell(L + j, target + i, moved[i][j]);
    }
}

// Shows the weeks for 'S' and the days for any other value. It also sets daily_, which decides
// what the printout takes from the grid.
void TT_fluxocaixa::Ajusta_Colunas(char view) {
    const auto hold = consulta->holdColumns();
    for (int c = 0; c < kColumns; ++c) consulta->setColWidth(c, -1);
    if (view == 'S') {
        consulta->setColWidth(0, 230);
        for (int c = 1; c <= 5; ++c) consulta->setColWidth(c, 215);
        if (blocks_.size() > 5) consulta->setColWidth(kWeekViews[6], 215);
        daily_ = false;
        return;
    }
    for (int k = 0; k < 7; ++k)
        if (!consulta->cell(kFirstDayPair + 2 * k, 13).trimmed().isEmpty()) consulta->setColWidth(kFirstDayView + k, 215);
    daily_ = true;
}

int TT_fluxocaixa::pairOf(int viewCol) const {
    for (int k = 0; k < 7; ++k)
        if (kWeekViews[k] == viewCol) return kWeekPairs[k];
    if (viewCol >= kFirstDayView && viewCol < kFirstDayView + 7) return kFirstDayPair + 2 * (viewCol - kFirstDayView);
    return -1;
}

// Switches between the views: a day's title goes back to the weeks, whose cells are still filled,
// and a week's title opens its days. The banks column has no days, so the search starts at 1.
void TT_fluxocaixa::consultaSelectCell(int col, int row) {
    if (row != 0 || !computed_) return;
    if (col >= kFirstDayView && col < kFirstDayView + 7) {
        Ajusta_Colunas('S');
        consulta->viewport()->update();
        return;
    }
    for (int k = 1; k <= 6; ++k) {
        if (kWeekViews[k] != col) continue;
        // Only a block the month has, of the month the list still shows.
        if (k > int(blocks_.size())) return;
        if (consulta->cell(col, 0).left(3) != mes->currentText().mid(3, 3).toUpper()) return;
        Monta_Semana(k);
        return;
    }
}

// Fills the daily columns from what filtro4Click kept. week counts from 1 and indexes blocks_ and
// saldo_anterior directly, so the caller must have checked that the block exists.
void TT_fluxocaixa::Monta_Semana(int week) {
    // A weekday the new block lacks would otherwise keep the title of the week opened before, and
    // Ajusta_Colunas would show its column.
    for (int c = kFirstDayView; c < kFirstDayPair + 14; ++c)
        for (int r = 0; r < consulta->rowCount(); ++r) consulta->setCell(c, r, QString());
    semana_atual = week;
    const rv::WeekBlock& block = blocks_[week - 1];
    // In the daily view ACUMULADO starts again at the week's first day, leaving out the weeks
    // before.
    acumulado = Money();
    Money balance = saldo_anterior[week - 1];
    for (QDate d = block.first; d <= block.last; d = d.addDays(1)) {
        const int place = rv::weekdayPlace(d);
        const int L = kFirstDayPair + 2 * place;
        const QString title = rv::dayTitle(d);
        consulta->setCell(kFirstDayView + place, 0, title);
        consulta->setCell(L, 0, title);
        consulta->setCell(L, 13, title);
        put(L, 1, QStringLiteral("ANTERIOR"), &balance);
        const Money in = month_.inflowOrForecast(d);
        const Money out = month_.outflowOf(d);
        put(L, 2, QStringLiteral("Entradas"), &in);
        put(L, 3, QStringLiteral("Despesas"), &out);
        put(L, 10, QStringLiteral("Saídas"), &out);
        balance += in - out;
        put(L, 11, QStringLiteral("SALDO"), &balance);
        Monta_Compromissos(L, L + 1, d, d);
    }
    daily_ = true;
    Alinha_Totais();
    Ajusta_Colunas('D');
    consulta->viewport()->update();
}

// Paints a visible column from the texts of its hidden pair, since the grid's default drawing is
// off. Row 0 and the data columns are left alone.
void TT_fluxocaixa::consultaDrawCell(const vkd::grid::DrawCell& c) {
    const int L = pairOf(c.col);
    if (L < 0 || c.row == 0) return;
    QPainter& p = *c.painter;
    const bool banks = c.col == 0;
    p.fillRect(c.rect, banks ? kLightGrey : c.background);
    const QString label = consulta->cell(L, c.row);
    const QString value = consulta->cell(L + 1, c.row);
    const QString trimmed = label.trimmed();
    QFont font = c.font;
    font.setPointSize(9);
    font.setBold(c.row == 13 || bold(trimmed));
    p.setFont(font);
    if (c.row == 13 || framed(trimmed, banks)) {
        p.setPen(trimmed.isEmpty() ? c.background : QColor(Qt::black));
        // One pixel less on the right and below, because drawRect with a thin pen draws those
        // edges just outside the rectangle.
        p.drawRect(c.rect.adjusted(0, 0, -1, -1));
    }
    const QRect text = c.rect.adjusted(vkd::grid::kCellTextMargin, 5, -vkd::grid::kCellTextMargin, 0);
    p.setPen(c.row == 13 && banks ? kGrey : QColor(Qt::black));
    vkd::grid::drawCaptionAndAmount(p, text, label, (c.row == 13 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop,
                                    value, valueColor(value));
}

QColor TT_fluxocaixa::valueColor(const QString& text) {
    return text.contains(QLatin1Char('-')) ? kDarkRed : QColor(Qt::black);
}

// Commas separate thousands: "-1,234.56" is parsed as "-1234.56". An empty cell counts as zero,
// which lets the printout read rows that have only a label.
Money TT_fluxocaixa::Valor_Numerico(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return Money();
    return Money::parseOrThrow(QString(t).remove(QLatin1Char(',')));
}

// Goes down to ACUMULADO, one row under ultima_linha. The days take places 1 to 7 and leave place
// 0 at its default; in the weekly view place 0 holds the banks and the weeks follow. The key must
// be put together as in buildReport, or the report would look for other rows.
void TT_fluxocaixa::writePrintBuffer() {
    std::vector<rv::PrintRow> rows;
    const bool sixth = blocks_.size() > 5;
    for (int r = 0; r <= ultima_linha + 1; ++r) {
        rv::PrintRow row;
        const auto take = [this, r, &row](int pair, int L) {
            row[pair] = {consulta->cell(L, r), Valor_Numerico(consulta->cell(L + 1, r))};
        };
        if (daily_) {
            for (int k = 0; k < 7; ++k) take(k + 1, kFirstDayPair + 2 * k);
        } else {
            for (int k = 0; k < 6; ++k) take(k, kWeekPairs[k]);
            if (sixth) take(6, kWeekPairs[6]);
        }
        rows.push_back(row);
    }
    rv::PrintKey key{empresa_atual.str(), usuario_atual.str().trimmed(), printedMonth_, printedYear_};
    rv::writePrintRows(vkd::db::mainConnection(), key, rows);
}

// Chooses the report by daily_, as writePrintBuffer chose the columns, so the view must not change
// between the two calls.
std::unique_ptr<CashFlowSheet> TT_fluxocaixa::buildReport() const {
    const rv::PrintKey key{empresa_atual.str(), usuario_atual.str().trimmed(), printedMonth_, printedYear_};
    const QString competence = printedAbbrev_ + QLatin1Char('/') + printedYear_;
    if (daily_) return std::make_unique<Tqr_fluxocaixa2>(key, competence);
    return std::make_unique<Tqr_fluxocaixa>(key, competence, blocks_.size() > 5);
}

// The rows must be written before the report is laid out over them. Busy lasts until showPreview
// returns, and the buttons stay held until then.
void TT_fluxocaixa::imprimirClick() {
    if (!computed_) return;
    Busy busy(*this);
    writePrintBuffer();
    std::unique_ptr<CashFlowSheet> report = buildReport();
    vkd::report::LayoutOptions options;
    options.printedAt = vkd::now();
    vkd::report::showPreview(vkd::report::layout(report->Relat, options), vkd::report::PreviewMode::Modal, this);
}
