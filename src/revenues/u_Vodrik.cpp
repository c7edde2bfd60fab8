/*
 * Runs the dialog that edits a company's declared day totals, processes days and prints summary,
 * book and terms. Choosing month and year fills the Lanca grid; a day picked in the combo or
 * double-clicked there goes to the editor, and Alterar stores it and reloads the grid. shown_
 * carries the total last shown into the store call, so that a conflicting write can be refused.
 * Imprimir opens the impressao panel and disables the editor groups until Label3 closes it. There
 * the exit handlers enable the buttons, and imp1Click picks the report from the open tab and hands
 * it on to present.
 */
#include "revenues/u_Vodrik.h"

#include "ledger/WriteRefused.h"
#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"
#include "platform/db/Connection.h"
#include "platform/grid/ColumnRow.h"
#include "platform/grid/StringGrid.h"
#include "platform/report/Layout.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"
#include "platform/ui/MessageService.h"
#include "revenues/BookTerm.h"
#include "revenues/DailySummary.h"
#include "revenues/RevenueTexts.h"
#include "revenues/SummaryStore.h"
#include "revenues/uqr_abertura.h"
#include "revenues/uqr_encerramento.h"
#include "revenues/uqr_livro_saida.h"
#include "revenues/uqr_vodrik.h"
#include "shell/CharEdit.h"
#include "shell/CurrencyEdit.h"
#include "shell/Data.h"
#include "shell/Generic.h"
#include "shell/Inteiro.h"
#include "shell/UpperCaseEdit.h"
#include "shell/Vkd.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using vkd::grid::GridColumn;

using namespace vkd::revenues;

namespace {

constexpr int kFirstYear = 2010;
// Used both to write dates into fields and cells and to parse them back. LancaDblClick also counts
// on the day being the first two characters.
const QString kDateMask = QStringLiteral("dd/MM/yyyy");

// Returns the pointer with its own type, so a member initialiser can create and name a widget in
// one expression.
template <class W>
W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QPushButton* button(const QString& caption, const char* name, QWidget* parent) {
    auto* b = named(new QPushButton(caption, parent), name);
    // Qt makes push buttons inside a dialog auto-default, which would let Enter in a field press
    // one of them.
    b->setAutoDefault(false);
    return b;
}

TDataEdit* dateEdit(const char* name, int tag, QWidget* parent) {
    auto* e = named(new TDataEdit(parent), name);
    e->setTag(tag);
    return e;
}

// A blank date field still holds its mask separators, so what remains after trimming is "/  /" and
// not an empty string.
bool isEmptyDate(const TDataEdit* e) { return e->text().trimmed() == u"/  /"; }

// The date a field shows; the conversion error of a date that is none.
QDate dateOf(const TDataEdit* e) {
    // Parsing is strict about the calendar as well as the format: "31/02/2024" gives an invalid
    // QDate and so ends in the ConversionError.
    const QDate d = QDate::fromString(e->text(), kDateMask);
    if (!d.isValid()) throw vkd::ConversionError(QStringLiteral("'%1' não é uma data válida.").arg(e->text()));
    return d;
}

// Both ends are included and numbers are zero-padded to the width: numbered(1, 12, 2) gives "01"
// to "12". LancaDblClick relies on the padding when it looks up a day by its two digits.
QStringList numbered(int first, int last, int width) {
    QStringList items;
    for (int i = first; i <= last; ++i) items << QStringLiteral("%1").arg(i, width, 10, QLatin1Char('0'));
    return items;
}

QComboBox* list(const QStringList& items, const char* name, QWidget* parent) {
    auto* c = named(new QComboBox(parent), name);
    c->addItems(items);
    // Adding items to an empty combo selects the first one. Index -1 stands for "nothing chosen",
    // which the handlers test before they read the text.
    c->setCurrentIndex(-1);
    return c;
}

// Holds a flag for a scope.
struct Running {
    bool& flag;
    explicit Running(bool& f) : flag(f) { flag = true; }
    // Runs on an exception too, so a failed run cannot leave the flag set and the form impossible
    // to close.
    ~Running() { flag = false; }
};

}  // namespace

