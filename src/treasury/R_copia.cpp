/*
 * Prints one cheque on a cheque printer: its front, up to four typed lines on its back, and a
 * paper copy with the bank, payee and documents. The form shows the cheque it was given, and
 * FormActivate must load the device and open its port before a print button can act. Front and
 * back are sent at once, while the copy queues its slower part in steps_ with pauses between the
 * lines. The print buttons are off while those steps run, and done() stops them before it gives up
 * the device.
 */
#include "treasury/R_copia.h"

#include "masterdata/Widgets.h"
#include "platform/core/Clock.h"
#include "platform/db/Query.h"
#include "platform/device/ChequeDevice.h"
#include "platform/device/PacedSteps.h"
#include "platform/ui/MessageService.h"
#include "shell/Generic.h"
#include "treasury/FormParts.h"

#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

using vkd::masterdata::named;
using vkd::treasury::ChequeCaller;
namespace result = vkd::device::result;

namespace {

const QString kRule = QStringLiteral("   ") + QString(86, u'-');
const QString kRowsHeader =
    QStringLiteral("   FORNECEDOR                                    DOCUMENTOS VENCIMENTO        VALOR CONTA");
const QString kCommunicationError = QStringLiteral("Erro de Comunicação com a impressora. Verifique.");
constexpr int kLineMode = 1;
constexpr int kRowPauseMs = 1000;
constexpr int kTurnPauseMs = 3000;
// The copy holds this many lines on its first side before it is turned.
constexpr int kTurnAt = 20;

QString blanks(int n) { return QString(n, u' '); }

// "Rio de Janeiro, 05 de Março de 2024" from the city and "dd/mm/yyyy".
QString placeAndDate(const QString& city, const QString& date) {
    // A date that cannot be read leaves only the city, so the cuts by position below work on a
    // text known to have the form dd/MM/yyyy.
    if (!QDate::fromString(date, QStringLiteral("dd/MM/yyyy")).isValid()) return city.trimmed();
    return city.trimmed() + QStringLiteral(", ") + date.mid(0, 2) + QStringLiteral(" de ") +
           Nome_Mes(date.mid(3, 2)).trimmed() + QStringLiteral(" de ") + date.mid(6, 4);
}

// The titles are filled with blanks to a fixed width because BitBtn4Click joins the time directly
// to them; a payment takes the plain title after the switch.
QString titleOf(ChequeCaller caller) {
    switch (caller) {
    case ChequeCaller::Transfer: return QStringLiteral("   COPIA DE CHEQUE (TRANSFERENCIA)").leftJustified(81, u' ');
    case ChequeCaller::OneOff: return QStringLiteral("   COPIA DE CHEQUE (AVULSA)").leftJustified(82, u' ');
    case ChequeCaller::Payment: break;
    }
    return QStringLiteral("   COPIA DE CHEQUE").leftJustified(81, u' ');
}

QLabel* faceLabel(QWidget* parent, const char* name, Qt::Alignment alignment = Qt::AlignLeft) {
    auto* l = named(new QLabel(parent), name);
    l->setAlignment(alignment | Qt::AlignVCenter);
    l->setFrameShape(QFrame::NoFrame);
    return l;
}

// Enter in a line of the back goes to the next line; Tab skips them.
class NextLineOnEnter : public QObject {
public:
    // The filter is a child of the field it watches and is deleted with it; the next field is only
    // pointed to, not owned.
    NextLineOnEnter(QLineEdit* from, QLineEdit* to) : QObject(from), to_(to) { from->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        to_->setFocus(Qt::OtherFocusReason);
        // The key is swallowed here, so Enter in these lines does not also reach the dialog and
        // press a button.
        return true;
    }

private:
    QLineEdit* to_;
};

}  // namespace

