/*
 * Builds the entry form for payable documents and runs its field exits, look-ups and resets. The
 * current company with the supplier, number and instalment on the form makes the key: ndocumExit
 * searches for that row, keeps it in loaded_, fills the fields and runs the type, account and bank
 * exits for their descriptions. Habilita_Botoes then turns the outcome into the buttons that can
 * be clicked, so a changed key has to pass through ndocumExit again. FormActivate refreshes the
 * company data at each activation but prepares the form only on a new showing. LimparClick takes
 * fields, grids and loaded state back to the start together.
 */
#include "payables/Docum.h"

#include "shell/CompanyChoice.h"
#include "payables/CodeChecks.h"
#include "ledger/DocumentRows.h"
#include "masterdata/Widgets.h"
#include "payables/FormHelpers.h"
#include "payables/LinhaDigitavel.h"
#include "payables/PayablesTexts.h"
#include "payables/UserAccounts.h"
#include "platform/db/Query.h"
#include "platform/grid/StringGrid.h"
#include "platform/ui/ExitRule.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/MessageService.h"
#include "shell/CharEdit.h"
#include "shell/CurrencyEdit.h"
#include "shell/Data.h"
#include "shell/FormOpening.h"
#include "shell/Generic.h"
#include "shell/Inteiro.h"
#include "shell/LookupCallers.h"
#include "shell/UpperCaseEdit.h"
#include "shell/Vkd.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using vkd::grid::GridColumn;

using vkd::Money;
using vkd::masterdata::descriptionPanel;
using vkd::masterdata::named;
using vkd::masterdata::setMoney;
using vkd::masterdata::speedButton;
using vkd::shell::CallerAnswer;
using vkd::shell::LookupCallers;
using vkd::shell::LookupChoice;
namespace texts = vkd::payables::texts;
using vkd::payables::checkBank;
using vkd::payables::checkExpenseAccount;
using vkd::payables::showCheck;

namespace {

// The masks of the five fields of a collection bill's typeable line.
const QString kBarMasks[5] = {QStringLiteral("99999.99999;1; "), QStringLiteral("99999.999999;1; "),
                              QStringLiteral("99999.999999;1; "), QStringLiteral("9;1; "),
                              QStringLiteral("99999999999999;1; ")};

// Auto-default is off because in a dialog such a button would answer the Enter key, which on this
// form moves from field to field.
QPushButton* pushButton(const char* name, const QString& text, QWidget* parent) {
    auto* b = named(new QPushButton(text, parent), name);
    b->setAutoDefault(false);
    return b;
}

// Amounts that are loaded or computed, not typed: without focus they are passed over by Enter, Tab
// and the mouse alike.
TCurrencyEdit* readOnlyMoney(const char* name, QWidget* parent) {
    auto* e = named(new TCurrencyEdit(parent), name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

}  // namespace

using vkd::payables::dateOf;
using vkd::payables::dateText;

// The order matters. The builders create the widgets, connectHandlers and registerLookupAnswers
// use them, and LimparClick comes last because it touches widgets of every builder, the instalment
// panel included.
TT_docum::TT_docum(QWidget* parent) : vkd::ui::Form(parent) {
    setObjectName(QStringLiteral("T_docum"));
    setWindowTitle(texts::tituloDocum);
    setWindowFlag(Qt::WindowStaysOnTopHint);

    auto* layout = new QVBoxLayout(this);
    todas_as_empresas = named(new QComboBox(this), "todas_as_empresas");
    todas_as_empresas->setFocusPolicy(Qt::ClickFocus);
    layout->addWidget(todas_as_empresas);
    layout->addWidget(buildIdentification());
    auto* middle = new QHBoxLayout;
    middle->addWidget(buildDates());
    middle->addWidget(buildReference(), 1);
    layout->addLayout(middle);
    layout->addWidget(buildPages(), 1);

    parcelar = pushButton("parcelar", texts::parcelar, this);
    Incluir = pushButton("Incluir", QStringLiteral("&Incluir"), this);
    Excluir = pushButton("Excluir", QStringLiteral("&Excluir"), this);
    Alterar = pushButton("Alterar", QStringLiteral("&Alterar"), this);
    Limpar = pushButton("Limpar", QStringLiteral("&Limpar"), this);
    Sair = pushButton("Sair", QStringLiteral("&Sair"), this);
    // Click focus keeps these three out of the keyboard path, so Enter runs from the last field to
    // Incluir and Alterar and not onto a button that deletes, clears or closes.
    for (QPushButton* b : {Excluir, Limpar, Sair}) b->setFocusPolicy(Qt::ClickFocus);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(parcelar);
    buttons->addStretch(1);
    for (QPushButton* b : {Incluir, Excluir, Alterar, Limpar, Sair}) buttons->addWidget(b);
    layout->addLayout(buttons);
    linha_de_status = named(new QLabel(this), "linha_de_status");
    linha_de_status->setFrameShape(QFrame::Panel);
    linha_de_status->setFrameShadow(QFrame::Sunken);
    layout->addWidget(linha_de_status);

    buildInstalmentPanel();

    // Enter follows this order; the other controls are reached by the mouse.
    QWidget* order[] = {forn,        ndocum, par,    histo,  barra1, barra2,      barra3,      barra4,
                        barra5,      ddig,   demi,   dven,   val,    valores_cod, valores_vlr, desc,
                        conta,       banco,  cheque, par_num, par_dias, par_1,    par_2,       exc1,
                        exc2,        exc3,   exc4,   par_limpar, par_incluir, Incluir, Alterar};
    // setTabOrder puts its second widget right after its first, so the pairs have to be linked
    // from the front: forn to ndocum, then ndocum to par, and so on. A pair set out of turn would
    // break the chain made before it.
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    // The supplier heads the chain but takes the focus only by a click or from code, as
    // FormActivate and LimparClick do. Tabbing round the form therefore does not return to it.
    forn->setFocusPolicy(Qt::ClickFocus);

    connectHandlers();
    registerLookupAnswers();
    LimparClick();
}

TT_docum::~TT_docum() = default;

QWidget* TT_docum::buildIdentification() {
    QGroupBox* box = vkd::masterdata::group(QStringLiteral(" Identificação"), this);
    auto* grid = new QGridLayout(box);
    forn = named(new vkd::ui::MaskedEdit(box), "forn");
    b_fornec = named(speedButton(QStringLiteral("Consulta Fornecedor"), box), "b_fornec");
    des_for = named(descriptionPanel(box, 320), "des_for");
    ndocum = named(new vkd::shell::UpperCaseEdit(20, box), "ndocum");
    BitBtn5 = named(speedButton(QStringLiteral("Consulta Documentos"), box), "BitBtn5");
    par = named(new TIntEdit(box), "par");
    par->setMaxLength(3);
    par->setMaximumWidth(50);
    usu = named(descriptionPanel(box, 100), "usu");
    histo = named(new TTextEdit(box), "histo");
    histo->setMaxLength(2);
    histo->setMaximumWidth(40);
    BitBtn3 = named(speedButton(QStringLiteral("Consulta Tipos de Documento"), box), "BitBtn3");
    des_his = named(descriptionPanel(box, 240), "des_his");
    des_his2 = named(new QLabel(box), "des_his2");
    substitui = pushButton("substitui", QStringLiteral("Substituições"), box);
    substitui->setFocusPolicy(Qt::ClickFocus);
    // Pointers to the members let one loop create all five fields. The members, their object names
    // and kBarMasks are matched by position, so the three lists must keep the same order.
    vkd::ui::MaskedEdit** bars[] = {&barra1, &barra2, &barra3, &barra4, &barra5};
    const char* barNames[] = {"barra1", "barra2", "barra3", "barra4", "barra5"};
    auto* barRow = new QHBoxLayout;
    for (int i = 0; i < 5; ++i) {
        *bars[i] = named(new vkd::ui::MaskedEdit(kBarMasks[i], box), barNames[i]);
        barRow->addWidget(*bars[i]);
    }
    barRow->addStretch(1);
    // The filter lets eventFilter see Enter before the field itself handles it.
    barra1->installEventFilter(this);

    grid->addWidget(new QLabel(QStringLiteral("Fornecedor:"), box), 0, 0);
    grid->addLayout(vkd::masterdata::inRow({forn, b_fornec, des_for}), 0, 1, 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("Documento:"), box), 1, 0);
    grid->addLayout(vkd::masterdata::inRow({ndocum, BitBtn5, new QLabel(QStringLiteral("Parcela:"), box), par,
                                            new QLabel(QStringLiteral("Digitado por:"), box), usu}),
                    1, 1, 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("Tipo:"), box), 2, 0);
    grid->addLayout(vkd::masterdata::inRow({histo, BitBtn3, des_his, des_his2, substitui}), 2, 1, 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("Código de Barras:"), box), 3, 0);
    grid->addLayout(barRow, 3, 1, 1, 5);
    return box;
}

