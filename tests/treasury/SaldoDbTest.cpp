// The bank balance sheet driven as a user does it: the month's day lines
// with running balances and totals, the opening-balance edit with its audit
// row, the day edit, deletion and "&Recalcular".

#include "TreasuryFormFixture.h"

#include "ledger/PostingService.h"
#include "platform/grid/StringGrid.h"
#include "platform/ui/MaskedEdit.h"
#include "shell/CharEdit.h"
#include "shell/CurrencyEdit.h"
#include "support/Registries.h"
#include "treasury/Saldo.h"
#include "treasury/TransferPair.h"
#include "treasury/TreasuryTexts.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

using namespace vkd::test;
using vkd::Money;
using vkd::ledger::ColumnFamily;
namespace texts = vkd::treasury::texts;

// Drives the balance sheet form with typed keys and clicks, then checks both the grid and the
// stored rows. SetUp writes one April row straight into the table, with no movements behind its
// figures, and opens the form; typeMonth then loads that row by typing year, month and bank.
// Saving the opening balance and recalculating both leave the form cleared, so a test that goes on
// has to call typeMonth again, whereas a day edit keeps the month loaded.
class BalanceSheet : public TreasuryFormTest {
protected:
    void SetUp() override {
        TreasuryFormTest::SetUp();
        // A skip or fatal failure in the base SetUp does not stop this one, and the form needs
        // what the base prepares.
        if (IsSkipped() || HasFatalFailure()) return;
        usuario_atual = "GERENTE";
        // April 2024, bank 001: opening 1,000.00, in 100.00 on the 1st, out
        // 30.00 on the 2nd, a transfer of 20.00 out on the 3rd.
        vkd::schema::Row values{{"S_EMP", "001"}, {"S_BAN", "001"}, {"S_ANO", 2024}, {"S_MES", 4},
                                {"S_STA", "0"},   {"S_SAL", money("1000")}};
        for (const QString& column : vkd::ledger::dayColumns()) {
            // A default Money is zero, so the columns not named below are stored as 0 and the
            // expected balances rest on three figures alone.
            Money v;
            if (column == "S_DEP01") v = money("100");
            if (column == "S_SAQ02") v = money("30");
            if (column == "S_TRA03") v = money("-20");
            values.push_back({column, v});
        }
        row("VKDSALDO", values);
        form = std::make_unique<TT_saldo>();
        showActive(*form);
    }
    void TearDown() override {
        // The form goes before the base fixture is torn down, so it cannot outlive what it was
        // opened on.
        form.reset();
        TreasuryFormTest::TearDown();
    }

