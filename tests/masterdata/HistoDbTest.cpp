// Document types: the registry with positional statements and its look-up.

#include "MasterdataFixture.h"
#include "masterdata/Histo.h"
#include "masterdata/Histo2.h"
#include "shell/CharEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

using namespace vkd::test;
using vkd::masterdata::LookupForm;

// Each test starts from five document types in VKDHISTO and an open form, drives the form through
// its widgets as a user would, and then checks the table, the messages shown and the state of the
// controls. The base fixture must be set up first, because the rows and the form depend on it, and
// the form is destroyed before the base is torn down. The last tests turn to the look-up, first on
// its own and then opened from the form, with the global origem_consulta carrying the letter of
// the caller.
class DocumentTypes : public MasterdataTest {
protected:
    void SetUp() override {
        MasterdataTest::SetUp();
        // A skip or fatal failure in the base only returns from the base's SetUp, so without this
        // check the rows and the form would still be attempted.
        if (IsSkipped() || HasFatalFailure()) return;
        type("01", "NOTA FISCAL", "0", 1, "NF");
        type("02", "DUPLICATA", "0", 3, "DUP");
        type("03", "ENERGIA", "1", 0, "ENE");
        type("04", "IMPOSTOS", "2", 2, "IMP");
        // This row leaves out H_FOR, so the column is null. The tests on Alterar and on the
        // look-up depend on that.
        row("VKDHISTO", {{"H_CO", "09"}, {"H_DE", "SEM FORMA"}, {"H_SU", "N"}, {"H_CL", "3"}, {"H_ANTECIPA", "N"},
                         {"H_SIG", ""}});
        form = std::make_unique<TT_histo>();
        showActive(*form);
    }
    void TearDown() override {
        form.reset();
        MasterdataTest::TearDown();
    }
    void type(const char* code, const char* name, const char* classification, int posting, const char* abbreviation) {
        row("VKDHISTO", {{"H_CO", code}, {"H_DE", name}, {"H_SU", "N"}, {"H_CL", classification},
                         {"H_ANTECIPA", "N"}, {"H_FOR", posting}, {"H_SIG", abbreviation}});
    }
    std::unique_ptr<TT_histo> form;
};

TEST_F(DocumentTypes, ANewTypeIsStoredInColumnOrder) {
    typeInto(form->Ecodi, "5");
    EXPECT_EQ(form->Ecodi->text(), "05");
    EXPECT_TRUE(form->Incluir->isEnabled());
    typeInto(form->Edesc, "ALUGUEL");
    typeInto(form->sig, "ALU");
    // Incluir is clicked with no classification chosen: the form stops before writing, moves the
    // focus to the missing field and leaves the five seeded rows alone.
    click(form->substitui);
    click(form->Incluir);
    EXPECT_EQ(messages->texts(), QStringList{"Indique a classificação do Tipo de Documento"});
    EXPECT_EQ(QApplication::focusWidget(), form->cla);
    EXPECT_EQ(countRows("VKDHISTO"), 5);

    form->cla->setCurrentIndex(3);
    form->forma->setCurrentIndex(2);
    click(form->antecipa);
    // Drops the earlier warning, so that the next list holds only what the second click shows.
    messages->clear();
    click(form->Incluir);
    EXPECT_EQ(messages->texts(), QStringList{"Você Confirma a Inclusão ?"});
    vkd::db::Query q(db());
    // SELECT * returns the columns in table order. As the statement under test is positional,
    // comparing names and values in that order would reveal two values that had changed places.
    q.setSql("SELECT * FROM VKDHISTO WHERE H_CO = '05'");
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.fieldNames(), (QStringList{"H_CO", "H_DE", "H_SU", "H_CL", "H_ANTECIPA", "H_FOR", "H_SIG"}));
    QStringList values;
    for (const QString& name : q.fieldNames()) values << q.fieldByName(name).asString();
    // The combo positions are stored as they are, 3 in H_CL and 2 in H_FOR, and the two clicked
    // boxes become "S".
    EXPECT_EQ(values, (QStringList{"05", "ALUGUEL", "S", "3", "S", "2", "ALU"}));
    EXPECT_EQ(form->Ecodi->text(), "");
    EXPECT_EQ(form->forma->currentIndex(), 0);
}

