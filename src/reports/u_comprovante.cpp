/*
 * Asks for a bank, a period and an order, and hands itself to Tqr_comprovante, which forms the
 * receipts. Leaving the bank field looks the code up in VKDBANCO and either fills the four panels
 * or empties the field again. Every exit from the bank or a date field ends in dat1Exit, which
 * recomputes whether the output buttons are enabled. No choice is cached: bank(), from(), to() and
 * byDueDate() read the widgets at each call.
 */
#include "reports/u_comprovante.h"

#include "platform/db/Query.h"
#include "platform/ui/ExitRule.h"
#include "platform/ui/MessageService.h"
#include "reports/uqr_comprovante.h"
#include "shell/CharEdit.h"
#include "shell/Data.h"
#include "shell/Generic.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace vkd::reports;

namespace {

const QString kBankNotFound = QStringLiteral("Atenção !  Banco não encontrado");
const QString kBankExclusive = QStringLiteral("Banco exclusivo para a Empresa ");

QLabel* panel(const char* name, int width, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(width);
    return l;
}

// Incomplete or impossible text gives an invalid QDate instead of an error; dat1Exit and
// graphicOutput test for that with isValid().
QDate dateIn(const TDataEdit* field) { return QDate::fromString(field->text(), QStringLiteral("dd/MM/yyyy")); }

}  // namespace

const QString Tcpd_comprovante::kCaption = QStringLiteral("Comprovante de Pagamento");

Tcpd_comprovante::Tcpd_comprovante(QWidget* parent) : ReportDialog(kCaption, Paths::GraphicOnly, parent) {
    setObjectName(QStringLiteral("cpd_comprovante"));
    addCompanyList();
    // The receipt is graphic and per company: none of the options applies.
    impressao->setEnabled(false);

    auto* bankBox = new QGroupBox(this);
    auto* grid = new QGridLayout(bankBox);
    banco = codeEdit(3);
    banco->setObjectName(QStringLiteral("banco"));
    banco->setMaximumWidth(50);
    ba = panel("ba", 40, bankBox);
    de = panel("de", 240, bankBox);
    na = panel("na", 60, bankBox);
    cc = panel("cc", 100, bankBox);
    grid->addWidget(new QLabel(QStringLiteral("Banco:"), bankBox), 0, 0);
    auto* first = new QHBoxLayout;
    first->addWidget(banco);
    first->addWidget(ba);
    first->addWidget(de, 1);
    grid->addLayout(first, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Agência:"), bankBox), 1, 0);
    auto* second = new QHBoxLayout;
    second->addWidget(na);
    second->addWidget(new QLabel(QStringLiteral("Conta:"), bankBox));
    second->addWidget(cc);
    second->addStretch();
    grid->addLayout(second, 1, 1);
    body()->addWidget(bankBox);

    auto* period = new QGroupBox(QStringLiteral(" Período (Vencimento) "), this);
    auto* dates = new QHBoxLayout(period);
    dat1 = new TDataEdit(period);
    dat1->setObjectName(QStringLiteral("dat1"));
    dat2 = new TDataEdit(period);
    dat2->setObjectName(QStringLiteral("dat2"));
    for (TDataEdit* d : {dat1, dat2}) d->setFixedWidth(90);
    dates->addWidget(new QLabel(QStringLiteral("Data Inicial:"), period));
    dates->addWidget(dat1);
    dates->addWidget(new QLabel(QStringLiteral("Data Final:"), period));
    dates->addWidget(dat2);
    dates->addStretch();
    body()->addWidget(period);

    const auto orders = radioGroup(QStringLiteral(" Ordem "), {QStringLiteral("ordem1"), QStringLiteral("ordem2")},
                                   {QStringLiteral("Por Vencimento"), QStringLiteral("Por Fornecedor")});
    ordem1 = orders[0];
    ordem2 = orders[1];
    // Supplier order is the default, so byDueDate() is false until the user picks the other
    // button.
    ordem2->setChecked(true);

    setTabOrder(banco, dat1);
    setTabOrder(dat1, dat2);
    setTabOrder(dat2, ordem1);
    onExit(banco, [this] { bancoExit(); });
    onExit(dat1, [this] { dat1Exit(); });
    onExit(dat2, [this] { dat1Exit(); });
    // Run once by hand because no field has been left yet: with the bank still empty it disables
    // both output buttons.
    dat1Exit();
}

void Tcpd_comprovante::FormActivate() {
    ReportDialog::FormActivate();
    vkd::ui::returnFocus(banco);
}

void Tcpd_comprovante::bancoExit() {
    // The panels are emptied before the lookup, so an empty, unknown or refused code never leaves
    // the previous bank's details on screen.
    for (QLabel* l : {ba, de, na, cc}) l->clear();
    const QString code = banco->text().trimmed();
    if (!code.isEmpty()) {
        vkd::db::Query q;
        q.add(QStringLiteral("SELECT B_NB, B_DE, B_NA, B_CC, B_CTB2 FROM VKDBANCO WHERE B_EM = :EMP AND B_CO = :CO"));
        // The bank is looked up under empresa_cadastros, while the ownership test further down
        // compares with empresa_atual. The two globals are not interchangeable here.
        q.bind(QStringLiteral("EMP"), empresa_cadastros.str()).bind(QStringLiteral("CO"), code);
        q.open();
        if (q.eof()) {
            vkd::ui::showWarning(kBankNotFound);
            // Emptying the field is what keeps the buttons off: dat1Exit only tests that the bank
            // text is not empty and knows nothing of the lookup's result.
            banco->clear();
            vkd::ui::returnFocus(banco);
        } else if (const QString owner = q.fieldByName(QStringLiteral("B_CTB2")).asString().trimmed();
                   !owner.isEmpty() && owner != empresa_atual.str().trimmed()) {
            // Reached when B_CTB2 names a company other than the current one. With 002 in B_CTB2
            // and 001 current the bank is refused; a blank B_CTB2 leaves it open to whichever
            // company is current.
            vkd::ui::showMessage(kBankExclusive + owner);
            banco->clear();
            vkd::ui::returnFocus(banco);
        } else {
            ba->setText(q.fieldByName(QStringLiteral("B_NB")).asString());
            de->setText(q.fieldByName(QStringLiteral("B_DE")).asString());
            na->setText(q.fieldByName(QStringLiteral("B_NA")).asString());
            cc->setText(q.fieldByName(QStringLiteral("B_CC")).asString());
        }
    }
    // Runs after every outcome, so that a field emptied above disables the buttons at once.
    dat1Exit();
}

void Tcpd_comprovante::dat1Exit() {
    const bool ready = !bank().isEmpty() && from().isValid() && to().isValid();
    imprimir->setEnabled(ready);
    visualizar->setEnabled(ready);
}

QString Tcpd_comprovante::bank() const { return banco->text().trimmed(); }
QDate Tcpd_comprovante::from() const { return dateIn(dat1); }
QDate Tcpd_comprovante::to() const { return dateIn(dat2); }
bool Tcpd_comprovante::byDueDate() const { return ordem1->isChecked(); }

void Tcpd_comprovante::graphicOutput(Destination destination) {
    // A press that reached here with a field left empty since has nothing to print.
    if (bank().isEmpty() || !from().isValid() || !to().isValid()) return;
    Tqr_comprovante report(*this);
    present(report.Relat, destination);
}
