#pragma once

#include "platform/ui/Form.h"

#include <QString>

class QHBoxLayout;
class QPushButton;

namespace vkd::masterdata {

// Base of every registration form ("Cadastro de ..."): the life cycle.
//
// - Leaving the key field (keyExit, from the form's EcodiExit) looks the
//   record up: found, the fields show it and only "Excluir" and "Alterar" are
//   enabled; not found, only "Incluir" (the other fields keep what they show,
//   unless the registry says otherwise); an empty key leaves all three off.
//   Habilita_Botoes sets the three from its flags, in that order.
// - "Incluir" asks "Você Confirma a Inclusão ?", "Excluir" "Você Confirma a
//   Exclusão ?" (unless the registry refuses the delete: deleteRefusal);
//   "Alterar" asks nothing. Each write is one transaction and
//   ends in "Limpar". Whether a declined question clears the form is the
//   registry's choice (Declined). A failed write leaves the form as it was.
// - "Limpar" empties the form; closing the form runs it first; "Sair" closes.
// - Activation: the first of each showing prepares the form
//   (prepareShowing: lists, lengths, focus on the key); coming back to it
//   from another window (a look-up, another form) only refreshes what the
//   registry names (returning) and never reloads the record, resets its page
//   or discards what was typed.
//
// A registry states its own record: how it is read, written and cleared.
class RegistryForm : public ui::Form {
    Q_OBJECT
public:
    QPushButton* Incluir;
    QPushButton* Excluir;
    QPushButton* Alterar;
    QPushButton* Limpar;
    QPushButton* Sair;

    virtual void Habilita_Botoes(bool incluir, bool excluir, bool alterar);
    void IncluirClick();
    void ExcluirClick();
    void AlterarClick();
    void LimparClick();
    void SairClick();
    void FormActivate() override;

    enum class State { Empty, New, Loaded };
    State state() const { return state_; }
    // The key as the last key exit looked it up; empty when the form is empty.
    const QString& loadedKey() const { return loadedKey_; }

protected:
    // Whether a declined "Incluir" / "Excluir" still clears the form.
    struct Declined {
        bool includeClears;
        bool deleteClears;
    };
    enum class Write { Include, Change };

    RegistryForm(const QString& instanceName, const QString& caption, Declined declined, QWidget* parent = nullptr);

    // The five buttons, for the form's layout.
    QHBoxLayout* buttonRow();
    // The control that "Limpar" and the activation focus.
    void setKeyField(QWidget* field) { keyField_ = field; }
    QWidget* keyField() const { return keyField_; }

    // The key exit: the form's key field exit handler calls it.
    void keyExit();
    // For registries keyed by a company: a company switch while a record is
    // looked up clears the form, so the old key is never written under the
    // new company.
    void clearOnCompanySwitch();

    // --- what each registry states ---
    // The key as typed (trimmed by the caller of keyText).
    virtual QString keyText() const = 0;
    // Runs first at each key exit (the association grid, for example).
    virtual void beforeLookup() {}
    // Reads the record of `key`; found: fills the controls and returns true.
    virtual bool loadRecord(const QString& key) = 0;
    // After a found record's buttons are set.
    virtual void recordLoaded() {}
    // A key not found: what the form changes (by default nothing).
    virtual void recordNotFound() {}
    // After either: found or new.
    virtual void afterLookup() {}
    // Checks before a write; false (after its message) stops it.
    virtual bool validate(Write) { return true; }
    // Why the loaded record may not be deleted (the message), empty when it
    // may: asked before the question and again inside the delete's
    // transaction, where a refusal rolls back and leaves every row.
    virtual QString deleteRefusal() const { return {}; }
    // First inside the delete's transaction, before deleteRefusal: the
    // record's row locked against the writes that would name it (a registry
    // that writes name: RegistryHold.h), so that a write in progress is
    // waited for and counted. False when the row is gone already.
    virtual bool lockRecord() { return true; }
    // Inside the write's transaction. updateRecord returns the rows changed.
    virtual void insertRecord() = 0;
    virtual int updateRecord() = 0;
    virtual void deleteRecord() = 0;
    // After an include's or a change's commit, before "Limpar" (a notice
    // about what was written goes here: no message while it is open).
    virtual void written(Write) {}
    // "Limpar": empties the controls (buttons and focus are the base's).
    virtual void clearFields() = 0;
    virtual void prepareShowing();
    virtual void returning() {}

    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    Declined declined_;
    QWidget* keyField_ = nullptr;
    State state_ = State::Empty;
    QString loadedKey_;
    bool newShowing_ = true;
};

}  // namespace vkd::masterdata
