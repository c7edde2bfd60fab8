/*
 * Collects the choices for a payment order and prints it as a form or as text. The company's
 * parameters decide between two modes: a typed due-date period and bank, or a bordereau number
 * from which the bank is looked up. Leaving a field validates it, may correct it, and recomputes
 * whether output is allowed. Both outputs take their heading from the dialog's fields, so these
 * must still hold the validated values when a run starts. The number used is stored for the
 * company once the run's selection has been opened.
 */
#include "reports/R_border.h"

#include "ledger/BusinessDay.h"
#include "ledger/LedgerTexts.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ExitRule.h"
#include "platform/ui/MessageService.h"
#include "reports/DocumentSelection.h"
#include "reports/TextReport.h"
#include "shell/CharEdit.h"
#include "shell/Data.h"
#include "shell/Generic.h"
#include "shell/Inteiro.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

using namespace vkd::reports;
using vkd::Money;
using vkd::report::Row;

const QString Tvkd_bordero::kCaption = QStringLiteral("Emissão do Borderô de Pagamentos");
const QString Tvkd_bordero::kExtension = QStringLiteral("008");
// The heads follow the widths used in textOutput: 10 for the date, 1, 20 for the document, 1 and
// 12 for the value make 44, where VALOR ends; FORNECEDOR starts after 3 blanks. With a
// six-character supplier code and a four-character D_CON the line is 89 wide, which is kWidth.
const QString Tvkd_bordero::kColumnHeads =
    QStringLiteral("VENCIMENTO Nr.TITULO                   VALOR   FORNECEDOR                   CODIGO   CONT");

