/*
 * Edits the accounts in VKDCONTA, with their daily forecasts in VKDCONTA_PREVISTO and their
 * bookkeeping links on a separate page. A lookup runs through loadRecord() and the hooks around
 * it, which fill the fields, hand the account to the associations page and read the pressed
 * month's forecast. A change is checked against the movements in validate() and again in
 * updateRecord() once the row is locked. The forecast group is shown just while changing is
 * allowed, and its month is written together with the account.
 */
#include "masterdata/Contas.h"

#include "masterdata/AccountType.h"
#include "masterdata/AssociationPage.h"
#include "masterdata/InUse.h"
#include "masterdata/LookupCallers.h"
#include "masterdata/Mensagens.h"
#include "masterdata/RegistryHold.h"
#include "masterdata/Widgets.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/ui/MessageService.h"
#include "shell/CharEdit.h"
#include "shell/CurrencyEdit.h"
#include "shell/Generic.h"
#include "shell/Inteiro.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <stdexcept>

using namespace vkd::masterdata;
using vkd::Money;

namespace {

const QString kTable = QStringLiteral("VKDCONTA");
const QString kForecasts = QStringLiteral("VKDCONTA_PREVISTO");
// Bound as C_EM and CP_EMP in the reads and writes of accounts and forecasts here, so these do not
// depend on the current company.
const QString kChart = QStringLiteral("001");

// Padded to two digits: day 7 is CP_V07.
QString dayColumn(int day) { return QStringLiteral("CP_V%1").arg(day, 2, 10, QLatin1Char('0')); }
// The first month has no number: month 1 is C_PR, month 2 is C_PR2 and month 12 is C_PR12.
QString monthColumn(int month) { return month == 1 ? QStringLiteral("C_PR") : QStringLiteral("C_PR%1").arg(month); }

// "0" checks the first button of a pair, any other code the second.
void showPair(QRadioButton* first, QRadioButton* second, const QString& code) {
    (code == QLatin1String("0") ? first : second)->setChecked(true);
}
// Looks at the first button alone, so a pair with neither button checked is written as "1".
QString pairCode(const QRadioButton* first) { return first->isChecked() ? QStringLiteral("0") : QStringLiteral("1"); }

// Shows `value`, also over a text typed and not yet read.
void showMoney(TCurrencyEdit* edit, Money value) {
    edit->setText(value.format(edit->DisplayFormat()));
    edit->setValue(value);
}

// Hands the new buttons back through `first` and `second`, which are members of the form. A group
// box per pair matters: radio buttons exclude one another within one parent, so pairs sharing a
// parent would uncheck each other.
QGroupBox* pairGroup(const QString& title, QRadioButton*& first, const char* firstName, const QString& firstText,
                     QRadioButton*& second, const char* secondName, const QString& secondText, QWidget* parent) {
    QGroupBox* g = group(title, parent);
    first = named(new QRadioButton(firstText, g), firstName);
    second = named(new QRadioButton(secondText, g), secondName);
    auto* l = new QHBoxLayout(g);
    l->addWidget(first);
    l->addWidget(second);
    l->addStretch(1);
    return g;
}

AssociationPage::Account account(const char* name, const QString& captionText, const char* panel, const char* column,
                                 const QString& title, QChar letter) {
    AssociationPage::Account a;
    a.name = QString::fromLatin1(name);
    a.caption = captionText;
    a.panelName = QString::fromLatin1(panel);
    a.column = QString::fromLatin1(column);
    a.gridTitle = title;
    a.letter = letter;
    a.notFound = msg::ContaNaoEncontrada;
    a.refused = msg::ContaNaoPermiteLancamento;
    a.box = vkd::ui::MessageKind::Error;
    return a;
}

AssociationPage::Definition associations() {
    AssociationPage::Definition s;
    s.table = QStringLiteral("VKDCONTA_ASSOC");
    s.ownerColumn = QStringLiteral("CA_CON");
    s.planColumn = QStringLiteral("CA_PCO");
    s.planLetter = u'B';
    // The order counts: the constructor takes ctb1 from position 0 and ctb2 from position 1, and
    // ctb1Exit() and ctb2Exit() pass the same positions.
    s.accounts = {account("ctb1", QStringLiteral("Conta de Provisão:"), "c1", "CA_CON1", QStringLiteral("PROVISÃO"), u'B'),
                  account("ctb2", QStringLiteral("Conta de Pagto:"), "c2", "CA_CON2", QStringLiteral("PAGAMENTO"), u'C')};
    s.speaks = AssociationPage::Speaks::Always;
    s.planFallsBackToCompany = true;
    s.reportsSuccess = true;
    return s;
}

}  // namespace

