/*
 * Runs the trial balance dialog against a test database and reads the clearing statement back from
 * the printed document. A test writes transfers, card lines and payroll rows through the fixture,
 * opens the dialog, runs the report and compares the detail band's texts. In the cases here s2 is
 * s1 less a1, a2, a4, a5, a6, a6a and a8, plus a3, a5a, a7 and a9: figures of the current window
 * go out, those of the previous one come back in. The books have to be written before runReport,
 * which reads them again on each run.
 */
#include "TrialBalanceFixture.h"

#include "statements/StatementClearing.h"

#include <functional>

using namespace vkd::statements::test;
using vkd::Money;
namespace clearing = vkd::statements::clearing;

namespace {

// The statement page after layout 1's pages, for the company whose name
// carries the statement's word.
class TrialBalanceStatementDbTest : public TrialBalanceTest {
protected:
    static constexpr int kStatement = 3;

    void SetUp() override {
        TrialBalanceTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function only, so it has to
        // be asked for here before rows are written to a database that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        // The global holds the name padded with blanks to 40 characters, while the registry row
        // below holds it unpadded.
        nome_empresa = QStringLiteral("EMPRESA TORVAL MINEO S/A").leftJustified(40);
        company("001");
    }

public:
    // The books of a case (the cases' lambdas write them).
    void company(const char* code) {
        vkd::schema::insertRow(db(), "CTBEMPR2", {{"E_CO", code}, {"E_NO", "EMPRESA TORVAL MINEO S/A"}});
    }
    // Dates are day first. Bank "010" ends up in a1 or a3 and bank "011" in a4 and a5 or in a5a,
    // depending on the window the date falls in; a date in neither window counts nowhere.
    void transfer(const char* date, const char* bank, const char* amount, const char* company = "001") {
        vkd::schema::insertRow(db(), "VKDTRANS",
                               {{"T_EMP", company},
                                {"T_DAT", QDate::fromString(QString::fromLatin1(date), "dd/MM/yyyy")},
                                {"T_BAD", bank},
                                {"T_BAS", "001"},
                                {"T_DES", "TRANSFERENCIA"},
                                {"T_VAL", money(amount)},
                                {"T_DOC", QStringLiteral("T%1").arg(++documents_)},
                                {"T_INTEG", "0"}});
    }
    // Of a kind 6 line only the fee shows, in a2; a kind 7 line shows its amount less the fee in
    // a6 and the fee in a6a. The brand picks the rate: the cases use 2.2 % for "0", 3.2 % for "1",
    // 2.5 % for "2" and 3.5 % for "3".
    void cardLine(const char* date, int kind, const char* brand, const char* amount, const char* account = "9002",
                  const char* company = "001") {
        vkd::schema::insertRow(db(), "BILDETALHES",
                               {{"D_EMP", company},
                                {"D_DAT", QDate::fromString(QString::fromLatin1(date), "dd/MM/yyyy")},
                                {"D_BIL", "000001"},
                                {"D_CON", account},
                                {"D_SEQ", ++documents_},
                                {"D_TIP", kind},
                                {"D_OBS", brand},
                                {"D_DES", "CARTAO"},
                                {"D_VLR", money(amount)}});
    }
    // The statement shows added less takenOff, summed over the rows of one year and month. The row
    // names no company.
    void payroll(const char* year, const char* month, const char* added, const char* takenOff) {
        vkd::schema::insertRow(db(), "FOLMOVIM",
                               {{"F_ANO", year}, {"F_MES", month}, {"F_TPR", money(added)}, {"F_TDE", money(takenOff)}});
    }
    // Empties the three tables the cases write, so that one case's rows cannot reach the next. The
    // registry row from SetUp stays, as the detail band does not print without it.
    void clearBooks() {
        for (const char* t : {"VKDTRANS", "BILDETALHES", "FOLMOVIM"}) exec(QStringLiteral("DELETE FROM ") + t);
    }

protected:
    // The printed values of the statement's detail band, "name=value" joined.
    static std::string statement(const vkd::report::Document& doc) {
        QStringList out;
        // The order is part of the comparison: the expected strings below list the values in just
        // this sequence.
        for (const char* v : {"s1", "a1", "a2", "a3", "a4", "a5", "a5a", "a6", "a6a", "a7", "a8", "a9", "s2"})
            out << QStringLiteral("%1=%2").arg(QLatin1String(v), QString::fromStdString(texts(doc, kStatement, "detalhes", v)));
        return join(out);
    }

