/*
 * Lists the payable instalments of the current company, one row each, for the user to look through
 * or pick from. The clicked column title sets the order and also which date column the two date
 * fields limit, so the sorted column and the captions change together. Leaving or changing a
 * filter calls rerun(), and buildQuery() puts the SQL together from whatever the filters hold at
 * that moment. Moving through the grid refreshes a details box, and a floating panel shows the
 * stock invoices linked to the current document. FormActivate() prepares the filters before each
 * showing and done() empties the ranges after it, while dates, user and ticks carry over.
 */
#include "payables/Docum2.h"

#include "masterdata/LookupCallers.h"
#include "masterdata/Widgets.h"
#include "payables/FormHelpers.h"
#include "payables/PayablesTexts.h"
#include "platform/core/Clock.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/ui/MaskedEdit.h"
#include "shell/CharEdit.h"
#include "shell/Data.h"
#include "shell/Generic.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using vkd::masterdata::LookupCallers;
using vkd::masterdata::LookupColumn;
using vkd::masterdata::LookupRow;
using vkd::masterdata::named;
using vkd::payables::dateOf;

namespace {

// First entry of the user list. buildQuery() recognises it by its index 0, not by this text, so it
// has to stay the first item added.
const QString kTodos = QStringLiteral("<todos>");

// What a sortable title chooses: the date column of the range and its captions.
struct DateColumn {
    // Goes into the SQL text as it stands, not as a bound value, so it may only be a fixed column
    // name written in this file.
    const char* column;
    // The captions hold accented letters, which is why they are read with fromUtf8 while the
    // column name is read with fromLatin1.
    const char* from;
    const char* to;
};

// Kept outside dateColumnOf() because buildFilters() also takes the first captions of the date
// fields from it.
const DateColumn kDue{"D_VEN", "Vencimento Inicial:", "Vencimento Final:"};

// Columns without a date of their own fall back on the due date: a click on VALOR orders by value
// but limits D_VEN, while a click on EMISSAO limits D_EMI. The result is null for the name and P
// columns, and DBGrid1TitleClick() relies on that to ignore their titles. The pointers stay valid
// for the whole run, as they point to static data.
const DateColumn* dateColumnOf(int column) {
    static const DateColumn typed{"D_DIG", "Digitação Inicial:", "Digitação Final:"};
    static const DateColumn emitted{"D_EMI", "Emissão Inicial:", "Emissão Final:"};
    static const DateColumn paid{"D_PAG", "Pagamento Inicial:", "Pagamento Final:"};
    switch (column) {
    case TT_docum2::FORN:
    case TT_docum2::DOCUMENTO:
    case TT_docum2::VENCIMENTO:
    case TT_docum2::VALOR: return &kDue;
    case TT_docum2::DIGITACAO: return &typed;
    case TT_docum2::EMISSAO: return &emitted;
    case TT_docum2::PAGAMENTO: return &paid;
    default: return nullptr;
    }
}

// D_VAL plus D_JUR, less D_DSC and D_MUL. With 1000.00, 50.00, 30.00 and 200.00 the column shows
// 820.00, while the row is still ordered by the 1000.00.
QString net(const LookupRow& r) {
    const vkd::Money value = r.field(QStringLiteral("D_VAL")).asMoney() + r.field(QStringLiteral("D_JUR")).asMoney() -
                             r.field(QStringLiteral("D_DSC")).asMoney() - r.field(QStringLiteral("D_MUL")).asMoney();
    return Formata_Valor(value, 0);
}

// A field for display only. Without a focus policy it takes no part in the tab order or in clicks,
// so the focus stays in the list or the filters.
QLineEdit* readOnly(const char* name, QWidget* parent) {
    auto* e = named(new QLineEdit(parent), name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

}  // namespace

// Builds the window on top of what LookupForm already made, then connects it. The order counts:
// buildFilters() creates the fields, boxes and buttons that the connections and look-ups further
// down use.
TT_docum2::TT_docum2(QWidget* parent)
    : LookupForm(QStringLiteral("T_docum2"), vkd::payables::texts::tituloConsulta, parent) {
    const QString emp = QStringLiteral("D_EMP"), forn = QStringLiteral("D_FOR"), doc = QStringLiteral("D_DOC"),
                  par = QStringLiteral("D_PAR");
    // The list in braces is what the rows are ordered by when that title is clicked. It starts
    // with D_EMP, which buildQuery() holds to one company, then the column itself, then the keys
    // that settle ties: two documents due on the same day follow supplier, document and
    // instalment.
    setColumns({LookupColumn::of(forn, QStringLiteral("FORN"), {emp, forn, doc, par}).wide(60),
                LookupColumn::drawn(QStringLiteral("NOME/RAZÃO SOCIAL"),
                                    [](const LookupRow& r) { return r.text(QStringLiteral("F_NO")); })
                    .wide(220),
                LookupColumn::of(doc, QStringLiteral("DOCUMENTO"), {emp, doc, par, forn}).wide(130),
                LookupColumn::drawn(QStringLiteral("P"), [](const LookupRow& r) { return r.text(QStringLiteral("D_PAR")); })
                    .wide(30),
                LookupColumn::of(QStringLiteral("D_DIG"), QStringLiteral("DIGITAÇÃO"),
                                 {emp, QStringLiteral("D_DIG"), forn, doc, par})
                    .date()
                    .wide(80),
                LookupColumn::of(QStringLiteral("D_EMI"), QStringLiteral("EMISSÃO"),
                                 {emp, QStringLiteral("D_EMI"), forn, doc, par})
                    .date()
                    .wide(80),
                LookupColumn::of(QStringLiteral("D_VEN"), QStringLiteral("VENCIMENTO"),
                                 {emp, QStringLiteral("D_VEN"), forn, doc, par})
                    .date()
                    .wide(80),
                LookupColumn::of(QStringLiteral("D_PAG"), QStringLiteral("PAGAMENTO"),
                                 {emp, QStringLiteral("D_PAG"), forn, doc, par})
                    .date()
                    .wide(80),
                // The net value is shown; the order is by the nominal value.
                LookupColumn::drawn(QStringLiteral("VALOR"), net, {emp, QStringLiteral("D_VAL")}).amount().wide(100)},
               doc);
    // Within one company, supplier, document and instalment together point to a single row.
    setOrderKey({forn, doc, par});
    // Several rows can be marked at once, but the details box and the invoice panel follow the
    // current row only.
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The same button under a second name, not a new one. Its object name changes because the
    // closing button of the invoice panel is named BitBtn2 below.
    cancelar = BitBtn2;
    cancelar->setObjectName(QStringLiteral("cancelar"));

    formLayout()->insertWidget(0, buildFilters());

    GroupBox1 = named(vkd::masterdata::group(QStringLiteral(" Detalhes "), this), "GroupBox1");
    det_tipo = readOnly("det_tipo", GroupBox1);
    det_descricao = readOnly("det_descricao", GroupBox1);
    det_aprovacao = readOnly("det_aprovacao", GroupBox1);
    det_conta = readOnly("det_conta", GroupBox1);
    det_substituicao = readOnly("det_substituicao", GroupBox1);
    auto* details = new QGridLayout(GroupBox1);
    details->addWidget(vkd::masterdata::caption(QStringLiteral("Tipo:"), GroupBox1), 0, 0);
    details->addWidget(det_tipo, 0, 1);
    details->addWidget(vkd::masterdata::caption(QStringLiteral("Descrição:"), GroupBox1), 0, 2);
    details->addWidget(det_descricao, 0, 3, 1, 3);
    details->addWidget(vkd::masterdata::caption(QStringLiteral("Aprovação:"), GroupBox1), 1, 0);
    details->addWidget(det_aprovacao, 1, 1);
    details->addWidget(vkd::masterdata::caption(QStringLiteral("Conta:"), GroupBox1), 1, 2);
    details->addWidget(det_conta, 1, 3);
    details->addWidget(vkd::masterdata::caption(QStringLiteral("Substituição:"), GroupBox1), 1, 4);
    details->addWidget(det_substituicao, 1, 5);
    details->setColumnStretch(3, 1);
    // Matches the "Ver detalhes" box, which starts unticked; from then on detalhesClick() keeps
    // the two in step.
    GroupBox1->hide();
    // The positions 2 and 3 used from here on count the filter row already inserted at 0.
    // Inserting in another order would place these parts elsewhere.
    formLayout()->insertWidget(2, GroupBox1);

    BitBtn3 = named(new QPushButton(QStringLiteral("&NF's Integ"), this), "BitBtn3");
    BitBtn3->setAutoDefault(false);
    auto* extra = new QHBoxLayout;
    extra->addWidget(BitBtn3);
    extra->addStretch(1);
    formLayout()->insertLayout(3, extra);

    // Belongs to the form but to no layout, so it floats over the list. Its size is therefore set
    // by hand here and its place in FormActivate() and Memo1Click(). It paints its own background
    // so that the list does not show through.
    Panel1 = named(new QGroupBox(QStringLiteral("Notas Fiscais Integradas"), this), "Panel1");
    Panel1->setAutoFillBackground(true);
    Memo1 = named(new QPlainTextEdit(Panel1), "Memo1");
    Memo1->setReadOnly(true);
    // A fixed-pitch font is needed for the columns of BitBtn3Click(), which are lined up with
    // blanks.
    Memo1->setFont(QFont(QStringLiteral("Courier New"), 9));
    // In a scrolling text widget the mouse presses arrive at the viewport, so the filter has to
    // sit there and not on Memo1 itself.
    Memo1->viewport()->installEventFilter(this);
    fechar = named(new QPushButton(QStringLiteral("&Fechar"), Panel1), "BitBtn2");
    fechar->setAutoDefault(false);
    auto* panel = new QVBoxLayout(Panel1);
    panel->addWidget(Memo1);
    panel->addWidget(fechar, 0, Qt::AlignRight);
    Panel1->resize(300, 220);
    Panel1->hide();

    onClick(BitBtn3, [this] { BitBtn3Click(); });
    onClick(fechar, [this] { fecharClick(); });
    on(detalhes, &QCheckBox::toggled, [this] { detalhesClick(); });
    // clicked and activated fire only when the user acts, so filling the user list from code does
    // not read the documents again. detalhes uses toggled, which also follows a change made by
    // code.
    on(situacao, &QCheckBox::clicked, [this] { rerun(); });
    on(usu, qOverload<int>(&QComboBox::activated), [this] { rerun(); });
    for (TTextEdit* e : {ban1, ban2, con1, con2}) onExit(e, [this] { rerun(); });
    for (TDataEdit* e : {dat1, dat2}) onExit(e, [this] { rerun(); });
    // The supplier fields do not go straight to rerun(): fornecExit() first brings the typed code
    // into its normal form.
    onExit(fornec1, [this] { fornecExit(fornec1); });
    onExit(fornec2, [this] { fornecExit(fornec2); });
    // Tied to the selection model the grid has now. Giving the grid another model later would
    // replace it, and the details would stop following the current row.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showDetails(); });

    // The filters' look-ups write the code and run nothing; the list is read
    // again when the user leaves a field.
    const auto lookupOf = [this](QWidget* field, QToolButton* button, const char* lookup, QChar letter) {
        // Everything is captured by value because this runs long after lookupOf() has returned.
        // The look-up name is kept as a bare pointer, so only string literals may be passed for
        // it.
        const auto open = [this, lookup, letter] { vkd::masterdata::openLookup(QString::fromLatin1(lookup), letter, this); };
        setLookupButton(button, open);
        setLookup(field, open);
    };
    lookupOf(fornec1, SpeedButton1, "T_fornec2", u'J');
    lookupOf(fornec2, SpeedButton2, "T_fornec2", u'K');
    lookupOf(ban1, SpeedButton3, "T_banco2", u'Q');
    lookupOf(ban2, SpeedButton4, "T_banco2", u'R');
    lookupOf(con1, SpeedButton5, "T_contas2", u'N');
    lookupOf(con2, SpeedButton6, "T_contas2", u'O');
    // The form name and letter of each registration repeat those given to lookupOf() above for the
    // same field. Changing a letter in one place only would separate the button from the field
    // that is to receive the code.
    LookupCallers::registerCaller(QStringLiteral("T_fornec2"), u'J', fornec1);
    LookupCallers::registerCaller(QStringLiteral("T_fornec2"), u'K', fornec2);
    LookupCallers::registerCaller(QStringLiteral("T_banco2"), u'Q', ban1, nullptr, dat2);
    LookupCallers::registerCaller(QStringLiteral("T_banco2"), u'R', ban2, nullptr, con1);
    LookupCallers::registerCaller(QStringLiteral("T_contas2"), u'N', con1, nullptr, con2);
    LookupCallers::registerCaller(QStringLiteral("T_contas2"), u'O', con2);
    resize(900, 560);
}

// Creates the filter widgets and returns their row for the constructor to place. It connects
// nothing itself, so a new filter also needs its signal connected in the constructor and its
// condition in buildQuery().
QWidget* TT_docum2::buildFilters() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);

