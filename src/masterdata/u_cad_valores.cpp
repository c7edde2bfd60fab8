/*
 * Maintains the additions and discounts kept in VKDVALORES, together with their accounting plan,
 * account, posting form, sign and nature. The constructor builds the boxes first and then the
 * ComboCodes that translate between box items and stored numbers. loadRecord fills the fields from
 * a row and columns() does the reverse for both inserting and updating, so the two must agree on
 * each column's form. The exit handlers of the plan and the account check what was typed against
 * the accounting and send the user back when it does not fit.
 */
#include "masterdata/u_cad_valores.h"

#include "masterdata/AssociationPage.h"
#include "masterdata/LookupCallers.h"
#include "masterdata/Mensagens.h"
#include "masterdata/Widgets.h"
#include "platform/db/Query.h"
#include "platform/ui/ExitRule.h"
#include "platform/ui/MessageService.h"
#include "shell/CharEdit.h"
#include "shell/Generic.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace vkd::masterdata;

namespace {

const QString kTable = QStringLiteral("VKDVALORES");

// Item i stands for the number i.
QStringList positions(int count) {
    // A count of 4 gives "0", "1", "2", "3". The stored number is thus the item's place in the
    // box, so inserting or reordering items changes the meaning of rows already recorded.
    QStringList codes;
    for (int i = 0; i < count; ++i) codes << QString::number(i);
    return codes;
}

QComboBox* list(QWidget* parent, const char* name, const QStringList& items) {
    auto* box = named(new QComboBox(parent), name);
    box->addItems(items);
    return box;
}

}  // namespace

TT_cad_valores::TT_cad_valores(QWidget* parent)
    : RegistryForm(QStringLiteral("T_cad_valores"), QStringLiteral("Cadastro de Outros Valores (Acréscimos e Descontos)"),
                   {.includeClears = false, .deleteClears = false}, parent),
      cod(named(new TTextEdit(this), "cod")),
      BitBtn2(speedButton(QStringLiteral("Consulta Outros Valores"), this)),
      des(named(new QLineEdit(this), "des")),
      tip(list(this, "tip", {QStringLiteral("Acréscimo"), QStringLiteral("Desconto")})) {
    cod->setMaxLength(4);
    des->setMaxLength(30);
    QGroupBox* accounting = group(QStringLiteral(" Contabilidade "), this);
    pco = named(new TTextEdit(accounting), "pco");
    pco->setMaxLength(3);
    con = named(new TTextEdit(accounting), "con");
    forma = list(accounting, "forma",
                 {QStringLiteral("Inclusão"), QStringLiteral("Baixa"), QStringLiteral("Ambas"), QStringLiteral("Nenhuma")});
    sinal = list(accounting, "sinal", {QStringLiteral("Devedora"), QStringLiteral("Credora")});
    // The number in an item's text is not what gets stored: "0011 JUROS SOBRE EMPRESTIMOS" is item
    // 8, so V_NAT holds 8. New natures can only go at the end without disturbing recorded rows.
    nat = list(accounting, "nat",
               {QString(), QStringLiteral("0001 IRRF A RECOLHER"), QStringLiteral("0002 PIS,COFINS,CSLL A RECLHER"),
                QStringLiteral("0003 INSS S/ SERVIÇOS"), QStringLiteral("0004 ISS RETIDO TERCEIROS"),
                QStringLiteral("0005 DESCONTOS OBTIDOS"), QStringLiteral("0006 MULTAS"),
                QStringLiteral("0007 JUROS PASSIVOS"), QStringLiteral("0011 JUROS SOBRE EMPRESTIMOS"),
                QStringLiteral("0013 JUROS SOBRE FINAME"), QStringLiteral("0014 INSS - RPA"),
                QStringLiteral("0100 DEVOLUCAO DOC CONVERTIDOS"), QStringLiteral("0200 ACRÉSCIMOS")});
    // The boxes must have their items by now, because the codes are made from count().
    kind_ = std::make_unique<ComboCodes>(tip, positions(tip->count()));
    posting_ = std::make_unique<ComboCodes>(forma, positions(forma->count()));
    nature_ = std::make_unique<ComboCodes>(nat, positions(nat->count()));

    auto* accountingFields = new QFormLayout(accounting);
    accountingFields->addRow(QStringLiteral("Plano de Contas:"), pco);
    accountingFields->addRow(QStringLiteral("Conta Contábil:"), con);
    accountingFields->addRow(QStringLiteral("Forma:"), forma);
    accountingFields->addRow(QStringLiteral("Sinal:"), sinal);
    accountingFields->addRow(QStringLiteral("Natureza:"), nat);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Código:"), inRow({cod, BitBtn2}));
    fields->addRow(QStringLiteral("Descrição:"), des);
    fields->addRow(QStringLiteral("Tipo:"), tip);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(accounting);
    layout->addLayout(buttonRow());
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setKeyField(cod);

    onExit(cod, [this] { codExit(); });
    onExit(pco, [this] { pcoExit(); });
    onExit(con, [this] { conExit(); });
    setLookupButton(BitBtn2, [this] { BitBtn2Click(); });
    setLookup(cod, [this] { BitBtn2Click(); });
    LookupCallers::registerCaller(QStringLiteral("T_con_valores"), u'A', cod, [this] { codExit(); }, des);
    // Needs the three ComboCodes created above, since it resets them. Called from a constructor,
    // it runs this class's own version.
    clearFields();
}

