// The document register: what Incluir, Alterar and Excluir write, the date
// guard, the reserved stock-invoice type, and writes that act on the
// instalment as it was loaded.

#include "DocumFixture.h"
#include "ledger/DocumentRows.h"
#include "platform/core/Clock.h"
#include "platform/db/MoneyLimit.h"
#include "payables/PayablesTexts.h"
#include "support/AnotherUser.h"

#include <QApplication>

namespace {

using namespace vkd::test;
using vkd::Money;

// Drives the register form as a user would, by typed keys and clicks, and then reads the tables
// back to compare rows, messages and audit entries. The form, its message log and the database
// connection come from the base fixture and are shared by a test and its helpers. A test usually
// enters a key, checks which of Incluir, Alterar and Excluir are enabled, empties the message log,
// clicks and compares. That order matters because messages accumulate: a log left uncleared would
// still hold what loading or typing reported. Changes by other users are imitated either by SQL
// run behind the form or by a second connection.
Money m(const char* text) { return Money::parseOrThrow(QString::fromLatin1(text)); }

class Docum : public DocumTest {
protected:
    // Every column of the stored instalment, as SELECT * gives them.
    QStringList stored(const QString& supplier, const QString& document, int instalment = 1) const {
        // Together the four bound key parts select a single instalment. The values come back in
        // the order of the table's columns, so a list compared with them is positional.
        vkd::db::Query q(db());
        q.add("SELECT * FROM VKDDOCUM WHERE D_EMP = '001' AND D_FOR = :F AND D_DOC = :D AND D_PAR = :P");
        q.bind("F", supplier).bind("D", document).bind("P", instalment);
        q.open();
        // These columns are read as money and written with two decimals, so that 1500 compares as
        // "1500.00" whatever scale the field's own text would have.
        static const QStringList money{"D_VAL", "D_JUR", "D_DSC", "D_MUL", "D_JUR2", "D_MUL2"};
        QStringList values;
        for (const QString& name : q.fieldNames()) {
            const auto f = q.fieldByName(name);
            // A null becomes the word NULL, which lets a comparison tell it from an empty string.
            values << (f.isNull() ? QStringLiteral("NULL") : money.contains(name) ? f.asMoney().toPlainString(2) : f.asString());
        }
        return values;
    }
    // Replaces the form by a newly opened one. The tests call it after changing the reserved type
    // or the user's accounts, so that the form opens with those settings in place. Widget pointers
    // taken from the former form must not be used afterwards.
    void reopen() {
        form->hide();
        form = open<TT_docum>("T_docum");
        messages->clear();
    }
    // Enters the key and then drops whatever loading reported, so a later comparison of the
    // messages covers the test's own action alone. It does not check that anything was found; a
    // test that depends on it asserts the enabled buttons.
    void loadDocument(const QString& supplier, const QString& document, int instalment = 1) {
        typeKey(supplier, document, instalment);
        messages->clear();
    }
};

// Follows one new document from the typed fields to each table the write touches: the instalment,
// its other values, the audit row and the company's parameters.
TEST_F(Docum, ASingleDocumentWritesItsValuesOtherValuesOneAuditRowAndTheCompetenceDate) {
    typeNewDocument("A-0001", "NF 5001", "1500.00");
    EXPECT_TRUE(messages->saw(kAdvancesOffered));  // the supplier's paid advance
    typeOtherValue("0002", "10.00");
    typeOtherValue("0003", "3.00");
    EXPECT_EQ(form->jur->Value(), m("10.00"));
    EXPECT_EQ(form->des->Value(), m("3.00"));
    // The total is the value plus the additions less the deductions: 1500.00 + 10.00 - 3.00 =
    // 1507.00.
    EXPECT_EQ(form->vtot->Value(), m("1507.00"));
    // The three flags stand for Incluir, Alterar and Excluir, in that order: a key not stored yet
    // can be included but neither altered nor deleted.
    ASSERT_TRUE(buttons(true, false, false));
    messages->clear();
    click(form->Incluir);
    EXPECT_EQ(messages->texts(), QStringList{kConfirmInclude});

    // The blank text that is stored keeps its three dots: 5 spaces and a dot, 11 and a dot, 12 and
    // a dot, 31 characters in all. An empty string would not match.
    const QString emptyLine = QString("     .") + QString(11, ' ') + "." + QString(12, ' ') + ".";
    // One entry for each column, in table order, so a column added to VKDDOCUM needs its value
    // added here at the same position.
    const QStringList expected{"001", "A-0001", "NF 5001", "01", date(firstOfMonth()), date(vkd::now().date()),
                               date(vkd::now().date().addDays(30)), "1500.00", "0301", "", "", "001",
                               "COMPRA DE TESTE", "0", "10.00", "3.00", "NULL", "N", emptyLine, "N", "0.00", "0.00",
                               "0.00", "NULL", "1", "00", "", "0", "N", "N", "GERENTE"};
    EXPECT_EQ(stored("A-0001", "NF 5001"), expected);

    // Two other values were typed, so two detail rows are expected under instalment 1.
    EXPECT_EQ(countRows("VKDVALORES_DETALHES", "O_DOC = 'NF 5001' AND O_PAR = 1 AND O_STA = '0'"), 2);
    vkd::db::Query detail(db());
    detail.add("SELECT O_VLR FROM VKDVALORES_DETALHES WHERE O_DOC = 'NF 5001' AND O_COD = '0003'");
    detail.open();
    // The deduction is stored as a positive amount although it lowered the total.
    EXPECT_EQ(detail.fieldByName("O_VLR").asMoney(), m("3.00"));
    // The write touches several tables, yet it leaves a single audit row, the one for the
    // document.
    EXPECT_EQ(countRows("AUDITORI"), 1);
    EXPECT_EQ(readText("SELECT A_TAB FROM AUDITORI"), "VKDDOCUM");
    EXPECT_EQ(readText("SELECT A_OPE FROM AUDITORI"), "I");
    // The audit text carries the statement with its values filled in rather than its parameter
    // names, so number and amount can be searched for in it.
    const QString text = readText("SELECT A_TXT FROM AUDITORI");
    EXPECT_TRUE(text.startsWith("INSERT INTO VKDDOCUM")) << text.toStdString();
    EXPECT_TRUE(text.contains("\"NF 5001\"")) << text.toStdString();
    EXPECT_TRUE(text.contains("1500.00")) << text.toStdString();
    EXPECT_EQ(readText("SELECT G_COM FROM CTBPARA2 WHERE C_COD = '001'"), date(vkd::now().date()));
    // Cleared for the next document.
    EXPECT_EQ(form->ndocum->text(), "");
    EXPECT_TRUE(buttons(false, false, false));
}

// Instalment 2 is put in place first, so that a split into three collides in the middle: number 1
// is free and number 2 is not. A write that stopped at the collision without undoing number 1
// would leave two rows.
TEST_F(Docum, AnInstalmentThatExistsRefusesTheWholeWriteWithItsNumber) {
    vkd::ledger::DocumentRow taken;
    taken.company = "001";
    taken.supplier = "A-0002";
    taken.document = "NF 7000";
    taken.instalment = 2;
    taken.type = "01";
    taken.value = m("10.00");
    // Inserted through the row class and not the form, so it leaves no audit row and the later
    // count of zero stays meaningful.
    vkd::ledger::DocumentRows(db()).insert(taken);

    typeNewDocument("A-0002", "NF 7000", "300.00");
    ASSERT_TRUE(buttons(true, false, false));
    click(form->parcelar);
    typeInto(form->par_num, "3");
    typeInto(form->par_dias, "30");
    click(form->par_incluir);
    messages->clear();
    click(form->Incluir);
    EXPECT_EQ(messages->texts(),
              (QStringList{kConfirmInclude, "Documento Nº NF 7000 Parcela 2 já existe !\nOperação cancelada"}));
    // The one row left is the prepared instalment 2.
    EXPECT_EQ(instalments("A-0002", "NF 7000"), 1);
    EXPECT_EQ(countRows("AUDITORI"), 0);
    EXPECT_EQ(form->ndocum->text(), "NF 7000");  // kept for a correction

    // Split again on Alterar: the loaded instalment stays as it was.
    click(form->Limpar);
    // This document already has instalments 1 to 3. Splitting number 1 into three again needs
    // numbers 2 and 3, and the message names the first one taken.
    loadDocument("A-0002", "DUP 2207", 1);
    ASSERT_TRUE(buttons(false, true, true));
    EXPECT_EQ(form->parcelar->text(), "<re>Parcelar");
    click(form->parcelar);
    typeInto(form->par_num, "3");
    typeInto(form->par_dias, "30");
    click(form->par_incluir);
    messages->clear();
    click(form->Alterar);
    EXPECT_EQ(messages->texts(), QStringList{"Documento Nº DUP 2207 Parcela 2 já existe !\nOperação cancelada"});
    EXPECT_EQ(instalments("A-0002", "DUP 2207"), 3);
    // Still 300.00: the loaded instalment was not cut down to its share of the split before the
    // refusal.
    EXPECT_EQ(money("D_VAL", "A-0002", "DUP 2207", 1), m("300.00"));
    EXPECT_EQ(countRows("AUDITORI"), 0);
}

// Deletes the three instalments one by one and checks the links after each. Starting with 2 and
// then 1 shows that neither a middle instalment nor the first one releases anything while another
// remains.
TEST_F(Docum, LinksOfTheDocumentAreReleasedWithItsLastInstalmentOnly) {
    // Sets up both kinds of link: a document replaced by DUP 2207, and a stock entry marked as
    // taken by it.
    exec("UPDATE VKDDOCUM SET D_SUB = 'DUP 2207' WHERE D_DOC = 'NF 4512'");
    exec("UPDATE ESTENTRA SET D_SIT = '1', D_VKD = 'DUP 2207' WHERE D_DOC = '4530'");
    for (int instalment : {2, 1, 3}) {
        loadDocument("A-0002", "DUP 2207", instalment);
        ASSERT_TRUE(buttons(false, true, true)) << instalment;
        click(form->Excluir);
        EXPECT_EQ(messages->texts(), QStringList{kConfirmDelete});
        // The helper gives an empty text when no row matches, so this says that the instalment is
        // gone.
        EXPECT_EQ(column("D_DOC", "A-0002", "DUP 2207", instalment), "");
        const bool last = instalment == 3;
        // After 2 and 1 the links still name DUP 2207; after 3 no instalment is left, so the
        // replaced document and the stock entry are both free.
        EXPECT_EQ(column("D_SUB", "A-0002", "NF 4512"), last ? "" : "DUP 2207") << instalment;
        EXPECT_EQ(readText("SELECT D_SIT FROM ESTENTRA WHERE D_DOC = '4530'"), last ? "0" : "1") << instalment;
        EXPECT_EQ(readText("SELECT D_VKD FROM ESTENTRA WHERE D_DOC = '4530'"), last ? "" : "DUP 2207") << instalment;
    }
    EXPECT_EQ(countRows("AUDITORI", "A_TAB = 'VKDDOCUM' AND A_OPE = 'E'"), 3);
}

TEST_F(Docum, AlterarAndExcluirNeedTheLoadedInstalmentAsItWas) {
    // The shared beginning of two messages; the tests append "alterado." or "excluído." according
    // to the button.
    const QString gone = "Atenção !  Documento não existe mais (excluído por outro usuário). Nada foi ";
    loadDocument("A-0001", "NF 1001");
    ASSERT_TRUE(buttons(false, true, true));
    // Removed behind the form, which still holds the instalment it loaded and cannot know of the
    // deletion until it writes.
    exec("DELETE FROM VKDDOCUM WHERE D_DOC = 'NF 1001'");
    click(form->Alterar);
    EXPECT_EQ(messages->texts(), QStringList{gone + "alterado."});
    // Zero also rules out that Alterar put the missing row back as a new one.
    EXPECT_EQ(instalments("A-0001", "NF 1001"), 0);
    // Loaded again: there is nothing left to alter or delete.
    EXPECT_TRUE(buttons(true, false, false));
    click(form->Limpar);
    loadDocument("A-0002", "DUP 2207", 1);
    exec("DELETE FROM VKDDOCUM WHERE D_DOC = 'DUP 2207' AND D_PAR = 1");
    click(form->Excluir);
    EXPECT_EQ(messages->texts(), (QStringList{kConfirmDelete, gone + "excluído."}));
    // Three instalments less the one removed by the statement above; the refused click must not
    // take another.
    EXPECT_EQ(instalments("A-0002", "DUP 2207"), 2);
    EXPECT_EQ(countRows("AUDITORI"), 0);

    // Paid by another user after it was loaded: neither changed nor removed.
    click(form->Limpar);
    loadDocument("A-0002", "DUP 2207", 2);
    // The row still exists here but its state has changed, so finding the key again is not enough:
    // the write has to notice the payment as well.
    exec("UPDATE VKDDOCUM SET D_STA = '1', D_PAG = :D WHERE D_DOC = 'DUP 2207' AND D_PAR = 2", {{"D", vkd::now().date()}});
    typeMoney(form->val, "999.00");
    click(form->Alterar);
    EXPECT_EQ(messages->last(), "Atenção !  Documento já baixado por outro usuário. Nada foi gravado.");
    // The typed 999.00 is lost in favour of what the other user left.
    EXPECT_EQ(money("D_VAL", "A-0002", "DUP 2207", 2), m("300.00"));
    // Shown as it is now: paid, its value as stored.
    EXPECT_EQ(form->dpag->text(), date(vkd::now().date()));
    EXPECT_EQ(form->val->Value(), m("300.00"));
}

TEST_F(Docum, WritesActOnTheLoadedKeyAndASupplierChangeReloads) {
    loadDocument("A-0001", "NF 1001");
    ASSERT_TRUE(buttons(false, true, true));
    EXPECT_EQ(form->val->Value(), m("1250.00"));
    // The same number of another supplier is a new document.
    typeInto(form->forn, "A0002");
    // Changing the supplier looks up the key again with the number kept. NF 1001 does not exist
    // for the second supplier, so Incluir replaces Alterar and Excluir.
    EXPECT_TRUE(buttons(true, false, false));
    EXPECT_FALSE(form->loaded());
    typeInto(form->forn, "A0001");
    EXPECT_TRUE(buttons(false, true, true));

    // A number typed over the loaded one and not left: Alterar writes the
    // loaded key. Pressed by its Alt shortcut while the value is still being
    // typed, it writes the value typed.
    form->ndocum->setText("NF 9999");
    vkd::ui::returnFocus(form->val);
    form->val->selectAll();
    QTest::keyClicks(form->val, "1300.00");
    QTest::keyClick(form->val, Qt::Key_A, Qt::AltModifier);
    QTest::qWait(300);  // a shortcut's click is animated
    // Both halves of the rule show here: the amount is the one still being typed, and the row is
    // the loaded one, not NF 9999.
    EXPECT_EQ(money("D_VAL", "A-0001", "NF 1001"), m("1300.00"));
    EXPECT_EQ(instalments("A-0001", "NF 9999"), 0);
    EXPECT_EQ(readText("SELECT A_OPE FROM AUDITORI"), "A");
}

TEST_F(Docum, IntegratedDocumentsAreNeitherDeletedNorAlteredOncePaidIntoAccounting) {
    const QString integrated = "Documento já integrado na Contabilidade.";
    // This first flag blocks deletion but leaves alteration possible, as the 1251.00 written below
    // shows.
    exec("UPDATE VKDDOCUM SET D_INTEG_PROV = 'S' WHERE D_DOC = 'NF 1001'");
    loadDocument("A-0001", "NF 1001");
    click(form->Excluir);
    // No confirmation comes before it: the refusal is decided before the user is asked.
    EXPECT_EQ(messages->texts(), QStringList{integrated});
    EXPECT_EQ(instalments("A-0001", "NF 1001"), 1);
    messages->clear();
    typeMoney(form->val, "1251.00");
    click(form->Alterar);
    EXPECT_EQ(messages->texts(), QStringList{});
    EXPECT_EQ(money("D_VAL", "A-0001", "NF 1001"), m("1251.00"));

    // With the second flag set, alteration is refused too, so the amount stays at 1251.00 and
    // 1252.00 is not written.
    exec("UPDATE VKDDOCUM SET D_INTEG_PAGT = 'S' WHERE D_DOC = 'NF 1001'");
    loadDocument("A-0001", "NF 1001");
    typeMoney(form->val, "1252.00");
    click(form->Alterar);
    EXPECT_EQ(messages->texts(), QStringList{integrated});
    EXPECT_EQ(money("D_VAL", "A-0001", "NF 1001"), m("1251.00"));
}

TEST_F(Docum, TypingDatesFollowsTheRetroactiveRuleAndNeverPassesToday) {
    // The first day of last month, so adding n days gives day n + 1: addDays(19) is the 20th.
    // Working in a past month keeps these dates clear of the rule against dates after today.
    const QDate previous = firstOfMonth().addMonths(-1);
    // The limit is the competence date less the tolerance: the 20th less 5 days is the 15th. The
    // 14th is therefore refused and the 15th is the earliest date accepted.
    exec("UPDATE CTBPARA2 SET G_ALR = '0', G_TOL = 5, G_COM = :D WHERE C_COD = '001'", {{"D", previous.addDays(19)}});
    const QString retroactive =
        "Atenção !  De acordo com parâmetros estabelecidos, não é permitido lançamentos retroativos";
    typeDate(form->ddig, previous.addDays(13));  // the 14th
    EXPECT_EQ(messages->texts(), QStringList{retroactive});
    // A refused date is emptied rather than left in the field.
    EXPECT_EQ(form->ddig->text(), TDataEdit::kEmptyText);
    messages->clear();
    typeDate(form->ddig, previous.addDays(14));  // the 15th
    EXPECT_EQ(messages->texts(), QStringList{});
    EXPECT_EQ(form->ddig->text(), date(previous.addDays(14)));

    // Retroactive entries are now allowed, which leaves the rule about today as the sole reason
    // for refusing tomorrow.
    exec("UPDATE CTBPARA2 SET G_ALR = '1' WHERE C_COD = '001'");
    typeDate(form->ddig, vkd::now().date().addDays(1));
    EXPECT_EQ(messages->texts(), QStringList{"Data de Digitação superior a data atual !"});
    EXPECT_EQ(form->ddig->text(), TDataEdit::kEmptyText);

    // Checked again when saving: the competence moved on meanwhile.
    exec("UPDATE CTBPARA2 SET G_ALR = '0', G_COM = :D WHERE C_COD = '001'", {{"D", previous.addDays(19)}});
    typeNewDocument("A-0002", "NF 7001", "50.00");
    typeDate(form->ddig, previous.addDays(14));
    // The 15th was valid when typed, against the 20th. Moving the competence date to the 26th
    // raises the limit to the 21st, so the same date must now fail at the save, after the
    // confirmation.
    exec("UPDATE CTBPARA2 SET G_COM = :D WHERE C_COD = '001'", {{"D", previous.addDays(25)}});
    messages->clear();
    click(form->Incluir);
    EXPECT_EQ(messages->texts(), (QStringList{kConfirmInclude, retroactive}));
    EXPECT_EQ(instalments("A-0002", "NF 7001"), 0);
}

TEST_F(Docum, TheStockInvoiceTypeIsRefusedHoweverChosenButAnImportedDocumentStaysAlterable) {
    const QString reserved = "Atenção !  Tipo de Documento Exclusivo para Integração de NFs do Estoque";
    // Makes 06 the reserved type; the form is then reopened so that it works with this parameter.
    exec("UPDATE CTBPARA2 SET C_TIP_DOC = '06' WHERE C_COD = '001'");
    reopen();
    typeNewDocument("A-0002", "NF 7002", "80.00");
    typeInto(form->histo, "06");
    EXPECT_EQ(messages->texts(), QStringList{reserved});
    EXPECT_EQ(form->histo->text(), "");
    // Through the look-up the field takes it; the write does not.
    messages->clear();
    // The choice has to be registered before the click that opens the look-up.
    whenLookupOpens([](vkd::masterdata::LookupForm& lookup) { chooseAndOk(lookup, 0, "06"); });
    click(form->BitBtn3);
    ASSERT_TRUE(activate(form));
    EXPECT_EQ(form->histo->text(), "06");
    click(form->Incluir);
    // The refusal stands alone in the log, so the type is checked before the confirmation is
    // asked.
    EXPECT_EQ(messages->texts(), QStringList{reserved});
    EXPECT_EQ(instalments("A-0002", "NF 7002"), 0);

    // A document imported under the type: passing through the field and
    // altering it is fine; changing another one to it is not.
    click(form->Limpar);
    // The type is stored by SQL because the form would not accept it for another document.
    exec("UPDATE VKDDOCUM SET D_HIS = '06' WHERE D_DOC = 'NF 1001'");
    loadDocument("A-0001", "NF 1001");
    typeInto(form->histo, "06");
    typeMoney(form->val, "1249.00");
    click(form->Alterar);
    EXPECT_EQ(messages->texts(), QStringList{});
    EXPECT_EQ(money("D_VAL", "A-0001", "NF 1001"), m("1249.00"));
    loadDocument("A-0002", "NF 4512");
    whenLookupOpens([](vkd::masterdata::LookupForm& lookup) { chooseAndOk(lookup, 0, "06"); });
    click(form->BitBtn3);
    ASSERT_TRUE(activate(form));
    click(form->Alterar);
    EXPECT_EQ(messages->texts(), QStringList{reserved});
    // The rule depends on the type the document was loaded with: 06 to 06 passes, 01 to 06 is
    // refused and 01 stays stored.
    EXPECT_EQ(column("D_HIS", "A-0002", "NF 4512"), "01");
}

TEST_F(Docum, AlterarChecksTheRightToTheNewAccount) {
    // These rows limit the user to accounts 0301 and 0302, so 0303 is outside them. NF 1001, on
    // 0301, can be loaded for writing but not moved to 0303.
    for (const char* account : {"0301", "0302"}) row("VKDUSU_CONTAS", {{"UC_USU", "GERENTE"}, {"UC_CON", account}});
    reopen();
    loadDocument("A-0001", "NF 1001");
    ASSERT_TRUE(buttons(false, true, true));
    typeInto(form->conta, "0303");
    click(form->Alterar);
    EXPECT_EQ(messages->texts(), QStringList{"Você não está autorizado a Alterar Documento nesta conta de Despesa"});
    EXPECT_EQ(column("D_CON", "A-0001", "NF 1001"), "0301");
    // A document on an account outside the user's is shown, not writable,
    // and the status line says why.
    EXPECT_TRUE(form->linha_de_status->text().isEmpty());
    click(form->Limpar);
    loadDocument("B-0001", "ENERGIA 0031");
    EXPECT_TRUE(buttons(false, false, false));
    EXPECT_EQ(form->linha_de_status->text(),
              "Você não está autorizado a Alterar ou Excluir Documento nesta conta de Despesa");
    click(form->Limpar);
    EXPECT_TRUE(form->linha_de_status->text().isEmpty());
    // Loading a permitted document afterwards shows that neither the disabled buttons nor the
    // status text carries over.
    loadDocument("A-0001", "NF 1001");
    EXPECT_TRUE(buttons(false, true, true));
    EXPECT_TRUE(form->linha_de_status->text().isEmpty());
}

// The form puts the focus into the supplier itself on opening, after
// "Limpar" (a click or Alt+L) and after a save: the first keys typed go in.
TEST_F(Docum, TheSupplierTakesTheFirstKeystrokesWhereverTheFormPutsTheFocus) {
    // Checks the focus before typing, since keys sent straight to the field would hide a form that
    // put it elsewhere. A failed assertion here leaves the lambda, not the test. Return completes
    // the code, "a1" to "A-0001", and moves on to the number.
    const auto typeSupplier = [this](const char* typed, const char* completed) {
        ASSERT_EQ(QApplication::focusWidget(), form->forn);
        QTest::keyClicks(form->forn, QString::fromLatin1(typed));
        QTest::keyClick(form->forn, Qt::Key_Return);
        EXPECT_EQ(form->forn->text(), QString::fromLatin1(completed));
        EXPECT_EQ(QApplication::focusWidget(), form->ndocum);
    };
    typeSupplier("a1", "A-0001");  // on opening
    messages->clear();
    click(form->Limpar);
    typeSupplier("b1", "B-0001");
    // Sent to the number field, where the previous call left the focus, so the shortcut is tried
    // from another field than the supplier.
    QTest::keyClick(form->ndocum, Qt::Key_L, Qt::AltModifier);
    QTest::qWait(300);  // a shortcut's click is animated
    typeSupplier("a2", "A-0002");
    typeNewDocument("A-0001", "NF 7001", "10.00");
    messages->clear();
    click(form->Incluir);
    ASSERT_EQ(instalments("A-0001", "NF 7001"), 1);
    typeSupplier("a1", "A-0001");
    EXPECT_EQ(messages->beeps(), 0);
}

// A field in bold while the user is in it keeps its size: nothing on the
// form moves when the focus comes, by click or by key.
TEST_F(Docum, FieldsKeepTheirPlaceWhenTheyGetTheFocus) {
    // Records the place and size of each visible named widget. Positions are relative to the form,
    // so a shift of a containing panel shows up as well as one of the field itself.
    const auto places = [this] {
        QStringList out;
        for (QWidget* w : form->findChildren<QWidget*>()) {
            if (!w->isVisible() || w->objectName().isEmpty()) continue;
            const QRect at(w->mapTo(form, QPoint(0, 0)), w->size());
            out << w->objectName() + QStringLiteral(" %1,%2 %3x%4").arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height());
        }
        return out;
    };
    // The form as it stands once shown, its grids' scroll bars laid out.
    QApplication::processEvents();
    const QStringList before = places();
    for (QWidget* field : std::initializer_list<QWidget*>{form->ndocum, form->demi, form->ddig, form->conta}) {
        SCOPED_TRACE(field->objectName().toStdString());
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(4, field->height() / 2));
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), field);
        // Without this check the comparison would pass even if the font never changed.
        EXPECT_TRUE(field->font().bold());
        EXPECT_EQ(places(), before);
    }
    QTest::keyClick(form->conta, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(places(), before);
}

