// Other values (additions and discounts) and the advances a document
// deducts, with two users deducting the same advance.

#include "DocumFixture.h"
#include "ledger/DocumentRows.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <QThread>
#include <atomic>
#include <thread>

namespace {

using namespace vkd::test;
using vkd::Money;

// These tests drive the document form as a user would and then read the stored rows back, checking
// that additions, discounts and ticked advances reach both the on-screen totals and the database.
// The fixture seeds paid advances straight into the table, since the form lists them once a
// document of the same supplier is typed. A deduction is recorded on the advance's own row, so
// most checks read that row instead of the deducting document. The last test adds a second
// connection on another thread to contend for one advance.
Money m(const char* text) { return Money::parseOrThrow(QString::fromLatin1(text)); }

class Valores : public DocumTest {
protected:
    // A paid advance (type 07) of the supplier, not yet deducted.
    void advance(const QString& supplier, const QString& number, const char* value) {
        // Type 07 together with a paid date and status 1 is what gets this row offered by the
        // form; the link to a deducting document is left unset. It is inserted through the ledger
        // directly, so no form totals or messages are touched.
        vkd::ledger::DocumentRow r;
        r.company = "001";
        r.supplier = supplier;
        r.document = number;
        r.type = "07";
        r.emitted = firstOfMonth();
        r.typed = firstOfMonth();
        r.due = firstOfMonth();
        r.paid = firstOfMonth();
        r.status = "1";
        r.value = m(value);
        r.account = "0302";
        r.bank = "001";
        vkd::ledger::DocumentRows(db()).insert(r);
    }
    // Addresses the advance by its position in the list, so the supplier's document must be typed
    // first for the item to exist.
    void tick(int item) { form->antecipacoes->item(item)->setCheckState(Qt::Checked); }
    // Gives the number of the document that took the advance, or an empty text while it is free.
    // The query filters on neither company nor instalment, so a test must keep the advance number
    // unique for the supplier.
    QString deductedBy(const QString& supplier, const QString& advance) {
        return readText("SELECT D_ANTECIPACAO FROM VKDDOCUM WHERE D_FOR = :F AND D_DOC = :D", {{"F", supplier}, {"D", advance}});
    }
};

TEST_F(Valores, AdditionsAndDiscountsFeedTheTotalsOnceEach) {
    typeNewDocument("A-0002", "NF 6001", "100.00");
    typeOtherValue("0001", "10.00");
    typeOtherValue("0002", "5.50");
    typeOtherValue("0003", "3.00");
    // Codes 0001 and 0002 are additions, 10.00 + 5.50 = 15.50, and 0003 is a discount, so the
    // total is 100.00 + 15.50 - 3.00 = 112.50.
    EXPECT_EQ(form->jur->Value(), m("15.50"));
    EXPECT_EQ(form->des->Value(), m("3.00"));
    EXPECT_EQ(form->vtot->Value(), m("112.50"));
    EXPECT_EQ(form->valores->cell(TT_docum::V_TIPO, 3), "D");
    EXPECT_EQ(form->valores->cell(TT_docum::V_DESCRICAO, 2), "JUROS DE MORA");

    messages->clear();
    // A code already in the grid is refused whatever its amount, so the 1.00 must not reach the
    // additions.
    typeOtherValue("0002", "1.00");
    EXPECT_EQ(messages->texts(), QStringList{"Registro de Outros Valores já informado."});
    EXPECT_EQ(form->jur->Value(), m("15.50"));
    messages->clear();
    typeInto(form->valores_cod, "0099");
    EXPECT_EQ(messages->texts(), QStringList{"Registro de Outros Valores não encontrado."});
    EXPECT_EQ(form->valores_cod->text(), "");

    // Taken back and typed again with another amount: replaced.
    doubleClick(form->valores, TT_docum::V_COD, 2);
    EXPECT_EQ(form->valores_cod->text(), "0002");
    // Taking the row back removes its 5.50 from the additions at once, before anything is typed
    // again.
    EXPECT_EQ(form->jur->Value(), m("10.00"));
    typeInto(form->valores_cod, "0002");
    typeMoney(form->valores_vlr, "7.25");
    EXPECT_EQ(form->jur->Value(), m("17.25"));
    // The retyped code is appended: 0003 moved up to row 2 when 0002 left, so 0002 now sits in row
    // 3.
    EXPECT_EQ(form->valores->cell(TT_docum::V_COD, 3), "0002");
    click(form->Incluir);
    EXPECT_EQ(money("D_JUR", "A-0002", "NF 6001"), m("17.25"));
    EXPECT_EQ(countRows("VKDVALORES_DETALHES", "O_DOC = 'NF 6001'"), 3);

    // Loaded again: the grid as stored; changed and altered, stored anew.
    typeKey("A-0002", "NF 6001");
    EXPECT_EQ(form->valores->cell(TT_docum::V_VALOR, 2), "7.25");  // in code order
    doubleClick(form->valores, TT_docum::V_COD, 1);  // 0001 goes back into the entry...
    vkd::ui::returnFocus(form->valores_cod);       // ...and is deleted there
    form->valores_cod->selectAll();
    QTest::keyClick(form->valores_cod, Qt::Key_Delete);
    QTest::keyClick(form->valores_cod, Qt::Key_Tab);
    click(form->Alterar);
    // Only the 7.25 of code 0002 remains of the additions, and the detail rows drop from three to
    // two, which shows that altering also removes stored details no longer in the grid.
    EXPECT_EQ(money("D_JUR", "A-0002", "NF 6001"), m("7.25"));
    EXPECT_EQ(countRows("VKDVALORES_DETALHES", "O_DOC = 'NF 6001'"), 2);
    EXPECT_EQ(countRows("VKDVALORES_DETALHES", "O_DOC = 'NF 6001' AND O_COD = '0001'"), 0);
}

TEST_F(Valores, EveryTickedAdvanceIsDeductedAndReleasedWithTheDocument) {
    advance("A-0002", "ADT 7", "100.00");
    advance("A-0002", "ADT 8", "50.00");
    typeNewDocument("A-0002", "NF 6002", "400.00");
    EXPECT_TRUE(messages->saw(kAdvancesOffered));
    ASSERT_EQ(form->antecipacoes->count(), 2);
    // The number is padded to 19 characters, so the five of ADT 7 are followed by 14 spaces. Both
    // dates are the first of the month because the seeded row uses that day throughout.
    EXPECT_EQ(form->antecipacoes->item(0)->text(),
              " ADT 7" + QString(14, ' ') + QString(4, ' ') + "1 " + "   " + date(firstOfMonth()) + "   " +
                  date(firstOfMonth()) + "   " + QString("100.00").rightJustified(15));
    tick(0);
    tick(1);
    // The advances add up, 100.00 + 50.00, and the total falls from 400.00 to 250.00.
    EXPECT_EQ(form->mul->Value(), m("150.00"));
    EXPECT_EQ(form->vtot->Value(), m("250.00"));
    click(form->Incluir);
    EXPECT_EQ(deductedBy("A-0002", "ADT 7"), "NF 6002");
    EXPECT_EQ(deductedBy("A-0002", "ADT 8"), "NF 6002");
    // The document's own column has room for one advance number, so it can't tell how many were
    // deducted; the full set is found through the advances' rows.
    EXPECT_EQ(column("D_ANTECIPACAO", "A-0002", "NF 6002"), "ADT 8");  // the last ticked in list order
    EXPECT_EQ(money("D_MUL", "A-0002", "NF 6002"), m("150.00"));

    typeKey("A-0002", "NF 6002");
    EXPECT_EQ(form->doc_ant->text(), "Doc: ADT 8");
    EXPECT_EQ(form->antecipacoes->count(), 0);  // nothing free any more
    click(form->Excluir);
    // ADT 7 must be freed too, although the deleted document named only ADT 8.
    EXPECT_EQ(deductedBy("A-0002", "ADT 7"), "");
    EXPECT_EQ(deductedBy("A-0002", "ADT 8"), "");
}

TEST_F(Valores, ALongAdvanceNumberShowsNineteenCharactersAndLinksWhole) {
    advance("A-0002", "ADIANTAMENTO 1234567", "20.00");
    typeNewDocument("A-0002", "NF 6003", "90.00");
    ASSERT_EQ(form->antecipacoes->count(), 1);
    // The display cuts the number after 19 characters, losing the final 7. The link must therefore
    // be made with the full number, not with text read back from the list.
    EXPECT_TRUE(form->antecipacoes->item(0)->text().startsWith(" ADIANTAMENTO 123456    1"));
    tick(0);
    click(form->Incluir);
    EXPECT_EQ(deductedBy("A-0002", "ADIANTAMENTO 1234567"), "NF 6003");
}

TEST_F(Valores, AnAdvanceDeductsNoAdvanceAndInstalmentsDeductNone) {
    advance("A-0002", "ADT 9", "30.00");
    typeNewDocument("A-0002", "ADT 10", "60.00");
    typeInto(form->histo, "07");
    EXPECT_EQ(form->des_his2->text(), "Antecipação");
    tick(0);
    messages->clear();
    click(form->Incluir);
    // The refusal is the only message, so it comes before the confirmation question, and nothing
    // is stored.
    EXPECT_EQ(messages->texts(), QStringList{"Referência cruzada em Antecipações de Pagamento.\n"
                                             "Documento de Antecipação não pode deduzir Antecipações anteriores."});
    EXPECT_EQ(instalments("A-0002", "ADT 10"), 0);

    typeInto(form->histo, "02");
    click(form->parcelar);
    typeInto(form->par_num, "2");
    typeInto(form->par_dias, "30");
    click(form->par_incluir);
    click(form->Incluir);
    ASSERT_EQ(instalments("A-0002", "ADT 10"), 2);
    // Split into instalments, the document is accepted, but the advance ticked earlier is not
    // applied: the first instalment carries no deduction and ADT 9 stays free.
    EXPECT_EQ(money("D_MUL", "A-0002", "ADT 10", 1), Money());
    EXPECT_EQ(deductedBy("A-0002", "ADT 9"), "");
}

TEST_F(Valores, TwoUsersDeductingOneAdvanceTheSecondIsTold) {
    typeNewDocument("A-0001", "NF 6004", "700.00");
    ASSERT_EQ(form->antecipacoes->count(), 1);  // the demo advance ADT 0001
    tick(0);

    // Another user deducts it meanwhile, holding the lock for a moment.
    std::atomic<bool> linked{false};
    int otherRows = -1;
    // The thread opens its own connection so that its transaction is separate from the form's.
    std::thread other([&] {
        vkd::db::Connection c(database().settings());
        c.connect();
        vkd::db::Transaction tx(c);
        otherRows = vkd::ledger::DocumentRows(c).linkAdvance("001", "A-0001", "ADT 0001", "NF 9000").rows;
        // Set only after the link is written, so the form cannot start including before the other
        // transaction holds the row. The pause before the commit keeps that row locked while the
        // form tries to take it.
        linked = true;
        QThread::msleep(300);
        tx.commit();
    });
    while (!linked) QThread::msleep(5);
    messages->clear();
    click(form->Incluir);
    // Joining comes before otherRows is read, because that variable is a plain int written by the
    // thread.
    other.join();
    EXPECT_EQ(otherRows, 1);
    EXPECT_EQ(messages->texts(), (QStringList{kConfirmInclude, "Antecipação Nº ADT 0001 já foi deduzida por outro "
                                                               "documento.\nOperação cancelada"}));
    // The user had already confirmed when the conflict appeared, so the whole inclusion must be
    // undone: no instalment, no audit row, and the advance still linked to NF 9000.
    EXPECT_EQ(instalments("A-0001", "NF 6004"), 0);
    EXPECT_EQ(countRows("AUDITORI"), 0);
    EXPECT_EQ(deductedBy("A-0001", "ADT 0001"), "NF 9000");

    // The other way round: the register's deduction stands, the other user is told by the rows.
    exec("UPDATE VKDDOCUM SET D_ANTECIPACAO = '' WHERE D_DOC = 'ADT 0001'");
    click(form->Limpar);
    typeNewDocument("A-0001", "NF 6005", "700.00");
    tick(0);
    click(form->Incluir);
    EXPECT_EQ(deductedBy("A-0001", "ADT 0001"), "NF 6005");
    vkd::db::Connection& second = openConnection();
    vkd::db::Transaction tx(second);
    // A link already held by NF 6005 is not overwritten; the update matches no row, and the count
    // of 0 is how the caller learns it came second.
    EXPECT_EQ(vkd::ledger::DocumentRows(second).linkAdvance("001", "A-0001", "ADT 0001", "NF 9001").rows, 0);
}

}  // namespace