// The pages come first because they create the buttons and boxes that the code helpers and
// handlers below need. months_ is made in the initializer list, since forecastPage() adds its
// buttons to it.
TT_contas::TT_contas(QWidget* parent)
    : RegistryForm(QStringLiteral("T_contas"), QStringLiteral("Cadastro de Contas"),
                   {.includeClears = false, .deleteClears = true}, parent),
      Ecodi(named(new TTextEdit(this), "Ecodi")),
      BitBtn2(speedButton(QStringLiteral("Consulta Contas"), this)),
      Edesc(named(new QLineEdit(this), "Edesc")),
      paginas(named(new QTabWidget(this), "paginas")),
      months_(new QButtonGroup(this)) {
    Edesc->setMaxLength(40);
    paginas->addTab(identificationPage(), QStringLiteral("Identificação"));
    paginas->addTab(forecastPage(), QStringLiteral("Previstos"));
    associacoes = new AssociationPage(associations(), paginas);
    paginas->addTab(associacoes, QStringLiteral("Associações"));
    // These three fields belong to the associations page; the form keeps pointers to them to load
    // and save the account's own C_CTB1 and C_CTB2.
    pco = associacoes->pco;
    ctb1 = associacoes->accounts[0].field;
    ctb2 = associacoes->accounts[1].field;

    QGroupBox* identity = group(QStringLiteral(" Identificação "), this);
    auto* top = new QFormLayout(identity);
    top->addRow(QStringLiteral("Código:"), inRow({Ecodi, BitBtn2}));
    top->addRow(QStringLiteral("Descrição:"), Edesc);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(identity);
    layout->addWidget(paginas);
    layout->addLayout(buttonRow());
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setKeyField(Ecodi);

    type_ = std::make_unique<RadioCodes>(std::vector<std::pair<QRadioButton*, QString>>{
        {tip1, QStringLiteral("1")}, {tip2, QStringLiteral("2")}, {tip3, QStringLiteral("3")}});
    // Paired by position with the items of tip4: the blank item is N, "Inversão 1" is S and
    // "Inversão 2" is T.
    inversion_ = std::make_unique<ComboCodes>(tip4, QStringList{QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("T")});
    // With nothing chosen and nothing stored, "0" is written. A stored "0" matches no item, shows
    // no choice and is written back as "0".
    balance_ = std::make_unique<ComboCodes>(
        balanco, QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")},
        QStringLiteral("0"));
    // The box is still empty here. That works because the prefix is read from the item text on
    // use, after prepareShowing() has filled the list.
    grouper_ = std::make_unique<ComboCodes>(ComboCodes::byPrefix(disponibilidade, 5));

    onExit(Ecodi, [this] { EcodiExit(); });
    setLookupButton(BitBtn2, [this] { BitBtn2Click(); });
    setLookup(Ecodi, [this] { BitBtn2Click(); });
    LookupCallers::registerCaller(QStringLiteral("T_contas2"), u'A', Ecodi, [this] { EcodiExit(); }, Edesc);
    // clicked comes from the user's clicks and not from setChecked(), so code that selects a type
    // must set the visibility of tip4 itself.
    for (QRadioButton* t : {tip1, tip2, tip3}) on(t, &QRadioButton::clicked, [this] { tip1Click(); });
    for (QToolButton* m : mes) on(m, &QToolButton::clicked, [this] { mes1Click(); });
    // Comes after the helpers and the associations page exist, because clearFields() uses both.
    clearFields();
    Habilita_Botoes(false, false, false);
}

