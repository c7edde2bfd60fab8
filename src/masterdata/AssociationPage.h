#pragma once

#include "masterdata/LookupGrid.h"
#include "platform/ui/MessageService.h"

#include <QString>
#include <QWidget>

class QKeyEvent;
#include <functional>
#include <vector>

class QAction;
class QLabel;
class QPushButton;
class QTableView;
class QToolButton;
class QVBoxLayout;
class TTextEdit;

namespace vkd::masterdata {

// What an association account field finds for a code.
struct AccountFound {
    bool exists = false;
    bool accepted = false;  // exists and may be associated (analytic, ...)
    QString description;
};

// The analytic accounts of an accounting plan (CTBCONTA, C_LA "0").
AccountFound accountingAccount(const QString& plan, const QString& code);
// The description of an accounting plan (CTBPLANO); empty when missing.
bool findPlan(const QString& plan, QString* description = nullptr);

// The page "Associações" of the bank, account and supplier registries: the
// accounting plan, one or more account fields checked against it, "Atualizar
// Associação", the grid of the record's associations and its popup item
// "Excluir Associação".
//
// The page keeps its plan to itself: leaving the plan field checks it and
// shows its description, and the accounting-account look-up is handed this
// plan when it opens, so the program-wide plano_contas (the company's plan)
// is never changed here. Exit handlers take their sender: a field's messages
// speak when the user leaves that field (or always, if the page says so);
// run by the grid, a look-up or the key exit, they stay silent.
//
// A page states its table and fields (Definition); a registry with a different
// key overrides the statements (writeAssociation, deleteAssociation,
// gridQuery, fillFromRow).
class AssociationPage : public QWidget {
    Q_OBJECT
public:
    struct Account {
        QString name;       // the field's component name ("con", "ctb1")
        QString caption;    // "Conta Contabil:"
        QString panelName;  // "des_con", "c1"
        QString column;     // the association column ("BA_CON")
        QString gridTitle;  // "CONTA CONTÁBIL"
        QChar letter;       // caller letter in the look-up below
        QString lookup = QStringLiteral("Tcco2");
        QString hint = QStringLiteral("Consulta Conta Contábil");
        std::function<AccountFound(const QString& plan, const QString& code)> find = accountingAccount;
        QString notFound;
        QString refused;                  // found, but not accepted
        ui::MessageKind box = ui::MessageKind::Warning;
        bool checkedWithoutPlan = false;  // its check needs no plan
        // Brings the typed code into its form before the check (optional).
        std::function<QString(const QString&)> normalise;
        int width = 5;                    // the column's width
    };
    enum class Speaks { WhenLeft, Always };
    struct Definition {
        QString table;        // VKDBANCO_ASSOC
        QString ownerColumn;  // BA_BAN
        QString planColumn;   // BA_PCO
        QChar planLetter;     // caller letter in the plan look-up
        std::vector<Account> accounts;
        Speaks speaks = Speaks::WhenLeft;
        // An account is checked against the company's plan while the page's
        // plan is empty.
        bool planFallsBackToCompany = false;
        bool reportsSuccess = false;  // "Associação realizada com sucesso !"
        std::vector<LookupColumn> gridColumns;  // empty: plan and accounts
    };

    explicit AssociationPage(Definition definition, QWidget* parent = nullptr);

    TTextEdit* pco;
    QToolButton* planButton;
    QLabel* des_pco;
    struct AccountRow {
        TTextEdit* field;
        QToolButton* button;
        QLabel* panel;
    };
    std::vector<AccountRow> accounts;
    QPushButton* atualizar;
    QTableView* DBGrid1;
    QAction* exc_associacao;

    // The record the associations belong to; `saved`: it exists (the
    // registry's "Alterar" is enabled), so "Atualizar" may write.
    void setOwner(const QString& key, bool saved);
    const QString& owner() const { return owner_; }
    bool ownerSaved() const { return saved_; }

    void pcoExit(QObject* sender);
    void accountExit(int index, QObject* sender);
    void atualizarClick();
    void DBGrid1DblClick();
    void exc_associacaoClick();

    void loadGrid();
    void closeGrid();
    // Empties the account fields and their panels; also the plan unless kept.
    void clear(bool keepPlan);
    // Makes this page the one shown.
    void showPage();

    // The page's plan, trimmed; the plan accounts are checked against
    // (falling back to the company's plan where the page says so).
    QString plan() const;
    QString checkingPlan() const;
    LookupModel& gridModel() { return grid_; }
    // The group holding the fields, for a registry that adds its own.
    QVBoxLayout* groupLayout() const { return groupLayout_; }
    const Definition& definition() const { return definition_; }

protected:
    // Inside one transaction: update the association of (owner, plan) or
    // insert it (owner, plan, accounts...).
    virtual void writeAssociation(const QString& plan, const QStringList& codes);
    virtual void deleteAssociation(const LookupRow& row);
    virtual void gridQuery(db::Query& q);
    virtual void fillFromRow(const LookupRow& row);
    // F2 in the plan or an account field presses that field's look-up button.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void openPlanLookup();
    void openAccountLookup(int index);
    void refuse(int index, const QString& text);
    bool fits(const QString& code, int width);

    Definition definition_;
    QString checkedPlan_;  // the plan the accounts were last checked against
    QString owner_;
    bool saved_ = false;
    LookupModel grid_;
    QVBoxLayout* groupLayout_;
};

}  // namespace vkd::masterdata
