// Month opening and closing, driven on the form as a user does it: the state
// of the typed month, the carry of each bank's balance, the turn of the year,
// the "TORVAL" branch and the month look-up.

#include "ledger/LedgerTexts.h"
#include "ledger/MonthRow.h"
#include "masterdata/MasterdataFixture.h"
#include "platform/db/Query.h"
#include "shell/CharEdit.h"
#include "treasury/Mes.h"
#include "treasury/TreasuryForms.h"
#include "treasury/TreasuryTexts.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

namespace {

using namespace vkd::test;
using vkd::Money;
using vkd::ledger::loadMonthRow;
using vkd::ledger::MonthKey;
using vkd::masterdata::LookupForm;
namespace texts = vkd::treasury::texts;

Money money(const char* text) { return Money::parseOrThrow(QString::fromLatin1(text)); }

// Gives company 001 three registered banks and company 002 one, then leaves month states and
// balances to each test. The form is shown active because the tests work through keystrokes, focus
// changes and clicks.
class MonthForm : public MasterdataTest {
protected:
    void SetUp() override {
        MasterdataTest::SetUp();
        // A skipped or failed base set-up ends here with form still null, which the reset in
        // TearDown accepts.
        if (IsSkipped() || HasFatalFailure()) return;
        registerTreasuryForms();
        // The number of banks matters: opening a month that has no balance rows must create
        // exactly three for company 001. Bank 104 is registered under 002 alone, so it gets a row
        // in 001 only where a test puts one there.
        for (const char* bank : {"001", "237", "341"}) row("VKDBANCO", {{"B_EM", "001"}, {"B_CO", bank}});
        row("VKDBANCO", {{"B_EM", "002"}, {"B_CO", "104"}});
        form = std::make_unique<TT_mes>();
        showActive(*form);
    }
    void TearDown() override {
        // The form is destroyed first, while what the base fixture set up still stands.
        form.reset();
        MasterdataTest::TearDown();
    }

    // Writes the state as given, so a test can store a value such as "XX" that is neither open nor
    // closed.
    void state(int year, int month, const char* sit, const char* company = "001") {
        row("VKDCOMPE", {{"C_EMP", company}, {"C_ANO", year}, {"C_MES", month}, {"C_SIT", sit}});
    }
    QString stateOf(int year, int month) const {
        return readText("SELECT C_SIT FROM VKDCOMPE WHERE C_EMP = '001' AND C_ANO = :A AND C_MES = :M",
                        {{"A", year}, {"M", month}});
    }
    // A month row with its opening balance and, optionally, one amount in
    // the first day's deposits.
    void monthRow(const char* bank, int year, int month, const char* opening, const char* deposit = "0") {
        vkd::schema::Row values{{"S_EMP", "001"}, {"S_BAN", bank},   {"S_ANO", year},
                                {"S_MES", month}, {"S_STA", "0"},    {"S_SAL", money(opening)}};
        // Writes every day column, with zero everywhere but S_DEP01. The month end is therefore
        // opening plus deposit, for example 100.00 + 50.25 = 150.25.
        for (const QString& column : vkd::ledger::dayColumns())
            values.push_back({column, column == "S_DEP01" ? money(deposit) : Money()});
        row("VKDSALDO", values);
    }
    // Keeps a missing row apart from a zero balance: no row gives nullopt, which never equals
    // Money(). Comparing the result with Money() therefore also proves that the row exists.
    std::optional<Money> opening(const char* bank, int year, int month) const {
        const auto r = loadMonthRow(db(), MonthKey{"001", bank, year, month});
        return r ? std::optional<Money>(r->opening) : std::nullopt;
    }

    // The year goes in first because the tests expect the state to be shown as soon as the month
    // has been entered.
    void typeMonth(const QString& year, const QString& month) {
        typeInto(form->ano, year);
        typeInto(form->mes, month);
    }
    bool offers(bool abrir, bool fechar) const {
        return form->Abrir->isEnabled() == abrir && form->Fechar->isEnabled() == fechar;
    }
    // What the form must look like after a successful opening or closing. A refused closing keeps
    // the month on the form instead.
    bool cleared() const {
        return form->ano->text().isEmpty() && form->mes->text().isEmpty() && form->situacao->text().isEmpty() &&
               offers(false, false);
    }