TT_contas::~TT_contas() = default;

QWidget* TT_contas::identificationPage() {
    auto* page = new QWidget(paginas);
    auto* grid = new QGridLayout(page);
    grid->addWidget(pairGroup(QStringLiteral(" Quanto ao uso... "), geral, "geral", QStringLiteral("Uso Geral"), restrito,
                              "restrito", QStringLiteral("Restrito"), page),
                    0, 0);
    QGroupBox* summary = group(QStringLiteral(" Quanto ao Resumo do Caixa... "), page);
    e_sim = named(new QRadioButton(QStringLiteral("Emissão Normal"), summary), "e_sim");
    e_nao = named(new QRadioButton(QStringLiteral("Não Emite"), summary), "e_nao");
    cod2 = named(new QLineEdit(summary), "cod2");
    cod2->setMaxLength(5);
    seq = named(new TIntEdit(summary), "seq");
    cod2->setMinimumWidth(60);
    seq->setMinimumWidth(60);
    // The code and the order under the choice: in one line the page is
    // wider than a screen of 1024 pixels.
    auto* summaryLayout = new QVBoxLayout(summary);
    summaryLayout->addLayout(inRow({e_sim, e_nao}));
    summaryLayout->addLayout(inRow({caption(QStringLiteral("Código para o Resumo do Caixa:"), summary), cod2,
                                    caption(QStringLiteral("Ordem de Apresentação:"), summary), seq}));
    grid->addWidget(summary, 0, 1);
    grid->addWidget(pairGroup(QStringLiteral(" Atualiza Saldo Bancário ? "), s_sim, "s_sim", QStringLiteral("Sim"), s_nao,
                              "s_nao", QStringLiteral("Não"), page),
                    1, 0);
    QGroupBox* type = group(QStringLiteral(" Tipo "), page);
    tip1 = named(new QRadioButton(QStringLiteral("Receita Operacional"), type), "tip1");
    tip2 = named(new QRadioButton(QStringLiteral("Receita Não Operacional"), type), "tip2");
    tip3 = named(new QRadioButton(QStringLiteral("Despesa"), type), "tip3");
    tip4 = named(new QComboBox(type), "tip4");
    tip4->addItems({QString(), QStringLiteral("Inversão 1"), QStringLiteral("Inversão 2")});
    auto* typeLayout = new QHBoxLayout(type);
    for (QWidget* w : {static_cast<QWidget*>(tip1), static_cast<QWidget*>(tip2), static_cast<QWidget*>(tip3),
                       static_cast<QWidget*>(tip4)})
        typeLayout->addWidget(w);
    grid->addWidget(type, 1, 1);
    grid->addWidget(pairGroup(QStringLiteral(" Integra em Contab. qdo banco for Caixa "), int_sim, "int_sim",
                              QStringLiteral("Sim"), int_nao, "int_nao", QStringLiteral("Não"), page),
                    2, 0);
    QGroupBox* balance = group(QStringLiteral(" Grupo (Balancete)"), page);
    balanco = named(new QComboBox(balance), "balanco");
    balanco->addItems({QStringLiteral("Receita Operacional"), QStringLiteral("Receita (complementares)"),
                       QStringLiteral("Receita Não Operacional"), QStringLiteral("Despesas")});
    (new QHBoxLayout(balance))->addWidget(balanco);
    grid->addWidget(balance, 2, 1);
    QGroupBox* availability = group(QStringLiteral(" Grupo (Disponibilidade)"), page);
    disponibilidade = named(new QComboBox(availability), "disponibilidade");
    (new QHBoxLayout(availability))->addWidget(disponibilidade);
    grid->addWidget(availability, 3, 1);
    grid->addWidget(pairGroup(QStringLiteral("Partifica do Relatorio de Despesas"), des_sim, "des_sim",
                              QStringLiteral("Sim"), des_nao, "des_nao", QStringLiteral("Não"), page),
                    3, 0);
    sin_ana = named(new QComboBox(page), "sin_ana");
    sin_ana->addItems({QStringLiteral("Sintética"), QStringLiteral("Analítica")});
    // Fixed on "Analítica", disabled and hidden; columns() writes its first letter, so C_SIN_ANA
    // becomes "A".
    sin_ana->setCurrentIndex(1);
    sin_ana->setEnabled(false);
    sin_ana->hide();
    return page;
}