    // Numbers transfers and card lines from one counter. clearBooks does not reset it, so no
    // document or sequence number comes twice within a test.
    int documents_ = 0;
};

// The window starts four days before its end on a weekday, five before a Saturday and six before a
// Sunday, so an end on a weekend goes back to Monday: Sunday 30/06 starts on 24/06. Weekends
// inside the window are not skipped, as 27/07 to 31/07 starts on a Saturday.
TEST(StatementWindows, FiveDaysReachingBackOverAWeekEnd) {
    const struct {
        QDate end, from, previousFrom, previousTo;
    } cases[] = {
        {QDate(2024, 5, 31), QDate(2024, 5, 27), QDate(2024, 4, 26), QDate(2024, 4, 30)},   // Friday; Tuesday
        {QDate(2024, 6, 30), QDate(2024, 6, 24), QDate(2024, 5, 27), QDate(2024, 5, 31)},   // Sunday
        {QDate(2024, 8, 31), QDate(2024, 8, 26), QDate(2024, 7, 27), QDate(2024, 7, 31)},   // Saturday; Wednesday
        {QDate(2024, 3, 31), QDate(2024, 3, 25), QDate(2024, 2, 25), QDate(2024, 2, 29)},   // Sunday; Thursday
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end.toString("dd/MM/yyyy").toStdString());
        EXPECT_EQ(clearing::currentWindow(c.end).from, c.from);
        EXPECT_EQ(clearing::currentWindow(c.end).to, c.end);
        // The previous window ends on the last day of the month before, whatever its length:
        // 31/03/2024 leads to 29/02/2024. None of these ends falls on a weekend.
        EXPECT_EQ(clearing::previousWindow(c.end).from, c.previousFrom);
        EXPECT_EQ(clearing::previousWindow(c.end).to, c.previousTo);
    }
}

