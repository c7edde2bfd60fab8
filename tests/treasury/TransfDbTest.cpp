// The single transfer form driven as a user does it: posting, loading what
// was posted, removal, the integrated transfer, the bank checks and the date
// checked again at "&Excluir".

#include "TreasuryFormFixture.h"

#include "ledger/LedgerTexts.h"
#include "platform/db/Query.h"
#include "shell/CharEdit.h"
#include "shell/CurrencyEdit.h"
#include "shell/Data.h"
#include "shell/UpperCaseEdit.h"
#include "support/AnotherUser.h"
#include "treasury/Transf.h"
#include "treasury/TreasuryTexts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

using namespace vkd::test;
using vkd::ledger::ColumnFamily;
namespace texts = vkd::treasury::texts;

// Types transfers into the form, clicks its buttons and checks the messages, the enabled buttons
// and the rows written. Date and document form the key: typeKey enters them, and the form then
// either loads a stored transfer, which may be removed, or leaves the fields free for a new one,
// which may be included. Most tests use this date, in a month the fixture has open, so the effect
// of a transfer shows in the TRA column of day 5 of both banks.
const QDate kMarch5(2024, 3, 5);

class TransferForm : public TreasuryFormTest {
protected:
    void SetUp() override {
        TreasuryFormTest::SetUp();
        // Returning here leaves form null, so the test must not run on; a skip or fatal failure in
        // the base ensures that.
        if (IsSkipped() || HasFatalFailure()) return;
        form = std::make_unique<TT_transf>();
        showActive(*form);
    }
    void TearDown() override {
        form.reset();
        TreasuryFormTest::TearDown();
    }

    // The date goes in first, because a document is looked up within its day.
    void typeKey(const QString& document, const QDate& date = kMarch5) {
        typeDate(form->ddig, date);
        typeInto(form->ndocum, document);
    }
    void typeTransfer(const QString& document, const QString& to, const QString& from, const QString& amount) {
        typeKey(document);
        typeInto(form->banco1, to);
        typeInto(form->banco2, from);
        typeInto(form->desc, "REFORCO");
        typeInto(form->valor, amount);
    }
    // Compares both buttons with the expected state, so a button enabled by mistake fails just as
    // a disabled one does.
    bool offers(bool incluir, bool excluir) const {
        return form->Incluir->isEnabled() == incluir && form->Excluir->isEnabled() == excluir;
    }

    std::unique_ptr<TT_transf> form;
};

TEST_F(TransferForm, ATransferPostedLoadsWithExcluirOnlyAndIsRemovedWhole) {
    // Typed in lower case on purpose; the movements below are found under the upper-case document.
    typeTransfer("doc1", "001", "002", "500");
    EXPECT_EQ(form->des_ban1->text(), "BANCO 001");
    EXPECT_EQ(form->des_ban2->text(), "BANCO 002");
    ASSERT_TRUE(offers(true, false));
    click(form->Incluir);
    EXPECT_EQ(messages->texts(), QStringList{kConfirmInclude});
    EXPECT_EQ(dayValue("001", ColumnFamily::TRA, 5), money("500"));
    EXPECT_EQ(dayValue("002", ColumnFamily::TRA, 5), money("-500"));
    // One movement per bank, both under the transfer's document with the prefix T_.
    EXPECT_EQ(countRows("VKDCAIXA", "M_DOC = 'T_DOC1'"), 2);
    // Including the transfer also sets G_COM to its date; the refused inclusion in the last test
    // leaves it at 20/03/2024.
    EXPECT_EQ(readText("SELECT G_COM FROM CTBPARA2 WHERE C_COD = '001'"), "05/03/2024");
    // What remains is the empty date mask, so the form is ready for another key.
    EXPECT_EQ(form->ddig->text(), "  /  /    ");
    EXPECT_TRUE(form->ndocum->text().isEmpty());
    EXPECT_TRUE(offers(false, false));

    messages->clear();
    typeKey("DOC1");
    EXPECT_EQ(form->banco1->text(), "001");
    EXPECT_EQ(form->banco2->text(), "002");
    EXPECT_EQ(form->valor->Value(), money("500"));
    EXPECT_EQ(form->desc->text(), "REFORCO");
    EXPECT_TRUE(form->tra->isEnabled());
    // Posted once: the document is offered for removal only.
    EXPECT_TRUE(offers(false, true));
    click(form->Excluir);
    EXPECT_EQ(messages->texts(), QStringList{kConfirmDelete});
    EXPECT_EQ(dayValue("001", ColumnFamily::TRA, 5), money("0"));
    EXPECT_EQ(dayValue("002", ColumnFamily::TRA, 5), money("0"));
    // Counts cannot be negative, so a zero sum means that both tables are empty.
    EXPECT_EQ(countRows("VKDCAIXA") + countRows("VKDTRANS"), 0);
}

