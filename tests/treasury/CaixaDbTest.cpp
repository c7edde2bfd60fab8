// The daily availability driven as a user does it: automatic numbers, the
// column a movement goes to and comes back from, the refusals of "&Excluir"
// and what the movement look-up lists.

#include "TreasuryFormFixture.h"

#include "ledger/DocumentRows.h"
#include "ledger/LedgerTexts.h"
#include "ledger/MonthRow.h"
#include "platform/db/MoneyLimit.h"
#include "shell/CharEdit.h"
#include "shell/CurrencyEdit.h"
#include "shell/Data.h"
#include "shell/Inteiro.h"
#include "shell/UpperCaseEdit.h"
#include "treasury/Caixa.h"
#include "treasury/Caixa2.h"
#include "treasury/Mes.h"
#include "treasury/ChequeBook.h"
#include "treasury/TransferPair.h"
#include "treasury/TreasuryTexts.h"
#include "support/AnotherUser.h"
#include "support/Registries.h"
#include "support/TicketDay.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QTableView>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

using namespace vkd::test;
using vkd::ledger::ColumnFamily;
namespace texts = vkd::treasury::texts;

// The day typeAddress types; its 5 is the day handed to dayValue in the checks.
const QDate kMarch5(2024, 3, 5);
// Automatic numbers are twenty digits with leading zeros, and the tests compare them as whole
// texts.
const QString kFirst = QStringLiteral("00000000000000000001");
const QString kSecond = QStringLiteral("00000000000000000002");

// Holds the form under test and two accounts for it: entries on "0301" go to the withdrawals
// (SAQ), those on "0101" to the deposits (DEP). The helpers type into the form's fields as a user
// would, while movement() writes straight to the table.
class CaixaForm : public TreasuryFormTest {
protected:
    void SetUp() override {
        TreasuryFormTest::SetUp();
        // A skip or fatal failure in the base set-up returns here instead of ending the test, so
        // the rows below must not be written then.
        if (IsSkipped() || HasFatalFailure()) return;
        row("VKDCONTA", {{"C_EM", "001"}, {"C_CO", "0301"}, {"C_DE", "TARIFAS"}, {"C_TIPO", "3"}, {"C_SIN_ANA", "A"},
                         {"C_SN", "0"}});
        // C_SN "0" marks an account that updates the bank balance; the refusal tests use "1" for
        // one that does not.
        row("VKDCONTA", {{"C_EM", "001"}, {"C_CO", "0101"}, {"C_DE", "RECEITAS"}, {"C_TIPO", "1"}, {"C_SIN_ANA", "A"},
                         {"C_SN", "0"}});
    }
    void TearDown() override {
        // The form goes first, while what the base fixture set up still stands.
        form.reset();
        TreasuryFormTest::TearDown();
    }

    void open() {
        form = std::make_unique<TT_caixa>();
        showActive(*form);
    }
    // Leave `document` out when numbers are automatic, as the field is disabled then and the form
    // fills it.
    void typeAddress(const char* bank, const char* account, const char* document = nullptr) {
        typeDate(form->ddig, kMarch5);
        typeInto(form->banco, bank);
        typeInto(form->conta, account);
        if (document) typeInto(form->ndocum, document);
    }
    void typeEntry(const char* amount) {
        // A fixed description that sets the form's own movements apart from those of movement(),
        // which carry their document number as description.
        typeInto(form->desc, "TARIFA");
        typeInto(form->val, amount);
    }
    // A movement another poster (or user) left in the book.
    void movement(const char* document, const char* bank, const char* account, int instalment = 0,
                  const char* integrated = "N", const QDate& date = kMarch5, const char* supplier = "      ",
                  const char* settled = "") {
        // Writes the movement alone, with a value of 40 and no balance row, so the day's columns
        // show just what was posted by other means.
        row("VKDCAIXA", {{"M_EMP", "001"}, {"M_DAT", date}, {"M_BAN", bank}, {"M_CON", account}, {"M_DOC", document},
                         {"M_DES", document}, {"M_VAL", money("40")}, {"M_FOR", supplier}, {"M_STA", "0"},
                         {"M_VKD", settled}, {"M_CHE", "      "}, {"M_PAR", instalment}, {"M_INTEG", integrated}});
    }
    // Picks `document` in the movement look-up.
    void pick(const QString& document) {
        // The handler must be set before the click, since the look-up opens within it. Column 2 of
        // the list is the document number.
        whenLookupOpens([document](vkd::masterdata::LookupForm& lookup) { chooseAndOk(lookup, 2, document); });
        click(form->BitBtn3);
        // Offscreen, the closed look-up does not hand the activation back.
        ASSERT_TRUE(activate(form.get()));
    }