// A control character pasted into a text is refused as the statement is
// built, with the same text on every server, and nothing is written.
TEST_F(Docum, AControlCharacterInATypedTextIsRefusedTheSameOnEveryServer) {
    typeNewDocument("A-0002", "NF 5009", "100.00");
    // Set directly, as a paste would do. The zero character does not end the string: the text
    // after it is kept, and the message shows a question mark in its place.
    form->desc->setText(QString("COMPRA") + QChar(0) + "DE TESTE");
    messages->clear();
    click(form->Incluir);
    EXPECT_EQ(messages->texts(),
              (QStringList{kConfirmInclude, "Atenção !  O texto \"COMPRA?DE TESTE\" contém um caractere de controle "
                                            "(código 0), que não pode ser gravado. Apague-o e digite o texto novamente."}));
    EXPECT_EQ(instalments("A-0002", "NF 5009"), 0);
    // The audit table is searched too, since its text repeats the statement's values.
    EXPECT_EQ(countRows("AUDITORI", "A_TXT LIKE '%NF 5009%'"), 0);
}

// 100,000,000,000,000.00 is more than a money column holds on PostgreSQL and
// Oracle: refused in Portuguese as it is typed, and, however it got into the
// field, as the statement is built, the same on every server; nothing is
// written.
TEST_F(Docum, AnAmountBeyondWhatTheDatabaseStoresIsRefusedTheSameOnEveryServer) {
    // One cent above the largest amount accepted, 99,999,999,999,999.99.
    const Money tooMuch = Money::fromWhole(100'000'000'000'000);
    typeNewDocument("A-0002", "NF 5010", "100.00");
    messages->clear();
    typeMoney(form->val, "100000000000000");
    EXPECT_EQ(messages->texts(), QStringList{vkd::db::moneyBeyondLimitText()});
    EXPECT_EQ(messages->last(), "Atenção !  Valor acima do limite de 99,999,999,999,999.99 que o banco de dados pode gravar.");
    // The field goes back to the 100.00 it held before and keeps the focus.
    EXPECT_EQ(form->val->Value(), Money::fromWhole(100));
    EXPECT_EQ(QApplication::focusWidget(), form->val);
    // The largest amount every server stores passes.
    messages->clear();
    typeMoney(form->val, "99999999999999.99");
    EXPECT_TRUE(messages->texts().isEmpty());
    EXPECT_EQ(form->val->Value(), Money::parseOrThrow(u"99999999999999.99"));

    // Setting the value by code passes by the check made on typing, so the amount reaches the
    // write and the second barrier is what refuses it. Its message is the same text with a closing
    // sentence saying that nothing was saved.
    form->val->setValue(tooMuch);
    messages->clear();
    click(form->Incluir);
    EXPECT_EQ(messages->texts(), (QStringList{kConfirmInclude, vkd::db::moneyBeyondLimitText() + " Nada foi gravado."}));
    EXPECT_EQ(instalments("A-0002", "NF 5010"), 0);
    EXPECT_EQ(countRows("AUDITORI", "A_TXT LIKE '%NF 5010%'"), 0);
}