    QGroupBox* filter = vkd::masterdata::group(QStringLiteral(" Filtro "), row);
    fornec1 = named(new vkd::ui::MaskedEdit(filter), "fornec1");
    fornec2 = named(new vkd::ui::MaskedEdit(filter), "fornec2");
    ban1 = named(new TTextEdit(filter), "ban1");
    ban2 = named(new TTextEdit(filter), "ban2");
    con1 = named(new TTextEdit(filter), "con1");
    con2 = named(new TTextEdit(filter), "con2");
    for (TTextEdit* e : {ban1, ban2}) {
        e->setMaxLength(3);
        e->setMaximumWidth(50);
    }
    // Only the width is set here. The length of an account depends on mascara_conta, so
    // FormActivate() sets it at each showing.
    for (TTextEdit* e : {con1, con2}) e->setMaximumWidth(70);
    SpeedButton1 = named(vkd::masterdata::speedButton(QStringLiteral("Consulta Fornecedor"), filter), "SpeedButton1");
    SpeedButton2 = named(vkd::masterdata::speedButton(QStringLiteral("Consulta Fornecedor"), filter), "SpeedButton2");
    SpeedButton3 = named(vkd::masterdata::speedButton(QStringLiteral("Consulta Bancos"), filter), "SpeedButton3");
    SpeedButton4 = named(vkd::masterdata::speedButton(QStringLiteral("Consulta Bancos"), filter), "SpeedButton4");
    SpeedButton5 = named(vkd::masterdata::speedButton(QStringLiteral("Consulta Contas"), filter), "SpeedButton5");
    SpeedButton6 = named(vkd::masterdata::speedButton(QStringLiteral("Consulta Contas"), filter), "SpeedButton6");
    auto* f = new QGridLayout(filter);
    f->addWidget(vkd::masterdata::caption(QStringLiteral("Fornecedor:"), filter), 0, 0);
    f->addLayout(vkd::masterdata::inRow({fornec1, SpeedButton1, vkd::masterdata::caption(QStringLiteral("a"), filter),
                                         fornec2, SpeedButton2}),
                 0, 1);
    f->addWidget(vkd::masterdata::caption(QStringLiteral("Banco:"), filter), 1, 0);
    f->addLayout(vkd::masterdata::inRow({ban1, SpeedButton3, vkd::masterdata::caption(QStringLiteral("a"), filter), ban2,
                                         SpeedButton4}),
                 1, 1);
    f->addWidget(vkd::masterdata::caption(QStringLiteral("Conta:"), filter), 2, 0);
    f->addLayout(vkd::masterdata::inRow({con1, SpeedButton5, vkd::masterdata::caption(QStringLiteral("a"), filter), con2,
                                         SpeedButton6}),
                 2, 1);
    layout->addWidget(filter);