TEST_F(TransferForm, AnIntegratedTransferLoadsWithItsMessageAndCannotBeRemoved) {
    // Inserted directly with T_INTEG "S", the mark that makes the form withhold removal; the
    // look-up test stores "N" and is offered it.
    row("VKDTRANS", {{"T_EMP", "001"}, {"T_DAT", kMarch5}, {"T_BAD", "001"}, {"T_BAS", "002"}, {"T_DES", "X"},
                     {"T_VAL", money("10")}, {"T_DOC", "INT1"}, {"T_INTEG", "S"}});
    typeKey("INT1");
    EXPECT_EQ(messages->texts(), QStringList{texts::transferenciaIntegrada});
    EXPECT_TRUE(offers(false, false));
    EXPECT_EQ(countRows("VKDTRANS"), 1);
}

TEST_F(TransferForm, BanksThatCannotTakePartAreRefusedWithTheirTexts) {
    struct Case {
        const char* to;
        const char* from;
        QString text;
        // Whether the refusal empties the paying bank together with its description.
        bool fromCleared;
    };
    // In order: the same bank twice, a bank tied to company 002, a bank that does not exist, and a
    // valid pair that must pass without a message.
    for (const Case& c : {Case{"001", "001", texts::mesmoBanco, true},
                          Case{"001", "237", texts::bancoExclusivo("002"), true},
                          Case{"001", "555", texts::bancoNaoEncontrado, true},
                          Case{"001", "002", QString(), false}}) {
        SCOPED_TRACE(c.from);
        // The fields of the previous case are cleared first, and then the messages, so that each
        // case sees just its own text.
        click(form->Limpar);
        messages->clear();
        typeKey("DOC2");
        typeInto(form->banco1, c.to);
        typeInto(form->banco2, c.from);
        EXPECT_EQ(messages->texts(), c.text.isEmpty() ? QStringList{} : QStringList{c.text});
        EXPECT_EQ(form->banco2->text().isEmpty(), c.fromCleared);
        EXPECT_EQ(form->des_ban2->text().isEmpty(), c.fromCleared);
    }
    // Those two customers move money on banks tied to another company.
    nome_empresa = QString("EXPRESSO QUENDARA").leftJustified(40);
    click(form->Limpar);
    messages->clear();
    typeKey("DOC2");
    // The bank refused above as exclusive to company 002 is now accepted, the company's name being
    // the only thing changed.
    typeInto(form->banco2, "237");
    EXPECT_TRUE(messages->texts().isEmpty());
    EXPECT_EQ(form->des_ban2->text(), "BANCO DA OUTRA");
}

TEST_F(TransferForm, ADateRefusedWhenLeavingItOrAtExcluirStopsEverything) {
    typeTransfer("DOC3", "001", "002", "75");
    click(form->Incluir);
    messages->clear();

    // Leaving the date of a month not open clears it.
    typeDate(form->ddig, QDate(2024, 4, 2));
    // The fixture's open month is March, so the check on leaving the field refuses a date in
    // April.
    EXPECT_EQ(messages->texts(), QStringList{vkd::ledger::texts::mesNaoAberto});
    EXPECT_EQ(form->ddig->text(), "  /  /    ");
    // Without a date there is no day to list, so the look-up button is off.
    EXPECT_FALSE(form->tra->isEnabled());

    messages->clear();
    typeKey("DOC3");
    // Checked before the month is closed, to show that removal was on offer and that the later
    // refusal comes from a new check.
    ASSERT_TRUE(offers(false, true));
    // Another user closes the month before "&Excluir".
    exec("UPDATE VKDCOMPE SET C_SIT = 'FE'");
    click(form->Excluir);
    // Leaving the bank field loads again, and so does "&Excluir": the
    // refusal, and no question.
    ASSERT_FALSE(messages->texts().isEmpty());
    // The refusal may appear more than once, so the test fixes the text and not the number of
    // messages; a confirmation question would fail here.
    for (const QString& text : messages->texts()) EXPECT_EQ(text, vkd::ledger::texts::mesNaoAberto);
    EXPECT_EQ(countRows("VKDTRANS"), 1);
    // Both movements are still there, so the refused removal did not stop halfway.
    EXPECT_EQ(countRows("VKDCAIXA"), 2);
    EXPECT_EQ(dayValue("001", ColumnFamily::TRA, 5), money("75"));

    // Nor is a transfer removed once its date is no longer on the form.
    exec("UPDATE VKDCOMPE SET C_SIT = 'AB'");
    typeKey("DOC3");
    ASSERT_TRUE(offers(false, true));
    // The date is emptied with real key strokes and then left with Tab, so the form's own handling
    // of leaving the field runs.
    vkd::ui::returnFocus(form->ddig);
    form->ddig->selectAll();
    QTest::keyClick(form->ddig, Qt::Key_Delete);
    QTest::keyClick(form->ddig, Qt::Key_Tab);
    // Cleared after the date was left, so the check below concerns the click on the button alone.
    messages->clear();
    click(form->Excluir);
    EXPECT_FALSE(messages->saw(kConfirmDelete));
    EXPECT_EQ(countRows("VKDTRANS"), 1);
}