    // Empty until open() is called; the tests that loop reset it at the end of a pass so the next
    // one starts with a new form.
    std::unique_ptr<TT_caixa> form;
};

TEST_F(CaixaForm, AutomaticNumbersFollowTheGreatestNumberAndKeepBankAndAccount) {
    // Turns automatic numbering on before the form is opened, which the disabled document field
    // then shows.
    exec("UPDATE CTBPARA2 SET C_AUT = 'S' WHERE C_COD = '001'");
    // A document of that day that is no number does not reset the series.
    movement("ABC", "001", "0301");
    open();
    EXPECT_FALSE(form->ndocum->isEnabled());
    typeAddress("001", "0301");
    // "ABC" is already in the day, yet the series starts at 1.
    EXPECT_EQ(form->ndocum->text(), kFirst);
    ASSERT_TRUE(form->Incluir->isEnabled());
    typeEntry("150");
    click(form->Incluir);
    EXPECT_EQ(countRows("VKDCAIXA", "M_DOC = :D", {{"D", kFirst}}), 1);

    // Bank and account survive the clearing; leaving the bank draws the next.
    EXPECT_EQ(form->banco->text(), "001");
    EXPECT_EQ(form->conta->text(), "0301");
    EXPECT_TRUE(form->ndocum->text().isEmpty());
    // Typing the same bank again is enough to draw a number; the account kept from before need not
    // be typed.
    typeInto(form->banco, "001");
    EXPECT_EQ(form->ndocum->text(), kSecond);

    // Another user takes that number before "&Incluir": the next free one is
    // posted, once.
    movement("00000000000000000002", "001", "0301");
    typeEntry("150");
    click(form->Incluir);
    // The description tells the form's movement from the other user's, whose description is its
    // number.
    EXPECT_EQ(countRows("VKDCAIXA", "M_DOC = '00000000000000000003' AND M_DES = 'TARIFA'"), 1);
    // "ABC", the form's first, the other user's second and the form's third.
    EXPECT_EQ(countRows("VKDCAIXA"), 4);
    // Two postings of 150. The two rows of 40 from movement() do not count, as they were written
    // without a balance.
    EXPECT_EQ(dayValue("001", ColumnFamily::SAQ, 5), money("300"));
    EXPECT_EQ(form->banco->text(), "001");
}

TEST_F(CaixaForm, AWithdrawalComesBackFromItsOwnColumnAlsoWhenPickedAfterAnotherAccount) {
    open();
    typeAddress("001", "0301", "TAR1");
    typeEntry("150.00");
    click(form->Incluir);
    // The whole list is compared, so the question being the one message also shows that nothing
    // was refused.
    EXPECT_EQ(messages->texts(), QStringList{kConfirmInclude});
    EXPECT_EQ(dayValue("001", ColumnFamily::SAQ, 5), money("150"));
    EXPECT_EQ(dayValue("001", ColumnFamily::DEP, 5), money("0"));
    // Posting also leaves the movement's date in the company's parameters, as dd/mm/yyyy text.
    EXPECT_EQ(readText("SELECT G_COM FROM CTBPARA2 WHERE C_COD = '001'"), "05/03/2024");

    // The user types an inflow account, then picks the withdrawal.
    typeInto(form->banco, "001");
    typeInto(form->conta, "0101");
    // The changed caption shows that the form now treats the entry as an inflow, the state the
    // pick has to replace.
    EXPECT_EQ(form->Label1->text(), texts::rotuloCliente);
    pick("TAR1");
    EXPECT_EQ(form->conta->text(), "0301");
    EXPECT_EQ(form->des_con->text(), "TARIFAS");
    EXPECT_EQ(form->val->Value(), money("150"));
    ASSERT_TRUE(form->Excluir->isEnabled());
    messages->clear();
    click(form->Excluir);
    EXPECT_EQ(messages->texts(), QStringList{kConfirmDelete});
    // Removal by the kind of the account typed last would have left 150 in the withdrawals and
    // -150 in the deposits; both must be 0.
    EXPECT_EQ(dayValue("001", ColumnFamily::SAQ, 5), money("0"));
    EXPECT_EQ(dayValue("001", ColumnFamily::DEP, 5), money("0"));
    EXPECT_EQ(countRows("VKDCAIXA"), 0);
}

