// The day's transfers from the ticket-office summary: the proposal, posting
// all of them in one transaction (a failure leaves none), showing what was
// posted instead of the proposal, and removing all of them.

#include "TreasuryFormFixture.h"

#include "ledger/LedgerTexts.h"
#include "platform/grid/StringGrid.h"
#include "shell/Data.h"
#include "treasury/transf_multiplas.h"

#include <QPushButton>

namespace {

using namespace vkd::test;
using vkd::ledger::ColumnFamily;

const QDate kMarch5(2024, 3, 5);

class MultipleTransfers : public TreasuryFormTest {
protected:
    void SetUp() override {
        TreasuryFormTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        form = std::make_unique<TT_transf_multiplas>();
        showActive(*form);
    }
    void TearDown() override {
        form.reset();
        TreasuryFormTest::TearDown();
    }

    void summary(const char* office, const char* card1, const char* card2, const char* transportCard,
                 const char* requisition) {
        row("BIL_RESUMO_BILHETERIA", {{"BP_EMP", "001"}, {"BP_DAT", kMarch5}, {"BP_BIL", office},
                                      {"BP_D_CAR1", money(card1)}, {"BP_D_CAR2", money(card2)},
                                      {"BP_D_VLR3", money(transportCard)}, {"BP_D_VLR7", money(requisition)}});
    }
    QStringList gridRows() const {
        QStringList rows;
        for (int r = 1; r < form->Lanca->rowCount(); ++r) {
            if (form->Lanca->cell(0, r).isEmpty()) continue;
            QStringList cells;
            for (int c = 0; c < 4; ++c) cells << form->Lanca->cell(c, r);
            rows << cells.join('|');
        }
        return rows;
    }
    bool offers(bool incluir, bool excluir) const {
        return form->Incluir->isEnabled() == incluir && form->Excluir->isEnabled() == excluir;
    }

