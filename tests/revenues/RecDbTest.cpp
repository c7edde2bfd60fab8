// The line-revenue integration: the build per account over the period, the
// rows written, the refusals that leave nothing, and the per-line controls.

#include "RevenueFixture.h"

#include "platform/grid/StringGrid.h"
#include "platform/ui/MaskedEdit.h"
#include "revenues/LineRevenue.h"
#include "revenues/RevenueTexts.h"
#include "revenues/rec.h"
#include "shell/CurrencyEdit.h"
#include "shell/Generic.h"
#include "support/AnotherUser.h"

#include <QLabel>

namespace {

using namespace vkd::test;
using vkd::Money;
namespace texts = vkd::revenues::texts;

class LineIntegration : public RevenueTest {
protected:
    void SetUp() override {
        RevenueTest::SetUp();
        // Without this check a skipped or failed base SetUp would still run on into the inserts
        // below.
        if (IsSkipped() || HasFatalFailure()) return;
        line("101", "0104", 0);
        line("102", "0104", 0);
        line("103", "0103", 0);
        line("104", "0999", 0);  // no such account
        line("105", "0103", 0);
        line("106", "0104", 1);  // not listed
        revenue("101", 4, 0, "300.10");
        revenue("101", 5, 0, "200.00");
        revenue("101", 5, 1, "50.00");
        revenue("102", 5, 0, "100.00");
        revenue("102", 5, 2, "999.00");  // vouchers are no cash
        revenue("103", 4, 0, "100.00");
        revenue("103", 4, 1, "150.00");  // negative over the period
        revenue("104", 4, 0, "70.00");
        revenue("105", 3, 0, "999.00");  // before the period
        revenue("106", 4, 0, "999.00");
        form = formNamed<TT_rec>("T_rec");
        ASSERT_TRUE(form);
        messages->clear();
    }
    void line(const char* code, const char* account, int listed) {
        row("RECLINHA", {{"L_EMP", "001"}, {"L_COD", code}, {"L_LIS", listed}, {"L_OFI", account},
                         {"L_ORG", "Municipio"}, {"L_SE1", "S1"}});
    }
    void revenue(const char* lineCode, int d, int kind, const char* value) {
        row("RECRECEI", {{"R_EMP", "001"}, {"R_DAF", day(d)}, {"R_LIN", lineCode}, {"R_TIP", kind}, {"R_VLR", money(value)}});
    }
    // The first date is the one the rows are posted on; the other two bound the revenue that is
    // added up. The tests post on day 6, outside the period, so a mix-up of the two would show.
    void typeDates(int posted, int first, int last) {
        typeDate(form->ddig, day(posted));
        typeDate(form->rec1, day(first));
        typeDate(form->rec2, day(last));
    }
    QStringList gridRow(int r) const {
        return {form->Lanca->cell(TT_rec::L_CONTA, r), form->Lanca->cell(TT_rec::L_DESCRICAO, r),
                form->Lanca->cell(TT_rec::L_VALOR, r)};
    }
    // Looked up by name and not owned here, so the fixture never deletes it.
    TT_rec* form = nullptr;
};

TEST_F(LineIntegration, LinesAddUpPerAccountOverThePeriod) {
    typeDates(6, 4, 5);
    ASSERT_TRUE(form->Montar->isEnabled());
    // The second pass shows that a build replaces the one before it. If it added to it, account
    // 0104 would read 1100.20.
    for (int pass = 0; pass < 2; ++pass) {
        messages->clear();
        QTest::mouseClick(form->Montar, Qt::LeftButton);
        EXPECT_EQ(messages->texts(), QStringList{texts::linhaSemConta("104")});
        // Cells hold padded text, with the account and the value filled with blanks on the left.
        // Code that compares or parses them has to allow for that.
        EXPECT_EQ(gridRow(1), (QStringList{"  0104", "RECEITA MUNICIPAL", "          550.10"}));
        for (int r = 2; r < form->Lanca->rowCount(); ++r) EXPECT_TRUE(gridRow(r).join("").isEmpty()) << r;
        EXPECT_EQ(form->Lanca->rowCount(), 15);
        // The line without an account stays counted.
        EXPECT_EQ(form->tot->Value(), money("620.10"));
        // A line without an account only warns; the rest can still be included.
        EXPECT_TRUE(form->Incluir->isEnabled());
    }
}

TEST_F(LineIntegration, APeriodEndingBeforeItBeginsBuildsNothing) {
    typeDates(6, 5, 4);
    QTest::mouseClick(form->Montar, Qt::LeftButton);
    // A reversed period is not swapped round. It matches no revenue, and with nothing built,
    // inclusion stays disabled.
    EXPECT_EQ(form->tot->Value(), Money());
    EXPECT_FALSE(form->Incluir->isEnabled());
}

TEST_F(LineIntegration, InclusionWritesEachAccountAndTheNegativeDifferenceThenASecondIsRefusedWithNothingWritten) {
    typeInto(form->conta, "0105");
    EXPECT_EQ(form->des_con->text(), "RECEITA AJUSTES");
    // A typed difference may be negative and is still written, unlike a negative line in the
    // build.
    typeInto(form->vlr_con, "-10");
    typeDates(6, 4, 5);
    QTest::mouseClick(form->Montar, Qt::LeftButton);
    confirmAndClick(form->Incluir);
    // One row for account 0104 from the grid and one for the difference on 0105.
    EXPECT_EQ(recRows(day(6)), 2);
    EXPECT_EQ(recValue(day(6), "0104", "0104"), money("550.10"));
    EXPECT_EQ(recValue(day(6), "0105", "0105"), money("-10"));
    // Inclusion writes the cash rows only and creates no balance row.
    EXPECT_EQ(countRows("VKDSALDO"), 0);
    // Limpar keeps the difference.
    EXPECT_EQ(form->conta->text(), "0105");
    EXPECT_EQ(form->ddig->text().trimmed(), "/  /");

    // Only the dates are typed again, because the difference is still in its fields from the first
    // round.
    typeDates(6, 4, 5);
    QTest::mouseClick(form->Montar, Qt::LeftButton);
    messages->clear();
    confirmAndClick(form->Incluir);
    EXPECT_TRUE(messages->saw(texts::contaJaIntegrada("0104")));
    // The refusal covers the whole inclusion: the difference on 0105 is not written a second time
    // either.
    EXPECT_EQ(recRows(day(6)), 2);
    EXPECT_EQ(recValue(day(6), "0104", "0104"), money("550.10"));
}

TEST_F(LineIntegration, ADifferenceOnAnAccountOfTheGridIsRefusedBeforeWriting) {
    typeInto(form->conta, "0104");
    typeInto(form->vlr_con, "5");
    typeDates(6, 4, 5);
    QTest::mouseClick(form->Montar, Qt::LeftButton);
    confirmAndClick(form->Incluir);
    EXPECT_TRUE(messages->saw(texts::diferencaNaMontagem("0104")));
    // Not even the grid's own row is written, so the clash is found before the first insert.
    EXPECT_EQ(recRows(day(6)), 0);
}

TEST_F(LineIntegration, TheDifferenceAccountMustMoveNoBankBalanceAndNotBeAGroup) {
    struct Case {
        const char* account;
        QString warning;
    };
    const Case cases[] = {{"0998", texts::contaNaoEncontrada}, {"0100", texts::contaNaoPermite},
                          {"0101", texts::contaAtualizaSaldo}};
    for (const Case& c : cases) {
        messages->clear();
        typeInto(form->conta, QString::fromLatin1(c.account));
        // Comparing the full list proves that each account raises exactly one warning. The field
        // is then emptied, so a refused account can't be carried into an inclusion.
        EXPECT_EQ(messages->texts(), QStringList{c.warning}) << c.account;
        EXPECT_TRUE(form->conta->text().trimmed().isEmpty());
    }
}

// Exclusion goes by the posting date and needs no build first. Rows of any account and document
// go, apart from those with M_PAR at -1, which mark the imports.
TEST_F(LineIntegration, ExclusionRemovesTheDatesRowsButTheImports) {
    recRow(day(6), "0104", "0104", "1");
    recRow(day(6), "0103", "D9", "2");
    recRow(day(6), "0103", "D9", "3", -1);
    typeDates(6, 4, 5);
    confirmAndClick(form->Excluir);
    EXPECT_EQ(recRows(day(6)), 1);
    EXPECT_EQ(countRows("VKDCAIXA", "M_PAR = -1"), 1);
}

TEST_F(LineIntegration, ControlsAreDeductedAndReadOnlyAtVelra) {
    row("CONTROLE", {{"C_EMP", "001"}, {"C_LIN", "101"}, {"C_DAT", day(5)}, {"C_VAL", money("50.00")}});
    // Day 9 lies outside the period, so only the 50.00 of day 5 comes off: 550.10 becomes 500.10.
    row("CONTROLE", {{"C_EMP", "001"}, {"C_LIN", "101"}, {"C_DAT", day(9)}, {"C_VAL", money("7.00")}});
    // The name is recognised by a word within it, here in the middle of a text padded to 40
    // characters.
    nome_empresa = QString("VIAÇÃO VELRA LTDA").leftJustified(40);
    typeDates(6, 4, 5);
    QTest::mouseClick(form->Montar, Qt::LeftButton);
    EXPECT_EQ(form->Lanca->cell(TT_rec::L_VALOR, 1), "          500.10");

    // With the table gone, reading the controls must fail, which stands in for any database error
    // during the build.
    exec("DROP TABLE CONTROLE");
    messages->clear();
    QTest::mouseClick(form->Montar, Qt::LeftButton);
    // Unreadable controls stop the build with their error.
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_NE(messages->last(), texts::linhaSemConta("104"));
    // The 500.10 of the earlier build must be gone as well, or stale figures could be included
    // after the error.
    EXPECT_TRUE(form->Lanca->cell(TT_rec::L_CONTA, 1).isEmpty());
    EXPECT_FALSE(form->Incluir->isEnabled());

    // Elsewhere they are never read.
    nome_empresa = QString("VIAÇÃO ALTO JACARANDÁ LTDA").leftJustified(40);
    messages->clear();
    // The table is still missing here, so a build that succeeds proves that no query touched it.
    QTest::mouseClick(form->Montar, Qt::LeftButton);
    EXPECT_EQ(messages->texts(), QStringList{texts::linhaSemConta("104")});
    EXPECT_EQ(form->Lanca->cell(TT_rec::L_VALOR, 1), "          550.10");
}

TEST_F(RevenueTest, LineRevenueOverAYearOfLinesIsExact) {
    // 12 lines, each with revenue and a deduction on every day of 2024.
    for (int l = 0; l < 12; ++l) {
        const QString code = QString::number(100 + l);
        row("RECLINHA", {{"L_EMP", "001"}, {"L_COD", code}, {"L_LIS", 0}, {"L_OFI", "0104"}, {"L_SE1", "S1"}});
    }
    // The loop inserts 12 x 366 x 2 = 8784 rows, and a single transaction spares a commit for
    // each.
    vkd::db::Transaction tx(db());
    for (QDate d(2024, 1, 1); d.year() == 2024; d = d.addDays(1))
        for (int l = 0; l < 12; ++l) {
            const QString code = QString::number(100 + l);
            row("RECRECEI", {{"R_EMP", "001"}, {"R_DAF", d}, {"R_LIN", code}, {"R_TIP", 0}, {"R_VLR", money("10.0001")}});
            row("RECRECEI", {{"R_EMP", "001"}, {"R_DAF", d}, {"R_LIN", code}, {"R_TIP", 1}, {"R_VLR", money("0.0001")}});
        }
    tx.commit();
    // Both end dates belong to the period. Losing either would leave 365 days and 3650 per line.
    vkd::revenues::LineRevenueQuery query{"001", QDate(2024, 1, 1), QDate(2024, 12, 31), false, false};
    const auto lines = vkd::revenues::lineRevenues(db(), query);
    ASSERT_EQ(lines.size(), 12u);
    // Each day nets 10.0001 - 0.0001 = 10, and 2024 has 366 days, hence 3660. The comparison has
    // no tolerance, so any drift in the four-decimal sums would fail it.
    for (const auto& l : lines) EXPECT_EQ(l.cash, money("3660")) << l.line.toStdString();
}

// Another clerk integrating the same day at the same moment: whichever
// commits second is told the account has revenue on the date, as the check
// tells it, in Portuguese on every server, and writes nothing.
TEST_F(LineIntegration, AnotherClerkIntegratingTheSameDayAtTheSameMomentIsToldAsTheCheckTellsIt) {
    typeDates(6, 4, 5);
    QTest::mouseClick(form->Montar, Qt::LeftButton);
    // The build has to be finished before the other clerk writes; otherwise it isn't the inclusion
    // that meets the clash.
    ASSERT_TRUE(form->Incluir->isEnabled());
    messages->clear();
    whileAnotherUserCommits(
        database().settings(),
        [&](vkd::db::Connection& other) {
            // This row has the same company, date, account and document as the one the form is
            // about to write, so the two can't both stand.
            vkd::schema::insertRow(other, "VKDCAIXA",
                                   {{"M_EMP", "001"}, {"M_DAT", day(6)}, {"M_BAN", "REC"}, {"M_CON", "0104"},
                                    {"M_DOC", "0104"}, {"M_DES", ""}, {"M_VAL", money("550.10")},
                                    {"M_FOR", "      "}, {"M_STA", "0"}, {"M_VKD", ""}, {"M_CHE", ""},
                                    {"M_PAR", 0}, {"M_INTEG", "N"}});
        },
        [&] { confirmAndClick(form->Incluir); });
    EXPECT_EQ(messages->last(), texts::contaJaIntegrada("0104")) << messages->texts().join(" | ").toStdString();
    EXPECT_EQ(recRows(day(6)), 1);  // the other clerk's
    // Counting the whole table, not just the date, shows that the refused inclusion left nothing
    // anywhere in it.
    EXPECT_EQ(countRows("VKDCAIXA"), 1);
}

}  // namespace