    // Starts with the due date captions, the same that the first title click of FormActivate()
    // sets.
    QGroupBox* reference = vkd::masterdata::group(QStringLiteral(" Referência "), row);
    r1 = named(new QLabel(QString::fromUtf8(kDue.from), reference), "r1");
    r2 = named(new QLabel(QString::fromUtf8(kDue.to), reference), "r2");
    dat1 = named(new TDataEdit(reference), "dat1");
    dat2 = named(new TDataEdit(reference), "dat2");
    situacao = named(new QCheckBox(QStringLiteral("Docs Pagos"), reference), "situacao");
    detalhes = named(new QCheckBox(QStringLiteral("Ver detalhes"), reference), "detalhes");
    auto* r = new QGridLayout(reference);
    r->addWidget(r1, 0, 0);
    r->addWidget(dat1, 0, 1);
    r->addWidget(r2, 1, 0);
    r->addWidget(dat2, 1, 1);
    r->addWidget(situacao, 2, 0);
    r->addWidget(detalhes, 2, 1);
    layout->addWidget(reference);

    QGroupBox* user = vkd::masterdata::group(QStringLiteral(" Usuário "), row);
    usu = named(new QComboBox(user), "usu");
    usu->setMinimumWidth(120);
    auto* u = new QVBoxLayout(user);
    u->addWidget(usu);
    u->addStretch(1);
    layout->addWidget(user);
    layout->addStretch(1);

