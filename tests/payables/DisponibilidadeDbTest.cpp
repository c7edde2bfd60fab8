// Provisioned documents paid and reopened through the daily availability:
// the movement, the day column and the instalment, with the company's
// settle flag on and off, and the refusals that leave everything as it was.

#include "treasury/TreasuryFormFixture.h"

#include "ledger/DocumentRows.h"
#include "ledger/LedgerTexts.h"
#include "payables/D_Disponibilidade.h"
#include "payables/PayablesTexts.h"
#include "payables/Settlement.h"
#include "platform/ui/MaskedEdit.h"
#include "shell/CharEdit.h"
#include "shell/CurrencyEdit.h"
#include "shell/Data.h"
#include "shell/Inteiro.h"
#include "shell/UpperCaseEdit.h"
#include "support/AnotherUser.h"
#include "support/Registries.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

namespace {

using namespace vkd::test;
using vkd::ledger::ColumnFamily;
namespace texts = vkd::payables::texts;

// The day on which the tests pay, which is why they read day column 5 of the bank's month.
const QDate kMarch5(2024, 3, 5);

// Drives the availability form as a user would and checks what each button leaves in the database.
// A test inserts an instalment, opens the form and loads it by typing its key; offers() then tells
// whether paying or reopening is possible. After the click the messages are compared in order, and
// the movement in VKDCAIXA, the day column in VKDSALDO and the instalment in VKDDOCUM are read
// back. Some tests change rows between loading and clicking, so the form acts on data that is no
// longer current.
class Disponibilidade : public TreasuryFormTest {
protected:
    void SetUp() override {
        TreasuryFormTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        mascara_fornecedor = "999999;1; ";
        // The account the instalments are paid on: type 3 and analytic.
        row("VKDCONTA", {{"C_EM", "001"}, {"C_CO", "0301"}, {"C_DE", "FORNECEDORES"}, {"C_TIPO", "3"},
                         {"C_SIN_ANA", "A"}, {"C_SN", "0"}});
        row("ESTFORNE", {{"F_CO", "000010"}, {"F_NO", "FORNECEDOR DEZ"}});
    }
    void TearDown() override {
        // The fixture's members are destroyed only after TearDown, so the form is released here,
        // before the base takes down what it was built on.
        form.reset();
        TreasuryFormTest::TearDown();
    }

    // Instalment 1 of NF1: 100 + 10 - 5 - 15, net 90, on bank 001 and account 0301.
    void instalment(const char* status = "0", const QDate& paid = {}, const char* cheque = "      ",
                    const char* supplier = "000010") {
        vkd::ledger::DocumentRow r;
        r.company = "001";
        r.supplier = supplier;
        r.document = "NF1";
        r.instalment = 1;
        r.type = "01";
        r.emitted = r.typed = QDate(2024, 3, 1);
        r.due = QDate(2024, 3, 10);
        r.value = money("100");
        r.additions = money("10");
        r.discounts = money("5");
        r.advances = money("15");
        r.account = "0301";
        r.bank = "001";
        r.description = "PAGAMENTO NF1";
        r.status = status;
        r.paid = paid;
        r.cheque = cheque;
        // The supplier is registered from the argument, so a test can add the same NF1/1 for a
        // second supplier.
        vkd::test::registerSuppliers(db(), {r.supplier});
        vkd::test::registerDocumentTypes(db(), {r.type});
        vkd::ledger::DocumentRows(db()).insert(r);
    }
    // NF1/1 paid in full through the settlement form on 05/03/2024, on bank
    // 001 and account 0301.
    vkd::payables::SettlementOutcome settleInFull() {
        vkd::payables::SettlementRequest s;
        // The dereference needs 000010's NF1/1 to exist, so instalment() must have run first.
        s.listed = *vkd::ledger::DocumentRows(db()).load({"001", "000010", "NF1", 1});
        s.date = kMarch5;
        // Exactly the net value, 100 + 10 - 5 - 15, so nothing is left open.
        s.amount = money("90");
        s.account = "0301";
        s.bank = "001";
        s.type = "01";
        s.user = "GERENTE";
        s.auditUser = "GERENTE   ";
        return vkd::payables::settle(s, db());
    }
    // NF1/1 loaded in a new form and "&Reabrir Doc" pressed.
    void reopenAfresh() {
        // A new form reads the instalment from the database and cannot lean on what it held when
        // the payment was made.
        form.reset();
        open();
        load();
        // A failure here returns only from this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(offers(false, true));
        // Drops whatever loading said, so the test sees only the messages of the reopening.
        messages->clear();
        click(form->Excluir);
    }
    // With S a payment also marks the instalment paid; with N it posts the movement and leaves the
    // instalment open. The tests set it before they open a form.
    void settleFlag(const char* flag) { exec("UPDATE CTBPARA2 SET BAIXA1 = :F WHERE C_COD = '001'", {{"F", flag}}); }
    void open() {
        // The assignment builds the new form before it destroys the old one, so tests that open a
        // second form reset the pointer first to avoid having two alive.
        form = std::make_unique<TT_Disponibilidade>();
        showActive(*form);
    }
    // The instalment number comes last, since only then is the key complete and the document
    // loaded. Supplier 10 stands for the stored 000010.
    void load(const QDate& date = kMarch5) {
        typeDate(form->ddig, date);
        typeInto(form->forn, "10");
        typeInto(form->doc_vkd, "NF1");
        typeInto(form->par, "1");
    }
    // Both buttons must match, so offers(false, false) means that neither action is possible.
    bool offers(bool baixa, bool reabrir) const {
        return form->Incluir->isEnabled() == baixa && form->Excluir->isEnabled() == reabrir;
    }
    // Joins status and payment date, giving "1|05/03/2024" when paid and "0|" when open without a
    // date. It selects by document number alone, so it suits tests with a single NF1 row.
    QString documentColumns() const {
        return readText("SELECT " + QStringLiteral("D_STA") + " FROM VKDDOCUM WHERE D_DOC = 'NF1'") + "|" +
               readText("SELECT D_PAG FROM VKDDOCUM WHERE D_DOC = 'NF1'");
    }