// Members are initialised in the order the header declares them, not in the order written here. A
// parent such as gb1 or paginas must therefore stay declared before the widgets that are created
// inside it.
TT_Vodrik::TT_Vodrik(QWidget* parent)
    : vkd::ui::Form(parent),
      gb1(named(new QGroupBox(QStringLiteral(" Referencia "), this), "gb1")),
      pmes(list(numbered(1, 12, 2), "pmes", gb1)),
      pano(list(numbered(kFirstYear, vkd::now().date().year() + 1, 4), "pano", gb1)),
      gb2(named(new QGroupBox(this), "gb2")),
      pdia(list(numbered(1, 31, 2), "pdia", gb2)),
      vlr(named(new TCurrencyEdit(gb2), "vlr")),
      Alterar(button(QStringLiteral("&Alterar"), "Alterar", gb2)),
      gb3(named(new QGroupBox(this), "gb3")),
      Lanca(named(new vkd::grid::StringGrid(gb3), "Lanca")),
      gb4(named(new QFrame(this), "gb4")),
      Imprimir(button(QStringLiteral("&Imprimir..."), "Imprimir", gb4)),
      Limpar(button(QStringLiteral("&Limpar"), "Limpar", gb4)),
      Sair(button(QStringLiteral("&Sair"), "Sair", gb4)),
      impressao(named(new QFrame(this), "impressao")),
      Label3(named(new QToolButton(impressao), "Label3")),
      paginas(named(new QTabWidget(impressao), "paginas")),
      data1(dateEdit("data1", 1, paginas)),
      num(named(new TIntEdit(paginas), "num")),
      ser(named(new QLineEdit(QStringLiteral("01"), paginas), "ser")),
      processar(button(QStringLiteral("Processar"), "processar", paginas)),
      malvre(button(QString(), "malvre", paginas)),
      d1(dateEdit("d1", 1, paginas)),
      d2(dateEdit("d2", 1, paginas)),
      n_livro(named(new TIntEdit(paginas), "n_livro")),
      n_pag(named(new TIntEdit(paginas), "n_pag")),
      termo(list({texts::TermoAbertura, texts::TermoEncerramento}, "termo", paginas)),
      emissao(dateEdit("emissao", 0, paginas)),
      nlivro(named(new TTextEdit(paginas), "nlivro")),
      nfolhas(named(new TTextEdit(paginas), "nfolhas")),
      imp1(button(QStringLiteral("&Visualizar"), "imp1", impressao)),
      imp2(button(QStringLiteral("&Imprimir"), "imp2", impressao)),
      status(named(new QProgressBar(impressao), "status")) {
    setObjectName(QStringLiteral("T_Vodrik"));
    setWindowTitle(texts::VodrikTitulo);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    vlr->setMaxLength(12);
    Alterar->setEnabled(false);
    num->setMaxLength(10);
    ser->setMaxLength(5);
    n_livro->setMaxLength(5);
    n_pag->setMaxLength(3);
    nlivro->setMaxLength(4);
    nfolhas->setMaxLength(4);
    // The one combo that starts with a choice: index 0 is the opening term, and printTerm compares
    // with index 1 for the closing one.
    termo->setCurrentIndex(0);
    processar->setEnabled(false);
    malvre->setIcon(style()->standardIcon(QStyle::SP_MediaSeekForward));
    malvre->setEnabled(false);
    malvre->setVisible(false);
    imp1->setEnabled(false);
    imp2->setEnabled(false);
    Label3->setText(QStringLiteral("X"));
    Label3->setAutoRaise(true);
    Label3->setFocusPolicy(Qt::NoFocus);
    status->setTextVisible(false);

    // With no title row inside the grid, row 0 is day 1, which is what the day - 1 arithmetic in
    // pmesClick needs.
    Lanca->setFixedRows(0);
    Lanca->setColumns(
        {GridColumn::date(QStringLiteral("DATA"), 90, Qt::AlignCenter), GridColumn::amount(QStringLiteral("VALOR"), 110)});
    // Room for the longest month; in a shorter one the last rows stay blank, and LancaDblClick
    // ignores blank rows.
    Lanca->setRowCount(31);
    Lanca->setRowSelect(true);

    // The day editor.
    auto* reference = new QFormLayout(gb1);
    reference->addRow(QStringLiteral("Indique o Mês:"), pmes);
    reference->addRow(QStringLiteral("Indique o Ano:"), pano);
    auto* day = new QFormLayout(gb2);
    day->addRow(QStringLiteral("Dia:"), pdia);
    day->addRow(QStringLiteral("Valor:"), vlr);
    day->addRow(Alterar);
    auto* month = new QGridLayout(gb3);
    // The grid has no title row: its titles stand over its fitted columns.
    auto* titles = new vkd::grid::ColumnRow(Lanca, gb3);
    for (const auto& [title, col] : {std::pair{"DATA", 0}, std::pair{"VALOR", 1}}) {
        auto* label = new QLabel(QString::fromLatin1(title));
        label->setAlignment(Qt::AlignCenter);
        titles->place(label, col);
    }
    month->addWidget(titles, 0, 0, 1, 2);
    month->addWidget(Lanca, 1, 0, 1, 2);
    Lanca->setMinimumSize(230, 330);
    auto* buttons = new QHBoxLayout(gb4);
    for (QPushButton* b : {Imprimir, Limpar, Sair}) buttons->addWidget(b);

    // The print panel.
    auto* summaryTab = new QWidget;
    auto* s = new QFormLayout(summaryTab);
    // The print fields were created as children of paginas; adding them to a page's layout moves
    // them to that page.
    s->addRow(QStringLiteral("Competência:"), data1);
    s->addRow(QStringLiteral("Nº:"), num);
    s->addRow(QStringLiteral("Série:"), ser);
    auto* run = new QHBoxLayout;
    run->addWidget(processar);
    run->addWidget(malvre);
    run->addStretch();
    s->addRow(run);
    auto* bookTab = new QWidget;
    auto* b = new QFormLayout(bookTab);
    b->addRow(QStringLiteral("Data Inicial:"), d1);
    b->addRow(QStringLiteral("Data Final:"), d2);
    b->addRow(QStringLiteral("Nº do Livro:"), n_livro);
    b->addRow(QStringLiteral("Nº Primeira Página:"), n_pag);
    auto* termTab = new QWidget;
    auto* t = new QFormLayout(termTab);
    t->addRow(QStringLiteral("Termo:"), termo);
    t->addRow(QStringLiteral("Emissão:"), emissao);
    t->addRow(QStringLiteral("Nº do Livro:"), nlivro);
    t->addRow(QStringLiteral("Número de Folhas:"), nfolhas);
    paginas->addTab(summaryTab, QStringLiteral("Resumo Diário"));
    paginas->addTab(bookTab, QStringLiteral("Livro de Saída"));
    paginas->addTab(termTab, QStringLiteral("Termos"));
    // The panel first opens on the terms page. The tab positions 0, 1 and 2 are also what
    // ImprimirClick and imp1Click branch on, so reordering the tabs means changing both.
    paginas->setCurrentIndex(2);
    impressao->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* panel = new QVBoxLayout(impressao);
    auto* top = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("IMPRESSÃO"), impressao);
    caption->setStyleSheet(QStringLiteral("font-weight: bold"));
    top->addWidget(caption, 1, Qt::AlignCenter);
    top->addWidget(Label3);
    panel->addLayout(top);
    panel->addWidget(paginas);
    auto* out = new QHBoxLayout;
    out->addStretch();
    out->addWidget(imp1);
    out->addWidget(imp2);
    panel->addLayout(out);
    panel->addWidget(status);
    impressao->setVisible(false);

    auto* left = new QVBoxLayout;
    left->addWidget(gb1);
    left->addWidget(gb2);
    left->addStretch();
    auto* upper = new QHBoxLayout;
    upper->addLayout(left);
    upper->addWidget(gb3);
    upper->addWidget(impressao);
    auto* main = new QVBoxLayout(this);
    main->setSizeConstraint(QLayout::SetFixedSize);  // a fixed single border
    main->addLayout(upper);
    main->addWidget(gb4);

    // activated is emitted for a choice by the user and not for setCurrentIndex, so the handlers
    // can reset these combos without calling themselves again.
    on(pmes, &QComboBox::activated, [this] { pmesClick(); });
    on(pano, &QComboBox::activated, [this] { pmesClick(); });
    on(pdia, &QComboBox::activated, [this] { pdiaClick(); });
    Lanca->setOnDoubleClick([this](int col, int row) { LancaDblClick(col, row); });
    onClick(Alterar, [this] { AlterarClick(); });
    onClick(Limpar, [this] { LimparClick(); });
    onClick(Sair, [this] { SairClick(); });
    onClick(Imprimir, [this] { ImprimirClick(); });
    onClick(Label3, [this] { Label3Click(); });
    onExit(data1, [this] { data1Exit(); });
    onExit(d1, [this] { d1Exit(); });
    onExit(d2, [this] { d1Exit(); });
    for (QWidget* w : std::initializer_list<QWidget*>{termo, emissao, nlivro, nfolhas}) onExit(w, [this] { termoExit(); });
    onClick(processar, [this] { processarClick(true); });
    onClick(malvre, [this] { malvreClick(); });
    // The button is passed along because imp1Click tells preview from printing by comparing it
    // with imp1.
    onClick(imp1, [this] { imp1Click(imp1); });
    onClick(imp2, [this] { imp1Click(imp2); });
}