TEST_F(CaixaForm, ExcluirRefusesIntegratedAndPayablesMovementsWithTheirTexts) {
    // "INT1" is refused for its M_INTEG of "S"; the second movement is not integrated and is
    // refused for its supplier and the document it settled.
    movement("INT1", "001", "0301", 0, "S");
    movement("B:NF1", "001", "0301", 2, "N", kMarch5, "000010", "NF1");
    open();
    struct Case {
        const char* document;
        QString text;
    };
    for (const Case& c : {Case{"INT1", texts::caixaIntegrado}, Case{"B:NF1", texts::caixaDeContasAPagar}}) {
        SCOPED_TRACE(c.document);
        click(form->Limpar);
        // Typed again after the clearing, because the look-up lists by the form's date.
        typeDate(form->ddig, kMarch5);
        pick(c.document);
        // The button is offered for both movements; the refusal comes with the click.
        ASSERT_TRUE(form->Excluir->isEnabled());
        messages->clear();
        click(form->Excluir);
        // The refusal stands alone in the list, so the user was not asked to confirm first.
        EXPECT_EQ(messages->texts(), QStringList{c.text});
    }
    EXPECT_EQ(countRows("VKDCAIXA"), 2);
}

// The accounting module takes a movement over while the form has it
// loaded: the delete finds it so, on the row as it is, and leaves it whole.
TEST_F(CaixaForm, AMovementIntegratedSinceItWasLoadedIsNotRemoved) {
    const auto integrate = [](vkd::db::Connection& other) {
        vkd::db::Query q(other);
        q.add("UPDATE VKDCAIXA SET M_INTEG = 'S' WHERE M_DOC = 'TAR1'");
        q.execute();
    };
    // Movements and balances together, so a delete that touched just one of the tables would show
    // as well.
    const auto state = [](vkd::db::Connection& c) { return tableRows(c, "VKDCAIXA") + tableRows(c, "VKDSALDO"); };
    // One pass has the other user's update committed before the click; the other makes the click
    // inside whileAnotherUserLeaves, which gives back the state to compare with.
    for (const bool heldOpen : {false, true}) {
        SCOPED_TRACE(heldOpen ? "held open" : "committed");
        // Both passes post "TAR1" on the same day, so the rows of the first must go before the
        // second.
        exec("DELETE FROM VKDCAIXA");
        exec("DELETE FROM VKDSALDO");
        open();
        typeAddress("001", "0301", "TAR1");
        typeEntry("40.00");
        click(form->Incluir);
        ASSERT_EQ(dayValue("001", ColumnFamily::SAQ, 5), money("40"));
        // Typing the address of the movement just posted loads it, which is what enables the
        // delete button.
        typeAddress("001", "0301", "TAR1");
        ASSERT_TRUE(form->Excluir->isEnabled());
        messages->clear();
        QStringList left;
        if (heldOpen) {
            left = whileAnotherUserLeaves(database().settings(), integrate, state, [&] { click(form->Excluir); });
        } else {
            anotherUserCommits(database().settings(), integrate);
            // Read after the other user's commit, so the new M_INTEG is part of the expected state
            // and any difference comes from the delete.
            left = state(db());
            click(form->Excluir);
        }
        // The question comes first and the refusal second: the row was not yet integrated as
        // loaded, and the change is met after the user has confirmed.
        EXPECT_EQ(messages->texts(), (QStringList{kConfirmDelete, texts::caixaIntegrado}));
        EXPECT_EQ(state(db()), left);
        EXPECT_EQ(dayValue("001", ColumnFamily::SAQ, 5), money("40"));
        // Loaded again as it is: the next click refuses before asking.
        messages->clear();
        click(form->Excluir);
        // No question this time, so the form now holds the row with its new flag.
        EXPECT_EQ(messages->texts(), QStringList{texts::caixaIntegrado});
        EXPECT_EQ(countRows("VKDCAIXA", "M_DOC = 'TAR1'"), 1);
        form.reset();
    }
}

