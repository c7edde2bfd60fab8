/*
 * Shows a form that runs the built-in upgrade script on the main connection and tallies each
 * statement by kind and outcome. The constructor builds a four by four grid of hidden counters,
 * and row() and column() turn a kind and an outcome into a cell of it. A click on "Verificar
 * agora" zeroes the cells, hands two callbacks to an UpgradeRun and runs it to the end inside the
 * click handler, so progress has to be painted by force. The occurrences the run collected are
 * then listed below the grid. The script view comes from the same scriptLines() that the run
 * executes.
 */
#include "shell/u_check_tables.h"

#include "platform/db/Connection.h"
#include "platform/ui/MessageService.h"
#include "shell/FormRegistry.h"
#include "shell/MyLabel3D.h"
#include "shell/ShellMessages.h"
#include "shell/UpgradeScript.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

using vkd::shell::upgrade::Outcome;
using vkd::shell::upgrade::StatementKind;

constexpr qint64 kHeadingShade = 14933983;

TMyLabel3D* heading(const QString& text, QWidget* parent) {
    auto* l = new TMyLabel3D(parent);
    l->setText(text);
    l->setAStyle3D(Resit3d);
    l->setAShadeRightBottom(kHeadingShade);
    l->setAShadeLTSet(false);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// The label starts hidden, so the grid shows captions without figures until a run shows the cells.
// The minimum width keeps the column from shifting as a number gains digits.
QLabel* counter(const char* name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumWidth(70);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->hide();
    return l;
}

// Without wrapping, one line of script or message stays one row and scrolls sideways. The style
// hint lets Qt pick another typewriter font where "Courier New" is missing.
QPlainTextEdit* readOnlyText(QWidget* parent) {
    auto* t = new QPlainTextEdit(parent);
    t->setReadOnly(true);
    t->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSize(9);
    t->setFont(f);
    t->hide();
    return t;
}

// These numbers must agree with the order of kRows and of the captions in the constructor, which
// pairs actions[r] with the counters of kRows[r].
size_t row(StatementKind kind) {
    switch (kind) {
    case StatementKind::CreateTable: return 0;
    case StatementKind::CreateIndex: return 1;
    case StatementKind::AlterTable: return 2;
    case StatementKind::Update: return 3;
    case StatementKind::Other: break;
    }
    return 0;
}

// The order here must match both the arrays counters() returns and the column titles, which sit
// one place further because "AÇÃO" comes first: Failed gives 2, and titles[3] is "FALHA".
size_t column(Outcome o) {
    switch (o) {
    case Outcome::Done: return 0;
    case Outcome::AlreadyThere: return 1;
    case Outcome::Failed: return 2;
    case Outcome::NotApplicable: return 3;
    }
    return 0;
}

const StatementKind kRows[] = {StatementKind::CreateTable, StatementKind::CreateIndex, StatementKind::AlterTable,
                               StatementKind::Update};

}  // namespace