    std::unique_ptr<TT_Disponibilidade> form;
};

// One full round trip: paying writes all three places, and reopening brings the amounts and the
// instalment back to what they were.
TEST_F(Disponibilidade, PayingWithTheSettleFlagWritesMovementDayAndInstalmentAndReopeningRestoresThem) {
    settleFlag("S");
    instalment();
    open();
    load();
    EXPECT_EQ(form->banco->text(), "001");
    EXPECT_EQ(form->des_con->text(), "FORNECEDORES");
    EXPECT_EQ(form->vtot->Value(), money("90"));
    ASSERT_TRUE(offers(true, false));
    // The loaded document cannot be changed under the button.
    EXPECT_TRUE(form->doc_vkd->isReadOnly());
    click(form->Incluir);
    EXPECT_EQ(messages->texts(), QStringList{kConfirmInclude});
    // The columns are tested in one condition, so a single row must satisfy them all; the count
    // after it shows that no other movement was posted.
    EXPECT_EQ(countRows("VKDCAIXA", "M_DOC = 'NF1' AND M_PAR = 1 AND M_VAL = :V AND M_FOR = '000010' AND M_VKD = 'NF1'"
                                    " AND M_DES = 'PAGAMENTO NF1' AND M_INTEG = 'N' AND M_BAN = '001' AND M_CON = '0301'",
                        {{"V", money("90")}}),
              1);
    EXPECT_EQ(countRows("VKDCAIXA"), 1);
    // The month had no row for the bank: it is made with zeros first.
    EXPECT_EQ(dayValue("001", ColumnFamily::SAQ, 5), money("90"));
    EXPECT_EQ(dayValue("001", ColumnFamily::DEP, 5), money("0"));
    EXPECT_EQ(documentColumns(), "1|05/03/2024");
    EXPECT_EQ(readText("SELECT G_COM FROM CTBPARA2 WHERE C_COD = '001'"), "05/03/2024");
    // The first clearing keeps the date for the next document.
    EXPECT_EQ(form->ddig->text(), "05/03/2024");
    // Paying has cleared the form, so the document field takes input again.
    EXPECT_FALSE(form->doc_vkd->isReadOnly());

    messages->clear();
    // The date is not typed again, because the form kept it.
    typeInto(form->forn, "10");
    typeInto(form->doc_vkd, "NF1");
    typeInto(form->par, "1");
    ASSERT_TRUE(offers(false, true));
    // A reopening must find the movement where it was posted, so the bank cannot be edited.
    EXPECT_TRUE(form->banco->isReadOnly());
    click(form->Excluir);
    EXPECT_EQ(messages->texts(), QStringList{kConfirmDelete});
    EXPECT_EQ(countRows("VKDCAIXA"), 0);
    // The column is back to 90 - 90 = 0; the month's row itself stays.
    EXPECT_EQ(dayValue("001", ColumnFamily::SAQ, 5), money("0"));
    EXPECT_EQ(documentColumns(), "0|");
    EXPECT_EQ(readText("SELECT D_CHE FROM VKDDOCUM WHERE D_DOC = 'NF1'"), "");
}

TEST_F(Disponibilidade, AdvancesAboveTheValueAreRefusedAsTheSettlementRefusesANonPositiveAmount) {
    settleFlag("S");
    // NF1/1 of 100.00 (no additions or discounts): advances of 150.00 would
    // post -50.00, of 100.00 nothing at all.
    for (const char* advances : {"150", "100"}) {
        SCOPED_TRACE(advances);
        // Each pass inserts the same key again, so the previous instalment has to go first.
        exec("DELETE FROM VKDDOCUM");
        instalment();
        // D_MUL holds the advances. With additions and discounts at zero, the net is the value
        // less the advances alone.
        exec("UPDATE VKDDOCUM SET D_JUR = 0, D_DSC = 0, D_MUL = :M", {{"M", money(advances)}});
        form.reset();
        open();
        load();
        ASSERT_TRUE(offers(true, false));
        messages->clear();
        click(form->Incluir);
        // There is no confirmation among the messages: the amount is refused before the user is
        // asked.
        EXPECT_EQ(messages->texts(), QStringList{texts::indiqueValor});
        EXPECT_EQ(countRows("VKDCAIXA"), 0);
        // Not even the month's row of zeros has been made.
        EXPECT_EQ(countRows("VKDSALDO"), 0);
        EXPECT_EQ(documentColumns(), "0|");
        // The instalment stays loaded and can still be paid once its amount is put right.
        EXPECT_TRUE(offers(true, false));
    }
}

// The chart may list the pseudo-accounts as analytic accounts that update
// the balance; a payment is never posted on one, pasted or not.
TEST_F(Disponibilidade, AnInstalmentIsNotPaidOnATransferOrChequePseudoAccount) {
    settleFlag("S");
    // 999T and 999C have the same type and kind as the ordinary account 0301, so nothing but the
    // code can explain their refusal.
    for (const auto& [code, type] : {std::pair{"000T", "1"}, std::pair{"999T", "3"}, std::pair{"999C", "3"}})
        row("VKDCONTA", {{"C_EM", "001"}, {"C_CO", code}, {"C_DE", code}, {"C_TIPO", type}, {"C_SIN_ANA", "A"},
                         {"C_SN", "0"}});
    instalment();
    open();
    for (const char* code : {"000T", "999T", "999C"}) {
        SCOPED_TRACE(code);
        load();
        messages->clear();
        pasteInto(form->conta, code);
        // Typing in the next field leaves the account field, and that is when the pasted code is
        // checked.
        typeInto(form->desc, "PAGAMENTO");
        EXPECT_EQ(messages->texts(), QStringList{texts::contaNaoPermiteLancamentos});
        EXPECT_TRUE(form->conta->text().isEmpty());
        // With the account emptied, pressing the button must still post nothing; the counts after
        // the loop cover all three codes.
        click(form->Incluir);
        click(form->Limpar);
    }
    EXPECT_EQ(countRows("VKDCAIXA"), 0);
    EXPECT_EQ(documentColumns(), "0|");
}

TEST_F(Disponibilidade, WithoutTheSettleFlagTheInstalmentStaysOpenAndASecondPaymentThatDayIsRefused) {
    settleFlag("N");
    instalment();
    open();
    load();
    click(form->Incluir);
    EXPECT_EQ(dayValue("001", ColumnFamily::SAQ, 5), money("90"));
    EXPECT_EQ(documentColumns(), "0|");

    messages->clear();
    typeInto(form->forn, "10");
    typeInto(form->doc_vkd, "NF1");
    typeInto(form->par, "1");
    // Still open: offered for payment, never for reopening.
    ASSERT_TRUE(offers(true, false));
    // Date, bank, account and document are the same as in the first payment, so the new movement
    // would land on the existing one.
    click(form->Incluir);
    EXPECT_EQ(messages->texts(), (QStringList{kConfirmInclude, texts::jaExisteEmDisponibilidade}));
    EXPECT_EQ(countRows("VKDCAIXA"), 1);
    // Still 90, not 180: the refused payment did not reach the day column.
    EXPECT_EQ(dayValue("001", ColumnFamily::SAQ, 5), money("90"));
}

TEST_F(Disponibilidade, ReopeningTakesThePaymentBackWholeWhateverTheSettleFlagSaysNow) {
    // The settlement form paying NF1/1 in full on the same day, bank and
    // account: it finds the movement made here and posts none of its own.
    const auto settledByTheSettlementForm = [&] {
        // Nothing posted means that the settlement took over the existing movement, so the day
        // column is not charged twice.
        EXPECT_FALSE(settleInFull().posted);
    };
    struct Case {
        const char* name;
        const char* flagAtPayment;
        const char* flagAtReopening;
        std::function<void()> afterPayment;
    };
    // The two cases reach the same state by different ways: in the first the form marks the
    // instalment paid itself, in the second the settlement does so afterwards. In both the flag is
    // N when the payment is taken back.
    for (const Case& c : {Case{"BAIXA1 S at the payment, N since", "S", "N", [] {}},
                          Case{"BAIXA1 N, the settlement form paid it on that movement", "N", "N",
                               settledByTheSettlementForm}}) {
        SCOPED_TRACE(c.name);
        // Both cases use the same key and day, so leftovers of the first would block the second.
        exec("DELETE FROM VKDDOCUM");
        exec("DELETE FROM VKDCAIXA");
        exec("DELETE FROM VKDSALDO");
        instalment();
        settleFlag(c.flagAtPayment);
        form.reset();
        open();
        load();
        ASSERT_TRUE(offers(true, false));
        click(form->Incluir);
        c.afterPayment();
        // Checked before reopening, so that each case is known to start from a paid instalment
        // with 90 in the column. Without this, a case that never paid could pass unnoticed.
        ASSERT_EQ(documentColumns(), "1|05/03/2024");
        ASSERT_EQ(dayValue("001", ColumnFamily::SAQ, 5), money("90"));

        settleFlag(c.flagAtReopening);
        ASSERT_NO_FATAL_FAILURE(reopenAfresh());
        // The movement and its day column go, and so does the paid mark that
        // rested on them.
        EXPECT_EQ(messages->texts(), QStringList{kConfirmDelete});
        EXPECT_EQ(countRows("VKDCAIXA"), 0);
        EXPECT_EQ(dayValue("001", ColumnFamily::SAQ, 5), money("0"));
        EXPECT_EQ(documentColumns(), "0|");
    }
}

TEST_F(Disponibilidade, ReopeningLeavesAloneAMovementThatIsNotThisPaymentsOwn) {
    settleFlag("S");
    row("ESTFORNE", {{"F_CO", "000020"}, {"F_NO", "FORNECEDOR VINTE"}});
    row("VKDHISTO", {{"H_CO", "01"}, {"H_DE", "NOTA FISCAL"}});
    // Pays NF1/1 of the given supplier through a new form, typing the supplier itself because
    // load() is fixed to 000010.
    const auto payHere = [&](const char* supplier) {
        form.reset();
        open();
        typeDate(form->ddig, kMarch5);
        typeInto(form->forn, supplier);
        typeInto(form->doc_vkd, "NF1");
        typeInto(form->par, "1");
        ASSERT_TRUE(offers(true, false));
        click(form->Incluir);
    };
    struct Case {
        const char* name;
        std::function<void()> books;  // leave 000010's NF1/1 paid on 5 March
        QString refusal;
    };
    const Case cases[] = {
        // The address names no supplier: 000020's NF1/1 paid here, for the
        // same 90.00, holds the one 000010's would have; 000010's was typed
        // paid in the register.
        {"another supplier's payment at the address",
         [&] {
             // Inserted as already paid and without a movement, so the only movement of the day
             // will be the one 000020's payment posts.
             instalment("1", kMarch5);
             instalment("0", {}, "      ", "000020");
             payHere("20");
         },
         texts::lancamentoDeOutroFornecedorReabrir},
        // Settled by the settlement form ("B:NF1"), and an older document
        // integration copied it to the address without a day column.
        {"an older integration's copy of the settlement's payment",
         [&] {
             // The settlement posts under its own document text, so the row added below is a
             // second movement for the same payment, and only the first is counted in the day
             // column.
             instalment();
             ASSERT_TRUE(settleInFull().posted);
             row("VKDCAIXA", {{"M_EMP", "001"}, {"M_DAT", kMarch5}, {"M_BAN", "001"}, {"M_CON", "0301"},
                              {"M_DOC", "NF1"}, {"M_DES", "PAGAMENTO NF1"}, {"M_VAL", money("90")},
                              {"M_FOR", "000010"}, {"M_STA", "0"}, {"M_VKD", "NF1"}, {"M_CHE", "      "},
                              {"M_PAR", 1}, {"M_INTEG", "N"}});
         },
         texts::baixadoPorOutroLancamento},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table : {"VKDDOCUM", "VKDCAIXA", "VKDSALDO"}) exec(QStringLiteral("DELETE FROM ") + table);
        c.books();
        QStringList before;
        // Whole rows are kept and not just counts, so a change to a single column would show.
        for (const char* table : {"VKDDOCUM", "VKDCAIXA", "VKDSALDO"}) before << tableRows(db(), table);

        ASSERT_NO_FATAL_FAILURE(reopenAfresh());
        // The refusal follows the confirmation, so the ownership of the movement is examined after
        // the user has agreed.
        EXPECT_EQ(messages->texts(), (QStringList{kConfirmDelete, c.refusal}));
        QStringList after;
        for (const char* table : {"VKDDOCUM", "VKDCAIXA", "VKDSALDO"}) after << tableRows(db(), table);
        EXPECT_EQ(after, before);
    }
}