// The instalment rested on the movement: it reopens with it, whatever the
// settle flag says by the time the movement is removed.
TEST_F(CaixaForm, WhereTheCompanyMayRemoveASettlementTheInstalmentOfTheMovementReopens) {
    // With this name, padded to 40 characters, the settlement's movement can be removed; the
    // refusal test above does not set it and gets caixaDeContasAPagar for the same kind of row.
    nome_empresa = QString("TORVAL TRANSPORTES").leftJustified(40);
    for (const char* flagNow : {"S", "N"}) {
        SCOPED_TRACE(flagNow);
        exec("DELETE FROM VKDDOCUM");
        // The flag is "S" while the settled instalments are set up and takes the value of the pass
        // before the form opens, so the second pass removes with a flag that has changed since.
        exec("UPDATE CTBPARA2 SET BAIXA1 = 'S' WHERE C_COD = '001'");
        vkd::test::registerSuppliers(db(), {"000010"});
        // Two paid instalments of one document. The movement names instalment 2, and the other is
        // there to show that it is left alone.
        for (int par : {1, 2}) {
            vkd::ledger::DocumentRow r;
            r.company = "001";
            r.supplier = "000010";
            r.document = "NF1";
            r.instalment = par;
            r.emitted = r.typed = r.due = QDate(2024, 3, 1);
            r.value = money("40");
            r.status = "1";
            r.paid = kMarch5;
            vkd::ledger::DocumentRows(db()).insert(r);
        }
        movement("B:NF1", "001", "0301", 2, "N", kMarch5, "000010", "NF1");
        exec(QStringLiteral("UPDATE CTBPARA2 SET BAIXA1 = '%1' WHERE C_COD = '001'").arg(flagNow));
        open();
        typeDate(form->ddig, kMarch5);
        pick("B:NF1");
        click(form->Excluir);
        EXPECT_EQ(countRows("VKDCAIXA"), 0);
        // Reopening means both the status back at "0" and the payment date cleared.
        EXPECT_EQ(countRows("VKDDOCUM", "D_PAR = 2 AND D_STA = '0' AND D_PAG IS NULL"), 1);
        EXPECT_EQ(countRows("VKDDOCUM", "D_PAR = 1 AND D_STA = '1'"), 1);
        form.reset();
    }
}