    std::unique_ptr<TT_mes> form;
};

// Only "AB" offers closing; closed, odd and absent states all offer opening. Month 6 is open for
// company 002 alone, so a query that ignored the company would show ABERTO here.
TEST_F(MonthForm, TheTypedMonthShowsItsStateAndWhatItOffers) {
    state(2024, 3, "AB");
    state(2024, 4, "FE");
    state(2024, 5, "XX");
    state(2024, 6, "AB", "002");  // another company's state
    struct Case {
        const char* month;
        const char* shown;
        bool abrir, fechar;
    };
    for (const Case& c : {Case{"3", "ABERTO", false, true}, Case{"4", "FECHADO", true, false},
                          Case{"5", "", true, false}, Case{"6", "", true, false}}) {
        typeMonth("2024", c.month);
        EXPECT_EQ(form->situacao->text(), c.shown) << c.month;
        EXPECT_TRUE(offers(c.abrir, c.fechar)) << c.month;
    }
    EXPECT_TRUE(messages->texts().isEmpty());
}

// Alt+A presses "&Abertura" with the focus still in the month just typed:
// the month's state is read first, and the month opens only when it may.
TEST_F(MonthForm, AltAOpensTheMonthTypedLastOnlyWhenItsStateAllowsIt) {
    state(2024, 3, "FE");
    state(2024, 4, "AB");
    struct Case {
        const char* month;
        QString stateAfter;
        QStringList texts;
    };
    for (const Case& c : {Case{"4", "AB", {}}, Case{"5", "AB", {texts::aberturaOk}}}) {
        SCOPED_TRACE(c.month);
        messages->clear();
        // March is closed, so Abrir is enabled before the next month is typed. That leftover state
        // is what Alt+A could wrongly act on.
        typeMonth("2024", "3");
        ASSERT_TRUE(offers(true, false));
        vkd::ui::returnFocus(form->mes);
        // Plain keystrokes leave the focus in the field, so nothing has yet made the form read the
        // new month's state.
        QTest::keyClicks(form->mes, c.month);
        QSignalSpy pressed(form->Abrir, &QAbstractButton::clicked);
        QTest::keyClick(form->mes, Qt::Key_A, Qt::AltModifier);
        // The click is expected in both cases, even for month 4, which is already open and must
        // stay untouched without a message. QSignalSpy::wait sees only signals emitted after it
        // starts, so this relies on the shortcut's click arriving later, through the event loop.
        ASSERT_TRUE(pressed.wait(2000));
        EXPECT_EQ(messages->texts(), c.texts);
        EXPECT_EQ(stateOf(2024, 3), "FE");
        EXPECT_EQ(stateOf(2024, QString::fromLatin1(c.month).toInt()), c.stateAfter);
        // Both cases share one form, so it is emptied before the next round.
        form->LimparClick();
    }
}

TEST_F(MonthForm, MonthThirteenIsIncoherent) {
    state(2024, 3, "AB");
    // Starts from an open month so that anything left of March after the bad entry would show: its
    // state text or an enabled Fechar.
    typeMonth("2024", "3");
    ASSERT_TRUE(offers(false, true));
    typeInto(form->mes, "13");
    EXPECT_EQ(messages->texts(), QStringList{texts::mesIncoerente});
    EXPECT_EQ(form->mes->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), form->mes);
    EXPECT_EQ(form->situacao->text(), "");
    EXPECT_TRUE(offers(false, false));
}

// The carry crosses the year: month 12 of 2024 goes to month 1 of 2025. Bank 001 has no January
// row and gets one with 100.00 + 50.25 = 150.25.
TEST_F(MonthForm, ClosingDecemberOpensJanuaryOfTheNextYearWithEachBanksClosingBalance) {
    state(2024, 12, "AB");
    monthRow("001", 2024, 12, "100.00", "50.25");
    monthRow("237", 2024, 12, "500.00");
    monthRow("237", 2025, 1, "1.00");  // overwritten by the closing balance
    monthRow("341", 2025, 1, "77.00");  // no December row: overwritten with 0
    typeMonth("2024", "12");
    click(form->Fechar);

    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(" | ").toStdString();
    EXPECT_EQ(stateOf(2024, 12), "FE");
    EXPECT_EQ(stateOf(2025, 1), "AB");
    EXPECT_EQ(opening("001", 2025, 1), money("150.25"));
    EXPECT_EQ(opening("237", 2025, 1), money("500.00"));
    EXPECT_EQ(opening("341", 2025, 1), Money());
    // Only the balance may be carried, not the days. Had December's 50.25 deposit been copied too,
    // the month end would be 200.50 instead of 150.25.
    const auto created = loadMonthRow(db(), MonthKey{"001", "001", 2025, 1});
    ASSERT_TRUE(created);
    EXPECT_EQ(created->status, "0");
    EXPECT_EQ(Saldo_Final_Mes(*created), money("150.25"));  // every day column 0
    EXPECT_EQ(countRows("VKDSALDO", "S_EMP = '002'"), 0);
    EXPECT_TRUE(cleared());
}

