/*
 * Prints the statement of one bank account over a period, with opening and running balances, in
 * two graphic layouts or as text. Leaving the bank field looks the bank up and leaving a field of
 * the form decides whether the output buttons are enabled; selection() then turns the fields into
 * the query's terms. The graphic paths first clear the bank's work rows, and the second layout
 * writes them anew, each within a transaction committed before anything is presented. The text
 * path streams the movements from its own query and leaves the work rows alone.
 */
#include "reports/R_ext.h"

#include "platform/core/Clock.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageService.h"
#include "reports/ExtratoDays.h"
#include "reports/ExtratoTexts.h"
#include "reports/RangeFilter.h"
#include "reports/TextReport.h"
#include "reports/uqr_extrato.h"
#include "reports/uqr_extrato2.h"
#include "shell/CharEdit.h"
#include "shell/Data.h"
#include "shell/Generic.h"

#include <QApplication>
#include <algorithm>
#include <stdexcept>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using namespace vkd::reports;
using namespace vkd::reports::extrato;
using vkd::Money;

const QString Tvkd_ext::kExtension = QStringLiteral("010");

namespace {

template <class W>
W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QDate dateOf(const TDataEdit* e) {
    const auto d = RangeFilter::dateOf(e->text());
    // dat1Exit enables the buttons for any filled date, so one that is not a date is stopped here,
    // before a query or a transaction starts.
    if (!d) throw vkd::ConversionError(QStringLiteral("'%1' não é uma data válida.").arg(e->text()));
    return *d;
}

// The widgets stay disabled, and the dialog open, while the work rows are
// written; each gets back the state it had.
class Busy {
public:
    Busy(bool& flag, std::initializer_list<QWidget*> widgets) : flag_(flag) {
        flag_ = true;
        for (QWidget* w : widgets) {
            // The state is kept per widget, so one that was disabled before stays disabled
            // afterwards.
            saved_.emplace_back(w, w->isEnabled());
            w->setEnabled(false);
        }
    }
    // Runs on every way out of the scope, a missing bank or an exception included, so the dialog
    // cannot stay locked.
    ~Busy() {
        for (auto& [w, enabled] : saved_) w->setEnabled(enabled);
        flag_ = false;
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    bool& flag_;
    std::vector<std::pair<QWidget*, bool>> saved_;
};

}  // namespace

Tvkd_ext::Tvkd_ext(QWidget* parent) : ReportDialog(texts::Caption, Paths::GraphicAndText, parent) {
    setObjectName(QStringLiteral("vkd_ext"));
    addCompanyList();

    auto* bancoBox = new QGroupBox(this);
    auto* bancoLine = new QHBoxLayout(bancoBox);
    banco = named(codeEdit(3), "banco");
    banco->setFixedWidth(45);
    // The dates exist before item1 because the lookup button is given dat1; its callback runs
    // bancoExit, so a bank picked there gets the same check as a typed one.
    dat1 = named(new TDataEdit(this), "dat1");
    dat2 = named(new TDataEdit(this), "dat2");
    item1 = named(lookupButton(banco, QStringLiteral("T_banco2"), u'H', texts::ConsultaBanco, dat1,
                               [this](QObject*) { bancoExit(); }),
                  "item1");
    des_ban = named(new QLabel(bancoBox), "des_ban");
    des_ban->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    des_ban->setMinimumWidth(300);
    // Never shown: it stores "S" or "N" for the bank found, and reconciled() reads it back.
    concilia = named(new QLabel(bancoBox), "concilia");
    concilia->hide();
    bancoLine->addWidget(new QLabel(texts::Banco, bancoBox));
    bancoLine->addWidget(banco);
    bancoLine->addWidget(item1);
    bancoLine->addWidget(des_ban, 1);
    body()->addWidget(bancoBox);

    auto* periodo = new QGroupBox(texts::Periodo, this);
    auto* grid = new QGridLayout(periodo);
    for (TDataEdit* e : {dat1, dat2}) e->setFixedWidth(90);
    grid->addWidget(new QLabel(texts::DataInicial, periodo), 0, 0);
    grid->addWidget(dat1, 0, 1);
    grid->addWidget(new QLabel(texts::DataFinal, periodo), 1, 0);
    grid->addWidget(dat2, 1, 1);
    grid->setColumnStretch(2, 1);

    auto* choices = new QHBoxLayout;
    choices->addWidget(periodo);
    auto* right = new QVBoxLayout;
    pede_saldo = named(new QCheckBox(texts::SaldoACadaData, this), "pede_saldo");
    pede_saldo->setChecked(true);
    right->addWidget(pede_saldo);
    const auto which = radioGroup(QString(), {QStringLiteral("ch1"), QStringLiteral("ch2")},
                                  {texts::SomenteConciliado, texts::Todos}, right);
    ch1 = which[0];
    ch2 = which[1];
    ch2->setChecked(true);
    ch1->setEnabled(false);
    auto* layBox = new QGroupBox(texts::Layout, this);
    auto* layLine = new QHBoxLayout(layBox);
    lay = named(new QComboBox(layBox), "lay");
    lay->addItems({texts::Layout1, texts::Layout2});
    layLine->addWidget(lay);
    right->addWidget(layBox);
    choices->addLayout(right);
    body()->addLayout(choices);

    status = named(new QProgressBar(this), "status");
    status->setRange(0, 1);
    status->setValue(0);
    body()->addWidget(status);

    visualizar->setEnabled(false);
    imprimir->setEnabled(false);
    onExit(banco, [this] { bancoExit(); });
    onExit(dat1, [this] { dat1Exit(); });
    onExit(dat2, [this] { dat1Exit(); });

    const QWidget* order[] = {banco, dat1, dat2, pede_saldo, ch2, lay, tipo_imp, impressao, visualizar, imprimir,
                              cancelar};
    // Each call links a widget to the one before it, so the pairs have to be set from first to
    // last. setTabOrder takes non-const pointers, hence the casts.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(const_cast<QWidget*>(order[i - 1]), const_cast<QWidget*>(order[i]));
}

void Tvkd_ext::FormActivate() {
    ReportDialog::FormActivate();
    banco->setFocus();
}

void Tvkd_ext::todas_as_empresasClick() {
    ReportDialog::todas_as_empresasClick();
    forget();
    impressao->setChecked(false);
}

void Tvkd_ext::done(int result) {
    // Escape and the window's close button also arrive here through QDialog, so this test keeps
    // the dialog open while Busy holds the flag.
    if (filling_) return;  // the work rows are being written
    vkd::ui::guard([this] {
        forget();
        // Each showing starts as the first: condensed.
        impressao->setChecked(true);
    });
    ReportDialog::done(result);
}

// Shared by the company switch and by closing. It empties the fields without running their exit
// handlers, so it disables the buttons itself.
void Tvkd_ext::forget() {
    banco->clear();
    des_ban->clear();
    concilia->clear();
    dat1->setText(QString());
    dat2->setText(QString());
    visualizar->setEnabled(false);
    imprimir->setEnabled(false);
}

// Also called by the lookup button and by graphicOutput. Buttons, name and reconciliation mark are
// reset first, so nothing of the previous bank remains if the lookup fails.
void Tvkd_ext::bancoExit() {
    visualizar->setEnabled(false);
    imprimir->setEnabled(false);
    des_ban->clear();
    concilia->clear();
    if (!banco->text().trimmed().isEmpty()) {
        // Banks are looked up under empresa_cadastros, while selection() takes the movements of
        // empresa_atual; the two must not be swapped.
        if (const auto bank = findBank(vkd::db::mainConnection(), empresa_cadastros, banco->text())) {
            des_ban->setText(bank->name);
            concilia->setText(bank->reconciled ? QStringLiteral("S") : QStringLiteral("N"));
        } else {
            vkd::ui::showWarning(texts::BancoNaoEncontrado);
            banco->clear();
            banco->setFocus();
        }
    }
    // Settles the buttons again: an unknown bank has just been cleared from the field, so they
    // stay disabled.
    dat1Exit();
}

void Tvkd_ext::dat1Exit() {
    // An untouched date field is not empty text but kEmptyText, so both sides are trimmed and
    // compared. Only presence is tested, not whether the date exists.
    const QString empty = TDataEdit::kEmptyText.trimmed();
    const bool filled = !banco->text().trimmed().isEmpty() && dat1->text().trimmed() != empty &&
                        dat2->text().trimmed() != empty;
    visualizar->setEnabled(filled);
    imprimir->setEnabled(filled);
}

Selection Tvkd_ext::selection() const {
    return {empresa_atual.str(), banco->text().trimmed(), dateOf(dat1), dateOf(dat2)};
}

bool Tvkd_ext::reconciled() const { return concilia->text() == u"S"; }

QString Tvkd_ext::bankName() const { return des_ban->text(); }

bool Tvkd_ext::balanceAtEachDate() const { return pede_saldo->isChecked(); }

bool Tvkd_ext::clearWorkRows() {
    vkd::db::Connection& db = vkd::db::mainConnection();
    vkd::db::Transaction tx(db);
    const QString bank = banco->text().trimmed();
    // False means that the bank is no longer there; the transaction is then left without a commit
    // and graphicOutput warns the user.
    if (!lockAndClear(db, empresa_cadastros, bank)) return false;
    tx.commit();
    return true;
}

std::optional<vkd::report::Document> Tvkd_ext::fillAndLayOutDays() {
    // Read before Busy and the transaction, so an invalid date throws while nothing is locked.
    const Selection s = selection();
    // Declared before the transaction and so destroyed after it: the widgets come back only once
    // the transaction object is gone.
    Busy busy(filling_, {todas_as_empresas, banco, item1, dat1, dat2, pede_saldo, lay, tipo_imp, impressao,
                         visualizar, imprimir, cancelar});
    vkd::db::Connection& db = vkd::db::mainConnection();
    vkd::db::Transaction tx(db);
    auto read = lockClearAndReadDays(db, empresa_cadastros, s.company, s.bank, s.from, s.to);
    if (!read) return std::nullopt;
    std::vector<Day>& days = *read;
    // At least 1, because QProgressBar shows a busy indicator when minimum and maximum are both 0,
    // as they would be for a period without days.
    status->setRange(0, std::max<int>(1, int(days.size())));
    status->setValue(0);
    insertWorkRows(db, empresa_cadastros, s.bank, days);
    status->setValue(status->maximum());
    // The bar repaints; nothing the user does reaches the program now.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    tx.commit();
    // The days are moved only after insertWorkRows has used them; `days` must not be read below
    // this line.
    Tqr_extrato2 form(*this, std::move(days));
    return laidOut(form.Relat);
}

void Tvkd_ext::graphicOutput(Destination destination) {
    // Index 1 is the second layout. It comes back as a finished document, so by the time it is
    // presented the transaction is over and the widgets are enabled again.
    if (lay->currentIndex() == 1) {
        if (auto doc = fillAndLayOutDays()) {
            present(std::move(*doc), destination);
            return;
        }
    } else if (clearWorkRows()) {
        Tqr_extrato form(*this);
        present(form.Relat, destination);
        return;
    }
    // The bank went from the registry since it was typed.
    bancoExit();
}

namespace {

// The position of a column of the open result, found once for all its rows.
int columnOf(const vkd::db::Query& q, const char* name) {
    const QStringList names = q.fieldNames();
    for (qsizetype i = 0; i < names.size(); ++i)
        if (names[i].compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return int(i);
    throw std::invalid_argument(std::string("column not selected: ") + name);
}

}  // namespace

void Tvkd_ext::textOutput(Destination destination) {
    vkd::db::Connection& db = vkd::db::mainConnection();
    const Selection s = selection();
    vkd::db::Query q(db);
    // The returned amount is the balance before the period; it starts the running balance that
    // afterMovement carries from row to row.
    Money running = openWithOpening(q, s);
    const int datCol = columnOf(q, "M_DAT"), cheCol = columnOf(q, "M_CHE"), staCol = columnOf(q, "M_STA"),
              docCol = columnOf(q, "M_DOC"), desCol = columnOf(q, "M_DES"), valCol = columnOf(q, "M_VAL"),
              tipoCol = columnOf(q, "C_TIPO");
    auto balance = [](const QString& caption, Money m) {
        return Completa_Espacos(caption, kBalanceLabel) + Formata_Valor(m, 14);
    };

    const QDate today = vkd::now().date();
    TextReportWriter w(TextReportWriter::usual(kExtension), [this, today](int page) { return Cabecalho(page, today); },
                       [this](int page) { showPage(page); });
    w.start();
    w.line(balance(texts::SaldoAnterior, running));
    // Set to the first movement's date, so no balance line comes between the opening balance and
    // the first movement.
    QDate last = q.eof() ? QDate() : q.field(datCol).asDate();
    // The movements come by date: each date is written out once.
    QDate shownDate;
    QString dateText;
    QString text;
    for (; !q.eof(); q.next()) {
        w.checkPage();
        const QDate date = q.field(datCol).asDate();
        if (date != last) {
            // `running` does not yet include this row, so it is the balance up to the previous
            // date. If the first date takes 100 to 150 and the second to 120, 150 is printed when
            // the second begins and 120 after the loop.
            if (balanceAtEachDate()) w.line(balance(texts::SaldoAteEstaData, running));
            last = date;
        }
        if (date != shownDate || dateText.isEmpty()) {
            shownDate = date;
            dateText = date.toString(QStringLiteral("dd/MM/yyyy"));
        }
        const QString tipo = q.field(tipoCol).asString();
        const Money value = q.field(valCol).asMoney();
        text.truncate(0);  // keeps its room for the next line
        text += dateText;
        text += QLatin1String("  ");
        appendPadded(text, q.field(cheCol).asString(), 6);
        text += QLatin1String("  ");
        appendPadded(text, situation(q.field(staCol).asString()), 5);
        appendPadded(text, q.field(docCol).asString(), 10);
        text += QLatin1String("  ");
        appendPadded(text, q.field(desCol).asString(), 40);
        // The columns so far take 77 characters. With 5 spaces a credit fills columns 83 to 96;
        // with 21 a debit fills 99 to 112, which gives two amount columns with a gap of two.
        text.resize(text.size() + (isDebit(tipo) ? 21 : 5), u' ');
        text += Formata_Valor(value, 14);
        w.line(text);
        running = afterMovement(running, tipo, value);
    }
    // Closes the last date, which no later movement does, and is written whatever `pede_saldo`
    // says; without movements it repeats the opening balance.
    w.line(balance(texts::SaldoAteEstaData, running));
    w.finish();
    condensado = impressao->isChecked();
    deliverText(w.written(), destination, 1);
}

QStringList Tvkd_ext::Cabecalho(int page, const QDate& today) const {
    return standardPageHeader(kWidth, controlString(impressao->isChecked()),
                              texts::TituloTexto + Completa_Espacos(bankName(), 30), page, texts::Colunas, today);
}
