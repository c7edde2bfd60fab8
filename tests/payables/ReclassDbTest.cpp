// The reclassification of a day's movements with their documents, and the
// integration of paid instalments into the movement book, driven as a user
// does it.

#include "ListFormsFixture.h"
#include "ledger/MonthRow.h"
#include "payables/Reclass.h"
#include "payables/Settlement.h"
#include "payables/u_integra_documentos.h"
#include "platform/ui/MaskedEdit.h"
#include "shell/CharEdit.h"
#include "shell/Data.h"
#include "support/AnotherUser.h"

#include <QLabel>
#include <QPushButton>

namespace vkd::test {
namespace {

// The form's answer when Incluir is clicked with rows chosen but the new account field empty.
const QString kIndiqueConta = QStringLiteral("Indique o número da nova Conta");

// Rows go in through the database and the form is then driven by typing and clicking, so a test
// sees both the form's own checks and what the write leaves in the tables. The day 10/03/2020
// holds five movements, of which two are to be listed.
class Reclass : public ListFormsTest {
protected:
    // A skip or fatal failure in the base SetUp returns from that function alone, so it is checked
    // again here before any row is written.
    void SetUp() override {
        ListFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // NF 7001 of A-0001: instalment 1 paid on 10/03/2020 by the movement
        // below, instalment 2 still open.
        ledger::DocumentRow paid = instalment("A-0001", "NF 7001", 1, "0301", "100.00", "10/03/2020");
        paid.status = "1";
        paid.paid = d("10/03/2020");
        insert(paid);
        insert(instalment("A-0001", "NF 7001", 2, "0301", "100.00", "10/04/2020"));
        // Its movement below is on bank 237 while NF 7001's is on 001, which lets a listing by
        // bank tell the two apart.
        insert(instalment("A-0002", "NF 7002", 1, "0302", "50.00", "10/03/2020"));
        movement("10/03/2020", "001", "0301", "NF 7001", 1, "A-0001", "NF 7001", "100.00");
        movement("10/03/2020", "237", "0302", "NF 7002", 1, "A-0002", "NF 7002", "50.00");
        // Kept out of the listing by its bank REC and not by account 0101: a later test puts a
        // deposit on that same account at bank 341, and it is listed and chosen.
        movement("10/03/2020", "REC", "0101", "RECEITA", 0, "", "", "900.00");
        // The two sides of one transfer. Their banks are the same as those of the listed
        // movements, so the bank alone cannot be what leaves them out.
        movement("10/03/2020", "001", "000T", "TRANSF 1", 0, "", "", "70.00");
        movement("10/03/2020", "237", "999T", "TRANSF 1", 0, "", "", "70.00");
        // Same bank and account as NF 7001 but a day later; it shows whether a listing or a write
        // strays outside the chosen day.
        movement("11/03/2020", "001", "0301", "NF 7003", 1, "A-0001", "", "10.00");
        // The demo chart may hold these codes already: this test's own rows.
        exec("DELETE FROM VKDCONTA WHERE C_EM = '001' AND C_CO IN ('0300', '0305')");
        row("VKDCONTA", {{"C_EM", "001"}, {"C_CO", "0300"}, {"C_DE", "GRUPO DESPESAS"}, {"C_SN", "0"}});
        // C_SN '1' is what makes an account refused for not updating the bank balance. Account
        // 0300 above has '0', so its refusal comes from a different check.
        row("VKDCONTA", {{"C_EM", "001"}, {"C_CO", "0305"}, {"C_DE", "PROVISÕES"}, {"C_SN", "1"}});
        form = open<TT_reclass>("T_reclass");
        ASSERT_TRUE(form);
        // Drops whatever was told while the form opened, so that the tests read their own
        // messages.
        messages->clear();
    }

