// Invoice entry: the 42 values of a typed invoice, the payable document some
// companies write with it, the delete of a service invoice and its
// withholding complement.

#include "NotasFixture.h"
#include "payables/D_nf.h"
#include "payables/PayablesTexts.h"
#include "payables/Notas2.h"
#include "payables/dig_nf_complemento.h"
#include "platform/ui/MaskedEdit.h"
#include "schema/Schema.h"
#include "support/AnotherUser.h"
#include "shell/CharEdit.h"
#include "shell/CurrencyEdit.h"
#include "shell/Data.h"
#include "support/Registries.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QLineEdit>
#include <QPushButton>
#include <variant>

namespace {

using namespace vkd::test;
using vkd::Money;

// Tests compare the complete message list with this text, so an extra message before or after the
// question makes them fail too.
const QString kConfirmInclude = QStringLiteral("Você Confirma a Inclusão ?");
const QString kConfirmDelete = QStringLiteral("Você Confirma a Exclusão ?");

// Takes a dot as the decimal mark and throws on text that is no amount, so a mistyped constant
// fails loudly instead of comparing as zero.
Money m(const char* text) { return Money::parseOrThrow(QString::fromLatin1(text)); }

// Opens the entry form afresh for each test on top of the shared fixture. Tests type into its
// fields, click its buttons, and then check both the recorded messages and the rows in the
// database.
class Dnf : public NotasTest {
protected:
    void SetUp() override {
        NotasTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it must be
        // asked for here before the database and the form are used.
        if (IsSkipped() || HasFatalFailure()) return;
        // The bank the documents of TORVAL MINEO's invoices are written on.
        vkd::test::registerBanks(db(), {"002"});
        form = open<TT_dnf>("T_dnf");
        ASSERT_TRUE(form);
        // Drops whatever opening the form reported, so that a test sees only the messages it
        // causes itself.
        messages->clear();
    }

    // Emission, entry and due date all differ, so a value stored in the wrong date column shows up
    // in the comparison.
    const QDate entered = QDate(2026, 3, 12), emitted = QDate(2026, 3, 10), due = QDate(2026, 4, 10);

    // A new invoice of A-0001, typed field by field.
    void typeInvoice(const QString& number, int kind, const char* total = "1500.00") {
        // The supplier goes in as A0001 and is stored as A-0001; account 301 is stored as 0301.
        // Kind 0 is the material invoice of these tests and kind 1 the service invoice, whose
        // saving also opens the complement dialog.
        typeDate(form->D_DD, entered);
        typeInto(form->D_FOR, "A0001");
        typeInto(form->D_DOC, number);
        typeDate(form->D_DE, emitted);
        form->D_SER->setEditText("A");
        typeInto(form->D_TOT, QString::fromLatin1(total));
        typeInto(form->D_ICM, "12");
        typeInto(form->conta, "301");
        typeDate(form->D_VE, due);
        form->tipo->setCurrentIndex(kind);
    }
    // Counts by number alone, over all suppliers and warehouses, so a test needs a number that no
    // other row of its data uses.
    qint64 invoices(const QString& number) const { return countRows("ESTENTRA", "D_DOC = :D", {{"D", number}}); }
    qint64 documents(const QString& number) const { return countRows("VKDDOCUM", "D_DOC = :D", {{"D", number}}); }