TEST_F(CaixaForm, TheLookUpListsThePeriodsMovementsWithoutTransfersAndRevenue) {
    // Of these five, "R1" stays out for its bank "REC", and "T1" and "T2" for their transfer
    // accounts. "B1" lies a day later and appears once the period is extended.
    movement("A1", "001", "0301");
    movement("R1", "REC", "0101");
    movement("T1", "001", "000T");
    movement("T2", "002", "999T");
    movement("B1", "001", "0301", 0, "N", QDate(2024, 3, 6));
    open();
    typeDate(form->ddig, kMarch5);
    QStringList listed;
    // -1 stands for no ink found and makes the last check fail, so an empty cell cannot pass as
    // right-aligned.
    int valueStarts = -1, valueWidth = 0;
    whenLookupOpens([&](vkd::masterdata::LookupForm& lookup) {
        for (int r = 0; r < lookup.model().rows(); ++r) listed << lookup.model().cellText(r, 2);
        // Where the amount's ink begins in its cell: amounts stand right.
        lookup.DBGrid1->clearSelection();
        // Column 4 holds the amount; row 0 is "A1", the one row listed at this point.
        const QRect cell = lookup.DBGrid1->visualRect(lookup.DBGrid1->model()->index(0, 4));
        const QImage ink = lookup.DBGrid1->viewport()->grab(cell).toImage();
        valueWidth = ink.width();
        // Scans the columns from the left and stops at the first with a dark pixel, a grey value
        // below 100 of 255.
        for (int x = 0; x < ink.width() && valueStarts < 0; ++x)
            for (int y = 0; y < ink.height(); ++y)
                if (qGray(ink.pixel(x, y)) < 100) {
                    valueStarts = x;
                    break;
                }
        // A reference cast throws if another look-up opened, which ends the test instead of
        // reading a wrong form.
        auto& caixa2 = dynamic_cast<TT_caixa2&>(lookup);
        typeInto(caixa2.dat2, "06032024");
        for (int r = 0; r < lookup.model().rows(); ++r) listed << lookup.model().cellText(r, 2);
        click(lookup.BitBtn2);
    });
    click(form->BitBtn3);
    // The first "A1" is from the list for 5 March alone; "A1" and "B1" are the second reading,
    // after the end date was moved to 6 March.
    EXPECT_EQ(listed, (QStringList{"A1", "A1", "B1"}));
    EXPECT_GT(valueStarts, valueWidth / 2);
}

// The ticket-office import's revenue line went into the office bank's
// deposits: the look-up lists it under that bank, as that bank's balance
// counts it, and this form does not take it up (its account moves no bank
// balance; only the import's reversal removes it).
TEST_F(CaixaForm, TheLookUpListsTheTicketImportsRevenueUnderTheOfficeBank) {
    // C_SN "1" keeps this account from updating a bank balance, which is why the pick further down
    // is refused.
    row("VKDCONTA", {{"C_EM", "001"}, {"C_CO", "0103"}, {"C_DE", "PASSAGENS"}, {"C_TIPO", "1"}, {"C_SIN_ANA", "A"},
                     {"C_SN", "1"}, {"C_RE", "0"}});
    // Lines are numbered in the order given, so 2,450.00 becomes "B000012-1" and 830.00
    // "B000012-2".
    importTicketDay(db(), "001", kMarch5, "000012", "001", {{"0103", "2450.00"}, {"0101", "830.00"}});
    // The same bank and day for another company, which must not show in the list of company "001".
    importTicketDay(db(), "002", kMarch5, "000013", "001", {{"0103", "500.00"}});
    movement("R1", "REC", "0101");
    open();
    typeDate(form->ddig, kMarch5);
    QStringList listed;
    whenLookupOpens([&](vkd::masterdata::LookupForm& lookup) {
        for (int r = 0; r < lookup.model().rows(); ++r)
            listed << lookup.model().cellText(r, 0) + u'|' + lookup.model().cellText(r, 2) + u'|' +
                          lookup.model().cellText(r, 4);
        click(lookup.BitBtn2);
    });
    click(form->BitBtn3);
    // The revenue line is shown under bank "001" although its row is stored with M_BAN "REC".
    // "R1", also stored under "REC" but not from an import, is missing.
    EXPECT_EQ(listed, (QStringList{"001|B000012-2|830.00", "001|B000012-1|2,450.00"}));

    messages->clear();
    pick("B000012-1");
    EXPECT_EQ(messages->texts(), QStringList{texts::contaNaoAtualizaSaldo});
    EXPECT_FALSE(form->Excluir->isEnabled());
    // One revenue line from each of the two imports, both still there; "R1" has instalment 0 and
    // is not counted.
    EXPECT_EQ(countRows("VKDCAIXA", "M_BAN = 'REC' AND M_PAR = -1"), 2);
}