void TT_Vodrik::FormActivate() {
    // MenuPrinc is tested first because it may be null, in which case the button stays hidden.
    // Visibility is decided here, while data1Exit decides whether the button is enabled.
    const bool special = MenuPrinc && MenuPrinc->cod_usu->text().trimmed() == texts::UsuarioMalvre;
    malvre->setVisible(special);
}

void TT_Vodrik::pmesClick() {
    // Cleared before the early return, so an incomplete month or year leaves an empty grid and not
    // the previous month's totals.
    Lanca->clearCells();
    if (pmes->currentIndex() < 0 || pano->currentIndex() < 0) return;
    const QDate first(pano->currentText().toInt(), pmes->currentText().toInt(), 1);
    for (const auto& [day, total] :
         declaredTotals(vkd::db::mainConnection(), empresa_atual.str(), first, runEnd(first))) {
        // Days are placed by number and not by arrival: the 15th goes to row 14, and a day without
        // a declared total leaves its row blank.
        Lanca->setCell(0, day.day() - 1, day.toString(kDateMask));
        Lanca->setCell(1, day.day() - 1, Formata_Valor_2(total, 0));
    }
}

QDate TT_Vodrik::chosenDay() const {
    if (pdia->currentIndex() < 0 || pmes->currentIndex() < 0 || pano->currentIndex() < 0) return {};
    // The combo offers 31 days for whatever month is chosen, so 30 with month 02 yields an invalid
    // date. Callers have to test isValid, which covers a missing choice as well.
    return QDate(pano->currentText().toInt(), pmes->currentText().toInt(), pdia->currentText().toInt());
}

