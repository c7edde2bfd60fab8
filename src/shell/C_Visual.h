#pragma once

#include "platform/core/TextFile.h"
#include "platform/ui/Form.h"

#include <optional>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TIntEdit;

// "Visualização de Relatório": shows a text report that a dialog wrote into
// the program folder, in a fixed-pitch type the user can enlarge or shrink,
// and prints it `copias` times. The report is plain text, decoded as the text
// reports are written (Latin-1); a file that starts like rich text is shown
// as the text it is.
//
// The caller's protocol: the path into `arquivo`, the viewer's caption set
// to the calling dialog's (it titles the print job), `copias` := 1, then the
// viewer shown modally; showReport does exactly that. A report the program
// has just written is handed over with its bytes: the viewer shows them and
// prints them, and never reads the file again, which may lie in a folder
// others can write to. Given only a path, the viewer reads the file at each
// activation and prints what it read last.
class TT_Visualizar : public vkd::ui::Form {
    Q_OBJECT
public:
    explicit TT_Visualizar(QWidget* parent = nullptr);

    QPlainTextEdit* Visual;
    QLabel* arquivo;
    TIntEdit* copias;
    QPushButton* Imprimir;
    QPushButton* Sair;
    QToolButton* mais;
    QToolButton* menos;

    int showReport(const QString& path, const QString& caption, int copies = 1);
    int showReport(const vkd::TextFileContent& report, const QString& caption, int copies = 1);

    // Shows the report handed over, or loads the file named by `arquivo`; a
    // file that cannot be read raises the input/output error for the handler
    // guard.
    void FormActivate() override;

public slots:
    void FormResize();
    // Both size buttons: one point smaller from `menos` (not below 2), one
    // larger from `mais` (not above 24).
    void menosClick(QObject* Sender);
    void ImprimirClick();
    void SairClick();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int present(const QString& path, const QString& caption, int copies);

    QFrame* panel_;
    // The report as handed over (kept), or as last read from `arquivo`.
    std::optional<vkd::TextFileContent> report_;
    bool handedOver_ = false;
};

// The one viewer of the run (created on first use).
TT_Visualizar* T_Visualizar();

// Registers "T_Visualizar" (whole run) in the form registry; the shell's
// registerShellForms() calls it.
void registerViewerForm();
