#pragma once

#include "platform/ui/Form.h"
#include "shell/FormControls.h"

class QCloseEvent;
class QHBoxLayout;
class QShowEvent;

namespace vkd::shell {

// A push button of a form: Enter presses it only when it has the focus.
QPushButton* formButton(const QString& caption, const char* name, QWidget* parent);

// The frame of the forms that enter one row at a time for the program's
// company (the cheques, the transfers, the daily availability): the company
// list todas_as_empresas, whose choice switches the program's company, and
// the buttons Incluir, Excluir, Limpar and Sair, each running its handler.
// After every company switch, from the list or from the main window, the
// list is filled again, the form reads what it reads of the company and is
// cleared; closing the form clears it too.
class EntryForm : public ui::Form {
    Q_OBJECT
public:
    QComboBox* todas_as_empresas = nullptr;
    QPushButton* Incluir = nullptr;
    QPushButton* Excluir = nullptr;  // none on a form without a removal
    QPushButton* Limpar = nullptr;
    QPushButton* Sair = nullptr;

    virtual void IncluirClick() = 0;
    virtual void ExcluirClick() {}
    virtual void LimparClick() = 0;
    void SairClick();
    // The company chosen in the list becomes the program's; then the form
    // reads the company and is cleared. When the main window refuses it, the
    // list goes back to the company in use.
    virtual void todas_as_empresasClick();

protected:
    explicit EntryForm(QWidget* parent = nullptr) : ui::Form(parent) {}

    // Creates todas_as_empresas in `parent` (a click gives it the focus,
    // Tab passes it by) and follows the company switches.
    QComboBox* addCompanyList(QWidget* parent);
    // Creates the buttons in `parent`, Excluir only with a caption, and
    // lays them out at the right of the row returned.
    QHBoxLayout* addButtons(QWidget* parent, const QString& incluir, const QString& excluir);

    // What the form reads of the company after a switch, before it is
    // cleared; nothing by default.
    virtual void readCompany() {}
    // Runs after the handler of Incluir, Excluir or Limpar when the handler
    // did not fail; nothing by default.
    virtual void afterButton(QPushButton* button) { (void)button; }
    // True at the first activation of each showing: the user opened the
    // form, rather than came back to it from a look-up or another window.
    bool beginsShowing();

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool newShowing_ = true;
};

}  // namespace vkd::shell
