/*
 * Builds the preview dialog around its own copy of a document and keeps toolbar, view and printer
 * in step. Navigation goes through goTo and zooming through setZoom, and both end in refresh,
 * which updates the labels and enables the actions. While fitWidth_ is set, a resize, a show or a
 * change of page works the zoom out again; zooming by hand clears it. Printing and saving pass
 * doc_ to the print and export functions and show their ReportError to the user.
 */
#include "platform/report/PreviewWindow.h"

#include "platform/report/PageView.h"
#include "platform/report/Printing.h"
#include "platform/report/TextExport.h"
#include "platform/report/Value.h"
#include "platform/report/XlsxExport.h"
#include "platform/ui/MessageService.h"

#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vkd::report {

namespace {

// Multiplying and dividing by the same step makes the two buttons undo each other, 100% to 125%
// and back, except where the view has clamped the zoom.
constexpr double kZoomStep = 1.25;

}  // namespace

PreviewWindow::PreviewWindow(Document doc, QWidget* parent)
    : QDialog(parent), doc_(std::move(doc)), printer_(QPrinter::HighResolution) {
    setWindowTitle(doc_.title.isEmpty() ? QStringLiteral("Visualização") : doc_.title);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    // The printer takes the document's paper, orientation and copies here once; later changes made
    // in the dialogs stay in printer_ while the window lives.
    configurePrinter(printer_, doc_);

    auto* bar = new QToolBar(this);
    // Navigation shows icons only (the text is the tip); the rest shows text.
    auto add = [&](const QString& text, QStyle::StandardPixmap icon, const QKeySequence& key, auto slot,
                   const QString& tip = {}) {
        const bool iconOnly = icon != QStyle::SP_CustomBase;
        QAction* a = bar->addAction(iconOnly ? style()->standardIcon(icon) : QIcon(), text);
        a->setToolTip(tip.isEmpty() ? text : tip);
        if (!key.isEmpty()) a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
        // The button exists only once the action is on the bar, so its style is set after
        // addAction.
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a)))
            button->setToolButtonStyle(iconOnly ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly);
        return a;
    };
    first_ = add(QStringLiteral("Primeira página"), QStyle::SP_MediaSkipBackward, QKeySequence(Qt::Key_Home), &PreviewWindow::firstPage);
    previous_ = add(QStringLiteral("Página anterior"), QStyle::SP_MediaSeekBackward, QKeySequence(Qt::Key_PageUp), &PreviewWindow::previousPage);
    pageLabel_ = new QLabel(bar);
    pageLabel_->setObjectName(QStringLiteral("pagina"));
    pageLabel_->setContentsMargins(6, 0, 6, 0);
    bar->addWidget(pageLabel_);
    next_ = add(QStringLiteral("Próxima página"), QStyle::SP_MediaSeekForward, QKeySequence(Qt::Key_PageDown), &PreviewWindow::nextPage);
    last_ = add(QStringLiteral("Última página"), QStyle::SP_MediaSkipForward, QKeySequence(Qt::Key_End), &PreviewWindow::lastPage);
    bar->addSeparator();
    add(QStringLiteral("−"), QStyle::SP_CustomBase, QKeySequence::ZoomOut, &PreviewWindow::zoomOut, QStringLiteral("Diminuir"));
    zoomLabel_ = new QLabel(bar);
    zoomLabel_->setObjectName(QStringLiteral("zoom"));
    zoomLabel_->setContentsMargins(6, 0, 6, 0);
    bar->addWidget(zoomLabel_);
    add(QStringLiteral("+"), QStyle::SP_CustomBase, QKeySequence::ZoomIn, &PreviewWindow::zoomIn, QStringLiteral("Aumentar"));
    add(QStringLiteral("Largura da página"), QStyle::SP_CustomBase, QKeySequence(), &PreviewWindow::fitToWidth);
    bar->addSeparator();
    print_ = add(QStringLiteral("Imprimir..."), QStyle::SP_CustomBase, QKeySequence::Print, &PreviewWindow::print);
    add(QStringLiteral("Impressora..."), QStyle::SP_CustomBase, QKeySequence(), &PreviewWindow::printerSetup);
    add(QStringLiteral("Salvar..."), QStyle::SP_CustomBase, QKeySequence::Save, &PreviewWindow::save);
    add(QStringLiteral("Fechar"), QStyle::SP_CustomBase, QKeySequence(), &QDialog::accept);

    view_ = new PageView;
    // The view keeps this pointer; doc_ is a member, so its address holds as long as the window
    // does.
    view_->setDocument(&doc_);
    scroll_ = new QScrollArea(this);
    // The scroll area takes ownership of the view, which is why it was made without a parent.
    scroll_->setWidget(view_);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(scroll_, 1);
    resize(900, 700);
    // Needs the view, the labels and the actions in place, so it comes last. The zoom is still 1.0
    // here; the fit to width waits for showEvent, when the viewport has its real size.
    refresh();
}

PreviewWindow::~PreviewWindow() = default;

int PreviewWindow::currentPage() const { return view_->page(); }
double PreviewWindow::zoom() const { return view_->zoom(); }

