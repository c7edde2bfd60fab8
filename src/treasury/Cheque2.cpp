/*
 * Lists the cheques of the current company drawn on one bank, narrowed by an optional issue
 * period. The constructor lays out columns and filters and ties their exits to the handlers;
 * FormActivate then fills the bank according to the caller before it asks for the list. The filter
 * fields are the form's state: buildQuery reads them as they stand, so code that changes one has
 * to relist afterwards. Since the same form is shown again and again, done empties them on
 * closing.
 */
#include "treasury/Cheque2.h"

#include "masterdata/LookupCallers.h"
#include "masterdata/Widgets.h"
#include "platform/ui/ExitRule.h"
#include "platform/ui/MessageService.h"
#include "shell/CharEdit.h"
#include "shell/Data.h"
#include "shell/FormRegistry.h"
#include "shell/Generic.h"
#include "shell/LookupCallers.h"
#include "treasury/ChequeTexts.h"
#include "treasury/FormParts.h"
#include "treasury/TreasuryTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

using vkd::masterdata::LookupColumn;
using vkd::masterdata::LookupRow;
using vkd::masterdata::named;
using vkd::treasury::dateOf;

namespace {

// One name for opening the bank look-up and for registering this form with it; it has to be the
// same in both places, as has the letter D.
const QString kBankLookup = QStringLiteral("T_banco2");

// Every order runs within the company and the bank.
QStringList ordered(const char* column) { return {QStringLiteral("C_EM"), QStringLiteral("C_BA"), QString::fromLatin1(column)}; }

}  // namespace

TT_cheque2::TT_cheque2(QWidget* parent)
    : LookupForm(QStringLiteral("T_cheque2"), vkd::treasury::texts::tituloCheque2, parent) {
    // The amount is drawn as formatted text, but its order names C_VA, so sorting goes by the
    // stored amount: 200.00 comes before 1,000.00.
    setColumns({LookupColumn::of(QStringLiteral("C_NU"), QStringLiteral("CHEQUE"), ordered("C_NU")).wide(70),
                LookupColumn::drawn(
                    QStringLiteral("VALOR"),
                    [](const LookupRow& r) { return r.field(QStringLiteral("C_VA")).asMoney().format(u"#,##0.00"); },
                    ordered("C_VA"))
                    .amount()
                    .wide(100),
                LookupColumn::of(QStringLiteral("C_FA"), QStringLiteral("FAVORECIDO"), ordered("C_FA")).wide(300),
                LookupColumn::of(QStringLiteral("C_DE"), QStringLiteral("EMISSÃO"), ordered("C_DE")).date().wide(80)},
               QStringLiteral("C_NU"));

    QHBoxLayout* filters = filterRow();
    banco = named(new TTextEdit(this), "banco");
    banco->setMaxLength(3);
    banco->setMaximumWidth(50);
    item1 = named(vkd::masterdata::speedButton(QStringLiteral("Consulta Bancos"), this), "item1");
    des_banco = named(vkd::masterdata::descriptionPanel(this, 220), "des_banco");
    dat1 = named(new TDataEdit(this), "dat1");
    dat2 = named(new TDataEdit(this), "dat2");
    Limpar = named(vkd::treasury::formButton(QStringLiteral("&Limpar"), "Limpar", this), "Limpar");
    filters->addWidget(vkd::masterdata::caption(QStringLiteral("Banco:"), this));
    filters->addLayout(vkd::masterdata::inRow({banco, item1, des_banco}));
    filters->addWidget(vkd::masterdata::caption(QStringLiteral(" Período "), this));
    filters->addWidget(dat1);
    filters->addWidget(vkd::masterdata::caption(QStringLiteral("a"), this));
    filters->addWidget(dat2);
    filters->addStretch(1);
    filters->addWidget(Limpar);
    // From the period Enter goes to the list it chose, then to its "&Ok";
    // "&Limpar" beside the filters comes last.
    QWidget* order[] = {banco, dat1, dat2, DBGrid1, BitBtn1, BitBtn2, Limpar};
    // Qt links two widgets per call, so the chain is built pair by pair from the front: banco to
    // dat1, dat1 to dat2, and so on.
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    onExit(banco, [this] { bancoExit(); });
    onExit(dat1, [this] { relist(); });
    onExit(dat2, [this] { relist(); });
    onClick(Limpar, [this] { LimparClick(); });
    const auto bankLookup = [this] { vkd::shell::openLookup(kBankLookup, u'D', this); };
    setLookup(banco, bankLookup);
    setLookupButton(item1, bankLookup);
    // A bank picked in the look-up goes through bancoExit like a typed one, which fetches its name
    // and refreshes the list.
    vkd::shell::LookupCallers::registerCaller(kBankLookup, u'D', banco, [this] { bancoExit(); }, dat1);
    resize(640, 440);
}