TT_cad_valores::~TT_cad_valores() = default;

void TT_cad_valores::prepareShowing() {
    // The length comes from the account mask as it stands when the form is about to be shown, not
    // when it was built.
    con->setMaxLength(mascara_conta_contabil.size());
    cod->setFocus();
}

void TT_cad_valores::codExit() { keyExit(); }

void TT_cad_valores::BitBtn2Click() { openLookup(QStringLiteral("T_con_valores"), u'A', this); }

void TT_cad_valores::pcoExit() {
    // Checks the plan only: reloading the record here would undo a changed plan.
    const QString plan = pco->text().trimmed();
    // An empty plan is accepted; conExit then falls back on the general one.
    if (plan.isEmpty() || findPlan(plan)) return;
    vkd::ui::showMessage(msg::PlanoNaoEncontrado);
    pco->clear();
    vkd::ui::returnFocus(pco);
}

// Checks the account within a plan. An empty account passes, and a refused one is cleared and gets
// the focus back after the message.
void TT_cad_valores::conExit() {
    const QString account = con->text().trimmed();
    if (account.isEmpty()) return;
    // The plan typed in pco wins; when it is blank, the account is looked for in plano_contas.
    const QString plan = pco->text().trimmed().isEmpty() ? plano_contas.trimmed() : pco->text().trimmed();
    const AccountFound found = accountingAccount(plan, account);
    if (found.accepted) return;
    // Two refusals are told apart: the account exists but takes no postings, or it is not in the
    // plan at all.
    vkd::ui::showError(found.exists ? msg::ContaNaoPermiteLancamento : msg::ContaNaoEncontrada);
    con->clear();
    vkd::ui::returnFocus(con);
}

QString TT_cad_valores::keyText() const { return cod->text(); }

bool TT_cad_valores::loadRecord(const QString& key) {
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT V_DES, V_TIP, V_PCO, V_CON, V_FOR, V_SINAL, V_NAT FROM VKDVALORES WHERE V_COD = :COD"));
    q.bind(QStringLiteral("COD"), key);
    q.open();
    // Leaves before any field is filled, so an unknown code does not disturb what is on screen.
    if (q.eof()) return false;
    auto field = [&q](const char* name) { return q.fieldByName(QString::fromLatin1(name)); };
    // The numeric columns pass through text because ComboCodes works with text codes: a V_FOR of 2
    // becomes "2" and shows "Ambas".
    auto number = [&field](const char* name) { return QString::number(field(name).asInt()); };
    des->setText(field("V_DES").asString());
    kind_->show(number("V_TIP"));
    pco->setText(field("V_PCO").asString());
    con->setText(field("V_CON").asString());
    posting_->show(number("V_FOR"));
    // Only "D" selects "Devedora"; any other content, an empty one included, shows as "Credora".
    sinal->setCurrentIndex(field("V_SINAL").asString() == QLatin1String("D") ? 0 : 1);
    nature_->show(number("V_NAT"));
    return true;
}

// The values shared by insertRecord and updateRecord, without the key. V_SINAL is the first letter
// of the item shown, "D" or "C", which is what loadRecord compares with, so the item texts must
// keep those initials.
Columns TT_cad_valores::columns() const {
    return {{QStringLiteral("V_DES"), des->text()},
            {QStringLiteral("V_TIP"), kind_->code().toInt()},
            {QStringLiteral("V_PCO"), pco->text().trimmed()},
            {QStringLiteral("V_CON"), con->text().trimmed()},
            {QStringLiteral("V_FOR"), posting_->code().toInt()},
            {QStringLiteral("V_SINAL"), sinal->currentText().left(1)},
            {QStringLiteral("V_NAT"), nature_->code().toInt()}};
}

void TT_cad_valores::insertRecord() {
    // The key comes from loadedKey(), not from the text of cod, and goes ahead of the shared
    // columns.
    Columns row{{QStringLiteral("V_COD"), loadedKey()}};
    const Columns rest = columns();
    row.insert(row.end(), rest.begin(), rest.end());
    insertRow(kTable, row);
}

// V_COD is only in the condition, so an update never renames a record.
int TT_cad_valores::updateRecord() { return updateRows(kTable, columns(), {{QStringLiteral("V_COD"), loadedKey()}}); }

void TT_cad_valores::deleteRecord() { deleteRows(kTable, {{QStringLiteral("V_COD"), loadedKey()}}); }

void TT_cad_valores::clearFields() {
    for (TTextEdit* e : {cod, pco, con}) e->clear();
    des->clear();
    kind_->reset(0);
    nature_->reset(0);
    posting_->reset(0);
    // The sign keeps its choice.
}