TEST_F(Disponibilidade, AnInstalmentAnotherUserPaidAfterItWasLoadedIsNotPaidAgain) {
    for (const char* flag : {"S", "N"}) {
        SCOPED_TRACE(flag);
        settleFlag(flag);
        exec("DELETE FROM VKDDOCUM");
        instalment();
        form.reset();
        open();
        load();
        ASSERT_TRUE(offers(true, false));
        // Changes the row behind the loaded form, which still believes the instalment is open.
        exec("UPDATE VKDDOCUM SET D_STA = '1', D_PAG = :D", {{"D", QDate(2024, 3, 4)}});
        messages->clear();
        click(form->Incluir);
        // Told, then loaded again: paid on another day.
        EXPECT_EQ(messages->texts(), (QStringList{kConfirmInclude, texts::jaBaixadoPorOutro,
                                                  texts::documentoBaixadoEm("04/03/2024")}));
        // The instalment is now paid on 4 March while the form stands on 5 March, so it can be
        // neither paid nor reopened from this date.
        EXPECT_TRUE(offers(false, false));
        EXPECT_EQ(countRows("VKDCAIXA"), 0);
        // No value at all, as opposed to zero: the month's row was not created.
        EXPECT_EQ(dayValue("001", ColumnFamily::SAQ, 5), std::nullopt);
        EXPECT_EQ(documentColumns(), "1|04/03/2024");
    }
}

