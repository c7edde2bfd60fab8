/*
 * Lets the user type a year and month, shows whether that month is open and offers the action that
 * fits. Leaving a field or choosing from the look-up leads to anoExit, which reads the stored
 * state and enables either Abrir or Fechar. The click handlers read the fields again and hand the
 * month to openMonth or closeMonth, with a rule built from the companies of the moment.
 * LimparClick brings the form back to its empty start after an action, a company switch or a
 * closing.
 */
#include "treasury/Mes.h"

#include "ledger/LedgerTexts.h"
#include "ledger/MonthState.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageService.h"
#include "shell/CharEdit.h"
#include "shell/CompanyChoice.h"
#include "shell/Generic.h"
#include "shell/LookupCallers.h"
#include "shell/Vkd.h"
#include "treasury/MonthCarry.h"
#include "treasury/TreasuryTexts.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace vkd::treasury;
using vkd::ledger::kMonthClosed;
using vkd::ledger::kMonthOpen;
using vkd::ledger::readMonthState;
using vkd::shell::CallerAnswer;
using vkd::shell::LookupCallers;
using vkd::shell::LookupChoice;

namespace {

const QString kLookup = QStringLiteral("T_mes2");

template <class W>
W* named(W* widget, const char* name) {
    // Returning the widget with its own type lets the constructor create and name each member in
    // its initializer list.
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QPushButton* button(const QString& caption, const char* name, QWidget* parent) {
    auto* b = named(new QPushButton(caption, parent), name);
    b->setAutoDefault(false);
    return b;
}

// Built anew for each click, because the user may switch company while this modeless form stays
// open.
CarryRule carryRule() { return {empresa_cadastros.str(), empresa_atual.str(), keepsExistingOpenings(nome_empresa.str())}; }

}  // namespace

// status must be initialised before situacao, which is created as its child; the order of
// declaration in the class ensures this.
TT_mes::TT_mes(QWidget* parent)
    : vkd::ui::Form(parent),
      ano(named(new TTextEdit(this), "ano")),
      mes(named(new TTextEdit(this), "mes")),
      BitBtn1(named(new QToolButton(this), "BitBtn1")),
      status(named(new QGroupBox(QStringLiteral(" Status "), this), "status")),
      situacao(named(new QLabel(status), "situacao")),
      Abrir(button(QStringLiteral("&Abertura"), "Abrir", this)),
      Fechar(button(QStringLiteral("&Fechamento"), "Fechar", this)),
      Limpar(button(QStringLiteral("&Limpar"), "Limpar", this)),
      Sair(button(QStringLiteral("&Sair"), "Sair", this)) {
    setObjectName(QStringLiteral("T_mes"));
    setWindowTitle(QStringLiteral("Abertura/Fechamento de Mês"));
    ano->setMaxLength(4);
    mes->setMaxLength(2);
    BitBtn1->setText(QStringLiteral("..."));
    BitBtn1->setToolTip(QStringLiteral("Consulta Competência"));
    situacao->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    situacao->setAlignment(Qt::AlignCenter);
    situacao->setMinimumWidth(160);
    Abrir->setEnabled(false);
    Fechar->setEnabled(false);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Exercício:"), ano);
    auto* monthRow = new QHBoxLayout;
    monthRow->addWidget(mes);
    monthRow->addWidget(BitBtn1);
    monthRow->addStretch(1);
    fields->addRow(QStringLiteral("Mês:"), monthRow);
    auto* statusLayout = new QVBoxLayout(status);
    statusLayout->addWidget(situacao);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Abrir, Fechar, Limpar, Sair}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(status);
    layout->addLayout(buttons);

    // Both fields share one handler because the state depends on the pair; whichever is left last
    // completes it.
    onExit(ano, [this] { anoExit(); });
    onExit(mes, [this] { anoExit(); });
    setLookup(mes, [this] { BitBtn1Click(); });
    setLookupButton(BitBtn1, [this] { BitBtn1Click(); });
    onClick(Abrir, [this] { AbrirClick(); });
    onClick(Fechar, [this] { FecharClick(); });
    onClick(Limpar, [this] { LimparClick(); });
    onClick(Sair, [this] { SairClick(); });