    QWidget* order[] = {fornec1, fornec2, ban1, ban2, con1, con2, dat1, dat2, situacao, detalhes, usu};
    // Links each widget to the one before it, beginning with fornec1 to fornec2. A new filter has
    // to be put into the array at its place to be reached in order.
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    return row;
}

// Masks, dates and users are set before the title click at the end, because buildQuery() reads
// them all.
void TT_docum2::FormActivate() {
    // The fields are touched only when the supplier mask differs from the one they carry, since a
    // code typed under the old mask may not fit the new one. With the mask unchanged, what is
    // typed survives another activation.
    if (fornec1->editMask() != mascara_fornecedor.str()) {
        fornec1->setEditMask(mascara_fornecedor);
        fornec2->setEditMask(mascara_fornecedor);
        fornec1->setText(QString());
        fornec2->setText(QString());
    }
    // Blanks around the mask do not count: a mask of six characters followed by two blanks allows
    // six.
    const int accountLength = int(mascara_conta.trimmed().size());
    con1->setMaxLength(accountLength);
    con2->setMaxLength(accountLength);
    // Centres the panel again, undoing any shift by Memo1Click(). At the constructor's sizes, 900
    // by 560 for the form and 300 by 220 for the panel, it lands at 300, 170.
    Panel1->move((width() - Panel1->width()) / 2, (height() - Panel1->height()) / 2);
    const QString today = vkd::payables::dateText(vkd::now().date());
    // Only an empty or invalid date becomes today, so a range left from an earlier showing is
    // kept. On the first showing both ends are today.
    if (!dateOf(dat1).isValid()) dat1->setText(today);
    if (!dateOf(dat2).isValid()) dat2->setText(today);
    // Filled once for the life of the form, which also keeps the user chosen earlier.
    if (usu->count() == 0) fillUsers();
    sorted_ = 0;
    // Whatever title was clicked last time, each showing starts in supplier order with the range
    // on the due date.
    DBGrid1TitleClick(FORN);
    fornec1->setFocus();
}

