/*
 * Builds the shared frame of the report dialogs and carries a report from the button press to its
 * output. A press reaches ButtonClick, which picks the destination and calls the derived dialog's
 * graphicOutput or textOutput; those hand their result back through present or deliverText. The
 * present overloads that take a report lay it out first and end in the one that takes a Document.
 * While an OutputCapture lives, both exits store the result in it and neither show nor print.
 * FormActivate renews what depends on the log-in state, using the edits that supplierEdit and
 * accountEdit recorded.
 */
#include "reports/ReportDialog.h"

#include "shell/CompanyChoice.h"
#include "platform/core/Clock.h"
#include "platform/report/Layout.h"
#include "platform/report/Printing.h"
#include "platform/ui/MaskedEdit.h"
#include "reports/TextReport.h"
#include "shell/CharEdit.h"
#include "shell/C_Visual.h"
#include "shell/FormRegistry.h"
#include "shell/Generic.h"
#include "shell/Vkd.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>
#include <stdexcept>

namespace vkd::reports {

const QString ReportDialog::kGraphicItem = QStringLiteral("Impressão Gráfica");
const QString ReportDialog::kTextItem = QStringLiteral("Impressão Texto");
const QString ReportDialog::kPageCaption = QStringLiteral("Imprimindo Página:     ");

namespace {

template <class W>
W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

}  // namespace

ReportDialog::ReportDialog(const QString& caption, Paths paths, QWidget* parent)
    // A dialog's own title, menu and close button come with it; on top of
    // the program, without the help button.
    : Form(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setWindowTitle(caption);

    auto* main = new QVBoxLayout(this);
    main->setSizeConstraint(QLayout::SetFixedSize);  // a fixed single border
    body_ = new QVBoxLayout;
    main->addLayout(body_);

    auto* options = new QGroupBox(this);
    auto* grid = new QHBoxLayout(options);
    tipo_imp = named(new QComboBox(options), "tipo_imp");
    tipo_imp->addItems({kGraphicItem, kTextItem});
    // The index is the choice itself: textChosen tests for 1, so the graphic item must stay first
    // and the text item second in addItems.
    tipo_imp->setCurrentIndex(paths == Paths::TextOnly ? 1 : 0);
    tipo_imp->setEnabled(paths == Paths::GraphicAndText);
    impressao = named(new QCheckBox(QStringLiteral("Impressão Condensada"), options), "impressao");
    impressao->setChecked(true);
    consolidar = named(new QCheckBox(QStringLiteral("Consolidar Empresas"), options), "consolidar");
    consolidar->setEnabled(false);
    pagi = named(new QLabel(kPageCaption + u'0', options), "pagi");
    grid->addWidget(tipo_imp);
    grid->addWidget(impressao);
    grid->addWidget(consolidar);
    grid->addStretch();
    grid->addWidget(pagi);
    main->addWidget(options);

    auto* buttons = new QHBoxLayout;
    visualizar = named(new QPushButton(QStringLiteral("&Visualizar"), this), "visualizar");
    imprimir = named(new QPushButton(QStringLiteral("&Imprimir"), this), "imprimir");
    cancelar = named(new QPushButton(QStringLiteral("&Cancelar"), this), "cancelar");
    // In a dialog, push buttons are auto-default, and Enter in an input would press one of them.
    for (QPushButton* b : {visualizar, imprimir, cancelar}) b->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(visualizar);
    buttons->addWidget(imprimir);
    buttons->addWidget(cancelar);
    main->addLayout(buttons);

    onClick(visualizar, [this] { ButtonClick(visualizar); });
    onClick(imprimir, [this] { ButtonClick(imprimir); });
    onClick(cancelar, [this] { cancelarClick(); });
}

void ReportDialog::FormActivate() {
    // The edits took their mask when they were made, but a dialog can be activated again later, so
    // mask and length are set anew from the current values.
    for (vkd::ui::MaskedEdit* e : supplierEdits_) e->setEditMask(mascara_fornecedor);
    for (TTextEdit* e : accountEdits_) e->setMaxLength(int(mascara_conta.size()));
    if (todas_as_empresas) fillCompanyList();
    pagi->setText(kPageCaption + u'0');
    focusFirstField();
}

void ReportDialog::focusFirstField() {
    // The frame's controls are made before the dialog's own and open the
    // focus chain (or wherever a dialog's tab order left them): skip them.
    const QList<QWidget*> frame{tipo_imp, impressao, consolidar, visualizar, imprimir, cancelar};
    // The focus chain is a ring, so the walk ends when it comes back to the dialog; if no control
    // qualifies, the focus stays where it was.
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (!isAncestorOf(w) || frame.contains(w) || w == todas_as_empresas) continue;
        // isVisibleTo asks whether the control would show once the dialog does, so the test also
        // works before the dialog is on screen.
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

bool ReportDialog::textChosen() const { return tipo_imp->currentIndex() == 1; }

void ReportDialog::ButtonClick(QObject* sender) {
    // Only imprimir means the printer; any other sender gives the preview.
    const Destination d = sender == imprimir ? Destination::Printer : Destination::Preview;
    if (textChosen())
        textOutput(d);
    else
        graphicOutput(d);
}

void ReportDialog::cancelarClick() { reject(); }

void ReportDialog::showPage(int page) {
    pagi->setText(kPageCaption + QString::number(page));
    // setText only schedules a paint, which would wait for the event loop; repaint draws the
    // number at once, even inside a long writing loop.
    pagi->repaint();
}

void ReportDialog::showLaidOutPage(int page) {
    // A report of some thousand sheets takes seconds: the count moves and
    // the windows repaint some ten times a second meanwhile (a sheet takes
    // a millisecond or less, so not at every one), and what the user types
    // waits for the preview. The first sheet's count is set, not painted:
    // painting it and the events waiting with it were a tenth of a one-day
    // report's run, whose preview comes before anyone could read the count.
    if (page <= 1 || !progressShown_.isValid()) {
        progressShown_.start();
        pagi->setText(kPageCaption + QString::number(page));
        return;
    }
    // With the first sheet at 0 ms, a sheet at 60 ms changes nothing, one at 100 ms is shown, and
    // the next is shown no earlier than 100 ms after that.
    if (progressShown_.elapsed() < 100) return;
    progressShown_.start();
    showPage(page);
    // User input is held back, so a second click on a button cannot start another output inside
    // this layout.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

vkd::report::LayoutOptions ReportDialog::layoutOptions() {
    vkd::report::LayoutOptions options;
    options.printedAt = vkd::now();
    // The callback holds this dialog's pointer, so the options must not be used after the dialog
    // is gone.
    options.pageStarted = [this](int page) { showLaidOutPage(page); };
    return options;
}

void ReportDialog::present(vkd::report::Report& report, Destination destination, vkd::report::PreviewMode mode) {
    present(vkd::report::layout(report, layoutOptions()), destination, mode);
}

void ReportDialog::present(vkd::report::CompositeReport& job, Destination destination, vkd::report::PreviewMode mode) {
    present(vkd::report::layout(job, layoutOptions()), destination, mode);
}

vkd::report::Document ReportDialog::laidOut(vkd::report::Report& report) {
    // No pageStarted here: pagi stays as it is, and showLaidOutPage does not process events in the
    // middle of the caller's transaction.
    vkd::report::LayoutOptions options;
    options.printedAt = vkd::now();
    return vkd::report::layout(report, options);
}

namespace {

// Points to the living OutputCapture without owning it; null means that output goes to the user.
OutputCapture* capture = nullptr;

}  // namespace

OutputCapture::OutputCapture() { capture = this; }
OutputCapture::~OutputCapture() { capture = nullptr; }

void ReportDialog::present(vkd::report::Document doc, Destination destination, vkd::report::PreviewMode mode) {
    // Tested before the destination, so preview and printer runs are captured alike, and the mode
    // plays no part.
    if (capture) {
        capture->documents.push_back(std::move(doc));
        return;
    }
    if (destination == Destination::Preview)
        vkd::report::showPreview(std::move(doc), mode, this);
    else
        vkd::report::printOnDefaultPrinter(doc, this);
}

void ReportDialog::deliverText(const vkd::TextFileContent& report, Destination destination, int copies) {
    if (capture) {
        capture->texts.push_back(report);
        return;
    }
    if (destination == Destination::Printer) {
        // The printer path does not use `copies`; only the viewer receives it.
        Imprime_Arquivo(report, windowTitle());
        return;
    }
    auto* viewer = vkd::shell::FormRegistry::instance().get<TT_Visualizar>(QStringLiteral("T_Visualizar"));
    if (!viewer) throw std::runtime_error("O visualizador de relatórios não está disponível.");
    // The dialog stays on top; the viewer it opens goes above it as its
    // window for the showing, and is the program's again afterwards.
    struct Lent {
        QWidget* viewer;
        Qt::WindowFlags flags;
        // Runs on leaving deliverText, also by an exception. Without it the viewer would stay a
        // child of this dialog and be deleted with it.
        ~Lent() { viewer->setParent(nullptr, flags); }
    } lent{viewer, viewer->windowFlags()};
    // setParent replaces the window flags and hides the widget, so the flags are saved in `lent`
    // beforehand and showReport comes afterwards.
    viewer->setParent(this, lent.flags);
    viewer->showReport(report, windowTitle(), copies);
}

QString ReportDialog::completeSupplierCode(const QString& text, const QString& mask) {
    const QString t = text.trimmed();
    // An edit with nothing typed must stay so: zero-filled to "000000" it would count as a filled
    // range limit.
    if (t.isEmpty() || t == u"-") return text;
    // "F-7" splits into "F-" and "7" and becomes "F-0007". The mask is compared as a whole string,
    // so a mask that differs in one character leaves the code as typed.
    if (mask == u">c-9999;1; ") return text.left(2) + Zeros_Esquerda(text.mid(2, 4), 4);
    if (mask == u"999999;1; ") return Zeros_Esquerda(text, 6);
    return text;
}

void ReportDialog::addCompanyList() {
    todas_as_empresas = named(new QComboBox(this), "todas_as_empresas");
    todas_as_empresas->setFocusPolicy(Qt::ClickFocus);  // not a tab stop
    // Index 0 keeps the list on top even when the dialog has already put inputs into body().
    body_->insertWidget(0, todas_as_empresas);
    // activated comes only from a choice by the user, so filling the list from code does not
    // switch the company.
    on(todas_as_empresas, &QComboBox::activated, [this] { todas_as_empresasClick(); });
}

void ReportDialog::fillCompanyList() { vkd::shell::fillCompanyList(todas_as_empresas); }

void ReportDialog::todas_as_empresasClick() {
    vkd::shell::switchToChosenCompany(todas_as_empresas);
}

TTextEdit* ReportDialog::codeEdit(int maxLength) {
    auto* e = new TTextEdit(this);
    e->setMaxLength(maxLength);
    return e;
}

TTextEdit* ReportDialog::accountEdit() {
    TTextEdit* e = codeEdit(int(mascara_conta.size()));
    // Recorded so that FormActivate can set the length again. The pointer does not own the edit,
    // which is a child of the dialog and must live as long as it does.
    accountEdits_.push_back(e);
    return e;
}

vkd::ui::MaskedEdit* ReportDialog::supplierEdit() {
    auto* e = new vkd::ui::MaskedEdit(mascara_fornecedor, this);
    supplierEdits_.push_back(e);
    // The mask is read when the edit is left, not when it is made, so the completion follows a
    // mask that FormActivate has changed.
    onExit(e, [this, e] { e->setText(completeSupplierCode(e->text(), e->editMask())); });
    return e;
}

QToolButton* ReportDialog::makeLookupButton(QWidget* field, const QString& lookupForm, QChar letter,
                                            const QString& hint) {
    auto* b = new QToolButton(this);
    b->setText(QStringLiteral("..."));
    b->setToolTip(hint);
    // The button and F2 in the field share this one action. Form name and letter are captured by
    // value because it runs long after the arguments are gone.
    auto open = [this, lookupForm, letter] { vkd::masterdata::openLookup(lookupForm, letter, this); };
    setLookupButton(b, open);
    setLookup(field, open);
    return b;
}

std::vector<QRadioButton*> ReportDialog::radioGroup(const QString& title, const QStringList& names,
                                                    const QStringList& captions, QBoxLayout* into) {
    auto* box = new QGroupBox(title, this);
    auto* layout = new QVBoxLayout(box);
    std::vector<QRadioButton*> out;
    for (qsizetype i = 0; i < captions.size(); ++i) {
        auto* r = new QRadioButton(captions[i], box);
        // The captions decide how many buttons there are; with fewer names than captions, value()
        // gives the remaining buttons an empty object name instead of reading past the list.
        r->setObjectName(names.value(i));
        layout->addWidget(r);
        out.push_back(r);
    }
    // Radio buttons under one parent exclude each other, so checking the first gives the group a
    // choice from the start. With no captions there is no front() to check.
    if (!out.empty()) out.front()->setChecked(true);
    (into ? into : body_)->addWidget(box);
    return out;
}

}  // namespace vkd::reports
