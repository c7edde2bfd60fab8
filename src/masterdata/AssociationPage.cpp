/*
 * Runs a page that associates an owner record with an accounting plan and its accounts, stored
 * under owner and plan in the table the Definition names. The constructor builds one field row per
 * configured account, and from then on `accounts` and `definition_.accounts` are read with the
 * same index. Leaving a field, a lookup's callback and a double click on the grid all end in
 * pcoExit or accountExit, which check codes and show descriptions. Saving checks everything again,
 * writes in a transaction and reloads the grid. setOwner must come before loadGrid or a save,
 * since both use owner_.
 */
#include "masterdata/AssociationPage.h"

#include "masterdata/C_conta.h"
#include "masterdata/LookupCallers.h"
#include "masterdata/Mensagens.h"
#include "masterdata/RecordSql.h"
#include "masterdata/Widgets.h"
#include "platform/db/Identifier.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ExitRule.h"
#include "shell/CharEdit.h"
#include "shell/Generic.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace vkd::masterdata {

namespace {

// Serves both as the typing limit of the plan field and as the last check before the write.
constexpr int kPlanWidth = 3;

}  // namespace

// Gives three outcomes: no row leaves the result as constructed, C_LA "0" is accepted, and any
// other C_LA is found but not accepted. The callers use the difference to choose between the
// notFound and refused texts.
AccountFound accountingAccount(const QString& plan, const QString& code) {
    db::Query q;
    q.add(QStringLiteral("SELECT C_LA, C_DE FROM CTBCONTA WHERE C_PC = :PLANO AND C_CO = :CONTA"));
    q.bind(QStringLiteral("PLANO"), plan).bind(QStringLiteral("CONTA"), code);
    q.open();
    AccountFound found;
    if (q.eof()) return found;
    found.exists = true;
    found.accepted = q.fieldByName(QStringLiteral("C_LA")).asString() == QLatin1String("0");
    found.description = q.fieldByName(QStringLiteral("C_DE")).asString();
    return found;
}

// `description` may be null when only existence matters, as in atualizarClick. It is left
// untouched when the plan is not found.
bool findPlan(const QString& plan, QString* description) {
    db::Query q;
    q.add(QStringLiteral("SELECT PC_DE FROM CTBPLANO WHERE PC_CO = :PLANO"));
    q.bind(QStringLiteral("PLANO"), plan);
    q.open();
    if (q.eof()) return false;
    if (description) *description = q.fieldByName(QStringLiteral("PC_DE")).asString();
    return true;
}