// Offers the users whose U_SI03 contains a 1, after the entry that stands for all of them. The
// codes are trimmed here because buildQuery() compares the shown text with a trimmed D_USU.
void TT_docum2::fillUsers() {
    usu->addItem(kTodos);
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT U_COD FROM USUARIOS WHERE U_SI03 LIKE '%1%' ORDER BY U_COD"));
    q.open();
    for (; !q.eof(); q.next()) usu->addItem(q.fieldByName(QStringLiteral("U_COD")).asString().trimmed());
    usu->setCurrentIndex(0);
}

void TT_docum2::DBGrid1TitleClick(int column) {
    const DateColumn* date = dateColumnOf(column);
    if (!date) return;  // NOME/RAZÃO SOCIAL, P: neither order nor colours change
    // Set only after the null check, so sorted_ names a column that has a date. buildQuery()
    // depends on this, and the assignment comes before the base class handles the click so that
    // both work from the same column.
    sorted_ = column;
    r1->setText(QString::fromUtf8(date->from));
    r2->setText(QString::fromUtf8(date->to));
    LookupForm::DBGrid1TitleClick(column);
    showDetails();
}

// Starts from the company and adds one condition for each filter in use; an empty filter adds
// nothing. Typed values are bound, and only names fixed in the code become part of the SQL text.
void TT_docum2::buildQuery(vkd::db::Query& q) {
    const vkd::db::Dialect& dialect = q.connection().dialect();
    q.add(QStringLiteral("SELECT VKDDOCUM.*, ESTFORNE.F_NO, VKDHISTO.H_DE FROM VKDDOCUM"));
    // Both joins are inner: a document whose supplier or type has no matching row is not listed.
    q.add(QStringLiteral("JOIN ESTFORNE ON ESTFORNE.F_CO = VKDDOCUM.D_FOR"));
    q.add(QStringLiteral("JOIN VKDHISTO ON VKDHISTO.H_CO = VKDDOCUM.D_HIS"));
    q.add(QStringLiteral("WHERE D_EMP = :EMP"));
    q.bind(QStringLiteral("EMP"), empresa_atual.str());
    // Used without a null check, which holds because DBGrid1TitleClick() lets only columns with a
    // date into sorted_.
    const QString dateColumn = QString::fromLatin1(dateColumnOf(sorted_)->column);
    // Each end of the range works alone and includes its own day. Today in both fields lists just
    // the documents of today; with the first field emptied, everything up to today is listed.
    if (const QDate from = dateOf(dat1); from.isValid()) {
        q.add(QStringLiteral("AND ") + dateColumn + QStringLiteral(" >= :DAT1"));
        q.bind(QStringLiteral("DAT1"), from);
    }
    if (const QDate to = dateOf(dat2); to.isValid()) {
        q.add(QStringLiteral("AND ") + dateColumn + QStringLiteral(" <= :DAT2"));
        q.bind(QStringLiteral("DAT2"), to);
    }
    // Adds up to two conditions for one column. With 001 in ban1 and nothing in ban2 the query
    // gains only "AND D_BAN >= :BAN1". The parameter names must differ between calls, as they all
    // end up in the same query.
    const auto range = [&q](const char* column, const QString& from, const QString& to, const char* p1,
                            const char* p2) {
        // A lone dash counts as empty, so it does not become a limit.
        const auto filled = [](const QString& t) { return !t.isEmpty() && t != QLatin1String("-"); };
        if (filled(from)) {
            q.add(QStringLiteral("AND %1 >= :%2").arg(QLatin1String(column), QLatin1String(p1)));
            q.bind(QString::fromLatin1(p1), from);
        }
        if (filled(to)) {
            q.add(QStringLiteral("AND %1 <= :%2").arg(QLatin1String(column), QLatin1String(p2)));
            q.bind(QString::fromLatin1(p2), to);
        }
    };
    range("D_FOR", fornec1->text().trimmed(), fornec2->text().trimmed(), "FOR1", "FOR2");
    range("D_BAN", ban1->text().trimmed(), ban2->text().trimmed(), "BAN1", "BAN2");
    range("D_CON", con1->text().trimmed(), con2->text().trimmed(), "CON1", "CON2");
    // Index 0 is the entry for all users and -1 means nothing is chosen; neither limits the list.
    if (usu->currentIndex() > 0) {
        // D_USU is written trimmed; the user list shows the codes trimmed too.
        q.add(QStringLiteral("AND ") + dialect.trim(QStringLiteral("D_USU")) + QStringLiteral(" = :USU"));
        q.bind(QStringLiteral("USU"), usu->currentText().trimmed());
    }
    // Ticking the box adds the paid documents to the unpaid ones; it does not leave the paid ones
    // alone in the list.
    if (!situacao->isChecked()) q.add(QStringLiteral("AND D_PAG IS NULL"));
    // Not substituted: NULL, empty and any number of blanks alike, on every server.
    q.add(QStringLiteral("AND ") + dialect.isBlank(QStringLiteral("D_SUB")));
}