// The caller's letter decides where the bank comes from. "A" copies code and name from the payment
// cheque; "C" has already written the code, so bancoExit has to look up the name; for other
// letters the field stays as it is.
void TT_cheque2::FormActivate() {
    const QString caller = origem_consulta.str();
    if (caller == QLatin1String("A")) {
        // The payment cheque's bank, as it stands there.
        QWidget* cheque = vkd::shell::FormRegistry::instance().get(QStringLiteral("T_cheque"));
        // The fields are found by object name. If the form or one of them is not there, the text
        // is empty, and with an empty bank the list is empty too.
        const auto* code = cheque ? cheque->findChild<TTextEdit*>(QStringLiteral("Ecodi")) : nullptr;
        const auto* name = cheque ? cheque->findChild<QLabel*>(QStringLiteral("des_ban")) : nullptr;
        banco->setText(code ? code->text() : QString());
        des_banco->setText(name ? name->text() : QString());
    } else if (caller == QLatin1String("C") && !banco->text().trimmed().isEmpty()) {
        bancoExit();
        vkd::ui::returnFocus(dat1);
    }
    DBGrid1TitleClick(CHEQUE);
    // Without a bank the user starts by typing one; with one, the focus goes straight to the
    // cheques. The cast gives both branches of the conditional one pointer type.
    if (caller != QLatin1String("C")) vkd::ui::returnFocus(banco->text().trimmed().isEmpty() ? static_cast<QWidget*>(banco) : DBGrid1);
}

// The name is emptied first, so that neither an empty nor an unknown code keeps the name of the
// bank before it.
void TT_cheque2::bancoExit() {
    des_banco->clear();
    const QString code = banco->text().trimmed();
    if (!code.isEmpty()) {
        vkd::db::Query q;
        q.add(QStringLiteral("SELECT B_DE FROM VKDBANCO WHERE B_EM = :EM AND B_CO = :CO"));
        // The bank is looked up under empresa_cadastros, while buildQuery filters the cheques by
        // empresa_atual; the two settings are not interchangeable.
        q.bind(QStringLiteral("EM"), empresa_cadastros.str()).bind(QStringLiteral("CO"), code);
        q.open();
        if (q.eof()) {
            vkd::ui::showWarning(vkd::treasury::texts::bancoNaoEncontrado);
            banco->clear();
            vkd::ui::returnFocus(banco);
        } else {
            des_banco->setText(q.fieldByName(QStringLiteral("B_DE")).asString());
        }
    }
    // Also reached after an unknown code: banco is empty by then, so the cheques of the previous
    // bank leave the list.
    relist();
}

void TT_cheque2::relist() { DBGrid1TitleClick(CHEQUE); }

void TT_cheque2::buildQuery(vkd::db::Query& q) {
    q.add(QStringLiteral("SELECT C_EM, C_BA, C_NU, C_VA, C_FA, C_DE FROM VKDCHEQU WHERE C_EM = :EM AND C_BA = :BA"));
    // Nothing is listed while the bank is empty.
    const QString bank = banco->text().trimmed();
    q.bind(QStringLiteral("EM"), empresa_atual.str()).bind(QStringLiteral("BA"), bank);
    if (bank.isEmpty()) q.add(QStringLiteral("AND 1 = 0"));
    // Each end of the period is applied by itself and includes its own day. With 10/03 in dat1 and
    // dat2 empty, cheques from 10/03 onwards are listed; a date that is not valid sets no limit.
    if (const QDate from = dateOf(dat1); from.isValid()) {
        q.add(QStringLiteral("AND C_DE >= :D1"));
        q.bind(QStringLiteral("D1"), from);
    }
    if (const QDate to = dateOf(dat2); to.isValid()) {
        q.add(QStringLiteral("AND C_DE <= :D2"));
        q.bind(QStringLiteral("D2"), to);
    }
}

// Empties the filters without listing again: LimparClick does that itself, and done has no need of
// it.
void TT_cheque2::clearFields() {
    banco->clear();
    des_banco->clear();
    dat1->setText(QString());
    dat2->setText(QString());
}

void TT_cheque2::LimparClick() {
    clearFields();
    relist();
    vkd::ui::returnFocus(banco);
}

void TT_cheque2::done(int result) {
    clearFields();
    LookupForm::done(result);
}