QWidget* TT_contas::forecastPage() {
    auto* page = new QWidget(paginas);
    auto* layout = new QVBoxLayout(page);
    grupo_previsto = named(group(QStringLiteral(" Previstos "), page), "grupo_previsto");
    auto* forecast = new QVBoxLayout(grupo_previsto);
    auto* monthRow = new QHBoxLayout;
    const char* names[] = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun", "Jul", "Ago", "set", "Out", "Nov", "Dez"};
    for (int i = 0; i < 12; ++i) {
        mes[size_t(i)] = new QToolButton(grupo_previsto);
        mes[size_t(i)]->setObjectName(QStringLiteral("mes%1").arg(i + 1));
        mes[size_t(i)]->setText(QString::fromLatin1(names[i]));
        mes[size_t(i)]->setCheckable(true);
        // The button id is the month number, from 1 to 12, and pressedMonth() builds the column
        // value from it.
        months_->addButton(mes[size_t(i)], i + 1);
        monthRow->addWidget(mes[size_t(i)]);
    }
    months_->setExclusive(true);
    mes[0]->setChecked(true);
    forecast->addLayout(monthRow);
    auto* days = new QGridLayout;
    for (int d = 0; d < 31; ++d) {
        v[size_t(d)] = new TCurrencyEdit(grupo_previsto);
        v[size_t(d)]->setObjectName(QStringLiteral("v%1").arg(d + 1));
        // Eleven days to a column pair, caption then field: day 12 has d = 11 and starts the
        // second pair at row 0, columns 2 and 3; day 31 lands at row 8, columns 4 and 5.
        days->addWidget(caption(QStringLiteral("%1").arg(d + 1, 2, 10, QLatin1Char('0')), grupo_previsto), d % 11,
                        (d / 11) * 2);
        days->addWidget(v[size_t(d)], d % 11, (d / 11) * 2 + 1);
    }
    forecast->addLayout(days);
    layout->addWidget(grupo_previsto);

    // Carried through unchanged: no form of the module edits them.
    QGroupBox* yearly = group(QStringLiteral(" Previstos no Ano "), page);
    auto* yearlyLayout = new QFormLayout(yearly);
    const char* monthNames[] = {"Janeiro:", "Fevereiro:", "Março:",    "Abril:",   "Maio:",     "Junho:",
                                "Julho:",   "Agosto:",    "Setembro:", "Outubro:", "Novembro:", "Dezembro:"};
    for (int i = 0; i < 12; ++i) {
        valor[size_t(i)] = new TCurrencyEdit(yearly);
        valor[size_t(i)]->setObjectName(QStringLiteral("valor%1").arg(i + 1));
        // Read as UTF-8 because of "Março"; the short names above are plain ASCII, so Latin-1
        // serves there.
        yearlyLayout->addRow(QString::fromUtf8(monthNames[i]), valor[size_t(i)]);
    }
    yearly->hide();
    QGroupBox* values = group(QStringLiteral(" Previstos no Ano "), page);
    auto* valuesLayout = new QFormLayout(values);
    valor100 = named(new TCurrencyEdit(values), "valor100");
    valor200 = named(new TCurrencyEdit(values), "valor200");
    valuesLayout->addRow(QStringLiteral("Valor 1:"), valor100);
    valuesLayout->addRow(QStringLiteral("Valor 2:"), valor200);
    values->hide();
    layout->addWidget(yearly);
    layout->addWidget(values);
    layout->addStretch(1);
    return page;
}

