/*
 * Gives one-row entry forms their company list and buttons, and calls the derived form's handlers
 * in a fixed order. After a switch readCompany() runs before LimparClick(), so clearing can rely
 * on the new company's data. showEvent() and beginsShowing() share newShowing_, which tells a
 * fresh opening from a mere return to the form.
 */
#include "shell/EntryForm.h"

#include "shell/CompanyChoice.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>

namespace vkd::shell {

QPushButton* formButton(const QString& caption, const char* name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

QComboBox* EntryForm::addCompanyList(QWidget* parent) {
    todas_as_empresas = new QComboBox(parent);
    todas_as_empresas->setObjectName(QStringLiteral("todas_as_empresas"));
    todas_as_empresas->setFocusPolicy(Qt::ClickFocus);
    // The activated signal comes only from a choice by the user, so fillCompanyList() selecting an
    // item does not start another switch.
    on(todas_as_empresas, &QComboBox::activated, [this] { todas_as_empresasClick(); });
    onCompanySwitched(this, [this] {
        fillCompanyList(todas_as_empresas);
        readCompany();
        LimparClick();
    });
    return todas_as_empresas;
}

QHBoxLayout* EntryForm::addButtons(QWidget* parent, const QString& incluir, const QString& excluir) {
    Incluir = formButton(incluir, "Incluir", parent);
    if (!excluir.isEmpty()) Excluir = formButton(excluir, "Excluir", parent);
    Limpar = formButton(QStringLiteral("&Limpar"), "Limpar", parent);
    Sair = formButton(QStringLiteral("&Sair"), "Sair", parent);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    // Excluir is still null here on a form without a removal caption.
    for (QPushButton* b : {Incluir, Excluir, Limpar, Sair})
        if (b) row->addWidget(b);
    onClick(Incluir, [this] {
        IncluirClick();
        afterButton(Incluir);
    });
    if (Excluir)
        onClick(Excluir, [this] {
            ExcluirClick();
            afterButton(Excluir);
        });
    onClick(Limpar, [this] {
        LimparClick();
        afterButton(Limpar);
    });
    onClick(Sair, [this] { SairClick(); });
    return row;
}

void EntryForm::SairClick() { close(); }

void EntryForm::todas_as_empresasClick() {
    // After a refusal the entries stay as typed, since the company they belong to has not changed.
    if (!switchToChosenCompany(todas_as_empresas)) return;
    readCompany();
    LimparClick();
}

bool EntryForm::beginsShowing() {
    // Reading the flag also resets it: later calls get false until the next showing.
    if (!newShowing_) return false;
    newShowing_ = false;
    return true;
}

void EntryForm::showEvent(QShowEvent* event) {
    // Spontaneous show events come from the window system, as when a minimised window is restored,
    // and do not count as a new showing.
    if (!event->spontaneous()) newShowing_ = true;
    ui::Form::showEvent(event);
}

void EntryForm::closeEvent(QCloseEvent* event) {
    // Guarded, so that an error while clearing does not pass through Qt's event code and the base
    // class still handles the close.
    ui::guard([this] { LimparClick(); });
    ui::Form::closeEvent(event);
}

}  // namespace vkd::shell