// Shared path of the four navigation slots. The index needs no check, since the view clamps it,
// and with an empty document the view ignores it.
void PreviewWindow::goTo(int index) {
    view_->setPage(index);
    scroll_->verticalScrollBar()->setValue(0);
    // Sheets of one document may differ in width, so the fit is worked out again for the new one.
    if (fitWidth_) fitToWidth();
    refresh();
}

void PreviewWindow::firstPage() { goTo(0); }
void PreviewWindow::previousPage() { goTo(currentPage() - 1); }
void PreviewWindow::nextPage() { goTo(currentPage() + 1); }
void PreviewWindow::lastPage() { goTo(pageCount() - 1); }

void PreviewWindow::setZoom(double zoom) {
    view_->setZoom(zoom);
    refresh();
}

// fitWidth_ is cleared first; otherwise the next resize or page change would replace the zoom the
// user picked.
void PreviewWindow::zoomIn() {
    fitWidth_ = false;
    setZoom(zoom() * kZoomStep);
}

void PreviewWindow::zoomOut() {
    fitWidth_ = false;
    setZoom(zoom() / kZoomStep);
}

void PreviewWindow::fitToWidth() {
    fitWidth_ = true;
    // The vertical bar's width is taken off whether or not the bar shows. Otherwise a sheet fitted
    // without it would become too wide as soon as its height brought the bar in.
    const int width = scroll_->viewport()->width() - scroll_->verticalScrollBar()->sizeHint().width();
    setZoom(view_->zoomForWidth(width));
}

void PreviewWindow::refresh() {
    const int count = pageCount();
    // Pages count from 1 on screen. An empty document reads "0 de 0", and since neither page > 1
    // nor page < count holds, the navigation actions are all disabled.
    const int page = count ? currentPage() + 1 : 0;
    pageLabel_->setText(QStringLiteral("Página %1 de %2").arg(page).arg(count));
    zoomLabel_->setText(QStringLiteral("%1%").arg(qRound(zoom() * 100)));
    first_->setEnabled(page > 1);
    previous_->setEnabled(page > 1);
    next_->setEnabled(page < count);
    last_->setEnabled(page < count);
    print_->setEnabled(count > 0);
}

void PreviewWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (fitWidth_) fitToWidth();
}

void PreviewWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (fitWidth_) fitToWidth();
}

// The dialog writes the user's choices, page range included, into printer_, and printDocument
// reads them from there. The queue is checked only after the user accepts. No progress callback is
// passed, so the job cannot be cancelled from here.
void PreviewWindow::print() {
    QPrintDialog dialog(&printer_, this);
    // The lower bound of 1 keeps the range valid for a document without sheets.
    dialog.setMinMax(1, std::max(1, pageCount()));
    if (dialog.exec() != QDialog::Accepted || !prepareForService(printer_)) return;
    try {
        printDocument(doc_, printer_);
    } catch (const ReportError& e) {
        ui::showError(e.message());
    }
}

// Changes only the printer's settings; the sheets keep the layout they were made with.
void PreviewWindow::printerSetup() {
    QPageSetupDialog dialog(&printer_, this);
    dialog.exec();
}

void PreviewWindow::save() {
    const QString pdf = QStringLiteral("Documento PDF (*.pdf)");
    const QString text = QStringLiteral("Texto (*.txt)");
    const QString sheet = QStringLiteral("Planilha (*.xlsx)");
    QString filter = pdf;
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar relatório"), doc_.title,
                                                pdf + QStringLiteral(";;") + text + QStringLiteral(";;") + sheet, &filter);
    if (path.isEmpty()) return;
    // The chosen filter matters only when no suffix was typed: "vendas" with the spreadsheet
    // filter becomes "vendas.xlsx", while "vendas.txt" stays text under any filter.
    if (QFileInfo(path).suffix().isEmpty())
        path += filter == text ? QStringLiteral(".txt") : filter == sheet ? QStringLiteral(".xlsx") : QStringLiteral(".pdf");
    saveTo(path);
}

bool PreviewWindow::saveTo(const QString& path) {
    // Lower case lets "VENDAS.PDF" match too.
    const QString suffix = QFileInfo(path).suffix().toLower();
    try {
        if (suffix == QLatin1String("pdf")) savePdf(doc_, path);
        else if (suffix == QLatin1String("txt")) saveText(doc_, path);
        else if (suffix == QLatin1String("xlsx")) saveXlsx(doc_, path);
        else {
            ui::showError(QStringLiteral("Escolha um arquivo PDF (.pdf), texto (.txt) ou planilha (.xlsx)."));
            return false;
        }
    } catch (const ReportError& e) {
        ui::showError(e.message());
        return false;
    }
    return true;
}

// Both modes block the caller until the window closes. The modeless one runs a local event loop in
// place of exec(), which would make the dialog modal.
void PreviewWindow::run(PreviewMode mode) {
    if (mode == PreviewMode::Modal) {
        exec();
        return;
    }
    setWindowModality(Qt::NonModal);
    QEventLoop loop;
    // Connected before the window shows, so that no close can come before the loop has its way
    // out.
    connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    show();
    loop.exec();
}

void showPreview(Document doc, PreviewMode mode, QWidget* parent) {
    // The window can live on the stack because run returns only once it is closed.
    PreviewWindow window(std::move(doc), parent);
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
    window.run(mode);
}

}  // namespace vkd::report
