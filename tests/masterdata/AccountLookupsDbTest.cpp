// The module-account, accounting-account and plan look-ups.

#include "MasterdataFixture.h"
#include "masterdata/C_conta.h"
#include "masterdata/Contas2.h"
#include "masterdata/con_plano.h"
#include "platform/ui/MaskedEdit.h"

#include <QComboBox>
#include <QFont>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace {

using namespace vkd::test;
using vkd::masterdata::LookupCallers;
using vkd::masterdata::LookupForm;
using vkd::masterdata::LookupModel;

class AccountLookups : public MasterdataTest {
protected:
    void SetUp() override {
        MasterdataTest::SetUp();
        // A skip or a failed assertion in the base SetUp ends only that function, so both are
        // tested before any row is written.
        if (IsSkipped() || HasFatalFailure()) return;
        account("0101", "RECEITA DE PASSAGENS", "1", "A");
        account("0201", "RENDIMENTOS", "2", "A");
        account("0300", "DESPESAS", "3", "S");
        account("0301", "DIESEL", "3", "A");
        account("0302", "D'AGUA E ESGOTO", "3", "A");
        account("0303", "D_AGUA REUSO", "3", "A");
        account("0304", "100% RECICLADO", "3", "A");
        // These three codes are the pseudo-accounts: they are in the table but must never be
        // listed, which leaves seven of the ten accounts.
        account("000T", "DE TRANSFERENCIA RECEBIDA", "1", "A");
        account("999T", "DE TRANSFERENCIA PAGA", "3", "A");
        account("999C", "CHEQUE SEM DOCUMENTO", "3", "A");
        // Plan 002 is inserted before plan 001, so a look-up that simply took the first
        // association stored would show the wrong pair of accounts.
        assoc("0301", "002", "2010", "4010");
        assoc("0301", "001", "2101", "4101");
        row("CTBPLANO", {{"PC_CO", "001"}, {"PC_DE", "PLANO PADRÃO"}});
        row("CTBPLANO", {{"PC_CO", "002"}, {"PC_DE", "PLANO GERENCIAL"}});
        // Carries "1" in C_LA and is left out of the accounting look-up; the rows with "0" are the
        // ones listed.
        ledger("001", "4000", "1", "4.1.01.01.0000", "DESPESAS");
        ledger("001", "4101", "0", "4.1.01.01.0001", "DIESEL");
        ledger("001", "4102", "0", "4.1.01.02.0000", "PEÇAS");
        ledger("001", "4103", "0", "4.1.01.02.0001", "PNEUS");
        ledger("002", "4010", "0", "4.1.01.00.0001", "DESPESAS DE OPERAÇÃO");
    }
    void account(const char* code, const char* name, const char* type, const char* kind) {
        row("VKDCONTA", {{"C_EM", "001"}, {"C_CO", code}, {"C_DE", name}, {"C_TIPO", type}, {"C_SIN_ANA", kind},
                         {"C_AGRUP", "00300"}});
    }
    void assoc(const char* code, const char* plan, const char* provision, const char* payment) {
        row("VKDCONTA_ASSOC", {{"CA_CON", code}, {"CA_PCO", plan}, {"CA_CON1", provision}, {"CA_CON2", payment}});
    }
    void ledger(const char* plan, const char* code, const char* analytic, const char* classifier, const char* name) {
        row("CTBCONTA", {{"C_PC", plan}, {"C_CO", code}, {"C_LA", analytic}, {"C_CL", classifier}, {"C_DE", name}});
    }
    // Reads the rows in the order the model shows them, so comparing the result checks sorting and
    // filtering at once.
    static QStringList codes(LookupForm& l, const char* field = "C_CO") {
        QStringList out;
        for (int r = 0; r < l.model().rows(); ++r) out << l.model().row(r).text(field);
        return out;
    }
};