    void typeMonth(const char* bank = "001") {
        typeInto(form->ano, "2024");
        typeInto(form->mes, "04");
        typeInto(form->banco, bank);
    }
    // Joins the six cells of a day: day number, balance before, deposits, withdrawals, transfers,
    // balance after. Grid row and day number coincide here.
    QString line(int day) const {
        QStringList cells;
        for (int c = 0; c < 6; ++c) cells << form->Lanca->cell(c, day);
        return cells.join('|');
    }
    // Reads the stored balance, not the one on the form. The filter by bank matters once a
    // transfer has given bank 002 a row too.
    Money opening() const {
        vkd::db::Query q(db());
        q.setSql("SELECT S_SAL FROM VKDSALDO WHERE S_BAN = '001'");
        q.open();
        return q.fieldByName("S_SAL").asMoney();
    }
    // True when all three buttons are enabled; a false result therefore proves just that at least
    // one is disabled.
    bool loaded() const { return form->Alterar->isEnabled() && form->Excluir->isEnabled() && form->Recalcular->isEnabled(); }
    void doubleClickDay(int day) {
        // Model rows count from zero, so day 9 is row 8, unlike cell(), which takes the day
        // itself.
        const QModelIndex index = form->Lanca->model()->index(day - 1, 1);
        // Late days can lie outside the viewport, where a click would miss them, so the row is
        // scrolled into view before its rectangle is taken.
        form->Lanca->scrollTo(index);
        const QPoint centre = form->Lanca->visualRect(index).center();
        QTest::mouseClick(form->Lanca->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(form->Lanca->viewport(), Qt::LeftButton, {}, centre);
    }

    std::unique_ptr<TT_saldo> form;
};

TEST_F(BalanceSheet, TheMonthShowsDayLinesWithRunningBalancesAndTotals) {
    typeMonth();
    ASSERT_TRUE(loaded());
    EXPECT_EQ(form->des_ban->text(), "BANCO 001");
    EXPECT_EQ(form->saldo_i->Value(), money("1000"));
    EXPECT_EQ(line(1), "1|1,000.00|100.00|0.00|0.00|1,100.00");
    EXPECT_EQ(line(2), "2|1,100.00|0.00|30.00|0.00|1,070.00");
    // Transfers carry their own sign and are added, while withdrawals are subtracted: 1,070.00 +
    // (-20.00) = 1,050.00.
    EXPECT_EQ(line(3), "3|1,070.00|0.00|0.00|-20.00|1,050.00");
    // The grid keeps a line for the 31st even in April; it just carries the balance on.
    EXPECT_EQ(line(31), "31|1,050.00|0.00|0.00|0.00|1,050.00");
    EXPECT_EQ(form->t1->Value(), money("100"));
    EXPECT_EQ(form->t2->Value(), money("30"));
    EXPECT_EQ(form->t3->Value(), money("-20"));

    // A month without a row is cleared with its message.
    messages->clear();
    // Year and bank are still filled in, so changing the month alone makes the form look for a
    // row.
    typeInto(form->mes, "05");
    EXPECT_EQ(messages->texts(), QStringList{texts::saldoNaoEncontrado});
    EXPECT_FALSE(loaded());
    EXPECT_TRUE(form->banco->text().isEmpty());
}

TEST_F(BalanceSheet, TheOpeningBalanceEditIsAuditedAndDeletionAsks) {
    typeMonth();
    typeInto(form->saldo_i, "2500");
    click(form->Alterar);
    EXPECT_TRUE(messages->texts().isEmpty());
    EXPECT_EQ(opening(), money("2500"));
    // The audit row is looked for by table and operation, and exactly one must exist after the
    // edit.
    EXPECT_EQ(countRows("AUDITORI", "A_TAB = 'VKDSALDO' AND A_OPE = 'A'"), 1);
    EXPECT_FALSE(loaded());

    typeMonth();
    // Applies to the next question alone: the second deletion below is confirmed without another
    // answer being set.
    messages->answer(vkd::ui::Answer::Cancel);
    click(form->Excluir);
    EXPECT_EQ(countRows("VKDSALDO"), 1);
    typeMonth();
    click(form->Excluir);
    EXPECT_EQ(messages->last(), kConfirmDelete);
    EXPECT_EQ(countRows("VKDSALDO"), 0);
}

TEST_F(BalanceSheet, TheDayEditStoresOneDayAndRefusesDaysTheMonthLacks) {
    typeMonth();
    doubleClickDay(9);
    ASSERT_TRUE(form->Panel1->isVisible());
    EXPECT_EQ(form->a_dia->text(), "9");
    // The balance before the 9th holds the three earlier days: 1000 + 100 - 30 - 20 = 1050.
    EXPECT_EQ(form->a_ant->Value(), money("1050"));
    typeInto(form->a_ent, "40");
    typeInto(form->a_sai, "15");
    // Recomputed as the fields are typed, before anything is saved: 1050 + 40 - 15 = 1075.
    EXPECT_EQ(form->a_fin->Value(), money("1075"));
    click(form->BitBtn3);
    EXPECT_FALSE(form->Panel1->isVisible());
    EXPECT_EQ(dayValue("001", ColumnFamily::DEP, 9, 2024, 4), money("40"));
    EXPECT_EQ(dayValue("001", ColumnFamily::SAQ, 9, 2024, 4), money("15"));
    // The day after opens with the new balance, so the grid was recomputed beyond the edited line.
    EXPECT_EQ(line(10), "10|1,075.00|0.00|0.00|0.00|1,075.00");
    // Unlike the opening balance, a day edit leaves no audit row.
    EXPECT_EQ(countRows("AUDITORI"), 0);

    // April has no 31st.
    doubleClickDay(31);
    typeInto(form->a_ent, "5");
    click(form->BitBtn3);
    // The panel does open for the 31st; the refusal comes on confirming.
    EXPECT_EQ(messages->texts(), QStringList{texts::diaIncoerente});
    EXPECT_EQ(dayValue("001", ColumnFamily::DEP, 31, 2024, 4), money("0"));
}

// Another user posts into the month after the sheet was loaded: the day
// edit writes its three columns only over the values its user was shown.
TEST_F(BalanceSheet, TheDayEditRefusesADayAnotherUserPostedIntoSinceItWasLoaded) {
    // The posting service is used for real here, so the month must be open and the account
    // registered.
    row("VKDCOMPE", {{"C_EMP", "001"}, {"C_ANO", 2024}, {"C_MES", 4}, {"C_SIT", "AB"}});
    vkd::test::registerAccounts(db(), {"0101"}, "1");
    // A second connection stands for the other user, so the form learns of these postings only by
    // reading the database.
    vkd::db::Connection& other = openConnection();
    const auto postFromOther = [&](int day, const char* document) {
        vkd::ledger::Movement m;
        m.company = "001";
        m.date = QDate(2024, 4, day);
        m.bank = "001";
        m.account = "0101";
        m.document = document;
        m.amount = money("30");
        m.supplier = "      ";
        vkd::ledger::PostingService(vkd::ledger::PostingOptions::fullRule(), other).Lanca_Movimento_Bancario(m);
    };
    typeMonth();
    doubleClickDay(1);
    ASSERT_EQ(form->a_ent->Value(), money("100"));

    // A posting into another day leaves this one's edit alone.
    postFromOther(2, "OUTRO-2");
    typeInto(form->a_sai, "5");
    click(form->BitBtn3);
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join('|').toStdString();
    EXPECT_EQ(dayValue("001", ColumnFamily::DEP, 1, 2024, 4), money("100"));
    EXPECT_EQ(dayValue("001", ColumnFamily::SAQ, 1, 2024, 4), money("5"));

    // One into this day since it was opened refuses the edit, which writes
    // nothing and shows the day as it now is.
    doubleClickDay(1);
    // Posted while the panel is open, so the form still holds 100 for the deposits when the table
    // already has 130.
    postFromOther(1, "OUTRO-1");
    typeInto(form->a_sai, "7");
    click(form->BitBtn3);
    EXPECT_EQ(messages->texts(), QStringList{texts::saldoAlteradoPorOutro});
    EXPECT_EQ(dayValue("001", ColumnFamily::DEP, 1, 2024, 4), money("130"));
    // Still the 5 of the first edit: the refused 7 was not written, not even to a column the other
    // user left alone.
    EXPECT_EQ(dayValue("001", ColumnFamily::SAQ, 1, 2024, 4), money("5"));
    ASSERT_TRUE(form->Panel1->isVisible());
    EXPECT_EQ(form->a_dia->text(), "1");
    EXPECT_EQ(form->a_ent->Value(), money("130"));
    EXPECT_EQ(form->a_sai->Value(), money("5"));
    // The grid was refreshed as well: 1,000.00 + 130.00 - 5.00 = 1,125.00.
    EXPECT_EQ(line(1), "1|1,000.00|130.00|5.00|0.00|1,125.00");

    // Typed again over what it now shows, the edit goes.
    messages->clear();
    typeInto(form->a_sai, "7");
    click(form->BitBtn3);
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join('|').toStdString();
    EXPECT_EQ(dayValue("001", ColumnFamily::DEP, 1, 2024, 4), money("130"));
    EXPECT_EQ(dayValue("001", ColumnFamily::SAQ, 1, 2024, 4), money("7"));
    EXPECT_FALSE(form->Panel1->isVisible());
}

TEST_F(BalanceSheet, RecalcularRebuildsTheRowTheSheetShows) {
    row("VKDCOMPE", {{"C_EMP", "001"}, {"C_ANO", 2024}, {"C_MES", 4}, {"C_SIT", "AB"}});
    row("VKDCONTA", {{"C_EM", "001"}, {"C_CO", "0101"}, {"C_TIPO", "1"}});
    vkd::ledger::Movement m;
    m.company = "001";
    m.date = QDate(2024, 4, 10);
    m.bank = "001";
    m.account = "0101";
    m.document = "1";
    m.amount = money("77");
    m.supplier = "      ";
    vkd::ledger::PostingService().Lanca_Movimento_Bancario(m);
    // Bank 002 receives and bank 001 pays, so the sheet's bank gets -7 on the 11th.
    vkd::treasury::TransferPairs().post({"001", QDate(2024, 4, 11), "002", "001", "X", money("7"), "TR", {}});
    typeMonth();
    click(form->Recalcular);
    EXPECT_EQ(messages->texts(), QStringList{texts::fimRecalculo});
    // The 100 seeded in SetUp has no movement behind it, so the rebuild drops it, like the 30 on
    // the 2nd.
    EXPECT_EQ(dayValue("001", ColumnFamily::DEP, 1, 2024, 4), money("0"));
    EXPECT_EQ(dayValue("001", ColumnFamily::SAQ, 2, 2024, 4), money("0"));
    EXPECT_EQ(dayValue("001", ColumnFamily::DEP, 10, 2024, 4), money("77"));
    EXPECT_EQ(dayValue("001", ColumnFamily::TRA, 11, 2024, 4), money("-7"));
    // The opening balance does not come from the month's movements and survives the rebuild.
    EXPECT_EQ(opening(), money("1000"));
    EXPECT_FALSE(loaded());
}

}  // namespace
