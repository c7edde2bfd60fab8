// The daily movement form over the real main window: the month grid and the
// day editor, the processing fields, and the run of days.

#include "SummaryFixture.h"

#include "platform/grid/StringGrid.h"
#include "reports/ListingFixture.h"
#include "revenues/RevenueForms.h"
#include "revenues/RevenueTexts.h"
#include "revenues/SummaryStore.h"
#include "revenues/u_Vodrik.h"
#include "shell/CurrencyEdit.h"
#include "shell/Data.h"
#include "shell/Inteiro.h"
#include "shell/MainWindowFixture.h"
#include "shell/UpperCaseEdit.h"
#include "support/AnotherUser.h"
#include "support/TestDatabase.h"

#include "platform/core/Clock.h"

#include <QComboBox>
#include <QGroupBox>
#include <QToolButton>
#include <QFrame>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace vkd::revenues::test;

// Runs the form inside the real main window with a user logged in. The tests work the widgets as a
// user would, then read both the form and the tables, so a value shown but not stored is noticed.
class VodrikFormDbTest : public vkd::test::MainWindowTest {
protected:
    void registerForms() override {
        MainWindowTest::registerForms();
        registerRevenueForms();
    }
    void SetUp() override {
        MainWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        logIn("1", "gerente", "ger123");
        ASSERT_TRUE(window->loggedIn());
        // What the login reported is dropped, so that the tests see only the messages of their own
        // steps.
        messages->clear();
    }

    // The form as the menu creates it, shown and active.
    std::unique_ptr<TT_Vodrik> open() {
        std::unique_ptr<TT_Vodrik> f(vkd::shell::FormRegistry::instance().get<TT_Vodrik>("T_Vodrik"));
        if (!f) return f;
        f->show();
        EXPECT_TRUE(vkd::test::activate(f.get()));
        return f;
    }
    static void choose(QComboBox* list, const QString& item) {
        const int i = list->findText(item);
        // A failed assertion leaves only this helper and not the test, which goes on with the old
        // choice.
        ASSERT_GE(i, 0) << item.toStdString();
        list->setCurrentIndex(i);
        // Setting the index from code does not make Qt emit activated, which is the signal of a
        // user's choice. Without this line a handler connected to it would not run.
        emit list->activated(i);
    }
    static void doubleClick(vkd::grid::StringGrid* grid, int col, int row) {
        // `row` counts the fixed rows as the grid's cells do, but the model's rows start after
        // them, so they are subtracted.
        const QModelIndex index = grid->model()->index(row - grid->fixedRows(), col);
        // A row outside the visible part has its rectangle outside the viewport, and the clicks
        // would miss it.
        grid->scrollTo(index);
        const QPoint centre = grid->visualRect(index).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    }
    // The tab is set before the panel opens, so the panel appears with that tab already chosen.
    void printPanel(TT_Vodrik* f, int tab) {
        f->paginas->setCurrentIndex(tab);
        QTest::mouseClick(f->Imprimir, Qt::LeftButton);
        ASSERT_TRUE(f->impressao->isVisible());
    }
};