// The normal form is written back before the query runs, because buildQuery() reads the text of
// the field. The user also sees the code that was really used.
void TT_docum2::fornecExit(vkd::ui::MaskedEdit* field) {
    field->setText(vkd::payables::normalisedSupplier(field->text()));
    rerun();
}

void TT_docum2::detalhesClick() {
    GroupBox1->setVisible(detalhes->isChecked());
    showDetails();
}

// Runs on a row change, a title click and a change of the details box, even while the box is
// hidden. With no rows or no current row, all five fields are emptied, so nothing of an earlier
// row remains.
void TT_docum2::showDetails() {
    const int r = model().rows() > 0 ? currentRow() : -1;
    const auto text = [this, r](const char* column) {
        return r >= 0 ? model().row(r).text(QString::fromLatin1(column)) : QString();
    };
    det_tipo->setText(text("H_DE"));
    det_descricao->setText(text("D_DES"));
    det_aprovacao->setText(text("D_APR"));
    det_conta->setText(text("D_CON"));
    det_substituicao->setText(text("D_SUB"));
}

// Finds the invoices through the supplier and document number of the current row, within the
// current company and almox_atual. The instalment number takes no part, so every instalment of a
// document shows the same invoices.
void TT_docum2::BitBtn3Click() {
    const int r = model().rows() > 0 ? currentRow() : -1;
    if (r < 0) return;  // nothing listed, nothing to show
    const LookupRow& row = model().row(r);
    // Hidden and emptied before the query, so the invoices of another document are not on screen
    // if reading fails.
    Panel1->hide();
    Memo1->clear();
    // The headings are 24 characters wide, to match the rows below: 10 for the number, 2 blanks
    // and 12 for the value. Change the widths together. When no invoice is found, the panel still
    // opens with these two lines alone.
    QStringList lines{QStringLiteral("DOCUMENTO          VALOR"), QStringLiteral("------------------------")};
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT D_DOC, D_VAL FROM ESTENTRA WHERE D_EMP = :EMP AND D_ALM = :ALM AND D_FOR = :FOR"));
    q.add(QStringLiteral("AND D_TIP = '0' AND D_VKD = :DOC AND D_SIT = '1' ORDER BY D_DOC"));
    q.bind(QStringLiteral("EMP"), empresa_atual.str())
        .bind(QStringLiteral("ALM"), almox_atual.str())
        .bind(QStringLiteral("FOR"), row.text(QStringLiteral("D_FOR")))
        .bind(QStringLiteral("DOC"), row.text(QStringLiteral("D_DOC")));
    q.open();
    for (; !q.eof(); q.next())
        lines << Completa_Espacos(q.fieldByName(QStringLiteral("D_DOC")).asString(), 10) + QStringLiteral("  ") +
                     Formata_Valor(q.fieldByName(QStringLiteral("D_VAL")).asMoney(), 12);
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
    Panel1->show();
    // The panel overlaps other children of the form and has to be brought in front of them.
    Panel1->raise();
}

void TT_docum2::fecharClick() { Panel1->hide(); }

// Moves the panel aside so that the rows beneath can be read. From the centre the first click
// takes it to x = 3, the next to 352, then back to 3; the height on screen does not change.
void TT_docum2::Memo1Click() { Panel1->move(Panel1->x() == 3 ? 352 : 3, Panel1->y()); }

// The press is also passed on to the base class, so the text still reacts to the mouse as usual
// after the panel moves.
bool TT_docum2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Memo1->viewport() && event->type() == QEvent::MouseButtonPress)
        vkd::ui::guard([this] { Memo1Click(); });
    return LookupForm::eventFilter(watched, event);
}

void TT_docum2::done(int result) {
    // The ranges are emptied for the next showing; dates, user and ticks stay.
    Query1.close();
    for (vkd::ui::MaskedEdit* e : {fornec1, fornec2}) e->setText(QString());
    for (TTextEdit* e : {ban1, ban2, con1, con2}) e->clear();
    Panel1->hide();
    // Called last, once the query is closed and the fields are cleared, as it is the base class
    // that ends the showing.
    LookupForm::done(result);
}
