/*
 * Brings supplier invoices into the payables register in two steps: a search fills a grid with
 * candidate rows, and an import writes what the grid holds. The search reads either a text file,
 * checked line by line against the registries, or the stock system's invoices with their
 * instalments. Both readers hand rows to addRow, and gridRows later turns the cell text back into
 * values, so the grid is the sole carrier between the steps. A change of company or warehouse must
 * empty it, because both are read again at import time. The import button is enabled just while
 * the first data row is filled.
 */
#include "payables/D_importacaoNF.h"

#include "payables/CodeChecks.h"
#include "masterdata/Widgets.h"
#include "payables/CompanyList.h"
#include "payables/FormHelpers.h"
#include "payables/InvoiceTextFile.h"
#include "payables/PayablesTexts.h"
#include "platform/db/Connection.h"
#include "platform/core/InputFile.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/grid/StringGrid.h"
#include "platform/ui/ExitRule.h"
#include "platform/ui/MessageService.h"
#include "shell/CharEdit.h"
#include "shell/CompanyChoice.h"
#include "shell/Data.h"
#include "shell/Generic.h"
#include "shell/LookupCallers.h"
#include "shell/Vkd.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QVBoxLayout>

using vkd::grid::GridColumn;

using vkd::Money;
using vkd::masterdata::caption;
using vkd::masterdata::descriptionPanel;
using vkd::masterdata::named;
using vkd::masterdata::speedButton;
using vkd::payables::dateOf;
using vkd::payables::dateText;
using vkd::shell::LookupCallers;
namespace texts = vkd::payables::texts;
using vkd::payables::checkBank;
using vkd::payables::checkExpenseAccount;
using vkd::payables::showCheck;
namespace file = vkd::payables::invoice_file;
namespace import = vkd::payables::invoice_import;