    TT_dnf* form = nullptr;
};

TEST_F(Dnf, AMaterialInvoiceIsStoredWithItsFortyTwoValuesInOrder) {
    typeInvoice("7788", 0);
    EXPECT_TRUE(form->Fechar->isEnabled());
    click(form->Fechar);
    EXPECT_EQ(messages->texts(), QStringList{kConfirmInclude});

    using V = std::variant<QString, QDate, Money, int>;
    // One entry per column, in the order of the schema table. The type of each entry also chooses
    // how the field is read below: Money() expects a zero amount, while a plain 0 expects an
    // integer. A new column needs its value at the same position here.
    const std::vector<V> expected = {
        "001", "001", entered, emitted, "A-0001", "7788", "A", m("1500"), m("12"), Money(), Money(), "0", "0", "",
        "0301", "", due, Money(), Money(), Money(), Money(), Money(), "", Money(), Money(), Money(), "S", "", "",
        "", "", 0, "", Money(), Money(), Money(), Money(), Money(), Money(), "", 0, "N"};
    const auto* table = vkd::schema::findTable("ESTENTRA");
    // Has to stop the test, because the loop uses one index for both lists and would run past the
    // shorter one.
    ASSERT_EQ(table->columns.size(), expected.size());
    vkd::db::Query q(db());
    q.add("SELECT * FROM ESTENTRA WHERE D_FOR = 'A-0001' AND D_DOC = '7788'");
    q.open();
    ASSERT_FALSE(q.eof());
    for (size_t i = 0; i < expected.size(); ++i) {
        const QString column = table->columns[i].name;
        // Fields are fetched by name, so the order comes from the schema description and not from
        // how the database returns the columns of SELECT *.
        const auto f = q.fieldByName(column);
        // The visitor is instantiated for each of the four types, and if constexpr leaves just the
        // matching check in each. A type added to the variant without a branch here would be
        // compared with nothing and pass silently.
        std::visit(
            [&](const auto& e) {
                using T = std::decay_t<decltype(e)>;
                if constexpr (std::is_same_v<T, QString>) EXPECT_EQ(f.asString(), e) << column.toStdString();
                if constexpr (std::is_same_v<T, QDate>) EXPECT_EQ(f.asDate(), e) << column.toStdString();
                if constexpr (std::is_same_v<T, Money>) EXPECT_EQ(f.asMoney(), e) << column.toStdString();
                if constexpr (std::is_same_v<T, int>) EXPECT_EQ(f.asInt(), e) << column.toStdString();
            },
            expected[i]);
    }
    EXPECT_EQ(documents("7788"), 0);  // no such company name
    // Ready for the next invoice of the same day.
    EXPECT_EQ(form->D_DD->text(), "12/03/2026");
    // Saving has emptied the form except for the entry date, so there is nothing complete to save
    // yet.
    EXPECT_FALSE(form->Fechar->isEnabled());

    // Looked up again it can be seen, but neither saved again nor deleted.
    typeInto(form->D_FOR, "A0001");
    // Supplier and number together identify a stored invoice; once the number is typed, the form
    // fills itself from the row.
    typeInto(form->D_DOC, "7788");
    EXPECT_EQ(form->D_TOT->Value(), m("1500"));
    EXPECT_EQ(form->des_con->text(), "COMBUSTÍVEIS E LUBRIFICANTES");
    EXPECT_FALSE(form->Fechar->isEnabled());
    EXPECT_FALSE(form->Excluir->isEnabled());
    EXPECT_FALSE(form->alterar3->isVisible());
}

TEST_F(Dnf, SavingChecksTheFieldsInOrderAndTheNumberAgain) {
    typeInto(form->D_FOR, "A0001");
    typeInto(form->D_DOC, "7790");
    // Each click reports just the first missing field. The test fills that one and clicks again,
    // which pins down the order: entry date, series, total, due date.
    click(form->Fechar);
    EXPECT_EQ(messages->last(), "Indique a Data de Entrada");
    typeDate(form->D_DD, entered);
    typeDate(form->D_DE, emitted);
    click(form->Fechar);
    EXPECT_EQ(messages->last(), "Indique a Série da NF");
    form->D_SER->setEditText("A");
    click(form->Fechar);
    EXPECT_EQ(messages->last(), "Indique o Valor da NF");
    typeInto(form->D_TOT, "10");
    click(form->Fechar);
    EXPECT_EQ(messages->last(), "Indique o vencimento da NF");
    typeDate(form->D_VE, due);
    // Another user stores the same invoice meanwhile.
    stockInvoice("A-0001", "7790", entered, "10.00");
    messages->clear();
    click(form->Fechar);
    // The refusal stands alone, without the confirmation question, so the number is looked up
    // again before the user is asked.
    EXPECT_EQ(messages->texts(), QStringList{"Atenção !  Nota Fiscal já cadastrada"});
    // The one row is the other user's; the form added none.
    EXPECT_EQ(invoices("7790"), 1);
    EXPECT_FALSE(form->Fechar->isEnabled());
}

TEST_F(Dnf, ForTorvalMineoTheDocumentIsWrittenWithTheInvoiceOrNothingIs) {
    // The name is 29 characters long, and leftJustified adds 11 blanks to make it 40.
    nome_empresa = QString("TORVAL MINEO TRANSPORTES LTDA").leftJustified(40);
    // Taken as a baseline, since the audit table may already hold rows; the checks below look at
    // the difference.
    const qint64 audits = countRows("AUDITORI");
    typeInvoice("7791", 0);
    click(form->Fechar);
    ASSERT_EQ(documents("7791"), 1);
    EXPECT_EQ(readText("SELECT D_HIS FROM VKDDOCUM WHERE D_DOC = '7791'"), "01");
    EXPECT_EQ(readText("SELECT D_BAN FROM VKDDOCUM WHERE D_DOC = '7791'"), "002");
    EXPECT_EQ(readText("SELECT D_CON FROM VKDDOCUM WHERE D_DOC = '7791'"), "0301");
    EXPECT_EQ(readText("SELECT D_USU FROM VKDDOCUM WHERE D_DOC = '7791'"), "GERENTE");
    EXPECT_EQ(money("SELECT D_VAL FROM VKDDOCUM WHERE D_DOC = '7791'"), m("1500"));
    // One entry for the whole save, and it names the document table: storing the invoice adds no
    // audit row of its own.
    EXPECT_EQ(countRows("AUDITORI"), audits + 1);
    EXPECT_EQ(readText("SELECT A_TAB FROM AUDITORI WHERE A_TXT LIKE '%7791%'"), "VKDDOCUM");

    // A document of that key exists: the invoice is not stored either.
    exec("INSERT INTO VKDDOCUM (D_EMP, D_FOR, D_DOC, D_PAR, D_STA) VALUES ('001', 'A-0001', '7792', 1, '0')");
    typeInvoice("7792", 0);
    messages->clear();
    click(form->Fechar);
    // Invoice and document stand or fall together. The document's key is taken, so the invoice
    // must not remain, and the audit count stays where the first save left it.
    EXPECT_EQ(invoices("7792"), 0);
    EXPECT_EQ(documents("7792"), 1);
    EXPECT_EQ(countRows("AUDITORI"), audits + 1);
    EXPECT_EQ(messages->texts().size(), 2);  // the question, then the failure
}

// The user's account list binds the document the entry writes, as it binds
// the register; the invoice goes with it.
TEST_F(Dnf, ForTorvalMineoTheUsersAccountListBindsTheDocument) {
    nome_empresa = QString("TORVAL MINEO TRANSPORTES LTDA").leftJustified(40);
    // The list holds 0302 and 0303 but not 0301, the account typeInvoice fills in, so the first
    // save has to be refused.
    for (const char* account : {"0302", "0303"}) row("VKDUSU_CONTAS", {{"UC_USU", "GERENTE"}, {"UC_CON", account}});
    typeInvoice("7795", 0);  // on 0301
    messages->clear();
    click(form->Fechar);
    EXPECT_EQ(messages->texts(), QStringList{"Você não está autorizado a Incluir Documento nesta conta de Despesa"});
    EXPECT_EQ(invoices("7795"), 0);
    EXPECT_EQ(documents("7795"), 0);
    // The refusal left the typed invoice in the form, so changing the account is enough to save
    // it.
    typeInto(form->conta, "302");
    messages->clear();
    click(form->Fechar);
    EXPECT_EQ(documents("7795"), 1);
    EXPECT_EQ(invoices("7795"), 1);
}

TEST_F(Dnf, AServiceInvoiceGetsItsComplementAndCanBeDeleted) {
    typeInvoice("7793", 1, "1000.00");
    // The handler must be registered before the click, because the dialog opens while the click is
    // still being handled.
    whenOpens<TT_dig_nf_complemento>([](TT_dig_nf_complemento& c) {
        // No complement yet: the base starts at zero.
        EXPECT_EQ(c.vlr1->Value(), Money());
        EXPECT_EQ(c.acao->text(), "I");
        EXPECT_EQ(c.dnum->text(), "7793");
        c.reject();
    });
    click(form->Fechar);
    // Rejecting the complement does not undo the invoice, which is already stored.
    EXPECT_EQ(invoices("7793"), 1);
    ASSERT_TRUE(activate(form));

    typeInto(form->D_FOR, "A0001");
    typeInto(form->D_DOC, "7793");
    EXPECT_TRUE(form->Excluir->isEnabled());
    ASSERT_TRUE(form->alterar3->isVisible());
    whenOpens<TT_dig_nf_complemento>([](TT_dig_nf_complemento& c) {
        EXPECT_EQ(c.vlr1->Value(), m("1000"));  // the invoice total
        EXPECT_EQ(TT_dig_nf_complemento::serviceTypes().size(), 31);
        choose(c.tip, 2);
        // The service type alone is not enough; the button waits for the second choice as well.
        EXPECT_FALSE(c.Incluir->isEnabled());
        choose(c.ind, 0);
        // Index 0 withholds 11% of the base: 1000.00 gives 110.00. Index 1 withholds 3.5%, giving
        // 35.00. Changing the choice recalculates the value at once.
        EXPECT_EQ(c.vlr2->Value(), m("110.00"));
        choose(c.ind, 1);
        EXPECT_EQ(c.vlr2->Value(), m("35.00"));
        typeInto(c.vlr3, "7");
        ASSERT_TRUE(c.Incluir->isEnabled());
        click(c.Incluir);
    });
    click(form->alterar3);
    ASSERT_TRUE(activate(form));
    // The table stores the code of the chosen type and not its list position, which was 2.
    EXPECT_EQ(readText("SELECT NFC_TIP FROM CTBREINF_NF_COMPL WHERE NFC_DOC = '7793'"), "100000003");
    EXPECT_EQ(readText("SELECT NFC_IND FROM CTBREINF_NF_COMPL WHERE NFC_DOC = '7793'"), "1");
    EXPECT_EQ(money("SELECT NFC_VLR2 FROM CTBREINF_NF_COMPL WHERE NFC_DOC = '7793'"), m("35"));
    EXPECT_EQ(money("SELECT NFC_VLR3 FROM CTBREINF_NF_COMPL WHERE NFC_DOC = '7793'"), m("7"));
    EXPECT_EQ(readText("SELECT NFC_EMI FROM CTBREINF_NF_COMPL WHERE NFC_DOC = '7793'"), "10/03/2026");

    // Opened again it shows the row and changes it.
    whenOpens<TT_dig_nf_complemento>([](TT_dig_nf_complemento& c) {
        EXPECT_EQ(c.acao->text(), "A");
        EXPECT_EQ(c.tip->currentIndex(), 2);
        EXPECT_EQ(c.ind->currentIndex(), 1);
        choose(c.ind, 0);
        click(c.Incluir);
    });
    click(form->alterar3);
    ASSERT_TRUE(activate(form));
    // Still one row: the second pass updates the complement instead of adding another.
    EXPECT_EQ(countRows("CTBREINF_NF_COMPL"), 1);
    EXPECT_EQ(money("SELECT NFC_VLR2 FROM CTBREINF_NF_COMPL WHERE NFC_DOC = '7793'"), m("110"));

    messages->clear();
    click(form->Excluir);
    EXPECT_EQ(messages->texts(), QStringList{kConfirmDelete});
    EXPECT_EQ(invoices("7793"), 0);
    // Deleting the invoice takes its complement along, so no orphan row stays behind.
    EXPECT_EQ(countRows("CTBREINF_NF_COMPL"), 0);
}

// Another clerk links the loaded service invoice to a document, changes it
// or deletes it: "&Excluir" deletes nothing, says why, and shows the
// invoice as it is now.
TEST_F(Dnf, AServiceInvoiceIsDeletedOnlyAsItWasLoadedAndStillWaiting) {
    const struct {
        const char* name;
        const char* otherUser;
        vkd::schema::Row values;
        QString told;
        const char* totalAfter;  // shown again; nullptr: gone
    } cases[] = {
        {"linked to NFX 3", "UPDATE ESTENTRA SET D_SIT = '1', D_VKD = 'NFX 3' WHERE D_DOC = '7795'", {},
         vkd::payables::texts::notaJaIntegrada("7795"), "1,000.00"},
        {"its total changed", "UPDATE ESTENTRA SET D_VAL = :V WHERE D_DOC = '7795'", {{"V", m("1200")}},
         vkd::payables::texts::notaAlteradaPorOutro("7795"), "1,200.00"},
        {"deleted", "DELETE FROM ESTENTRA WHERE D_DOC = '7795'", {}, vkd::payables::texts::notaExcluidaPorOutro("7795"),
         nullptr},
    };
    // Snapshot of both tables that a delete touches, compared before and after to show that a
    // refused delete changed nothing in either.
    const auto state = [](vkd::db::Connection& c) {
        return tableRows(c, "ESTENTRA") + tableRows(c, "CTBREINF_NF_COMPL");
    };
    // Each change is tried twice: already committed when the button is clicked, and still in an
    // open transaction of the other user at that moment.
    for (const bool heldOpen : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1%2").arg(c.name, heldOpen ? ", held open" : "").toStdString());
            // All cases reuse number 7795, so the rows and the form of the previous round must go
            // first.
            exec("DELETE FROM ESTENTRA");
            exec("DELETE FROM CTBREINF_NF_COMPL");
            click(form->Limpar);
            typeInvoice("7795", 1, "1000.00");
            whenOpens<TT_dig_nf_complemento>([](TT_dig_nf_complemento& complement) { complement.reject(); });
            click(form->Fechar);
            ASSERT_TRUE(activate(form));
            // The dialog was rejected and wrote nothing, so the complement is inserted directly.
            // It gives the delete a second row that it must leave alone.
            row("CTBREINF_NF_COMPL", {{"NFC_EMP", "001"}, {"NFC_ALM", "001"}, {"NFC_FOR", "A-0001"},
                                      {"NFC_DOC", "7795"}, {"NFC_VLR1", m("1000")}});
            // Loading comes before the other user's change, so the form holds outdated values when
            // the delete is clicked.
            typeInto(form->D_FOR, "A0001");
            typeInto(form->D_DOC, "7795");
            ASSERT_TRUE(form->Excluir->isEnabled());
            messages->clear();
            const auto otherUser = [&c](vkd::db::Connection& other) {
                vkd::db::Query q(other);
                q.add(QString::fromLatin1(c.otherUser));
                for (const auto& [name, value] : c.values) q.bind(name, value);
                q.execute();
            };
            QStringList left;
            if (heldOpen) {
                left = whileAnotherUserLeaves(database().settings(), otherUser, state, [&] { click(form->Excluir); });
            } else {
                anotherUserCommits(database().settings(), otherUser);
                left = state(db());
                click(form->Excluir);
            }
            // Here the question does come first; the row is compared with the loaded one only
            // after the user confirms.
            EXPECT_EQ(messages->texts(), (QStringList{kConfirmDelete, c.told}));
            EXPECT_EQ(state(db()), left);
            EXPECT_EQ(countRows("CTBREINF_NF_COMPL"), 1);
            if (c.totalAfter) {
                EXPECT_EQ(form->D_TOT->text(), QString::fromLatin1(c.totalAfter));
                // A linked invoice is shown again with the button enabled, too. The next click is
                // what refuses it, as the end of this test shows.
                EXPECT_TRUE(form->Excluir->isEnabled());
            } else {
                EXPECT_FALSE(form->Excluir->isEnabled());
            }
        }
    }
    // Loaded linked already: refused before the question.
    click(form->Limpar);
    // The last round ended with the invoice deleted, so the number is free to be entered again.
    typeInvoice("7795", 1, "1000.00");
    whenOpens<TT_dig_nf_complemento>([](TT_dig_nf_complemento& complement) { complement.reject(); });
    click(form->Fechar);
    ASSERT_TRUE(activate(form));
    exec("UPDATE ESTENTRA SET D_SIT = '1', D_VKD = 'NFX 3' WHERE D_DOC = '7795'");
    typeInto(form->D_FOR, "A0001");
    typeInto(form->D_DOC, "7795");
    messages->clear();
    click(form->Excluir);
    EXPECT_EQ(messages->texts(), QStringList{vkd::payables::texts::notaJaIntegrada("7795")});
    EXPECT_EQ(invoices("7795"), 1);
}