// Ties the forecast group to the right to change. An account being included has no visible
// forecast, and loadForecast() uses this hidden state as its signal not to read.
void TT_contas::Habilita_Botoes(bool incluir, bool excluir, bool alterar) {
    RegistryForm::Habilita_Botoes(incluir, excluir, alterar);
    grupo_previsto->setHidden(!alterar);
}

void TT_contas::EcodiExit() { keyExit(); }

void TT_contas::BitBtn2Click() { openLookup(QStringLiteral("T_contas2"), u'A', this); }

// The inversion applies to the expense type, so its box is shown with tip3 alone.
void TT_contas::tip1Click() { tip4->setVisible(tip3->isChecked()); }

void TT_contas::ctb1Exit(QObject* sender) { associacoes->accountExit(0, sender); }

void TT_contas::ctb2Exit(QObject* sender) { associacoes->accountExit(1, sender); }

QString TT_contas::pressedMonth() const {
    // The group answers -1 when no button is checked, which becomes January: -1 gives "01" and 3
    // gives "03".
    return QStringLiteral("%1").arg(std::max(1, months_->checkedId()), 2, 10, QLatin1Char('0'));
}

void TT_contas::prepareShowing() {
    // The limits are set at showing time, from the lengths the masks have then.
    Ecodi->setMaxLength(mascara_conta.size());
    ctb1->setMaxLength(mascara_conta_contabil.size());
    ctb2->setMaxLength(mascara_conta_contabil.size());
    paginas->setCurrentIndex(0);
    // Filled once and kept for later showings. The code must stand first in the text, since
    // grouper_ takes the first five characters as the code.
    if (disponibilidade->count() == 0) {
        vkd::db::Query q;
        q.add(QStringLiteral("SELECT AC_COD, AC_DES FROM VKDAGRUPACONTAS ORDER BY AC_COD"));
        q.open();
        for (; !q.eof(); q.next())
            disponibilidade->addItem(q.fieldByName(QStringLiteral("AC_COD")).asString() + QStringLiteral("  ") +
                                     q.fieldByName(QStringLiteral("AC_DES")).asString());
        // Adding the first item to an empty box selects it; without this, the first grouper would
        // pass validate() without having been chosen.
        grouper_->reset(-1);
    }
    Ecodi->setFocus();
}

QString TT_contas::keyText() const { return Ecodi->text(); }

// Detaches the associations page from the previous account, so its grid does not stay open under a
// key that is about to change. afterLookup() attaches the new one.
void TT_contas::beforeLookup() {
    grouper_->reset(-1);
    associacoes->closeGrid();
    associacoes->setOwner(QString(), false);
}

// Returns false before touching a field when the account does not exist.
bool TT_contas::loadRecord(const QString& key) {
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT * FROM VKDCONTA WHERE C_EM = :EMP AND C_CO = :COD"));
    q.bind(QStringLiteral("EMP"), kChart).bind(QStringLiteral("COD"), key);
    q.open();
    if (q.eof()) return false;
    auto field = [&q](const QString& name) { return q.fieldByName(name); };
    auto text = [&field](const char* name) { return field(QString::fromLatin1(name)).asString(); };
    Edesc->setText(text("C_DE"));
    // Month m sits in valor[m - 1]; monthColumn() deals with the unnumbered first column.
    for (int m = 1; m <= 12; ++m) valor[size_t(m - 1)]->setValue(field(monthColumn(m)).asMoney());
    valor100->setValue(field(QStringLiteral("C_VLR1")).asMoney());
    valor200->setValue(field(QStringLiteral("C_VLR2")).asMoney());
    showPair(geral, restrito, text("C_US"));
    showPair(e_sim, e_nao, text("C_RE"));
    showPair(s_sim, s_nao, text("C_SN"));
    showPair(int_sim, int_nao, text("C_INTEGRA"));
    showPair(des_sim, des_nao, text("C_RELAT_DESP"));
    ctb1->setText(text("C_CTB1"));
    ctb2->setText(text("C_CTB2"));
    type_->show(text("C_TIPO"));
    // Showing the type sends no click, so the visibility of the inversion box is brought in line
    // here.
    tip1Click();
    inversion_->show(text("C_INV"));
    balance_->show(text("C_BALANCO"));
    cod2->setText(text("C_COD2"));
    seq->setValue(field(QStringLiteral("C_SEQ")).asInt());
    grouper_->show(text("C_AGRUP"));
    // Run once both account texts are set. The form passes itself as the sender, which tells these
    // calls apart from ones with another sender.
    ctb1Exit(this);
    ctb2Exit(this);
    return true;
}

