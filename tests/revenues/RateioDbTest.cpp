// The day's apportionment dialog: the day's totals per kind of line, the
// proposed shares, typed percentages, and the report it prints.

#include "RevenueFixture.h"

#include "revenues/RevenueTexts.h"
#include "revenues/qr_rateio.h"
#include "revenues/rateio.h"
#include "shell/CurrencyEdit.h"

namespace {

using namespace vkd::test;
using vkd::Money;
namespace texts = vkd::revenues::texts;

// Each test starts with section S1 and an open form, then adds its own lines and revenue. Typing
// the date comes last, because that is when the form reads the day's rows and works out the
// totals.
class Apportionment : public RevenueTest {
protected:
    void SetUp() override {
        RevenueTest::SetUp();
        // A skip or fatal failure in the base SetUp only ends that function, so it has to be
        // checked here before rows are written or the form is built.
        if (IsSkipped() || HasFatalFailure()) return;
        row("RECSECAO", {{"S_COD", "S1"}});
        form = std::make_unique<TT_rateio>();
        showActive(*form);
        messages->clear();
    }
    void TearDown() override {
        // The form must go before the base class tears down what it was opened on.
        form.reset();
        RevenueTest::TearDown();
    }
    void line(const char* code, const char* authority, const char* section = "S1") {
        row("RECLINHA", {{"L_EMP", "001"}, {"L_COD", code}, {"L_LIS", 0}, {"L_OFI", "0104"},
                         {"L_ORG", authority}, {"L_SE1", section}});
    }
    // Kind 0 adds to the cash of the line, kind 1 is taken off it, and kind 2 is totalled apart.
    // The default day matches the day(4) the tests type.
    void revenue(const char* lineCode, int kind, const char* value, int d = 4) {
        row("RECRECEI", {{"R_EMP", "001"}, {"R_DAF", day(d)}, {"R_LIN", lineCode}, {"R_TIP", kind}, {"R_VLR", money(value)}});
    }
    std::unique_ptr<TT_rateio> form;
};

TEST_F(Apportionment, TheDaysRevenueIsSplitByKindOfLine) {
    line("201", "Estado (DETRO)");
    line("101", "Municipio do Rio");
    line("102", "Municipio do Rio", "S9");  // no such section: not counted
    revenue("201", 0, "350.00");
    revenue("201", 1, "50.00");
    revenue("201", 2, "200.00");
    revenue("101", 0, "700.00");
    revenue("101", 2, "600.00");
    revenue("102", 0, "5000.00");
    revenue("101", 0, "999.00", 5);  // another day
    typeDate(form->dat, day(4));
    // 350 less the 50 of kind 1. The 200 of kind 2 shows up in inter2 instead.
    EXPECT_EQ(form->inter1->Value(), money("300"));
    EXPECT_EQ(form->munic1->Value(), money("700"));
    EXPECT_EQ(form->inter2->Value(), money("200"));
    EXPECT_EQ(form->munic2->Value(), money("600"));
    EXPECT_EQ(form->tot->Value(), money("1000"));
    EXPECT_EQ(form->vte->Value(), money("800"));
    // Each pair of percentages is taken on its own total: 300 of 1000 is 30, while per1a is 200 of
    // 800, or 25.
    EXPECT_EQ(form->per1->Value(), money("30.00"));
    EXPECT_EQ(form->per2->Value(), money("70.00"));
    EXPECT_EQ(form->per1a->Value(), money("25.00"));
    EXPECT_EQ(form->per2a->Value(), money("75.00"));
    EXPECT_EQ(form->val1->Value(), money("300"));
    EXPECT_EQ(form->val2->Value(), money("700"));
    // val5 and val6 join both totals for each kind of line: 300 + 200 and 700 + 600.
    EXPECT_EQ(form->val5->Value(), money("500"));
    EXPECT_EQ(form->val6->Value(), money("1300"));

    // A new total and percentage recompute the split.
    typeInto(form->tot, "1000,55");
    // The second share is worked out first and loses its cents: 57.14% of 1000.55 is 571.714,
    // which becomes 571.00. The first share is the remainder, 429.55, and not 42.86% of the total
    // (428.84), so the two always add up to it.
    typeInto(form->per1, "42,86");
    EXPECT_EQ(form->val1->Value(), money("429.55"));
    EXPECT_EQ(form->val2->Value(), money("571.00"));

    const std::unique_ptr<Tqr_rateio> report = form->buildReport();
    EXPECT_EQ(report->Relat.element("cabec").text(), "Relatório Diário da Receita - competência 04/03/2024");
    EXPECT_EQ(report->Relat.element("dat2").text(), "04/03/2024");
    // The report takes the recomputed split, not the one first proposed. Amounts are typed with a
    // decimal comma but printed with a decimal point.
    EXPECT_EQ(report->Relat.element("v1").text(), "429.55");
    EXPECT_EQ(report->Relat.element("v3").text(), "1,000.55");
    EXPECT_EQ(report->Relat.element("v6").text(), "800.00");
}

TEST_F(Apportionment, OnlyMunicipalLinesTakeTheWholeAndTypedPercentagesStayWithinRange) {
    line("101", "Municipio do Rio");
    revenue("101", 0, "1000.55");
    typeDate(form->dat, day(4));
    EXPECT_EQ(form->per1->Value(), Money());
    EXPECT_EQ(form->per2->Value(), money("100"));
    EXPECT_EQ(form->val2->Value(), money("1000"));
    // The cents land in the first share even when its percentage is zero, since it takes whatever
    // the whole-number second share leaves.
    EXPECT_EQ(form->val1->Value(), money("0.55"));

    typeInto(form->per1, "150");
    EXPECT_TRUE(messages->saw(texts::percentualInvalido));
    // After the warning the field is set to 100 rather than back to its earlier value of 0, and
    // the split follows: the second share drops to zero and the first takes everything, cents
    // included.
    EXPECT_EQ(form->per1->Value(), money("100"));
    EXPECT_EQ(form->val2->Value(), Money());
    EXPECT_EQ(form->val1->Value(), money("1000.55"));
}

TEST_F(Apportionment, ControlsAreDeductedOnlyAtVelra) {
    line("201", "Estado (DETRO)");
    revenue("201", 0, "300.00");
    row("CONTROLE", {{"C_EMP", "001"}, {"C_LIN", "201"}, {"C_DAT", day(4)}, {"C_VAL", money("100.00")}});
    typeDate(form->dat, day(4));
    EXPECT_EQ(form->inter1->Value(), money("300"));
    nome_empresa = QString("EXPRESSO VELRA").leftJustified(40);
    // Changing the company name recomputes nothing by itself. Entering the same date again reads
    // the day once more, and now the control of 100 comes off the 300.
    typeDate(form->dat, day(4));
    EXPECT_EQ(form->inter1->Value(), money("200"));
}

}  // namespace
