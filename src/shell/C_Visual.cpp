/*
 * Shows a text report in a read-only window, lets the user change the type size, and prints it in
 * a chosen number of copies. A report arrives either as a path, read in FormActivate, or as
 * content already loaded; handedOver_ tells the two apart. Both ways go through present, which
 * fills the controls and runs the dialog. report_ holds the content that is shown and later
 * printed.
 */
#include "shell/C_Visual.h"

#include "platform/core/TextFile.h"
#include "shell/FormRegistry.h"
#include "shell/Generic.h"
#include "shell/Inteiro.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kPanelHeight = 41;
constexpr int kSmallest = 2;
constexpr int kLargest = 24;

}  // namespace

TT_Visualizar::TT_Visualizar(QWidget* parent) : Form(parent) {
    setObjectName(QStringLiteral("T_Visualizar"));
    setWindowTitle(QStringLiteral("Visualização de Relatório"));
    resize(800, 600);

    panel_ = new QFrame(this);
    panel_->setFrameShape(QFrame::StyledPanel);
    panel_->setFixedHeight(kPanelHeight);

    menos = new QToolButton(panel_);
    menos->setObjectName(QStringLiteral("menos"));
    menos->setText(QStringLiteral("A-"));
    menos->setGeometry(8, 8, 28, 25);
    mais = new QToolButton(panel_);
    mais->setObjectName(QStringLiteral("mais"));
    mais->setText(QStringLiteral("A+"));
    mais->setGeometry(40, 8, 28, 25);

    Imprimir = new QPushButton(QStringLiteral("&Imprimir"), panel_);
    Imprimir->setGeometry(80, 8, 90, 25);
    Sair = new QPushButton(QStringLiteral("&Fechar"), panel_);
    Sair->setGeometry(176, 8, 90, 25);

    arquivo = new QLabel(panel_);
    arquivo->setObjectName(QStringLiteral("arquivo"));
    arquivo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = arquivo->font();
    bold.setBold(true);
    arquivo->setFont(bold);
    arquivo->setStyleSheet(QStringLiteral("color: gray"));
    arquivo->resize(275, 25);

    copias = new TIntEdit(panel_);
    copias->setObjectName(QStringLiteral("copias"));
    // One character at most, so the user can type no more than 9 copies.
    copias->setMaxLength(1);
    copias->setAlignment(Qt::AlignCenter);
    copias->setToolTip(QStringLiteral("Nº de vias"));
    copias->resize(25, 25);
    copias->setValue(1);

    Visual = new QPlainTextEdit(this);
    Visual->setObjectName(QStringLiteral("Visual"));
    Visual->setReadOnly(true);
    Visual->setLineWrapMode(QPlainTextEdit::NoWrap);
    Visual->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Visual->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont type(QStringLiteral("Courier New"));
    // Report columns line up only in a fixed-width face, hence the second family and the
    // typewriter hint for systems without the first.
    type.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")});
    type.setStyleHint(QFont::TypeWriter);
    type.setPointSize(10);
    Visual->setFont(type);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panel_);
    layout->addWidget(Visual);

    // Both size buttons share one handler, which tells them apart by the pointer passed in.
    onClick(menos, [this] { menosClick(menos); });
    onClick(mais, [this] { menosClick(mais); });
    onClick(Imprimir, [this] { ImprimirClick(); });
    onClick(Sair, [this] { SairClick(); });
    // arquivo and copias were given a size but no position so far; this places them.
    FormResize();
}

// Drops any content from an earlier call, so that FormActivate reads the file at path.
int TT_Visualizar::showReport(const QString& path, const QString& caption, int copies) {
    report_.reset();
    handedOver_ = false;
    return present(path, caption, copies);
}

// Keeps its own copy of the content, and FormActivate then leaves the file unread.
int TT_Visualizar::showReport(const vkd::TextFileContent& report, const QString& caption, int copies) {
    report_ = report;
    handedOver_ = true;
    return present(report.path, caption, copies);
}

// The controls must be filled before exec, which blocks until the dialog closes; FormActivate
// takes the path from the arquivo label.
int TT_Visualizar::present(const QString& path, const QString& caption, int copies) {
    arquivo->setText(path);
    setWindowTitle(caption);
    copias->setValue(copies);
    return exec();
}

void TT_Visualizar::FormActivate() {
    // Emptied first, so a file that cannot be read never shows the last report.
    Visual->clear();
    if (!handedOver_) {
        // Dropped before the read, so if reading throws, ImprimirClick finds no report to print.
        report_.reset();
        report_ = vkd::TextFileContent::read(arquivo->text());
    }
    // Plain text on purpose: nothing in a report is taken for markup.
    Visual->setPlainText(report_->lines().join(QLatin1Char('\n')));
}

// Keeps both controls at the right edge. At a width of 800 the file name spans 476 to 751 and the
// copies box 759 to 784.
void TT_Visualizar::FormResize() {
    arquivo->move(width() - 324, 8);
    copias->move(width() - 41, 8);
}

// Moves the size one point per click and stops at 2 and 24; any sender other than menos enlarges.
void TT_Visualizar::menosClick(QObject* Sender) {
    QFont type = Visual->font();
    int size = type.pointSize();
    if (Sender == menos) {
        if (size > kSmallest) --size;
    } else if (size < kLargest) {
        ++size;
    }
    type.setPointSize(size);
    Visual->setFont(type);
}

// Prints from report_ and does not read the file again, so a file changed meanwhile has no effect.
// The whole report is sent once per copy; with 0 copies nothing is printed, and the form closes
// all the same.
void TT_Visualizar::ImprimirClick() {
    // What is printed is what is shown.
    if (report_)
        for (int i = 0; i < copias->Value(); ++i) Imprime_Arquivo(*report_, windowTitle());
    close();
}

void TT_Visualizar::SairClick() { close(); }

void TT_Visualizar::showEvent(QShowEvent* event) {
    // Added to the current state on every show, so the 800 by 600 set in the constructor serves
    // only as the restored size.
    setWindowState(windowState() | Qt::WindowMaximized);
    Form::showEvent(event);
}

void TT_Visualizar::resizeEvent(QResizeEvent* event) {
    Form::resizeEvent(event);
    FormResize();
}

// Looks the form up by the name used in registerViewerForm, which has to run first; the two names
// must stay equal.
TT_Visualizar* T_Visualizar() {
    return vkd::shell::FormRegistry::instance().get<TT_Visualizar>(QStringLiteral("T_Visualizar"));
}

void registerViewerForm() {
    using vkd::shell::FormRegistry;
    // Only the factory is handed over here; the lambda builds the form when the registry calls it.
    FormRegistry::instance().add(QStringLiteral("T_Visualizar"), FormRegistry::Lifetime::WholeRun,
                                 [] { return new TT_Visualizar; });
}
