// The supplier registry: letter-and-number codes, the checks before a
// write, the accounts per company, and the supplier and municipality
// look-ups.

#include "LoggedInFixture.h"
#include "masterdata/AssociationPage.h"
#include "masterdata/FORNEC.h"
#include "masterdata/Fornec2.h"
#include "masterdata/con_municipios.h"
#include "platform/db/Query.h"
#include "platform/ui/MaskedEdit.h"
#include "shell/CharEdit.h"
#include "shell/CurrencyEdit.h"
#include "shell/Inteiro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolButton>

namespace {

using namespace vkd::test;
using vkd::masterdata::LookupForm;

// Shared by the tests that compare the whole list of messages, where the question's place among
// the others matters.
const QString kConfirmInclude = "Você Confirma a Inclusão ?";
const QString kConfirmDelete = "Você Confirma a Exclusão ?";

// The tests rely on suppliers that the logged-in fixture provides, such as A-0001 and B-0001, and
// add their own where needed. The form is opened through the main window and kept here as a plain
// pointer, so this class does not delete it.
class Suppliers : public LoggedInTest {
protected:
    void SetUp() override {
        LoggedInTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        form = open<TT_fornec>("T_fornec");
        ASSERT_TRUE(form);
    }

    bool buttons(bool incluir, bool excluir, bool alterar) const {
        return form->Incluir->isEnabled() == incluir && form->Excluir->isEnabled() == excluir &&
               form->Alterar->isEnabled() == alterar;
    }
    // The column is joined into the statement and must be a literal; the code is bound. A code
    // that is not registered gives an empty text.
    QString supplier(const QString& column, const QString& code) {
        return readText("SELECT " + column + " FROM ESTFORNE WHERE F_CO = :C", {{"C", code}});
    }
    // Reads amounts as Money, so a comparison does not depend on how the database would write the
    // number as text.
    vkd::Money money(const QString& column, const QString& code) {
        vkd::db::Query q(db());
        q.add("SELECT " + column + " AS V FROM ESTFORNE WHERE F_CO = :C");
        q.bind("C", code);
        q.open();
        return q.fieldByName("V").asMoney();
    }
    // What every include needs: situation, state and municipality.
    void fillRequired(int group = 3) {
        form->si->setCurrentIndex(1);  // "Liberado"
        form->uf->setCurrentText("RJ");
        typeInto(form->mun, "3304557");
        form->grupo->setCurrentIndex(group);
    }
    // The answer is set before the click, since the question is asked while the click is being
    // handled.
    void include() {
        messages->answer(vkd::ui::Answer::Ok);
        click(form->Incluir);
    }
    vkd::masterdata::AssociationPage* page() { return form->associacoes; }

