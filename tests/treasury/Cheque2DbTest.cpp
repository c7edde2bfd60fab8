// The cheque look-up: the cheques of one bank of the current company, in
// the order of the clicked title, within the period typed; the payment
// cheque's bank handed over and the chosen number recalled there.

#include "TreasuryFormFixture.h"

#include "shell/CharEdit.h"
#include "shell/Data.h"
#include "shell/FormRegistry.h"
#include "treasury/Cheque.h"
#include "treasury/Cheque2.h"
#include "treasury/FormParts.h"
#include "treasury/TreasuryTexts.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace {

using namespace vkd::test;

// Fills the register with three cheques of company 001 and bank 001, plus one of another bank and
// one of another company that must stay out of every list.
class ChequeLookup : public TreasuryFormTest {
protected:
    void SetUp() override {
        TreasuryFormTest::SetUp();
        // A skip or fatal failure in the base SetUp only ends that function, so it has to be
        // tested here before rows are written.
        if (IsSkipped() || HasFatalFailure()) return;
        cheque("001", "001", "000012", "300.00", "CARLOS", QDate(2024, 3, 4));
        // Cancelled with "1", yet the lists below still expect it.
        cheque("001", "001", "000010", "50.00", "BEATRIZ", QDate(2024, 3, 9), "1");
        cheque("001", "001", "000011", "120.00", "ANA", QDate(2024, 2, 27));
        cheque("001", "002", "000013", "10.00", "OUTRO BANCO", QDate(2024, 3, 4));
        cheque("002", "001", "000014", "10.00", "OUTRA EMPRESA", QDate(2024, 3, 4));
        // The form comes from the registry and the fixture never deletes it; the pointer is only
        // borrowed.
        lookup = vkd::shell::FormRegistry::instance().get<TT_cheque2>("T_cheque2");
        ASSERT_TRUE(lookup);
    }
    void cheque(const char* company, const char* bank, const char* number, const char* value, const char* payee,
                const QDate& issued, const char* cancelled = "N") {
        row("VKDCHEQU", {{"C_EM", company}, {"C_BA", bank}, {"C_NU", number}, {"C_VA", money(value)},
                         {"C_FA", payee}, {"C_DE", issued}, {"C_CA", cancelled}, {"C_CO", "N"}, {"C_CD", "N"}});
    }
    // Reads one grid column from top to bottom; trimming keeps padding out of the comparisons.
    QStringList column(int c) const {
        QStringList out;
        for (int r = 0; r < lookup->model().rows(); ++r) out << lookup->model().cellText(r, c).trimmed();
        return out;
    }

    TT_cheque2* lookup = nullptr;
};

TEST_F(ChequeLookup, ListsOneBankInTheClickedOrderWithinThePeriod) {
    // Set before the form is shown: with "Z" the look-up opens without a bank, while "A" in the
    // next test brings over the payment cheque's.
    origem_consulta = "Z";
    showActive(*lookup);
    EXPECT_EQ(lookup->model().rows(), 0);  // nothing before a bank
    EXPECT_FALSE(lookup->BitBtn1->isEnabled());

    typeInto(lookup->banco, "001");
    EXPECT_EQ(lookup->des_banco->text(), "BANCO 001");
    EXPECT_EQ(column(TT_cheque2::CHEQUE), (QStringList{"000010", "000011", "000012"}));
    EXPECT_TRUE(lookup->BitBtn1->isEnabled());
    // By value 50, 120, 300, which as text would put 120 first; by payee ANA, BEATRIZ, CARLOS; by
    // issue date 27/02, 04/03, 09/03.
    const struct {
        int column;
        QStringList numbers;
    } orders[] = {
        {TT_cheque2::VALOR, {"000010", "000011", "000012"}},
        {TT_cheque2::FAVORECIDO, {"000011", "000010", "000012"}},
        {TT_cheque2::EMISSAO, {"000011", "000012", "000010"}},
    };
    for (const auto& o : orders) {
        lookup->DBGrid1TitleClick(o.column);
        EXPECT_EQ(column(TT_cheque2::CHEQUE), o.numbers) << o.column;
    }
    // Still in issue order, so the first row is 000011 and must show its own value.
    EXPECT_EQ(column(TT_cheque2::VALOR).value(0), "120.00");

    // The start date alone drops 000011 of 27/02. The list is back in number order: issue order
    // would put 000012 first.
    typeDate(lookup->dat1, QDate(2024, 3, 1));
    EXPECT_EQ(column(TT_cheque2::CHEQUE), (QStringList{"000010", "000012"}));
    typeDate(lookup->dat2, QDate(2024, 3, 5));
    EXPECT_EQ(column(TT_cheque2::CHEQUE), (QStringList{"000012"}));

    // An unknown bank empties both the field and the list, so the earlier bank's cheques don't
    // linger.
    typeInto(lookup->banco, "999");
    EXPECT_TRUE(messages->saw(vkd::treasury::texts::bancoNaoEncontrado));
    EXPECT_TRUE(lookup->banco->text().trimmed().isEmpty());
    EXPECT_EQ(lookup->model().rows(), 0);

    click(lookup->Limpar);
    EXPECT_FALSE(vkd::treasury::dateOf(lookup->dat1).isValid());
    lookup->close();
}

TEST_F(ChequeLookup, ThePaymentChequesBankIsListedAndTheChosenNumberRecalledThere) {
    auto* form = vkd::shell::FormRegistry::instance().get<TT_cheque>("T_cheque");
    ASSERT_TRUE(form);
    showActive(*form);
    // The bank must be typed before the look-up opens, as it is picked up on showing.
    typeInto(form->Ecodi, "001");
    origem_consulta = "A";
    showActive(*lookup);
    EXPECT_EQ(lookup->banco->text().trimmed(), "001");
    EXPECT_EQ(lookup->des_banco->text(), "BANCO 001");
    ASSERT_EQ(lookup->model().rows(), 3);
    // Row 2 in number order is 000012; the row count asserted above keeps this index valid.
    lookup->DBGrid1->setCurrentIndex(lookup->model().index(2, 0));
    click(lookup->BitBtn1);
    EXPECT_EQ(form->ncheque->text(), "000012");
    EXPECT_TRUE(form->Excluir->isEnabled());
    // Closing forgets the bank for the next caller.
    EXPECT_TRUE(lookup->banco->text().trimmed().isEmpty());
}

}  // namespace
