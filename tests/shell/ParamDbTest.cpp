// The parameters form on the demo database, logged into company 003: every
// control and its column, the tolerance gate, "Cadastros Multi-Empresa", and
// a save that writes only what the user changed.

#include "MainWindowFixture.h"
#include "ledger/PostingService.h"
#include "masterdata/LookupForm.h"
#include "masterdata/MasterdataForms.h"
#include "platform/db/Connection.h"
#include "platform/ui/ModalWatch.h"
#include "shell/CharEdit.h"
#include "shell/Data.h"
#include "shell/MainMenu.h"
#include "shell/Param.h"
#include "shell/UpperCaseEdit.h"
#include "platform/core/Clock.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <functional>

namespace {

using namespace vkd::test;

// The columns row() reads for a before-and-after comparison; a column left out here could change
// in an untouched save without a test noticing.
const QStringList kColumns = {"G_COM",  "G_ALR",  "G_TOL",         "G_AUT", "G_MOS",  "G_MOP",       "C_BORDERO",
                              "C_TIP_DOC", "C_DES1", "C_DES2",     "C_DES3", "BAIXA1", "BAIXA2",     "BAIXA3",
                              "CLASS_BORDERO", "C_NOR", "C_CON",   "C_TED", "C_AUT",  "C_NF_ALTERA", "MASK_VKD_CONT1",
                              "MULTI_EMPRESA", "MASK_FOR", "E_EXIBE_CARACT"};

// Logs into company 003 before each test and gives the tests two sides to compare: the form,
// worked through real clicks and keys, and the CTBPARA2 row, read and written directly in SQL. A
// test usually prepares the row with set(), calls open(), works the controls, clicks Alterar and
// reads the columns back.
class Parameters : public MainWindowTest {
protected:
    void registerForms() override {
        MainWindowTest::registerForms();
        registerMasterdataForms();
    }
    void SetUp() override {
        MainWindowTest::SetUp();
        // The base set-up can skip or fail without leaving this function, so the login must not go
        // on after it.
        if (IsSkipped() || HasFatalFailure()) return;
        logIn("3", "gerente", "ger123");
        ASSERT_TRUE(window->loggedIn());
        // Whatever the login showed is dropped, so a test can compare the whole message list.
        messages->clear();
    }
    void TearDown() override {
        // The watch is finished first, then the form is destroyed while the main window and the
        // database set up by the base are still there.
        modals.finish();
        form.reset();
        MainWindowTest::TearDown();
    }

    // The form shown and active, filled from the row of the company.
    void open() {
        // Loops call this repeatedly: the new form replaces and destroys the one before, so
        // pointers to controls of an earlier form are no longer valid.
        form = std::make_unique<TT_Para>();
        // Modal, as the menu shows it: a look-up's return runs no activation.
        form->setWindowModality(Qt::ApplicationModal);
        form->show();
        ASSERT_TRUE(activate(form.get()));
    }
    // The same for a form that closes at its activation.
    void openClosing() {
        form = std::make_unique<TT_Para>();
        form->show();
        form->activateWindow();
        QApplication::setActiveWindow(form.get());
        // Waits for the form to hide, for up to two seconds, where open() would insist on the form
        // becoming active.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !form->isVisible(); }, 2000));
    }
    // Controls on the second tab have to be brought into view before a mouse click can reach them.
    void page(int index) { form->PageControl1->setCurrentIndex(index); }
    // Near the left edge: check boxes and radio buttons take clicks only on
    // their indicator and text.
    static void click(QAbstractButton* button) {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(std::min(8, button->width() / 2), button->height() / 2));
    }
    // Replaces the content of a line edit as a user would, then leaves the field so that its exit
    // handling runs. The Tab goes to the widget that has the focus after the typing, which need
    // not be the field any more.
    void typeOver(QWidget* field, const QString& text) {
        vkd::ui::returnFocus(field);
        if (auto* line = qobject_cast<QLineEdit*>(field)) line->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }

