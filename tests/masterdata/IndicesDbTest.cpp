// Economic indices: their registry and look-up, and their validity periods.

#include "MasterdataFixture.h"
#include "masterdata/cad_indice.h"
#include "masterdata/u_mov_indice.h"
#include "shell/CharEdit.h"
#include "shell/CurrencyEdit.h"
#include "shell/Data.h"

#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

namespace {

using namespace vkd::test;
using vkd::Money;
using vkd::masterdata::LookupForm;

// Two groups of tests share these rows: index 01 with a closed and an open period, 02 with one
// open period and 03 with none. One group drives the registry form and the other the form for
// validity periods, each created after the rows are stored and destroyed before the base is torn
// down. Results are mostly read back from the tables rather than from the form, so a test can tell
// what was saved from what is merely displayed.
class IndexTest : public MasterdataTest {
protected:
    void SetUp() override {
        MasterdataTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        row("VKDCADINDICE", {{"CI_COD", "01"}, {"CI_DES", "IGP-M"}, {"CI_OBS", ""}});
        row("VKDCADINDICE", {{"CI_COD", "02"}, {"CI_DES", "DOLAR COMERCIAL"}, {"CI_OBS", ""}});
        row("VKDCADINDICE", {{"CI_COD", "03"}, {"CI_DES", "UFIR"}, {"CI_OBS", ""}});
        // Values are given in ten-thousandths, so 10520 is read back as 1.0520.
        period("01", QDate(2024, 1, 1), QDate(2024, 1, 31), 10520);
        // An invalid QDate as the end is stored as null, which marks the period as still open.
        period("01", QDate(2024, 2, 1), QDate(), 10604);
        period("02", QDate(2023, 1, 1), QDate(), 49125);
    }
    void period(const char* code, const QDate& from, const QDate& to, qint64 units) {
        row("VKDMOVINDICE", {{"MI_COD", code}, {"MI_DA1", from}, {"MI_DA2", to}, {"MI_OBS", ""},
                             {"MI_REF", Money::fromUnits(units)}});
    }
    // "start end value" per period of the index, in start order.
    QStringList periods(const QString& code) {
        vkd::db::Query q(db());
        // Start order makes the result comparable as a whole list, so an extra, missing or altered
        // period fails the comparison.
        q.add("SELECT MI_DA1, MI_DA2, MI_REF FROM VKDMOVINDICE WHERE MI_COD = :C ORDER BY MI_DA1");
        q.bind("C", code);
        q.open();
        QStringList out;
        // A null end is written as "aberto". The open period of index 01 gives "01/02/2024 aberto
        // 1.0604", always with four decimals.
        for (; !q.eof(); q.next())
            out << q.fieldByName("MI_DA1").asString() + " " +
                       (q.fieldByName("MI_DA2").isNull() ? QString("aberto") : q.fieldByName("MI_DA2").asString()) +
                       " " + q.fieldByName("MI_REF").asMoney().format(u"0.0000");
        return out;
    }
};

// --- the registry ---------------------------------------------------------

class IndexRegistry : public IndexTest {
protected:
    void SetUp() override {
        IndexTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        form = std::make_unique<TT_cad_indice>();
        showActive(*form);
    }
    void TearDown() override {
        form.reset();
        IndexTest::TearDown();
    }
    // Compares the three buttons exactly, so a button enabled by mistake fails just like one that
    // is missing.
    bool buttons(bool incluir, bool excluir, bool alterar) const {
        return form->Incluir->isEnabled() == incluir && form->Excluir->isEnabled() == excluir &&
               form->Alterar->isEnabled() == alterar;
    }
    std::unique_ptr<TT_cad_indice> form;
};

TEST_F(IndexRegistry, TheLocalCurrencyCodeEnablesNothing) {
    for (const char* typed : {"0", "00"}) {
        // Loading index 01 first enables Excluir and Alterar, so the check below proves that code
        // 00 switches them off and not merely that they started disabled.
        typeInto(form->cod, "1");
        ASSERT_TRUE(buttons(false, true, true));
        typeInto(form->cod, typed);
        EXPECT_EQ(form->cod->text(), "00");
        EXPECT_TRUE(buttons(false, false, false)) << typed;
    }
}

TEST_F(IndexRegistry, AnIndexIsIncludedAfterTheQuestionAndDeletedWithoutItsPeriods) {
    typeInto(form->cod, "7");
    EXPECT_EQ(form->cod->text(), "07");
    // No row has code 07, so only inclusion is offered. For a stored code it is the other way
    // round.
    EXPECT_TRUE(buttons(true, false, false));
    typeInto(form->des, "SELIC");
    messages->answer(vkd::ui::Answer::Cancel);
    click(form->Incluir);
    // The three seeded indices are still alone in the table: declining writes nothing and keeps
    // the typed text, so the next click can save it without retyping.
    EXPECT_EQ(countRows("VKDCADINDICE"), 3);
    EXPECT_EQ(form->des->text(), "SELIC");  // kept
    messages->answer(vkd::ui::Answer::Ok);
    click(form->Incluir);
    EXPECT_EQ(readText("SELECT CI_DES FROM VKDCADINDICE WHERE CI_COD = '07'"), "SELIC");
    EXPECT_EQ(form->cod->text(), "");

    typeInto(form->cod, "1");
    EXPECT_EQ(form->des->text(), "IGP-M");
    typeInto(form->des, "IGP-M FGV");
    click(form->Alterar);
    EXPECT_EQ(readText("SELECT CI_DES FROM VKDCADINDICE WHERE CI_COD = '01'"), "IGP-M FGV");
    typeInto(form->cod, "1");
    messages->answer(vkd::ui::Answer::Ok);
    click(form->Excluir);
    EXPECT_EQ(countRows("VKDCADINDICE", "CI_COD = '01'"), 0);
    // Deleting the index removes only its registry row. Both seeded periods of 01 remain in
    // VKDMOVINDICE.
    EXPECT_EQ(countRows("VKDMOVINDICE", "MI_COD = '01'"), 2);
}

TEST_F(IndexRegistry, TheLookUpReturnsTheCodeAndRetornaTheFocus) {
    whenLookupOpens([](LookupForm& l) {
        // Sorting by description brings DOLAR COMERCIAL to the top, where code order would have
        // IGP-M. The code is then chosen from the sorted list, which shows that the choice does
        // not depend on the original row order.
        l.DBGrid1TitleClick(1);
        EXPECT_EQ(l.model().cellText(0, 1), "DOLAR COMERCIAL");
        chooseAndOk(l, 0, "03");
    });
    click(form->BitBtn2);
    ASSERT_TRUE(activate(form.get()));
    EXPECT_EQ(form->cod->text(), "03");
    EXPECT_EQ(form->des->text(), "UFIR");
    EXPECT_TRUE(buttons(false, true, true));
    EXPECT_EQ(QApplication::focusWidget(), form->des);

    // This time the look-up is closed through its own BitBtn2 with nothing chosen, and the focus
    // goes back to the code instead of moving on to the description.
    whenLookupOpens([](LookupForm& l) { click(l.BitBtn2); });
    click(form->BitBtn2);
    ASSERT_TRUE(activate(form.get()));
    EXPECT_EQ(QApplication::focusWidget(), form->cod);
}

// --- the validity periods --------------------------------------------------

class IndexPeriods : public IndexTest {
protected:
    void SetUp() override {
        IndexTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        form = std::make_unique<TT_mov_indice>();
        showActive(*form);
    }
    void TearDown() override {
        form.reset();
        IndexTest::TearDown();
    }
    // Clicks the row of the grid that shows `text` in `column`.
    void clickRow(QTableView* grid, vkd::masterdata::LookupModel& model, int column, const QString& text) {
        // Searching by displayed text keeps the tests independent of row order. Only the first
        // match is clicked, so the text should be unique in that column.
        for (int r = 0; r < model.rows(); ++r) {
            if (model.cellText(r, column) != text) continue;
            // The click goes to the viewport because that is the widget of a Qt table that
            // receives mouse events, and visualRect gives its position in viewport coordinates.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(model.index(r, column)).center());
            return;
        }
        // ADD_FAILURE marks the test as failed but does not stop it, so later checks run with the
        // previous selection.
        ADD_FAILURE() << "no row shows " << text.toStdString();
    }
    void chooseIndex(const QString& code) { clickRow(form->DBGrid2, form->indices(), 0, code); }
    // Stops short of Gravar, so that a test can first check whether saving is allowed and queue
    // the answer to its question. An index must already be chosen, as Incluir is disabled until
    // then.
    void newPeriod(const QString& start, const QString& value) {
        click(form->Incluir);
        typeInto(form->dat1, start);
        typeInto(form->smi, value);
    }