// The argument is moved into definition_, so the body must read the member and not the parameter.
AssociationPage::AssociationPage(Definition definition, QWidget* parent)
    : QWidget(parent), definition_(std::move(definition)) {
    // Table and column names cannot be bound as parameters and go into the statements as text, so
    // they are checked here before any statement is built.
    db::requirePlainIdentifier(definition_.table);
    db::requirePlainIdentifier(definition_.ownerColumn);
    db::requirePlainIdentifier(definition_.planColumn);
    for (const Account& a : definition_.accounts) db::requirePlainIdentifier(a.column);

    auto* layout = new QVBoxLayout(this);
    QGroupBox* box = group(QStringLiteral(" Associação com Contabilidade "), this);
    groupLayout_ = new QVBoxLayout(box);
    auto* fields = new QGridLayout;
    groupLayout_->addLayout(fields);

    pco = named(new TTextEdit(box), "pco");
    pco->setMaxLength(kPlanWidth);
    planButton = speedButton(QStringLiteral("Consulta Plano de Contas"), box);
    des_pco = named(descriptionPanel(box), "des_pco");
    fields->addWidget(caption(QStringLiteral("Plano de Contas:"), box), 0, 0);
    fields->addLayout(inRow({pco, planButton, des_pco}), 0, 1);

    int row = 1;
    for (const Account& a : definition_.accounts) {
        // Appended in the order of definition_.accounts, which is what keeps the shared index
        // true. Grid row 0 holds the plan, so the accounts start at 1.
        AccountRow r{new TTextEdit(box), speedButton(a.hint, box), descriptionPanel(box)};
        r.field->setObjectName(a.name);
        r.panel->setObjectName(a.panelName);
        fields->addWidget(caption(a.caption, box), row, 0);
        fields->addLayout(inRow({r.field, r.button, r.panel}), row, 1);
        accounts.push_back(r);
        ++row;
    }
    atualizar = named(new QPushButton(QStringLiteral("Atualizar Associação"), box), "atualizar");
    // Inside a dialog, an auto-default button could be pressed by Enter in a field and save by
    // accident.
    atualizar->setAutoDefault(false);
    groupLayout_->addLayout(inRow({atualizar}));
    layout->addWidget(box);

    DBGrid1 = named(new QTableView(this), "DBGrid1");
    std::vector<LookupColumn> columns = definition_.gridColumns;
    // Without configured columns the grid shows the plan and one column per account: two accounts
    // give three columns.
    if (columns.empty()) {
        columns.push_back(LookupColumn::of(definition_.planColumn, QStringLiteral("PLANO DE CONTAS")).wide(140));
        for (const Account& a : definition_.accounts)
            columns.push_back(LookupColumn::of(a.column, a.gridTitle).wide(140));
    }
    grid_.setColumns(std::move(columns));
    setUpGrid(DBGrid1, &grid_);
    layout->addWidget(DBGrid1, 1);
    exc_associacao = new QAction(QStringLiteral("Excluir Associação"), DBGrid1);
    exc_associacao->setObjectName(QStringLiteral("exc_associacao"));
    // Nothing is loaded yet; loadGrid enables it once there is a row to delete.
    exc_associacao->setEnabled(false);
    DBGrid1->addAction(exc_associacao);
    // With this policy the grid's own actions form its right-click menu, so no menu has to be
    // built.
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);

    ui::setOnExit(pco, [this] { pcoExit(pco); });
    LookupCallers::registerCaller(QStringLiteral("T_con_plano"), definition_.planLetter, pco,
                                  [this](QObject* sender) { pcoExit(sender); });
    connect(planButton, &QToolButton::clicked, this, [this] { ui::guard([this] { openPlanLookup(); }); });
    for (int i = 0; i < int(accounts.size()); ++i) {
        TTextEdit* field = accounts[size_t(i)].field;
        // `i` and `field` are captured by value, because the handlers run long after the loop has
        // ended.
        ui::setOnExit(field, [this, i, field] { accountExit(i, field); });
        LookupCallers::registerCaller(definition_.accounts[size_t(i)].lookup, definition_.accounts[size_t(i)].letter, field,
                                      [this, i](QObject* sender) { accountExit(i, sender); });
        connect(accounts[size_t(i)].button, &QToolButton::clicked, this,
                [this, i] { ui::guard([this, i] { openAccountLookup(i); }); });
    }
    connect(atualizar, &QPushButton::clicked, this, [this] { ui::guard([this] { atualizarClick(); }); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { ui::guard([this] { DBGrid1DblClick(); }); });
    connect(exc_associacao, &QAction::triggered, this, [this] { ui::guard([this] { exc_associacaoClick(); }); });
}