TEST_F(VodrikFormDbTest, MonthGridAndDayEditor) {
    declare(db(), "05/03/2015", "120.50");
    declare(db(), "31/03/2015", "80.00");
    declare(db(), "01/04/2015", "99.00");
    // The same day for another company: its 777.00 must not appear in the grid.
    declare(db(), "05/03/2015", "777.00", "002");
    auto f = open();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->pano->itemText(0), "2010");
    EXPECT_EQ(f->pano->itemText(f->pano->count() - 1), QString::number(vkd::now().date().year() + 1));
    EXPECT_FALSE(f->Alterar->isEnabled());

    choose(f->pmes, "03");
    // A month alone fills nothing. The dates appear once the year is chosen too.
    EXPECT_EQ(f->Lanca->cell(0, 0), "");
    choose(f->pano, "2015");
    // Day n is on row n - 1, so row 4 is the 5th and row 30 the 31st.
    EXPECT_EQ(f->Lanca->cell(0, 4), "05/03/2015");
    EXPECT_EQ(f->Lanca->cell(1, 4), "120.50");
    EXPECT_EQ(f->Lanca->cell(0, 30), "31/03/2015");
    EXPECT_EQ(f->Lanca->cell(1, 30), "80.00");

    // A day that April has not.
    choose(f->pmes, "04");
    EXPECT_EQ(f->Lanca->cell(0, 0), "01/04/2015");
    // April ends on row 29. The row after it must be emptied, or the 31st of March would stay in
    // view.
    EXPECT_EQ(f->Lanca->cell(0, 30), "");
    choose(f->pdia, "31");
    EXPECT_EQ(messages->last(), "Data incoerente.");
    // The day list offers 31 in every month, so the date is checked after the choice. A refused
    // day is deselected, which leaves nothing that Alterar could store.
    EXPECT_EQ(f->pdia->currentIndex(), -1);
    EXPECT_FALSE(f->Alterar->isEnabled());

    // A grid row into the editor, a new value stored in place of the old.
    choose(f->pmes, "03");
    doubleClick(f->Lanca, 0, 4);
    EXPECT_EQ(f->pdia->currentText(), "05");
    EXPECT_EQ(f->vlr->Value(), money("120.50"));
    ASSERT_TRUE(f->Alterar->isEnabled());
    f->vlr->setValue(money("130.25"));
    QTest::mouseClick(f->Alterar, Qt::LeftButton);
    // One row for the day shows that the new value replaced the old one and was not added beside
    // it.
    EXPECT_EQ(countRows("BILVODRIK", "J_EMP = '001' AND J_DAT = :D", {{"D", day("05/03/2015")}}), 1);
    EXPECT_EQ(f->Lanca->cell(1, 4), "130.25");
    EXPECT_FALSE(f->Alterar->isEnabled());
    // Storing also clears the day, so a second click cannot store the same value again by
    // accident.
    EXPECT_EQ(f->pdia->currentIndex(), -1);

    // A day without a row, then one with.
    choose(f->pdia, "06");
    EXPECT_TRUE(f->Alterar->isEnabled());
    // The value goes back to zero for a day without a row, so the amount of the day edited before
    // is not carried over.
    EXPECT_EQ(f->vlr->Value(), vkd::Money());
    choose(f->pdia, "31");
    EXPECT_EQ(f->vlr->Value(), money("80.00"));

    QTest::mouseClick(f->Limpar, Qt::LeftButton);
    EXPECT_EQ(f->Lanca->cell(0, 4), "");
    EXPECT_EQ(f->pmes->currentIndex(), -1);
    EXPECT_FALSE(f->Alterar->isEnabled());
}

TEST_F(VodrikFormDbTest, TheDayGivesTheNumberAndTheButtons) {
    auto f = open();
    ASSERT_TRUE(f);
    printPanel(f.get(), 0);
    EXPECT_FALSE(f->gb1->isEnabled());
    EXPECT_FALSE(f->gb4->isEnabled());
    EXPECT_FALSE(f->processar->isEnabled());
    typeInto(f->data1, "12/03/2015");
    // The number is the date read as year, month and day: 2015 x 10000 + 3 x 100 + 12 = 20150312.
    EXPECT_EQ(f->num->Value(), 20150312);
    EXPECT_TRUE(f->processar->isEnabled());
    EXPECT_TRUE(f->imp1->isEnabled());
    EXPECT_FALSE(f->malvre->isVisible());  // only for one user code

    insertSheet(db(), {"12/03/2015", "06:00", 1, 40, {{{40, "2.50"}}}});
    QTest::mouseClick(f->processar, Qt::LeftButton);
    EXPECT_EQ(messages->last(), "Fim do Processamento");
    EXPECT_EQ(storedRows(db(), "12/03/2015").size(), 1);

    f->grab().save(vkd::reports::test::outputDir() + "/vodrik-print-panel.png");
    // A click on this label closes the panel and gives the boxes behind it back to the user.
    QTest::mouseClick(f->Label3, Qt::LeftButton);
    EXPECT_FALSE(f->impressao->isVisible());
    EXPECT_TRUE(f->gb1->isEnabled());
}