QWidget* TT_docum::buildDates() {
    QGroupBox* box = vkd::masterdata::group(QStringLiteral(" Datas "), this);
    auto* grid = new QGridLayout(box);
    ddig = named(new TDataEdit(box), "ddig");
    demi = named(new TDataEdit(box), "demi");
    dven = named(new TDataEdit(box), "dven");
    dven->setTag(1);
    dpag = named(new TDataEdit(box), "dpag");
    dpag->setTag(1);
    dpag->setFocusPolicy(Qt::ClickFocus);
    b_venc = named(speedButton(QStringLiteral("Calcula Vencimento (F2)"), box), "b_venc");
    b_venc->setEnabled(false);
    grid->addWidget(new QLabel(QStringLiteral("Digitação:"), box), 0, 0);
    grid->addWidget(ddig, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Emissão:"), box), 1, 0);
    grid->addWidget(demi, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Vencimento:"), box), 2, 0);
    grid->addLayout(vkd::masterdata::inRow({dven, b_venc}), 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Pagamento:"), box), 3, 0);
    grid->addWidget(dpag, 3, 1);
    return box;
}

QWidget* TT_docum::buildReference() {
    QGroupBox* box = vkd::masterdata::group(QStringLiteral(" Referência "), this);
    auto* grid = new QGridLayout(box);
    desc = named(new QLineEdit(box), "desc");
    desc->setMaxLength(80);
    // No maximum length is set here: FormActivate takes it from the account mask, which is a
    // run-time setting.
    conta = named(new TTextEdit(box), "conta");
    conta->setMaximumWidth(60);
    BitBtn1 = named(speedButton(QStringLiteral("Consulta Contas"), box), "BitBtn1");
    des_con = named(descriptionPanel(box, 240), "des_con");
    banco = named(new TTextEdit(box), "banco");
    banco->setMaxLength(3);
    banco->setMaximumWidth(50);
    BitBtn2 = named(speedButton(QStringLiteral("Consulta Bancos"), box), "BitBtn2");
    des_banco = named(descriptionPanel(box, 240), "des_banco");
    cheque = named(new TTextEdit(box), "cheque");
    cheque->setMaxLength(6);
    cheque->setMaximumWidth(70);
    // A member, because its caption changes: showLoaded swaps it for a document in a bordereau,
    // and ndocumExit and LimparClick put the cheque caption back.
    variacao = named(new QLabel(texts::rotuloCheque, box), "variacao");
    b_cheque = named(speedButton(QStringLiteral("Consulta Cheques"), box), "b_cheque");
    nsub = named(new QLineEdit(box), "nsub");
    nsub->setEnabled(false);
    grid->addWidget(new QLabel(QStringLiteral("Descrição:"), box), 0, 0);
    grid->addWidget(desc, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Conta:"), box), 1, 0);
    grid->addLayout(vkd::masterdata::inRow({conta, BitBtn1, des_con}), 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Banco:"), box), 2, 0);
    grid->addLayout(vkd::masterdata::inRow({banco, BitBtn2, des_banco}), 2, 1);
    grid->addWidget(variacao, 3, 0);
    grid->addLayout(vkd::masterdata::inRow({cheque, b_cheque, new QLabel(QStringLiteral("Substituído por:"), box), nsub}),
                    3, 1);
    return box;
}

QWidget* TT_docum::buildPages() {
    paginas = named(new QTabWidget(this), "paginas");
    paginas->setFocusPolicy(Qt::NoFocus);

    // "Valores"
    auto* values = new QWidget(paginas);
    val = named(new TCurrencyEdit(values), "val");
    des = readOnlyMoney("des", values);
    jur = readOnlyMoney("jur", values);
    mul = readOnlyMoney("mul", values);
    vtot = readOnlyMoney("vtot", values);
    vtot->setEnabled(false);
    doc_ant = named(new QLabel(values), "doc_ant");
    indice = named(new QComboBox(values), "indice");
    indice->setEnabled(false);
    indice->setMinimumWidth(170);
    // A hidden carrier for the loaded row's fineFrom date: showLoaded writes it as text and
    // LimparClick empties it.
    tol = named(new TDataEdit(values), "tol");
    tol->setTag(1);
    tol->hide();
    BitBtn4 = pushButton("BitBtn4", QStringLiteral("Notas Fiscais"), values);
    BitBtn4->setFocusPolicy(Qt::ClickFocus);
    auto* amounts = new QGridLayout;
    amounts->addWidget(new QLabel(QStringLiteral("Valor:"), values), 0, 0);
    amounts->addWidget(val, 0, 1);
    amounts->addWidget(new QLabel(QStringLiteral("Descontos:"), values), 1, 0);
    amounts->addWidget(des, 1, 1);
    amounts->addWidget(new QLabel(QStringLiteral("Acréscimos:"), values), 2, 0);
    amounts->addWidget(jur, 2, 1);
    amounts->addWidget(new QLabel(QStringLiteral("Antecipações:"), values), 3, 0);
    amounts->addWidget(mul, 3, 1);
    amounts->addWidget(doc_ant, 3, 2);
    amounts->addWidget(new QLabel(QStringLiteral("Valor Líquido:"), values), 4, 0);
    amounts->addWidget(vtot, 4, 1);
    amounts->addWidget(new QLabel(QStringLiteral("Indice Econômico"), values), 5, 0);
    amounts->addWidget(indice, 5, 1, 1, 2);
    amounts->addWidget(BitBtn4, 6, 0, 1, 2);
    amounts->setRowStretch(7, 1);

    QGroupBox* other = vkd::masterdata::group(QStringLiteral(" Outros Valores "), values);
    valores_cod = named(new TTextEdit(other), "valores_cod");
    valores_cod->setMaxLength(4);
    valores_cod->setMaximumWidth(50);
    SpeedButton1 = named(speedButton(QStringLiteral("Consulta Valores"), other), "SpeedButton1");
    valores_des = named(descriptionPanel(other, 200), "valores_des");
    valores_vlr = named(new TCurrencyEdit(other), "valores_vlr");
    valores_vlr->setMaximumWidth(110);
    valores = named(new vkd::grid::StringGrid(other), "valores");
    valores->setColumns({{QStringLiteral("COD"), 45},
                         {QStringLiteral("DESCRIÇÃO"), 250},
                         GridColumn::amount(QStringLiteral("VALOR"), 90),
                         {QStringLiteral("TIPO"), 40, Qt::AlignCenter}});
    valores->setRowCount(8);
    valores->setFocusPolicy(Qt::ClickFocus);
    auto* otherLayout = new QVBoxLayout(other);
    otherLayout->addLayout(vkd::masterdata::inRow({valores_cod, SpeedButton1, valores_des, valores_vlr}));
    otherLayout->addWidget(valores);
    auto* valuesLayout = new QHBoxLayout(values);
    valuesLayout->addLayout(amounts);
    valuesLayout->addWidget(other, 1);
    paginas->addTab(values, QStringLiteral("Valores"));

    // "Notas Fiscais"
    auto* invoices = new QWidget(paginas);
    grupo = named(new QGroupBox(invoices), "grupo");
    Lanca = named(new vkd::grid::StringGrid(grupo), "Lanca");
    Lanca->setColumns({{QStringLiteral("DOCUMENTO"), 150},
                       {QStringLiteral("P"), 30, Qt::AlignCenter},
                       GridColumn::date(QStringLiteral("EMISSÃO"), 85),
                       GridColumn::date(QStringLiteral("VENCIMENTO"), 85),
                       GridColumn::amount(QStringLiteral("VALOR"), 100),
                       {QStringLiteral("CONTA"), 60}});
    // Row 0 holds the headings, so 8 rows leave 7 for links; Carrega_Vinculados enlarges the grid
    // when there are more.
    Lanca->setRowCount(8);
    Lanca->setFocusPolicy(Qt::ClickFocus);
    (new QVBoxLayout(grupo))->addWidget(Lanca);
    (new QVBoxLayout(invoices))->addWidget(grupo);
    paginas->addTab(invoices, QStringLiteral("Notas Fiscais"));

    // "Antecipações"
    auto* advances = new QWidget(paginas);
    // The titles are laid out by character count, 24 + 5 + 13 + 13 + 15 = 70 columns, so they line
    // up with the list only while both use the same fixed-pitch font and the items keep these
    // widths.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Over the items' fixed columns, past their check boxes.
    auto* titles = new QLabel(QStringLiteral(" DOCUMENTO").leftJustified(24) + QStringLiteral("PAR").leftJustified(5) +
                                  QStringLiteral("EMISSÃO").leftJustified(13) +
                                  QStringLiteral("VENCIMENTO").leftJustified(13) + QStringLiteral("VALOR").rightJustified(15),
                              advances);
    titles->setFont(fixed);
    antecipacoes = named(new QListWidget(advances), "antecipacoes");
    // The margin follows the style's check box size, because a fixed one would drift from the
    // items under another style. An indicator of 13 pixels, for example, starts the titles 25
    // pixels in.
    titles->setContentsMargins(antecipacoes->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 12, 0, 0, 0);
    antecipacoes->setFont(fixed);
    antecipacoes->setFocusPolicy(Qt::ClickFocus);
    auto* advancesLayout = new QVBoxLayout(advances);
    advancesLayout->addWidget(titles);
    advancesLayout->addWidget(antecipacoes);
    paginas->addTab(advances, QStringLiteral("Antecipações"));
    return paginas;
}

void TT_docum::buildInstalmentPanel() {
    // The panel is a child of the form but is added to no layout, so it floats over the other
    // controls when shown. That is why it fills its own background, which would otherwise let them
    // show through, and gets a fixed size at the end.
    parcelas = named(new QGroupBox(texts::tituloParcelas, this), "parcelas");
    parcelas->setAutoFillBackground(true);
    par_emi = named(new TDataEdit(parcelas), "par_emi");
    par_emi->setEnabled(false);
    par_val = named(new TCurrencyEdit(parcelas), "par_val");
    par_val->setEnabled(false);
    par_num = named(new TIntEdit(parcelas), "par_num");
    par_num->setMaxLength(2);
    par_num->setMaximumWidth(40);
    par_dias = named(new TIntEdit(parcelas), "par_dias");
    par_dias->setMaxLength(2);
    par_dias->setMaximumWidth(40);
    par_1 = named(new QRadioButton(QStringLiteral("Prazo:"), parcelas), "par_1");
    par_2 = named(new QRadioButton(QStringLiteral("Dia Fixo"), parcelas), "par_2");
    // Radio buttons exclude one another among children of the same parent. Adding par_1 and par_2
    // to this widget's layout makes it their parent, so their choice stays independent of the exc1
    // to exc4 choice inside base.
    auto* term = new QWidget(parcelas);
    auto* termLayout = new QHBoxLayout(term);
    termLayout->setContentsMargins(0, 0, 0, 0);
    termLayout->addWidget(par_1);
    termLayout->addWidget(par_dias);
    termLayout->addWidget(new QLabel(QStringLiteral("dias"), term));
    termLayout->addWidget(par_2);
    termLayout->addStretch(1);
    par_1->setChecked(true);
    auto* base = new QGroupBox(parcelas);
    exc1 = named(new QRadioButton(QStringLiteral("Data de Emissão"), base), "exc1");
    exc2 = named(new QRadioButton(QStringLiteral("Fora o Mês"), base), "exc2");
    exc3 = named(new QRadioButton(QStringLiteral("Fora a Quinzena"), base), "exc3");
    exc4 = named(new QRadioButton(QStringLiteral("Fora a Semana"), base), "exc4");
    auto* baseLayout = new QHBoxLayout(base);
    for (QRadioButton* b : {exc1, exc2, exc3, exc4}) baseLayout->addWidget(b);
    exc1->setChecked(true);
    Lanca2 = named(new vkd::grid::StringGrid(parcelas), "Lanca2");
    Lanca2->setColumns({{QStringLiteral("PARCELA"), 65, Qt::AlignCenter},
                        GridColumn::date(QStringLiteral("VENCIMENTO"), 90, Qt::AlignCenter),
                        GridColumn::amount(QStringLiteral("VALOR"), 95),
                        GridColumn::amount(QStringLiteral("DESCONTO"), 85),
                        GridColumn::amount(QStringLiteral("ACRÉSCIMO"), 85),
                        GridColumn::amount(QStringLiteral("LÍQUIDO"), 95)});
    Lanca2->setRowCount(10);
    Lanca2->setFocusPolicy(Qt::ClickFocus);
    par_limpar = pushButton("par_limpar", QStringLiteral("&Limpar"), parcelas);
    par_incluir = pushButton("par_incluir", QStringLiteral("&Incluir"), parcelas);

    auto* grid = new QGridLayout(parcelas);
    grid->addWidget(new QLabel(QStringLiteral("Referência:"), parcelas), 0, 0);
    grid->addWidget(par_emi, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Valor:"), parcelas), 0, 2);
    grid->addWidget(par_val, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Nº Parcelas:"), parcelas), 1, 0);
    grid->addWidget(par_num, 1, 1);
    grid->addWidget(term, 1, 2, 1, 2);
    grid->addWidget(base, 2, 0, 1, 4);
    grid->addWidget(Lanca2, 3, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(par_limpar);
    buttons->addWidget(par_incluir);
    grid->addLayout(buttons, 4, 0, 1, 4);
    parcelas->resize(560, 380);
    parcelas->hide();
}

void TT_docum::connectHandlers() {
    onExit(forn, [this] { fornExit(forn); });
    // Number and instalment both belong to the key, so leaving either one searches again. On a
    // fresh form the number is left while the instalment is still 0: ndocumExit then only sets it
    // to 1, and the exit of par does the search.
    onExit(ndocum, [this] { ndocumExit(ndocum); });
    onExit(par, [this] { ndocumExit(par); });
    onExit(nsub, [this] { ndocumExit(nsub); });
    onExit(histo, [this] { histoExit(histo); });
    onExit(conta, [this] { contaExit(conta); });
    onExit(banco, [this] { bancoExit(banco); });
    onExit(val, [this] { valExit(); });
    onExit(ddig, [this] { ddigExit(); });
    onExit(dpag, [this] { dpagExit(); });
    onExit(dven, [this] { dvenExit(); });
    onExit(barra5, [this] { barra5Exit(); });
    // textEdited is emitted for typing only, not for setText. Filling the line from a loaded row
    // therefore does not make barra1Change push the focus along.
    for (vkd::ui::MaskedEdit* b : {barra1, barra2, barra3, barra4, barra5})
        on(b, &QLineEdit::textEdited, [this, b] { barra1Change(b); });
    onExit(valores_cod, [this] { valores_codExit(valores_cod); });
    onExit(valores_vlr, [this] { valores_vlrExit(); });
    onExit(par_num, [this] { par_numExit(par_num); });
    onExit(par_dias, [this] { par_numExit(par_dias); });
    for (QRadioButton* b : {par_1, par_2, exc1, exc2, exc3, exc4}) onClick(b, [this] { par_numExit(par_num); });

    setLookup(forn, [this] { b_fornecClick(); });
    setLookup(ndocum, [this] { BitBtn5Click(); });
    setLookup(nsub, [this] { BitBtn5Click(); });
    setLookup(histo, [this] { BitBtn4Click(); });
    setLookup(banco, [this] { BitBtn2Click(); });
    setLookup(dven, [this] { b_vencClick(); });
    setLookup(conta, [this] { BitBtn1Click(); });
    // Going through click() makes the key obey the button's state, since a disabled button ignores
    // it. bancoExit, which enables the button after a valid bank, thus governs both ways in; the
    // other fields call their handlers directly.
    setLookup(cheque, [this] { b_cheque->click(); });  // only while the button is on
    setLookup(valores_cod, [this] { SpeedButton1Click(); });
    setLookupButton(b_fornec, [this] { b_fornecClick(); });
    setLookupButton(BitBtn5, [this] { BitBtn5Click(); });
    // The handler names are crossed with the button names: the button BitBtn3 and the type field
    // run BitBtn4Click, while the button BitBtn4 runs BitBtn3Click. Take the connection, not the
    // name, as the guide when changing either.
    setLookupButton(BitBtn3, [this] { BitBtn4Click(); });
    setLookupButton(BitBtn1, [this] { BitBtn1Click(); });
    setLookupButton(BitBtn2, [this] { BitBtn2Click(); });
    setLookupButton(b_cheque, [this] { b_chequeClick(); });
    setLookupButton(b_venc, [this] { b_vencClick(); });
    setLookupButton(SpeedButton1, [this] { SpeedButton1Click(); });

    onClick(parcelar, [this] { parcelarClick(); });
    onClick(Incluir, [this] { IncluirClick(); });
    onClick(Excluir, [this] { ExcluirClick(); });
    onClick(Alterar, [this] { AlterarClick(); });
    onClick(Limpar, [this] { LimparClick(); });
    onClick(Sair, [this] { SairClick(); });
    onClick(BitBtn4, [this] { BitBtn3Click(); });
    onClick(substitui, [this] { substituiClick(); });
    onClick(par_limpar, [this] { par_limparClick(); });
    onClick(par_incluir, [this] { par_incluirClick(); });
    on(todas_as_empresas, &QComboBox::activated, [this] { todas_as_empresasClick(); });
    // QListWidget emits itemChanged for changes made by code to items already in the list as well
    // as for the user's ticks, so code that alters such an item also reaches
    // antecipacoesClickCheck.
    on(antecipacoes, &QListWidget::itemChanged, [this] { antecipacoesClickCheck(); });
    Lanca2->setOnDoubleClick([this](int col, int row) { Lanca2DblClick(col, row); });
    valores->setOnDoubleClick([this](int col, int row) { valoresDblClick(col, row); });
    // The company can also be changed from outside this form, and then the loaded row and the
    // parameters no longer fit.
    vkd::shell::onCompanySwitched(this, [this] { companySwitched(); });
}

// A look-up's name and letter together join a choice to its field here. They must equal the pair
// that the Click handlers pass to openLookup, for example T_fornec2 with B, so change both places
// at once.
void TT_docum::registerLookupAnswers() {
    LookupCallers::registerCaller(QStringLiteral("T_fornec2"), u'B', forn, [this](QObject* s) { fornExit(s); }, ndocum);
    LookupCallers::registerCaller(QStringLiteral("T_histo2"), u'C', histo, [this](QObject* s) { histoExit(s); }, ddig);
    LookupCallers::registerCaller(QStringLiteral("T_contas2"), u'B', conta, [this](QObject* s) { contaExit(s); }, banco);
    LookupCallers::registerCaller(QStringLiteral("T_banco2"), u'C', banco, [this](QObject* s) { bancoExit(s); });
    LookupCallers::registerCaller(QStringLiteral("T_con_valores"), u'B', valores_cod,
                                  [this](QObject* s) { valores_codExit(s); }, valores_vlr);
    // No exit is passed for the due date: dvenExit only moves the focus to val, and val is already
    // named here as the last argument.
    LookupCallers::registerCaller(QStringLiteral("T_vencimentos"), u'1', dven, nullptr, val);
    // The cheque look-up writes the bank and the cheque and runs no exit.
    LookupCallers::registerAnswer(QStringLiteral("T_cheque2"), u'C', cheque,
                                  CallerAnswer{[this](const LookupChoice& c) {
                                                   // Bank and cheque are one answer, written in this
                                                   // order. When the bank cannot be written, the &&
                                                   // leaves the cheque as it was and the answer is
                                                   // false.
                                                   return vkd::shell::writeKey(banco, c.text(QStringLiteral("C_BA"))) &&
                                                          vkd::shell::writeKey(cheque, c.text(QStringLiteral("C_NU")));
                                               },
                                               {}});
    // The document look-up hands the whole key of the chosen instalment.
    LookupCallers::registerAnswer(QStringLiteral("T_docum2"), u'A', ndocum,
                                  CallerAnswer{[this](const LookupChoice& c) {
                                                   // All three parts of the key are written before any
                                                   // exit runs, because fornExit may itself call
                                                   // ndocumExit and would otherwise search with a mix
                                                   // of the old and the new key.
                                                   forn->setText(c.text(QStringLiteral("D_FOR")));
                                                   ndocum->setText(c.text(QStringLiteral("D_DOC")));
                                                   par->setValue(c.text(QStringLiteral("D_PAR")).toInt());
                                                   // The supplier's exit goes first: it normalises the
                                                   // code that ndocumExit then reads for the search.
                                                   fornExit(c.sender);
                                                   ndocumExit(c.sender);
                                                   return true;
                                               },
                                               {}});
}

// --- Activation, company, parameters ------------------------------------

void TT_docum::showEvent(QShowEvent* event) {
    // A spontaneous show event comes from the window system, for instance when a minimised window
    // is restored. It does not count as a new showing, so what was typed survives.
    if (!event->spontaneous()) newShowing_ = true;
    vkd::ui::Form::showEvent(event);
}

void TT_docum::FormActivate() {
    // These two run at every activation, even on the way back from a look-up, since they only
    // refresh the company list and the settings and touch no typed field.
    fillCompanyList();
    readParameters();
    if (!newShowing_) return;  // back from a look-up or another form: nothing typed is dropped
    newShowing_ = false;
    parcelas->hide();
    // The index list and the user's accounts must be ready before the load below: showLoaded
    // searches the list for the row's index, and ndocumExit asks mayUseAccount whether the row may
    // be changed.
    fillIndexList();
    loadUserAccounts();
    // With this origin another form has already written the key, so the document is loaded at once
    // and the return skips the steps for an empty form, which could clear the supplier and would
    // move the focus.
    if (origem_documento.str() == QLatin1String("B")) {
        // The opener wrote the instalment's text: its value is what loads.
        par->leaveField();
        ndocumExit(this);
        return;
    }
    // Only a real change of mask empties the supplier, as a code typed under the old mask need not
    // fit the new one. An unchanged mask leaves the field alone.
    if (forn->editMask() != mascara_fornecedor.str()) {
        forn->setEditMask(mascara_fornecedor);
        forn->setText(QString());
    }
    conta->setMaxLength(mascara_conta.trimmed().size());
    chosenAdvance_.clear();
    forn->setFocus();
}

void TT_docum::fillCompanyList() { vkd::shell::fillCompanyList(todas_as_empresas); }

// Both settings belong to the current company, so they have to be read again after each switch. An
// empty C_TIP_DOC turns the reserved-type rule off, see reservedType.
void TT_docum::readParameters() {
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT C_NF_ALTERA, C_TIP_DOC FROM CTBPARA2 WHERE C_COD = :EMP"));
    q.bind(QStringLiteral("EMP"), empresa_atual.str());
    q.open();
    nfAltera_ = q.fieldByName(QStringLiteral("C_NF_ALTERA")).asString();
    tipoDocEstoque_ = q.fieldByName(QStringLiteral("C_TIP_DOC")).asString();
}

void TT_docum::fillIndexList() {
    // Refilling would also reset the selection and double the entries, as FormActivate comes here
    // on each new showing.
    if (indice->count() > 0) return;  // the first time only
    // Entry 0 is the local currency and stands for "no index": LimparClick and showLoaded fall
    // back on it. The entries after it begin with their code, which showLoaded compares by its
    // first two characters.
    indice->addItem(texts::moedaCorrente);
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT CI_COD, CI_DES FROM VKDCADINDICE ORDER BY CI_COD"));
    q.open();
    for (; !q.eof(); q.next())
        indice->addItem(q.fieldByName(QStringLiteral("CI_COD")).asString() + QLatin1Char(' ') +
                        q.fieldByName(QStringLiteral("CI_DES")).asString());
    indice->setCurrentIndex(0);
}

void TT_docum::loadUserAccounts() { usuario_contas = vkd::payables::UserAccounts::of(vkd::payables::documentUser()).accounts(); }

// An empty list means that the user is not limited, not that nothing is allowed. With 4100 and
// 4200 in the list, 4100 passes even with blanks around it and 4300 does not.
bool TT_docum::mayUseAccount(const QString& account) const {
    return usuario_contas.isEmpty() || usuario_contas.contains(account.trimmed());
}

// Without a configured type nothing is reserved. The explicit test is needed because a blank type
// would otherwise equal the blank setting and count as reserved.
bool TT_docum::reservedType(const QString& type) const {
    return !tipoDocEstoque_.isEmpty() && type.trimmed() == tipoDocEstoque_;
}

void TT_docum::todas_as_empresasClick() {
    // The form is cleared only when the switch is reported as done; on a false result everything
    // typed stays.
    if (vkd::shell::switchToChosenCompany(todas_as_empresas)) LimparClick();
}

void TT_docum::companySwitched() {
    // What was loaded belongs to the company left.
    fillCompanyList();
    readParameters();
    LimparClick();
}

// --- Field exits ---------------------------------------------------------

void TT_docum::fornExit(QObject*) {
    // Whatever hangs on the supplier is cleared before any check, so none of the early returns
    // below can leave the former supplier's name, advances or invoice button on the form.
    BitBtn4->setEnabled(false);
    des_for->clear();
    antecipacoes->clear();
    const auto reloadWhenChanged = [this] {
        // The key the buttons stand for must be the one on the form.
        const bool keyShown = loaded_ || Incluir->isEnabled();
        if (keyShown && forn->text().trimmed() != lookedUpSupplier_) ndocumExit(forn);
    };
    const QString typed = forn->text().trimmed();
    // A lone hyphen counts as an empty supplier, the same rule as in ndocumExit and
    // substituiClick; keep the three in step.
    if (typed.isEmpty() || typed == QLatin1String("-")) {
        reloadWhenChanged();
        return;
    }
    // The normalised text goes back into the field before the code is taken from it, because the
    // query, the comparison with lookedUpSupplier_ and the later key all have to use one form of
    // the code.
    forn->setText(vkd::payables::normalisedSupplier(forn->text()));
    const QString code = forn->text().trimmed();

    vkd::db::Query q;
    q.add(QStringLiteral("SELECT F_NO, F_SI FROM ESTFORNE WHERE F_CO = :COD"));
    q.bind(QStringLiteral("COD"), code);
    q.open();
    QString refusal;
    if (q.eof())
        refusal = texts::fornecedorNaoEncontrado;
    else if (q.fieldByName(QStringLiteral("F_SI")).asString() == QLatin1String("C"))
        refusal = texts::fornecedorCancelado;
    else if (q.fieldByName(QStringLiteral("F_SI")).asString() == QLatin1String("S"))
        refusal = texts::fornecedorSuspenso;
    // The field is emptied before the search is checked. An empty supplier differs from the one
    // searched, so ndocumExit drops the loaded row and turns the buttons off instead of leaving
    // them on for the refused supplier's form.
    if (!refusal.isEmpty()) {
        vkd::ui::showMessage(refusal);
        forn->setText(QString());
        vkd::ui::returnFocus(forn);
        reloadWhenChanged();
        return;
    }
    des_for->setText(q.fieldByName(QStringLiteral("F_NO")).asString());
    BitBtn4->setEnabled(true);

    // The supplier's usual account is only a proposal, so one already on the form is kept.
    // contaExit then completes and describes the proposal as if it had been typed.
    if (conta->text().trimmed().isEmpty()) {
        vkd::db::Query a;
        a.add(QStringLiteral("SELECT FA_CDE FROM ESTFORNE_ASSOC WHERE FA_EMP = :EMP AND FA_FOR = :FOR"));
        a.bind(QStringLiteral("EMP"), empresa_atual.str()).bind(QStringLiteral("FOR"), code);
        a.open();
        conta->setText(a.fieldByName(QStringLiteral("FA_CDE")).asString());
        contaExit(this);
    }
    Carrega_Antecipacoes();
    // This comes last because a row found by the search must win: showLoaded overwrites the
    // account proposed above with the stored one.
    reloadWhenChanged();
}

void TT_docum::ndocumExit(QObject*) {
    // Ends in one of three states. An incomplete key turns all buttons off; a row found is loaded
    // and opens Excluir and Alterar if the user may use its account; a free key opens Incluir and
    // keeps most of what is on the form.
    linha_de_status->clear();
    // showLoaded only marks the exceptions, a locked cheque or the bordereau caption, so the
    // normal state has to be restored here or the marks of the previous document would stay.
    setChequeEnabled(true);
    variacao->setText(texts::rotuloCheque);
    dpag->setEnabled(false);
    ndocum->setText(ndocum->text().trimmed());
    // Taken before the reset, because the branch for a free key still needs to know whether the
    // links on the form came from a loaded document.
    const bool wasLoaded = loaded_.has_value();
    loaded_.reset();
    const QString supplier = forn->text().trimmed();
    // Noted even when the key is incomplete: it is the supplier of the last search, against which
    // fornExit tells a change.
    lookedUpSupplier_ = supplier;
    if (!ndocum->text().isEmpty() && !supplier.isEmpty() && supplier != QLatin1String("-") && par->Value() > 0) {
        // The number was trimmed above and the supplier is trimmed too, so the key holds no stray
        // blanks. The instalment must be above 0 for a search to start.
        const vkd::ledger::DocumentKey key{empresa_atual.str(), supplier, ndocum->text(), par->Value()};
        const auto row = vkd::ledger::DocumentRows().load(key);
        if (row) {
            // Incluir has to be off before histoExit runs below, because that exit shows substitui
            // and opens the payment date when it finds Incluir enabled, which is meant for a new
            // document.
            Habilita_Botoes(false, false, false);
            loaded_ = row;
            showLoaded(*row);
            // The exits run here to fill in descriptions and set field states. Passing the form as
            // sender instead of the type field keeps histoExit from refusing a stored document of
            // the reserved type.
            histoExit(this);
            contaExit(this);
            bancoExit(this);
            Carrega_Vinculados();
            Carrega_Outros_Valores();
            // Checked after contaExit, so the account is compared in its completed form. A user
            // without the account still sees the document, with every button off and the reason in
            // the status line.
            const bool allowed = mayUseAccount(conta->text());
            Habilita_Botoes(false, allowed, allowed);
            if (!allowed) linha_de_status->setText(texts::somenteConsultaNaConta);
        } else {
            Habilita_Botoes(true, false, false);
            // Only the payment date is emptied, since it would be that of the document shown
            // before; the other typed fields stay for the new document.
            dpag->setText(QString());
            if (wasLoaded) {
                // The links shown were the other document's.
                Lanca->clearCells();
                grupo->setTitle(QString());
                substitutes_.clear();
            }
        }
    } else {
        Habilita_Botoes(false, false, false);
    }
    // Set after the search on purpose of the order above: number 500 with instalment 0 leaves the
    // buttons off now, and leaving par with 1 then searches 500/1.
    if (!ndocum->text().isEmpty() && par->Value() == 0) par->setValue(1);
}

void TT_docum::showLoaded(const vkd::ledger::DocumentRow& r) {
    // Copies a row into the fields without checking it. The caption and the cheque field are
    // touched only in their special cases, so ndocumExit must have reset them first.
    usu->setText(r.user);
    histo->setText(r.type);
    nsub->setText(r.substitutedBy.trimmed());
    demi->setText(dateText(r.emitted));
    ddig->setText(dateText(r.typed));
    dven->setText(dateText(r.due));
    dpag->setText(dateText(r.paid));
    setMoney(val, r.value);
    setMoney(jur, r.additions);
    setMoney(des, r.discounts);
    setMoney(mul, r.advances);
    // The link to the advance is named only when an amount was really advanced; otherwise the
    // label is emptied, which also removes the previous document's.
    doc_ant->setText(r.advances > Money() ? texts::docAntecipacao + r.advanceLink.trimmed() : QString());
    // The net value comes from the row here; valExit works it out again from the four fields once
    // the value is left.
    setMoney(vtot, r.net());
    desc->setText(r.description);
    conta->setText(r.account);
    banco->setText(r.bank);
    cheque->setText(r.cheque);
    const auto fields = vkd::ledger::bar_line::split(r.barLine);
    vkd::ui::MaskedEdit* bars[] = {barra1, barra2, barra3, barra4, barra5};
    // The parts are matched to the fields by position, so split must not return more than the five
    // fields listed above.
    for (size_t i = 0; i < fields.size(); ++i) bars[i]->setText(fields[i]);
    if (r.bordereau == QLatin1String("S")) variacao->setText(texts::rotuloBordero);
    tol->setText(dateText(r.fineFrom));
    // A row with status "1" keeps its cheque number closed to typing. setChequeEnabled(true) in
    // the next ndocumExit opens it again.
    if (r.status == QLatin1String("1")) setChequeEnabled(false);
    // Stays 0, the local currency, when no entry begins with the row's index. The comparison takes
    // two characters, so an entry starting with "03" matches an index of "03".
    int index = 0;
    for (int i = 0; i < indice->count(); ++i)
        if (indice->itemText(i).left(2) == r.index) index = i;
    indice->setCurrentIndex(index);
}

void TT_docum::Habilita_Botoes(bool incluir, bool excluir, bool alterar) {
    // Reads the instalment from the form for the split button, so par must hold its final value
    // before the call.
    Incluir->setEnabled(incluir);
    Excluir->setEnabled(excluir);
    Alterar->setEnabled(alterar);
    // Only the first instalment is split, and only by a write that can follow.
    const bool splits = par->Value() == 1 && (incluir || alterar);
    parcelar->setEnabled(splits);
    // The caption tells which write would follow: a new first instalment is split, a stored one is
    // split again. For instalment 2 the button is off and the caption is left as it was.
    if (splits) parcelar->setText(incluir ? texts::parcelar : texts::reparcelar);
}

void TT_docum::histoExit(QObject* sender) {
    // Looks the type up and lets it decide on the typeable line, the substitutions button and the
    // payment date. Those last two are closed first, so a blank, refused or unknown type cannot
    // leave them open.
    substitui->hide();
    dpag->setEnabled(false);
    des_his->clear();
    des_his2->clear();
    const QString code = histo->text().trimmed();
    if (code.isEmpty()) return;
    // An imported document of the reserved type keeps it when passed through.
    const bool loadedOfType = loaded_ && loaded_->type == code;
    // The rule applies only when the user leaves the type field. With type 07 reserved, typing 07
    // on a new document is refused, while passing through the field of a loaded 07 document is
    // not.
    if (sender == histo && reservedType(code) && !loadedOfType) {
        vkd::ui::showMessage(texts::tipoExclusivoEstoque);
        histo->clear();
        vkd::ui::returnFocus(histo);
        return;
    }
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT H_DE, H_SU, H_ANTECIPA FROM VKDHISTO WHERE H_CO = :COD"));
    q.bind(QStringLiteral("COD"), code);
    q.open();
    if (q.eof()) {
        vkd::ui::showMessage(texts::tipoNaoEncontrado);
        histo->clear();
        vkd::ui::returnFocus(histo);
        return;
    }
    des_his->setText(q.fieldByName(QStringLiteral("H_DE")).asString());
    if (q.fieldByName(QStringLiteral("H_ANTECIPA")).asString() == QLatin1String("S")) des_his2->setText(texts::antecipacao);
    const bool barCode = q.fieldByName(QStringLiteral("H_SU")).asString() == QLatin1String("S");
    setBarFieldsEnabled(barCode);
    if (!barCode) {
        // The fields are emptied as well as disabled, so that a line typed under another type does
        // not remain in a document whose type has none.
        for (vkd::ui::MaskedEdit* b : {barra1, barra2, barra3, barra4, barra5}) b->setText(QString());
        // The focus is sent on by hand, because the next fields in the Enter order have just been
        // disabled.
        ddig->setFocus();
    } else {
        // Substitution is offered only for a new document, and Incluir being enabled is the sign
        // of one.
        substitui->setVisible(Incluir->isEnabled());
        barra1->setFocus();
    }
    // isVisible is true only when the form itself is on the screen, unlike the flag set above. The
    // payment date thus opens together with a button that can really be seen: a new document of a
    // type with the typeable line.
    if (substitui->isVisible()) dpag->setEnabled(true);
}

void TT_docum::setBarFieldsEnabled(bool enabled) {
    for (vkd::ui::MaskedEdit* b : {barra1, barra2, barra3, barra4, barra5}) {
        b->setEnabled(enabled);
        QPalette p = b->palette();
        // The colour comes from the form's palette, not from the field's, whose own base colour an
        // earlier call has already replaced. Read from the field, the normal colour could not be
        // brought back after a disable.
        p.setColor(QPalette::Base, palette().color(enabled ? QPalette::Base : QPalette::Button));
        b->setPalette(p);
    }
}

void TT_docum::setChequeEnabled(bool enabled) {
    // Colours the field as setBarFieldsEnabled does. The callers that reset the form pass true
    // first, and showLoaded may then pass false.
    cheque->setEnabled(enabled);
    QPalette p = cheque->palette();
    p.setColor(QPalette::Base, palette().color(enabled ? QPalette::Base : QPalette::Button));
    cheque->setPalette(p);
}

void TT_docum::contaExit(QObject*) {
    des_con->clear();
    QString code = conta->text().trimmed();
    // A blank account is accepted silently on leaving the field; only the description is emptied.
    if (code.isEmpty()) return;
    // Short codes are filled with zeros on the left before the check, so 45 is shown and looked up
    // as 0045.
    code = Zeros_Esquerda(code, 4);
    conta->setText(code);
    showCheck(checkExpenseAccount(code, {texts::contaNaoDespesa}), conta, des_con);
}

void TT_docum::bancoExit(QObject*) {
    // The cheque look-up stays off until the bank has passed the check, so a blank or refused bank
    // cannot open it.
    b_cheque->setEnabled(false);
    des_banco->clear();
    const QString code = banco->text().trimmed();
    if (code.isEmpty()) return;
    // Whether a reserved bank is accepted depends on the text of the current company's name, so
    // renaming a company can change the outcome of this check.
    const bool reservedAccepted = nome_empresa.str().contains(QLatin1String("QUENDARA")) ||
                                  nome_empresa.str().contains(QLatin1String("SOLPENT"));
    if (showCheck(checkBank(code, reservedAccepted), banco, des_banco)) b_cheque->setEnabled(true);
}

// The fields go in as value, additions, discounts and advances. This is the meaning showLoaded
// gives to val, jur, des and mul, whatever their names suggest, and the order must not be mixed
// up.
void TT_docum::valExit() { setMoney(vtot, vkd::ledger::netValue(val->Value(), jur->Value(), des->Value(), mul->Value())); }

void TT_docum::ddigExit() {
    const QDate date = dateOf(ddig);
    // A blank or incomplete date passes without a message. Only a complete date that
    // Verifica_Retroativo rejects is emptied and gets the focus back; dpagExit works the same way.
    if (!date.isValid() || Verifica_Retroativo(date)) return;
    ddig->setText(QString());
    vkd::ui::returnFocus(ddig);
}

void TT_docum::dpagExit() {
    const QDate date = dateOf(dpag);
    if (!date.isValid() || Verifica_Retroativo(date)) return;
    dpag->setText(QString());
    vkd::ui::returnFocus(dpag);
}

void TT_docum::dvenExit() { val->setFocus(); }

bool TT_docum::eventFilter(QObject* watched, QEvent* event) {
    // Enter in an empty first field of the typeable line skips the line.
    if (watched == barra1 && event->type() == QEvent::KeyPress) {
        // The main keyboard's Return and the keypad's Enter are two key codes, so both are tested.
        const int key = static_cast<QKeyEvent*>(event)->key();
        // An empty field is not an empty string: the mask's literal point stays between the
        // blanks, and trimming leaves just ".".
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && barra1->text().trimmed() == QLatin1String(".")) {
            ddig->setFocus();
            // Returning true keeps the key from the field, which would otherwise handle Enter too
            // and move the focus a second time.
            return true;
        }
    }
    return vkd::ui::Form::eventFilter(watched, event);
}

// --- Look-ups and other forms -------------------------------------------

void TT_docum::b_fornecClick() {
    // When the look-up reports false, the focus goes back to the supplier.
    if (!vkd::shell::openLookup(QStringLiteral("T_fornec2"), u'B', this)) vkd::ui::returnFocus(forn);
}
void TT_docum::BitBtn5Click() { vkd::shell::openLookup(QStringLiteral("T_docum2"), u'A', this); }
void TT_docum::BitBtn4Click() { vkd::shell::openLookup(QStringLiteral("T_histo2"), u'C', this); }
void TT_docum::BitBtn1Click() { vkd::shell::openLookup(QStringLiteral("T_contas2"), u'B', this); }
void TT_docum::BitBtn2Click() { vkd::shell::openLookup(QStringLiteral("T_banco2"), u'C', this); }
void TT_docum::b_chequeClick() {
    vkd::shell::openLookup(QStringLiteral("T_cheque2"), u'C', this, [this](QDialog& form) {
        // The bank already on the form is passed to the look-up, which is found by the object name
        // banco. If the look-up has no line edit of that name, it opens without the bank.
        if (auto* bank = form.findChild<QLineEdit*>(QStringLiteral("banco"))) bank->setText(banco->text());
    });
}
void TT_docum::BitBtn3Click() { vkd::shell::openFormFrom(QStringLiteral("con_notas"), this); }

void TT_docum::substituiClick() {
    const QString supplier = forn->text().trimmed();
    // The form for substitutions is opened only with a supplier present, so it is asked for first.
    if (supplier.isEmpty() || supplier == QLatin1String("-")) {
        vkd::ui::showMessage(texts::informeFornecedor);
        vkd::ui::returnFocus(forn);
        return;
    }
    vkd::shell::openFormFrom(QStringLiteral("T_docum3"), this);
}

void TT_docum::b_vencClick() {
    // The due date is worked out from the issue date, so without a valid one the call ends
    // silently.
    if (!dateOf(demi).isValid()) return;
    vkd::shell::openLookup(QStringLiteral("T_vencimentos"), u'1', this, [this](QDialog& form) {
        // The look-up receives the issue date as text in its field named data0.
        if (auto* data0 = form.findChild<TDataEdit*>(QStringLiteral("data0"))) data0->setText(demi->text());
    });
}

// --- The typeable line --------------------------------------------------

void TT_docum::barra1Change(vkd::ui::MaskedEdit* field) {
    // The text with its literals is as long as the mask: full once no
    // blank is left at either end.
    const QString text = field->text();
    // The first mask is 11 characters long. "12345.6789" with one blank at the end trims to 10 and
    // stays in the field; "12345.67890" keeps its 11 and moves on.
    if (!text.isEmpty() && text.trimmed().size() >= text.size()) focusNextChild();
}

void TT_docum::barra5Exit() {
    vkd::ui::MaskedEdit* bars[] = {barra1, barra2, barra3, barra4, barra5};
    // The five fields are checked together on leaving the last one, since they are parts of one
    // line.
    const auto checked = vkd::payables::linha_digitavel::check(
        {barra1->text(), barra2->text(), barra3->text(), barra4->text(), barra5->text()});
    // The check can ask for the whole line to be dropped; then all five fields are emptied and no
    // message follows.
    if (checked.cleared) {
        for (vkd::ui::MaskedEdit* b : bars) b->setText(QString());
        return;
    }
    // Only the fifth field is written back from the result; the other four stay as typed.
    barra5->setText(checked.fields[4]);
    // The messages inform and do not hold the user: the fields keep their content and the focus is
    // not called back.
    for (const QString& message : checked.messages) vkd::ui::showMessage(message);
}

// --- Links, other values, advances -------------------------------------

void TT_docum::Carrega_Vinculados() {
    // Shows what is linked to the loaded document, from one of two sources: stock invoices
    // carrying its number, or, only when there are none, documents it substitutes. Clearing first
    // means that a document without links gets an empty page.
    Lanca->clearCells();
    grupo->setTitle(QString());
    substitutes_.clear();
    struct Link {
        QString document, instalment;
        QDate emitted, due;
        Money value;
        QString account;
    };
    std::vector<Link> links;
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT D_DOC, D_EMI, D_VEN, D_VAL, D_CON FROM ESTENTRA"));
    // Only invoices of the current warehouse with type 0 and situation 1 count. The search for
    // substituted documents below has no warehouse condition.
    q.add(QStringLiteral("WHERE D_EMP = :EMP AND D_ALM = :ALM AND D_FOR = :FOR AND D_TIP = '0' AND D_SIT = '1'"));
    q.add(QStringLiteral("AND D_VKD = :DOC ORDER BY D_DOC"));
    q.bind(QStringLiteral("EMP"), empresa_atual.str())
        .bind(QStringLiteral("ALM"), almox_atual.str())
        .bind(QStringLiteral("FOR"), forn->text().trimmed())
        .bind(QStringLiteral("DOC"), ndocum->text());
    q.open();
    QString caption = texts::grupoNFs;
    // The query for invoices reads no instalment, so each one is listed as instalment 1.
    for (; !q.eof(); q.next())
        links.push_back({q.fieldByName(QStringLiteral("D_DOC")).asString(), QStringLiteral("1"),
                         q.fieldByName(QStringLiteral("D_EMI")).asDate(), q.fieldByName(QStringLiteral("D_VEN")).asDate(),
                         q.fieldByName(QStringLiteral("D_VAL")).asMoney(), q.fieldByName(QStringLiteral("D_CON")).asString()});
    if (links.empty()) {
        caption = texts::grupoDocumentos;
        vkd::db::Query s;
        // The column list and readDocumentRow belong together: the reader fetches the fields by
        // name from what this list selects.
        s.add(QStringLiteral("SELECT ") + vkd::ledger::documentColumnList() + QStringLiteral(" FROM VKDDOCUM"));
        s.add(QStringLiteral("WHERE D_EMP = :EMP AND D_FOR = :FOR AND D_SUB = :DOC ORDER BY D_DOC, D_PAR"));
        s.bind(QStringLiteral("EMP"), empresa_atual.str())
            .bind(QStringLiteral("FOR"), forn->text().trimmed())
            .bind(QStringLiteral("DOC"), ndocum->text());
        s.open();
        for (; !s.eof(); s.next()) {
            const auto r = vkd::ledger::readDocumentRow([&s](const QString& name) { return s.fieldByName(name); });
            links.push_back({r.document, QString::number(r.instalment), r.emitted, r.due, r.value, r.account});
            // The full rows are kept next to the grid, in the same order and counted from 0, so
            // substitutes_[0] is grid row 1. For linked invoices the vector stays empty.
            substitutes_.push_back(r);
        }
    }
    if (links.empty()) return;
    grupo->setTitle(caption);
    // One row more than there are links, for the headings, and never fewer than 8: 3 links keep 8
    // rows, 10 links need 11.
    Lanca->setRowCount(std::max(8, int(links.size()) + 1));
    int row = 1;
    for (const Link& l : links) {
        Lanca->setCell(L_DOCUMENTO, row, l.document);
        Lanca->setCell(L_P, row, l.instalment);
        Lanca->setCell(L_EMISSAO, row, dateText(l.emitted));
        Lanca->setCell(L_VENCIMENTO, row, dateText(l.due));
        Lanca->setCell(L_VALOR, row, l.value.format(u"#0.00"));
        Lanca->setCell(L_CONTA, row, l.account);
        ++row;
    }
}

// --- Limpar, Sair -------------------------------------------------------

void TT_docum::LimparClick() {
    // The state kept outside the widgets goes first. A loaded row that outlived the fields would
    // let the buttons and fornExit act for a document no longer shown.
    chosenAdvance_.clear();
    loaded_.reset();
    lookedUpSupplier_.clear();
    doc_ant->clear();
    grupo->setTitle(QString());
    Lanca->clearCells();
    substitutes_.clear();
    Lanca2->clearCells();
    valores->clearCells();
    valores_cod->clear();
    valores_des->clear();
    setMoney(valores_vlr, Money());
    // The list and advancesListed_ describe the same advances, so they are emptied together.
    antecipacoes->clear();
    advancesListed_.clear();
    forn->setText(QString());
    ndocum->clear();
    par->setValue(0);
    for (QLabel* l : {des_for, des_his, des_his2, usu, des_con, des_banco}) l->clear();
    for (TTextEdit* e : {histo, conta, banco, cheque}) e->clear();
    for (vkd::ui::MaskedEdit* b : {barra1, barra2, barra3, barra4, barra5}) b->setText(QString());
    for (TDataEdit* d : {ddig, demi, dven, dpag, tol, par_emi}) d->setText(QString());
    desc->clear();
    nsub->clear();
    for (TCurrencyEdit* m : {val, des, jur, mul, vtot, par_val}) setMoney(m, Money());
    par_num->setValue(0);
    par_dias->setValue(0);
    variacao->setText(texts::rotuloCheque);
    setChequeEnabled(true);
    setBarFieldsEnabled(true);
    // The constructor comes here before fillIndexList has run, when the list has no entry to
    // select.
    if (indice->count() > 0) indice->setCurrentIndex(0);
    parcelar->setEnabled(false);
    // Habilita_Botoes changes this caption only when splitting is possible, so the starting
    // caption has to be put back here.
    parcelar->setText(texts::parcelar);
    parcelas->hide();
    substitui->hide();
    paginas->setCurrentIndex(0);
    b_cheque->setEnabled(false);
    BitBtn4->setEnabled(false);
    dpag->setEnabled(false);
    // Called after the instalment was set to 0, so the split button stays off as well.
    Habilita_Botoes(false, false, false);
    linha_de_status->clear();
    // In the constructor the form is not visible yet and no focus is asked for.
    if (isVisible()) vkd::ui::returnFocus(forn);
}

// Closing runs closeEvent, so this button and the window's own close control both clear the form.
void TT_docum::SairClick() { close(); }

void TT_docum::closeEvent(QCloseEvent* event) {
    // Clearing at closing is what makes the next showing start empty, because FormActivate does
    // not empty the fields itself.
    vkd::ui::guard([this] { LimparClick(); });
    vkd::ui::Form::closeEvent(event);
}