    TT_fornec* form = nullptr;
};

TEST_F(Suppliers, TheLetterAloneProposesTheNextNumberAndDigitsAreZeroFilled) {
    // The letter B starts empty, so the first proposal must be number 1.
    exec("DELETE FROM ESTFORNE WHERE F_CO LIKE 'B%'");
    struct Case {
        const char* existing;  // inserted before typing; "" none
        const char* typed;
        const char* code;
    };
    // The cases run in order and share the table. B-0041 is inserted by the second and still there
    // for the third, so "b" also gives B-0042. A typed number is kept and padded, whatever the
    // highest one is: "B-7" gives B-0007.
    const Case cases[] = {
        {"", "B", "B-0001"},
        {"B-0041", "B", "B-0042"},
        {"", "b", "B-0042"},  // upper-cased by the mask
        {"", "B-7", "B-0007"},
        {"", "B12", "B-0012"},
    };
    for (const Case& c : cases) {
        if (*c.existing) row("ESTFORNE", {{"F_CO", c.existing}, {"F_NO", "FORNECEDOR DE TESTE"}});
        typeInto(form->Ecodi, c.typed);
        EXPECT_EQ(form->Ecodi->text(), c.code) << c.typed;
        EXPECT_TRUE(buttons(true, false, false)) << c.typed;
    }

    // Once B-0007 exists, the same typing loads it instead of offering an inclusion, so padding
    // must come before the search.
    row("ESTFORNE", {{"F_CO", "B-0007"}, {"F_NO", "BORRACHARIA SETE"}});
    typeInto(form->Ecodi, "B-7");
    EXPECT_EQ(form->Ecodi->text(), "B-0007");
    EXPECT_EQ(form->Edesc->text(), "BORRACHARIA SETE");
    EXPECT_TRUE(buttons(false, true, true));
    EXPECT_TRUE(messages->texts().isEmpty());
}

// A number has four digits, so after 9999 there is nothing left to propose. The letter stays in
// the field and the number is blank.
TEST_F(Suppliers, AFullLetterIsRefusedWithAMessage) {
    row("ESTFORNE", {{"F_CO", "Z-9999"}, {"F_NO", "ULTIMO DA LETRA"}});
    // A supplier is loaded first so that Excluir and Alterar are enabled; otherwise the last check
    // would pass without the form having done anything.
    typeInto(form->Ecodi, "A-1");
    ASSERT_TRUE(buttons(false, true, true));
    typeInto(form->Ecodi, "Z");
    EXPECT_EQ(messages->texts(),
              QStringList{"Não há mais códigos livres na letra Z: o último, Z-9999, já está cadastrado."});
    EXPECT_EQ(form->Ecodi->text(), "Z-    ");
    EXPECT_TRUE(buttons(false, false, false));  // the supplier loaded before is no longer on the form
}

TEST_F(Suppliers, AProposedNumberTakenMeanwhileIsSavedUnderTheNextOne) {
    typeInto(form->Ecodi, "B");
    // B-0001 is already registered, so the form proposes 2. The number is not reserved by being
    // shown, which leaves room for the other user below.
    ASSERT_EQ(form->Ecodi->text(), "B-0002");
    typeInto(form->Edesc, "BRITADORA SANTA LUZIA LTDA");
    fillRequired();
    // Another user saves the same number first.
    vkd::db::Connection& other = openConnection();
    vkd::schema::insertRow(other, "ESTFORNE", {{"F_CO", "B-0002"}, {"F_NO", "BAZAR DO OUTRO USUARIO"}});
    // B-0002 was free when proposed but is taken by now. The inclusion has to move on to B-0003
    // and leave the other user's record as it is.
    include();

    EXPECT_EQ(supplier("F_NO", "B-0002"), "BAZAR DO OUTRO USUARIO");
    EXPECT_EQ(supplier("F_NO", "B-0003"), "BRITADORA SANTA LUZIA LTDA");
    // The question comes first and the notice of the changed code after it, because the clash is
    // found when saving.
    EXPECT_EQ(messages->texts(),
              (QStringList{kConfirmInclude, "O código B-0002 foi usado por outro usuário enquanto este cadastro era "
                                            "digitado.\nO cadastro foi gravado com o código B-0003."}));
    EXPECT_TRUE(buttons(false, false, false));
}

// Runs the same checks through Incluir on a new code and through Alterar on a registered one, as
// both buttons have to refuse the same things in the same order.
TEST_F(Suppliers, TheChecksBeforeAWriteComeInOrderOnTheFirstPage) {
    struct Write { const char* typed; const char* code; QPushButton* button; };
    const Write writes[] = {{"X", "X-0001", form->Incluir}, {"A-1", "A-0001", form->Alterar}};
    for (const Write& w : writes) {
        SCOPED_TRACE(w.button->text().toStdString());
        typeInto(form->Ecodi, w.typed);
        ASSERT_TRUE(w.button->isEnabled());
        // For A-0001 this is the stored municipality and for X-0001 an empty text; both must be
        // unchanged after the refusals.
        const QString storedMunicipality = supplier("F_MUN", w.code);
        // What a loaded supplier shows, emptied.
        form->si->setCurrentIndex(-1);
        form->uf->setCurrentIndex(-1);
        form->mun->clear();
        form->cg->setText(QString());
        form->grupo->setCurrentIndex(0);
        // The fields being checked are on page 0, so starting from another page shows that a
        // refusal brings the user back to them.
        form->paginas->setCurrentIndex(2);
        struct Step {
            std::function<void()> fill;
            QString message;
            QWidget* focus;
        };
        // The steps build on each other: each fills in what the previous message asked for, so the
        // next check is the first to fail. The last switches to a natural person, and the same
        // empty field is now asked for as a CPF.
        const Step steps[] = {
            {[] {}, "Informe a situação atual do Fornecedor !", form->si},
            {[this] { form->si->setCurrentIndex(1); }, "Fornecedor não possui UF !", form->uf},
            {[this] { form->uf->setCurrentText("SP"); }, "Informe o Código do Município do fornecedor !", form->mun},
            {[this] { typeInto(form->mun, "3550308"); }, "Informe o CNPJ do fornecedor !", form->cg},
            {[this] { click(form->pessoa->item(1)); }, "Informe o CPF do fornecedor !", form->cg},
        };
        for (const Step& s : steps) {
            s.fill();
            messages->clear();
            click(w.button);
            EXPECT_EQ(messages->texts(), QStringList{s.message});
            EXPECT_EQ(form->paginas->currentIndex(), 0) << s.message.toStdString();
            EXPECT_EQ(QApplication::focusWidget(), s.focus) << s.message.toStdString();
            // Moves off the first page again, so that the next refusal has to return there by
            // itself.
            form->paginas->setCurrentIndex(1);
        }
        EXPECT_EQ(supplier("F_MUN", w.code), storedMunicipality);  // nothing written

        // The groups "Quovantila" and "Outros" need no document.
        form->grupo->setCurrentIndex(2);
        // With group 2 the empty document no longer stops the write, so this click saves. F_PESSOA
        // is "1" because the last step chose the second kind of person.
        click(w.button);  // the question to include gets OK
        EXPECT_EQ(supplier("F_CG", w.code), "");
        EXPECT_EQ(supplier("F_PESSOA", w.code), "1");
        EXPECT_EQ(supplier("F_MUN", w.code), "3550308");
    }
}

// A CNPJ with wrong check digits is refused on leaving the field. One that another supplier holds
// is accepted there, and is reported when the record is saved.
TEST_F(Suppliers, AWrongCnpjIsEmptiedAndAnotherSuppliersCnpjOnlyWarns) {
    typeInto(form->Ecodi, "N");
    typeInto(form->Edesc, "NOVA DISTRIBUIDORA LTDA");
    // Differs from the valid number used below in its last check digit alone, 2 instead of 1.
    typeInto(form->cg, "11222333000182");
    EXPECT_EQ(messages->texts(), QStringList{"Número de CNPJ inválido!"});
    EXPECT_EQ(form->cg->text(), "  .   .   /    -  ");
    EXPECT_EQ(QApplication::focusWidget(), form->cg);

    messages->clear();
    typeInto(form->cg, "11222333000181");
    EXPECT_TRUE(messages->texts().isEmpty());
    fillRequired(0);
    include();
    // The warning names the supplier that holds the CNPJ and comes before the question, so the
    // user can still decline.
    EXPECT_EQ(messages->texts(), (QStringList{"CNPJ pertence ao fornecedor:\nCódigo: A-0001\nRazão Social: AUTO POSTO "
                                              "ESTRELA DO NORTE LTDA",
                                              kConfirmInclude}));
    EXPECT_EQ(supplier("F_CG", "N-0001"), "11.222.333/0001-81");
    // Two suppliers now share the number: the warning does not prevent the inclusion.
    EXPECT_EQ(countRows("ESTFORNE", "F_CG = '11.222.333/0001-81'"), 2);
}

// Alt+I presses "&Incluir" with the focus still in the CNPJ just typed: the
// CNPJ is checked first, and a wrong one stops the inclusion.
TEST_F(Suppliers, AltIFromTheCnpjBeingTypedChecksItFirst) {
    typeInto(form->Ecodi, "N");
    typeInto(form->Edesc, "NOVA DISTRIBUIDORA LTDA");
    fillRequired(1);
    vkd::ui::returnFocus(form->cg);
    form->cg->selectAll();
    QTest::keyClicks(form->cg, "11222333000182");
    // The button emits clicked a moment after its shortcut, not during the key press. The spy is
    // set up before the key and then waited for, or the checks below would run too early.
    QSignalSpy pressed(form->Incluir, &QAbstractButton::clicked);
    QTest::keyClick(form->cg, Qt::Key_I, Qt::AltModifier);
    ASSERT_TRUE(pressed.wait(2000));
    // A single message is expected: the question about the inclusion must not follow the refusal.
    EXPECT_EQ(messages->texts(), QStringList{"Número de CNPJ inválido!"});
    EXPECT_EQ(countRows("ESTFORNE", "F_CO = 'N-0001'"), 0);
    EXPECT_EQ(QApplication::focusWidget(), form->cg);
}

TEST_F(Suppliers, AnIncludedSupplierIsStoredAndLoadedBackWithEveryField) {
    typeInto(form->Ecodi, "P");
    ASSERT_EQ(form->Ecodi->text(), "P-0003");
    // Choosing a natural person changes the labels to name and CPF and disables a field that then
    // does not apply.
    click(form->pessoa->item(1));
    EXPECT_EQ(form->rotulo_desc->text(), "Nome:");
    EXPECT_EQ(form->rotulo_cg->text(), "CPF:");
    EXPECT_FALSE(form->fa->isEnabled());
    typeInto(form->Edesc, "MARIA DAS GRACAS MOTA");
    typeInto(form->en, "RUA DO CATETE");
    typeInto(form->num, "12a34");  // digits only
    typeInto(form->complemento, "APTO 201");
    typeInto(form->ba, "CATETE");
    typeInto(form->ci, "RIO DE JANEIRO");
    typeInto(form->cep, "22220000");
    // Typed in mixed case and expected in lower case, whereas the names are typed and stored in
    // capitals.
    typeInto(form->email, "Maria@Exemplo.COM");
    typeInto(form->cg, "12345678909");
    click(form->sped);  // unticked
    fillRequired(1);
    form->paginas->setCurrentIndex(1);
    // The decimal separator may be a comma, as here, or a dot, as in the 0.33 typed below.
    typeInto(form->multa1, "2,5");
    click(form->multa2);
    typeInto(form->multa4, "3");
    typeInto(form->mora1, "0.33");
    click(form->mora3);
    typeInto(form->cfop, "1933");
    form->paginas->setCurrentIndex(2);
    click(form->que_1[2]);
    // que_a[i] answers "1" to the question stored in F_QUE_ followed by i + 2: que_a[0] goes to
    // F_QUE_02 and que_a[7] to F_QUE_09. For que_1 the stored value is the index plus one, so
    // que_1[2] gives "3".
    click(form->que_a[0]);
    click(form->que_a[7]);
    typeInto(form->que_obs[0], "VISITA EM 2024");
    include();

    // Untouched questions are stored as well: F_QUE_03 was not answered and holds "2". F_CC and
    // F_DESP are empty because the associations page was not opened.
    const std::vector<std::pair<QString, QString>> expected = {
        {"F_NO", "MARIA DAS GRACAS MOTA"}, {"F_PESSOA", "1"}, {"F_GRUPO", "1"}, {"F_EN", "RUA DO CATETE"},
        {"F_NUM", "1234"}, {"F_COMPL", "APTO 201"}, {"F_MUN", "3304557"}, {"F_CE", "22220000"}, {"F_UF", "RJ"},
        {"F_EMAIL", "maria@exemplo.com"}, {"F_SPED", "N"}, {"F_CG", "123.456.789-09"}, {"F_SI", "L"},
        {"F_MULTA2", "S"}, {"F_MULTA3", "N"}, {"F_MULTA4", "3"}, {"F_MORA2", "N"}, {"F_MORA3", "S"},
        {"F_CFOP", "1933"}, {"F_QUE_01", "3"}, {"F_QUE_02", "1"}, {"F_QUE_03", "2"}, {"F_QUE_09", "1"},
        {"F_QUE_OBS1", "VISITA EM 2024"}, {"F_CC", ""}, {"F_DESP", ""}};
    for (const auto& [column, value] : expected) EXPECT_EQ(supplier(column, "P-0003"), value) << column.toStdString();
    // Money counts in ten-thousandths, so 2.5 is 25000 units and 0.33 is 3300.
    EXPECT_EQ(money("F_MULTA1", "P-0003"), vkd::Money::fromUnits(25000));
    EXPECT_EQ(money("F_MORA1", "P-0003"), vkd::Money::fromUnits(3300));

    // Back to empty, then loaded as stored.
    EXPECT_EQ(form->Ecodi->text(), " -    ");
    // The box was unticked for the saved supplier, so finding it ticked shows that the form went
    // back to its defaults and did not just empty its texts.
    EXPECT_TRUE(form->sped->isChecked());
    EXPECT_TRUE(form->que_1[0]->isChecked());
    // The form has been emptied, so what is checked from here on comes from the stored record and
    // not from what was typed.
    typeInto(form->Ecodi, "P-3");
    EXPECT_TRUE(buttons(false, true, true));
    EXPECT_EQ(form->pessoa->itemIndex(), 1);
    EXPECT_EQ(form->cg->text(), "123.456.789-09");
    EXPECT_EQ(form->cep->text(), "22220000");
    EXPECT_EQ(form->uf->currentText(), "RJ");
    EXPECT_EQ(form->si->currentText(), "Liberado");
    // The blank at the end belongs to the text of the list entry.
    EXPECT_EQ(form->grupo->currentText(), "Compras ");
    EXPECT_EQ(form->multa1->Value(), vkd::Money::fromUnits(25000));
    EXPECT_EQ(form->mora1->Value(), vkd::Money::fromUnits(3300));
    EXPECT_EQ(form->multa4->Value(), 3);
    EXPECT_TRUE(form->que_1[2]->isChecked());
    EXPECT_TRUE(form->que_a[0]->isChecked());
    // The "2" stored for the unanswered F_QUE_03 comes back as the second choice of that question.
    EXPECT_TRUE(form->que_b[1]->isChecked());
    EXPECT_FALSE(form->sped->isChecked());
}

// Declining here empties the form, unlike the account and holiday forms, which keep what was
// typed.
TEST_F(Suppliers, ADeclinedInclusionClearsTheForm) {
    typeInto(form->Ecodi, "Q");
    typeInto(form->Edesc, "QUITANDA DO PORTO");
    fillRequired();
    messages->answer(vkd::ui::Answer::Cancel);
    click(form->Incluir);
    EXPECT_EQ(countRows("ESTFORNE", "F_CO = 'Q-0001'"), 0);
    EXPECT_EQ(form->Ecodi->text(), " -    ");
    EXPECT_EQ(form->Edesc->text(), "");
    EXPECT_EQ(form->si->currentIndex(), -1);
    EXPECT_TRUE(buttons(false, false, false));
}

TEST_F(Suppliers, SavingWithoutVisitingTheAssociationsKeepsTheStockModulesAccounts) {
    typeInto(form->Ecodi, "A-1");
    // F_CC and F_DESP hold 2101 and 0301, but loading the supplier leaves the page's fields empty.
    // A save that copied those fields would erase both columns.
    EXPECT_EQ(form->cc->text(), "");  // not shown
    typeInto(form->Edesc, "AUTO POSTO ESTRELA DO NORTE S/A");
    click(form->Alterar);
    EXPECT_EQ(supplier("F_NO", "A-0001"), "AUTO POSTO ESTRELA DO NORTE S/A");
    EXPECT_EQ(supplier("F_CC", "A-0001"), "2101");
    EXPECT_EQ(supplier("F_DESP", "A-0001"), "0301");

    // Taken from the page when it shows an association.
    typeInto(form->Ecodi, "A-1");
    form->paginas->setCurrentWidget(page());
    page()->DBGrid1->selectRow(0);
    // The double click brings the selected association onto the page. From then on Alterar takes
    // both accounts from its fields.
    page()->DBGrid1DblClick();
    typeInto(form->con, "302");
    EXPECT_EQ(form->con->text(), "0302");
    click(form->Alterar);
    EXPECT_EQ(supplier("F_DESP", "A-0001"), "0302");
    // The provision account was not typed: 2101 came from the association's row, so writing both
    // columns leaves this one with the same value.
    EXPECT_EQ(supplier("F_CC", "A-0001"), "2101");
}

TEST_F(Suppliers, AnAssociationIsOneRowPerCompanyAndDeletingTheSupplierRemovesThemAll) {
    typeInto(form->Ecodi, "B-1");
    form->paginas->setCurrentWidget(page());
    ASSERT_EQ(page()->gridModel().rows(), 2);  // companies 001 and 002, plan 001
    EXPECT_TRUE(page()->exc_associacao->isEnabled());
    ASSERT_EQ(form->todas_as_empresas->currentText().left(3), "001");

    // The plan changes before the accounts are typed, because 2010 is an account of plan 002.
    typeInto(form->pco, "2");
    EXPECT_EQ(page()->des_pco->text(), "PLANO DE CONTAS GERENCIAL");
    typeInto(form->cc, "2010");
    typeInto(form->con, "0301");
    // Company 001 already has an association, so its row is updated: the count for it stays 1 and
    // the row of company 002 keeps plan 001.
    click(page()->atualizar);
    EXPECT_TRUE(messages->texts().isEmpty());
    EXPECT_EQ(countRows("ESTFORNE_ASSOC", "FA_FOR = 'B-0001' AND FA_EMP = '001'"), 1);
    EXPECT_EQ(readText("SELECT FA_PCO FROM ESTFORNE_ASSOC WHERE FA_FOR = 'B-0001' AND FA_EMP = '001'"), "002");
    EXPECT_EQ(readText("SELECT FA_CCO FROM ESTFORNE_ASSOC WHERE FA_FOR = 'B-0001' AND FA_EMP = '001'"), "2010");
    EXPECT_EQ(readText("SELECT FA_PCO FROM ESTFORNE_ASSOC WHERE FA_FOR = 'B-0001' AND FA_EMP = '002'"), "001");

    // A company with none yet gets its row.
    form->todas_as_empresas->setCurrentIndex(2);
    // The third company has no row yet, so the same button inserts one, and the grid is read again
    // to show three.
    click(page()->atualizar);
    EXPECT_EQ(countRows("ESTFORNE_ASSOC", "FA_FOR = 'B-0001'"), 3);
    EXPECT_EQ(page()->gridModel().rows(), 3);

    // Once nothing names it any more.
    for (const char* uses : {"DELETE FROM VKDDOCUM WHERE D_FOR = 'B-0001'", "DELETE FROM VKDCHEQU WHERE C_FO = 'B-0001'",
                             "DELETE FROM VKDCAIXA WHERE M_FOR = 'B-0001'", "DELETE FROM ESTENTRA WHERE D_FOR = 'B-0001'"})
        exec(uses);
    messages->clear();
    messages->answer(vkd::ui::Answer::Ok);
    click(form->Excluir);
    // The question is the sole message, as the documents, cheques, movements and entries that
    // named the supplier have just been removed.
    EXPECT_EQ(messages->texts(), QStringList{kConfirmDelete});
    EXPECT_EQ(countRows("ESTFORNE", "F_CO = 'B-0001'"), 0);
    EXPECT_EQ(countRows("ESTFORNE_ASSOC", "FA_FOR = 'B-0001'"), 0);
    EXPECT_EQ(countRows("ESTFORNE_ASSOC"), 14);  // the other suppliers keep theirs
}

TEST_F(Suppliers, AtualizarOnACodeNotFoundWritesNothing) {
    typeInto(form->Ecodi, "X");
    ASSERT_TRUE(buttons(true, false, false));
    form->paginas->setCurrentWidget(page());
    typeInto(form->pco, "2");
    typeInto(form->cc, "2010");
    typeInto(form->con, "0301");
    // The account was accepted, so the missing row below is due to the unsaved supplier and not to
    // an empty field.
    ASSERT_EQ(form->con->text(), "0301");
    click(page()->atualizar);
    EXPECT_EQ(countRows("ESTFORNE_ASSOC", "FA_FOR = 'X-0001'"), 0);
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(Suppliers, TheGridRowFillsThePageSilentlyAndItsItemDeletesOneCompany) {
    typeInto(form->Ecodi, "A-2");
    form->paginas->setCurrentWidget(page());
    // Rows count from zero, and row 1 is the association with company 002.
    page()->DBGrid1->selectRow(1);
    page()->DBGrid1DblClick();
    EXPECT_EQ(form->todas_as_empresas->currentText().left(3), "002");
    EXPECT_EQ(form->pco->text(), "001");
    EXPECT_EQ(form->cc->text(), "2101");
    EXPECT_EQ(form->con->text(), "0302");
    EXPECT_EQ(page()->accounts[1].panel->text(), "PEÇAS E ACESSÓRIOS");
    // Deletes the association of the company shown on the page, without a question. The row for
    // company 001 stays.
    page()->exc_associacaoClick();
    EXPECT_EQ(countRows("ESTFORNE_ASSOC", "FA_FOR = 'A-0002'"), 1);
    EXPECT_EQ(countRows("ESTFORNE_ASSOC", "FA_FOR = 'A-0002' AND FA_EMP = '001'"), 1);
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(Suppliers, TheExpenseAccountMustBeAnAnalyticExpenseUnlessALookUpChoseIt) {
    // Makes 0303 a synthetic account, so that it fails on that ground although it is an expense.
    exec("UPDATE VKDCONTA SET C_SIN_ANA = 'S' WHERE C_CO = '0303'");
    typeInto(form->Ecodi, "A-1");
    form->paginas->setCurrentWidget(page());
    typeInto(form->pco, "1");
    const QString refused = "Atenção !  Conta não é de despesa  ou não Analítica";
    // Each code is first padded to four digits, so "101" is looked up as 0101. A refusal of either
    // kind empties the field.
    const std::pair<const char*, QString> cases[] = {
        {"101", refused},  // a revenue account
        {"303", refused},  // an expense account, synthetic
        {"9999", "Atenção !  Conta não encontrada"},
    };
    for (const auto& [typed, message] : cases) {
        messages->clear();
        typeInto(form->con, typed);
        EXPECT_EQ(messages->texts(), QStringList{message}) << typed;
        EXPECT_EQ(form->con->text(), "") << typed;
    }

    messages->clear();
    // 0101 was refused when typed, yet is accepted from the look-up: the check belongs to typing.
    // The panel beside it stays blank instead of showing a description.
    whenLookupOpens([](LookupForm& l) { chooseAndOk(l, 2, "0101"); });
    click(page()->accounts[1].button);
    ASSERT_TRUE(activate(form));
    EXPECT_EQ(form->con->text(), "0101");
    EXPECT_EQ(page()->accounts[1].panel->text(), "");
    EXPECT_TRUE(messages->texts().isEmpty());
}

// The list of companies must be neither filled twice nor reset when the form becomes active again,
// and Limpar must leave the choice alone too.
TEST_F(Suppliers, TheCompanyChosenOnThePageSurvivesComingBackToTheForm) {
    form->paginas->setCurrentWidget(page());
    ASSERT_EQ(form->todas_as_empresas->count(), 3);
    form->todas_as_empresas->setCurrentIndex(1);
    // Activating the main window and then the form stands for the user going elsewhere and coming
    // back.
    ASSERT_TRUE(activate(window.get()));
    ASSERT_TRUE(activate(form));
    EXPECT_EQ(form->todas_as_empresas->count(), 3);
    EXPECT_EQ(form->todas_as_empresas->currentText().left(3), "002");
    click(form->Limpar);
    EXPECT_EQ(form->todas_as_empresas->currentText().left(3), "002");
}

TEST_F(Suppliers, TheMunicipalityMustExistAndItsLookUpWritesTheCodeOnly) {
    typeInto(form->mun, "1234567");
    EXPECT_EQ(messages->texts(), QStringList{"Código do Município não existe."});
    EXPECT_EQ(form->mun->text(), "");

    int firstRows = 0, allRows = 0;
    whenLookupOpens([&](LookupForm& l) {
        auto& m = static_cast<TT_municipios&>(l);
        // The look-up opens limited to one state, RJ, with 5 municipalities; the first entry of
        // its list lifts that limit and shows all 10.
        EXPECT_EQ(m.uf->currentText(), "RJ");
        firstRows = l.model().rows();
        m.uf->setCurrentIndex(0);
        // Changing the index from code does not emit activated, which Qt keeps for a choice by the
        // user, so the test emits it to make the look-up read again.
        emit m.uf->activated(0);
        allRows = l.model().rows();
        chooseAndOk(l, 1, "3550308");
    });
    click(form->SpeedButton2);
    ASSERT_TRUE(activate(form));
    EXPECT_EQ(firstRows, 5);
    EXPECT_EQ(allRows, 10);
    EXPECT_EQ(form->mun->text(), "3550308");
}

TEST_F(Suppliers, TheLookUpReadsAgainAfterAPauseInTypingAndReturnsTheCode) {
    QStringList before, afterPause, suspended;
    whenLookupOpens([&](LookupForm& l) {
        auto& f = static_cast<TT_fornec2&>(l);
        EXPECT_EQ(f.si->currentText(), "<todos>");
        // Typing starts a wait instead of a query for each key. The rows copied right after this
        // line are therefore still the full 8, and the narrowed list arrives later.
        QTest::keyClicks(f.razao, "AUTO");
        for (int r = 0; r < l.model().rows(); ++r) before << l.model().row(r).text("F_CO");
        // Polls for up to two seconds, so the test goes on as soon as the delayed query has run
        // and does not depend on the exact length of the pause.
        QTRY_COMPARE_WITH_TIMEOUT(l.model().rows(), 2, 2000);
        for (int r = 0; r < l.model().rows(); ++r) afterPause << l.model().row(r).text("F_CO");
        f.razao->clear();
        // The choice of a situation is read at once, with no pause to wait for, so the rows are
        // copied directly after the signal.
        f.si->setCurrentIndex(3);
        emit f.si->activated(3);
        for (int r = 0; r < l.model().rows(); ++r) suspended << l.model().row(r).text("F_CO");
        // The filter is lifted again because A-0002 is not among the suppliers that situation
        // shows, and it could not be chosen.
        f.si->setCurrentIndex(0);
        emit f.si->activated(0);
        chooseAndOk(l, 0, "A-0002");
    });
    click(form->BitBtn2);
    ASSERT_TRUE(activate(form));
    EXPECT_EQ(before.size(), 8);  // no query for each key
    EXPECT_EQ(afterPause, (QStringList{"A-0001", "A-0002"}));
    EXPECT_EQ(suspended, QStringList{"F-0002"});
    EXPECT_EQ(form->Ecodi->text(), "A-0002");
    EXPECT_EQ(form->Edesc->text(), "AUTOPECAS RODOVIA DO SOL S/A");
    EXPECT_TRUE(buttons(false, true, true));
    EXPECT_EQ(QApplication::focusWidget(), form->Edesc);

    // A cancelled look-up sends the focus back to the code; a chosen supplier sends it on to the
    // name.
    whenLookupOpens([](LookupForm& l) { click(l.BitBtn2); });
    click(form->BitBtn2);
    ASSERT_TRUE(activate(form));
    EXPECT_EQ(QApplication::focusWidget(), form->Ecodi);
}

// Repeats the fixture with a supplier mask of six digits and no letter, for installations that
// number their suppliers that way.
class SixDigitSuppliers : public Suppliers {
protected:
    // The mask has to be in the table before the login: the form takes it from the global
    // mascara_fornecedor, which the test expects to hold it already.
    void beforeLogIn() override { exec("UPDATE CTBPARA2 SET MASK_FOR = '999999'"); }
};

TEST_F(SixDigitSuppliers, DigitsAreZeroFilledToSix) {
    ASSERT_EQ(mascara_fornecedor, "999999;1; ");
    typeInto(form->Ecodi, "15");
    // Without a letter there is no number to propose: "15" is filled with zeros to the six places
    // of the mask and, not being registered, can be included.
    EXPECT_EQ(form->Ecodi->text(), "000015");
    EXPECT_TRUE(buttons(true, false, false));
}

}  // namespace