Tvkd_copia::Tvkd_copia(vkd::treasury::PrintedCheque cheque, QWidget* owner)
    : vkd::ui::Form(owner), cheque_(std::move(cheque)), steps_(new vkd::device::PacedSteps(this)) {
    setObjectName(QStringLiteral("vkd_copia"));
    setWindowTitle(QStringLiteral(" Impressão de Cheque (Bematech)"));
    // CustomizeWindowHint drops the default title bar buttons and none is added back, which leaves
    // Sair as the visible way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);

    QGroupBox* front = vkd::masterdata::group(QStringLiteral(" Cheque (Frente) "), this);
    f1 = faceLabel(front, "f1", Qt::AlignRight);
    f2 = faceLabel(front, "f2");
    f3 = faceLabel(front, "f3");
    f4 = faceLabel(front, "f4");
    f5 = faceLabel(front, "f5", Qt::AlignRight);
    auto* frontLayout = new QVBoxLayout(front);
    for (QLabel* l : {f1, f2, f3, f4, f5}) frontLayout->addWidget(l);

    QGroupBox* back = vkd::masterdata::group(QStringLiteral("Cheque (Verso) "), this);
    auto* backLayout = new QVBoxLayout(back);
    QLineEdit** lines[] = {&e1, &e2, &e3, &e4};
    const char* names[] = {"e1", "e2", "e3", "e4"};
    for (size_t i = 0; i < std::size(lines); ++i) {
        auto* e = named(new QLineEdit(back), names[i]);
        e->setMaxLength(80);
        e->setFrame(false);
        // A field with ClickFocus still takes the focus from setFocus, which is how Enter moves
        // from line to line.
        e->setFocusPolicy(Qt::ClickFocus);
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(60, u'M')) / 2);
        backLayout->addWidget(e);
        *lines[i] = e;
    }
    // e4 gets no filter because no line follows it.
    new NextLineOnEnter(e1, e2);
    new NextLineOnEnter(e2, e3);
    new NextLineOnEnter(e3, e4);

    BitBtn3 = vkd::treasury::formButton(QStringLiteral("Frente"), "BitBtn3", this);
    BitBtn2 = vkd::treasury::formButton(QStringLiteral("Verso"), "BitBtn2", this);
    BitBtn4 = vkd::treasury::formButton(QStringLiteral("Cópia Cheque"), "BitBtn4", this);
    Fim = vkd::treasury::formButton(QStringLiteral("&Sair"), "Fim", this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {BitBtn3, BitBtn2, BitBtn4, Fim}) buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(front);
    layout->addWidget(back);
    layout->addLayout(buttons);

    onClick(BitBtn3, [this] { BitBtn3Click(); });
    onClick(BitBtn2, [this] { BitBtn2Click(); });
    onClick(BitBtn4, [this] { BitBtn4Click(); });
    onClick(Fim, [this] { FimClick(); });
    // Runs when the queued copy has ended: the print buttons return only if a device is still
    // held, while Sair returns in either case.
    connect(steps_, &vkd::device::PacedSteps::finished, this, [this] { enableDevice(device_ != nullptr); Fim->setEnabled(true); });

    const vkd::treasury::ChequeFace& face = cheque_.face;
    f1->setText(Formata_Valor(face.value, 0).trimmed());
    f2->setText(face.words1);
    f3->setText(face.words2);
    f4->setText(face.payee);
    f5->setText(placeAndDate(face.city, face.issued));
}

Tvkd_copia::~Tvkd_copia() = default;

bool Tvkd_copia::copying() const { return steps_->running(); }

// Exchanges the two separators in one pass, so that "1,234.56" becomes "1.234,56"; two
// replacements one after the other would turn both marks into the same one.
QString Tvkd_copia::deviceValue(vkd::Money value) {
    QString text = value.format(u"#,##0.00");
    for (QChar& c : text) {
        if (c == u',') c = u'.';
        else if (c == u'.') c = u',';
    }
    return text;
}

void Tvkd_copia::enableDevice(bool on) {
    for (QPushButton* b : {BitBtn2, BitBtn3, BitBtn4}) b->setEnabled(on);
}

void Tvkd_copia::FormActivate() {
    for (QLineEdit* e : {e1, e2, e3, e4}) e->clear();
    if (device_) return;  // already open for this showing
    vkd::device::DeviceLoad load = vkd::device::loadChequeDevice();
    // Without the library no printing is possible, so the form closes at once; a missing entry
    // point, below, leaves it open with the print buttons off.
    if (load.failure == vkd::device::DeviceLoad::Failure::Library) {
        const QString library = vkd::device::chequeLibrary();
        vkd::ui::showMessage(QStringLiteral("Erro carregando ") +
                             (library.isEmpty() ? QStringLiteral("a biblioteca da impressora de cheques") : library));
        done(Rejected);
        return;
    }
    if (load.failure == vkd::device::DeviceLoad::Failure::EntryPoint) {
        vkd::ui::showMessage(QStringLiteral("Erro na função ") + load.missingEntry);
        enableDevice(false);
        return;
    }
    device_ = std::move(load.device);
    // The device is kept even when the port fails to open, so a further activation does not try
    // again and done() still asks for the port to be closed.
    if (device_->openPort(cheque_.port) == result::kFailed) {
        vkd::ui::showMessage(QStringLiteral("Erro ao abrir a porta ") + cheque_.port + QStringLiteral(". Verifique."));
        enableDevice(false);
    }
    // After a failed opening the button is off and the focus stays where it was.
    if (BitBtn3->isEnabled()) BitBtn3->setFocus();
}

