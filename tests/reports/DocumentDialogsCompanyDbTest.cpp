/*
 * Checks which document dialogs drop their filters when the company is changed from inside them.
 * One helper fills a dialog, picks company 002 in its list and reports whether the filters were
 * forgotten or kept. Each run leaves the session in 002, so the test goes back to 001 before
 * opening the next dialog.
 */
#include "ListingFixture.h"
#include "masterdata/MasterdataForms.h"
#include "platform/ui/MaskedEdit.h"
#include "reports/R_doc_detalhes.h"
#include "reports/R_docum.h"
#include "reports/u_doc_substituidos.h"
#include "shell/CharEdit.h"
#include "shell/Data.h"
#include "shell/MainWindowFixture.h"

#include <QComboBox>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

class DocumentDialogsCompanyDbTest : public vkd::test::MainWindowTest {
protected:
    void registerForms() override {
        MainWindowTest::registerForms();
        registerMasterdataForms();
    }

    void backTo001() {
        window->cod_emp->setText("001");
        // Setting the text does not leave the field, so the exit handler that changes the company
        // is called by hand.
        window->cod_empExit();
        ASSERT_EQ(empresa_atual, "001");
    }

    // Fills the ranges, switches to company 002 and says whether the order,
    // the dates and the supplier range were forgotten; the bank range stays
    // either way.
    bool forgetsOnSwitch(DocumentsDialog& d) {
        d.show();
        EXPECT_TRUE(vkd::test::activate(&d));
        d.ordens[1]->setChecked(true);
        d.dat1->setText("01/03/2024");
        d.fornec1->setText("A-0001");
        d.ban1->setText("001");
        for (int i = 0; i < d.todas_as_empresas->count(); ++i)
            if (d.todas_as_empresas->itemText(i).startsWith("002")) {
                d.todas_as_empresas->setCurrentIndex(i);
                // Qt emits activated only for a user's choice, not for setCurrentIndex, so the
                // signal is sent by hand.
                emit d.todas_as_empresas->activated(i);
            }
        EXPECT_EQ(empresa_atual, "002");
        EXPECT_EQ(d.ban1->text(), "001");
        const bool forgot = d.ordens[0]->isChecked() && d.dat1->text() == TDataEdit::kEmptyText &&
                            d.fornec1->text().trimmed() == "-";
        const bool kept = d.ordens[1]->isChecked() && d.dat1->text() == "01/03/2024" && d.fornec1->text() == "A-0001";
        // A half-cleared dialog, say an empty date beside a supplier still at A-0001, matches
        // neither state and fails here instead of passing as "kept".
        EXPECT_TRUE(forgot || kept);
        d.hide();
        return forgot;
    }
};

TEST_F(DocumentDialogsCompanyDbTest, TheDetailsAndSubstitutionDialogsForgetThePeriodOnASwitch) {
    logIn("1", "operador", "ope123");  // OPERADOR may enter 001 and 002
    ASSERT_TRUE(window->loggedIn());
    {
        Tvkd_doc_detalhes d;
        EXPECT_TRUE(forgetsOnSwitch(d));
    }
    backTo001();
    {
        Tvkd_doc_substituidos d;
        EXPECT_TRUE(forgetsOnSwitch(d));
    }
    backTo001();
    {
        Tvkd_docum d;
        EXPECT_FALSE(forgetsOnSwitch(d));
    }
}

}  // namespace