// The instalment is marked paid on the form's date, so reopening is offered, yet the payment was
// not made by this form.
TEST_F(Disponibilidade, ReopeningAnInstalmentSettledElsewhereThatDayIsRefusedAndChangesNothing) {
    settleFlag("S");
    struct Case {
        const char* name;
        const char* movementDocument;
        const char* cheque;
        QString text;
    };
    // "B:NF1" is not the document text this form posts, so no movement is found. The cheque's
    // movement is found under NF1, but its cheque number shows that it came from elsewhere.
    for (const Case& c : {Case{"settlement form", "B:NF1", "      ", vkd::ledger::texts::lancamentoNaoExiste},
                          Case{"payment cheque", "NF1", "000123", texts::naoBaixadoNaDisponibilidade}}) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM VKDDOCUM");
        exec("DELETE FROM VKDCAIXA");
        exec("DELETE FROM VKDCHEQU");
        instalment("1", kMarch5, c.cheque);
        // Inserted directly, without touching the day column, which is why no value is expected
        // there at the end.
        row("VKDCAIXA", {{"M_EMP", "001"}, {"M_DAT", kMarch5}, {"M_BAN", "001"}, {"M_CON", "0301"},
                         {"M_DOC", c.movementDocument}, {"M_DES", "DOC NF1"}, {"M_VAL", money("90")},
                         {"M_FOR", "000010"}, {"M_STA", "0"}, {"M_VKD", "NF1"}, {"M_CHE", c.cheque}, {"M_PAR", 1},
                         {"M_INTEG", "N"}});
        // The blank cheque number trims to nothing, so only the second case gets a cheque row.
        if (QString(c.cheque).trimmed().size())
            row("VKDCHEQU", {{"C_EM", "001"}, {"C_BA", "001"}, {"C_NU", c.cheque}, {"C_VA", money("90")},
                             {"C_FA", "FORNECEDOR DEZ"}, {"C_DE", kMarch5}, {"C_CA", "N"}});
        ASSERT_NO_FATAL_FAILURE(reopenAfresh());
        EXPECT_EQ(messages->texts(), (QStringList{kConfirmDelete, c.text}));
        EXPECT_EQ(documentColumns(), "1|05/03/2024");
        EXPECT_EQ(countRows("VKDCAIXA"), 1);
        EXPECT_EQ(dayValue("001", ColumnFamily::SAQ, 5), std::nullopt);
    }
}