// An account or a bank chosen on the form, which another clerk deletes
// before the document is saved or while it is: refused with the field's own
// text, nothing written, the document left typed.
TEST_F(Docum, AnAccountOrBankAnotherClerkDeletedSinceItWasChosenIsRefusedWithNothingWritten) {
    namespace texts = vkd::payables::texts;
    // Describes one combination of button and field, with the table and key column from which the
    // other user deletes the chosen code. The field pointers belong to the current form, so it
    // must not be reopened while the cases run.
    struct Case {
        const char* name;
        bool alters;
        TTextEdit* field;
        QString code;
        QString table;
        QString key;
        QString text;
    };
    const Case cases[] = {
        {"conta, incluir", false, form->conta, "0399", "VKDCONTA", "C_CO", texts::contaNaoEncontrada},
        {"banco, incluir", false, form->banco, "093", "VKDBANCO", "B_CO", texts::bancoNaoEncontrado},
        {"conta, alterar", true, form->conta, "0399", "VKDCONTA", "C_CO", texts::contaNaoEncontrada},
        {"banco, alterar", true, form->banco, "093", "VKDBANCO", "B_CO", texts::bancoNaoEncontrado},
    };
    for (const Case& c : cases) {
        // Each case runs twice: with the deletion committed before the click, and with it still
        // uncommitted when the click comes, so that the save meets a deletion in progress.
        for (bool heldOpen : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (heldOpen ? ", exclusão em andamento" : ", exclusão antes"));
            // An earlier pass may have deleted the account or the bank, so whichever is absent is
            // put back before the form is filled.
            if (countRows("VKDCONTA", "C_CO = '0399'") == 0)
                row("VKDCONTA", {{"C_EM", "001"}, {"C_CO", "0399"}, {"C_DE", "DESPESAS DIVERSAS"}, {"C_TIPO", "3"},
                                 {"C_SN", "0"}, {"C_SIN_ANA", "A"}, {"C_AGRUP", "00300"}});
            if (countRows("VKDBANCO", "B_CO = '093'") == 0)
                row("VKDBANCO", {{"B_EM", "001"}, {"B_CO", "093"}, {"B_DE", "BANCO NOVENTA E TRES"}});
            click(form->Limpar);
            if (c.alters) {
                typeKey("A-0001", "NF 1001");
                ASSERT_TRUE(buttons(false, true, true));
            } else {
                typeNewDocument("A-0002", "NF 9093", "93.00");
                ASSERT_TRUE(buttons(true, false, false));
            }
            typeInto(c.field, c.code);
            messages->clear();
            // Taken after all typing, so a difference found later can come only from the save or
            // the other user.
            const QStringList before = tableRows(db(), "VKDDOCUM");
            const auto deleteIt = [&](vkd::db::Connection& other) {
                vkd::db::Query q(other);
                // Table and column names cannot be bound as parameters, so they are joined in from
                // the fixed cases above; the code itself is bound.
                q.setSql("DELETE FROM " + c.table + " WHERE " + c.key + " = :C");
                q.bind("C", c.code);
                q.execute();
            };
            QPushButton* save = c.alters ? form->Alterar : form->Incluir;
            if (heldOpen) {
                whileAnotherUserCommits(database().settings(), deleteIt, [&] { click(save); });
            } else {
                anotherUserCommits(database().settings(), deleteIt);
                click(save);
            }
            // Incluir asks for confirmation first, so the last message is the one compared for
            // both buttons.
            EXPECT_EQ(messages->last(), c.text) << messages->texts().join(" | ").toStdString();
            EXPECT_EQ(tableRows(db(), "VKDDOCUM"), before);
            EXPECT_EQ(countRows("AUDITORI"), 0);
            EXPECT_EQ(countRows("VKDDOCUM", "D_CON = '0399' OR D_BAN = '093'"), 0);
            EXPECT_EQ(c.field->text(), c.code);  // kept for another choice
        }
    }
}

}  // namespace
