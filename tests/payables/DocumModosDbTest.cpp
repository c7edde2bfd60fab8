// How the register is opened (menu, payment cheque, bordereau), the company
// switch, the links its save writes, the stock-invoice correction and the
// due-date calculator.

#include "DocumFixture.h"
#include "ledger/DocumentReceiver.h"
#include "ledger/DocumentRows.h"
#include "payables/vencimentos.h"
#include "platform/ui/ModalWatch.h"
#include "shell/FormRegistry.h"
#include "shell/Vkd.h"

#include <QComboBox>
#include <QTimer>

namespace {

using namespace vkd::test;
using vkd::Money;

Money m(const char* text) { return Money::parseOrThrow(QString::fromLatin1(text)); }

// Stands for the payment cheque: it takes the document just registered.
class ChequeStandIn : public vkd::ui::Form, public vkd::ledger::DocumentReceiver {
public:
    // Keeps the keys in order of arrival, so a test also notices a second, unwanted hand-over.
    void receiveDocument(const vkd::ledger::DocumentKey& key) override { received.push_back(key); }
    std::vector<vkd::ledger::DocumentKey> received;
};

class Modos : public DocumTest {
protected:
    // Once the calculator is shown modally, hands it to `act`, which closes
    // it; a calculator that does not open fails the test.
    void whenCalculatorOpens(std::function<void(TT_vencimentos&)> act) {
        // Has to be armed before the key press that opens the calculator, since a modal window
        // holds that call until it is closed.
        watch.whenOpens<TT_vencimentos>(std::move(act), "the due-date calculator");
    }
    vkd::test::ModalWatch watch;
};

TEST_F(Modos, FromThePaymentChequeTheNewDocumentIsHandedOver) {
    vkd::shell::FormRegistry::instance().add("T_cheque", vkd::shell::FormRegistry::Lifetime::WholeRun,
                                             [] { return new ChequeStandIn; });
    // The cast reaches the receiver side of the form the registry hands out; it gives null if
    // another class answers to the name.
    auto* cheque = dynamic_cast<ChequeStandIn*>(vkd::shell::FormRegistry::instance().get("T_cheque"));
    ASSERT_TRUE(cheque);
    // The form is already open when the origin changes, so the hand-over rests on the value it has
    // after the opening.
    origem_documento = "A";
    typeNewDocument("A-0002", "NF 6100", "45.00");
    click(form->Incluir);
    ASSERT_EQ(cheque->received.size(), 1u);
    EXPECT_EQ(cheque->received[0], (vkd::ledger::DocumentKey{"001", "A-0002", "NF 6100", 1}));
    EXPECT_TRUE(form->isVisible());  // stays open for the next one
}

TEST_F(Modos, FromTheBordereauTheInstalmentIsLoadedAndTheFormClosesAfterTheWrite) {
    // Hidden and shown again because here the key is in the fields first and the form loads it on
    // being shown. setText and setValue place the key without the leave-the-field step that typing
    // goes through.
    form->hide();
    origem_documento = "B";
    form->forn->setText("A-0002");
    form->ndocum->setText("DUP 2207");
    form->par->setValue(2);
    form->show();
    ASSERT_TRUE(activate(form));
    EXPECT_TRUE(buttons(false, true, true));
    EXPECT_EQ(form->val->Value(), m("300.00"));
    typeMoney(form->val, "310.00");
    click(form->Alterar);
    EXPECT_EQ(money("D_VAL", "A-0002", "DUP 2207", 2), m("310.00"));
    // Unlike the register opened from the cheque, this one closes itself once the change is
    // written.
    EXPECT_FALSE(form->isVisible());
}

TEST_F(Modos, ChoosingAnotherCompanySwitchesTheProgramAndClearsTheForm) {
    typeKey("A-0001", "NF 1001");
    ASSERT_TRUE(buttons(false, true, true));
    // findText gives -1 when no entry starts with the code, which the next assertion stops.
    const int second = form->todas_as_empresas->findText("002", Qt::MatchStartsWith);
    ASSERT_GE(second, 0);
    form->todas_as_empresas->setCurrentIndex(second);
    // Qt sends activated for a user's choice and not for setCurrentIndex, so the test sends it
    // itself.
    emit form->todas_as_empresas->activated(second);
    EXPECT_EQ(empresa_atual.str(), "002");
    EXPECT_EQ(form->ndocum->text(), "");
    EXPECT_TRUE(buttons(false, false, false));
    // The same number under the new company is another document.
    typeKey("A-0001", "NF 1001");
    EXPECT_TRUE(buttons(true, false, false));
}

TEST_F(Modos, TheSaveLinksInvoicesAndSubstitutedDocumentsAFreeOneOnly) {
    // What the invoice picker leaves in the link grid.
    typeNewDocument("A-0002", "NF 6200", "714.30");
    // The group's title tells what the link grid holds: under NFs the numbers mark rows of
    // ESTENTRA, under Documentos they mark instalments of VKDDOCUM through D_SUB.
    form->grupo->setTitle(" NFs ");
    form->Lanca->setCell(TT_docum::L_DOCUMENTO, 1, "4530");
    form->Lanca->setCell(TT_docum::L_DOCUMENTO, 2, "4531");
    click(form->Incluir);
    EXPECT_EQ(countRows("ESTENTRA", "D_VKD = 'NF 6200' AND D_SIT = '1'"), 2);

    // What the substitution picker leaves: one of them substituted meanwhile.
    typeNewDocument("A-0002", "BOL 6201", "900.00");
    form->grupo->setTitle(" Documentos ");
    for (int par = 1; par <= 3; ++par) {
        form->Lanca->setCell(TT_docum::L_DOCUMENTO, par, "DUP 2207");
        form->Lanca->setCell(TT_docum::L_P, par, QString::number(par));
    }
    // Instalment 3 is taken behind the form's back while 1 and 2 stay free. The refusal must leave
    // those two unmarked as well, so the count below is 0 and not 2.
    exec("UPDATE VKDDOCUM SET D_SUB = 'BOL 6000' WHERE D_DOC = 'DUP 2207' AND D_PAR = 3");
    messages->clear();
    click(form->Incluir);
    EXPECT_EQ(messages->last(), "Documento Nº DUP 2207 Parcela 3 já foi substituído por outro documento.\n"
                                "Operação cancelada");
    EXPECT_EQ(instalments("A-0002", "BOL 6201"), 0);
    EXPECT_EQ(countRows("VKDDOCUM", "D_SUB = 'BOL 6201'"), 0);
    // With instalment 3 free again, the same form is saved without retyping: the refused save left
    // its fields and link grid as they were.
    exec("UPDATE VKDDOCUM SET D_SUB = '' WHERE D_DOC = 'DUP 2207'");
    click(form->Incluir);
    EXPECT_EQ(countRows("VKDDOCUM", "D_SUB = 'BOL 6201'"), 3);

    // Loaded again, the grid shows them, and an Alterar keeps them.
    typeKey("A-0002", "BOL 6201");
    EXPECT_EQ(form->grupo->title(), " Documentos ");
    EXPECT_EQ(form->Lanca->cell(TT_docum::L_P, 3), "3");
    // The value is the one thing changed, so the count of 3 at the end shows that rewriting the
    // document does not drop its links.
    typeMoney(form->val, "899.00");
    click(form->Alterar);
    EXPECT_EQ(countRows("VKDDOCUM", "D_SUB = 'BOL 6201'"), 3);
}

TEST_F(Modos, AnInvoiceNoLongerWaitingRefusesTheSaveAndNothingIsWritten) {
    typeNewDocument("A-0002", "NF 6210", "714.30");
    form->grupo->setTitle(" NFs ");
    // Row 1 keeps invoice 4530, still waiting, in both passes, and row 2 gets the one that fails.
    // A save that marked row 1 and kept it after finding row 2 unavailable would show up in the
    // counts.
    form->Lanca->setCell(TT_docum::L_DOCUMENTO, 1, "4530");
    const struct {
        const char* name;
        const char* second;  // the other invoice of the grid
        const char* arrange;
        const char* undo;
    } cases[] = {
        {"taken by another document meanwhile", "4531",
         "UPDATE ESTENTRA SET D_SIT = '1', D_VKD = 'NF 9999' WHERE D_DOC = '4531'",
         "UPDATE ESTENTRA SET D_SIT = '0', D_VKD = '' WHERE D_DOC = '4531'"},
        {"removed from the stock meanwhile", "4599", "", ""},
    };
    for (const auto& c : cases) {
        form->Lanca->setCell(TT_docum::L_DOCUMENTO, 2, c.second);
        if (*c.arrange) exec(c.arrange);
        // Counted before the click, because a refused save must not leave an audit row either.
        const qint64 audits = countRows("AUDITORI");
        messages->clear();
        click(form->Incluir);
        EXPECT_EQ(messages->last(), QString("Nota Fiscal Nº %1 não está mais disponível: já foi integrada ou excluída "
                                            "por outro usuário.\nOperação cancelada")
                                        .arg(c.second))
            << c.name;
        EXPECT_EQ(instalments("A-0002", "NF 6210"), 0) << c.name;
        EXPECT_EQ(countRows("ESTENTRA", "D_DOC = '4530' AND D_SIT = '0'"), 1) << c.name;
        EXPECT_EQ(countRows("ESTENTRA", "D_VKD = 'NF 6210'"), 0) << c.name;
        EXPECT_EQ(countRows("AUDITORI"), audits) << c.name;
        // Puts the invoice back to waiting, so that the next pass fails for its own reason. The
        // second case changed nothing and has nothing to undo.
        if (*c.undo) exec(c.undo);
    }
    EXPECT_EQ(readText("SELECT D_VKD FROM ESTENTRA WHERE D_DOC = '4531'"), "");
}

TEST_F(Modos, AlteringCorrectsOnlyTheInvoiceOfThisCompanyAndWarehouse) {
    // Switches the invoice correction on in the company's parameters. The form open at this point
    // was created before the change, hence the second open further down.
    exec("UPDATE CTBPARA2 SET C_NF_ALTERA = 'S' WHERE C_COD = '001'");
    // The same supplier and number in another warehouse.
    row("ESTENTRA", {{"D_EMP", "001"}, {"D_ALM", "002"}, {"D_TIP", "0"}, {"D_FOR", "A-0002"}, {"D_DOC", "4530"},
                     {"D_VAL", m("615.90")}, {"D_SIT", "0"}});
    // The document carries the supplier and number of both invoices, and both belong to company
    // 001, so the warehouse alone tells them apart.
    vkd::ledger::DocumentRow r;
    r.company = "001";
    r.supplier = "A-0002";
    r.document = "4530";
    r.type = "01";
    r.emitted = firstOfMonth();
    r.typed = firstOfMonth();
    r.due = firstOfMonth().addDays(20);
    r.value = m("615.90");
    r.account = "0302";
    r.bank = "237";
    vkd::ledger::DocumentRows(db()).insert(r);
    form->hide();
    form = open<TT_docum>("T_docum");  // reads the parameter anew
    typeKey("A-0002", "4530");
    ASSERT_TRUE(buttons(false, true, true));
    typeMoney(form->val, "620.00");
    typeDate(form->dven, firstOfMonth().addDays(25));
    click(form->Alterar);
    const auto invoice = [this](const char* warehouse, const char* column) {
        return readText(QString("SELECT %1 FROM ESTENTRA WHERE D_ALM = :A AND D_DOC = '4530'").arg(column),
                        {{"A", warehouse}});
    };
    EXPECT_EQ(invoice("001", "D_VEN"), date(firstOfMonth().addDays(25)));
    vkd::db::Query q(db());
    // Sorted by warehouse, the first row is the corrected invoice of 001 and the second the one of
    // 002, which keeps its 615.90.
    q.add("SELECT D_ALM, D_VAL FROM ESTENTRA WHERE D_DOC = '4530' ORDER BY D_ALM");
    q.open();
    EXPECT_EQ(q.fieldByName("D_VAL").asMoney(), m("620.00"));
    q.next();
    EXPECT_EQ(q.fieldByName("D_VAL").asMoney(), m("615.90"));
    // The row was inserted without a due date, and the empty text shows that none was written to
    // it.
    EXPECT_EQ(invoice("002", "D_VEN"), "");
}

TEST_F(Modos, TheCalculatorGivesTheDueDateFromTheEmission) {
    typeKey("A-0002", "NF 6300");
    typeDate(form->demi, QDate(2024, 5, 20));
    whenCalculatorOpens([](TT_vencimentos& c) {
        EXPECT_EQ(c.data0->text(), "20/05/2024");
        click(c.exc3);  // "Fora a Quinzena": from 01/06/2024
        typeInto(c.dias1, "30");
        // 20/05/2024 lies in the second half of May, so the count starts on 01/06/2024, and 30
        // days on from there is 01/07/2024.
        EXPECT_EQ(c.data1->text(), "01/07/2024");
        click(c.BitBtn3);
    });
    // The focus goes to the due date first, because that is the field where F2 is pressed and
    // where the result comes back.
    vkd::ui::returnFocus(form->dven);
    QTest::keyClick(form->dven, Qt::Key_F2);
    watch.finish();
    ASSERT_TRUE(activate(form));
    EXPECT_EQ(form->dven->text(), "01/07/2024");

    // Nothing chosen: the due date stays.
    whenCalculatorOpens([](TT_vencimentos& c) { click(c.BitBtn3); });
    // Closing without a choice must neither blank nor recompute the field, which still holds the
    // date of the first round.
    vkd::ui::returnFocus(form->dven);
    QTest::keyClick(form->dven, Qt::Key_F2);
    watch.finish();
    ASSERT_TRUE(activate(form));
    EXPECT_EQ(form->dven->text(), "01/07/2024");
}

}  // namespace