TEST_F(VodrikFormDbTest, TheRunOfDaysProcessesFourWeeksAndTheFormStaysOpen) {
    window->cod_usu->setText("MALVRE");
    // The run covers 28 days from 10/03: 22 in March and 6 in April, so it ends on 06/04. The 9th
    // of March and the 7th of April lie one day outside each end and must stay unprocessed.
    for (const char* d : {"09/03/2015", "10/03/2015", "31/03/2015", "06/04/2015", "07/04/2015"})
        insertSheet(db(), {d, "06:00", 1, 10, {{{10, "3.00"}}}});
    auto f = open();
    ASSERT_TRUE(f);
    printPanel(f.get(), 0);
    EXPECT_TRUE(f->malvre->isVisible());
    typeInto(f->data1, "10/03/2015");
    ASSERT_TRUE(f->malvre->isEnabled());

    bool refused = false, panelDisabled = false;
    // Queued before the click, this runs when the run of days lets events through. It tries to
    // close the form in the middle of the work. If no events were handled during the run, both
    // flags would stay false and the test would fail.
    QTimer::singleShot(0, f.get(), [&] {
        panelDisabled = !f->impressao->isEnabled();
        f->close();
        refused = f->isVisible();
    });
    QTest::mouseClick(f->malvre, Qt::LeftButton);
    EXPECT_TRUE(refused);
    EXPECT_TRUE(panelDisabled);
    EXPECT_TRUE(f->impressao->isEnabled());
    // The date field moves along with the run and is left on the last day processed.
    EXPECT_EQ(f->data1->text(), "06/04/2015");
    // The run does not give the message that ends the processing of a single day.
    EXPECT_FALSE(messages->saw("Fim do Processamento"));
    EXPECT_EQ(storedRows(db(), "09/03/2015").size(), 0);
    EXPECT_EQ(storedRows(db(), "10/03/2015").size(), 1);
    EXPECT_EQ(storedRows(db(), "31/03/2015").size(), 1);
    EXPECT_EQ(storedRows(db(), "06/04/2015").size(), 1);
    EXPECT_EQ(storedRows(db(), "07/04/2015").size(), 0);

    // The refusal lasts only as long as the run: the same call now closes the form.
    f->close();
    EXPECT_FALSE(f->isVisible());
}