void TT_Vodrik::pdiaClick() {
    // Locked and zeroed first, so that each early return below leaves nothing to store.
    Alterar->setEnabled(false);
    vlr->setValue(vkd::Money());
    // A missing choice returns silently here; past this point an invalid date can only be a day
    // the month does not have, which deserves the message.
    if (pdia->currentIndex() < 0 || pmes->currentIndex() < 0 || pano->currentIndex() < 0) return;
    const QDate day = chosenDay();
    if (!day.isValid()) {
        vkd::ui::showMessage(texts::DataIncoerente);
        pdia->setCurrentIndex(-1);
        return;
    }
    Alterar->setEnabled(true);
    // Nothing and zero are different answers: without a stored total shown_ is empty and vlr stays
    // at zero, and the store call is told which of the two was seen.
    shown_ = declaredTotal(vkd::db::mainConnection(), empresa_atual.str(), day);
    if (shown_) {
        pdia->setCurrentIndex(day.day() - 1);
        vlr->setValue(*shown_);
    }
}

// Fills the editor from the grid's text without asking the database again, so shown_ becomes the
// total as the grid displayed it. The column does not matter; the row alone identifies the day.
void TT_Vodrik::LancaDblClick(int, int row) {
    const QString date = Lanca->cell(0, row);
    if (date.trimmed().isEmpty()) return;
    // "07/03/2024" gives "07", which findText matches against the zero-padded day list.
    pdia->setCurrentIndex(pdia->findText(date.left(2)));
    const QString value = Lanca->cell(1, row).trimmed();
    vlr->setValue(value.isEmpty() ? vkd::Money() : vkd::Money::parseOrThrow(value));
    // Taken from vlr after the assignment, so shown_ equals what the editor holds before the user
    // types.
    shown_ = value.isEmpty() ? std::nullopt : std::optional(vlr->Value());
    Alterar->setEnabled(true);
}

