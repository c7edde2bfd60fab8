/*
 * Runs the life cycle of a registration form: a key is looked up, the buttons follow the result,
 * and a write ends by clearing the form. keyExit moves the state from Empty to New or Loaded, and
 * LimparClick brings it back to Empty. The click handlers call the virtual hooks of the derived
 * registry inside a transaction. An exception in a hook skips both the commit and the clearing, so
 * what was typed stays on screen.
 */
#include "masterdata/RegistryForm.h"

#include "masterdata/Mensagens.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MessageService.h"
#include "shell/Generic.h"
#include "shell/Vkd.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <stdexcept>

namespace vkd::masterdata {

namespace {

QPushButton* button(const char* name, const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // In a dialog, Enter in a field would otherwise click an auto-default button.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

RegistryForm::RegistryForm(const QString& instanceName, const QString& caption, Declined declined, QWidget* parent)
    : ui::Form(parent),
      Incluir(button("Incluir", QStringLiteral("&Incluir"), this)),
      Excluir(button("Excluir", QStringLiteral("&Excluir"), this)),
      Alterar(button("Alterar", QStringLiteral("&Alterar"), this)),
      Limpar(button("Limpar", QStringLiteral("&Limpar"), this)),
      Sair(button("Sair", QStringLiteral("&Sair"), this)),
      declined_(declined) {
    setObjectName(instanceName);
    setWindowTitle(caption);
    // No key has been looked up yet. Set directly, because a virtual call to Habilita_Botoes from
    // this constructor would not reach a derived override.
    Incluir->setEnabled(false);
    Excluir->setEnabled(false);
    Alterar->setEnabled(false);
    onClick(Incluir, [this] { IncluirClick(); });
    onClick(Excluir, [this] { ExcluirClick(); });
    onClick(Alterar, [this] { AlterarClick(); });
    onClick(Limpar, [this] { LimparClick(); });
    onClick(Sair, [this] { SairClick(); });
}

QHBoxLayout* RegistryForm::buttonRow() {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton* b : {Incluir, Excluir, Alterar, Limpar, Sair}) row->addWidget(b);
    return row;
}

void RegistryForm::Habilita_Botoes(bool incluir, bool excluir, bool alterar) {
    Incluir->setEnabled(incluir);
    Excluir->setEnabled(excluir);
    Alterar->setEnabled(alterar);
}

// Drops the previous lookup before reading, so a loadRecord that throws leaves the three write
// buttons off.
void RegistryForm::keyExit() {
    beforeLookup();
    Habilita_Botoes(false, false, false);
    state_ = State::Empty;
    loadedKey_.clear();
    const QString key = keyText().trimmed();
    if (key.isEmpty()) return;
    // Set before loadRecord, so the hooks can already read loadedKey().
    loadedKey_ = key;
    if (loadRecord(key)) {
        state_ = State::Loaded;
        // The buttons come first here, so recordLoaded may still change them; for a new key they
        // come last and override what recordNotFound set.
        Habilita_Botoes(false, true, true);
        recordLoaded();
    } else {
        state_ = State::New;
        recordNotFound();
        Habilita_Botoes(true, false, false);
    }
    afterLookup();
}

void RegistryForm::clearOnCompanySwitch() {
    if (!MenuPrinc) return;
    // With this form as context, the connection ends when the form is destroyed. An Empty form is
    // left alone, and the clearing goes through ui::guard because Qt does not support exceptions
    // leaving a slot.
    connect(MenuPrinc, &TMenuPrinc::companyChanged, this, [this] {
        if (state_ != State::Empty) ui::guard([this] { LimparClick(); });
    });
}

void RegistryForm::IncluirClick() {
    if (!validate(Write::Include)) return;
    if (!Confirma_Operacao(op_inclusao)) {
        if (declined_.includeClears) LimparClick();
        return;
    }
    {
        // The inner block ends the transaction before written() runs, so a notice shown there
        // holds no locks.
        db::Transaction tx;
        insertRecord();
        tx.commit();
    }
    written(Write::Include);
    LimparClick();
}

void RegistryForm::ExcluirClick() {
    // Asked before the question so that the user is not made to confirm a delete that cannot
    // happen.
    if (const QString refusal = deleteRefusal(); !refusal.isEmpty()) {
        ui::showMessage(refusal);
        return;
    }
    if (!Confirma_Operacao(op_exclusao)) {
        if (declined_.deleteClears) LimparClick();
        return;
    }
    {
        db::Transaction tx;
        // The lock must precede the second deleteRefusal: otherwise a use could be written between
        // that check and the delete.
        if (!lockRecord()) throw std::runtime_error(msg::RegistroNaoExisteMais.toStdString());
        // Another user may have used the record while the question was open.
        if (const QString refusal = deleteRefusal(); !refusal.isEmpty())
            throw std::runtime_error(refusal.toStdString());
        deleteRecord();
        tx.commit();
    }
    LimparClick();
}

void RegistryForm::AlterarClick() {
    if (!validate(Write::Change)) return;
    {
        db::Transaction tx;
        // Another user may have deleted the record since it was loaded.
        if (updateRecord() == 0) throw std::runtime_error(msg::RegistroNaoExisteMais.toStdString());
        tx.commit();
    }
    written(Write::Change);
    LimparClick();
}

void RegistryForm::LimparClick() {
    // Runs while the state and loadedKey_ still describe the old record, so an override can read
    // them.
    clearFields();
    Habilita_Botoes(false, false, false);
    state_ = State::Empty;
    loadedKey_.clear();
    if (keyField_) keyField_->setFocus();
}

void RegistryForm::SairClick() { close(); }

void RegistryForm::FormActivate() {
    if (newShowing_) {
        // Cleared before preparing, so an activation that arrives during prepareShowing counts as
        // a return.
        newShowing_ = false;
        prepareShowing();
    } else {
        returning();
    }
}

void RegistryForm::prepareShowing() {
    if (keyField_) keyField_->setFocus();
}

void RegistryForm::showEvent(QShowEvent* event) {
    // A spontaneous show comes from the window system, such as restoring a minimised window, and
    // must not prepare the form again.
    if (!event->spontaneous()) newShowing_ = true;
    ui::Form::showEvent(event);
}

void RegistryForm::done(int result) {
    // Clears before closing, so a form that is kept and shown again starts Empty.
    ui::guard([this] { LimparClick(); });
    ui::Form::done(result);
}

}  // namespace vkd::masterdata