void TT_contas::recordLoaded() {
    // Chosen after the account exits, which may have moved the focus.
    loadForecast();
}

void TT_contas::recordNotFound() {
    Edesc->clear();
    // The description is given the focus for a new account, and the first page is brought forward
    // with it.
    paginas->setCurrentIndex(0);
    Edesc->setFocus();
}

void TT_contas::afterLookup() {
    // The owner is set before the grid is loaded. The second argument is true for an account found
    // in the table, not for a code that is still new.
    associacoes->setOwner(loadedKey(), state() == State::Loaded);
    associacoes->loadGrid();
}

// The button is already checked when clicked arrives, so pressedMonth() gives the new month. The
// 31 fields hold one month at a time and are overwritten with the new month's values.
void TT_contas::mes1Click() { loadForecast(); }

void TT_contas::loadForecast() {
    // isHidden() tells whether the group itself was hidden. isVisible() would also be false while
    // another tab is in front, and the forecast would then not be read.
    if (grupo_previsto->isHidden()) return;
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT * FROM VKDCONTA_PREVISTO WHERE CP_EMP = :EMP AND CP_COD = :COD AND CP_MES = :MES"));
    q.bind(QStringLiteral("EMP"), kChart).bind(QStringLiteral("COD"), loadedKey()).bind(QStringLiteral("MES"), pressedMonth());
    q.open();
    for (int d = 1; d <= 31; ++d) showMoney(v[size_t(d - 1)], q.fieldByName(dayColumn(d)).asMoney());
}

bool TT_contas::validate(Write write) {
    // A stored grouper that matches no item also leaves the index at -1, so such an account cannot
    // be saved until a listed grouper is chosen.
    if (disponibilidade->currentIndex() < 0) {
        vkd::ui::showMessage(msg::DefinaAgrupador);
        disponibilidade->setFocus();
        return false;
    }
    // Gives the refusal before anything is written. It does not replace the check in
    // updateRecord(), since a movement may be posted between the two.
    if (write == Write::Change) {
        if (const QString refusal = changeRefusal(); !refusal.isEmpty()) {
            vkd::ui::showMessage(refusal);
            return false;
        }
    }
    for (const TTextEdit* account : {ctb1, ctb2}) {
        // Trimmed as columns() does, so the length tested is the length that would be stored. Both
        // accounts are measured against the width of the first definition.
        const QString code = account->text().trimmed();
        if (code.size() > associacoes->definition().accounts.front().width) {
            vkd::ui::showMessage(msg::codigoMaiorQueOCampo(code, associacoes->definition().accounts.front().width));
            return false;
        }
    }
    return true;
}