namespace {

const QString kBancoNaoEncontrado = QStringLiteral("Atenção !  Banco não encontrado");
const QString kBancoExclusivo = QStringLiteral("Banco exclusivo para a Empresa ");
const QString kBorderoNaoEncontrado = QStringLiteral("Borderô não encontrado");

// Returns the widget it was given, with its own type, so that creation, naming and assignment fit
// in one expression.
template <class W>
W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QLineEdit* textField(int maxLength, const char* name, QWidget* parent) {
    auto* e = named(new QLineEdit(parent), name);
    e->setMaxLength(maxLength);
    return e;
}

QString shown(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// True when the user accepts moving the date; on Cancel the callers leave the field as it is.
bool moveAsked(const QDate& d, const QString& what) {
    return vkd::ui::confirm(vkd::ledger::texts::perguntaDiaUtil(shown(d), what), vkd::ui::Buttons::OkCancel,
                            vkd::ui::MessageKind::Information);
}

QString text(const Row& r, const char* column) { return r.value(QString::fromLatin1(column)).toString(); }

}  // namespace

Tvkd_bordero::Tvkd_bordero(QWidget* parent) : ReportDialog(kCaption, Paths::GraphicAndText, parent), qr_bordero(*this) {
    setObjectName(QStringLiteral("vkd_bordero"));
    addCompanyList();
    impressao->setEnabled(false);

    auto* ident = new QGroupBox(QStringLiteral(" Identificação "), this);
    auto* identLayout = new QFormLayout(ident);
    emissao = named(new TDataEdit(ident), "emissao");
    emissao->setTag(1);
    copias = named(new TIntEdit(ident), "copias");
    copias->setMaxLength(1);
    copias->setValue(2);
    bordero = named(new TTextEdit(ident), "bordero");
    bordero->setTag(1);
    identLayout->addRow(QStringLiteral("Indique a Data:"), emissao);
    identLayout->addRow(QStringLiteral("Quantidade Cópias:"), copias);
    identLayout->addRow(QStringLiteral("Nº Borderô:"), bordero);
    body()->addWidget(ident);

    periodo = named(new QGroupBox(QStringLiteral(" Período (Vencimento) "), this), "periodo");
    auto* periodLayout = new QFormLayout(periodo);
    dat1 = named(new TDataEdit(periodo), "dat1");
    dat2 = named(new TDataEdit(periodo), "dat2");
    for (TDataEdit* d : {dat1, dat2}) d->setTag(1);
    periodLayout->addRow(QStringLiteral("Data Inicial:"), dat1);
    periodLayout->addRow(QStringLiteral("Data Final:"), dat2);
    body()->addWidget(periodo);

    auto* bank = new QGroupBox(QStringLiteral(" Banco "), this);
    auto* bankLayout = new QFormLayout(bank);
    banco = named(new TTextEdit(bank), "banco");
    banco->setMaxLength(3);
    de = textField(40, "de", bank);
    en = textField(40, "en", bank);
    na = textField(10, "na", bank);
    cc = textField(10, "cc", bank);
    bankLayout->addRow(QStringLiteral("Código:"), banco);
    bankLayout->addRow(QStringLiteral("Nome:"), de);
    bankLayout->addRow(QStringLiteral("Endereço:"), en);
    bankLayout->addRow(QStringLiteral("Agencia:"), na);
    bankLayout->addRow(QStringLiteral("Conta Corrente:"), cc);
    body()->addWidget(bank);

    const auto ordens = radioGroup(QStringLiteral(" Ordem "), {QStringLiteral("ordem1"), QStringLiteral("ordem2")},
                                   {QStringLiteral("Por Vencimento"), QStringLiteral("Por Fornecedor")});
    ordem1 = ordens[0];
    ordem2 = ordens[1];

    // The issue date shares the handler of the period dates, but there it merely refreshes the
    // buttons: it is not moved to a working day.
    for (QWidget* w : {static_cast<QWidget*>(emissao), static_cast<QWidget*>(dat1), static_cast<QWidget*>(dat2)})
        onExit(w, [this, w] { dat1Exit(w); });
    onExit(banco, [this] { bancoExit(); });
    onExit(bordero, [this] { borderoExit(); });
    onExit(copias, [this] { copiasExit(); });
    visualizar->setEnabled(false);
    imprimir->setEnabled(false);
    // Gives the graphic path the same step textOutput takes itself: the number is stored after the
    // selection is opened, not when the dialog is filled in.
    qr_bordero.selectionOpened = [this] { Grava_Bordero(); };
}

void Tvkd_bordero::FormActivate() {
    ReportDialog::FormActivate();
    readParameters();
    // Must come before applyMode, which empties the field again in number mode. In period mode the
    // last number stays as the proposed text.
    bordero->setText(parameters_.lastNumber);
    applyMode();
    emissao->setFocus();
}

void Tvkd_bordero::todas_as_empresasClick() {
    // The base class handles the switch first, because readParameters reads for whatever company
    // is current afterwards. Bank and period are dropped, since they were checked for the previous
    // choice.
    ReportDialog::todas_as_empresasClick();
    banco->clear();
    dat1->setText(QString());
    dat2->setText(QString());
    readParameters();
    bordero->setText(parameters_.lastNumber);
    applyMode();
    visualizar->setEnabled(false);
    imprimir->setEnabled(false);
}

void Tvkd_bordero::done(int result) {
    vkd::ui::guard([this] {
        banco->clear();
        dat1->setText(QString());
        dat2->setText(QString());
        visualizar->setEnabled(false);
        imprimir->setEnabled(false);
    });
    ReportDialog::done(result);
}

void Tvkd_bordero::readParameters() { parameters_ = readBorderoParameters(empresa_atual.str()); }

// Fits the dialog to parameters_, so it has to run after each readParameters. In number mode the
// period is hidden and the bank cannot be typed, as borderoExit fills it in.
void Tvkd_bordero::applyMode() {
    const bool number = parameters_.numberMode;
    periodo->setVisible(!number);
    banco->setEnabled(!number);
    // The qualified call goes straight to QLineEdit's setter, past a setMaxLength of TTextEdit's
    // own. QLineEdit cuts a text that is longer than the new limit.
    bordero->QLineEdit::setMaxLength(number ? 6 : 8);
    if (number) bordero->clear();
}

// An empty date field still shows its separators: two blanks, a slash, two blanks, a slash and
// four blanks. Trimmed, that leaves a slash, two blanks and a slash, the text compared here. It
// tells empty from filled and does not check that the date exists.
bool Tvkd_bordero::holdsDate(const TDataEdit* edit) const { return edit->text().trimmed() != u"/  /"; }

void Tvkd_bordero::enableButtons() {
    // Number mode leaves the period out of the test, because its fields are hidden. The bank is
    // required in both modes, so a number whose bank was not found keeps the buttons off.
    const bool on = numberMode()
                        ? !bordero->text().trimmed().isEmpty() && holdsDate(emissao) && !banco->text().trimmed().isEmpty()
                        : !banco->text().trimmed().isEmpty() && holdsDate(dat1) && holdsDate(dat2) && holdsDate(emissao);
    visualizar->setEnabled(on);
    imprimir->setEnabled(on);
}

void Tvkd_bordero::dat1Exit(QWidget* sender) {
    enableButtons();
    // Stays null for the issue date, which ends the handler after the buttons are refreshed.
    auto* edit = sender == dat1 ? dat1 : sender == dat2 ? dat2 : nullptr;
    if (!edit || !holdsDate(edit)) return;
    const QDate d = borderoDate(edit->text());
    // Tested before a question is asked or a day added, so the steps below start from a date the
    // calendar can work with.
    if (!vkd::ledger::businessDayInReach(d)) {
        refuseAtTheEnd(edit);
        return;
    }
    const int weekday = d.dayOfWeek();
    if (weekday == Qt::Sunday || weekday == Qt::Saturday) {
        if (!moveAsked(d, weekday == Qt::Sunday ? vkd::ledger::texts::eDomingo : vkd::ledger::texts::eSabado))
            return;
        // Both weekend days lead to Monday: Saturday the 6th plus 2 and Sunday the 7th plus 1 give
        // the 8th. That Monday may be a holiday, so the search goes on, without a second question
        // since the user has already agreed to move.
        edit->setText(shown(d.addDays(weekday == Qt::Sunday ? 1 : 2)));
        Proximo_Dia_Util(edit, false);
    } else {
        Proximo_Dia_Util(edit, true);
    }
}

// A date whose working day the calendar cannot hold is refused as an
// impossible date; the buttons follow the emptied field.
void Tvkd_bordero::refuseAtTheEnd(TDataEdit* edit) {
    edit->refuse();
    enableButtons();
}

// Moves the date in the field to a working day. With askFirst the field holds a weekday the user
// typed, and nothing happens unless it is a holiday and the user agrees. Without it, consent was
// given for the weekend and the search starts at the date now in the field.
void Tvkd_bordero::Proximo_Dia_Util(TDataEdit* edit, bool askFirst) {
    QDate d = borderoDate(edit->text());
    const vkd::ledger::HolidayTest isHoliday = vkd::ledger::holidaysFrom(d, vkd::ledger::kBusinessDayReach);
    if (askFirst) {
        if (!isHoliday(d) || !moveAsked(d, vkd::ledger::texts::eFeriado)) return;
        // The day just found to be a holiday is passed over; isHoliday was built from the earlier
        // date and so still covers the start of the search.
        d = d.addDays(1);
    }
    const QDate next = vkd::ledger::nextBusinessDay(d, isHoliday);
    // An invalid result means that no working day was found within reach; the field is then
    // refused rather than left on a holiday.
    if (next.isValid())
        edit->setText(shown(next));
    else
        refuseAtTheEnd(edit);
}

void Tvkd_bordero::bancoExit() {
    // Switched off first, so that the early returns below leave output barred. An empty code skips
    // the look-up and ends in enableButtons, which keeps them off.
    visualizar->setEnabled(false);
    imprimir->setEnabled(false);
    if (!banco->text().trimmed().isEmpty()) {
        vkd::db::Query q;
        q.add(QStringLiteral("SELECT B_DE, B_EN, B_NA, B_CC, B_CTB2 FROM VKDBANCO WHERE B_EM = :EMP AND B_CO = :COD"));
        q.bind(QStringLiteral("EMP"), empresa_cadastros.str());
        q.bind(QStringLiteral("COD"), banco->text().trimmed());
        q.open();
        if (q.eof()) {
            vkd::ui::showWarning(kBancoNaoEncontrado);
            banco->clear();
            banco->setFocus();
            return;
        }
        // B_CTB2 may reserve the bank for one company; blank leaves it open to the others. The
        // bank is looked up under the registry company, but the reservation is compared with the
        // current one.
        const QString owner = q.fieldByName(QStringLiteral("B_CTB2")).asString().trimmed();
        if (!owner.isEmpty() && owner != empresa_atual.str()) {
            vkd::ui::showMessage(kBancoExclusivo + owner);
            banco->clear();
            banco->setFocus();
            return;
        }
        de->setText(q.fieldByName(QStringLiteral("B_DE")).asString().trimmed());
        en->setText(q.fieldByName(QStringLiteral("B_EN")).asString().trimmed());
        na->setText(q.fieldByName(QStringLiteral("B_NA")).asString().trimmed());
        cc->setText(q.fieldByName(QStringLiteral("B_CC")).asString().trimmed());
    }
    enableButtons();
}

void Tvkd_bordero::borderoExit() {
    if (!numberMode()) return;
    // Forgets the bank of the previous number, so an empty or unknown number cannot keep the
    // buttons on.
    banco->clear();
    if (!bordero->text().trimmed().isEmpty()) {
        // The result replaces the typed text because this same form is compared with D_CHE below,
        // put in the selection and stored at the end of the run.
        bordero->setText(Zeros_Esquerda(bordero->text(), 6));
        vkd::db::Query q;
        q.add(QStringLiteral("SELECT D_BAN FROM VKDDOCUM WHERE D_EMP = :EMP AND D_BORDERO = :S AND D_CHE = :NUM"));
        q.add(QStringLiteral("ORDER BY D_VEN, D_FOR, D_DOC, D_PAR"));
        q.bind(QStringLiteral("EMP"), empresa_atual.str());
        q.bind(QStringLiteral("S"), QStringLiteral("S"));
        q.bind(QStringLiteral("NUM"), bordero->text());
        q.open();
        if (q.eof()) {
            vkd::ui::showMessage(kBorderoNaoEncontrado);
            bordero->clear();
            bordero->setFocus();
        } else {
            // The bank comes from the first instalment in due-date order. bancoExit then checks it
            // like a typed one and fills in the name, address, branch and account; if it is
            // refused, banco is empty again.
            banco->setText(q.fieldByName(QStringLiteral("D_BAN")).asString().trimmed());
            bancoExit();
        }
    }
    enableButtons();
}

void Tvkd_bordero::copiasExit() {
    if (copias->Value() == 0) copias->setValue(1);
}

// In number mode the two dates keep their default values, so a reader of the selection has to look
// at numberMode before using them.
BorderoSelection Tvkd_bordero::selection() const {
    BorderoSelection s;
    s.numberMode = numberMode();
    if (!s.numberMode) {
        s.from = borderoDate(dat1->text());
        s.to = borderoDate(dat2->text());
    }
    s.bank = banco->text();
    s.number = bordero->text();
    s.byDueDate = ordem1->isChecked();
    return s;
}

void Tvkd_bordero::Grava_Bordero() {
    const QString number = bordero->text();
    // Blank means spaces too, although the number is otherwise stored exactly as the field holds
    // it.
    if (number.trimmed().isEmpty()) return;  // a blank run keeps the last number
    vkd::db::Transaction t;
    vkd::db::Query q;
    q.add(QStringLiteral("UPDATE CTBPARA2 SET C_BORDERO = :NUM WHERE C_COD = :COD"));
    q.bind(QStringLiteral("NUM"), number);
    q.bind(QStringLiteral("COD"), empresa_atual.str());
    q.execute();
    t.commit();
}

// Copies the dialog's texts into the report's elements before present is called. The report is a
// member used again by later runs, so each of these elements has to be set on every run, or it
// would show the previous one's text.
void Tvkd_bordero::graphicOutput(Destination destination) {
    Tqr_bordero& r = qr_bordero;
    r.Relat.element(QStringLiteral("emissao")).setText(emissao->text());
    r.Relat.element(QStringLiteral("dat1")).setText(dat1->text());
    r.Relat.element(QStringLiteral("dat2")).setText(dat2->text());
    r.Relat.element(QStringLiteral("banco")).setText(banco->text());
    r.Relat.element(QStringLiteral("ordem")).setText(ordem1->isChecked() ? QStringLiteral("V") : QStringLiteral("F"));
    r.Relat.element(QStringLiteral("bordero")).setText(banco->text() + QStringLiteral(" / ") + bordero->text());
    r.Relat.element(QStringLiteral("banco1")).setText(de->text());
    r.Relat.element(QStringLiteral("banco2")).setText(en->text());
    r.Relat.element(QStringLiteral("banco3")).setText(QStringLiteral("Agencia ") + na->text());
    r.Relat.element(QStringLiteral("banco4")).setText(QStringLiteral("Conta Corrente ") + cc->text());
    // Held to at least 1 here as well, so the run does not depend on copiasExit having corrected a
    // zero.
    r.Relat.copies = std::max(1, copias->Value());
    present(r.Relat, destination, vkd::report::PreviewMode::Modeless);
}

void Tvkd_bordero::textOutput(Destination destination) {
    vkd::db::Query q;
    openBorderoInstalments(q, selection());
    const std::vector<Row> rows = documentRows(q);
    // Placed after the rows are read: if opening or reading the selection throws, the company's
    // last number stays unchanged.
    Grava_Bordero();
    // Needed before the writer starts, because Cabecalho puts the city in the date line.
    city_ = companyCity(empresa_atual.str());

    TextReportWriter::Options options = TextReportWriter::usual(kExtension);
    options.firstLine = kFirstLine;
    TextReportWriter w(options, [this](int page) { return Cabecalho(page); }, [this](int page) { showPage(page); });
    w.start();
    Money total;
    for (const Row& r : rows) {
        w.checkPage();
        const Money net = vkd::report::toMoney(r.value(QStringLiteral("NET")));
        w.line(documentDate(r, "D_VEN") + u' ' + Completa_Espacos(text(r, "D_DOC"), 20) + u' ' + Formata_Valor(net, 12) +
               QStringLiteral("   ") + Completa_Espacos(text(r, "FORNEC"), 25) + QStringLiteral("    ") +
               text(r, "D_FOR") + QStringLiteral("   ") + text(r, "D_CON").trimmed());
        total += net;
    }
    const QString blank = QStringLiteral(" ");
    w.line(blank);
    // The label with its blanks is 32 wide, the same as date, document and their separators, so
    // the total stands under the VALOR column.
    w.line(QStringLiteral("Total do Bordero:               ") + Formata_Valor(total, 12));
    const QString words = borderoWords(total, parameters_);
    // The amount in words takes up to two lines of 80: a text of 100 characters gives 80 and then
    // 20.
    w.line(words.left(80));
    if (words.size() > 80) w.line(words.mid(80, 80));
    w.line(blank);
    w.line(blank);
    w.line(QStringLiteral("   Visto Gerente               Visto Diretoria               Visto Diretoria"));
    w.line(blank);
    w.line(QStringLiteral("---------------------       ---------------------         ---------------------"));
    w.finish();
    condensado = false;

    const int copies = std::max(1, copias->Value());
    if (destination == Destination::Printer) {
        // Towards the printer the finished file is sent once per copy; the other destinations hand
        // the number of copies to deliverText.
        for (int i = 0; i < copies; ++i) Imprime_Arquivo(w.written(), windowTitle());
    } else {
        deliverText(w.written(), destination, copies);
    }
}

// Sets out the head of a letter to the bank, the same on each page, so the page number is ignored.
// It reads the dialog's fields at the time of the call and relies on city_ set by textOutput.
// Wording lines are cut at 80 characters.
QStringList Tvkd_bordero::Cabecalho(int) const {
    const QString blank = QStringLiteral(" ");
    QStringList h;
    h << impressao_normal.str() << nome_empresa.str() << QString(kWidth, u'-') << blank
      << borderoDateLine(city_, emissao->text()).rightJustified(79) << blank
      << QString(65, u' ') + banco->text() + QStringLiteral(" / ") + bordero->text() << QStringLiteral("AO")
      << de->text() << en->text() << QStringLiteral("Agencia ") + na->text()
      << QStringLiteral("Conta Corrente ") + cc->text() << blank << blank << QStringLiteral("Senhor Caixa,") << blank
      << blank;
    for (const QString& line : parameters_.wording) h << line.left(80);
    h << blank << kColumnHeads << blank;
    return h;
}