// Each widget gets a Qt parent, so none is deleted by hand. The counters are created on the form
// and move under painel when the grid takes them in.
Tcheck_tables::Tcheck_tables(QWidget* parent)
    : vkd::ui::Form(parent),
      titulo(new TMyLabel3D(this)),
      cabeca(heading(QString(), this)),
      resultado(heading(QStringLiteral("RESULTADO  DA  VERIFICAÇÃO"), this)),
      ct1(counter("ct1", this)),
      ct2(counter("ct2", this)),
      ct3(counter("ct3", this)),
      ct4(counter("ct4", this)),
      ci1(counter("ci1", this)),
      ci2(counter("ci2", this)),
      ci3(counter("ci3", this)),
      ci4(counter("ci4", this)),
      at1(counter("at1", this)),
      at2(counter("at2", this)),
      at3(counter("at3", this)),
      at4(counter("at4", this)),
      up1(counter("up1", this)),
      up2(counter("up2", this)),
      up3(counter("up3", this)),
      up4(counter("up4", this)),
      status(new QLabel(this)),
      ocorrencias(readOnlyText(this)),
      SpeedButton1(new QPushButton(QStringLiteral("Verificar agora"), this)),
      ver(new QPushButton(QStringLiteral("Ver"), this)),
      oracle(readOnlyText(this)) {
    setObjectName(QStringLiteral("check_tables"));
    setWindowTitle(QStringLiteral("Verificação de Tabelas e Índices"));
    setAutoFillBackground(false);

    titulo->setObjectName(QStringLiteral("titulo"));
    titulo->setText(QStringLiteral("Check Tabelas e Índices"));
    titulo->setAStyle3D(Raised3d);
    titulo->setAShadeRightBottom(0);
    QFont big = titulo->font();
    big.setPointSize(16);
    big.setBold(true);
    titulo->setFont(big);
    titulo->setAlignment(Qt::AlignCenter);
    cabeca->setObjectName(QStringLiteral("cabeca"));
    cabeca->setAlignment(Qt::AlignCenter);
    resultado->setObjectName(QStringLiteral("resultado"));
    resultado->setAlignment(Qt::AlignCenter);
    status->setObjectName(QStringLiteral("status"));
    // Reserves a full line even while the text is empty; otherwise the widgets below would jump
    // when a run starts and ends. A font 15 pixels high gives 19.
    status->setMinimumHeight(status->fontMetrics().height() + 4);
    ocorrencias->setObjectName(QStringLiteral("ocorrencias"));
    ocorrencias->setMinimumHeight(110);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    ver->setObjectName(QStringLiteral("ver"));
    // Enter presses the focused button only.
    for (QPushButton* b : {SpeedButton1, ver}) b->setAutoDefault(false);
    oracle->setObjectName(QStringLiteral("oracle"));
    oracle->setMinimumHeight(260);
    oracle->setPlainText(vkd::shell::upgrade::scriptLines().join(QLatin1Char('\n')));

    auto* painel = new QFrame(this);
    painel->setObjectName(QStringLiteral("painel"));
    painel->setFrameShape(QFrame::Panel);
    painel->setFrameShadow(QFrame::Sunken);
    auto* grid = new QGridLayout(painel);
    grid->setHorizontalSpacing(18);
    const QString titles[] = {QStringLiteral("AÇÃO"), QStringLiteral("REALIZADA"), QStringLiteral("OK"),
                              QStringLiteral("FALHA"), QStringLiteral("NÃO APLICÁVEL")};
    for (int c = 0; c < 5; ++c) {
        TMyLabel3D* t = heading(titles[c], painel);
        if (c > 0) t->setAlignment(Qt::AlignCenter);
        grid->addWidget(t, 0, c);
    }
    const QString actions[] = {QStringLiteral("Criação de Tabelas"), QStringLiteral("Criação de Índices"),
                               QStringLiteral("Alteração de Tabelas"), QStringLiteral("Atualizações (Update)")};
    // Grid row 0 holds the titles and column 0 the captions, hence the two offsets: r = 1 with c =
    // 2 puts ci3 in grid row 2, column 3, under "FALHA".
    for (int r = 0; r < 4; ++r) {
        grid->addWidget(heading(actions[r], painel), r + 1, 0);
        const auto cells = counters(kRows[r]);
        for (int c = 0; c < 4; ++c) grid->addWidget(cells[size_t(c)], r + 1, c + 1);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SpeedButton1);
    buttons->addStretch(1);
    buttons->addWidget(ver);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(cabeca);
    layout->addSpacing(8);
    layout->addWidget(resultado);
    layout->addWidget(painel);
    layout->addSpacing(6);
    layout->addWidget(status);
    layout->addWidget(ocorrencias);
    layout->addLayout(buttons);
    // The stretch gives the script view the spare height when it is shown; while hidden it takes
    // no room.
    layout->addWidget(oracle, 1);
    setMinimumWidth(640);

    onClick(SpeedButton1, [this] { SpeedButton1Click(); });
    onClick(ver, [this] { verClick(); });
}

// The default case is row 3, the updates, the one value row() can give beyond those listed. The
// array holds plain pointers; the labels stay owned by the form.
std::array<QLabel*, 4> Tcheck_tables::counters(StatementKind kind) const {
    switch (row(kind)) {
    case 0: return {ct1, ct2, ct3, ct4};
    case 1: return {ci1, ci2, ci3, ci4};
    case 2: return {at1, at2, at3, at4};
    default: return {up1, up2, up3, up4};
    }
}

// The provider may be absent, and the heading is then emptied rather than left with an earlier
// name.
void Tcheck_tables::FormActivate() {
    const auto provider = vkd::db::mainConnection().provider();
    cabeca->setText(provider ? vkd::db::providerName(*provider) : QString());
}