// A day's total another clerk stored since the day editor showed it, or
// stores at the same moment: that clerk's total stays, named, and the grid
// shows it; nothing is stored, and the value typed stays for another try.
TEST_F(VodrikFormDbTest, ADayTotalAnotherClerkStoredSinceItWasShownIsLeftAndNamed) {
    declare(db(), "05/03/2015", "120.50");
    auto f = open();
    ASSERT_TRUE(f);
    choose(f->pmes, "03");
    choose(f->pano, "2015");
    // The cases build on one another. The first leaves 99.00 on the 5th, which is why the third
    // has the other clerk start from 99.00 and not from 120.50. No value in `otherShown` means
    // that this clerk saw the day without a row.
    struct Case {
        const char* name;
        const char* date;
        bool fromGrid;   // the editor took the day from the grid, else from the day list
        bool heldOpen;   // the other clerk's transaction open as Alterar runs
        std::optional<const char*> otherShown;
        const char* otherValue;
    };
    const Case cases[] = {
        {"linha da grade, gravado antes", "05/03/2015", true, false, "120.50", "99.00"},
        {"dia sem valor, gravação em andamento", "06/03/2015", false, true, std::nullopt, "88.00"},
        {"dia com valor, gravação em andamento", "05/03/2015", false, true, "99.00", "77.00"},
        {"dia sem valor, gravado antes", "07/03/2015", false, false, std::nullopt, "66.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QDate d = day(c.date);
        // The row is the day less one: 05/03 is on row 4.
        if (c.fromGrid)
            doubleClick(f->Lanca, 0, d.day() - 1);
        else
            choose(f->pdia, QString(c.date).left(2));
        ASSERT_TRUE(f->Alterar->isEnabled());
        // The same amount in each case and different from all the others, so any trace of it in
        // the table would show that this form had stored it.
        f->vlr->setValue(money("130.25"));
        messages->clear();
        // The other clerk stores through the same function with the total they were shown, so
        // their own write is accepted and only the form's comes too late.
        const auto store = [&](vkd::db::Connection& other) {
            std::optional<vkd::Money> shown;
            if (c.otherShown) shown = money(*c.otherShown);
            vkd::revenues::storeDeclaredTotal(other, "001", d, shown, money(c.otherValue));
        };
        if (c.heldOpen) {
            vkd::test::whileAnotherUserCommits(database().settings(), store,
                                               [&] { QTest::mouseClick(f->Alterar, Qt::LeftButton); });
        } else {
            vkd::test::anotherUserCommits(database().settings(), store);
            QTest::mouseClick(f->Alterar, Qt::LeftButton);
        }
        EXPECT_EQ(messages->last(), vkd::revenues::texts::totalGravadoPorOutro(c.date, c.otherValue))
            << messages->texts().join(" | ").toStdString();
        EXPECT_EQ(vkd::revenues::declaredTotal(db(), "001", d), money(c.otherValue));
        EXPECT_EQ(countRows("BILVODRIK", "J_EMP = '001' AND J_DAT = :D", {{"D", d}}), 1);
        // The grid has to follow the other clerk's total even though this form stored nothing.
        EXPECT_EQ(f->Lanca->cell(1, d.day() - 1), c.otherValue);
        EXPECT_EQ(f->vlr->Value(), money("130.25"));
    }
    // The other clerk's total, now shown, is replaced.
    QTest::mouseClick(f->Alterar, Qt::LeftButton);
    EXPECT_EQ(vkd::revenues::declaredTotal(db(), "001", day("07/03/2015")), money("130.25"));
}

// The same day processed by another clerk at the same moment: the day's
// lines are stored once. Where the server lets both run at once (row
// locks), the second is told so in Portuguese and stores nothing; where it
// makes the second wait for the first (SQLite), the second replaces the
// lines with the same lines.
TEST_F(VodrikFormDbTest, TheSameDayProcessedByAnotherClerkAtTheSameMomentIsStoredOnce) {
    insertSheet(db(), {"12/03/2015", "06:00", 1, 40, {{{40, "2.50"}}}});
    insertSheet(db(), {"12/03/2015", "07:00", 41, 60, {{{20, "2.50"}}}});
    auto f = open();
    ASSERT_TRUE(f);
    printPanel(f.get(), 0);
    typeInto(f->data1, "12/03/2015");
    ASSERT_TRUE(f->processar->isEnabled());
    messages->clear();
    // The other connection's processing is still uncommitted when the button is clicked, so the
    // two meet on the same day's rows.
    vkd::test::whileAnotherUserCommits(
        database().settings(), [](vkd::db::Connection& other) { vkd::revenues::processDay(other, "001", day("12/03/2015")); },
        [&] { QTest::mouseClick(f->processar, Qt::LeftButton); });
    const bool serverLocksRows = vkd::test::TestDatabase::backend() != vkd::test::TestBackend::Sqlite;
    EXPECT_EQ(messages->last(), serverLocksRows ? vkd::revenues::texts::diaProcessadoAoMesmoTempo("12/03/2015")
                                                : QString("Fim do Processamento"))
        << messages->texts().join(" | ").toStdString();
    // Two sheets give two lines. Four would mean that both clerks' lines had been kept.
    EXPECT_EQ(storedRows(db(), "12/03/2015").size(), 2);
}

}  // namespace