TEST_F(AccountLookups, TheAccountLookupNeverListsThePseudoAccountsAndFiltersByType) {
    TT_contas2 lookup;
    lookup.show();
    ASSERT_TRUE(activate(&lookup));
    EXPECT_EQ(lookup.model().sortedColumn(), 3);
    EXPECT_EQ(codes(lookup), (QStringList{"0304", "0302", "0300", "0301", "0303", "0101", "0201"}));  // by C_DE

    vkd::ui::returnFocus(lookup.tipo);
    // Moving through the list with the keys is enough to apply the filter; no button is pressed
    // before the codes are read.
    for (int i = 0; i < 3; ++i) QTest::keyClick(lookup.tipo, Qt::Key_Down);
    ASSERT_EQ(lookup.tipo->currentText(), "Despesas");
    EXPECT_EQ(codes(lookup), (QStringList{"0304", "0302", "0300", "0301", "0303"}));
    // Sorts by code and must keep the type filter.
    lookup.DBGrid1TitleClick(2);
    EXPECT_EQ(codes(lookup), (QStringList{"0300", "0301", "0302", "0303", "0304"}));
}

TEST_F(AccountLookups, ProvisionAndPaymentComeFromTheAssociationOfTheLowestPlan) {
    TT_contas2 lookup;
    lookup.show();
    ASSERT_TRUE(activate(&lookup));
    lookup.DBGrid1TitleClick(2);
    const int diesel = int(codes(lookup).indexOf("0301"));
    // indexOf gives -1 for a missing code, so the test stops here before using it as a row number.
    ASSERT_GE(diesel, 0);
    EXPECT_EQ(lookup.model().cellText(diesel, 4), "2101");
    EXPECT_EQ(lookup.model().cellText(diesel, 5), "4101");
    EXPECT_EQ(lookup.model().cellText(0, 4), "");  // 0101 has none
    // Account 0301 has two associations, and joining them directly would list it twice and give
    // eight rows.
    EXPECT_EQ(lookup.model().rows(), 7);          // one row per account
    // Analytic accounts are drawn indented under synthetic ones.
    EXPECT_EQ(lookup.model().index(diesel, 3).data(LookupModel::OffsetRole).toInt(), 10);
    EXPECT_EQ(lookup.model().index(int(codes(lookup).indexOf("0300")), 3).data(LookupModel::OffsetRole).toInt(), 2);
}

TEST_F(AccountLookups, TypingInTheDescriptionReQueriesOnceAfterAPauseWithABoundPrefix) {
    TT_contas2 lookup;
    lookup.show();
    ASSERT_TRUE(activate(&lookup));
    // Counts model resets as queries. It is attached after the form is active, so the first load
    // is not included.
    QSignalSpy queries(&lookup.model(), &QAbstractItemModel::modelReset);
    vkd::ui::returnFocus(lookup.desc);
    QTest::keyClicks(lookup.desc, "D'A");
    // Three keys have been typed, but the pause has not passed, so the full list is still there.
    // The apostrophe also shows that the text is not pasted into the SQL.
    EXPECT_EQ(queries.count(), 0);
    EXPECT_EQ(lookup.model().rows(), 7);
    ASSERT_TRUE(QTest::qWaitFor([&] { return queries.count() > 0; }, 2000));
    // Waits out one more full pause, so a late second query would be counted.
    QTest::qWait(LookupForm::kTypingPauseMs + 50);
    EXPECT_EQ(queries.count(), 1);
    EXPECT_EQ(codes(lookup), QStringList{"0302"});

    // The typed text's own wildcards match only themselves.
    for (const auto& [typed, expected] : {std::pair{"D_", QStringList{"0303"}}, {"100%", QStringList{"0304"}},
                                          {"%", QStringList{}}}) {
        // Selects the old text so that the new text replaces it instead of being appended.
        lookup.desc->selectAll();
        QTest::keyClicks(lookup.desc, typed);
        ASSERT_TRUE(QTest::qWaitFor([&] { return codes(lookup) == expected; }, 2000)) << typed;
    }
}