    // An empty bank leaves that field untouched and the listing covers the banks of the day. A
    // failed assertion here returns from the helper alone; the calling test carries on.
    void list(const char* date, const char* bank = "") {
        typeDate(form->dat, date);
        if (*bank) typeInto(form->ban, bank);
        ASSERT_TRUE(form->Processar->isEnabled());
        click(form->Processar);
    }
    // Looks up by bank and document without the date, so the pair must belong to one movement. The
    // document alone would not do: TRANSF 1 stands on both 001 and 237.
    QString movementAccount(const char* bank, const char* document) const {
        return readText("SELECT M_CON FROM VKDCAIXA WHERE M_EMP = '001' AND M_BAN = :B AND M_DOC = :D",
                        {{"B", bank}, {"D", document}});
    }

    TT_reclass* form = nullptr;
};

TEST_F(Reclass, ListsTheDaysMovementsWithoutRevenueAndTransfers) {
    // Of the day's five movements, RECEITA and both sides of TRANSF 1 drop out, which leaves two;
    // NF 7003 is of the next day.
    list("10/03/2020");
    ASSERT_EQ(form->DBGrid1->rows(), 2);
    EXPECT_EQ(form->DBGrid1->row(0).text("M_DOC"), "NF 7001");
    EXPECT_EQ(form->DBGrid1->row(1).text("M_DOC"), "NF 7002");
    EXPECT_EQ(form->DBGrid1->column(TT_reclass::VALOR).text(form->DBGrid1->row(0)), "100.00");
    EXPECT_TRUE(form->Incluir->isEnabled());

    // One bank only.
    click(form->Limpar);
    // Limpar empties the date as well, so it is typed again. Bank 237 also holds a side of the
    // transfer, so one row here means the bank filter is added to the other exclusions and does
    // not replace them.
    list("10/03/2020", "237");
    ASSERT_EQ(form->DBGrid1->rows(), 1);
    EXPECT_EQ(form->DBGrid1->row(0).text("M_DOC"), "NF 7002");
    EXPECT_FALSE(form->des_ban->text().isEmpty());
}

// The write goes by document, not by instalment: the movement pays instalment 1, yet instalment 2,
// which has no movement, must follow to the new account.
TEST_F(Reclass, MovesTheSelectedMovementAndEveryInstalmentOfItsDocument) {
    const QString before = balances();
    list("10/03/2020");
    typeInto(form->con, "0304");
    EXPECT_EQ(form->des_con->text(), "IMPOSTOS E TAXAS");
    selectWhere(form->DBGrid1, "M_DOC", "NF 7001");
    click(form->Incluir);

    EXPECT_EQ(movementAccount("001", "NF 7001"), "0304");
    EXPECT_EQ(movementAccount("237", "NF 7002"), "0302");  // not selected
    EXPECT_EQ(movementAccount("001", "NF 7003"), "0301");  // another day
    EXPECT_EQ(documentColumn("D_CON", "A-0001", "NF 7001", 1), "0304");
    EXPECT_EQ(documentColumn("D_CON", "A-0001", "NF 7001", 2), "0304");  // still open
    EXPECT_EQ(documentColumn("D_CON", "A-0002", "NF 7002", 1), "0302");
    // Accounts 0301 and 0304 are both expenses, so the 100.00 remains a withdrawal of the same
    // bank and day and no balance may move.
    EXPECT_EQ(balances(), before);
    // The form is cleared for the next day.
    EXPECT_FALSE(form->DBGrid1->isOpen());
    EXPECT_FALSE(form->Incluir->isEnabled());
    // An empty date still shows the slashes of its mask; trimming takes off the outer blanks and
    // leaves the two between them.
    EXPECT_TRUE(form->dat->text().trimmed() == "/  /");
}

TEST_F(Reclass, SeveralRowsAtOnce) {
    list("10/03/2020");
    typeInto(form->con, "303");  // zero-filled: 0303
    EXPECT_EQ(form->con->text(), "0303");
    // Selects the two listed rows. RECEITA is not in the grid, so even a full selection must leave
    // it on 0101, as the last check confirms.
    form->DBGrid1->selectAll();
    click(form->Incluir);
    EXPECT_EQ(movementAccount("001", "NF 7001"), "0303");
    EXPECT_EQ(movementAccount("237", "NF 7002"), "0303");
    EXPECT_EQ(documentColumn("D_CON", "A-0002", "NF 7002", 1), "0303");
    EXPECT_EQ(movementAccount("REC", "RECEITA"), "0101");
}

// No day is listed here: the refusal comes as soon as the field is left. The code and its
// description are both emptied, so a refused account cannot stay behind for a later Incluir.
TEST_F(Reclass, RefusesAccountsThatCannotTakeTheMovement) {
    const struct {
        const char* code;
        const char* text;
    } cases[] = {
        {"0300", "Atenção !  Conta não permite lançamentos"},
        {"0305", "Atenção !  Conta não atualiza Saldo Bancário"},
        {"0399", "Atenção !  Conta não encontrada"},
    };
    for (const auto& c : cases) {
        messages->clear();
        typeInto(form->con, c.code);
        EXPECT_EQ(messages->last(), QString(c.text)) << c.code;
        EXPECT_TRUE(form->con->text().isEmpty()) << c.code;
        EXPECT_TRUE(form->des_con->text().isEmpty()) << c.code;
    }
    typeInto(form->ban, "555");
    EXPECT_EQ(messages->last(), "Atenção ! Banco não encontrado");
    EXPECT_TRUE(form->ban->text().isEmpty());
}

// The account is checked twice, on leaving the field and again on writing. The second half passes
// the first check and must be stopped by the other.
TEST_F(Reclass, NothingWithoutANewAccountOrWhenTheAccountChangedMeanwhile) {
    list("10/03/2020");
    selectWhere(form->DBGrid1, "M_DOC", "NF 7001");
    click(form->Incluir);
    EXPECT_EQ(messages->last(), kIndiqueConta);
    EXPECT_EQ(movementAccount("001", "NF 7001"), "0301");

    // The account stops updating balances after the field was left.
    typeInto(form->con, "0304");
    // Changes the chart behind the form, which still shows 0304 as accepted. Without a fresh read
    // at the write, NF 7001 would go to an account that no longer updates balances.
    exec("UPDATE VKDCONTA SET C_SN = '1' WHERE C_EM = '001' AND C_CO = '0304'");
    // The refusal before left the listing open, so the row can be chosen again without another
    // Processar.
    selectWhere(form->DBGrid1, "M_DOC", "NF 7001");
    click(form->Incluir);
    EXPECT_EQ(messages->last(), "Atenção !  Conta não atualiza Saldo Bancário");
    EXPECT_EQ(movementAccount("001", "NF 7001"), "0301");
    EXPECT_EQ(documentColumn("D_CON", "A-0001", "NF 7001", 1), "0301");
}

// A movement stays on its side of the book: a withdrawal is not moved to a
// revenue account nor a deposit to an expense one; with one such row among
// those chosen nothing is moved.
TEST_F(Reclass, AMovementIsNotMovedToAnAccountOfTheOtherSide) {
    // A deposit that the listing does show, since its bank is an ordinary one; the cases need it
    // beside the two withdrawals.
    movement("10/03/2020", "341", "0101", "DEP 1", 0, "", "", "30.00");
    // Read after DEP 1 is inserted, so that row cannot account for a difference later on.
    const QString before = balances();
    const struct {
        const char* name;
        const char* to;
        std::vector<const char*> chosen;
        const char* told;
    } cases[] = {
        {"a withdrawal to revenue", "0101", {"NF 7001"},
         "Atenção !  O lançamento NF 7001 está na conta 0301, de despesa, e a conta 0101 é de receita: nada foi "
         "reclassificado."},
        {"a deposit to an expense", "0304", {"DEP 1"},
         "Atenção !  O lançamento DEP 1 está na conta 0101, de receita, e a conta 0304 é de despesa: nada foi "
         "reclassificado."},
        {"one of several", "0304", {"NF 7001", "DEP 1", "NF 7002"},
         "Atenção !  O lançamento DEP 1 está na conta 0101, de receita, e a conta 0304 é de despesa: nada foi "
         "reclassificado."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A refused write leaves the list and the account in place, so each case starts from an
        // emptied form.
        click(form->Limpar);
        list("10/03/2020");
        typeInto(form->con, c.to);
        form->DBGrid1->clearSelection();
        // Select adds to the rows already chosen, so the three documents of the last case end up
        // selected together; Rows widens the one index to its whole row.
        for (const char* document : c.chosen)
            for (int r = 0; r < form->DBGrid1->rows(); ++r)
                if (form->DBGrid1->row(r).text("M_DOC") == document)
                    form->DBGrid1->selectionModel()->select(form->DBGrid1->model()->index(r, 0),
                                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        messages->clear();
        click(form->Incluir);
        // Compares the whole list of messages: exactly one is told, naming the row that stands in
        // the way. In the last case that is DEP 1, although NF 7001 is chosen with it.
        EXPECT_EQ(messages->texts(), QStringList{c.told});
        EXPECT_EQ(movementAccount("001", "NF 7001"), "0301");
        // In the last case NF 7001 and NF 7002 could both go to 0304 by themselves; they stay
        // because the chosen rows are moved together or not at all.
        EXPECT_EQ(movementAccount("237", "NF 7002"), "0302");
        EXPECT_EQ(movementAccount("341", "DEP 1"), "0101");
        EXPECT_EQ(documentColumn("D_CON", "A-0001", "NF 7001", 1), "0301");
        EXPECT_EQ(balances(), before);
        EXPECT_TRUE(form->DBGrid1->isOpen());
    }
    // On the same side it moves.
    typeInto(form->con, "0102");
    // Uses the list the last refusal left open. DEP 1 goes from 0101 to 0102, both revenue, so the
    // same movement that was refused above is now accepted.
    selectWhere(form->DBGrid1, "M_DOC", "DEP 1");
    click(form->Incluir);
    EXPECT_EQ(movementAccount("341", "DEP 1"), "0102");
}

// What was listed is compared with the book at the write, not just looked up by key: a changed
// value or description refuses it as much as a deleted row does.
TEST_F(Reclass, AMovementGoneOrChangedSinceTheListingLeavesEverythingAsItWas) {
    const std::pair<const char*, const char*> byTheOther[] = {
        {"reversed", "DELETE FROM VKDCAIXA WHERE M_DOC = 'NF 7002'"},
        {"its value changed", "UPDATE VKDCAIXA SET M_VAL = M_VAL * 10 WHERE M_DOC = 'NF 7002'"},
        {"its description changed", "UPDATE VKDCAIXA SET M_DES = 'OUTRO LANCAMENTO' WHERE M_DOC = 'NF 7002'"},
    };
    for (const auto& [name, sql] : byTheOther) {
        SCOPED_TRACE(name);
        // The pass before has deleted or altered NF 7002, so it is put back as 50.00 on 0302
        // before the day is listed again.
        exec("DELETE FROM VKDCAIXA WHERE M_DOC = 'NF 7002'");
        movement("10/03/2020", "237", "0302", "NF 7002", 1, "A-0002", "NF 7002", "50.00");
        list("10/03/2020");
        typeInto(form->con, "0304");
        // The rows are chosen before the other user commits, so the form holds NF 7002 at 50.00
        // while the book has, in the second case, 500.00.
        form->DBGrid1->selectAll();
        // Runs on a connection of its own and commits. The init capture is needed because a
        // structured binding cannot be captured directly before C++20.
        anotherUserCommits(database().settings(), [sql = sql](db::Connection& other) {
            db::Query q(other);
            q.add(QString::fromLatin1(sql));
            q.execute();
        });
        messages->clear();
        click(form->Incluir);
        EXPECT_EQ(messages->last(),
                  "Atenção !  Lançamento alterado ou excluído por outro usuário. Nada foi reclassificado.");
        // NF 7001 was not touched by the other user, yet it must stay too: one stale row among
        // those chosen undoes the whole write.
        EXPECT_EQ(movementAccount("001", "NF 7001"), "0301");
        EXPECT_EQ(documentColumn("D_CON", "A-0001", "NF 7001", 2), "0301");
        EXPECT_EQ(countRows("VKDCAIXA", "M_EMP = '001' AND M_DAT = :D AND M_CON = '0304'", {{"D", d("10/03/2020")}}), 0);
        EXPECT_TRUE(form->DBGrid1->isOpen());  // the form as it was
    }
}

// The instalments are marked paid directly in the table, with no movement written, which is the
// state the integration is there to complete. The fixture owns its form.
class Integration : public ListFormsTest {
protected:
    void SetUp() override {
        ListFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // March and April 2020 open; two paid instalments in March, one with
        // additions and a discount, one paid in April, one open.
        for (int month : {3, 4}) {
            // Removed before it is inserted, so one row stands for the month whether or not the
            // base data already had it.
            exec("DELETE FROM VKDCOMPE WHERE C_EMP = '001' AND C_ANO = 2020 AND C_MES = :M", {{"M", month}});
            row("VKDCOMPE", {{"C_EMP", "001"}, {"C_ANO", 2020}, {"C_MES", month}, {"C_SIT", "AB"}});
        }
        ledger::DocumentRow a = instalment("A-0001", "NF 8001", 1, "0301", "100.00", "05/03/2020");
        a.status = "1";
        a.paid = d("05/03/2020");
        // Makes the net value differ from the face value: 100.00 + 7.00 - 2.00 = 105.00, which
        // both the list and the movement must show.
        a.additions = m("7.00");
        a.discounts = m("2.00");
        insert(a);
        ledger::DocumentRow b = instalment("A-0002", "DUP 8002", 2, "0302", "40.00", "20/03/2020");
        b.status = "1";
        b.paid = d("20/03/2020");
        b.bank = "237";
        insert(b);
        // Another instalment of the same document and supplier as the one above. It stays out of
        // the March range and becomes the one new row once the range reaches April.
        ledger::DocumentRow april = instalment("A-0002", "DUP 8002", 3, "0302", "40.00", "20/04/2020");
        april.status = "1";
        april.paid = d("02/04/2020");
        insert(april);
        // Due within March but not paid, so it must appear in no listing.
        insert(instalment("A-0001", "NF 8003", 1, "0301", "10.00", "15/03/2020"));
        form = std::make_unique<TT_integra_documentos>();
        showActive(*form);
        messages->clear();
    }
    // Loads and integrates March for the company current at that moment. It can be repeated in a
    // test because it types both dates afresh and a finished integration closes the list.
    void run() {
        typeDate(form->dat1, "01/03/2020");
        typeDate(form->dat2, "31/03/2020");
        ASSERT_TRUE(form->carregar->isEnabled());
        click(form->carregar);
        ASSERT_TRUE(form->integrar->isEnabled());
        click(form->integrar);
    }
    // Counts company 001's movements of March and April whoever wrote them, so the expected
    // numbers hold as long as nothing else posts there in those months.
    qint64 integrated() const {
        return countRows("VKDCAIXA", "M_EMP = '001' AND M_DAT BETWEEN :D1 AND :D2",
                         {{"D1", d("01/03/2020")}, {"D2", d("30/04/2020")}});
    }

    std::unique_ptr<TT_integra_documentos> form;
};

TEST_F(Integration, ListsThePaidInstalmentsWithTheirNetValue) {
    typeDate(form->dat1, "01/03/2020");
    // One date is not a range: the list can be loaded once both are given.
    EXPECT_FALSE(form->carregar->isEnabled());
    typeDate(form->dat2, "31/03/2020");
    click(form->carregar);
    ASSERT_EQ(form->DBGrid1->rows(), 2);
    EXPECT_EQ(form->DBGrid1->row(0).text("D_DOC"), "NF 8001");
    EXPECT_EQ(form->DBGrid1->column(TT_integra_documentos::VALOR).text(form->DBGrid1->row(0)), "105.00");
    EXPECT_EQ(form->DBGrid1->row(1).text("D_DOC"), "DUP 8002");
}

TEST_F(Integration, InsertsOneMovementPerInstalmentOnceAndSaysHowMany) {
    run();
    EXPECT_EQ(messages->last(),
              "Integração realizada: 2 lançamento(s) incluído(s), 0 já existente(s) não incluído(s).");
    EXPECT_EQ(integrated(), 2);
    db::Query q(db());
    q.add("SELECT * FROM VKDCAIXA WHERE M_EMP = '001' AND M_VKD = 'NF 8001'");
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.fieldByName("M_DAT").asDate(), d("05/03/2020"));
    EXPECT_EQ(q.fieldByName("M_BAN").asString(), "001");
    EXPECT_EQ(q.fieldByName("M_CON").asString(), "0301");
    EXPECT_EQ(q.fieldByName("M_DOC").asString(), "NF 8001");
    EXPECT_EQ(q.fieldByName("M_VAL").asMoney(), m("105.00"));  // what was paid: 100.00 + 7.00 - 2.00
    EXPECT_EQ(q.fieldByName("M_FOR").asString(), "A-0001");
    EXPECT_EQ(q.fieldByName("M_PAR").asInt(), 1);
    EXPECT_EQ(q.fieldByName("M_STA").asString(), "0");
    EXPECT_EQ(q.fieldByName("M_INTEG").asString(), "N");
    EXPECT_EQ(countRows("VKDCAIXA", "M_VKD = 'DUP 8002' AND M_BAN = '237' AND M_PAR = 2"), 1);
    // Each withdrawn on its day, as every posting (both accounts are expenses).
    const auto withdrawn = [this](const char* bank, int day) {
        // The columns count from zero, so day 5 is index 4. The month row is dereferenced
        // unchecked and must therefore exist, which the posting sees to.
        return ledger::loadMonthRow(db(), {"001", bank, 2020, 3})->withdrawals[size_t(day - 1)];
    };
    EXPECT_EQ(withdrawn("001", 5), m("105.00"));
    EXPECT_EQ(withdrawn("237", 20), m("40.00"));
    EXPECT_EQ(documentColumn("D_STA", "A-0001", "NF 8001", 1), "1");
    EXPECT_FALSE(form->DBGrid1->isOpen());
    EXPECT_FALSE(form->integrar->isEnabled());

    // The same range again: nothing new, and the user is told so.
    run();
    // With nothing to add the form uses another sentence, not the usual one with a zero count.
    EXPECT_EQ(messages->last(),
              "Nenhum lançamento incluído: os 2 documento(s) do período já constam do movimento.");
    EXPECT_EQ(integrated(), 2);

    // A range overlapping it adds only what is new.
    typeDate(form->dat1, "01/03/2020");
    typeDate(form->dat2, "30/04/2020");
    // Clicked directly because run() would type March again. Three instalments are loaded, the two
    // of March are already in the book, and April's is the one added.
    click(form->carregar);
    click(form->integrar);
    EXPECT_EQ(messages->last(),
              "Integração realizada: 1 lançamento(s) incluído(s), 2 já existente(s) não incluído(s).");
    EXPECT_EQ(integrated(), 3);
}

TEST_F(Integration, AnotherSuppliersPaymentOfTheSameDocumentIsPostedBesideItNotTakenForIt) {
    // NF 8001/1 of A-0002, paid the same day from the same bank and account
    // as A-0001's: the movement's key leaves the supplier out.
    ledger::DocumentRow other = instalment("A-0002", "NF 8001", 1, "0301", "60.00", "05/03/2020");
    // A third paid instalment in March, which differs from A-0001's NF 8001/1 in supplier and
    // value but not in day, bank or account.
    other.status = "1";
    other.paid = d("05/03/2020");
    insert(other);
    run();
    EXPECT_EQ(messages->last(),
              "Integração realizada: 3 lançamento(s) incluído(s), 0 já existente(s) não incluído(s).");
    // The supplier is appended to the movement's document, which keeps its key apart from
    // A-0001's; M_VKD still holds the plain document number.
    EXPECT_EQ(countRows("VKDCAIXA", "M_VKD = 'NF 8001' AND M_FOR = 'A-0002' AND M_DOC = 'NF 8001/A-0002'"),
              1);
    // The stored M_DOC no longer equals the document number, so the second run must recognise the
    // payment by its document and supplier, or it would be posted again.
    run();
    EXPECT_EQ(messages->last(),
              "Nenhum lançamento incluído: os 3 documento(s) do período já constam do movimento.");
    EXPECT_EQ(integrated(), 3);
}

TEST_F(Integration, TheMovementTakesWhatTheSettlementPaid) {
    // 300.00 with a discount of 50.00, settled in full with 250.00.
    exec("UPDATE CTBPARA2 SET G_ALR = '1' WHERE C_COD = '001'");
    ledger::DocumentRow r = instalment("B-0001", "NF 8100", 1, "0301", "300.00", "25/03/2020");
    r.discounts = m("50.00");
    insert(r);
    payables::SettlementRequest s;
    s.listed = r;
    s.date = d("25/03/2020");
    // The whole net value, 300.00 - 50.00, so the instalment becomes paid and falls within the
    // range that run() loads.
    s.amount = m("250.00");
    s.account = "0301";
    s.bank = "001";
    s.type = "01";
    s.user = "GERENTE";
    s.auditUser = "GERENTE   ";
    payables::settle(s, db());
    // The settlement's movement stands for the payment: nothing is added.
    run();
    // Three are loaded: the fixture's two of March go in and NF 8100 counts as already there.
    EXPECT_EQ(messages->last(),
              "Integração realizada: 2 lançamento(s) incluído(s), 1 já existente(s) não incluído(s).");
    db::Query q(db());
    q.add("SELECT D_VAL, M_DOC, M_VAL FROM VKDDOCUM JOIN VKDCAIXA ON M_EMP = D_EMP AND M_VKD = D_DOC AND M_FOR = D_FOR");
    q.add("WHERE D_DOC = 'NF 8100'");
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.fieldByName("D_VAL").asMoney(), m("300.00"));  // the discount stays beside it
    // The settlement writes its own form of M_DOC, unlike the plain number an integration uses, so
    // a comparison on that column would miss it and pay the debt twice in the book.
    EXPECT_EQ(q.fieldByName("M_DOC").asString(), "B:NF 8100");
    EXPECT_EQ(q.fieldByName("M_VAL").asMoney(), m("250.00"));
    // The join gives one row per movement of the document; a second row would mean the integration
    // had added its own.
    q.next();
    EXPECT_TRUE(q.eof());
}

TEST_F(Integration, AnotherCompanysInstalmentsGoIntoItsOwnBook) {
    ledger::DocumentRow other = instalment("A-0001", "NF 9001", 1, "0301", "33.00", "09/03/2020");
    other.company = "002";
    other.status = "1";
    other.paid = d("09/03/2020");
    insert(other);
    // Changed after the form was created, so the listing must take the company when it is loaded
    // and not keep the one it opened with.
    empresa_atual = "002";
    run();
    EXPECT_EQ(countRows("VKDCAIXA", "M_EMP = '002' AND M_VKD = 'NF 9001'"), 1);
    EXPECT_EQ(countRows("VKDCAIXA", "M_EMP = '001' AND M_VKD = 'NF 9001'"), 0);
    // Index 8 is day 9, the day of the payment, in company 002's own month row for bank 001.
    EXPECT_EQ(ledger::loadMonthRow(db(), {"002", "001", 2020, 3})->withdrawals[8], m("33.00"));
    EXPECT_EQ(countRows("VKDCAIXA", "M_VKD = 'NF 8001'"), 0);  // company 001's instalments were not listed
}

}  // namespace
}  // namespace vkd::test