void TT_Vodrik::AlterarClick() {
    const QDate day = chosenDay();
    if (!day.isValid()) return;
    try {
        // Passes the total that was shown beside the new one, so the store can tell whether the
        // day has changed in the meantime.
        storeDeclaredTotal(vkd::db::mainConnection(), empresa_atual.str(), day, shown_, vlr->Value());
    } catch (const vkd::ledger::WriteRefused&) {
        // Another user's total, stored since it was shown or at the same
        // moment, shown in the grid; the day and the value typed stay, the
        // other's total now the one shown.
        pmesClick();
        // Read afresh so that pressing Alterar again is compared with the other user's total and
        // can succeed.
        shown_ = declaredTotal(vkd::db::mainConnection(), empresa_atual.str(), day);
        // Passed on after the screen is refreshed, so the refusal still reaches the caller; the
        // clean-up below runs for a successful write only.
        throw;
    }
    // Forgets the old total and locks the button until a day is picked again; focus returns to the
    // day combo for the next entry.
    shown_.reset();
    Alterar->setEnabled(false);
    pmesClick();
    vlr->setValue(vkd::Money());
    pdia->setCurrentIndex(-1);
    pdia->setFocus();
}

// Puts the editor back to its starting state. pmesClick is not triggered by these index changes,
// hence the explicit clearing of the grid.
void TT_Vodrik::LimparClick() {
    Lanca->clearCells();
    shown_.reset();
    vlr->setValue(vkd::Money());
    pdia->setCurrentIndex(-1);
    pano->setCurrentIndex(-1);
    pmes->setCurrentIndex(-1);
    Alterar->setEnabled(false);
}

void TT_Vodrik::SairClick() { close(); }

void TT_Vodrik::ImprimirClick() {
    impressao->setVisible(true);
    // The disabled gb4 holds Imprimir, Limpar and Sair, so the user goes back through Label3
    // before using them again.
    for (QWidget* g : std::initializer_list<QWidget*>{gb1, gb2, gb3, gb4}) g->setEnabled(false);
    if (paginas->currentIndex() == 0)
        data1->setFocus();
    else if (paginas->currentIndex() == 1)
        d1->setFocus();
    else
        termo->setFocus();
}

void TT_Vodrik::Label3Click() {
    for (QWidget* g : std::initializer_list<QWidget*>{gb1, gb2, gb3, gb4}) g->setEnabled(true);
    impressao->setVisible(false);
}

// An empty date locks the page's actions; a typed one unlocks them and proposes the summary number
// for that day. Text that is no date raises the conversion error in dateOf, and the actions
// convert the field again before they work.
void TT_Vodrik::data1Exit() {
    const bool typed = !isEmptyDate(data1);
    for (QPushButton* b : {processar, malvre, imp1, imp2}) b->setEnabled(typed);
    if (typed) num->setValue(summaryNumber(dateOf(data1)));
}

// Only checks that both ends of the period are filled in; printBook is where they are converted.
void TT_Vodrik::d1Exit() {
    const bool both = !isEmptyDate(d1) && !isEmptyDate(d2);
    imp1->setEnabled(both);
    imp2->setEnabled(both);
}

// Shared by the four term fields, so the order in which they are filled does not matter. The date
// is converted later, in printTerm.
void TT_Vodrik::termoExit() {
    const bool ready =
        !isEmptyDate(emissao) && !nlivro->text().trimmed().isEmpty() && !nfolhas->text().trimmed().isEmpty();
    imp1->setEnabled(ready);
    imp2->setEnabled(ready);
}

void TT_Vodrik::processarClick(bool fromButton) {
    // Converted before the progress bar is touched, so a bad date leaves the bar as it was.
    const QDate day = dateOf(data1);
    if (fromButton) {
        status->setRange(0, 1);
        status->setValue(0);
    }
    processDay(vkd::db::mainConnection(), empresa_atual.str(), day);
    // malvreClick passes false: it keeps its own progress count, and a message for each day would
    // halt the run.
    if (!fromButton) return;
    status->setValue(1);
    vkd::ui::showMessage(texts::FimProcessamento);
}