// Bank 104 only company 002 registered; the availability and the transfers
// of 001 take it by its code and post into 001's row of it.
TEST_F(MonthForm, ABankOnlyAnotherCompanyRegisteredIsCarriedWithTheCompanysRow) {
    // Bank 104 is not registered under 001 but has balance rows there, and both directions must
    // include it. Closing March carries 100.00 + 250.00 = 350.00 into April; opening June replaces
    // its 1.00 with May's 10.00 + 5.00 = 15.00.
    state(2024, 3, "AB");
    state(2024, 6, "FE");
    monthRow("104", 2024, 3, "100.00", "250.00");
    monthRow("104", 2024, 5, "10.00", "5.00");
    monthRow("104", 2024, 6, "1.00");
    typeMonth("2024", "3");
    click(form->Fechar);
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(" | ").toStdString();
    EXPECT_EQ(opening("104", 2024, 4), money("350.00"));
    // Bank 001 is registered but has no March row, so April gets a row with zero.
    EXPECT_EQ(opening("001", 2024, 4), Money());

    typeMonth("2024", "6");
    click(form->Abrir);
    EXPECT_EQ(messages->texts(), QStringList{texts::aberturaOk});
    EXPECT_EQ(opening("104", 2024, 6), money("15.00"));
    // The other company's rows are its own.
    EXPECT_EQ(countRows("VKDSALDO", "S_EMP = '002'"), 0);
}

// A state row already there for the next month must be changed to "AB", not joined by a second
// one; the count of two rows checks this.
TEST_F(MonthForm, ClosingLeavesANextMonthThatWasClosedOrOddOpen) {
    for (const char* next : {"FE", "XX"}) {
        // Only the states are deleted. Balance rows from the first round remain, so the second
        // closing runs over existing April rows.
        exec("DELETE FROM VKDCOMPE");
        state(2024, 3, "AB");
        state(2024, 4, next);
        typeMonth("2024", "03");
        click(form->Fechar);
        EXPECT_TRUE(messages->texts().isEmpty()) << next << ": " << messages->texts().join(" | ").toStdString();
        EXPECT_EQ(stateOf(2024, 3), "FE") << next;
        EXPECT_EQ(stateOf(2024, 4), "AB") << next;
        EXPECT_EQ(countRows("VKDCOMPE"), 2) << next;
    }
}

// Opening treats a missing previous row differently from closing: bank 237 keeps its 9.00, where
// closing would overwrite it with zero. Bank 001 takes 100.00 + 50.00 = 150.00 from December.
TEST_F(MonthForm, OpeningJanuaryCarriesDecemberOfThePreviousYear) {
    state(2025, 1, "FE");
    monthRow("001", 2024, 12, "100.00", "50.00");
    monthRow("001", 2025, 1, "3.00");  // the previous row exists: overwritten
    monthRow("237", 2025, 1, "9.00");  // no previous row: kept
    typeMonth("2025", "1");
    ASSERT_TRUE(offers(true, false));
    click(form->Abrir);

    EXPECT_EQ(messages->texts(), QStringList{texts::aberturaOk});
    EXPECT_EQ(stateOf(2025, 1), "AB");
    EXPECT_EQ(opening("001", 2025, 1), money("150.00"));
    EXPECT_EQ(opening("237", 2025, 1), money("9.00"));
    EXPECT_EQ(opening("341", 2025, 1), Money());  // created
    EXPECT_TRUE(cleared());
}

// The existing "XX" row must be updated, since inserting another for the same month would collide
// with it. The three registered banks each get a balance row.
TEST_F(MonthForm, AMonthWithAnOddStateOpensWithoutADuplicateKey) {
    state(2024, 5, "XX");
    typeMonth("2024", "5");
    click(form->Abrir);
    EXPECT_EQ(messages->texts(), QStringList{texts::aberturaOk});
    EXPECT_EQ(stateOf(2024, 5), "AB");
    EXPECT_EQ(countRows("VKDCOMPE"), 1);
    EXPECT_EQ(countRows("VKDSALDO", "S_ANO = 2024 AND S_MES = 5"), 3);
}