void AssociationPage::keyPressEvent(QKeyEvent* event) {
    // The keypad flag is masked out, so it does not stop the key; F2 with Shift, Ctrl or Alt goes
    // on to the base class.
    if (event->key() == Qt::Key_F2 && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        QToolButton* button = focus == pco ? planButton : nullptr;
        for (const AccountRow& r : accounts) {
            if (focus == r.field) button = r.button;
        }
        if (button) {
            // Clicking the button keeps the key and the mouse on one path, including the stop in
            // openAccountLookup when no plan is entered.
            button->click();
            event->accept();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

// Only stores the values: the fields and the grid go on showing the previous owner until they are
// cleared or loaded. While `saved` is false, atualizarClick writes nothing.
void AssociationPage::setOwner(const QString& key, bool saved) {
    owner_ = key;
    saved_ = saved;
}

QString AssociationPage::plan() const { return pco->text().trimmed(); }

// The fallback serves the check of accounts only. With the field empty and plano_contas "001",
// accounts are searched in "001", but saving still needs a plan in the field.
QString AssociationPage::checkingPlan() const {
    const QString p = plan();
    return p.isEmpty() && definition_.planFallsBackToCompany ? plano_contas.trimmed() : p;
}

void AssociationPage::showPage() {
    // QTabWidget keeps its pages in an inner stacked widget, so the tab widget is the parent's
    // parent. The climb stops at the nearest tab widget that holds this page, or at the window
    // with nothing changed.
    for (QWidget* page = this; page && !page->isWindow(); page = page->parentWidget()) {
        QWidget* stack = page->parentWidget();
        auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (tabs && tabs->indexOf(page) >= 0) {
            tabs->setCurrentWidget(page);
            return;
        }
    }
}

void AssociationPage::pcoExit(QObject* sender) {
    const QString p = plan();
    // Accounts belong to their plan: leaving the field with another plan
    // clears them, merely passing through it does not.
    if (sender == pco && p != checkedPlan_) clear(true);
    // Forgotten before the search, so only a plan that was found is remembered. Going from "001"
    // to a valid "002" clears the accounts once and remembers "002"; leaving the field again with
    // "002" clears nothing.
    checkedPlan_.clear();
    des_pco->clear();
    if (p.isEmpty()) return;
    QString description;
    if (findPlan(p, &description)) {
        des_pco->setText(description);
        checkedPlan_ = p;
        return;
    }
    // The tab comes forward before the message, so the field that gets the focus back is in view.
    showPage();
    ui::showMessage(msg::PlanoNaoEncontrado);
    pco->clear();
    ui::returnFocus(pco);
}

void AssociationPage::refuse(int index, const QString& text) {
    TTextEdit* field = accounts[size_t(index)].field;
    showPage();
    ui::ask(definition_.accounts[size_t(index)].box, text, ui::Buttons::Ok);
    field->clear();
    ui::returnFocus(field);
}

void AssociationPage::accountExit(int index, QObject* sender) {
    const Account& a = definition_.accounts[size_t(index)];
    const AccountRow& r = accounts[size_t(index)];
    const QString p = checkingPlan();
    // Returns before the panel is cleared, so without a plan the description shown stays as it is.
    if (p.isEmpty() && !a.checkedWithoutPlan) return;
    r.panel->clear();
    QString code = r.field->text().trimmed();
    if (code.isEmpty()) return;
    // The normalised code is put back in the field because atualizarClick reads the field and does
    // not normalise again.
    if (a.normalise) {
        code = a.normalise(code);
        r.field->setText(code);
    }
    const AccountFound found = a.find(p, code);
    if (found.accepted) {
        r.panel->setText(found.description);
        return;
    }
    // Unless the page speaks always, a code that came from the grid or a lookup is not refused
    // aloud: it stays in the field with an empty description, and atualizarClick refuses it if it
    // is still not accepted.
    if (definition_.speaks == Speaks::Always || sender == r.field) refuse(index, found.exists ? a.refused : a.notFound);
}

// A code exactly as long as the column passes: with width 3, three characters fit and four do not.
// It tells the user itself, so callers just stop.
bool AssociationPage::fits(const QString& code, int width) {
    if (code.size() <= width) return true;
    showPage();
    ui::showMessage(msg::codigoMaiorQueOCampo(code, width));
    return false;
}

void AssociationPage::atualizarClick() {
    const QString p = plan();
    QStringList codes;
    for (const AccountRow& r : accounts) codes << r.field->text().trimmed();
    // An empty QString equals a null one, so a single blank account is enough to stop the save,
    // without a message.
    if (p.isEmpty() || codes.contains(QString()) || !saved_) return;
    // What the fields show may be stale: check again before writing.
    if (!findPlan(p)) {
        showPage();
        ui::showMessage(msg::PlanoNaoEncontrado);
        pco->clear();
        ui::returnFocus(pco);
        return;
    }
    if (!fits(p, kPlanWidth)) return;
    for (int i = 0; i < int(accounts.size()); ++i) {
        const Account& a = definition_.accounts[size_t(i)];
        // Searches in the plan typed in the field, never in the company's fallback, because that
        // is the plan about to be stored.
        const AccountFound found = a.find(p, codes[i]);
        if (!found.accepted) {
            refuse(i, found.exists ? a.refused : a.notFound);
            return;
        }
        if (!fits(codes[i], a.width)) return;
    }
    {
        // Opened only after the last check, and closed before the success message, so no dialog
        // waits for the user while the transaction holds its locks.
        db::Transaction tx;
        writeAssociation(p, codes);
        tx.commit();
    }
    loadGrid();
    if (definition_.reportsSuccess) ui::showMessage(msg::AssociacaoRealizada);
}

// Expects the caller's transaction, and `codes` in the order of definition_.accounts.
void AssociationPage::writeAssociation(const QString& plan, const QStringList& codes) {
    Columns values;
    for (int i = 0; i < int(codes.size()); ++i) values.push_back({definition_.accounts[size_t(i)].column, codes[i]});
    const Columns key{{definition_.ownerColumn, owner_}, {definition_.planColumn, plan}};
    // Updates first and inserts only when no row has this owner and plan, so saving the same pair
    // again changes its accounts. With two accounts the inserted row has four columns, the key
    // ones first.
    if (updateRows(definition_.table, values, key) > 0) return;
    Columns row = key;
    row.insert(row.end(), values.begin(), values.end());
    insertRow(definition_.table, row);
}

void AssociationPage::gridQuery(db::Query& q) {
    // All columns are read because fillFromRow and deleteAssociation later take values from the
    // row by column name. The owner is fixed by the WHERE, so the rows come in order of plan.
    q.add(QStringLiteral("SELECT * FROM %1 WHERE %2 = :DONO ORDER BY %2, %3")
              .arg(definition_.table, definition_.ownerColumn, definition_.planColumn));
    q.bind(QStringLiteral("DONO"), owner_);
}

void AssociationPage::loadGrid() {
    // Disabled before the query runs, so a failure there does not leave the delete enabled over
    // old rows.
    exc_associacao->setEnabled(false);
    db::Query q;
    gridQuery(q);
    q.open();
    grid_.load(q);
    // A first row whose first cell is empty does not count as something to delete.
    exc_associacao->setEnabled(grid_.rows() > 0 && !grid_.cellText(0, 0).isEmpty());
}

void AssociationPage::closeGrid() {
    grid_.clear();
    exc_associacao->setEnabled(false);
}

// Sets the texts without checking them; the caller runs the exit checks afterwards.
void AssociationPage::fillFromRow(const LookupRow& row) {
    pco->setText(row.text(definition_.planColumn));
    for (int i = 0; i < int(accounts.size()); ++i)
        accounts[size_t(i)].field->setText(row.text(definition_.accounts[size_t(i)].column));
}

void AssociationPage::DBGrid1DblClick() {
    const QModelIndex current = DBGrid1->currentIndex();
    if (grid_.rows() == 0) return;
    // With no current cell the first row is taken.
    const LookupRow& row = grid_.row(current.isValid() ? current.row() : 0);
    fillFromRow(row);
    // The plan is checked first, since the accounts are searched within it. Passing the grid as
    // sender keeps pcoExit from clearing the accounts just filled in.
    pcoExit(DBGrid1);
    for (int i = 0; i < int(accounts.size()); ++i) accountExit(i, DBGrid1);
}

void AssociationPage::deleteAssociation(const LookupRow& row) {
    // The key comes from the row itself and not from owner_ or the plan field, so what is deleted
    // is the row the grid shows.
    deleteRows(definition_.table,
               {{definition_.ownerColumn, row.text(definition_.ownerColumn)}, {definition_.planColumn, row.text(definition_.planColumn)}});
}

void AssociationPage::exc_associacaoClick() {
    if (grid_.rows() == 0) return;
    const QModelIndex current = DBGrid1->currentIndex();
    {
        // The row is read from the grid before loadGrid replaces its contents, and the reload
        // follows the commit.
        db::Transaction tx;
        deleteAssociation(grid_.row(current.isValid() ? current.row() : 0));
        tx.commit();
    }
    loadGrid();
}

void AssociationPage::clear(bool keepPlan) {
    for (const AccountRow& r : accounts) {
        r.field->clear();
        r.panel->clear();
    }
    // Forgetting the checked plan as well makes the next plan entered count as new, even if it is
    // the same one.
    if (!keepPlan) {
        pco->clear();
        des_pco->clear();
        checkedPlan_.clear();
    }
}

void AssociationPage::openPlanLookup() { openLookup(QStringLiteral("T_con_plano"), definition_.planLetter, window()); }

void AssociationPage::openAccountLookup(int index) {
    const QString p = plan();
    // The company's fallback is not used here: without a plan in the field, no lookup opens.
    if (p.isEmpty()) return;
    const Account& a = definition_.accounts[size_t(index)];
    openLookup(a.lookup, a.letter, window(), [p](LookupForm& form) {
        // The cast gives null for any other kind of lookup form, which then opens without being
        // given a plan.
        if (auto* accountsOfPlan = qobject_cast<TTcco2*>(&form)) accountsOfPlan->setPlan(p);
    });
}

}  // namespace vkd::masterdata