void TT_Vodrik::malvreClick() {
    const QDate start = dateOf(data1);
    const QDate end = runEnd(start);
    // A run that would end past the calendar is refused as its first day.
    if (!vkd::inCalendar(end)) {
        data1->refuse();
        // Brings the buttons and the number in line with what the field holds after the refusal.
        data1Exit();
        return;
    }
    // The panel stays as it is and the form stays open until the last day.
    Running run(running_);
    // data1Exit enables the buttons again on each day of the run, but children of a disabled
    // widget cannot be used, so disabling the whole panel keeps them locked.
    impressao->setEnabled(false);
    struct Enable {
        QWidget* w;
        // A destructor does this so that the panel comes back even when a day's processing throws
        // and ends the run early.
        ~Enable() { w->setEnabled(true); }
    } enable{impressao};
    // Both ends are processed, hence the extra one: from the 1st to the 31st daysTo gives 30, but
    // there are 31 steps.
    status->setRange(0, int(start.daysTo(end)) + 1);
    status->setValue(0);
    for (QDate day = start; day <= end; day = day.addDays(1)) {
        // processarClick reads its day from data1, so the field has to be set before the call;
        // data1Exit then refreshes the number shown.
        data1->setText(day.toString(kDateMask));
        data1Exit();
        // Lets the window repaint between days. It also lets a close request in, which closeEvent
        // turns down while running_ is set.
        QApplication::processEvents();
        processarClick(false);
        status->setValue(status->value() + 1);
    }
}

void TT_Vodrik::closeEvent(QCloseEvent* event) {
    if (running_) {
        // Closing in the middle of malvreClick would take the form away from a loop that is still
        // using its widgets.
        event->ignore();
        return;
    }
    vkd::ui::Form::closeEvent(event);
}

void TT_Vodrik::imp1Click(QObject* sender) {
    const bool preview = sender == imp1;
    switch (paginas->currentIndex()) {
    case 0: printSummary(preview); break;
    case 1: printBook(preview); break;
    default: printTerm(preview); break;
    }
}

// Layout is finished before the choice of output, so preview and paper come from the same steps.
// The print methods keep the report form as a local variable, which must live until this returns
// because the report's handlers point into it.
void TT_Vodrik::present(vkd::report::Report& report, bool preview) {
    vkd::report::LayoutOptions options;
    options.printedAt = vkd::now();
    vkd::report::Document doc = vkd::report::layout(report, options);
    if (preview)
        vkd::report::showPreview(std::move(doc), vkd::report::PreviewMode::Modal, this);
    else
        vkd::report::printOnDefaultPrinter(doc, this);
}

void TT_Vodrik::printSummary(bool preview) {
    Tqr_vodrik form(dateOf(data1), num->Value(), ser->text());
    present(form.Relat, preview);
}

void TT_Vodrik::printBook(bool preview) {
    // An untouched or zero number stops here with a message, before a report is built; the same
    // goes for the page below.
    if (n_livro->Value() < 1) {
        vkd::ui::showMessage(texts::IndiqueLivro);
        return;
    }
    if (n_pag->Value() < 1) {
        vkd::ui::showMessage(texts::IndiquePagina);
        return;
    }
    // Called for the exception alone. The report takes the dates as text and parses them without a
    // check of its own, so a bad date has to be stopped here.
    dateOf(d1);
    dateOf(d2);
    Tqr_livro_saida form;
    form.cabec = texts::LivroCabecalho + QString::number(n_livro->Value());
    form.dat1 = d1->text();
    form.dat2 = d2->text();
    // Number of the first printed sheet; the report counts up from it.
    form.pag = n_pag->Value();
    present(form.Relat, preview);
}

void TT_Vodrik::printTerm(bool preview) {
    // The values are gathered first, so an invalid issue date throws before a form is built.
    const TermValues values{nlivro->text(), nfolhas->text(),
                            companyData(vkd::db::mainConnection(), empresa_atual.str()), dateOf(emissao)};
    // A generic lambda because the two term classes share no base class, only a member called
    // Relat.
    auto print = [&](auto& form) {
        fillTermLabels(form.Relat, values);
        present(form.Relat, preview);
    };
    if (termo->currentIndex() == 1) {
        Tqr_encerra form;
        print(form);
    } else {
        Tqr_abertura form;
        print(form);
    }
}
