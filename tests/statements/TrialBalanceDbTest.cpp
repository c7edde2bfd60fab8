/*
 * Runs the trial balance dialog on a test database and checks the state of its controls, the text
 * it prints and the figures it keeps. A test writes chart rows, movements or bank months, opens
 * the dialog, changes its options and calls runReport(); the document is then read by report
 * index, band and field, with successive prints of a field joined by "|". Index 0 is the bank
 * page, 1 the revenue page and 2 the expense page. lastRun() holds the unprinted figures of a run,
 * so it is read after runReport(). Two tests differ: one queries TrialBalanceReads directly, the
 * other only types into the dialog.
 */
#include "TrialBalanceFixture.h"

#include "ledger/DayColumn.h"
#include "shell/CurrencyEdit.h"
#include "shell/Data.h"
#include "statements/TrialBalanceReads.h"
#include "statements/TrialBalanceRows.h"
#include "statements/r_rec_e_desp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <set>

using namespace vkd::statements::test;
using vkd::Money;
using vkd::statements::Figures;
using vkd::statements::RealSums;
using vkd::statements::TrialBalanceOptions;
using vkd::statements::TrialBalanceReads;

namespace {

class TrialBalanceDbTest : public TrialBalanceTest {};

// An accepted date fills the period from 1 January of its year to the date itself. 2024 is a leap
// year, so 29/02/2024 passes and 28/02/2024 is refused although it would end February in other
// years.
TEST_F(TrialBalanceDbTest, CompetenceDateMustBeTheLastDayOfItsMonth) {
    const struct {
        const char* date;
        bool accepted;
        const char* from;
    } cases[] = {{"31/12/2023", true, "01/01/2023"},
                 {"29/02/2024", true, "01/01/2024"},
                 {"30/04/2024", true, "01/01/2024"},
                 {"28/02/2024", false, ""},
                 {"15/03/2024", false, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        // Each case gets a new dialog, because the buttons must start disabled; an accepted date
        // would otherwise leave them enabled for the next case.
        auto d = open<Trec_e_desp>("rec_e_desp");
        ASSERT_TRUE(d);
        EXPECT_FALSE(d->visualizar->isEnabled());
        EXPECT_EQ(d->lay->currentText(), "Layout 2 (2019)");
        EXPECT_TRUE(d->e_sim->isChecked());
        // Counted before typing, so that an accepted date can be shown to add no message, whatever
        // was collected earlier.
        const qsizetype seen = messages.texts().size();
        // typeInto ends with a Tab, so the expectations below see the dialog after the field has
        // been left.
        typeInto(d->dat, QString::fromLatin1(c.date));
        EXPECT_EQ(d->visualizar->isEnabled(), c.accepted);
        EXPECT_EQ(d->imprimir->isEnabled(), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(d->dat1->text(), c.from);
            EXPECT_EQ(d->dat2->text(), c.date);
            EXPECT_EQ(messages.texts().size(), seen);
        } else {
            // A refused date is also wiped from the field, so the dialog never keeps a date that
            // its buttons do not allow.
            EXPECT_EQ(messages.last(), "Indique o última dia do mês de Competência");
            EXPECT_EQ(d->dat->text(), TDataEdit::kEmptyText);
        }
    }
}

TEST_F(TrialBalanceDbTest, LayoutOnePrintsThreePagesAndTheStatementPageOnlyForItsCompany) {
    booksOfMay();
    auto d = dialog();
    ASSERT_TRUE(d);
    // Ticked by hand to show that the run decides this box itself: for the company name in force
    // here it comes back unticked and the fourth page is not chosen.
    d->dem->setChecked(true);
    d->todas_as_empresasClick();  // the list has no handler: nothing changes
    vkd::report::Document doc = d->runReport();
    EXPECT_FALSE(d->dem->isChecked());
    EXPECT_EQ(join(d->chosenPages()), "qr_rec_e_desp|qr_rec_e_desp2|qr_rec_e_desp3");
    EXPECT_EQ(reports(doc), std::set<int>({0, 1, 2}));
    EXPECT_EQ(texts(doc, 0, "QRBand1", "titulo"), "Mês Base:  Maio  de  2024");
    EXPECT_EQ(texts(doc, 0, "QRBand1", "empresa"), "VIAÇÃO DEMONSTRAÇÃO LTDA");
    EXPECT_EQ(empresa_atual, "001");

    // The name is padded with blanks to 40 characters, and the run must still recognise it and add
    // the fourth page.
    nome_empresa = QStringLiteral("EMPRESA TORVAL MINEO S/A").leftJustified(40);
    // Starting from the second tab shows that the run itself goes back to the first one.
    d->paginas->setCurrentIndex(1);
    d->runReport();
    EXPECT_EQ(d->paginas->currentIndex(), 0);
    EXPECT_TRUE(d->dem->isChecked());
    EXPECT_EQ(join(d->chosenPages()), "qr_rec_e_desp|qr_rec_e_desp2|qr_rec_e_desp3|qr_rec_e_desp4");

    // Through the button, into the preview.
    vkd::report::Document previewed;
    ASSERT_TRUE(whilePreview([&] { QTest::mouseClick(d->visualizar, Qt::LeftButton); },
                             [&](vkd::report::PreviewWindow& p) {
                                 // The document is copied out here because whilePreview closes the
                                 // window before it returns.
                                 previewed = p.document();
                                 p.resize(1000, 1300);
                                 p.grab().save(QDir(vkd::reports::test::outputDir()).filePath("trial-balance-preview.png"));
                             }));
    d->paginas->setCurrentIndex(0);
    EXPECT_TRUE(d->grab().save(QDir(vkd::reports::test::outputDir()).filePath("trial-balance-dialog.png")));
    d->paginas->setCurrentIndex(1);
    EXPECT_TRUE(d->grab().save(QDir(vkd::reports::test::outputDir()).filePath("trial-balance-position.png")));
    EXPECT_EQ(previewed.title, "Balancete Mensal");
    EXPECT_EQ(texts(previewed, 1, "detalhes", "C_DE"), "PASSAGENS|ALUGUEIS");
}

// A bank is listed when it has a row for the month with a balance other than zero: 002 has a zero
// balance, 003 has no row, and the other company's 001 must not mix with this one's.
TEST_F(TrialBalanceDbTest, BankPageListsTheRegistryBanksWithBalanceAndTheFirstIndicators) {
    bank("001", "001", "BANCO A");
    bank("001", "002", "BANCO B SEM SALDO");
    bank("001", "003", "BANCO C SEM LINHA");
    bank("001", "004", "BANCO D");
    bank("002", "001", "BANCO A DA OUTRA EMPRESA");
    // Deposits and transfers add, withdrawals subtract: 1000 + 100 - 50 + 25 = 1,075.00. The 999
    // on day 31 lies past the chosen date and would give 2,074.00 if it were added.
    monthRow("001", "001", 2024, 4, "1000",
             {{"S_DEP01", "100"}, {"S_SAQ30", "50"}, {"S_TRA15", "25"}, {"S_DEP31", "999"}});
    monthRow("001", "002", 2024, 4, "0");
    monthRow("001", "004", 2024, 4, "500");
    monthRow("002", "001", 2024, 4, "7777");
    // Indicators print beside the bank rows, one for each row. With two banks listed only the
    // first two appear, so the third value written here stays off the page.
    vkd::schema::insertRow(db(), "VKDINDIC",
                           {{"I_DAT", QDate(2024, 4, 30)},
                            {"I_IND1", money("1.5")},
                            {"I_IND2", money("2.25")},
                            {"I_IND3", money("3")},
                            {"I_INF1", money("0.5")},
                            {"I_INF2", money("0.75")}});
    auto d = dialog("30/04/2024");
    ASSERT_TRUE(d);
    const vkd::report::Document doc = d->runReport();
    EXPECT_EQ(texts(doc, 0, "detalhes", "B_DE"), "BANCO A|BANCO D");
    EXPECT_EQ(texts(doc, 0, "detalhes", "sd1"), "1,075.00|500.00");  // day 31 not added on 30/04
    EXPECT_EQ(texts(doc, 0, "detalhes", "ind"), "Over|CDI");
    EXPECT_EQ(texts(doc, 0, "detalhes", "indv"), "1.50|2.25");
    EXPECT_EQ(texts(doc, 0, "detalhes", "inf"), "IPC - Fipe|INPC - Ibge");
    EXPECT_EQ(texts(doc, 0, "detalhes", "infv"), "0.50|0.75");
    // The footer adds the listed banks of this company alone: 1,075.00 + 500.00.
    EXPECT_EQ(texts(doc, 0, "QRBand3", "sdt1"), "1,575.00");
    EXPECT_EQ(texts(doc, 0, "QRBand1", "titulo"), "Mês Base:  Abril  de  2024");

    // A fifth listed bank gets blanks; a day without indicators prints 0.00.
    for (const char* code : {"005", "006", "007"}) {
        bank("001", code, QStringLiteral("BANCO ") + code);
        monthRow("001", code, 2024, 4, "1");
    }
    auto again = dialog("30/04/2024");
    // Deleted after the dialog is open but before the run, so the zeros below also show that the
    // run reads the indicators itself.
    exec(QStringLiteral("DELETE FROM VKDINDIC"));
    const vkd::report::Document more = again->runReport();
    EXPECT_EQ(texts(more, 0, "detalhes", "ind"), "Over|CDI|CDB|Cambio| ");
    EXPECT_EQ(texts(more, 0, "detalhes", "indv"), "0.00|0.00|0.00|0.00| ");
}

// The detail columns are v1 to v3 for the month (percentage, real, budget) and v4 to v6 for the
// period in the same order. Percentages on the revenue page are taken of total revenue, those of
// the month on the expense page of operating expense.
TEST_F(TrialBalanceDbTest, RevenueAndExpenseRowsWithTheResultLines) {
    booksOfMay();
    auto d = dialog();
    ASSERT_TRUE(d);
    const vkd::report::Document doc = d->runReport();
    const auto& run = *d->lastRun();
    // 3000 + 500 + 100. FRETAMENTO's 500 counts here although the page does not list it, because
    // its movements of the period cancel out to zero.
    EXPECT_EQ(run.totals.receitaMes, money("3600"));
    EXPECT_EQ(run.totals.receitaPeriodo, money("5500"));
    EXPECT_EQ(run.totals.previstoMes, money("1100"));
    EXPECT_EQ(run.totals.previstoPeriodo, money("5500"));

    // Revenue: FRETAMENTO moved in the month only; the C_RE "1" row is not listed.
    EXPECT_EQ(texts(doc, 1, "detalhes", "C_DE"), "PASSAGENS|ALUGUEIS");
    EXPECT_EQ(texts(doc, 1, "detalhes", "v1"), "83.3|2.8");  // of 3600
    EXPECT_EQ(texts(doc, 1, "detalhes", "v2"), "3,000.00|100.00");
    EXPECT_EQ(texts(doc, 1, "detalhes", "v3"), "1,000.00|100.00");
    EXPECT_EQ(texts(doc, 1, "detalhes", "v4"), "90.9|9.1");  // of 5500
    EXPECT_EQ(texts(doc, 1, "detalhes", "v6"), "5,000.00|500.00");
    EXPECT_EQ(texts(doc, 1, "QRBand2", "tipo"), "Receita Operacional|Receita não Operacional");
    EXPECT_EQ(texts(doc, 1, "QRBand2", "s2"), "3,000.00|100.00");
    // The sum of the listed rows, 3,000.00 + 100.00, and so 500.00 below receitaMes, which
    // includes FRETAMENTO.
    EXPECT_EQ(texts(doc, 1, "QRBand3", "t2"), "3,100.00");
    EXPECT_EQ(texts(doc, 1, "QRBand3", "t1"), "100.0");
    EXPECT_EQ(run.operatingRevenue, figures("3000", "1000", "5000", "5000"));
    EXPECT_EQ(run.nonOperatingRevenue, figures("100", "100", "500", "500"));
    // The dialog's own fields receive the figures of the run too, not only the printed pages.
    EXPECT_EQ(d->ro[0]->Value(), money("3000"));
    EXPECT_EQ(d->rn[2]->Value(), money("500"));

    // Expense: 5110 rolls up into 5100, which prints alone; the basis is
    // the month's operating 1,200.00.
    EXPECT_EQ(texts(doc, 2, "detalhes", "C_DE"), "PESSOAL|MANUTENCAO|IMPOSTOS|INVESTIMENTOS");
    EXPECT_EQ(texts(doc, 2, "detalhes", "v2"), "800.00|400.00|70.00|30.00");
    // 800 / 1200 = 66.7 and 70 / 1200 = 5.8. The rows outside the operating group use the same
    // basis without being part of it, so the column adds up to more than 100.
    EXPECT_EQ(texts(doc, 2, "detalhes", "v1"), "66.7|33.3|5.8|2.5");
    EXPECT_EQ(texts(doc, 2, "detalhes", "v6"), "1,000.00|1,000.00|250.00|0.00");
    // The operating footer once, the closing footer after "S" and after "T".
    EXPECT_EQ(texts(doc, 2, "QRBand2", "tt2"), "1,200.00");
    EXPECT_EQ(texts(doc, 2, "QRBand2", "rro2"), "1,800.00");  // 3000 - 1200
    EXPECT_EQ(texts(doc, 2, "QRBand2", "rro6"), "3,000.00");  // 5000 - 2000
    EXPECT_EQ(texts(doc, 2, "QRBand3", "ro2"), "1,800.00|1,800.00");
    EXPECT_EQ(texts(doc, 2, "QRBand3", "a2"), "1,830.00|1,830.00");  // 3000 + 100 - 1200 - 70
    EXPECT_EQ(texts(doc, 2, "QRBand3", "b2"), "1,830.00|1,800.00");  // less 8500 once it is summed
    EXPECT_EQ(texts(doc, 2, "QRBand3", "a6"), "3,250.00|3,250.00");  // 5500 - 2000 - 250
    // Expense so far at each closing footer: 1200 + 70, then another 30 for account 8500.
    EXPECT_EQ(texts(doc, 2, "QRBand3", "t2"), "1,270.00|1,300.00");
    EXPECT_EQ(texts(doc, 2, "QRBand3", "t4"), "26.7|27.3");  // 1470 and 1500 of 5500
    // Starts from the full 3600, not from the 3,100.00 of the listed rows: 3600 - 1270 = 2,330.00,
    // then 3600 - 1300 = 2,300.00.
    EXPECT_EQ(texts(doc, 2, "QRBand3", "r2"), "2,330.00|2,300.00");  // 3600 - overall
    EXPECT_EQ(texts(doc, 2, "QRBand3", "r1"), "64.7|63.9");
    // Differs from rro2, which subtracts the same 1200 from the listed operating revenue of 3000.
    EXPECT_EQ(run.s1, money("2400"));  // 3600 - 1200
    EXPECT_EQ(d->s1->Value(), money("2400"));
}

// The option swaps the selection in the rows and in the totals alike: the account left out of the
// normal run is now the only one, and receitaMes is its 50 instead of 3600.
TEST_F(TrialBalanceDbTest, NotIssuedListsAndSumsTheOtherAccounts) {
    booksOfMay();
    auto d = dialog();
    ASSERT_TRUE(d);
    d->e_nao->setChecked(true);
    const vkd::report::Document doc = d->runReport();
    EXPECT_EQ(texts(doc, 1, "detalhes", "C_DE"), "RECEITA FORA DO RESUMO");
    EXPECT_EQ(d->lastRun()->totals.receitaMes, money("50"));
}

TEST_F(TrialBalanceDbTest, OperatingExpenseOnlyStillLeavesS1AndRunsDoNotCarryOver) {
    booksOfMay();
    auto d = dialog();
    ASSERT_TRUE(d);
    // The first run must leave a non-operating figure behind; otherwise the zeros after the second
    // run would prove nothing.
    d->runReport();
    EXPECT_FALSE(d->lastRun()->nonOperatingRevenue.isZero());

    // A second run on other books: no non-operating revenue, no expense
    // outside "N". Nothing of the first run shows.
    exec(QStringLiteral("DELETE FROM VKDCAIXA WHERE M_CON IN ('0201', '7300', '8500')"));
    // 0201 stays in the chart, so its revenue group still prints a footer. 7300 and 8500 leave the
    // chart as well, which removes the groups that bring up the closing footer.
    exec(QStringLiteral("DELETE FROM VKDCONTA WHERE C_CO IN ('7300', '8500')"));
    const vkd::report::Document doc = d->runReport();
    const auto& run = *d->lastRun();
    EXPECT_TRUE(run.nonOperatingRevenue.isZero());
    EXPECT_EQ(d->rn[0]->Value(), Money());
    // ALUGUEIS no longer moves: its group's footer shows zeros, and hands them on.
    EXPECT_EQ(texts(doc, 1, "QRBand2", "s2"), "3,000.00|0.00");
    EXPECT_EQ(texts(doc, 2, "QRBand3", "a2"), "");
    EXPECT_EQ(texts(doc, 2, "QRBand2", "tt2"), "1,200.00");
    // 3000 + 500: the unlisted FRETAMENTO still counts, as it does in s1 below.
    EXPECT_EQ(run.totals.receitaMes, money("3500"));
    EXPECT_EQ(run.s1, money("2300"));  // 3500 - 1200, with no closing footer
    EXPECT_EQ(d->s1->Value(), money("2300"));
}

TEST_F(TrialBalanceDbTest, AnEditedStartLimitsTheRealButNotTheBudget) {
    booksOfMay();
    auto d = dialog();
    ASSERT_TRUE(d);
    // Typed after dialog() has set the competence date, because accepting that date fills this
    // field with 1 January and would overwrite an earlier edit.
    typeInto(d->dat1, "01/03/2024");
    const vkd::report::Document doc = d->runReport();
    // FRETAMENTO's February is left out, so it now prints; so is SALARIOS'
    // January. The budgets still run from January.
    EXPECT_EQ(texts(doc, 1, "detalhes", "C_DE"), "PASSAGENS|FRETAMENTO|ALUGUEIS");
    EXPECT_EQ(texts(doc, 1, "detalhes", "v5"), "5,000.00|500.00|500.00");
    // v6 is the budget and matches a run from January, while v5 above is the real figure cut at 1
    // March.
    EXPECT_EQ(texts(doc, 1, "detalhes", "v6"), "5,000.00|0.00|500.00");
    EXPECT_EQ(texts(doc, 2, "detalhes", "v5"), "800.00|400.00|70.00|30.00");
    EXPECT_EQ(texts(doc, 2, "detalhes", "v6"), "1,000.00|1,000.00|250.00|0.00");
}

// 51990 shares the prefix 51 with 51000, so its 100 joins the 20 booked on 51000 itself and it
// gets no row of its own.
TEST_F(TrialBalanceDbTest, SyntheticRowsRollUpTheirPrefixAlsoInFiveDigitCharts) {
    chart("51000", "PESSOAL", "3", "N");
    chart("51990", "OUTROS", "3", "N");
    chart("62000", "GERAIS", "3", "N");
    move("10/05/2024", "51990", "100");
    move("11/05/2024", "51000", "20");
    move("12/05/2024", "62000", "80");
    auto d = dialog();
    ASSERT_TRUE(d);
    const vkd::report::Document doc = d->runReport();
    EXPECT_EQ(texts(doc, 2, "detalhes", "C_DE"), "PESSOAL|GERAIS");
    EXPECT_EQ(texts(doc, 2, "detalhes", "v2"), "120.00|80.00");
    EXPECT_EQ(texts(doc, 2, "detalhes", "v1"), "60.0|40.0");  // basis 200, 51990 in it
}

TEST_F(TrialBalanceDbTest, AFiveDigitChartCountsEachMovementOnce) {
    chart("51000", "PESSOAL", "3", "N");
    chart("51001", "SALARIOS", "3", "N");
    move("10/05/2024", "51001", "100");
    auto d = dialog();
    ASSERT_TRUE(d);
    const vkd::report::Document doc = d->runReport();
    EXPECT_EQ(texts(doc, 2, "detalhes", "C_DE"), "PESSOAL");
    EXPECT_EQ(texts(doc, 2, "detalhes", "v2"), "100.00");
    EXPECT_EQ(texts(doc, 2, "QRBand2", "tt2"), "100.00");
}

// With transfers in the books, the page sums and the totals must come from the same accounts. The
// 100.0 percentages show that no transfer amount slipped into either basis.
TEST_F(TrialBalanceDbTest, TransfersAreOnNoLineAndThePageFiguresAgree) {
    booksWithTransfers();
    auto d = dialog();
    ASSERT_TRUE(d);
    const vkd::report::Document doc = d->runReport();
    const auto& run = *d->lastRun();
    EXPECT_EQ(texts(doc, 1, "detalhes", "C_DE"), "PASSAGENS");
    EXPECT_EQ(texts(doc, 1, "detalhes", "v1"), "100.0");
    EXPECT_EQ(texts(doc, 1, "QRBand2", "tipo"), "Receita Operacional");
    EXPECT_EQ(texts(doc, 1, "QRBand2", "s2"), "1,000.00");
    EXPECT_EQ(texts(doc, 1, "QRBand3", "t2"), "1,000.00");
    EXPECT_EQ(run.totals.receitaMes, money("1000"));
    EXPECT_EQ(run.operatingRevenue.monthReal, run.totals.receitaMes);
    EXPECT_EQ(texts(doc, 2, "detalhes", "C_DE"), "PESSOAL");
    EXPECT_EQ(texts(doc, 2, "detalhes", "v1"), "100.0");
    EXPECT_EQ(texts(doc, 2, "QRBand2", "tt2"), "300.00");
    EXPECT_EQ(texts(doc, 2, "QRBand2", "rro2"), "700.00");
    // 1000 - 300, equal to rro2 because there is no other revenue in these books.
    EXPECT_EQ(run.s1, money("700"));
}

TEST_F(TrialBalanceDbTest, AnAccountWithoutTypeIsRevenue) {
    booksOfMay();
    chart("0105", "SEM TIPO", "1", "");
    // chart() was given an empty text as type; the update makes the column a real NULL, which is
    // the case under test.
    exec(QStringLiteral("UPDATE VKDCONTA SET C_TIPO = NULL WHERE C_CO = '0105'"));
    move("21/05/2024", "0105", "400");
    auto d = dialog();
    ASSERT_TRUE(d);
    const vkd::report::Document doc = d->runReport();
    const auto& run = *d->lastRun();
    EXPECT_EQ(run.totals.receitaMes, money("4000"));  // 3600 + 400
    // Last, in the non-operating bucket with ALUGUEIS.
    EXPECT_EQ(texts(doc, 1, "detalhes", "C_DE"), "PASSAGENS|ALUGUEIS|SEM TIPO");
    // The new account enlarges the basis for the other rows: 3000 / 4000 = 75.0, 100 / 4000 = 2.5
    // and 400 / 4000 = 10.0.
    EXPECT_EQ(texts(doc, 1, "detalhes", "v1"), "75.0|2.5|10.0");
    EXPECT_EQ(texts(doc, 1, "QRBand2", "tipo"), "Receita Operacional|Receita não Operacional|Receita não Operacional");
    // The account without type closes a group of its own, but the bucket runs on: its footer shows
    // 100 + 400, not 400 alone.
    EXPECT_EQ(texts(doc, 1, "QRBand2", "s2"), "3,000.00|100.00|500.00");
    EXPECT_EQ(run.nonOperatingRevenue.monthReal, money("500"));
}

// Guards against a query for each account or month: the number of statements may depend on the
// layout, but not on the amount of data.
TEST_F(TrialBalanceDbTest, ARunReadsAsManyStatementsHoweverManyAccountsMoved) {
    booksOfMay();
    auto d = dialog();
    ASSERT_TRUE(d);
    vkd::report::Document doc;
    // Returns the statements used by one run, as a difference because the counter keeps growing,
    // and leaves the document in `doc` for the checks that follow.
    auto statementsOf = [&](int layout) {
        d->lay->setCurrentIndex(layout);
        const quint64 before = db().statementsRun();
        doc = d->runReport();
        return db().statementsRun() - before;
    };
    // Baselines taken before the extra accounts exist, one for each layout.
    const quint64 layout1 = statementsOf(0), layout2019 = statementsOf(2);
    // Twelve analytic accounts under MANUTENCAO, each moving in every month
    // of the year, in this company and another.
    for (int i = 1; i <= 12; ++i) {
        const QString code = QStringLiteral("52%1").arg(i, 2, 10, QLatin1Char('0'));
        chart(code, QStringLiteral("OFICINA %1").arg(i), "3", "N");
        for (int month = 1; month <= 12; ++month) {
            const QByteArray date = QStringLiteral("03/%1/2024").arg(month, 2, 10, QLatin1Char('0')).toLatin1();
            move(date.constData(), code, "10");
            // Another company's movements on the same codes; if they were counted, MANUTENCAO
            // would show 532.00 for the month instead of 520.00.
            move(date.constData(), code, "1", "002");
        }
    }
    EXPECT_EQ(statementsOf(0), layout1);
    EXPECT_EQ(texts(doc, 2, "detalhes", "C_DE"), "PESSOAL|MANUTENCAO|IMPOSTOS|INVESTIMENTOS");
    EXPECT_EQ(texts(doc, 2, "detalhes", "v2"), "800.00|520.00|70.00|30.00");    // 400 + 12 x 10
    // Only January to May count for the period, five of the twelve months written.
    EXPECT_EQ(texts(doc, 2, "detalhes", "v5"), "1,000.00|1,000.00|70.00|30.00");  // 400 + 12 x 5 x 10
    EXPECT_EQ(statementsOf(2), layout2019);
}

// Month and period are separate ranges: the month comes from `date` and stays May, while the
// period follows its own two ends and need not contain it.
TEST_F(TrialBalanceDbTest, OneReaderGivesTheSumsOfTheRangesItIsAskedFor) {
    booksOfMay();
    const struct {
        const char* from;
        const char* to;
        const char* passagens;   // month | period of 0101
        const char* fretamento;  // 0102
        const char* alugueis;    // 0201
        const char* revenue;
        const char* expensePeriod;
    } cases[] = {
        {"01/01/2024", "31/05/2024", "3000|5000", "500|0", "100|500", "3600|5500", "1500"},
        // Ending before the month: April, between the two, adds to neither.
        {"01/01/2024", "31/03/2024", "3000|2000", "500|-500", "100|0", "3600|1500", "200"},
        {"01/03/2024", "31/05/2024", "3000|5000", "500|500", "100|500", "3600|6000", "1300"},
    };
    // One reader for every case: each asks for its own ranges.
    const TrialBalanceReads reads(db());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        TrialBalanceOptions o;
        o.company = QStringLiteral("001");
        o.date = QDate(2024, 5, 31);
        o.periodFrom = QDate::fromString(QString::fromLatin1(c.from), QStringLiteral("dd/MM/yyyy"));
        o.periodTo = QDate::fromString(QString::fromLatin1(c.to), QStringLiteral("dd/MM/yyyy"));
        // Keyed by account code. In the first case 0102 gives 500|0, since the earlier -500
        // cancels May's 500; ending in March leaves -500, and starting in March leaves 500.
        const QHash<QString, RealSums> sums = reads.sumsPerAccount(o);
        auto shown = [](const RealSums& r) { return (r.month.toPlainString(0) + u'|' + r.period.toPlainString(0)).toStdString(); };
        EXPECT_EQ(shown(sums.value(QStringLiteral("0101"))), c.passagens);
        EXPECT_EQ(shown(sums.value(QStringLiteral("0102"))), c.fretamento);
        EXPECT_EQ(shown(sums.value(QStringLiteral("0201"))), c.alugueis);
        // Tested with contains() because value() returns a default entry for a missing code and
        // would hide the difference.
        EXPECT_FALSE(sums.contains(QStringLiteral("0103")));  // outside the cash summary
        EXPECT_EQ(shown(reads.revenueTotals(o)), c.revenue);
        // The first case is 200 from before March plus May's 1300, so the second case keeps the
        // 200 and the third the 1300.
        EXPECT_EQ(reads.expenseTotal(o), money(c.expensePeriod));
        // The basis follows the month of `date`, so it is the same for each period.
        EXPECT_EQ(reads.expenseBasis(o), money("1200"));  // May's 5110 and 5200
    }
}

TEST_F(TrialBalanceDbTest, ConciliatedBalanceFollowsEveryEditAlsoWhileTyping) {
    auto d = open<Trec_e_desp>("rec_e_desp");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->psaldo1->Value(), Money());
    EXPECT_EQ(d->pa[0]->text(), "Receita no mês");
    EXPECT_FALSE(d->r[3]->isVisibleTo(d.get()));
    typeInto(d->psaldo1, "1000");
    typeInto(d->nr[0], "100");
    typeInto(d->nr[3], "50");
    typeInto(d->r[1], "30");
    // The `nr` entries are subtracted and the `r` entries added: 1000 - 100 - 50 + 30 = 880.
    EXPECT_EQ(d->psaldo2->Value(), money("880"));
    vkd::ui::returnFocus(d->r[0]);
    // Typed without the closing Tab of typeInto, so the balance has to follow the keystrokes
    // themselves: 880 + 20 = 900.
    QTest::keyClicks(d->r[0], "20");  // not left yet
    EXPECT_EQ(d->psaldo2->Value(), money("900"));
}

}  // namespace