    std::unique_ptr<TT_mov_indice> form;
};

TEST_F(IndexPeriods, ChoosingAnIndexShowsItsLatestPeriodLocked) {
    EXPECT_EQ(form->indices().rows(), 3);
    EXPECT_FALSE(form->Incluir->isEnabled());  // no index chosen yet
    chooseIndex("01");
    EXPECT_EQ(form->des1->text(), "01");
    EXPECT_EQ(form->des2->text(), "IGP-M");
    // Of the two periods of 01, the form shows the one starting on 01/02/2024, the latest. Its
    // null end appears as the empty date text.
    EXPECT_EQ(form->periods().rows(), 2);
    EXPECT_EQ(form->dat1->text(), "01/02/2024");
    EXPECT_EQ(form->dat2->text(), TDataEdit::kEmptyText);
    EXPECT_EQ(form->smi->text(), "1.0604");
    EXPECT_FALSE(form->t1->isEnabled());
    EXPECT_FALSE(form->t2->isEnabled());
    EXPECT_TRUE(form->Incluir->isEnabled());
    EXPECT_TRUE(form->Alterar->isEnabled());
    EXPECT_FALSE(form->Gravar->isEnabled());

    // Choosing an older row replaces the displayed period with that one, including its end date.
    clickRow(form->DBGrid1, form->periods(), 0, "01/01/2024");
    EXPECT_EQ(form->dat2->text(), "31/01/2024");
    EXPECT_EQ(form->smi->text(), "1.0520");
}

TEST_F(IndexPeriods, ANewPeriodClosesTheOpenOneOnItsEve) {
    struct Case {
        const char* index;
        const char* start;
        QStringList stored;
    };
    // Index 03 has no seeded period, so it gets an open one here to give the second case something
    // to close.
    period("03", QDate(2023, 1, 1), QDate(), 10000);
    // Both new periods start on 1 March, so the eve depends on the year: the open period ends on
    // 29/02 in 2024, a leap year, and on 28/02 in 2023. The typed 1.07 is read back as 1.0700.
    const Case cases[] = {
        {"01", "01/03/2024", {"01/01/2024 31/01/2024 1.0520", "01/02/2024 29/02/2024 1.0604", "01/03/2024 aberto 1.0700"}},
        {"03", "01/03/2023", {"01/01/2023 28/02/2023 1.0000", "01/03/2023 aberto 1.0700"}},
    };
    for (const Case& c : cases) {
        chooseIndex(c.index);
        newPeriod(c.start, "1.07");
        ASSERT_TRUE(form->Gravar->isEnabled()) << c.index;
        messages->clear();
        messages->answer(vkd::ui::Answer::Ok);
        click(form->Gravar);
        EXPECT_EQ(messages->texts(),
                  QStringList{QString("Você confirma o NOVO período de vigência,\nA partir de %1 ?").arg(c.start)});
        EXPECT_EQ(periods(c.index), c.stored) << c.index;
        // Exactly one period may stay open per index. Two would mean that the old one was not
        // closed.
        EXPECT_EQ(countRows("VKDMOVINDICE", "MI_COD = :C AND MI_DA2 IS NULL", {{"C", c.index}}), 1);
        EXPECT_FALSE(form->Gravar->isEnabled());
        EXPECT_EQ(form->dat1->text(), c.start);  // the new latest, locked
        EXPECT_FALSE(form->t1->isEnabled());
    }
}

TEST_F(IndexPeriods, AStartNotAfterTheLatestIsRefusedAndWritesNothing) {
    chooseIndex("01");
    // The latest period starts on 01/02/2024. The first case equals that date and the second falls
    // before it, so the start must be strictly later.
    for (const char* start : {"01/02/2024", "15/01/2024"}) {
        messages->clear();
        newPeriod(start, "2");
        // The refusal comes while the fields are being filled in, before Gravar is ever clicked.
        EXPECT_EQ(messages->texts(), QStringList{"Início de vigência deverá ser superior a última declarada"});
        EXPECT_FALSE(form->Gravar->isEnabled());
        EXPECT_EQ(form->dat1->text(), "01/02/2024");  // the period shown again, locked
        EXPECT_FALSE(form->t1->isEnabled());
    }
    EXPECT_EQ(periods("01"), (QStringList{"01/01/2024 31/01/2024 1.0520", "01/02/2024 aberto 1.0604"}));
}

TEST_F(IndexPeriods, APeriodRecordedMeanwhileByAnotherUserIsCheckedAgainWhenSaving) {
    chooseIndex("01");
    newPeriod("01/03/2024", "1.07");
    ASSERT_TRUE(form->Gravar->isEnabled());
    // Another user records April first, after this form read the periods.
    vkd::db::Connection& other = openConnection();
    vkd::db::Query close(other);
    // Closes the open period on 31 March, the eve of the period added next, so the table keeps a
    // single open period as if the other user had saved through the form.
    close.add("UPDATE VKDMOVINDICE SET MI_DA2 = :F WHERE MI_COD = '01' AND MI_DA2 IS NULL");
    close.bind("F", QDate(2024, 3, 31));
    close.execute();
    vkd::schema::insertRow(other, "VKDMOVINDICE", {{"MI_COD", "01"}, {"MI_DA1", QDate(2024, 4, 1)}, {"MI_DA2", QDate()},
                                                    {"MI_OBS", ""}, {"MI_REF", Money::fromUnits(10800)}});
    messages->answer(vkd::ui::Answer::Ok);
    // The typed 01/03/2024 is later than the start the form had read but earlier than the new
    // 01/04/2024. Only a comparison with the table at the moment of saving can refuse it.
    click(form->Gravar);
    EXPECT_EQ(messages->last(), "Início de vigência deverá ser superior a última declarada");
    EXPECT_EQ(periods("01"), (QStringList{"01/01/2024 31/01/2024 1.0520", "01/02/2024 31/03/2024 1.0604",
                                          "01/04/2024 aberto 1.0800"}));
    // After the refusal the form has read the periods again: it lists three and shows the one from
    // the other user.
    EXPECT_EQ(form->periods().rows(), 3);
    EXPECT_EQ(form->dat1->text(), "01/04/2024");
}

TEST_F(IndexPeriods, TheFirstPeriodNeedsNoClosingAndDecliningWritesNothing) {
    chooseIndex("03");
    // Index 03 has no period, so there is nothing to change until the first one is saved.
    EXPECT_FALSE(form->Alterar->isEnabled());
    newPeriod("01/01/2024", "1.5");
    messages->answer(vkd::ui::Answer::Cancel);
    click(form->Gravar);
    EXPECT_EQ(countRows("VKDMOVINDICE", "MI_COD = '03'"), 0);
    // The declined entry is still in the form, so answering Ok to a second click saves it without
    // typing anything again.
    messages->answer(vkd::ui::Answer::Ok);
    click(form->Gravar);
    EXPECT_EQ(periods("03"), QStringList{"01/01/2024 aberto 1.5000"});
    EXPECT_TRUE(form->Alterar->isEnabled());
}

TEST_F(IndexPeriods, ChangingTheValueOfAnOlderPeriodChangesOnlyIt) {
    chooseIndex("01");
    // Chooses the closed period instead of the latest one shown by default, to prove that the
    // change follows the selected row.
    clickRow(form->DBGrid1, form->periods(), 0, "01/01/2024");
    click(form->Alterar);
    EXPECT_TRUE(form->t2->isEnabled());
    EXPECT_FALSE(form->t1->isEnabled());
    EXPECT_TRUE(form->Gravar->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), form->smi);
    typeInto(form->smi, "1.0525");
    messages->answer(vkd::ui::Answer::Ok);
    click(form->Gravar);
    // The question names the start of the chosen period, 01/01/2024, and not that of the latest.
    EXPECT_EQ(messages->texts(),
              QStringList{"Você confirma a ALTERAÇÃO do período de vigência,\niniciado em 01/01/2024 ?"});
    // Only the value of the chosen row moves, from 1.0520 to 1.0525. Its end date, the open period
    // of 01 and the period of index 02 keep their contents.
    EXPECT_EQ(periods("01"), (QStringList{"01/01/2024 31/01/2024 1.0525", "01/02/2024 aberto 1.0604"}));
    EXPECT_EQ(periods("02"), QStringList{"01/01/2023 aberto 4.9125"});
}

}  // namespace