TEST_F(CaixaForm, AccountsAndBanksThatCannotTakeAMovementAreRefused) {
    // C_SIN_ANA "S" makes this a heading account, refused with contaNaoAnalitica.
    row("VKDCONTA", {{"C_EM", "001"}, {"C_CO", "0300"}, {"C_DE", "DESPESAS"}, {"C_TIPO", "3"}, {"C_SIN_ANA", "S"},
                     {"C_SN", "0"}});
    row("VKDCONTA", {{"C_EM", "001"}, {"C_CO", "0900"}, {"C_DE", "OUTRAS"}, {"C_TIPO", "1"}, {"C_SIN_ANA", "A"},
                     {"C_SN", "1"}});
    open();
    struct Case {
        // A pointer to member lets one loop type into either the account or the bank.
        TTextEdit* TT_caixa::*field;
        const char* code;
        QString text;
    };
    for (const Case& c : {Case{&TT_caixa::conta, "0300", texts::contaNaoAnalitica},
                          Case{&TT_caixa::conta, "0900", texts::contaNaoAtualizaSaldo},
                          Case{&TT_caixa::conta, "0555", texts::contaNaoEncontrada},
                          Case{&TT_caixa::banco, "237", texts::bancoExclusivo("002")},
                          Case{&TT_caixa::banco, "555", texts::bancoNaoEncontrado}}) {
        SCOPED_TRACE(c.code);
        messages->clear();
        // A complete, accepted address comes first and enables "&Incluir", so finding it disabled
        // afterwards is the effect of the one bad code.
        typeAddress("001", "0301", "DOC1");
        ASSERT_TRUE(form->Incluir->isEnabled());
        // Cleared a second time so the list holds just what the bad code brings up.
        messages->clear();
        typeInto(form.get()->*c.field, c.code);
        EXPECT_EQ(messages->texts(), QStringList{c.text});
        EXPECT_TRUE((form.get()->*c.field)->text().isEmpty());
        // Nothing is offered for the address left incomplete.
        EXPECT_FALSE(form->Incluir->isEnabled());
    }
}

}  // namespace