    // Only the company is bound; a column name cannot be a bound value, so it is joined into the
    // statement.
    QString column(const QString& name, const QString& company = "003") const {
        return readText("SELECT " + name + " FROM CTBPARA2 WHERE C_COD = :C", {{"C", company}});
    }
    // Each entry reads like "G_TOL=45", so a failed comparison names the column that differs.
    QStringList row(const QString& company = "003") const {
        QStringList values;
        for (const QString& c : kColumns) values << c + "=" + column(c, company);
        return values;
    }
    // Writes behind the form's back: called after open(), it stands for a change made by somebody
    // else, since the controls are not refilled here.
    void set(const QString& assignments, const QString& company = "003") const {
        exec("UPDATE CTBPARA2 SET " + assignments + " WHERE C_COD = :C", {{"C", company}});
    }

    // Owned here and not by the form itself, so a test can still ask isVisible() after a save has
    // closed it.
    std::unique_ptr<TT_Para> form;
    ModalWatch modals;
};

TEST_F(Parameters, EveryControlShowsItsColumn) {
    set("G_ALR = '1', G_TOL = 7, G_AUT = '1', C_BORDERO = '000042', C_TIP_DOC = '03', BAIXA2 = 'S', "
        "CLASS_BORDERO = 'S', C_NOR = 'B', C_CON = 'COM7', C_TED = 'S', C_AUT = 'S', C_NF_ALTERA = 'S', "
        "MASK_VKD_CONT1 = '99999', MULTI_EMPRESA = 'S'");
    // The date is bound as a value, which set() has no room for as it binds only the company.
    exec("UPDATE CTBPARA2 SET G_COM = :D WHERE C_COD = '003'", {{"D", QDate(2024, 1, 2)}});
    open();
    EXPECT_EQ(form->windowTitle(), "Cadastro de Parâmetros");
    EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(form->PageControl1->tabText(0), "Configurações 1/2");
    EXPECT_EQ(form->PageControl1->tabText(1), "Configurações 2/2");
    EXPECT_EQ(form->comp->text(), "02/01/2024");
    EXPECT_TRUE(form->alr->isChecked());
    EXPECT_EQ(form->tol->value(), 7);
    EXPECT_TRUE(form->autor->isChecked());
    EXPECT_EQ(form->moe_s->text(), "REAL");
    EXPECT_EQ(form->moe_p->text(), "REAIS");
    EXPECT_EQ(form->bordero->text(), "000042");
    EXPECT_EQ(form->tip->text(), "03");
    EXPECT_EQ(form->des1->text(), "Solicitamos a V.Sas. efetuar os pagamentos abaixo relacionados,");
    EXPECT_EQ(form->des3->text(), "Atenciosamente,");
    EXPECT_FALSE(form->bx1->isChecked());
    EXPECT_TRUE(form->bx2->isChecked());
    EXPECT_FALSE(form->bx3->isChecked());
    EXPECT_TRUE(form->class_bordero->isChecked());
    EXPECT_TRUE(form->cheque2->isChecked());
    EXPECT_EQ(form->portas->currentText(), "COM7");
    EXPECT_TRUE(form->ted->isChecked());
    EXPECT_TRUE(form->aut->isChecked());
    EXPECT_TRUE(form->nf_altera->isChecked());
    EXPECT_EQ(form->vkd_cont1->currentText(), "99999");
    EXPECT_TRUE(form->multi->isChecked());
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(Parameters, AnUntouchedSaveKeepsEveryStoredValueEvenOnesNoControlCanShow) {
    for (const char* port : {"COM7", "LPT1"}) {
        set(QString("C_CON = '%1', C_NOR = 'X', MASK_VKD_CONT1 = '999', G_TOL = 45, G_MOS = 'real'").arg(port));
        const QStringList before = row();
        open();
        // LPT1 is not among the ports offered and shows as empty text; the row comparison below
        // proves the empty box is not written back over it.
        EXPECT_EQ(form->portas->currentText(), port == QString("COM7") ? "COM7" : "") << port;
        click(form->Alterar);
        EXPECT_FALSE(form->isVisible()) << port;
        EXPECT_EQ(row(), before) << port;
        EXPECT_TRUE(messages->texts().isEmpty()) << port;
    }
}

// Works controls on both tabs in one save, then checks the stored form of each value: "6" becomes
// "06", "b-77" becomes "B-77", and a ticked box becomes "S" or "1" depending on the column.
// Columns whose control was not touched, such as BAIXA2 and C_TED, are expected to keep their
// values.
TEST_F(Parameters, EachChangedControlWritesItsColumnAsStated) {
    set("G_ALR = '1', G_TOL = 2");
    open();
    typeOver(form->comp, "15042024");
    typeOver(form->bordero, "b-77");
    typeOver(form->tip, "6");
    typeOver(form->des2, "Linha nova");
    click(form->bx1);
    click(form->cheque2);
    form->portas->setCurrentText("COM3");
    page(1);
    // Has to come before the step on the tolerance: with G_ALR at 1 that control is disabled, and
    // unticking the box opens it.
    click(form->alr);
    click(form->autor);
    vkd::ui::returnFocus(form->tol);
    // One step up from the stored 2 gives the 3 expected below; the 9 typed next must not change
    // it.
    QTest::keyClick(form->tol, Qt::Key_Up);
    QTest::keyClicks(form->tol, "9");  // not typable
    typeOver(form->moe_s, "dolar");
    click(form->class_bordero);
    click(form->nf_altera);
    form->vkd_cont1->setCurrentText("99999");
    click(form->Alterar);

    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(" | ").toStdString();
    const std::pair<const char*, const char*> expected[] = {
        {"G_COM", "15/04/2024"}, {"G_ALR", "0"},     {"G_TOL", "3"},      {"G_AUT", "1"},
        {"G_MOS", "DOLAR"},      {"G_MOP", "REAIS"}, {"C_BORDERO", "B-77"}, {"C_TIP_DOC", "06"},
        {"C_DES2", "Linha nova"}, {"BAIXA1", "S"},   {"BAIXA2", "N"},     {"CLASS_BORDERO", "S"},
        {"C_NOR", "B"},          {"C_CON", "COM3"},  {"C_TED", "N"},      {"C_NF_ALTERA", "S"},
        {"MASK_VKD_CONT1", "99999"}, {"MULTI_EMPRESA", "N"}};
    for (const auto& [name, value] : expected) EXPECT_EQ(column(name), value) << name;
    EXPECT_FALSE(form->isVisible());
}

// Alt+A presses "&Alterar" with the focus still in the field typed last: it
// is saved as leaving the field makes it, or not at all when leaving it
// refuses the value.
TEST_F(Parameters, AltAFromAFieldBeingTypedSavesWhatLeavingItGives) {
    // Taken from the program's clock, since "0903" carries only day and month and the form
    // completes the year.
    const QString thisYear = vkd::now().date().toString("yyyy");
    struct Case {
        const char* name;
        // A function and not a pointer to the control, because each case opens a new form and the
        // field must be looked up in that one.
        QWidget* (*field)(TT_Para&);
        const char* typed;
        const char* column;
        QString saved;  // empty: nothing saved, the message shown
    };
    const auto comp = [](TT_Para& f) -> QWidget* { return f.comp; };
    const auto tip = [](TT_Para& f) -> QWidget* { return f.tip; };
    const Case cases[] = {
        {"a date typed in part", comp, "0903", "G_COM", "09/03/" + thisYear},
        {"a code to zero-fill", tip, "6", "C_TIP_DOC", "06"},
        {"an unknown document type", tip, "9", "C_TIP_DOC", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages->clear();
        // Read afresh for each case: the second case saves "06", so that is what the refused "9"
        // must leave in place.
        const QString before = column(c.column);
        open();
        QWidget* field = c.field(*form);
        vkd::ui::returnFocus(field);
        if (auto* line = qobject_cast<QLineEdit*>(field)) line->selectAll();
        QTest::keyClicks(field, c.typed);
        // Set up before the key press so that the click cannot be missed. A button's shortcut
        // animates the press and emits clicked a little later, hence the wait.
        QSignalSpy pressed(form->Alterar, &QAbstractButton::clicked);
        QTest::keyClick(field, Qt::Key_A, Qt::AltModifier);
        ASSERT_TRUE(pressed.wait(2000));
        if (c.saved.isEmpty()) {
            EXPECT_EQ(messages->texts(), QStringList{"Atenção !  Tipo de Documento não encontrado"});
            // A refused value keeps the form open, so the user can correct it.
            EXPECT_TRUE(form->isVisible());
            EXPECT_EQ(column(c.column), before);
        } else {
            EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(" | ").toStdString();
            EXPECT_FALSE(form->isVisible());
            EXPECT_EQ(column(c.column), c.saved);
        }
    }
}

TEST_F(Parameters, TheToleranceIsOpenOnlyWhileRetroactiveEntriesAreLimited) {
    set("G_ALR = '0', G_TOL = 4");
    open();
    EXPECT_FALSE(form->alr->isChecked());
    EXPECT_TRUE(form->tol->isEnabled());
    page(1);
    click(form->alr);
    EXPECT_FALSE(form->tol->isEnabled());
    // The first box is still ticked here, so running the gate from another control must not open
    // the tolerance again.
    click(form->autor);  // runs the same gate
    EXPECT_FALSE(form->tol->isEnabled());
    click(form->alr);
    EXPECT_TRUE(form->tol->isEnabled());
    click(form->alr);
    // Saved with the tolerance disabled: 4 must survive, as a disabled control still holds its
    // value.
    click(form->Alterar);
    EXPECT_EQ(column("G_ALR"), "1");
    EXPECT_EQ(column("G_TOL"), "4");  // saved as shown
}

TEST_F(Parameters, MultiCompanyTickedIn003SetsEveryRowAndTheRegistryCompany) {
    // The starting point for the two saves: ticking leaves the registry company at 003, and
    // unticking in the second half moves it to 001.
    ASSERT_EQ(empresa_cadastros.str(), "003");
    open();
    page(1);
    click(form->multi);
    click(form->Alterar);
    for (const char* company : {"001", "002", "003"}) EXPECT_EQ(column("MULTI_EMPRESA", company), "S") << company;
    EXPECT_EQ(empresa_cadastros.str(), "003");

    // Continues from the rows the first save left, so the box must now come up ticked.
    open();
    ASSERT_TRUE(form->multi->isChecked());
    page(1);
    click(form->multi);
    click(form->Alterar);
    for (const char* company : {"001", "002", "003"}) EXPECT_EQ(column("MULTI_EMPRESA", company), "N") << company;
    EXPECT_EQ(empresa_cadastros.str(), "001");
}

TEST_F(Parameters, ASaveLeavesWhatOthersChangedSinceTheFormWasOpened) {
    open();
    // A posting moves the competence date; another user advances the
    // bordereau number.
    vkd::db::Connection& other = openConnection();
    vkd::ledger::PostingService(vkd::ledger::PostingOptions::fullRule(), other)
        .Registra_Competencia(QDate(2024, 3, 9));
    set("C_BORDERO = '000124'");

    // One real change, so that the save does write to the row. Only then does it show that the
    // stale date and bordereau number held by the form are not written along with it.
    typeOver(form->des1, "Pagar conforme abaixo:");
    click(form->Alterar);
    EXPECT_EQ(column("G_COM"), "09/03/2024");
    EXPECT_EQ(column("C_BORDERO"), "000124");
    EXPECT_EQ(column("C_DES1"), "Pagar conforme abaixo:");
}

TEST_F(Parameters, WithoutARowForTheCompanyTheFormClosesAfterItsMessage) {
    exec("DELETE FROM CTBPARA2 WHERE C_COD = '003'");
    openClosing();
    EXPECT_EQ(messages->texts(), QStringList{"Arquivo de Parâmetros não encontrado"});
    EXPECT_FALSE(form->isVisible());
}

TEST_F(Parameters, ARowDeletedMeanwhileIsNotSavedAsASuccess) {
    // Run with and without a second changed control, because the box alone concerns every row
    // while the bordereau belongs to this company's row; the missing row must be noticed in both
    // cases.
    for (const bool alsoAnotherControl : {true, false}) {
        SCOPED_TRACE(alsoAnotherControl ? "box and bordereau changed" : "only the box changed");
        const QString bordereau = column("C_BORDERO");
        open();
        if (alsoAnotherControl) typeOver(form->bordero, "000999");
        page(1);
        click(form->multi);
        // Gone from under the form; moved aside, so the next case has it back.
        exec("UPDATE CTBPARA2 SET C_COD = 'XXX' WHERE C_COD = '003'");
        messages->clear();
        click(form->Alterar);
        EXPECT_EQ(messages->texts(), QStringList{"Arquivo de Parâmetros não encontrado"});
        for (const char* company : {"001", "002", "XXX"})  // the statement for every row rolled back too
            EXPECT_EQ(column("MULTI_EMPRESA", company), "N") << company;
        // The renamed row still has its old number, so the typed 000999 reached no row.
        EXPECT_EQ(column("C_BORDERO", "XXX"), bordereau);
        EXPECT_EQ(empresa_cadastros.str(), "003");
        EXPECT_FALSE(form->isVisible());
        // Gives the row its code back; without this the second case would find no parameters to
        // open.
        exec("UPDATE CTBPARA2 SET C_COD = '003' WHERE C_COD = 'XXX'");
    }
}

// The registry company depends on the state of the box at each save, not on whether the box or
// anything else was changed. For example, a stored "S" with the registry at 001 ends at 003 even
// when the save has no column to write.
TEST_F(Parameters, EverySaveSetsTheRegistryCompanyFromTheBoxTouchedOrNot) {
    struct Case { const char* stored; bool anotherChange; const char* before; const char* after; };
    const Case cases[] = {
        {"S", true, "001", "003"},   // ticked: the company itself
        {"N", true, "003", "001"},   // unticked: "001"
        {"S", false, "001", "003"},  // a save that writes nothing
        {"N", false, "003", "001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + (c.anotherChange ? ", another control changed" : ", nothing changed"));
        set(QString("MULTI_EMPRESA = '%1'").arg(c.stored));
        // Set to the opposite of the expected result, so a save that leaves it alone fails the
        // case.
        empresa_cadastros = c.before;
        open();
        if (c.anotherChange) typeOver(form->des2, "Linha nova");
        click(form->Alterar);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(empresa_cadastros.str(), c.after);
        EXPECT_EQ(column("MULTI_EMPRESA"), c.stored);
    }
}

TEST_F(Parameters, AnUnknownDocumentTypeIsEmptied) {
    open();
    typeOver(form->tip, "6");
    EXPECT_EQ(form->tip->text(), "06");
    EXPECT_TRUE(messages->texts().isEmpty());
    // The code is two digits already, so it is refused for being unknown and not for its length.
    typeOver(form->tip, "42");
    EXPECT_EQ(messages->texts(), QStringList{"Atenção !  Tipo de Documento não encontrado"});
    EXPECT_EQ(form->tip->text(), "");
    // The Tab sent by typeOver() would have moved on; the refusal brings the focus back to the
    // emptied field.
    EXPECT_EQ(QApplication::focusWidget(), form->tip);
}

TEST_F(Parameters, TheDocumentTypeLookUpWritesTheChosenType) {
    open();
    QString origin;
    int rows = 0;
    // Registered before the click that opens the look-up, so the handler is in place when the
    // window appears. It only records what it sees; the values are checked after the look-up has
    // closed.
    modals.whenOpens<vkd::masterdata::LookupForm>([&](vkd::masterdata::LookupForm& lookup) {
        origin = origem_consulta;
        rows = lookup.model().rows();
        // Finds the row by its code in the first column, so the test does not depend on the order
        // of the list.
        for (int r = 0; r < rows; ++r)
            if (lookup.model().cellText(r, 0) == "04") lookup.DBGrid1->selectRow(r);
        click(lookup.BitBtn1);
    }, "the look-up");
    click(form->bot_tip);
    // The form must be active again before its field is read and its button clicked.
    ASSERT_TRUE(activate(form.get()));
    EXPECT_EQ(origin, "D");
    EXPECT_EQ(rows, 7);
    EXPECT_EQ(form->tip->text(), "04");
    EXPECT_TRUE(messages->texts().isEmpty());
    click(form->Alterar);
    EXPECT_EQ(column("C_TIP_DOC"), "04");
}

TEST_F(Parameters, TheMenuEntryShowsTheFormModallyAndFreesIt) {
    // Becomes null by itself when the form is destroyed, so it can be tested after the form is
    // gone, where a plain pointer would dangle.
    QPointer<TT_Para> seen;
    modals.whenOpens<TT_Para>([&](TT_Para& modal) {
        seen = &modal;
        click(modal.Sair);
    }, "the form, modally");
    window->menu().byHandler("menu109Click")->trigger();
    modals.finish();
    QApplication::processEvents();
    EXPECT_TRUE(seen.isNull()) << "freed once closed";
    // Leaving through Sair wrote nothing: the port is still the one in the demo row.
    EXPECT_EQ(column("C_CON"), "COM1");
}

}  // namespace