void Tvkd_copia::BitBtn3Click() {
    // The same guard stands in all three print handlers: no device means nothing to print on, and
    // a running copy must not have other output mixed into it.
    if (!device_ || copying()) return;
    const vkd::treasury::ChequeFace& face = cheque_.face;
    // The device gets the separate fields and lays out the front itself, so this path sends no
    // text lines and takes no document lock.
    const int answer = device_->printCheque(cheque_.bank.number, deviceValue(face.value), face.payee, face.city,
                                            face.issued, QString());
    switch (answer) {
    case result::kFailed: vkd::ui::showMessage(QStringLiteral("Erro de Comunicação com a Impressora. Verifique.")); break;
    case result::kSent: vkd::ui::showMessage(QStringLiteral("Os dados foram enviados com sucesso.")); break;
    case result::kInvalidParameter: vkd::ui::showMessage(QStringLiteral("Parâmetro Inválido. Verifique.")); break;
    case result::kBankNotFound:
        vkd::ui::showMessage(QStringLiteral("Banco não encontrado no arquivo de bancos. Verifique."));
        break;
    // An answer outside the four known ones passes without a message.
    default: break;
    }
}

bool Tvkd_copia::lockDocument() {
    // The argument 1 takes the document and 0 releases it. Callers must stop on false, and after
    // true they must see that the release follows, at once or as a queued step.
    if (device_->lockDocument(1) != result::kFailed) return true;
    vkd::ui::showMessage(kCommunicationError);
    return false;
}

void Tvkd_copia::printLine(const QString& line) { device_->printText(line, kLineMode); }

void Tvkd_copia::BitBtn2Click() {
    if (!device_ || copying()) return;
    if (!lockDocument()) return;
    // Two blank lines come first, then all four typed lines, empty ones included, so each keeps
    // its place on the back.
    printLine(blanks(13));
    printLine(blanks(13));
    for (QLineEdit* e : {e1, e2, e3, e4}) printLine(blanks(13) + e->text());
    device_->lockDocument(0);
}

QString Tvkd_copia::supplierName(const QString& code) const {
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT F_NO FROM ESTFORNE WHERE F_CO = :CO"));
    q.bind(QStringLiteral("CO"), code);
    q.open();
    // The name is cut to 34 characters and then filled to 34, and an unknown supplier gives
    // blanks, so the columns after it stay in line.
    return Completa_Espacos(q.eof() ? QString() : q.fieldByName(QStringLiteral("F_NO")).asString().left(34), 34);
}

