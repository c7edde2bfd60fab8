// The holiday registry, keyed by a date, and its look-up.

#include "MasterdataFixture.h"
#include "masterdata/c_feriado.h"
#include "masterdata/con_feriado.h"
#include "shell/Data.h"

#include <QDate>
#include <QToolButton>

namespace {

using namespace vkd::test;
using vkd::masterdata::LookupForm;

// The three holidays are inserted out of date order, so a sorted look-up cannot be mistaken for
// insertion order. The form is shown in SetUp, as no test here changes rows before using it.
class Holidays : public MasterdataTest {
protected:
    void SetUp() override {
        MasterdataTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        row("RECFERIA", {{"F_DA", QDate(2024, 11, 15)}, {"F_FE", "PROCLAMACAO DA REPUBLICA"}});
        row("RECFERIA", {{"F_DA", QDate(2024, 4, 21)}, {"F_FE", "TIRADENTES"}});
        row("RECFERIA", {{"F_DA", QDate(2025, 1, 1)}, {"F_FE", "CONFRATERNIZACAO UNIVERSAL"}});
        form = std::make_unique<TT_cad_feriado>();
        showActive(*form);
    }
    void TearDown() override {
        form.reset();
        MasterdataTest::TearDown();
    }
    // Compares all three buttons at once, so a button enabled when it should not be fails as well
    // as one that is missing.
    bool buttons(bool incluir, bool excluir, bool alterar) const {
        return form->Incluir->isEnabled() == incluir && form->Excluir->isEnabled() == excluir &&
               form->Alterar->isEnabled() == alterar;
    }
    QString holiday(const QDate& date) {
        return readText("SELECT F_FE FROM RECFERIA WHERE F_DA = :D", {{"D", date}});
    }

    std::unique_ptr<TT_cad_feriado> form;
};

TEST_F(Holidays, ADateIsIncludedChangedAndDeletedAsADate) {
    // Six digits are read as day, month and a two-digit year placed in this century: 07, 09, 24
    // becomes 07/09/2024. The date is not registered, so inclusion is offered.
    typeInto(form->Ecodi, "070924");
    EXPECT_EQ(form->Ecodi->text(), "07/09/2024");
    EXPECT_TRUE(buttons(true, false, false));
    typeInto(form->Edesc, "INDEPENDENCIA DO BRASIL");
    messages->answer(vkd::ui::Answer::Cancel);
    click(form->Incluir);
    EXPECT_EQ(countRows("RECFERIA"), 3);
    EXPECT_EQ(form->Edesc->text(), "INDEPENDENCIA DO BRASIL");  // a declined question keeps the form

    messages->answer(vkd::ui::Answer::Ok);
    click(form->Incluir);
    EXPECT_EQ(holiday(QDate(2024, 9, 7)), "INDEPENDENCIA DO BRASIL");
    // Stored as a date: it falls between two dates of the calendar.
    EXPECT_EQ(countRows("RECFERIA", "F_DA > :A AND F_DA < :B", {{"A", QDate(2024, 4, 21)}, {"B", QDate(2024, 11, 15)}}), 1);
    // A saved inclusion empties the form, which is why the date is typed again before it can be
    // changed.
    EXPECT_EQ(form->Ecodi->text(), TDataEdit::kEmptyText);
    EXPECT_TRUE(buttons(false, false, false));

    typeInto(form->Ecodi, "07/09/2024");
    EXPECT_EQ(form->Edesc->text(), "INDEPENDENCIA DO BRASIL");
    EXPECT_TRUE(buttons(false, true, true));
    typeInto(form->Edesc, "DIA DA PATRIA");
    click(form->Alterar);
    EXPECT_EQ(holiday(QDate(2024, 9, 7)), "DIA DA PATRIA");

    typeInto(form->Ecodi, "07/09/2024");
    messages->answer(vkd::ui::Answer::Ok);
    click(form->Excluir);
    // Three is the count SetUp left, so the deletion took the new holiday and no other.
    EXPECT_EQ(countRows("RECFERIA"), 3);
    EXPECT_EQ(holiday(QDate(2024, 9, 7)), "");
}

TEST_F(Holidays, AnEmptyDateEnablesNothing) {
    typeInto(form->Ecodi, "21/04/2024");
    ASSERT_TRUE(buttons(false, true, true));
    // The field needs the focus for the Tab below to leave it; leaving is what makes the form look
    // at the emptied date.
    vkd::ui::returnFocus(form->Ecodi);
    form->Ecodi->setText(QString());
    QTest::keyClick(form->Ecodi, Qt::Key_Tab);
    EXPECT_EQ(form->Ecodi->text(), TDataEdit::kEmptyText);
    // The holiday loaded before must not stay open to change or deletion once its date is gone.
    EXPECT_TRUE(buttons(false, false, false));
}

TEST_F(Holidays, AHolidayPickedInTheLookUpIsLoaded) {
    QStringList byDate, byName;
    whenLookupOpens([&](LookupForm& l) {
        for (int r = 0; r < l.model().rows(); ++r) byDate << l.model().cellText(r, 0);
        // A click on the title of column 1 sorts by name. The first listing is in calendar order:
        // sorted as text, 01/01/2025 would have come first instead of last.
        l.DBGrid1TitleClick(1);
        for (int r = 0; r < l.model().rows(); ++r) byName << l.model().cellText(r, 1);
        chooseAndOk(l, 1, "TIRADENTES");
    });
    click(form->help);
    ASSERT_TRUE(activate(form.get()));
    EXPECT_EQ(byDate, (QStringList{"21/04/2024", "15/11/2024", "01/01/2025"}));
    EXPECT_EQ(byName, (QStringList{"CONFRATERNIZACAO UNIVERSAL", "PROCLAMACAO DA REPUBLICA", "TIRADENTES"}));
    EXPECT_EQ(form->Ecodi->text(), "21/04/2024");
    EXPECT_EQ(form->Edesc->text(), "TIRADENTES");
    EXPECT_TRUE(buttons(false, true, true));
    EXPECT_EQ(QApplication::focusWidget(), form->Edesc);

    // Leaving the look-up without a choice returns the focus to the date, while a choice moves it
    // on to the description.
    whenLookupOpens([](LookupForm& l) { click(l.BitBtn2); });
    click(form->help);
    ASSERT_TRUE(activate(form.get()));
    EXPECT_EQ(QApplication::focusWidget(), form->Ecodi);
}

}  // namespace