void Tcheck_tables::SpeedButton1Click() {
    // Apart from this loop, the counted callback alone writes these labels, so a cell whose
    // outcome does not occur keeps its zero, and a second run does not start from old figures.
    for (StatementKind kind : kRows)
        for (QLabel* c : counters(kind)) {
            c->setText(QStringLiteral("0"));
            c->show();
        }
    ocorrencias->clear();
    ocorrencias->hide();

    // Both callbacks must be in place before run.run(). They capture this and, for counted, the
    // run itself, which lives until the handler returns.
    vkd::shell::upgrade::UpgradeRun run(vkd::db::mainConnection());
    run.starting = [this](const QString& firstLine) {
        status->setText(firstLine + QStringLiteral("..."));
        // The event loop does not get control back during the run, so an ordinary update would
        // appear after the last statement; repaint() draws at once.
        status->repaint();
    };
    run.counted = [this, &run](StatementKind kind, Outcome outcome) {
        QLabel* c = counters(kind)[column(outcome)];
        // The figure is read from the run instead of being incremented here, so the label cannot
        // drift from the run's own count: if CreateTable has 3 Done, ct1 shows 3.
        c->setText(QString::number(run.counts(kind).of(outcome)));
        c->repaint();
    };
    run.run(vkd::shell::upgrade::scriptLines());

    status->clear();
    // Must come before run goes out of scope, as the list belongs to it. Filling it ahead of the
    // message puts the details on the form by the time the message opens.
    showOccurrences(run.occurrences());
    vkd::ui::showMessage(ShellMessages::FimDaVerificacao);
}

// An empty list returns early and leaves the box hidden, as the click handler set it.
void Tcheck_tables::showOccurrences(const std::vector<vkd::shell::upgrade::Occurrence>& list) {
    if (list.empty()) return;
    const auto provider = vkd::db::mainConnection().provider();
    const QString server = provider ? vkd::db::providerName(*provider) : QString();
    QStringList lines;
    for (const auto& o : list) {
        // A change that is not applicable is reported with the server's name; any other outcome in
        // the list carries the message recorded for it.
        if (o.outcome == Outcome::NotApplicable) {
            lines << ShellMessages::naoAplicavel(server, o.statement);
        } else {
            lines << ShellMessages::falhaVerificacao(o.statement, o.message);
        }
    }
    ocorrencias->setPlainText(lines.join(QLatin1Char('\n')));
    ocorrencias->show();
    fitOnScreen();
}

// isHidden() reads the view's own flag, whereas isVisible() would also depend on the form being
// shown. The caption names what the next click will do.
void Tcheck_tables::verClick() {
    const bool show = oracle->isHidden();
    oracle->setVisible(show);
    ver->setText(show ? QStringLiteral("Omitir") : QStringLiteral("Ver"));
    fitOnScreen();
}

// The order matters: take the natural size, cap it to the work area, then centre what results.
// With a work area of 1920 by 1040 at the origin and a form of 640 by 600, the centres are (959,
// 519) and (319, 299), so it moves to (640, 220).
void Tcheck_tables::fitOnScreen() {
    adjustSize();
    const QScreen* s = screen();
    if (!s) return;
    const QRect area = s->availableGeometry();
    if (height() > area.height()) resize(width(), area.height());
    move(area.center() - rect().center());
}

// The gradient spans the current height, so it fits after fitOnScreen() resizes the form. It is
// filled before the base class paints, which would otherwise be covered.
void Tcheck_tables::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0xfd, 0xfe, 0xff));
    g.setColorAt(1, QColor(0x9c, 0xb4, 0xd8));
    p.fillRect(rect(), g);
    vkd::ui::Form::paintEvent(event);
}

// A show event comes again whenever the form is shown anew; the flag limits centring to the first,
// so a position the user chose is kept.
void Tcheck_tables::showEvent(QShowEvent* event) {
    vkd::ui::Form::showEvent(event);
    if (centred_) return;
    centred_ = true;
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

// Stores a factory under the name, without building a form yet; the form it makes has no parent.
void registerCheckTablesForm() {
    using vkd::shell::FormRegistry;
    FormRegistry::instance().add(QStringLiteral("check_tables"), FormRegistry::Lifetime::OnDemand,
                                 [] { return new Tcheck_tables; });
}