    // Setting the texts from code is not leaving a field, so the answer calls anoExit itself to
    // show the state of the chosen month.
    LookupCallers::registerAnswer(kLookup, u'A', this,
                                  CallerAnswer{[this](const LookupChoice& c) {
                                                   ano->setText(c.text(QStringLiteral("C_ANO")));
                                                   mes->setText(Zeros_Esquerda(c.text(QStringLiteral("C_MES")), 2));
                                                   anoExit();
                                                   return true;
                                               },
                                               {}});

    // The state shown belongs to the registry company of the moment.
    vkd::shell::onCompanySwitched(this, [this] { LimparClick(); });
}

void TT_mes::FormActivate() { ano->setFocus(); }

// The year needs exactly four characters, so "24" is not taken for a year. Both outputs are
// written even on failure and may be used only when the result is true.
bool TT_mes::typedMonth(int& year, int& month) const {
    bool yearOk = false, monthOk = false;
    year = ano->text().toInt(&yearOk);
    month = mes->text().toInt(&monthOk);
    return ano->text().size() == 4 && yearOk && monthOk && month >= 1 && month <= 12;
}

// Everything is switched off first, so each early return below leaves no old state on show and no
// action enabled for a month that was not read.
void TT_mes::anoExit() {
    Abrir->setEnabled(false);
    Fechar->setEnabled(false);
    situacao->clear();
    // An empty month is passed over silently, since the user may still be on the way to it; 13 or
    // letters bring the warning and send the focus back.
    if (!mes->text().isEmpty()) {
        bool isNumber = false;
        const int typed = mes->text().toInt(&isNumber);
        if (!isNumber || typed < 1 || typed > 12) {
            vkd::ui::showWarning(texts::mesIncoerente);
            mes->clear();
            mes->setFocus();
            return;
        }
    }
    int year = 0, month = 0;
    if (!typedMonth(year, month)) return;
    const std::optional<QString> state =
        readMonthState(vkd::db::mainConnection(), empresa_cadastros.str(), year, month);
    // A month without a row gives an empty optional, which equals neither constant, so it falls
    // through to the opening with the label left blank.
    if (state == kMonthOpen) {
        situacao->setText(texts::situacaoAberto);
        Fechar->setEnabled(true);
        return;
    }
    if (state == kMonthClosed) situacao->setText(texts::situacaoFechado);
    // No row, closed, or a state that is neither: the month may be opened.
    Abrir->setEnabled(true);
}

void TT_mes::BitBtn1Click() { vkd::shell::openLookup(kLookup, u'A', this); }

void TT_mes::AbrirClick() {
    int year = 0, month = 0;
    // The fields are the only source of the month: nothing is kept from anoExit, so what is typed
    // is checked again here.
    if (!typedMonth(year, month)) return;
    vkd::ui::showMessage(texts::aberturaOk);
    openMonth(vkd::db::mainConnection(), carryRule(), {year, month});
    LimparClick();
}

void TT_mes::FecharClick() {
    int year = 0, month = 0;
    if (!typedMonth(year, month)) return;
    if (!closeMonth(vkd::db::mainConnection(), carryRule(), {year, month})) {
        // Another user closed it since its state was shown.
        vkd::ui::showWarning(vkd::ledger::texts::mesNaoAberto);
        // Reading the state again replaces the outdated one and offers the opening instead; the
        // typed month stays in the fields.
        anoExit();
        return;
    }
    LimparClick();
}

void TT_mes::LimparClick() {
    ano->clear();
    mes->clear();
    situacao->clear();
    Abrir->setEnabled(false);
    Fechar->setEnabled(false);
    ano->setFocus();
}

void TT_mes::SairClick() { close(); }

void TT_mes::closeEvent(QCloseEvent* event) {
    // Emptied before the base class handles the closing, so the same form object, if shown again,
    // starts without a month or an enabled action.
    vkd::ui::guard([this] { LimparClick(); });
    vkd::ui::Form::closeEvent(event);
}