TEST_F(TransferForm, TheLookUpListsTheDaysTransfersAndLoadsTheOneChosen) {
    // Two transfers on the 5th and one on the 6th. The description repeats the document, so a
    // loaded form shows which row it took.
    for (const auto& [date, document] : {std::pair{kMarch5, "A1"}, {kMarch5, "B2"}, {QDate(2024, 3, 6), "C3"}})
        row("VKDTRANS", {{"T_EMP", "001"}, {"T_DAT", date}, {"T_BAD", "001"}, {"T_BAS", "002"}, {"T_DES", document},
                         {"T_VAL", money("1234.5")}, {"T_DOC", document}, {"T_INTEG", "N"}});
    typeDate(form->ddig, kMarch5);
    ASSERT_TRUE(form->tra->isEnabled());
    int listed = 0;
    QString shown;
    // Registered before the click that opens the look-up. The findings are kept in outer variables
    // and checked once the dialog has closed.
    whenLookupOpens([&](vkd::masterdata::LookupForm& lookup) {
        listed = lookup.model().rows();
        shown = lookup.model().cellText(0, 5);
        // Takes the second row, B2, since the first could also be loaded by a look-up that ignored
        // the choice.
        chooseAndOk(lookup, 1, "B2");
    });
    click(form->tra);
    // C3 belongs to the 6th and must not be listed.
    EXPECT_EQ(listed, 2);
    EXPECT_EQ(shown, "1,234.50");
    EXPECT_EQ(form->ndocum->text(), "B2");
    EXPECT_EQ(form->desc->text(), "B2");
    EXPECT_TRUE(offers(false, true));
}

TEST_F(TransferForm, IncluirNamesWhatIsMissing) {
    struct Case {
        const char* to;
        const char* from;
        const char* amount;
        QString text;
    };
    // Each case leaves out one thing: the receiving bank, the paying bank, or the amount, where
    // zero counts as missing.
    for (const Case& c : {Case{"", "002", "5", texts::indiqueDepositario}, Case{"001", "", "5", texts::indiqueSacador},
                          Case{"001", "002", "0", texts::indiqueValor}}) {
        click(form->Limpar);
        messages->clear();
        typeTransfer("DOC4", c.to, c.from, c.amount);
        // The button does not wait for complete data; what is missing is reported on the click.
        ASSERT_TRUE(form->Incluir->isEnabled());
        click(form->Incluir);
        // The message stands alone, so the check comes before the confirmation question.
        EXPECT_EQ(messages->texts(), QStringList{c.text});
    }
    EXPECT_EQ(countRows("VKDTRANS"), 0);
}

TEST_F(TransferForm, ABankAnotherClerkDeletedSinceItWasTypedIsRefusedAtIncluirWithNothingWritten) {
    // Bank 002 was found when typed; another clerk deletes it before the
    // transfer is saved, or while it is being saved.
    const auto deleteBank = [](vkd::db::Connection& c) {
        vkd::db::Query q(c);
        q.setSql("DELETE FROM VKDBANCO WHERE B_EM = '001' AND B_CO = '002'");
        q.execute();
    };
    // The first pass deletes the bank before the click; the second clicks while the deletion is
    // still under way.
    for (bool heldOpen : {false, true}) {
        SCOPED_TRACE(heldOpen ? "exclusão em andamento" : "exclusão antes");
        // The first pass really deletes the bank, so the second needs it put back.
        if (countRows("VKDBANCO", "B_CO = '002'") == 0)
            row("VKDBANCO", {{"B_EM", "001"}, {"B_CO", "002"}, {"B_DE", "BANCO 002"}});
        // A refused transfer stays on the form, so the second pass has to clear it before typing
        // again.
        click(form->Limpar);
        typeTransfer("DOC9", "001", "002", "500");
        EXPECT_EQ(form->des_ban2->text(), "BANCO 002");
        messages->clear();
        if (heldOpen) {
            // The click is handed over as a callback because it must run between the other user's
            // deletion and its commit.
            whileAnotherUserCommits(database().settings(), deleteBank, [&] { click(form->Incluir); });
        } else {
            anotherUserCommits(database().settings(), deleteBank);
            click(form->Incluir);
        }
        // The question comes first: the bank had passed when typed, and its absence shows up only
        // during the save.
        EXPECT_EQ(messages->texts(), (QStringList{kConfirmInclude, texts::bancoNaoEncontrado}));
        // No transfer, movement or month row may remain, so the refusal leaves nothing half
        // written.
        EXPECT_EQ(countRows("VKDTRANS") + countRows("VKDCAIXA") + countRows("VKDSALDO"), 0);
        EXPECT_EQ(readText("SELECT G_COM FROM CTBPARA2 WHERE C_COD = '001'"), "20/03/2024");
        // The transfer stays typed, for another bank to be chosen.
        EXPECT_EQ(form->banco2->text(), "002");
        EXPECT_EQ(form->valor->Value(), money("500"));
    }
}

}  // namespace