TEST_F(TrialBalanceStatementDbTest, ClearingFiguresOfBothWindows) {
    const struct Case {
        const char* name;
        const char* date;
        std::function<void(TrialBalanceStatementDbTest&)> books;
        const char* shown;
    } cases[] = {
        {"windows of a Friday", "31/05/2024",
         [](auto& t) {
             // One day before the window opens, so it must not count; 27/05 and 31/05 are its two
             // edges, both inside: 100 + 50 = 150.
             t.transfer("26/05/2024", "010", "1000");
             t.transfer("27/05/2024", "010", "100");
             t.transfer("31/05/2024", "010", "50");
             // In the month of the report but outside the window: the month alone does not bring a
             // transfer in.
             t.transfer("01/05/2024", "010", "700");
             // Again one day too early, now for the previous window, whose edges give 10 + 20 =
             // 30.
             t.transfer("25/04/2024", "010", "500");
             t.transfer("26/04/2024", "010", "10");
             t.transfer("30/04/2024", "010", "20");
         },
         "s1=0.00|a1=150.00|a2=0.00|a3=30.00|a4=0.00|a5=0.00|a5a=0.00|a6=0.00|a6a=0.00|a7=0.00|a8=0.00|a9=0.00|"
         "s2=-120.00"},
        {"a Sunday starts two days earlier", "30/06/2024",
         [](auto& t) {
             // Left out although the Sunday moves the start back, since that reaches only to the
             // 24th.
             t.transfer("23/06/2024", "010", "1000");
             t.transfer("24/06/2024", "010", "100");
             t.transfer("26/05/2024", "010", "1000");
             t.transfer("27/05/2024", "010", "40");
         },
         "s1=0.00|a1=100.00|a2=0.00|a3=40.00|a4=0.00|a5=0.00|a5a=0.00|a6=0.00|a6a=0.00|a7=0.00|a8=0.00|a9=0.00|"
         "s2=-60.00"},
        {"fees cut to cents, taken off the card figure", "31/05/2024",
         [](auto& t) {
             // a1 is 1000 - 12.34 - 0.45 = 987.21: the kind 6 fee and the kind 7 amount both come
             // off it. Rounding instead of cutting would give 12.35 and a fee of 0.01 in a6a.
             t.transfer("29/05/2024", "010", "1000");
             t.cardLine("29/05/2024", 6, "1", "385.80");  // 12.3456
             t.cardLine("29/05/2024", 7, "0", "0.45");    // 0.0099
         },
         "s1=0.00|a1=987.21|a2=12.34|a3=0.00|a4=0.00|a5=0.00|a5a=0.00|a6=0.45|a6a=0.00|a7=0.00|a8=0.00|a9=0.00|"
         "s2=-1,000.00"},
        {"the voucher fee of 3 %", "31/05/2024",
         [](auto& t) {
             // 1000 splits into a fee of 30 in a5 and the remaining 970 in a4. The 500 of the
             // previous window is not split and goes whole into a5a.
             t.transfer("28/05/2024", "011", "1000");
             t.transfer("29/04/2024", "011", "500");
         },
         "s1=0.00|a1=0.00|a2=0.00|a3=0.00|a4=970.00|a5=30.00|a5a=500.00|a6=0.00|a6a=0.00|a7=0.00|a8=0.00|a9=0.00|"
         "s2=-500.00"},
        {"a fee not below the card figure leaves it whole", "31/05/2024",
         [](auto& t) {
             // With 10 transferred, neither the 35 nor the 100 can come off without going below
             // zero, so a1 keeps its 10. The kind 7 line still splits into 97.50 and 2.50.
             t.transfer("29/05/2024", "010", "10");
             t.cardLine("29/05/2024", 6, "3", "1000");  // 35.00
             t.cardLine("30/05/2024", 7, "2", "100");   // 2.50
         },
         "s1=0.00|a1=10.00|a2=35.00|a3=0.00|a4=0.00|a5=0.00|a5a=0.00|a6=97.50|a6a=2.50|a7=0.00|a8=0.00|a9=0.00|"
         "s2=-145.00"},
        {"brands outside the table, other accounts and companies", "31/05/2024",
         [](auto& t) {
             // An unknown brand has no fee: this kind 6 line leaves no trace, and the kind 7 line
             // after it shows its full 200.
             t.cardLine("29/05/2024", 6, "9", "1000");
             t.cardLine("29/05/2024", 7, "X", "200");
             t.cardLine("29/05/2024", 7, "4", "0");
             // From here each line fails on one condition alone: the account, the company, then a
             // date one day before the window.
             t.cardLine("29/05/2024", 6, "1", "1000", "9004");
             t.cardLine("29/05/2024", 7, "1", "1000", "9002", "002");
             t.cardLine("26/05/2024", 7, "1", "1000");
         },
         "s1=0.00|a1=0.00|a2=0.00|a3=0.00|a4=0.00|a5=0.00|a5a=0.00|a6=200.00|a6a=0.00|a7=0.00|a8=0.00|a9=0.00|"
         "s2=-200.00"},
        {"the payroll of each window's month", "31/05/2024",
         [](auto& t) {
             // Rows of the same month add up: 5000 - 1200 + 100 = 3900. The row of 2023 shares the
             // month but not the year and stays out.
             t.payroll("2024", "05", "5000", "1200");
             t.payroll("2024", "05", "100", "0");
             t.payroll("2024", "04", "3000", "500");
             t.payroll("2023", "05", "9999", "0");
         },
         "s1=0.00|a1=0.00|a2=0.00|a3=0.00|a4=0.00|a5=0.00|a5a=0.00|a6=0.00|a6a=0.00|a7=0.00|a8=3,900.00|"
         "a9=2,500.00|s2=-1,400.00"},
        {"what the previous window cleared, fees included", "31/05/2024",
         [](auto& t) {
             // a3 is 500 - 50 + 1.60 = 451.60, and a7 takes the 50 with its fee still in it,
             // unlike a6 in the current window.
             t.transfer("29/04/2024", "010", "500");
             t.cardLine("29/04/2024", 6, "0", "100");  // 2.20
             t.cardLine("30/04/2024", 7, "1", "50");   // 1.60
         },
         "s1=0.00|a1=0.00|a2=0.00|a3=451.60|a4=0.00|a5=0.00|a5a=0.00|a6=0.00|a6a=0.00|a7=50.00|a8=0.00|a9=0.00|"
         "s2=501.60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before the case writes its books, since the cases share one database and one
        // fixture.
        clearBooks();
        c.books(*this);
        auto d = dialog(c.date);
        ASSERT_TRUE(d);
        const vkd::report::Document doc = d->runReport();
        EXPECT_EQ(join(d->chosenPages()), "qr_rec_e_desp|qr_rec_e_desp2|qr_rec_e_desp3|qr_rec_e_desp4");
        EXPECT_EQ(texts(doc, kStatement, "QRBand1", "QRLabel1"), "DEMONSTRATIVO QUOVANTILA");
        EXPECT_EQ(statement(doc), c.shown);
    }
}

TEST_F(TrialBalanceStatementDbTest, StartsFromThisRunsNetResult) {
    chart("0101", "PASSAGENS", "1", "");
    chart("5100", "PESSOAL", "3", "N");
    // s1 is 3000 - 1200 = 1800, and the transfer of 100 then leaves 1700 in s2.
    move("10/05/2024", "0101", "3000");
    move("12/05/2024", "5100", "1200");
    transfer("29/05/2024", "010", "100");
    auto d = dialog();
    ASSERT_TRUE(d);
    const vkd::report::Document first = d->runReport();
    EXPECT_EQ(texts(first, 2, "QRBand3", "a2"), "");  // no closing footer: only "N" accounts
    EXPECT_EQ(texts(first, kStatement, "detalhes", "s1"), "1,800.00");
    EXPECT_EQ(texts(first, kStatement, "detalhes", "s2"), "1,700.00");

    // The same dialog runs twice. A net result kept or added to from the first run would not give
    // 3000 - 1700 = 1300.
    move("13/05/2024", "5100", "500");
    const vkd::report::Document second = d->runReport();
    EXPECT_EQ(texts(second, kStatement, "detalhes", "s1"), "1,300.00");
    EXPECT_EQ(texts(second, kStatement, "detalhes", "s2"), "1,200.00");
}

TEST_F(TrialBalanceStatementDbTest, TransfersAreTheCurrentCompanysUnderAnotherRegistryCompany) {
    company("002");
    empresa_atual = "002";
    empresa_cadastros = "001";
    // The 999 rows belong to the registry company, so reading by the wrong company shows at once.
    // The expected split is 200 x 3 % = 6 and 194.
    transfer("29/05/2024", "010", "100", "002");
    transfer("29/05/2024", "011", "200", "002");
    transfer("29/05/2024", "010", "999", "001");
    transfer("29/05/2024", "011", "999", "001");
    auto d = dialog();
    ASSERT_TRUE(d);
    const vkd::report::Document doc = d->runReport();
    EXPECT_EQ(texts(doc, kStatement, "detalhes", "a1"), "100.00");
    EXPECT_EQ(texts(doc, kStatement, "detalhes", "a4"), "194.00");
    EXPECT_EQ(texts(doc, kStatement, "detalhes", "a5"), "6.00");
}

TEST_F(TrialBalanceStatementDbTest, WithoutTheCompanysRegistryRowOnlyTheTitlePrints) {
    exec(QStringLiteral("DELETE FROM CTBEMPR2"));
    transfer("29/05/2024", "010", "100");
    auto d = dialog();
    ASSERT_TRUE(d);
    const vkd::report::Document doc = d->runReport();
    EXPECT_EQ(texts(doc, kStatement, "QRBand1", "QRLabel1"), "DEMONSTRATIVO QUOVANTILA");
    EXPECT_EQ(texts(doc, kStatement, "QRBand1", "QRLabel4"), "SALDO");
    // Empty rather than 0.00: the band did not print at all, although a transfer lies inside the
    // window.
    EXPECT_EQ(texts(doc, kStatement, "detalhes", "a1"), "");
}

}  // namespace
