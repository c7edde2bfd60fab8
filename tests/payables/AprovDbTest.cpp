// The approval list and the monetary update: listing, the approval mark and
// the stored update rules, each write with its audit row, and each only
// while the instalment holds what the list or the panel loaded.

#include "ListFormsFixture.h"
#include "payables/Aprov.h"
#include "payables/proc_titulos.h"
#include "payables/PayablesTexts.h"
#include "platform/ui/MaskedEdit.h"
#include "shell/CharEdit.h"
#include "shell/CurrencyEdit.h"
#include "shell/Data.h"
#include "support/AnotherUser.h"

#include <QGroupBox>
#include <QPushButton>
#include <QToolButton>

namespace vkd::test {
namespace {

// Seeds three open instalments and a paid one, all due within the range that select() lists. AP 1
// has two instalments because the mark is set per document while the rows and audit entries are
// per instalment.
class Approval : public ListFormsTest {
protected:
    void SetUp() override {
        ListFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        insert(instalment("A-0001", "AP 1", 1, "0301", "100.00", "10/05/2020"));
        insert(instalment("A-0001", "AP 1", 2, "0301", "100.00", "10/06/2020"));
        ledger::DocumentRow paid = instalment("A-0002", "AP 2", 1, "0302", "70.00", "15/05/2020");
        // Both the status and the payment date are set, as on a settled instalment.
        paid.status = "1";
        paid.paid = d("15/05/2020");
        insert(paid);
        insert(instalment("B-0001", "AP 3", 1, "0303", "80.00", "20/05/2020"));
        form = std::make_unique<TT_aprov>();
        showActive(*form);
        // Drops whatever was reported while opening, so that a test sees its own messages only.
        messages->clear();
    }
    // Lists May and June 2020, which covers every instalment seeded above. A failed ASSERT here
    // ends this helper but not the test that called it.
    void select() {
        typeDate(form->dat1, "01/05/2020");
        typeDate(form->dat2, "30/06/2020");
        // A click on a disabled button does nothing, so this failure would otherwise show up later
        // as an empty list.
        ASSERT_TRUE(form->Sel->isEnabled());
        click(form->Sel);
    }
    // Reads the cell as the grid shows it, not as stored: an "N" in D_APR appears as a single
    // blank, an "S" as "S".
    QString aprCell(int row) const { return form->DBGrid1->column(TT_aprov::APR).text(form->DBGrid1->row(row)); }