namespace {

TEST_F(CaixaForm, TheSidesOfATransferAndAChequesOwnWithdrawalAreNeitherTypedNorRemovedHere) {
    // The chart lists the pseudo-accounts as analytic accounts that update
    // the balance (the demo's "000T" and "999T" so; "999C" here as an inflow).
    for (const auto& [code, type] : {std::pair{"000T", "1"}, std::pair{"999T", "3"}, std::pair{"999C", "1"}})
        row("VKDCONTA", {{"C_EM", "001"}, {"C_CO", code}, {"C_DE", code}, {"C_TIPO", type}, {"C_SIN_ANA", "A"},
                         {"C_SN", "0"}});
    // Brings 500 into bank "001" and takes it from "002", as the TRA columns show at the end.
    vkd::treasury::TransferPairs(vkd::ledger::PostingOptions::fullRule(), db())
        .post({"001", kMarch5, "001", "002", "REFORCO", money("500"), "TR1", {}});
    vkd::treasury::Cheque cheque;
    cheque.company = "001";
    cheque.bank = "001";
    cheque.number = "000123";
    cheque.value = money("80");
    cheque.payee = "FORNECEDOR";
    cheque.issued = kMarch5;
    // Issuing writes the cheque's withdrawal of 80 into the same movements table, under the
    // cheque's number.
    vkd::treasury::ChequeBook(db()).issue(cheque, {}, true);
    open();

    // A transfer's side pasted into the account.
    for (const auto& [bank, account] : {std::pair{"001", "000T"}, std::pair{"002", "999T"}}) {
        SCOPED_TRACE(account);
        click(form->Limpar);
        typeDate(form->ddig, kMarch5);
        typeInto(form->banco, bank);
        messages->clear();
        pasteInto(form->conta, account);
        typeInto(form->ndocum, "T_TR1");
        EXPECT_EQ(messages->texts(), QStringList{texts::contaNaoPermiteLancamentos});
        EXPECT_TRUE(form->conta->text().isEmpty());
        EXPECT_FALSE(form->Incluir->isEnabled());
        EXPECT_FALSE(form->Excluir->isEnabled());
        // The button is disabled, so this click must do nothing; the row count at the end confirms
        // it.
        click(form->Excluir);
    }
    // The cheque's own withdrawal picked in the look-up.
    click(form->Limpar);
    typeDate(form->ddig, kMarch5);
    messages->clear();
    pick("000123");
    EXPECT_EQ(messages->texts(), QStringList{texts::contaNaoPermiteLancamentos});
    EXPECT_FALSE(form->Excluir->isEnabled());
    click(form->Excluir);

    // The transfer stands whole in the transfer columns, the cheque's
    // withdrawal in its own.
    EXPECT_EQ(countRows("VKDCAIXA"), 3);
    EXPECT_EQ(dayValue("001", ColumnFamily::TRA, 5), money("500"));
    EXPECT_EQ(dayValue("002", ColumnFamily::TRA, 5), money("-500"));
    EXPECT_EQ(dayValue("001", ColumnFamily::SAQ, 5), money("80"));
    EXPECT_EQ(dayValue("001", ColumnFamily::DEP, 5), money("0"));
    // The chart gives the pseudo-accounts ordinary inflow and outflow types, so an entry accepted
    // on them would have shown in these ordinary columns.
    EXPECT_EQ(dayValue("002", ColumnFamily::DEP, 5), money("0"));
    EXPECT_EQ(dayValue("002", ColumnFamily::SAQ, 5), money("0"));
}

// Two deposits of 60,000,000,000,000.00 on 15/03, each within the money
// limit: the second would take the day beyond it and is refused with the
// limit's text, nothing written, on every server; March then closes and
// carries the day's one deposit into April.
TEST_F(CaixaForm, ADepositThatWouldTakeItsDayBeyondTheMoneyLimitIsRefusedAndTheMonthStillCloses) {
    // Frees bank "237" for this company; as set up it belongs to "002" and the form refuses it, as
    // the refusal test shows.
    exec("UPDATE VKDBANCO SET B_CTB2 = NULL WHERE B_CO = '237'");
    const QDate march15(2024, 3, 15);
    open();
    const auto deposit = [&](const char* document) {
        typeDate(form->ddig, march15);
        typeInto(form->banco, "237");
        typeInto(form->conta, "0101");
        typeInto(form->ndocum, document);
        typeInto(form->desc, "APLICACAO");
        typeInto(form->val, "60000000000000.00");
        click(form->Incluir);
    };
    deposit("DEP1");
    // Must hold before going on: the refusal below depends on the first 60,000,000,000,000.00
    // already being in the day.
    ASSERT_EQ(dayValue("237", ColumnFamily::DEP, 15), money("60000000000000.00"));
    // Taken after the first deposit, so equality later means the second left neither a movement
    // nor a balance change.
    const QStringList before = tableRows(db(), "VKDCAIXA") + tableRows(db(), "VKDSALDO");
    messages->clear();
    deposit("DEP2");
    // The user confirms before the limit is met, so the question precedes the refusal.
    EXPECT_EQ(messages->texts(),
              (QStringList{kConfirmInclude, vkd::ledger::texts::diaForaDoLimite(vkd::db::moneyBeyondLimitText(),
                                                                                "15/03/2024", "237")}));
    EXPECT_EQ(tableRows(db(), "VKDCAIXA") + tableRows(db(), "VKDSALDO"), before);
    EXPECT_EQ(readText("SELECT G_COM FROM CTBPARA2 WHERE C_COD = '001'"), "15/03/2024");

    TT_mes months;
    showActive(months);
    messages->clear();
    typeInto(months.ano, "2024");
    typeInto(months.mes, "03");
    click(months.Fechar);
    // Closing reports nothing when it succeeds; on failure the messages are printed with the
    // check.
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(" | ").toStdString();
    EXPECT_EQ(readText("SELECT C_SIT FROM VKDCOMPE WHERE C_EMP = '001' AND C_ANO = 2024 AND C_MES = 3"), "FE");
    const auto april = vkd::ledger::loadMonthRow(db(), {"001", "237", 2024, 4});
    // Must stop the test if April has no row, as the next line reads through the result.
    ASSERT_TRUE(april);
    // The opening equals the first deposit alone; a second one let through would have made it
    // 120,000,000,000,000.00.
    EXPECT_EQ(april->opening, money("60000000000000.00"));
}

}  // namespace
