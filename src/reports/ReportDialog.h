#pragma once

#include "masterdata/LookupCallers.h"
#include "platform/core/TextFile.h"
#include "platform/report/Document.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/Form.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <vector>

class QAbstractButton;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;
class QVBoxLayout;
class TTextEdit;

namespace vkd {
struct TextFileContent;
}
namespace vkd::report {
class CompositeReport;
class Report;
struct LayoutOptions;
}
namespace vkd::ui {
class MaskedEdit;
}

namespace vkd::reports {

// Where a report goes: the button the user pressed.
enum class Destination { Preview, Printer };

// While one lives, what a report dialog would show or print (the laid-out
// document, the written text report) is kept here instead, so an action can
// be measured to its finished result without a window. One at a time.
struct OutputCapture {
    OutputCapture();
    ~OutputCapture();
    OutputCapture(const OutputCapture&) = delete;
    OutputCapture& operator=(const OutputCapture&) = delete;

    std::vector<vkd::report::Document> documents;
    std::vector<vkd::TextFileContent> texts;
};

// The frame every report dialog shares: a small modal form with the dialog's
// own inputs on top, the output-options group (tipo_imp, impressao,
// consolidar, pagi) at the foot and the buttons "&Visualizar", "&Imprimir"
// and "&Cancelar" on the bottom edge. Both buttons run ButtonClick, which
// takes the graphic or the text path by tipo_imp and tells the destination
// by the sender.
//
// A dialog derives from it, puts its controls into body(), and overrides
// graphicOutput and/or textOutput. The helpers give the company list with
// the company switch, range edits with their look-up buttons, supplier-code
// completion and groups of radio buttons.
class ReportDialog : public vkd::ui::Form {
    Q_OBJECT
public:
    // Which paths the dialog offers; with one path tipo_imp shows it, disabled.
    enum class Paths { GraphicAndText, GraphicOnly, TextOnly };

    static const QString kGraphicItem;  // "Impressão Gráfica"
    static const QString kTextItem;     // "Impressão Texto"
    static const QString kPageCaption;  // "Imprimindo Página:     "

    // Frame controls, named as on every dialog.
    QComboBox* todas_as_empresas = nullptr;  // only after addCompanyList()
    QComboBox* tipo_imp;
    QCheckBox* impressao;
    QCheckBox* consolidar;
    QLabel* pagi;
    QPushButton* visualizar;
    QPushButton* imprimir;
    QPushButton* cancelar;

    // Dispatch of "&Visualizar" and "&Imprimir".
    void ButtonClick(QObject* sender);
    // The chosen company becomes the current one for the whole program.
    // Dialogs that forget inputs tied to the old company do it after it.
    virtual void todas_as_empresasClick();
    void cancelarClick();

    // Activation steps of the frame: supplier masks and account lengths from
    // the log-in state, the company list, pagi at page 0, the focus on the
    // dialog's first field (focusFirstField). Dialogs call it first from their
    // own FormActivate.
    void FormActivate() override;
    // The focus on the first of the dialog's own controls that Tab reaches,
    // ahead of the output options, so that what the user types first goes
    // into it.
    void focusFirstField();

    // Whether tipo_imp is on the text path.
    bool textChosen() const;
    // pagi shows the page being written, at once.
    void showPage(int page);
    // The same for a sheet of a graphic report as it is laid out, the
    // windows repainted meanwhile (at most ten times a second, the first
    // time a tenth of a second after the first sheet).
    void showLaidOutPage(int page);

    // A typed supplier code in its complete form: under ">c-9999;1; " the
    // first two characters and the number zero-filled to four ("F-12" reads
    // "F-0012"); under "999999;1; " the code zero-filled to six; under any
    // other mask, or when empty or "-", as it is.
    static QString completeSupplierCode(const QString& text, const QString& mask);

protected:
    ReportDialog(const QString& caption, Paths paths, QWidget* parent = nullptr);

    // Where a dialog lays out its own inputs, above the output options.
    QVBoxLayout* body() const { return body_; }

    // The graphic path: build the report form and present() it.
    virtual void graphicOutput(Destination) {}
    // The text path: query, write with a TextReportWriter, deliverText().
    virtual void textOutput(Destination) {}

    // The report clock, and each sheet shown in pagi as it is laid out.
    vkd::report::LayoutOptions layoutOptions();
    // Lays out the report and shows it in the preview or prints it on the
    // default printer.
    void present(vkd::report::Report& report, Destination destination,
                 vkd::report::PreviewMode mode = vkd::report::PreviewMode::Modal);
    // The same for a composite job: its reports on shared sheets.
    void present(vkd::report::CompositeReport& job, Destination destination,
                 vkd::report::PreviewMode mode = vkd::report::PreviewMode::Modal);
    // The report laid out now, with the report clock, for a dialog that must
    // read its rows inside a transaction and show them after the commit.
    static vkd::report::Document laidOut(vkd::report::Report& report);
    // A laid-out document to the preview or the default printer.
    void present(vkd::report::Document document, Destination destination,
                 vkd::report::PreviewMode mode = vkd::report::PreviewMode::Modal);
    // A written text report to the viewer (this dialog's caption, `copies`)
    // or to Imprime_Arquivo: the bytes written are what is shown and printed.
    void deliverText(const vkd::TextFileContent& report, Destination destination, int copies = 1);

    // The company list, on top of body(); filled on activation.
    void addCompanyList();

    // A code range edit: digits, zero-filled to maxLength when left.
    TTextEdit* codeEdit(int maxLength);
    // An account range edit: its length follows mascara_conta on activation.
    TTextEdit* accountEdit();
    // A supplier range edit: mask mascara_fornecedor on activation, the code
    // completed when left.
    vkd::ui::MaskedEdit* supplierEdit();

    // A look-up button beside a range edit, and F2 in the edit: the caller
    // letter goes into origem_consulta and the look-up registered as
    // `lookupForm` opens modally and is freed afterwards. On "&Ok" the
    // look-up writes the chosen code into `field`, runs `exit` (when given)
    // and puts the focus on `next`.
    template <class Field>
    QToolButton* lookupButton(Field* field, const QString& lookupForm, QChar letter, const QString& hint,
                              QWidget* next = nullptr, vkd::masterdata::LookupCallers::ExitHandler exit = {}) {
        vkd::masterdata::LookupCallers::registerCaller(lookupForm, letter, field, std::move(exit), next);
        return makeLookupButton(field, lookupForm, letter, hint);
    }

    // A group of radio buttons (object names `names`, captions `captions`),
    // the first checked, added to `into` (body() when null). The group box
    // is the buttons' parent.
    std::vector<QRadioButton*> radioGroup(const QString& title, const QStringList& names, const QStringList& captions,
                                          QBoxLayout* into = nullptr);

private:
    QToolButton* makeLookupButton(QWidget* field, const QString& lookupForm, QChar letter, const QString& hint);
    void fillCompanyList();

    QVBoxLayout* body_;
    std::vector<TTextEdit*> accountEdits_;
    std::vector<vkd::ui::MaskedEdit*> supplierEdits_;
    QElapsedTimer progressShown_;  // when pagi last showed a laid-out sheet
};

}  // namespace vkd::reports