// The values shared by insert and update. The key columns are left out: insertRecord() puts them
// in front and updateRecord() passes them as the condition. A field added to the form needs its
// column here as well as in loadRecord().
Columns TT_contas::columns() const {
    Columns c{{QStringLiteral("C_DE"), Edesc->text()},
              {QStringLiteral("C_PR"), valor[0]->Value()},
              {QStringLiteral("C_US"), pairCode(geral)},
              {QStringLiteral("C_RE"), pairCode(e_sim)},
              {QStringLiteral("C_SN"), pairCode(s_sim)},
              {QStringLiteral("C_CTB1"), ctb1->text().trimmed()},
              {QStringLiteral("C_CTB2"), ctb2->text().trimmed()},
              {QStringLiteral("C_TIPO"), type_->code()},
              {QStringLiteral("C_INV"), inversion_->code()}};
    for (int m = 2; m <= 12; ++m) c.push_back({monthColumn(m), valor[size_t(m - 1)]->Value()});
    c.insert(c.end(), {{QStringLiteral("C_VLR1"), valor100->Value()},
                       {QStringLiteral("C_VLR2"), valor200->Value()},
                       {QStringLiteral("C_INTEGRA"), pairCode(int_sim)},
                       {QStringLiteral("C_BALANCO"), balance_->code()},
                       {QStringLiteral("C_SIN_ANA"), sin_ana->currentText().left(1)},
                       {QStringLiteral("C_AGRUP"), grouper_->code()},
                       {QStringLiteral("C_COD2"), cod2->text()},
                       {QStringLiteral("C_SEQ"), seq->Value()},
                       {QStringLiteral("C_RELAT_DESP"), pairCode(des_sim)}});
    return c;
}

void TT_contas::insertRecord() {
    // Writes the account row alone. The forecast gets its first row when the account is later
    // changed, through Grava_Previsto().
    Columns row{{QStringLiteral("C_EM"), kChart}, {QStringLiteral("C_CO"), loadedKey()}};
    const Columns rest = columns();
    row.insert(row.end(), rest.begin(), rest.end());
    insertRow(kTable, row);
}

// The movements of an account went to the deposits or the withdrawals by its
// type, and the book reads that type back to take them out again and to
// recount them: a type that would send them to the other column waits until
// no movement names the account. The availability takes out only movements
// of an account that moves the bank balance: the account keeps moving it
// while a movement names it, or that movement could never be taken out.
QString TT_contas::changeRefusal() const {
    // Compares the stored row, read afresh, with the choices on the form. A row that no longer
    // exists gives no refusal here; updateRecord() notices it when its lock finds nothing.
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT C_TIPO, C_SN FROM VKDCONTA WHERE C_EM = :EMP AND C_CO = :COD"));
    q.bind(QStringLiteral("EMP"), kChart).bind(QStringLiteral("COD"), loadedKey());
    q.open();
    if (q.eof()) return {};
    const bool typeMoves = !sameColumnFamily(q.fieldByName(QStringLiteral("C_TIPO")).asString(), type_->code());
    // One direction counts: a stored "0" with s_sim unchecked would stop the balance updates.
    // Going from "1" to "0" starts them and is not held back.
    const bool stopsMovingBalance =
        q.fieldByName(QStringLiteral("C_SN")).asString().trimmed() == QLatin1String("0") && pairCode(s_sim) != "0";
    // The movements are searched only if one of the two changes is wanted, so other edits skip
    // that query.
    if (!typeMoves && !stopsMovingBalance) return {};
    const QStringList uses =
        usesFound({{QStringLiteral("VKDCAIXA"), {{QStringLiteral("M_CON"), loadedKey()}}, msg::UsoMovimentos}});
    if (uses.isEmpty()) return {};
    // When both changes are wanted at once, the message about the type is the one given.
    return typeMoves ? msg::contaNaoMudaTipo(loadedKey(), uses) : msg::contaNaoDeixaDeAtualizar(loadedKey(), uses);
}

// Returns the number of account rows changed; 0 means the row was gone and nothing was written.
int TT_contas::updateRecord() {
    const Columns key{{QStringLiteral("C_EM"), kChart}, {QStringLiteral("C_CO"), loadedKey()}};
    // The row first, then its movements: a posting that holds the account
    // (read under a share lock) has its movement counted here once it
    // commits, and one that comes after this waits and reads the new type.
    if (lockRows(kTable, QStringLiteral("C_TIPO"), key) == 0) return 0;
    // The same test as in validate(), now with the row locked. Throwing leaves before the update,
    // so neither the account nor its forecast is written.
    if (const QString refusal = changeRefusal(); !refusal.isEmpty()) throw std::runtime_error(refusal.toStdString());
    const int changed = updateRows(kTable, columns(), key);
    // The forecast follows the account row and is skipped when no row changed, which avoids
    // forecasts for an account that is not there.
    if (changed > 0) Grava_Previsto();
    return changed;
}