// With this company name an existing opening balance wins over the carry. Closing March would
// bring 20.00 + 5.00 = 25.00 into April for bank 001, but its 99.00 stays; banks 237 and 341 have
// no April row and get one.
TEST_F(MonthForm, TorvalKeepsExistingOpeningBalancesAndCreatesTheMissingRows) {
    nome_empresa = QString("TRANSPORTES TORVAL LTDA").leftJustified(40);
    state(2024, 3, "AB");
    monthRow("001", 2024, 2, "10.00");
    monthRow("001", 2024, 3, "20.00", "5.00");
    monthRow("237", 2024, 3, "40.00");
    monthRow("001", 2024, 4, "99.00");

    typeMonth("2024", "3");
    click(form->Fechar);
    EXPECT_EQ(opening("001", 2024, 4), money("99.00"));  // kept
    EXPECT_EQ(opening("237", 2024, 4), money("40.00"));  // created with the carry
    EXPECT_EQ(opening("341", 2024, 4), Money());

    // Puts March in the closed state directly, so the opening half does not depend on what the
    // closing left.
    exec("UPDATE VKDCOMPE SET C_SIT = 'FE' WHERE C_ANO = 2024 AND C_MES = 3");
    typeMonth("2024", "3");
    click(form->Abrir);
    EXPECT_EQ(stateOf(2024, 3), "AB");
    // February's 10.00 would be the carry under the ordinary rule.
    EXPECT_EQ(opening("001", 2024, 3), money("20.00"));  // kept although February exists
}

TEST_F(MonthForm, AMonthAnotherUserClosedMeanwhileIsNotClosedAgain) {
    state(2024, 3, "AB");
    state(2024, 4, "FE");
    monthRow("001", 2024, 3, "20.00");
    typeMonth("2024", "3");
    ASSERT_TRUE(offers(false, true));
    // Changes the database behind the form, which still shows the month as open and keeps Fechar
    // enabled. The closing must therefore check the stored state again when it runs.
    exec("UPDATE VKDCOMPE SET C_SIT = 'FE' WHERE C_ANO = 2024 AND C_MES = 3");

    click(form->Fechar);
    EXPECT_EQ(messages->texts(), QStringList{vkd::ledger::texts::mesNaoAberto});
    EXPECT_EQ(stateOf(2024, 4), "FE");  // the next month stays as it was
    EXPECT_EQ(countRows("VKDSALDO", "S_MES = 4"), 0);
    // After the refusal the form stays on the month and shows its current state, so the user can
    // go on from there.
    EXPECT_EQ(form->situacao->text(), "FECHADO");
    EXPECT_TRUE(offers(true, false));
}

TEST_F(MonthForm, TheLookUpListsTheRegistryCompanysMonthsAndShowsTheChosenOne) {
    state(2024, 3, "AB");
    state(2023, 12, "FE");
    state(2024, 1, "FE", "002");
    QStringList years, descriptions;
    QString origin;
    // Set before F2 is pressed, so that it is in place when the look-up opens. It only collects
    // what it sees; most comparisons follow once the form is active again.
    whenLookupOpens([&](LookupForm& l) {
        origin = origem_consulta;
        EXPECT_EQ(l.windowTitle(), "Consulta de Competências");
        for (int r = 0; r < l.model().rows(); ++r) {
            years << l.model().cellText(r, 0);
            descriptions << l.model().cellText(r, 2);
        }
        chooseAndOk(l, 1, "3");
    });
    vkd::ui::returnFocus(form->mes);
    QTest::keyClick(form->mes, Qt::Key_F2);
    ASSERT_TRUE(activate(form.get()));

    EXPECT_EQ(origin, "A");
    // January of 2024 belongs to company 002 and must not be listed. The order is by year,
    // although the test inserted 2024 first.
    EXPECT_EQ(years, (QStringList{"2023", "2024"}));
    EXPECT_EQ(descriptions, (QStringList{"Dezembro", "Marco"}));
    EXPECT_EQ(form->ano->text(), "2024");
    // The chosen month comes back with two digits, and the state and buttons follow as if it had
    // been typed.
    EXPECT_EQ(form->mes->text(), "03");
    EXPECT_EQ(form->situacao->text(), "ABERTO");
    EXPECT_TRUE(offers(false, true));
}

}  // namespace