TEST_F(DocumentTypes, DeclinedQuestionsKeepTheForm) {
    typeInto(form->Ecodi, "6");
    typeInto(form->Edesc, "ALUGUEL");
    form->cla->setCurrentIndex(0);
    messages->answer(vkd::ui::Answer::Cancel);
    click(form->Incluir);
    EXPECT_EQ(countRows("VKDHISTO"), 5);
    EXPECT_EQ(form->Ecodi->text(), "06");
    EXPECT_EQ(form->Edesc->text(), "ALUGUEL");

    // Typing a stored code loads its row over what was typed before, so ALUGUEL gives way to NOTA
    // FISCAL.
    typeInto(form->Ecodi, "1");
    messages->answer(vkd::ui::Answer::Cancel);
    click(form->Excluir);
    EXPECT_EQ(countRows("VKDHISTO"), 5);
    EXPECT_EQ(form->Edesc->text(), "NOTA FISCAL");
    // The Cancel above served one question only. No answer is queued for this click, and the
    // deletion goes through.
    click(form->Excluir);
    EXPECT_EQ(countRows("VKDHISTO", "H_CO = '01'"), 0);
}

TEST_F(DocumentTypes, ATypeNotFoundKeepsTheDescriptionShown) {
    typeInto(form->Ecodi, "3");
    EXPECT_EQ(form->cla->currentIndex(), 1);
    EXPECT_EQ(form->forma->currentIndex(), 0);
    // Code 07 has no row, so nothing is loaded and the fields of type 03 stay filled in. Including
    // now stores that leftover description under the new code.
    typeInto(form->Ecodi, "7");
    EXPECT_TRUE(form->Incluir->isEnabled());
    EXPECT_EQ(form->Edesc->text(), "ENERGIA");
    click(form->Incluir);
    EXPECT_EQ(readText("SELECT H_DE FROM VKDHISTO WHERE H_CO = '07'"), "ENERGIA");
}

TEST_F(DocumentTypes, AlterarWritesEveryColumnWithoutAQuestion) {
    typeInto(form->Ecodi, "9");  // stored without H_FOR: counts as "Inclusão"
    EXPECT_EQ(form->forma->currentIndex(), 0);
    // The null H_FOR was shown as position 0, and Alterar writes back what the form shows, so the
    // column changes from null to 0.
    click(form->Alterar);
    EXPECT_TRUE(messages->texts().isEmpty());
    EXPECT_EQ(readText("SELECT H_FOR FROM VKDHISTO WHERE H_CO = '09'"), "0");
    EXPECT_EQ(readText("SELECT H_SU FROM VKDHISTO WHERE H_CO = '09'"), "N");
}

TEST_F(DocumentTypes, TheLookupShowsWhenTypesArePostedAndSortsByIt) {
    origem_consulta = "Z";
    TT_histo2 lookup;
    lookup.show();
    ASSERT_TRUE(activate(&lookup));
    QStringList posted;
    for (int r = 0; r < lookup.model().rows(); ++r) posted << lookup.model().cellText(r, 3);
    // Rows come in code order: 01 to 04 hold 1, 3, 0 and 2 in H_FOR, and 09 holds null, which
    // shows as empty text.
    EXPECT_EQ(posted, (QStringList{"Baixa", "Nenhuma", "Inclusão", "Ambas", ""}));
    lookup.DBGrid1TitleClick(3);
    // The row with a null H_FOR is left out, since databases differ on whether nulls sort first or
    // last. The others follow their values: 0 for 03, 1 for 01, 2 for 04 and 3 for 02.
    QStringList codes;
    for (int r = 0; r < lookup.model().rows(); ++r)
        if (!lookup.model().row(r).field("H_FOR").isNull()) codes << lookup.model().row(r).text("H_CO");
    EXPECT_EQ(codes, (QStringList{"03", "01", "04", "02"}));
    EXPECT_TRUE(lookup.Query1.sql().contains("ORDER BY H_FOR, H_CO"));
}

TEST_F(DocumentTypes, F2InTheCodeOpensTheLookupWithLetterA) {
    QString origin;
    // The handler must be in place before F2 is pressed, because it acts while the look-up is
    // open. It copies the global at that moment, to catch the letter the form has just set.
    whenLookupOpens([&](LookupForm& l) {
        origin = origem_consulta;
        chooseAndOk(l, 0, "04");
    });
    vkd::ui::returnFocus(form->Ecodi);
    QTest::keyClick(form->Ecodi, Qt::Key_F2);
    // The form has to be the active window again before the focus is checked, as Qt reports a
    // focus widget only within the active window.
    ASSERT_TRUE(activate(form.get()));
    EXPECT_EQ(origin, "A");
    EXPECT_EQ(form->Ecodi->text(), "04");
    EXPECT_EQ(form->Edesc->text(), "IMPOSTOS");
    EXPECT_TRUE(form->Alterar->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), form->Edesc);
}

}  // namespace