TEST_F(AccountLookups, TheSupplierAndImportLettersHearFromTheFormItself) {
    TestForm caller;
    QLineEdit* con = caller.addLine();
    QObject* heard = nullptr;
    LookupCallers::registerCaller("T_contas2", u'L', con, [&](QObject* sender) { heard = sender; });
    ASSERT_TRUE(caller.showActive());
    QObject* form = nullptr;
    // Has to be set up before openLookup, which returns only after the choice has been made and
    // the caller's field filled.
    whenLookupOpens([&](LookupForm& l) {
        form = &l;
        chooseAndOk(l, 2, "0301");
    });
    vkd::masterdata::openLookup("T_contas2", u'L', &caller);
    EXPECT_EQ(con->text(), "0301");
    // Compares addresses only; neither pointer is followed once the look-up has closed.
    EXPECT_EQ(heard, form);
}

TEST_F(AccountLookups, TheAccountingLookupListsTheAnalyticAccountsOfItsPlanFromACode) {
    TTcco2 lookup;
    EXPECT_EQ(lookup.plan(), "001");  // the company's, unless the opener hands another
    lookup.show();
    ASSERT_TRUE(activate(&lookup));
    EXPECT_EQ(lookup.model().sortedColumn(), 1);
    EXPECT_EQ(codes(lookup), (QStringList{"4101", "4102", "4103"}));
    // A classifier ending its group in "0000" is drawn bold and flush left.
    EXPECT_TRUE(lookup.model().index(1, 2).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(lookup.model().index(1, 2).data(LookupModel::OffsetRole).toInt(), 2);
    EXPECT_EQ(lookup.model().index(0, 2).data(LookupModel::OffsetRole).toInt(), 20);

    vkd::ui::returnFocus(lookup.cod);
    QTest::keyClicks(lookup.cod, "4102");
    QTest::keyClick(lookup.cod, Qt::Key_Tab);
    // The typed code is a starting point, not a prefix: 4103 does not begin with 4102 but follows
    // it and stays in the list.
    EXPECT_EQ(codes(lookup), (QStringList{"4102", "4103"}));

    TTcco2 other;
    // Set before show, so the first load already uses plan 002.
    other.setPlan("002");
    other.show();
    ASSERT_TRUE(activate(&other));
    EXPECT_EQ(codes(other), QStringList{"4010"});
}

TEST_F(AccountLookups, EscapeReturnsFromTheAccountingAndPlanLookups) {
    for (const char* name : {"Tcco2", "T_con_plano"}) {
        // Starts as false, so the test also fails if the look-up never opens and the callback does
        // not run.
        bool closed = false;
        whenLookupOpens([&](LookupForm& l) {
            QTest::keyClick(&l, Qt::Key_Escape);
            // Read inside the callback, while the form still exists.
            closed = !l.isVisible();
        });
        EXPECT_FALSE(vkd::masterdata::openLookup(name, u'A', nullptr));
        EXPECT_TRUE(closed) << name;
    }
}

TEST_F(AccountLookups, ThePlanLookupListsThePlansAndAnEmptyListDisablesOk) {
    TT_con_plano lookup;
    lookup.show();
    ASSERT_TRUE(activate(&lookup));
    EXPECT_EQ(codes(lookup, "PC_CO"), (QStringList{"001", "002"}));
    lookup.DBGrid1TitleClick(1);
    EXPECT_EQ(codes(lookup, "PC_CO"), (QStringList{"002", "001"}));  // GERENCIAL before PADRÃO
    EXPECT_TRUE(lookup.BitBtn1->isEnabled());
    exec("DELETE FROM CTBPLANO");
    // Deleting the rows does not change the list already loaded; sorting by the first column
    // queries again and finds nothing to choose.
    lookup.DBGrid1TitleClick(0);
    EXPECT_FALSE(lookup.BitBtn1->isEnabled());
}

}  // namespace