namespace {

// Row 0 holds the titles and data starts at row 1, so 13 gives an empty grid with rows 1 to 12 for
// data.
constexpr int kGridRows = 13;

// The enabled state is set before the palette is read, since a widget's palette answers for its
// current state: a disabled field thus takes the disabled button colour as its background, an
// enabled one plain white.
void setEnabledLook(QWidget* w, bool enabled) {
    w->setEnabled(enabled);
    QPalette p = w->palette();
    p.setColor(QPalette::Base, enabled ? QColor(Qt::white) : w->palette().color(QPalette::Button));
    w->setPalette(p);
}

// Reads back the dates addRow wrote through dateText, so the pattern here must stay the one
// dateText writes. Blank or malformed text gives an invalid QDate rather than an error.
QDate gridDate(const QString& text) { return QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy")); }

}  // namespace

TT_importacaoNF::TT_importacaoNF(QWidget* parent) : vkd::ui::Form(parent) {
    setObjectName(QStringLiteral("T_importacaoNF"));
    setWindowTitle(texts::tituloImportacao);
    auto* layout = new QVBoxLayout(this);

    todas_as_empresas = named(new QComboBox(this), "todas_as_empresas");
    // Click focus alone keeps the company list out of the Tab path, so keyboard entry does not
    // pass through a control whose choice empties the grid.
    todas_as_empresas->setFocusPolicy(Qt::ClickFocus);
    layout->addWidget(todas_as_empresas);

    auto* source = new QHBoxLayout;
    tipo1 = named(new QRadioButton(QStringLiteral("A partir de Arquivo Texto"), this), "tipo1");
    tipo2 = named(new QRadioButton(QStringLiteral("Sistema de Estoque Tralvin"), this), "tipo2");
    // Stock is the starting source. The fields that depend on the source are not adjusted here;
    // FormActivate does that by calling tipo1Click.
    tipo2->setChecked(true);
    arquivo = named(new QLineEdit(this), "arquivo");
    bot_txt = named(speedButton(QStringLiteral("Arquivo Texto"), this), "bot_txt");
    source->addWidget(tipo1);
    source->addWidget(tipo2);
    source->addWidget(arquivo, 1);
    source->addWidget(bot_txt);
    layout->addLayout(source);

    QGroupBox* info = vkd::masterdata::group(QStringLiteral(" Informações Complementares "), this);
    auto* grid = new QGridLayout(info);
    tip = named(new TTextEdit(info), "tip");
    tip->setTag(1);
    tip->setMaxLength(2);
    des_tip = named(descriptionPanel(info), "des_tip");
    bot_tip = named(speedButton(QStringLiteral("Consulta Tipo de Documento"), info), "bot_tip");
    con = named(new TTextEdit(info), "con");
    des_con = named(descriptionPanel(info), "des_con");
    bot_con = named(speedButton(QStringLiteral("Consulta Conta"), info), "bot_con");
    ban = named(new TTextEdit(info), "ban");
    ban->setMaxLength(3);
    des_ban = named(descriptionPanel(info), "des_ban");
    bot_ban = named(speedButton(QStringLiteral("Consulta Banco"), info), "bot_ban");
    dat1 = named(new TDataEdit(info), "dat1");
    dat2 = named(new TDataEdit(info), "dat2");
    dat1->setTag(1);
    dat2->setTag(1);
    todos_os_almox = named(new QComboBox(info), "todos_os_almox");
    todos_os_almox->setFocusPolicy(Qt::ClickFocus);
    status = named(new QProgressBar(info), "status");
    // At rest the bar stands at 0; readStock and ProcessarClick set their own maximum and bring it
    // back to 0 when they finish.
    status->setValue(0);
    grid->addWidget(caption(QStringLiteral("Tipo de Documento:"), info), 0, 0);
    grid->addLayout(vkd::masterdata::inRow({tip, bot_tip, des_tip}), 0, 1);
    grid->addWidget(caption(QStringLiteral("Conta de Despesa:"), info), 1, 0);
    grid->addLayout(vkd::masterdata::inRow({con, bot_con, des_con}), 1, 1);
    grid->addWidget(caption(QStringLiteral("Banco:"), info), 2, 0);
    grid->addLayout(vkd::masterdata::inRow({ban, bot_ban, des_ban}), 2, 1);
    grid->addWidget(caption(QStringLiteral("Período:"), info), 3, 0);
    grid->addLayout(vkd::masterdata::inRow({dat1, caption(QStringLiteral("a"), info), dat2}), 3, 1);
    grid->addWidget(caption(QStringLiteral("Almoxarifado:"), info), 4, 0);
    grid->addWidget(todos_os_almox, 4, 1);
    grid->addWidget(status, 5, 0, 1, 2);
    layout->addWidget(info);

    // These counters are filled by the text file reading alone, which is why tipo1Click hides the
    // group when stock is the source.
    registros = vkd::masterdata::group(QStringLiteral(" Registros "), this);
    op1 = named(descriptionPanel(registros, 60), "op1");
    op2 = named(descriptionPanel(registros, 60), "op2");
    op3 = named(descriptionPanel(registros, 60), "op3");
    auto* counters = new QHBoxLayout(registros);
    for (auto [text, label] : {std::pair{"Lidos", op1}, std::pair{"Aceitos", op2}, std::pair{"Rejeitados", op3}}) {
        counters->addWidget(caption(QString::fromUtf8(text), registros));
        counters->addWidget(label);
    }
    counters->addStretch(1);
    layout->addWidget(registros);

    paginas = named(new QTabWidget(this), "paginas");
    Lanca = named(new vkd::grid::StringGrid(paginas), "Lanca");
    // Column order is tied to the L_ constants with which addRow and gridRows address cells:
    // moving a column here without its constant would send values to the wrong field.
    Lanca->setColumns({{QStringLiteral("FORNEC"), 60},
                       {QStringLiteral("NOME"), 200},
                       GridColumn::date(QStringLiteral("DIGITAÇÃO"), 80),
                       GridColumn::date(QStringLiteral("EMISSÃO"), 80),
                       GridColumn::date(QStringLiteral("VENCIMENTO"), 80),
                       GridColumn::amount(QStringLiteral("VALOR"), 90),
                       {QStringLiteral("DOCUMENTO"), 90},
                       {QStringLiteral("PARC"), 40},
                       {QStringLiteral("CONTA"), 60}});
    Lanca->setRowCount(kGridRows);
    Lanca->setFocusPolicy(Qt::ClickFocus);
    rejeitados = named(new QPlainTextEdit(paginas), "rejeitados");
    rejeitados->setReadOnly(true);
    paginas->addTab(Lanca, QStringLiteral("Registros Aceitos"));
    paginas->addTab(rejeitados, QStringLiteral("Registros Rejeitados"));
    layout->addWidget(paginas, 1);

    cancelar = vkd::payables::pushButton("cancelar", QStringLiteral("&Cancelar"), this);
    Procurar = vkd::payables::pushButton("Procurar", QStringLiteral("&Procurar"), this);
    Processar = vkd::payables::pushButton("Processar", QStringLiteral("&Importar"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {Procurar, Processar, cancelar}) buttons->addWidget(b);
    layout->addLayout(buttons);

    QWidget* order[] = {tipo1, tipo2, arquivo, tip, con, ban, dat1, dat2, Procurar, Processar, cancelar};
    // setTabOrder links two widgets at a time, so the loop starts at the second entry and chains
    // each one to its predecessor: tipo1 to tipo2, tipo2 to arquivo, and so on to cancelar.
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    onExit(tip, [this] { tipExit(tip); });
    onExit(con, [this] { conExit(con); });
    onExit(ban, [this] { banExit(ban); });
    setLookup(tip, [this] { bot_tipClick(); });
    setLookup(con, [this] { bot_conClick(); });
    setLookup(ban, [this] { bot_banClick(); });
    setLookupButton(bot_tip, [this] { bot_tipClick(); });
    setLookupButton(bot_con, [this] { bot_conClick(); });
    setLookupButton(bot_ban, [this] { bot_banClick(); });
    setLookupButton(bot_txt, [this] { bot_txtClick(); });
    onClick(tipo1, [this] { tipo1Click(); });
    // Both radio buttons share one handler, which asks fromText for the state instead of relying
    // on which button was clicked.
    onClick(tipo2, [this] { tipo1Click(); });
    onClick(Procurar, [this] { ProcurarClick(); });
    onClick(Processar, [this] { ProcessarClick(); });
    onClick(cancelar, [this] { close(); });
    on(todas_as_empresas, &QComboBox::activated, [this] { todas_as_empresasClick(); });
    on(todos_os_almox, &QComboBox::activated, [this] { todos_os_almoxClick(); });
    // The company can also be switched outside this form's own list; rows already read would then
    // be imported under the new company, so they are dropped.
    vkd::shell::onCompanySwitched(this, [this] { emptyGrid(); });

    // Screen name and letter in these three registrations must equal those passed to openLookup by
    // bot_tipClick, bot_conClick and bot_banClick. The exit handler is handed over so that a
    // looked-up code can go through the same check as a typed one.
    LookupCallers::registerCaller(QStringLiteral("T_histo2"), u'B', tip, [this](QObject* s) { tipExit(s); }, con);
    LookupCallers::registerCaller(QStringLiteral("T_contas2"), u'M', con, [this](QObject* s) { conExit(s); }, ban);
    LookupCallers::registerCaller(QStringLiteral("T_banco2"), u'O', ban, [this](QObject* s) { banExit(s); }, dat1);

    // Imported documents always take the type the parameters reserve for them.
    setEnabledLook(tip, false);
    bot_tip->setEnabled(false);
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT C_TIP_DOC FROM CTBPARA2 WHERE C_COD = :EMP"));
    q.bind(QStringLiteral("EMP"), empresa_atual.str());
    q.open();
    // Just the code is set here; its description appears when FormActivate calls tipExit.
    tip->setText(q.fieldByName(QStringLiteral("C_TIP_DOC")).asString());
}

// The two radio buttons exclude each other, so testing one is enough: tipo1 off means the stock
// system.
bool TT_importacaoNF::fromText() const { return tipo1->isChecked(); }

// Entries must begin with a three-character code, as that is all that is taken from them. With
// nothing selected the result is empty.
QString TT_importacaoNF::warehouse() const { return todos_os_almox->currentText().left(3); }

// Returns the form to its starting state on activation, except for the chosen source, the period
// and the document type, which keep their values. The lists are refilled because the current
// company and warehouse may have changed.
void TT_importacaoNF::FormActivate() {
    // The account field accepts as many characters as the account mask has once trimmed; the mask
    // is read here, so a change to it takes effect at the next activation.
    con->setMaxLength(mascara_conta.trimmed().size());
    vkd::payables::fillCompanyList(todas_as_empresas);
    vkd::payables::fillWarehouseList(todos_os_almox, almox_atual.str());
    arquivo->clear();
    for (TTextEdit* e : {con, ban}) e->clear();
    for (QLabel* l : {des_con, des_ban}) l->clear();
    lidos_ = aceitos_ = rejeitados_ = 0;
    for (QLabel* l : {op1, op2, op3}) l->setText(QStringLiteral("0"));
    emptyGrid();
    tipo1Click();
    rejeitados->clear();
    paginas->setCurrentIndex(0);
    // The type field is disabled and so is never left by the user; without this call its
    // description would stay blank.
    tipExit(this);
}

// Common reset for whatever makes the rows stale. Setting the row count again shrinks a grid that
// a long reading had enlarged, and disabling the import button goes with it because there is
// nothing left to write.
void TT_importacaoNF::emptyGrid() {
    Lanca->clearCells();
    Lanca->setRowCount(kGridRows);
    Processar->setEnabled(false);
}

void TT_importacaoNF::todas_as_empresasClick() {
    // When the switch does not take place, the rows and the type still belong to the current
    // company and are left alone.
    if (!vkd::payables::switchCompany(todas_as_empresas)) return;
    // The rows read were the other company's, and so was the reserved type.
    emptyGrid();
    // Each company reserves its own type in CTBPARA2, so the code is read again under the new
    // company before tipExit fetches the matching description.
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT C_TIP_DOC FROM CTBPARA2 WHERE C_COD = :EMP"));
    q.bind(QStringLiteral("EMP"), empresa_atual.str());
    q.open();
    tip->setText(q.fieldByName(QStringLiteral("C_TIP_DOC")).asString());
    tipExit(this);
}

// Stock rows are selected by warehouse, while ProcessarClick takes the warehouse from the list
// when importing. Keeping the rows would write those of one warehouse under another.
void TT_importacaoNF::todos_os_almoxClick() { emptyGrid(); }

// Adapts the form to the selected source. Account and file name are cleared because they were
// entered for the previous choice; the file field, its button and the counters are available for
// text files only.
void TT_importacaoNF::tipo1Click() {
    con->clear();
    des_con->clear();
    arquivo->clear();
    setEnabledLook(arquivo, fromText());
    bot_txt->setEnabled(fromText());
    registros->setVisible(fromText());
}

void TT_importacaoNF::bot_txtClick() {
    const QString chosen = QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("Arquivo Texto (*.TXT *.txt)"));
    // A cancelled dialog returns an empty string, and the path already entered is then kept.
    if (!chosen.isEmpty()) arquivo->setText(chosen);
}

// The argument is ignored, so callers may pass any object. The description is cleared first, which
// means that an empty or unknown code never keeps the previous one's text.
void TT_importacaoNF::tipExit(QObject*) {
    des_tip->clear();
    const QString code = tip->text().trimmed();
    if (code.isEmpty()) return;
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT H_DE, H_SU FROM VKDHISTO WHERE H_CO = :COD"));
    q.bind(QStringLiteral("COD"), code);
    q.open();
    // Refusals apply only to a code the user can edit. With the field disabled the code comes from
    // the company parameters, and the query serves just to find its description.
    if (tip->isEnabled()) {
        QString refusal;
        if (q.eof())
            refusal = texts::tipoNaoEncontrado;
        else if (q.fieldByName(QStringLiteral("H_SU")).asString() != QLatin1String("N"))
            refusal = texts::tipoInvalido;
        if (!refusal.isEmpty()) {
            vkd::ui::showMessage(refusal);
            tip->clear();
            vkd::ui::returnFocus(tip);
            return;
        }
    }
    if (!q.eof()) des_tip->setText(q.fieldByName(QStringLiteral("H_DE")).asString());
}

void TT_importacaoNF::conExit(QObject*) {
    des_con->clear();
    const QString code = con->text().trimmed();
    // An empty account is accepted on leaving the field; readStock demands one later, whereas a
    // text file can be read without it.
    if (code.isEmpty()) return;
    showCheck(checkExpenseAccount(code, {texts::contaNaoDespesaNf, false, false}), con, des_con);
}

void TT_importacaoNF::banExit(QObject*) {
    des_ban->clear();
    const QString code = ban->text().trimmed();
    // As with the account, an empty bank passes here and is asked for by readStock.
    if (code.isEmpty()) return;
    showCheck(checkBank(code), ban, des_ban);
}

void TT_importacaoNF::bot_tipClick() { vkd::shell::openLookup(QStringLiteral("T_histo2"), u'B', this); }
void TT_importacaoNF::bot_conClick() { vkd::shell::openLookup(QStringLiteral("T_contas2"), u'M', this); }
void TT_importacaoNF::bot_banClick() { vkd::shell::openLookup(QStringLiteral("T_banco2"), u'O', this); }

// --- Reading ---------------------------------------------------------------

void TT_importacaoNF::ProcurarClick() {
    // Clearing comes before reading, so a reader that returns early on a missing file or date
    // leaves an empty grid and no import, not the rows of the previous search.
    emptyGrid();
    if (fromText())
        readTextFile();
    else
        readStock();
    // Rows are filled from the top, so a supplier in row 1 is enough to tell that the search found
    // something.
    Processar->setEnabled(!Lanca->cell(L_FORNEC, 1).trimmed().isEmpty());
}

void TT_importacaoNF::addRow(const import::Row& r) {
    // A row counts as taken by its supplier cell, here and in gridRows. A row without a supplier
    // would therefore be treated as free and be left out of the import.
    const int row = Lanca->firstEmptyRow(L_FORNEC);
    Lanca->setCell(L_FORNEC, row, r.supplier);
    Lanca->setCell(L_NOME, row, r.name);
    Lanca->setCell(L_DIGITACAO, row, dateText(r.entered));
    Lanca->setCell(L_EMISSAO, row, dateText(r.emitted));
    Lanca->setCell(L_VENCIMENTO, row, dateText(r.due));
    // Written without thousands separators and with two decimals because gridRows parses this very
    // text back into the amount to import.
    Lanca->setCell(L_VALOR, row, r.value.format(u"#0.00"));
    Lanca->setCell(L_DOCUMENTO, row, r.document);
    Lanca->setCell(L_PARC, row, QString::number(r.instalment));
    Lanca->setCell(L_CONTA, row, r.account);
}

void TT_importacaoNF::count(QLabel* counter) {
    // The label chosen selects the member to raise: op1 the lines read, op2 the accepted, anything
    // else the rejected. Working through a reference keeps the number shown and the number stored
    // equal.
    int& n = counter == op1 ? lidos_ : counter == op2 ? aceitos_ : rejeitados_;
    counter->setText(QString::number(++n));
}

void TT_importacaoNF::readTextFile() {
    QFile input;
    // The file is opened before the dates are checked, so a wrong path is reported first. A
    // missing file and an unreadable one get the same message.
    switch (vkd::openInputFile(input, arquivo->text().trimmed())) {
    case vkd::InputFileOpened::Opened: break;
    case vkd::InputFileOpened::NotAFile: vkd::ui::showMessage(texts::arquivoNaoComum); return;
    case vkd::InputFileOpened::Missing:
    case vkd::InputFileOpened::Unreadable: vkd::ui::showMessage(texts::arquivoNaoExiste); return;
    }
    // Every line is compared with the period: both dates first.
    const QDate from = dateOf(dat1), to = dateOf(dat2);
    if (!from.isValid() || !to.isValid()) {
        vkd::ui::showMessage(texts::informePeriodo);
        vkd::ui::returnFocus(dat1);
        return;
    }

    // The registries the lines are checked against, read once.
    QHash<QString, QString> suppliers;
    {
        // Code and name of every supplier are held in memory, so a file of thousands of lines
        // costs one query instead of one per line. The name also fills the NOME column.
        vkd::db::Query q;
        q.add(QStringLiteral("SELECT F_CO, F_NO FROM ESTFORNE"));
        q.open();
        for (; !q.eof(); q.next())
            suppliers.insert(q.fieldByName(QStringLiteral("F_CO")).asString(), q.fieldByName(QStringLiteral("F_NO")).asString());
    }
    QSet<QString> documents;
    // The separator keeps different pairs apart: supplier 12 with document 345 and supplier 123
    // with document 45 would both become 12345 without it.
    const auto documentKey = [](const QString& supplier, const QString& number) { return supplier + QChar(0x1f) + number; };
    {
        vkd::db::Query q;
        // The first instalment stands for the whole document, so one entry per document is enough
        // to recognise it as already registered for this company.
        q.add(QStringLiteral("SELECT D_FOR, D_DOC FROM VKDDOCUM WHERE D_EMP = :EMP AND D_PAR = 1"));
        q.bind(QStringLiteral("EMP"), empresa_atual.str());
        q.open();
        for (; !q.eof(); q.next())
            documents.insert(documentKey(q.fieldByName(QStringLiteral("D_FOR")).asString(), q.fieldByName(QStringLiteral("D_DOC")).asString()));
    }
    // The two functions refer to the local tables instead of copying them, so checks must not
    // outlive this method.
    file::Checks checks{empresa_atual.str(), from, to,
                        [&suppliers](const QString& s) { return suppliers.contains(s); },
                        [&documents, &documentKey](const QString& s, const QString& n) { return documents.contains(documentKey(s, n)); }};

    // Of a line only what the layout reads is held.
    while (const auto bytes = vkd::readLineStart(input, file::kReadWidth)) {
        // Latin-1 turns each byte into exactly one character, so positions in the string equal
        // byte positions in the file.
        const QString line = QString::fromLatin1(*bytes);
        const file::Outcome outcome = file::classify(line, checks);
        // Lines of other companies are skipped before counting and leave no trace in the totals.
        if (outcome.verdict == file::Verdict::OtherCompany) continue;
        count(op1);
        // A line outside the period counts as read but as neither accepted nor rejected, so the
        // totals need not add up. Of 10 lines, with 2 of another company, 3 out of range, 4
        // accepted and 1 rejected, the counters show 8, 4 and 1.
        switch (outcome.verdict) {
        case file::Verdict::OutOfRange:
        case file::Verdict::OtherCompany: break;
        case file::Verdict::Rejected:
            rejeitados->appendPlainText(file::shown(line) + outcome.reason);
            count(op3);
            break;
        case file::Verdict::Accepted: {
            const file::Invoice& i = outcome.invoice;
            count(op2);
            // A line of the file yields a single instalment, numbered 1, and takes its account
            // from the form, even when that is empty.
            addRow({i.supplier, suppliers.value(i.supplier), i.entered, i.emitted, i.due, i.value, i.number, 1,
                    con->text().trimmed()});
            break;
        }
        }
    }
}

void TT_importacaoNF::readStock() {
    struct Check {
        bool missing;
        const QString& message;
        QWidget* field;
    };
    // The order of the entries is the order of the prompts: the first missing item is reported,
    // gets the focus and ends the search.
    const Check checks[] = {
        {!dateOf(dat1).isValid() || !dateOf(dat2).isValid(), texts::informePeriodo, dat1},
        {tip->text().trimmed().isEmpty(), texts::informeTipo, tip},
        {con->text().trimmed().isEmpty(), texts::informeConta, con},
        {ban->text().trimmed().isEmpty(), texts::informeBanco, ban},
    };
    for (const Check& c : checks) {
        if (!c.missing) continue;
        vkd::ui::showMessage(c.message);
        vkd::ui::returnFocus(c.field);
        return;
    }

    // Invoices, their suppliers and instalments in one reading.
    vkd::db::Query q;
    // Both joins are LEFT joins so that no invoice is lost: one without a registered supplier
    // comes with an empty name, and one without instalments still comes as a single record with
    // V_SEQ null. An invoice with three instalments comes as three records, its own columns
    // repeated in each.
    q.add(QStringLiteral("SELECT E.D_FOR, F.F_NO, E.D_ENT, E.D_EMI, E.D_VEN, E.D_VAL, E.D_IPI, E.V_FRE, E.V_SEG,"));
    q.add(QStringLiteral("E.V_OUT, E.D_DES, E.D_DOC, E.D_CON, V.V_SEQ, V.V_VEN, V.V_VLR"));
    q.add(QStringLiteral("FROM ESTENTRA E LEFT JOIN ESTFORNE F ON F.F_CO = E.D_FOR"));
    q.add(QStringLiteral("LEFT JOIN EST_NF_VENCIMENTOS V ON V.V_EMP = E.D_EMP AND V.V_FOR = E.D_FOR AND V.V_DOC = E.D_DOC"));
    q.add(QStringLiteral("WHERE E.D_EMP = :EMP AND E.D_ALM = :ALM AND E.D_TIP = '0' AND E.D_ENT >= :D1 AND E.D_ENT <= :D2"));
    q.add(QStringLiteral("AND E.D_SIT = '0' ORDER BY E.D_EMP, E.D_ALM, E.D_TIP, E.D_FOR, E.D_DOC, V.V_SEQ"));
    q.bind(QStringLiteral("EMP"), empresa_atual.str())
        .bind(QStringLiteral("ALM"), warehouse())
        .bind(QStringLiteral("D1"), dateOf(dat1))
        .bind(QStringLiteral("D2"), dateOf(dat2));
    q.open();
    // A maximum of 0 would turn the bar into a busy indicator, so an empty result uses 1.
    status->setMaximum(std::max(1, q.rowCount()));
    int filled = 0;
    for (int n = 1; !q.eof(); q.next(), ++n) {
        const auto text = [&q](const char* name) { return q.fieldByName(QString::fromLatin1(name)).asString(); };
        const auto money = [&q](const char* name) { return q.fieldByName(QString::fromLatin1(name)).asMoney(); };
        import::Row r;
        r.supplier = text("D_FOR");
        r.name = text("F_NO");
        r.entered = q.fieldByName(QStringLiteral("D_ENT")).asDate();
        r.emitted = q.fieldByName(QStringLiteral("D_EMI")).asDate();
        r.document = text("D_DOC");
        // The invoice's own account wins; the one on the form fills in only where the invoice has
        // none.
        r.account = text("D_CON").trimmed().isEmpty() ? con->text().trimmed() : text("D_CON");
        // V_SEQ tells whether the join found an instalment. If so, due date, value and number are
        // the instalment's, not the invoice's.
        if (!q.fieldByName(QStringLiteral("V_SEQ")).isNull()) {
            r.due = q.fieldByName(QStringLiteral("V_VEN")).asDate();
            r.value = money("V_VLR");
            r.instalment = q.fieldByName(QStringLiteral("V_SEQ")).asInt();
        } else {
            r.due = q.fieldByName(QStringLiteral("D_VEN")).asDate();
            // With no instalments the total is built from the invoice: goods, IPI, freight,
            // insurance and other charges, less the discount. For example 1000 + 100 + 50 + 10 + 0
            // - 60 gives 1100 as one instalment.
            r.value = money("D_VAL") + money("D_IPI") + money("V_FRE") + money("V_SEG") + money("V_OUT") - money("D_DES");
            r.instalment = 1;
        }
        addRow(r);
        ++filled;
        status->setValue(n);
    }
    // The number counts grid rows, so an invoice in three instalments adds three. It is shown for
    // an empty result too, as 0.
    vkd::ui::showMessage(texts::totalEncontradas + QString::number(filled));
    status->setValue(0);
}

// --- Importing -------------------------------------------------------------

std::vector<import::Row> TT_importacaoNF::gridRows() const {
    std::vector<import::Row> rows;
    // Starts below the title row. Unused rows are recognised by their blank supplier and skipped,
    // so the result can be shorter than the grid.
    for (int row = 1; row < Lanca->rowCount(); ++row) {
        const QString supplier = Lanca->cell(L_FORNEC, row).trimmed();
        if (supplier.isEmpty()) continue;
        import::Row r;
        r.supplier = supplier;
        r.name = Lanca->cell(L_NOME, row);
        r.entered = gridDate(Lanca->cell(L_DIGITACAO, row));
        r.emitted = gridDate(Lanca->cell(L_EMISSAO, row));
        r.due = gridDate(Lanca->cell(L_VENCIMENTO, row));
        // Text that cannot be parsed becomes a zero amount, just as a bad instalment number
        // becomes 0 and a bad date an invalid one; the row is still passed on.
        r.value = Money::parse(Lanca->cell(L_VALOR, row).trimmed()).value_or(Money());
        r.document = Lanca->cell(L_DOCUMENTO, row).trimmed();
        r.instalment = Lanca->cell(L_PARC, row).trimmed().toInt();
        r.account = Lanca->cell(L_CONTA, row).trimmed();
        rows.push_back(r);
    }
    return rows;
}

void TT_importacaoNF::ProcessarClick() {
    // Guards calls that do not come from a click, as the button's state is what records that there
    // are rows waiting to be imported.
    if (!Processar->isEnabled()) return;
    const std::vector<import::Row> rows = gridRows();
    import::Settings settings;
    settings.source = fromText() ? import::Source::TextFile : import::Source::Stock;
    // Company, warehouse, type and bank are taken as they stand now, not as they stood at the
    // search.
    settings.company = empresa_atual.str();
    settings.warehouse = warehouse();
    settings.type = tip->text().trimmed();
    settings.bank = ban->text().trimmed();
    // The user comes from the main menu when there is one, otherwise from the session's current
    // user.
    settings.user = MenuPrinc ? MenuPrinc->cod_usu->text().trimmed() : usuario_atual.trimmed();
    status->setMaximum(std::max(1, int(rows.size())));
    import::Summary summary;
    {
        // One transaction spans the whole run. Refused rows come back in the summary and do not
        // prevent the commit, while an exception leaves the block before reaching it.
        vkd::db::Transaction tx;
        int done = 0;
        // Called with each statement reported by the import, while the transaction is still open:
        // it records the statement in the audit trail and moves the bar on by one.
        summary = import::importRows(vkd::db::mainConnection(), rows, settings, [this, &done](const QString& statement) {
            vkd::payables::auditWrite(QStringLiteral("VKDDOCUM"), op_inclusao, statement);
            status->setValue(++done);
        });
        tx.commit();
    }
    status->setValue(0);
    // The rows sent are written (or refused): a second run would only send them again.
    Processar->setEnabled(false);
    QStringList lines{texts::fimProcesso};
    // The success line appears only when no row was refused. The totals follow in either case,
    // then the refusals, one per line.
    if (summary.failures.isEmpty()) lines << QStringLiteral("Importação realizada com sucesso !");
    lines << texts::importadas(summary.imported, int(summary.failures.size()));
    lines << summary.failures;
    vkd::ui::showMessage(lines.join(QLatin1Char('\n')));
}