void TT_contas::Grava_Previsto() {
    // Update the month's row; insert it only when there is none. An error is
    // an error, never taken for "the row exists".
    Columns values;
    for (int d = 1; d <= 31; ++d) values.push_back({dayColumn(d), v[size_t(d - 1)]->Value()});
    // One row per account and month: with March pressed, CP_MES is "03" and the other months' rows
    // stay as they are.
    const Columns key{{QStringLiteral("CP_EMP"), kChart},
                      {QStringLiteral("CP_COD"), loadedKey()},
                      {QStringLiteral("CP_MES"), pressedMonth()}};
    if (updateRows(kForecasts, values, key) > 0) return;
    // The insert needs the key as columns too, so it is joined with the same 31 values the update
    // tried.
    Columns row = key;
    row.insert(row.end(), values.begin(), values.end());
    insertRow(kForecasts, row);
}

bool TT_contas::lockRecord() {
    return lockForDelete(vkd::db::mainConnection(), kTable,
                         {{QStringLiteral("C_EM"), kChart}, {QStringLiteral("C_CO"), loadedKey()}});
}

// The account's own forecasts go with it; what else names it keeps it.
QString TT_contas::deleteRefusal() const {
    const QString code = loadedKey();
    // The conditions hold the account code alone, with no company. The associations made on this
    // form's own page count as uses, so they have to be removed before the account can go. An
    // empty answer means nothing listed here names it.
    const QStringList uses = usesFound({
        {QStringLiteral("VKDCAIXA"), {{QStringLiteral("M_CON"), code}}, msg::UsoMovimentos},
        {QStringLiteral("VKDDOCUM"), {{QStringLiteral("D_CON"), code}}, msg::UsoDocumentos},
        {QStringLiteral("VKDRECINT"), {{QStringLiteral("RI_CON"), code}}, msg::UsoRecebimentos},
        {QStringLiteral("ESTENTRA"), {{QStringLiteral("D_CON"), code}}, msg::UsoNotasFiscais},
        {QStringLiteral("ESTFORNE"), {{QStringLiteral("F_DESP"), code}}, msg::UsoFornecedores},
        {QStringLiteral("VKDCONTA_ASSOC"), {{QStringLiteral("CA_CON"), code}}, msg::UsoAssociacoes},
    });
    return uses.isEmpty() ? QString() : msg::contaEmUso(code, uses);
}

void TT_contas::deleteRecord() {
    // The condition leaves out the month, so the forecasts of every month go, and they go before
    // the account they belong to.
    deleteRows(kForecasts, {{QStringLiteral("CP_EMP"), kChart}, {QStringLiteral("CP_COD"), loadedKey()}});
    deleteRows(kTable, {{QStringLiteral("C_EM"), kChart}, {QStringLiteral("C_CO"), loadedKey()}});
}

// Back to a blank account: the page is detached first, as in beforeLookup(), then the fields take
// their starting values. The constructor calls this too, so whatever it touches must exist by
// then.
void TT_contas::clearFields() {
    grouper_->reset(-1);
    associacoes->closeGrid();
    associacoes->setOwner(QString(), false);
    Ecodi->clear();
    Edesc->clear();
    for (TCurrencyEdit* e : valor) showMoney(e, Money());
    showMoney(valor100, Money());
    showMoney(valor200, Money());
    for (TCurrencyEdit* e : v) showMoney(e, Money());
    // The first button of each pair stands for "0", so a new account starts with "0" in those five
    // columns.
    for (QRadioButton* b : {geral, e_sim, s_sim, int_sim, des_sim}) b->setChecked(true);
    type_->reset(tip1);
    associacoes->clear(true);
    cod2->clear();
    seq->setValue(0);
    // No group is chosen for a new account, and balance_ then writes "0".
    balance_->reset(-1);
    // The type was just set back to tip1, where the inversion does not apply; no click reports
    // that, so the box is hidden directly.
    tip4->hide();
}