TEST_F(Disponibilidade, DatesAndPaymentsThatCannotBeTakenAreRefusedBeforeAnyButton) {
    instalment("1", QDate(2024, 3, 4));
    open();
    // The refusal comes from loading alone, with no button pressed. The document and instalment
    // are emptied, so the refused key does not linger in the form.
    load();
    EXPECT_EQ(messages->texts(), QStringList{texts::documentoBaixadoEm("04/03/2024")});
    EXPECT_TRUE(form->doc_vkd->text().isEmpty());
    EXPECT_EQ(form->par->Value(), 0);
    EXPECT_TRUE(offers(false, false));

    // A month not open is refused as the date is left.
    messages->clear();
    // One clearing keeps the date for the next document, so the button is pressed a second time
    // before another date is typed.
    click(form->Limpar);
    click(form->Limpar);
    typeDate(form->ddig, QDate(2024, 4, 2));
    EXPECT_EQ(messages->texts(), QStringList{vkd::ledger::texts::mesNaoAberto});
    // What remains is the mask with its blanks, so the refused date cannot be used.
    EXPECT_EQ(form->ddig->text(), "  /  /    ");
}

// The other user's change leaves the key NF 1001/1 in place, so finding the row again is not
// enough: its contents must be compared with what was loaded. After the refusal the form shows the
// new value, and a second click pays that.
TEST_F(Disponibilidade, AnInstalmentAnotherUserSplitOrChangedAfterItWasLoadedIsPaidOnlyForWhatItIsNow) {
    using vkd::ledger::DocumentRow;
    using vkd::ledger::DocumentRows;
    const vkd::ledger::DocumentKey key{"001", "000010", "NF 1001", 1};
    // The register's saves of the other user.
    const auto split = [&](vkd::db::Connection& c) {
        DocumentRows rows(c);
        const DocumentRow loaded = *rows.load(key);
        // The old row has to go before the new ones are inserted, because the first of them takes
        // the same key.
        ASSERT_EQ(rows.removeFree(loaded).rows, 1);
        int par = 0;
        // The parts add up to the original: 416.66 + 416.66 + 416.68 = 1250.00. Instalment 1 is
        // now worth 416.66, and paying the loaded 1250.00 on it would be wrong.
        for (const char* value : {"416.66", "416.66", "416.68"}) {
            DocumentRow r = loaded;
            r.instalment = ++par;
            r.value = money(value);
            // The first part keeps the due date of 10 March; the others fall on 10 April and 10
            // May.
            r.due = loaded.due.addMonths(par - 1);
            rows.insert(r);
        }
    };
    const auto changeValue = [&](vkd::db::Connection& c) {
        DocumentRows rows(c);
        const DocumentRow loaded = *rows.load(key);
        // Each field set here but the value is copied from the loaded row or keeps its number, so
        // the move from 1250.00 to 1300.00 is the difference under test.
        vkd::ledger::DocumentChange change;
        change.type = loaded.type;
        change.emitted = loaded.emitted;
        change.typed = loaded.typed;
        change.due = loaded.due;
        change.value = money("1300.00");
        change.account = loaded.account;
        change.cheque = loaded.cheque;
        change.bank = loaded.bank;
        change.description = loaded.description;
        change.instalment = 1;
        change.index = loaded.index;
        ASSERT_EQ(rows.change(loaded, change).rows, 1);
    };
    struct Case {
        const char* name;
        std::function<void(vkd::db::Connection&)> otherUser;
        const char* netNow;
    };
    // Each table's name precedes its rows, so a difference can be placed. CTBPARA2 is included
    // because a payment writes its date there too.
    const auto state = [](vkd::db::Connection& c) {
        QStringList all;
        for (const char* table : {"VKDDOCUM", "VKDCAIXA", "VKDSALDO", "CTBPARA2"})
            all << QString::fromLatin1(table) << tableRows(c, QString::fromLatin1(table));
        return all;
    };
    for (const char* flag : {"S", "N"}) {
        for (const Case& c : {Case{"4: split", split, "416.66"}, Case{"5: value changed", changeValue, "1300.00"}}) {
            SCOPED_TRACE(std::string(c.name) + ", BAIXA1 " + flag);
            settleFlag(flag);
            exec("DELETE FROM VKDDOCUM");
            exec("DELETE FROM VKDCAIXA");
            exec("DELETE FROM VKDSALDO");
            DocumentRow r;
            r.company = "001";
            r.supplier = "000010";
            r.document = "NF 1001";
            r.type = "01";
            r.emitted = r.typed = QDate(2024, 3, 1);
            r.due = QDate(2024, 3, 10);
            r.value = money("1250.00");
            r.account = "0301";
            r.bank = "001";
            r.description = "OLEO DIESEL S10";
            vkd::test::registerDocumentTypes(db(), {r.type});
            DocumentRows(db()).insert(r);
            form.reset();
            open();
            // Typed by hand because load() enters NF1, and this document is NF 1001.
            typeDate(form->ddig, kMarch5);
            typeInto(form->forn, "10");
            typeInto(form->doc_vkd, "NF 1001");
            typeInto(form->par, "1");
            ASSERT_TRUE(offers(true, false));
            ASSERT_EQ(form->vtot->Value(), money("1250.00"));
            messages->clear();

            QStringList leftByTheOther;
            vkd::test::whileAnotherUserCommits(
                database().settings(),
                [&](vkd::db::Connection& other) {
                    c.otherUser(other);
                    // Read over the connection that made the changes, so the snapshot includes
                    // them whether or not they are committed yet.
                    leftByTheOther = state(other);
                },
                [&] { click(form->Incluir); });
            EXPECT_EQ(messages->texts(), (QStringList{kConfirmInclude, texts::alteradoPorOutro}));
            // The database is exactly as the other user left it, so the refused click wrote to
            // none of the four tables.
            EXPECT_EQ(state(db()), leftByTheOther);
            EXPECT_EQ(countRows("VKDCAIXA"), 0);

            // Loaded again as it is now: paid for exactly its net value.
            ASSERT_TRUE(offers(true, false));
            EXPECT_EQ(form->vtot->Value(), money(c.netNow));
            messages->clear();
            click(form->Incluir);
            EXPECT_EQ(messages->texts(), QStringList{kConfirmInclude});
            EXPECT_EQ(countRows("VKDCAIXA", "M_VAL = :V AND M_PAR = 1", {{"V", money(c.netNow)}}), 1);
            EXPECT_EQ(countRows("VKDCAIXA"), 1);
            EXPECT_EQ(dayValue("001", ColumnFamily::SAQ, 5), money(c.netNow));
            // With S only instalment 1 is marked paid, even after the split into three; with N
            // none is.
            EXPECT_EQ(countRows("VKDDOCUM", "D_PAG IS NOT NULL"), QString(flag) == "S" ? 1 : 0);
        }
    }
}

}  // namespace