    std::unique_ptr<TT_transf_multiplas> form;
};

TEST_F(MultipleTransfers, TheSummaryProposesTheDaysTransfersWhichPostAndComeBackTogether) {
    summary("000003", "100", "50.005", "0", "20");
    summary("000005", "0", "0", "-3", "0");  // nothing above 0
    typeDate(form->ddig, kMarch5);
    EXPECT_EQ(gridRows(), (QStringList{"010  BANCO 010|101  BANCO 101|010_101|150.01",
                                       "012  BANCO 012|101  BANCO 101|012_101|20.00"}));
    ASSERT_TRUE(offers(true, false));

    click(form->Incluir);
    EXPECT_EQ(messages->texts(), QStringList{kConfirmInclude});
    // The amount the grid shows, not the summary's 1/10,000.
    EXPECT_EQ(dayValue("010", ColumnFamily::TRA, 5), money("150.01"));
    EXPECT_EQ(dayValue("012", ColumnFamily::TRA, 5), money("20"));
    EXPECT_EQ(dayValue("101", ColumnFamily::TRA, 5), money("-170.01"));
    EXPECT_EQ(countRows("VKDTRANS"), 2);
    EXPECT_EQ(countRows("VKDCAIXA", "M_DOC IN ('T_010_101', 'T_012_101')"), 4);
    EXPECT_EQ(readText("SELECT T_DES FROM VKDTRANS WHERE T_BAD = '010'"), "Cartão de Crédito");
    EXPECT_EQ(readText("SELECT G_COM FROM CTBPARA2 WHERE C_COD = '001'"), "05/03/2024");
    EXPECT_TRUE(gridRows().isEmpty());

    // Posted: the day shows what VKDTRANS holds, whatever the summary says now.
    exec("UPDATE BIL_RESUMO_BILHETERIA SET BP_D_VLR3 = 99");
    messages->clear();
    typeDate(form->ddig, kMarch5);
    EXPECT_EQ(gridRows().size(), 2);
    ASSERT_TRUE(offers(false, true));
    click(form->Excluir);
    EXPECT_EQ(messages->texts(), QStringList{kConfirmDelete});
    EXPECT_EQ(countRows("VKDTRANS") + countRows("VKDCAIXA"), 0);
    for (const char* bank : {"010", "012", "101"}) EXPECT_EQ(dayValue(bank, ColumnFamily::TRA, 5), money("0")) << bank;
}

// The summary's money columns keep 1/10,000 (NUMERIC(18,4)); each transfer
// posts its row's figure to the cent, and the paying bank gives their sum.
TEST_F(MultipleTransfers, EachTransferPostsTheFigureItsRowShows) {
    summary("000003", "33.3333", "0", "0.0040", "66.6667");
    typeDate(form->ddig, kMarch5);
    // The transport card's 0.0040 shows as 0.00: no transfer of nothing.
    EXPECT_EQ(gridRows(), (QStringList{"010  BANCO 010|101  BANCO 101|010_101|33.33",
                                       "012  BANCO 012|101  BANCO 101|012_101|66.67"}));
    click(form->Incluir);
    EXPECT_EQ(messages->texts(), QStringList{kConfirmInclude});
    EXPECT_EQ(dayValue("010", ColumnFamily::TRA, 5), money("33.33"));
    EXPECT_EQ(dayValue("012", ColumnFamily::TRA, 5), money("66.67"));
    EXPECT_EQ(dayValue("101", ColumnFamily::TRA, 5), money("-100.00"));
    EXPECT_EQ(countRows("VKDTRANS", "T_BAD = '010' AND T_VAL = :V", {{"V", money("33.33")}}), 1);
    EXPECT_EQ(countRows("VKDTRANS", "T_BAD = '012' AND T_VAL = :V", {{"V", money("66.67")}}), 1);
    EXPECT_EQ(countRows("VKDCAIXA", "M_DOC = 'T_010_101' AND M_VAL = :V", {{"V", money("33.33")}}), 2);
    EXPECT_EQ(countRows("VKDCAIXA", "M_DOC = 'T_012_101' AND M_VAL = :V", {{"V", money("66.67")}}), 2);

    // Shown again as posted, and taken back to nothing.
    messages->clear();
    typeDate(form->ddig, kMarch5);
    EXPECT_EQ(gridRows(), (QStringList{"010  BANCO 010|101  BANCO 101|010_101|33.33",
                                       "012  BANCO 012|101  BANCO 101|012_101|66.67"}));
    click(form->Excluir);
    for (const char* bank : {"010", "012", "101"}) EXPECT_EQ(dayValue(bank, ColumnFamily::TRA, 5), money("0")) << bank;
    EXPECT_EQ(countRows("VKDTRANS") + countRows("VKDCAIXA"), 0);
}

TEST_F(MultipleTransfers, AFailureInTheThirdRowLeavesNoRowPosted) {
    summary("000002", "10", "0", "11", "12");
    typeDate(form->ddig, kMarch5);
    ASSERT_EQ(gridRows().size(), 3);
    // The third transfer's receiving movement is booked already.
    exec("INSERT INTO VKDCAIXA (M_EMP, M_DAT, M_BAN, M_CON, M_DOC, M_DES, M_VAL, M_FOR, M_STA, M_VKD, M_CHE, M_PAR, "
         "M_INTEG) VALUES ('001', :D, '012', '000T', 'T_012_100', 'X', 1, '', '0', '', '', 0, 'N')",
         {{"D", kMarch5}});
    click(form->Incluir);
    EXPECT_EQ(messages->texts().size(), 2);  // the question and the server's refusal
    EXPECT_EQ(countRows("VKDTRANS"), 0);
    EXPECT_EQ(countRows("VKDCAIXA"), 1);
    EXPECT_EQ(countRows("VKDSALDO"), 0);
    EXPECT_EQ(readText("SELECT G_COM FROM CTBPARA2 WHERE C_COD = '001'"), "20/03/2024");
    // The form keeps the proposal, so the user can post it once the cause is gone.
    EXPECT_EQ(gridRows().size(), 3);
    EXPECT_TRUE(offers(true, false));
}

TEST_F(MultipleTransfers, KindsWithoutARegisteredBankOrWithoutSalesProposeNothing) {
    exec("DELETE FROM VKDBANCO WHERE B_CO = '011'");
    summary("000002", "0", "0", "11", "0");
    typeDate(form->ddig, kMarch5);
    EXPECT_TRUE(gridRows().isEmpty());
    EXPECT_TRUE(offers(false, false));
    // A date of a month not open is cleared.
    typeDate(form->ddig, QDate(2024, 4, 5));
    EXPECT_EQ(messages->texts(), QStringList{vkd::ledger::texts::mesNaoAberto});
    EXPECT_EQ(form->ddig->text(), "  /  /    ");
}

}  // namespace