    std::unique_ptr<TT_aprov> form;
};

TEST_F(Approval, ListsTheOpenInstalmentsDueInTheRange) {
    select();
    ASSERT_EQ(form->DBGrid1->rows(), 3);  // the paid one is left out
    // The order is by due date (10/05, 20/05, 10/06), so AP 3 stands between the two instalments
    // of AP 1. The later tests use these row numbers.
    EXPECT_EQ(form->DBGrid1->row(0).text("D_DOC"), "AP 1");
    EXPECT_EQ(form->DBGrid1->row(1).text("D_DOC"), "AP 3");
    EXPECT_EQ(form->DBGrid1->row(2).text("D_DOC"), "AP 1");
    EXPECT_EQ(aprCell(0), " ");
    EXPECT_TRUE(form->Aprovacao->isEnabled());
}

TEST_F(Approval, MarksADocumentAndTakesTheMarkBackEachWithAnAuditRow) {
    select();
    // Audit rows are compared with this starting count, so each step below states how many it
    // added.
    const qint64 audits = auditRows();
    form->DBGrid1->setCurrent(1);  // AP 3
    // The answer has to be queued before the click, because the question is asked while the click
    // is being handled.
    messages->answer(ui::Answer::No);
    click(form->Aprovacao);
    EXPECT_EQ(messages->last(), "Confirma a Aprovação do Documento ?");
    EXPECT_EQ(documentColumn("D_APR", "B-0001", "AP 3", 1), "N");
    EXPECT_EQ(auditRows(), audits);

    // Row 0 is only instalment 1, but the mark is written to the whole document, so row 2 changes
    // with it and AP 3 does not.
    form->DBGrid1->setCurrent(0);  // AP 1, both instalments
    messages->answer(ui::Answer::Yes);
    click(form->Aprovacao);
    EXPECT_EQ(documentColumn("D_APR", "A-0001", "AP 1", 1), "S");
    EXPECT_EQ(documentColumn("D_APR", "A-0001", "AP 1", 2), "S");
    EXPECT_EQ(documentColumn("D_APR", "B-0001", "AP 3", 1), "N");
    EXPECT_EQ(auditRows(), audits + 2);  // one per instalment
    // Read again, on the same document.
    EXPECT_EQ(form->DBGrid1->current(), 0);
    EXPECT_EQ(aprCell(0), "S");
    EXPECT_EQ(aprCell(2), "S");

    // A double click on the row takes the mark back.
    messages->answer(ui::Answer::Yes);
    // The double click lands on instalment 2, though instalment 1 is current, and still clears
    // both. Two more audit rows bring the total to audits + 4.
    doubleClickRow(form->DBGrid1, 2);
    EXPECT_EQ(messages->last(), "Confirma a Retirada da Aprovação do Documento ?");
    EXPECT_EQ(documentColumn("D_APR", "A-0001", "AP 1", 1), "N");
    EXPECT_EQ(documentColumn("D_APR", "A-0001", "AP 1", 2), "N");
    EXPECT_EQ(auditRows(), audits + 4);
    EXPECT_EQ(form->DBGrid1->row(form->DBGrid1->current()).text("D_DOC"), "AP 1");
}

TEST_F(Approval, AMarkAnotherUserSetMeanwhileIsNotWrittenAgain) {
    select();
    // Written straight to the table after the list was read, so the form still believes AP 3 is
    // unapproved. The statement leaves no audit row itself, which is why the count below must stay
    // at 0.
    exec("UPDATE VKDDOCUM SET D_APR = 'S' WHERE D_DOC = 'AP 3'");
    form->DBGrid1->setCurrent(1);
    messages->answer(ui::Answer::Yes);
    click(form->Aprovacao);
    EXPECT_EQ(messages->last(), "Atenção !  Aprovação do documento alterada por outro usuário. Nada foi gravado.");
    EXPECT_EQ(countRows("AUDITORI", "A_TAB = 'VKDDOCUM'"), 0);
}

// The tables an approval or a monetary update writes, as one state.
QStringList documentsAndAudit(db::Connection& c) {
    // The table names mark where each table's rows begin, so rows of one cannot be taken for rows
    // of the other when two states are compared.
    return QStringList{"VKDDOCUM"} + tableRows(c, "VKDDOCUM") + QStringList{"AUDITORI"} + tableRows(c, "AUDITORI");
}

// A change of another user, committed while this user's write waits for it.
std::function<void(db::Connection&)> change(const char* sql, schema::Row values = {}) {
    // The returned function runs later, so it holds its own copy of the values; sql is kept as a
    // bare pointer and must therefore be a string literal. It executes the statement on the
    // connection it is given and leaves the commit to its caller.
    return [sql, values](db::Connection& c) {
        db::Query q(c);
        q.add(QString::fromLatin1(sql));
        for (const auto& [name, value] : values) q.bind(name, value);
        q.execute();
    };
}

TEST_F(Approval, AnInstalmentChangedSinceTheListWasReadIsNotApprovedAndIsNamed) {
    // A second document of the same supplier, because the first case takes AP 3 off the list for
    // good.
    insert(instalment("B-0001", "AP 4", 1, "0303", "90.00", "25/05/2020"));
    struct Case {
        const char* name;
        const char* document;
        std::function<void(db::Connection&)> otherUser;
        QString told;
        bool listedAfter;
    };
    // A paid instalment must vanish from the list. One whose value changed stays on it, unapproved
    // and with its new value.
    const Case cases[] = {
        {"paid", "AP 3", change("UPDATE VKDDOCUM SET D_STA = '1', D_PAG = :P WHERE D_DOC = 'AP 3'", {{"P", d("20/05/2020")}}),
         payables::texts::jaBaixadoPorOutro, false},
        {"its value multiplied by 100", "AP 4", change("UPDATE VKDDOCUM SET D_VAL = D_VAL * 100 WHERE D_DOC = 'AP 4'"),
         payables::texts::alteradoPorOutro, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        select();
        // Looked up by document because rows move: AP 4 is at row 2 in the first case and at row 1
        // once AP 3 has been paid.
        form->DBGrid1->setCurrent(rowWhere(form->DBGrid1, "D_DOC", c.document));
        messages->clear();
        messages->answer(ui::Answer::Yes);
        // The other user's change arrives while the click is being handled, after the list was
        // read. The result is the state of both tables as that user left them.
        const QStringList leftByTheOther = whileAnotherUserLeaves(database().settings(), c.otherUser, documentsAndAudit,
                                                                  [this] { click(form->Aprovacao); });
        EXPECT_EQ(messages->last(), c.told);
        // Comparing both tables in full shows that the refused click wrote neither a mark nor an
        // audit row.
        EXPECT_EQ(documentsAndAudit(db()), leftByTheOther);
        // Listed again as it is now.
        const int row = rowWhere(form->DBGrid1, "D_DOC", c.document);
        // A row of -1 means the document is no longer listed.
        ASSERT_EQ(row >= 0, c.listedAfter);
        if (row >= 0) {
            EXPECT_EQ(aprCell(row), " ");
            // Only AP 4 gets this far: 90.00 times 100 is 9,000.00.
            EXPECT_EQ(form->DBGrid1->row(row).field("D_VAL").asMoney(), m("9000.00"));
        }
    }
}

TEST_F(Approval, OfADocumentsInstalmentsOnlyThoseAsListedAreApproved) {
    select();
    form->DBGrid1->setCurrent(rowWhere(form->DBGrid1, "D_DOC", "AP 1"));
    messages->answer(ui::Answer::Yes);
    // Here the change is already committed before the click; it moves the due date of instalment 2
    // from 10/06 to 12/06, while the list still holds the old one.
    anotherUserCommits(database().settings(),
                       change("UPDATE VKDDOCUM SET D_VEN = :V WHERE D_DOC = 'AP 1' AND D_PAR = 2", {{"V", d("12/06/2020")}}));
    // Counted after the other user's change, so the difference is what the form itself adds.
    const qint64 audits = auditRows();
    click(form->Aprovacao);
    // The refusal works per instalment: number 1 still matches the list and is approved, number 2
    // is left alone and named in the message. Hence one audit row, not two.
    EXPECT_EQ(documentColumn("D_APR", "A-0001", "AP 1", 1), "S");
    EXPECT_EQ(documentColumn("D_APR", "A-0001", "AP 1", 2), "N");
    EXPECT_EQ(auditRows(), audits + 1);
    EXPECT_EQ(messages->last(), "Documento AP 1 Parcela 2: " + payables::texts::alteradoPorOutro);
}

// Seeds two instalments of one supplier: MU 1 has no interest or fine stored, so the panel
// proposes them from the supplier's rules, while MU 2 has its own values, which the panel must
// show instead.
class MonetaryUpdate : public ListFormsTest {
protected:
    void SetUp() override {
        ListFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // 1,000.00 with 100.00 of discounts, A-0001 charging 0.333 % a day and a 2 % fine after 5 days.
        ledger::DocumentRow r = instalment("A-0001", "MU 1", 1, "0301", "1000.00", "10/03/2020");
        // The discount lowers the base of both rules to 900.00, so a proposal worked out on the
        // full 1,000.00 would be noticed.
        r.discounts = m("100.00");
        insert(r);
        ledger::DocumentRow stored = instalment("A-0001", "MU 2", 1, "0301", "200.00", "15/03/2020");
        stored.interestPerDay = m("1.50");
        stored.additions = m("15.00");
        stored.fine = m("25.00");
        stored.fineFrom = d("20/03/2020");
        insert(stored);
        // F_MORA3 chooses between cutting ('N') and rounding ('S') the interest per day, and
        // F_MULTA4 holds the days added to the due date to get the fine's date.
        exec("UPDATE ESTFORNE SET F_MORA1 = :J, F_MORA3 = 'N', F_MULTA1 = :M, F_MULTA3 = 'N', F_MULTA4 = 5 "
             "WHERE F_CO = 'A-0001'",
             {{"J", m("0.333")}, {"M", m("2.00")}});
        form = std::make_unique<TT_proc_titulos>();
        showActive(*form);
        messages->clear();
    }
    // Fills the supplier and due date ranges and lists both seeded instalments. The filters are
    // disabled while the panel is open, so the panel has to be closed before this is called again.
    void search() {
        typeInto(form->for1, "A1");
        typeInto(form->for2, "A1");
        EXPECT_EQ(form->for1->text(), "A-0001");
        typeDate(form->ven1, "01/03/2020");
        typeDate(form->ven2, "31/03/2020");
        click(form->procurar);
    }
    // Gives -1 when the document is not listed.
    int rowOf(const char* document) const { return rowWhere(form->DBGrid1, "D_DOC", document); }

    std::unique_ptr<TT_proc_titulos> form;
};

TEST_F(MonetaryUpdate, ProposesTheRulesAndOkStoresThemWithAnAuditRow) {
    search();
    ASSERT_EQ(form->DBGrid1->rows(), 2);
    EXPECT_TRUE(form->atualizar->isEnabled());
    doubleClickRow(form->DBGrid1, rowOf("MU 1"));
    ASSERT_TRUE(form->atualizacao->isVisible());
    EXPECT_FALSE(form->filtro->isEnabled());
    EXPECT_EQ(form->at_jur_p->Value(), m("0.333"));
    // 1,000.00 less 100.00 is 900.00; 0.333 % of that is 2.997, cut to 2.99. The fine is 2 % of
    // the same 900.00, which gives 18.00.
    EXPECT_EQ(form->at_jur_v->Value(), m("2.99"));  // truncated
    EXPECT_EQ(form->at_mul_v->Value(), m("18.00"));
    EXPECT_EQ(form->at_tol->text(), "15/03/2020");  // due date plus 5 days

    const qint64 audits = auditRows();
    click(form->BitBtn1);
    EXPECT_FALSE(form->atualizacao->isVisible());
    EXPECT_TRUE(form->filtro->isEnabled());
    // The key is company, supplier, document and instalment.
    ledger::DocumentRow stored = *ledger::DocumentRows(db()).load({"001", "A-0001", "MU 1", 1});
    EXPECT_EQ(stored.interestPerDay, m("2.99"));
    EXPECT_EQ(stored.fine, m("18.00"));
    EXPECT_EQ(stored.fineFrom, d("15/03/2020"));
    EXPECT_EQ(stored.additions, Money());  // D_JUR stays
    EXPECT_EQ(auditRows(), audits + 1);
    // Read again on the same row.
    EXPECT_EQ(form->DBGrid1->row(form->DBGrid1->current()).text("D_DOC"), "MU 1");

    // A stored fine is shown with its own date, the stored interest as it is.
    doubleClickRow(form->DBGrid1, rowOf("MU 2"));
    // On 200.00 the supplier's rules would give 0.66 a day and a fine of 4.00, so 1.50 and 25.00
    // can only be the stored values.
    EXPECT_EQ(form->at_jur_v->Value(), m("1.50"));
    EXPECT_EQ(form->at_mul_v->Value(), m("25.00"));
    EXPECT_EQ(form->at_tol->text(), "20/03/2020");
    click(form->cancelar);
    EXPECT_FALSE(form->atualizacao->isVisible());
    EXPECT_TRUE(form->DBGrid1->isEnabled());
}

// Due on the calendar's last day, its 5 days of grace would end in year
// 10000: no fine date is proposed (the field cut it to 05/01/1000), and Ok
// stores none.
TEST_F(MonetaryUpdate, NoFineDateIsProposedPastTheCalendarsEnd) {
    insert(instalment("A-0001", "MU 3", 1, "0301", "300.00", "31/12/9999"));
    // Typed here because search() is fixed to March 2020.
    typeInto(form->for1, "A1");
    typeInto(form->for2, "A1");
    typeDate(form->ven1, "31/12/9999");
    typeDate(form->ven2, "31/12/9999");
    click(form->procurar);
    ASSERT_EQ(form->DBGrid1->rows(), 1);
    doubleClickRow(form->DBGrid1, 0);
    ASSERT_TRUE(form->atualizacao->isVisible());
    // The fine itself does not depend on the date: 2 % of 300.00 is still proposed and stored.
    EXPECT_EQ(form->at_mul_v->Value(), m("6.00"));
    EXPECT_EQ(form->at_tol->text(), TDataEdit::kEmptyText);
    click(form->BitBtn1);
    // The missing date is no reason for Ok to complain.
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(" / ").toStdString();
    const ledger::DocumentRow stored = *ledger::DocumentRows(db()).load({"001", "A-0001", "MU 3", 1});
    EXPECT_EQ(stored.fine, m("6.00"));
    // An invalid QDate stands for no date.
    EXPECT_FALSE(stored.fineFrom.isValid());
}

TEST_F(MonetaryUpdate, AnInstalmentPaidMeanwhileIsNotUpdated) {
    search();
    doubleClickRow(form->DBGrid1, rowOf("MU 1"));
    // Paid after the panel was opened, so only a check made by Ok itself can notice it.
    exec("UPDATE VKDDOCUM SET D_PAG = :P, D_STA = '1' WHERE D_DOC = 'MU 1'", {{"P", d("12/03/2020")}});
    click(form->BitBtn1);
    EXPECT_EQ(messages->last(), "Atenção !  Documento pago ou excluído por outro usuário. Nada foi gravado.");
    // Zero is what the instalment held from the start, so neither the proposal nor an audit row
    // was written.
    EXPECT_EQ(ledger::DocumentRows(db()).load({"001", "A-0001", "MU 1", 1})->interestPerDay, Money());
    EXPECT_EQ(auditRows(), 0);
    EXPECT_TRUE(form->atualizacao->isVisible());  // the panel stays for Cancelar
}

// The panel loaded from MU 2 (1.50 a day) or MU 1 (1,000.00, proposing 2.99
// a day and a fine of 18.00); another user stores 4.00 a day on MU 2, or
// raises MU 1 to 2,000.00, while "&Ok" waits. Nothing is written over it,
// the user is told and the panel proposes again from what is stored now.
TEST_F(MonetaryUpdate, OkDoesNotWriteOverAnotherUsersChange) {
    struct Case {
        const char* name;
        const char* document;
        std::function<void(db::Connection&)> otherUser;
        const char* perDayAfter;
        const char* fineAfter;
    };
    // The last two values are what the panel must show after the refusal. For MU 2 the other
    // user's 4.00 replaces 1.50 and the stored fine stays. For MU 1 the base becomes 2,000.00 less
    // 100.00, so 1,900.00 gives 6.327, cut to 6.32, and a fine of 38.00.
    const Case cases[] = {
        {"another interest stored", "MU 2", change("UPDATE VKDDOCUM SET D_JUR2 = :V WHERE D_DOC = 'MU 2'", {{"V", m("4.00")}}), "4.00", "25.00"},
        {"the value raised", "MU 1", change("UPDATE VKDDOCUM SET D_VAL = :V WHERE D_DOC = 'MU 1'", {{"V", m("2000.00")}}), "6.32", "38.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        search();
        doubleClickRow(form->DBGrid1, rowOf(c.document));
        ASSERT_TRUE(form->atualizacao->isVisible());
        messages->clear();
        const QStringList leftByTheOther = whileAnotherUserLeaves(database().settings(), c.otherUser, documentsAndAudit,
                                                                  [this] { click(form->BitBtn1); });
        // Exactly one message, and both tables stand as the other user left them.
        EXPECT_EQ(messages->texts(), QStringList{payables::texts::alteradoPorOutro});
        EXPECT_EQ(documentsAndAudit(db()), leftByTheOther);
        // The panel again, from the instalment as it is now.
        EXPECT_TRUE(form->atualizacao->isVisible());
        // The list stays locked, since the panel is still open on the same document.
        EXPECT_FALSE(form->filtro->isEnabled());
        EXPECT_EQ(form->DBGrid1->row(form->DBGrid1->current()).text("D_DOC"), c.document);
        EXPECT_EQ(form->at_jur_v->Value(), m(c.perDayAfter));
        EXPECT_EQ(form->at_mul_v->Value(), m(c.fineAfter));
        // And that is what "&Ok" stores now.
        click(form->BitBtn1);
        // The second Ok passes because the panel now holds the stored state. It also closes the
        // panel, which gives the next case its filters back.
        EXPECT_FALSE(form->atualizacao->isVisible());
        EXPECT_EQ(ledger::DocumentRows(db()).load({"001", "A-0001", c.document, 1})->interestPerDay, m(c.perDayAfter));
    }
}

TEST_F(MonetaryUpdate, RoundingSuppliersGetTheRoundedProposal) {
    // Changed after the form was opened, so the rule must be read later than that. The 2.997 of MU
    // 1 now becomes 3.00.
    exec("UPDATE ESTFORNE SET F_MORA3 = 'S' WHERE F_CO = 'A-0001'");
    search();
    doubleClickRow(form->DBGrid1, rowOf("MU 1"));
    EXPECT_EQ(form->at_jur_v->Value(), m("3.00"));
}

TEST_F(MonetaryUpdate, AtualizarShowsTheInterestUntilThePaymentAndStoresNothing) {
    search();
    // Two things are required, and the missing payment date is reported first; the missing
    // selection is reported once a date is given.
    click(form->atualizar);
    EXPECT_EQ(messages->last(), "Indique a data de pagamento prevista para pagamento");
    typeDate(form->pagto, "25/03/2020");
    form->DBGrid1->clearSelection();
    click(form->atualizar);
    EXPECT_EQ(messages->last(), "Selecione pelo menos um documento");

    click(form->SpeedButton1);  // every row
    EXPECT_EQ(form->DBGrid1->selectedRows().size(), 2u);
    const QString before = readText("SELECT D_JUR FROM VKDDOCUM WHERE D_DOC = 'MU 2'");
    messages->clear();
    click(form->atualizar);
    EXPECT_TRUE(messages->texts().isEmpty());
    // MU 2 is due on 15/03, ten days before the 25/03 typed above, and ten days at 1.50 make
    // 15.00.
    const auto p = form->projection(rowOf("MU 2"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->days, 10);
    EXPECT_EQ(p->interest, m("15.00"));
    // The supplier's rule would propose 2.99 a day for MU 1, but a projection counts stored
    // interest only.
    EXPECT_FALSE(form->projection(rowOf("MU 1")));  // no interest per day stored
    EXPECT_EQ(readText("SELECT D_JUR FROM VKDDOCUM WHERE D_DOC = 'MU 2'"), before);
    EXPECT_EQ(auditRows(), 0);
}

TEST_F(MonetaryUpdate, WithoutFiltersEveryUnpaidInstalmentOfTheCompany) {
    ledger::DocumentRow paid = instalment("B-0001", "MU 3", 1, "0303", "10.00", "10/03/2020");
    // Only the payment date is set and the status is left as instalment() made it, so the date
    // alone must keep MU 3 off the list.
    paid.paid = d("12/03/2020");
    insert(paid);
    click(form->procurar);
    // The expected number is counted in the table, so instalments besides the seeded ones are
    // included as well.
    EXPECT_EQ(form->DBGrid1->rows(), countRows("VKDDOCUM", "D_EMP = '001' AND D_PAG IS NULL"));
    EXPECT_EQ(rowWhere(form->DBGrid1, "D_DOC", "MU 3"), -1);
}

}  // namespace
}  // namespace vkd::test