TEST_F(Dnf, ActivationChoosesTheFirstWarehouseAndAChoiceMakesItCurrent) {
    EXPECT_EQ(almox_atual, "001");
    choose(form->todos_os_almox, 1);
    EXPECT_EQ(almox_atual, "002");
    typeInvoice("7794", 0);
    click(form->Fechar);
    // The warehouse chosen in the list, and not the one set on activation, is stored with the
    // invoice.
    EXPECT_EQ(readText("SELECT D_ALM FROM ESTENTRA WHERE D_DOC = '7794'"), "002");
}

TEST_F(Dnf, TheConsultationListsWarehouse001InThePeriodWhateverIsCurrent) {
    stockInvoice("A-0002", "8001", QDate(2026, 3, 5), "300.00");
    stockInvoice("A-0001", "8002", QDate(2026, 3, 6), "20.00");
    stockInvoice("A-0001", "8003", QDate(2026, 3, 6), "50.00", "002");
    stockInvoice("A-0001", "8004", QDate(2026, 4, 1), "50.00");
    // Of the four invoices, 8003 lies in warehouse 002 and 8004 falls in April, so 8001 and 8002
    // remain even though 002 is current.
    almox_atual = "002";
    std::unique_ptr<TT_notas2> list(vkd::shell::FormRegistry::instance().get<TT_notas2>("T_notas2"));
    ASSERT_TRUE(list);
    showActive(*list);
    // Nothing is listed until the period has been typed.
    EXPECT_EQ(list->model().rows(), 0);
    typeDate(list->ci, QDate(2026, 3, 1));
    typeDate(list->cf, QDate(2026, 3, 31));
    ASSERT_EQ(list->model().rows(), 2);
    EXPECT_EQ(list->model().cellText(0, 4), "8001");  // by entry date
    EXPECT_EQ(list->model().cellText(1, 5), "20.00");
    list->DBGrid1TitleClick(5);  // by value
    // Sorted by amount and not as text: 20.00 comes before 300.00, which reverses the order by
    // date.
    EXPECT_EQ(list->model().cellText(0, 4), "8002");
    EXPECT_EQ(list->model().cellText(1, 5), "300.00");
}

}  // namespace