// The heading is printed directly under the lock; the document rows and the transfer's destination
// are only queued. Nothing queued runs until start(), so the steps print in the order in which
// they are added here.
void Tvkd_copia::BitBtn4Click() {
    if (!device_ || copying()) return;
    if (!lockDocument()) return;
    const vkd::treasury::ChequeBank& bank = cheque_.bank;
    printLine(blanks(3) + Completa_Espacos(nome_empresa, 40) + blanks(36) + cheque_.face.issued);
    printLine(QStringLiteral("   QUOVANTILA"));
    printLine(titleOf(cheque_.caller) + vkd::now().time().toString(QStringLiteral("hh:mm:ss")));
    printLine(kRule);
    printLine(QStringLiteral("   Banco .....: ") + bank.code + QStringLiteral(" - ") + bank.name + QStringLiteral(" (") +
              bank.number + u')');
    printLine(QStringLiteral("   Agencia ...: ") + Completa_Espacos(bank.agency, 10) + blanks(37) +
              QStringLiteral("Valor.....:") + blanks(2) + Formata_Valor(cheque_.face.value, 13));
    printLine(QStringLiteral("   C/C .......: ") + Completa_Espacos(bank.account, 10) + blanks(37) +
              QStringLiteral("Cheque No.:") + blanks(9) + cheque_.number);
    printLine(QStringLiteral("   Favorecido.: ") + cheque_.face.payee);
    printLine(QStringLiteral("   Descricao .: ") + cheque_.description);
    printLine(kRule);
    printLine(QStringLiteral(" "));
    printLine(QStringLiteral("   Autorizado por :                       Visto :"));
    printLine(kRule);
    // The question is put only for a payment cheque; on a refusal the copy ends after the heading,
    // and the release step below still runs.
    if (cheque_.caller == ChequeCaller::Payment &&
        vkd::ui::confirm(QStringLiteral("Confirme a emissão dos documentos"), vkd::ui::Buttons::OkCancel))
        copyRows();
    if (cheque_.caller == ChequeCaller::Transfer) {
        // The pause is queued ahead of the destination block, which holds that block back for
        // three seconds after the heading.
        steps_->pause(kTurnPauseMs);
        steps_->add([this](vkd::device::PacedSteps&) {
            printLine(QStringLiteral(" "));
            printLine(QStringLiteral("TRANSFERENCIA PARA: "));
            printLine(QStringLiteral("   Banco .....: ") + cheque_.destinationCode + QStringLiteral(" - ") +
                      cheque_.destinationName);
            printLine(QStringLiteral(" "));
            printLine(kRule);
        });
    }
    // The release is queued last, because releasing here directly would free the document before
    // the queued lines are printed.
    steps_->add([this](vkd::device::PacedSteps&) { device_->lockDocument(0); });
    // The buttons go off before start(), since the finished signal turns them on again; in the
    // other order a run that ended at once would leave them off.
    enableDevice(false);
    Fim->setEnabled(false);
    steps_->start();
}

void Tvkd_copia::copyRows() {
    printLine(kRowsHeader);
    printLine(kRule);
    // The count starts at 12 and grows by one for each printed row, so eight rows bring it to 20
    // and the ninth waits for the turn. After a turn it restarts at 1, which leaves room for 19
    // rows.
    counter_ = 12;
    // A grid whose first row names no supplier counts as empty, and only the column headings are
    // printed.
    if (cheque_.rows.empty() || cheque_.rows.front().supplier.trimmed().isEmpty()) return;
    for (const vkd::treasury::ChequeGridRow& row : cheque_.rows) {
        // The test is a step of its own because the count is known only while the steps run, not
        // while this loop queues them.
        steps_->add([this](vkd::device::PacedSteps& steps) {
            if (counter_ < kTurnAt) return;
            // The document is released so that the user can turn the paper, and taken again once
            // the message is closed; the headings are then repeated on the new side.
            device_->lockDocument(0);
            vkd::ui::showMessage(QStringLiteral("Vire a cópia de cheque para continuar"));
            device_->lockDocument(1);
            printLine(kRowsHeader);
            printLine(kRule);
            counter_ = 1;
            // Inserted during the run, so the three seconds are spent only when a turn took place.
            steps.insertNext({kTurnPauseMs});
        });
        // A row without a supplier prints nothing, adds no pause and is not counted.
        if (row.supplier.trimmed().isEmpty()) continue;
        // The row is copied into the step, which runs after this loop has ended; the supplier's
        // name is looked up only then.
        steps_->add([this, row](vkd::device::PacedSteps&) {
            printLine(blanks(3) + row.supplier + blanks(5) + supplierName(row.supplier) + u' ' +
                      Completa_Espacos(row.document, 10) + u' ' + Completa_Espacos(row.due, 10) + u' ' +
                      Formata_Valor(row.value, 12) + u' ' + row.account);
        });
        steps_->pause(kRowPauseMs);
        steps_->add([this](vkd::device::PacedSteps&) { ++counter_; });
    }
}

void Tvkd_copia::FimClick() { done(Rejected); }

// The steps are stopped first, because a queued one would otherwise use the device after it is
// gone. Resetting device_ also lets the next activation load it afresh, and the form closes even
// if the port could not be released.
void Tvkd_copia::done(int code) {
    steps_->stop();
    if (device_) {
        if (device_->closePort() == result::kFailed)
            vkd::ui::showMessage(QStringLiteral("Problemas ao tentar liberar a Porta. Verifique."));
        device_.reset();
    }
    vkd::ui::Form::done(code);
}
