// The bordereau form and its look-up on the demo database, driven through
// their widgets: the parameter's gate, the candidates, attaching and
// detaching by double click, settling the whole bordereau, the look-up and
// the register opened on a candidate.

#include "ListFormsFixture.h"
#include "ledger/LedgerTexts.h"
#include "payables/Bordereau.h"
#include "payables/Docum.h"
#include "payables/PayablesTexts.h"
#include "payables/WriteRefused.h"
#include "payables/cad_bordero2.h"
#include "payables/con_bordero.h"
#include "platform/grid/StringGrid.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/ModalWatch.h"
#include "support/AnotherUser.h"
#include "treasury/ChequeBook.h"

#include <QPushButton>
#include <QTimer>
#include "shell/CharEdit.h"
#include "shell/CurrencyEdit.h"
#include "shell/Data.h"
#include "shell/FormRegistry.h"
#include "shell/Generic.h"
#include "shell/Inteiro.h"
#include "shell/MainMenu.h"
#include "platform/core/Clock.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace vkd::test {
namespace {

namespace texts = payables::texts;

// The run's day (the clock every test binary fixes at its start).
QDate today() { return vkd::now().date(); }
// On the 17th this adds -16 days and gives the 1st. Tests add months to that day, where a shorter
// month cannot cut the date back as it would with the 31st.
QDate thisMonth() { return today().addDays(1 - today().day()); }

// Tests prepare rows in the demo database, open the form and act through its widgets, then compare
// three things: the grids, the messages collected in `messages`, and the stored columns. Rows
// changed behind the form's back stay stale in its grids until something makes it read again,
// which several tests rely on.
class BordereauForm : public ListFormsTest {
protected:
    // A skip or failed assertion in the base SetUp ends only that function, so both are checked
    // before the database is used. The parameter is switched on for company 001 alone; the first
    // test needs 002 to be without it.
    void SetUp() override {
        ListFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("UPDATE CTBPARA2 SET CLASS_BORDERO = 'S' WHERE C_COD = '001'");
    }
    // The form goes first, while the database and main window of the base fixture still exist.
    void TearDown() override {
        form.reset();
        ListFormsTest::TearDown();
    }
    // The menu offers what is registered when the user logs in.
    void beforeLogIn() override { registerPayablesForms(); }
    // The fixture owns the form it is handed, and a further call frees the one before. Tests that
    // change the parameter or the user's rights do so before calling this, because the state of
    // the controls is checked as soon as the form is shown.
    void openForm() {
        form.reset(shell::FormRegistry::instance().get<TT_cad_bordero2>("T_cad_bordero2"));
        ASSERT_TRUE(form);
        showActive(*form);
    }

    // An open instalment due on `due` (net `value`), of type `type`.
    ledger::DocumentRow due(const char* supplier, const char* document, const QDate& due, const char* value = "100.00",
                            const char* type = "01") {
        // The due date and type are set after instalment() has built the row and before it is
        // inserted, so tests can work with dates relative to the current month.
        ledger::DocumentRow r = instalment(supplier, document, 1, "0301", value, "01/01/2020");
        r.due = due;
        r.type = QString::fromLatin1(type);
        insert(r);
        return r;
    }
    // Goes through the real attach, so its refusals apply and leave here as WriteRefused. The
    // number must be given with its leading zeros; the padding that the form does for typed
    // numbers does not happen here.
    void attach(const ledger::DocumentRow& r, const char* number, const char* bank) {
        payables::attachToBordereau(r.key(), QString::fromLatin1(number), QString::fromLatin1(bank), db());
    }
    // Typed as eight digits without separators: 5 March 2024 goes in as 05032024.
    static void typeDate(QWidget* field, const QDate& date) { typeInto(field, date.toString("ddMMyyyy")); }

    // The number is typed last, and with it the form loads the bordereau. It may be short: "123"
    // becomes "000123" in the field.
    void chooseBordereau(const char* bank, const char* number) {
        typeInto(form->ban, QString::fromLatin1(bank));
        typeInto(form->doc, QString::fromLatin1(number));
    }
    // The range runs from the 1st of last month to the 1st of the month after next, so it covers
    // last month, this one and the next. Typing the second date completes it and lists the
    // candidates; calling this again reads them afresh.
    void listCandidates() {
        typeDate(form->ven1, thisMonth().addMonths(-1));
        typeDate(form->ven2, thisMonth().addMonths(2));
    }
    // Keeps the grid's order, which the sorting checks compare by position.
    QStringList candidateDocuments() const {
        QStringList out;
        for (int r = 0; r < form->DBGrid1->rows(); ++r) out << form->DBGrid1->row(r).text("D_DOC");
        return out;
    }
    // Starts at 1 to pass the heading, and leaves out rows without a supplier, so a grid with
    // nothing but a blank row counts as an empty bordereau.
    QStringList bordereauDocuments() const {
        QStringList out;
        for (int r = 1; r < form->Lanca->rowCount(); ++r)
            if (!form->Lanca->cell(TT_cad_bordero2::L_FORNEC, r).isEmpty())
                out << form->Lanca->cell(TT_cad_bordero2::L_DOCUMENTO, r);
        return out;
    }
    // `row` counts the heading, as the grid's cell() does, while the model does not: with one
    // fixed row, row 1 is model row 0. The row is scrolled into view first, because a click needs
    // a point inside the viewport.
    void doubleClickBordereauRow(int row) {
        grid::StringGrid* grid = form->Lanca;
        const QModelIndex index = grid->model()->index(row - grid->fixedRows(), 1);
        grid->scrollTo(index);
        const QPoint centre = grid->visualRect(index).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    }
    // Finds the row by document number alone, so it suits numbers that no other supplier in the
    // list uses; the overload with a supplier is for the rest.
    void doubleClickCandidate(const char* document) {
        const int r = rowWhere(form->DBGrid1, "D_DOC", QString::fromLatin1(document));
        ASSERT_GE(r, 0) << document;
        doubleClickRow(form->DBGrid1, r);
    }
    // The candidate row of the supplier's document, -1 when not offered.
    int candidateOf(const char* supplier, const char* document) const {
        return form->DBGrid1->find([&](const payables::LookupRow& r) {
            return r.text("D_FOR") == QLatin1String(supplier) && r.text("D_DOC") == QLatin1String(document);
        });
    }
    void doubleClickCandidate(const char* supplier, const char* document) {
        const int r = candidateOf(supplier, document);
        ASSERT_GE(r, 0) << supplier << " " << document;
        doubleClickRow(form->DBGrid1, r);
    }

    // Setting the index in code does not emit activated(), which Qt reserves for a choice by the
    // user, so the signal is emitted by hand for the form to switch company. The code is matched
    // at the start of the entry, as more text may follow it.
    static void chooseCompany(QComboBox* list, const char* company) {
        const int i = list->findText(QString::fromLatin1(company), Qt::MatchStartsWith);
        ASSERT_GE(i, 0) << company;
        list->setCurrentIndex(i);
        emit list->activated(i);
    }

    std::unique_ptr<TT_cad_bordero2> form;
};

TEST_F(BordereauForm, WithoutTheParameterNoBordereauCanBeChosen) {
    exec("UPDATE CTBPARA2 SET CLASS_BORDERO = 'N' WHERE C_COD = '001'");
    openForm();
    EXPECT_EQ(messages->last(),
              "De acordo com o cadastro de parâmetros, esta rotina não deve ser executada.\n"
              "Ative-a, caso queira utilizar controle de Borderô");
    EXPECT_FALSE(form->gb1->isEnabled());
    EXPECT_FALSE(form->todas_as_empresas->isEnabled());

    exec("UPDATE CTBPARA2 SET CLASS_BORDERO = 'S' WHERE C_COD = '001'");
    messages->clear();
    // The messages were cleared just before, so the empty list checked next speaks for this second
    // opening and not for the first.
    openForm();
    EXPECT_TRUE(messages->texts().isEmpty());
    EXPECT_TRUE(form->gb1->isEnabled());
    EXPECT_TRUE(form->todas_as_empresas->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), form->ban);

    // The parameter is the company's: switching to one without it shuts the
    // group again.
    chooseCompany(form->todas_as_empresas, "002");
    // The switch goes through even though 002 lacks the parameter; what it loses is the use of the
    // form.
    EXPECT_EQ(empresa_atual.str(), "002");
    EXPECT_EQ(messages->last().left(30), texts::borderoInativo.left(30));
    EXPECT_FALSE(form->gb1->isEnabled());
    EXPECT_FALSE(form->todas_as_empresas->isEnabled());
}

TEST_F(BordereauForm, CandidatesAreTheOpenFreeInstalmentsInTheRangeInTheOrderClicked) {
    due("B-0001", "BF 1", thisMonth().addDays(3), "300.00", "01");
    due("A-0002", "BF 2", thisMonth().addDays(1), "200.00", "02");
    // Built by hand because due() inserts an open row at once, and this one must be stored as
    // paid.
    ledger::DocumentRow paid = instalment("A-0001", "BF 3", 1, "0301", "50.00", "01/01/2020");
    paid.due = thisMonth().addDays(2);
    paid.paid = thisMonth().addDays(2);
    paid.status = "1";
    insert(paid);
    attach(due("A-0001", "BF 4", thisMonth().addDays(2)), "000900", "237");
    due("A-0001", "BF 5", thisMonth().addMonths(6));  // out of the range
    openForm();
    listCandidates();
    ASSERT_TRUE(form->DBGrid1->isOpen());
    // The demo database has open instalments of its own in the range, so the checks ask whether a
    // document is contained and do not compare whole lists.
    const QStringList demo = candidateDocuments();  // the demo's open instalments are in the range too
    EXPECT_TRUE(demo.contains("BF 1") && demo.contains("BF 2"));
    for (const char* left : {"BF 3", "BF 4", "BF 5"}) EXPECT_FALSE(demo.contains(left)) << left;
    EXPECT_TRUE(form->editar->isEnabled());
    // The net value under VALOR.
    const int bf1 = rowWhere(form->DBGrid1, "D_DOC", "BF 1");
    EXPECT_EQ(form->DBGrid1->column(TT_cad_bordero2::VALOR).text(form->DBGrid1->row(bf1)), "300.00");

    // Calling the signal stands for a click on the heading. BF 2 falls due on the 2nd and BF 1 on
    // the 4th, and supplier A-0002 sorts before B-0001, so in both orders BF 2 leads, the reverse
    // of the order by document number.
    form->DBGrid1->horizontalHeader()->sectionClicked(TT_cad_bordero2::VENCIMENTO);
    QStringList byDue = candidateDocuments();
    EXPECT_LT(byDue.indexOf("BF 2"), byDue.indexOf("BF 1"));
    form->DBGrid1->horizontalHeader()->sectionClicked(TT_cad_bordero2::FORNEC);
    QStringList bySupplier = candidateDocuments();
    EXPECT_LT(bySupplier.indexOf("BF 2"), bySupplier.indexOf("BF 1"));

    // That company never hands its type 01 to a bordereau.
    nome_empresa = QString("TORVAL MINEO TRANSPORTES").leftJustified(40);
    // This click makes the form read the list again, now under the changed company name: BF 1 of
    // type 01 drops out and BF 2 of type 02 stays.
    form->DBGrid1->horizontalHeader()->sectionClicked(TT_cad_bordero2::DOCUMENTO);
    const QStringList torval = candidateDocuments();
    EXPECT_FALSE(torval.contains("BF 1"));
    EXPECT_TRUE(torval.contains("BF 2"));
}

TEST_F(BordereauForm, DoubleClicksAttachAndDetachAndRefuseWhatMayNotChange) {
    due("A-0001", "BF 10", thisMonth().addDays(4), "120.50");
    due("A-0002", "BF 11", thisMonth().addDays(5), "80.25");
    due("B-0001", "BF 12", thisMonth().addDays(6));
    due("B-0001", "BF 13", thisMonth().addDays(7));
    openForm();
    // No row carries 000123 yet, so the bordereau starts empty and Incluir stays off until the
    // first instalments are attached.
    chooseBordereau("237", "123");
    EXPECT_EQ(form->doc->text(), "000123");
    EXPECT_FALSE(form->des_ban->text().isEmpty());
    EXPECT_TRUE(form->b_bordero->isEnabled());
    EXPECT_FALSE(form->Incluir->isEnabled());
    listCandidates();

    doubleClickCandidate("BF 10");
    doubleClickCandidate("BF 11");
    EXPECT_EQ(bordereauDocuments(), QStringList({"BF 10", "BF 11"}));
    // 120.50 + 80.25. The total follows the attached rows without the bordereau being chosen
    // again.
    EXPECT_EQ(form->valor->Value(), m("200.75"));
    EXPECT_TRUE(form->Incluir->isEnabled());
    EXPECT_FALSE(candidateDocuments().contains("BF 10"));
    EXPECT_EQ(documentColumn("D_BORDERO", "A-0001", "BF 10", 1), "S");
    EXPECT_EQ(documentColumn("D_CHE", "A-0001", "BF 10", 1), "000123");
    EXPECT_EQ(documentColumn("D_BAN", "A-0001", "BF 10", 1), "237");

    // Paid by another user since the list was read.
    exec("UPDATE VKDDOCUM SET D_STA = '1', D_PAG = :D WHERE D_DOC = 'BF 12'", {{"D", today()}});
    // The list still offers BF 12 as open. The attach checks the stored row, so the stale display
    // leads to a refusal and not to a paid row on a bordereau.
    doubleClickCandidate("BF 12");
    EXPECT_EQ(messages->last(), texts::documentoJaPago);
    EXPECT_EQ(documentColumn("D_BORDERO", "B-0001", "BF 12", 1), "N");

    // The number is the 237's bordereau: another bank may not use it.
    chooseBordereau("341", "123");
    // The bordereau is found by its number whatever bank was typed, so its rows appear under 341
    // too; the bank rule is applied when a row is attached.
    EXPECT_EQ(bordereauDocuments(), QStringList({"BF 10", "BF 11"}));
    listCandidates();
    messages->clear();
    doubleClickCandidate("BF 13");
    EXPECT_EQ(messages->last(), texts::borderoDeOutroBanco("000123", "237"));
    EXPECT_EQ(documentColumn("D_BORDERO", "B-0001", "BF 13", 1), "N");

    // Detach: the open row goes back to the candidates, a settled one stays.
    chooseBordereau("237", "123");
    listCandidates();
    // Row 1 is BF 10. Its 120.50 leaves the total, 200.75 to 80.25, and BF 11 moves up to row 1,
    // where the next double click aims.
    doubleClickBordereauRow(1);
    EXPECT_EQ(bordereauDocuments(), QStringList({"BF 11"}));
    EXPECT_TRUE(candidateDocuments().contains("BF 10"));
    EXPECT_EQ(documentColumn("D_BORDERO", "A-0001", "BF 10", 1), "N");
    EXPECT_EQ(form->valor->Value(), m("80.25"));
    exec("UPDATE VKDDOCUM SET D_STA = '1', D_PAG = :D WHERE D_DOC = 'BF 11'", {{"D", today()}});
    // Leaving the number field reads the bordereau again, so the payment made by SQL shows up in
    // the grid. The refusal that follows therefore concerns a row already displayed as paid.
    form->docExit();
    EXPECT_EQ(form->Lanca->cell(TT_cad_bordero2::L_PAGAMENTO, 1), today().toString("dd/MM/yyyy"));
    doubleClickBordereauRow(1);
    EXPECT_EQ(messages->last(), texts::documentoQuitado);
    EXPECT_EQ(documentColumn("D_BORDERO", "A-0002", "BF 11", 1), "S");
}

TEST_F(BordereauForm, QuitarTodosSettlesEachRowOnItsDueDateAndNamesWhatItSkipped) {
    // Due on the 10th of last month, the 1st plus nine days. With BF 21 on the 5th of this month,
    // the settlement has to post into two different months.
    attach(due("A-0001", "BF 20", thisMonth().addMonths(-1).addDays(9), "100.25"), "000321", "237");
    attach(due("A-0002", "BF 21", thisMonth().addDays(4), "200.50"), "000321", "237");
    const QDate nextMonth = thisMonth().addMonths(1).addDays(1);  // its month is not open
    attach(due("B-0001", "BF 22", nextMonth, "300.00"), "000321", "237");
    openForm();
    chooseBordereau("237", "321");
    ASSERT_EQ(bordereauDocuments(), QStringList({"BF 20", "BF 21", "BF 22"}));
    EXPECT_EQ(form->valor->Value(), m("600.75"));

    // Incluir does not settle yet: it opens the panel and locks the rest of the form behind it.
    // The panel starts on tipo1, each row on its own due date; tipo2 takes one common date from
    // dat2, which is enabled just for that choice.
    click(form->Incluir);
    ASSERT_TRUE(form->quitacao->isVisible());
    EXPECT_FALSE(form->tela1->isEnabled());
    EXPECT_TRUE(form->tipo1->isChecked());
    EXPECT_FALSE(form->dat2->isEnabled());
    click(form->tipo2);
    EXPECT_TRUE(form->dat2->isEnabled());
    messages->clear();
    // A common date was chosen but none typed, so the form stops with a message before anything is
    // written, as the count of paid rows confirms.
    click(form->quitar);
    EXPECT_EQ(messages->last(), texts::indiqueDataQuitacao);
    EXPECT_EQ(countRows("VKDDOCUM", "D_DOC LIKE 'BF 2%' AND D_STA = '1'"), 0);

    click(form->tipo1);
    EXPECT_FALSE(form->dat2->isEnabled());
    click(form->quitar);
    const QString summary = messages->last();
    EXPECT_TRUE(summary.startsWith("Quitação do Borderô: 2 documento(s) quitado(s), 1 não quitado(s)."))
        << summary.toStdString();
    EXPECT_TRUE(summary.contains("BF 22"));
    EXPECT_TRUE(summary.contains(nextMonth.toString("dd/MM/yyyy")));
    EXPECT_TRUE(summary.contains(ledger::texts::mesNaoAberto));
    // The paid date is the row's own due date in last month, not the day on which the button was
    // pressed.
    EXPECT_EQ(documentColumn("D_PAG", "A-0001", "BF 20", 1), thisMonth().addMonths(-1).addDays(9).toString("dd/MM/yyyy"));
    EXPECT_EQ(documentColumn("D_STA", "A-0002", "BF 21", 1), "1");
    EXPECT_EQ(documentColumn("D_STA", "B-0001", "BF 22", 1), "0");
    // Each movement carries the bordereau number in M_CHE, so the two settled rows can be counted
    // by it; BF 22 has none.
    EXPECT_EQ(countRows("VKDCAIXA", "M_CHE = '000321' AND M_BAN = '237'"), 2);
    // Cleared for the next bordereau.
    EXPECT_TRUE(form->ban->text().isEmpty());
    EXPECT_TRUE(bordereauDocuments().isEmpty());
    // Esc in the panel presses Cancelar.
    form->tipo1->setFocus();
    // The panel is still open after the settlement. Escape closes just the panel and unlocks the
    // form, which must itself stay open.
    QTest::keyClick(form->tipo1, Qt::Key_Escape);
    EXPECT_FALSE(form->quitacao->isVisible());
    EXPECT_TRUE(form->tela1->isEnabled());
    EXPECT_TRUE(form->isVisible());
}

// Bordereau 000321 holds BF 11 (100.00) when it is loaded; another user then
// attaches BF 12 to the number, raises BF 11 or pays it. "Quitar Todos" pays
// only the rows the grid shows, at the values shown: what changed is left as
// the other user left it, named, and the grid shows the bordereau as it is.
TEST_F(BordereauForm, QuitarTodosPaysOnlyTheRowsShownAtTheValuesShown) {
    const QDate bf11Due = thisMonth().addDays(4);
    // Turns an SQL statement and its values into a write that can run on another user's
    // connection. Everything is captured by value, because the returned function runs after this
    // call has ended.
    const auto change = [](const char* sql, const schema::Row& values = {}) {
        return [=](db::Connection& c) {
            db::Query q(c);
            q.add(QString::fromLatin1(sql));
            for (const auto& [name, value] : values) q.bind(name, value);
            q.execute();
        };
    };
    // The entries below fill the fields by position, so their order matters. `withdrawn` is the
    // sum of movements this user's run leaves for the number; zero also marks the cases in which
    // the run must write nothing at all.
    struct Case {
        const char* name;
        std::function<void(db::Connection&)> otherUser;
        bool whileOpen;  // the other user's transaction still open as "Quitar Todos" runs
        QString named;   // what the summary says of the row left
        QStringList shownAfter;
        const char* withdrawn;  // by this user
    };
    const Case cases[] = {
        {"another instalment attached",
         [](db::Connection& c) { payables::attachToBordereau({"001", "A-0002", "BF 12", 1}, "000321", "237", c); },
         false, texts::incluidoNoBorderoPorOutro, {"BF 11", "BF 12"}, "100.00"},
        {"its value raised", change("UPDATE VKDDOCUM SET D_VAL = :V WHERE D_DOC = 'BF 11'", {{"V", m("900.00")}}), true,
         texts::alteradoPorOutro, {"BF 11"}, "0.00"},
        {"paid", change("UPDATE VKDDOCUM SET D_STA = '1', D_PAG = :P WHERE D_DOC = 'BF 11'", {{"P", bf11Due}}), true,
         texts::jaBaixadoPorOutro, {"BF 11"}, "0.00"},
    };
    // A snapshot of the four tables that a settlement writes to, each introduced by its name. Two
    // equal snapshots mean that no paid mark, movement, balance or audit row came or went between
    // them.
    const auto state = [](db::Connection& c) {
        QStringList all;
        for (const char* table : {"VKDDOCUM", "VKDCAIXA", "VKDSALDO", "AUDITORI"})
            all << QString::fromLatin1(table) << tableRows(c, QString::fromLatin1(table));
        return all;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share document and bordereau numbers. Without this clearing, the rows and
        // movements of one case would count in the next one's list and sum.
        exec("DELETE FROM VKDDOCUM WHERE D_DOC IN ('BF 11', 'BF 12')");
        exec("DELETE FROM VKDCAIXA WHERE M_CHE = '000321'");
        attach(due("A-0001", "BF 11", bf11Due, "100.00"), "000321", "237");
        due("A-0002", "BF 12", thisMonth().addDays(5), "500.00");
        openForm();
        chooseBordereau("237", "321");
        ASSERT_EQ(bordereauDocuments(), QStringList{"BF 11"});
        ASSERT_EQ(form->valor->Value(), m("100.00"));
        click(form->Incluir);
        messages->clear();

        QStringList leftByTheOther;
        // In the open case the helper runs the click during the other user's transaction and
        // returns the tables as that user left them, for comparison further down. In the other
        // branch the change is committed before the click.
        if (c.whileOpen) {
            leftByTheOther =
                whileAnotherUserLeaves(database().settings(), c.otherUser, state, [this] { click(form->quitar); });
        } else {
            anotherUserCommits(database().settings(), c.otherUser);
            click(form->quitar);
        }

        ASSERT_EQ(messages->texts().size(), 1);
        const QString summary = messages->last();
        EXPECT_TRUE(summary.contains(c.named)) << summary.toStdString();
        // In the first case BF 11 is paid with the 100.00 shown. In the other two there is no
        // movement, and the empty sum is expected to read as zero.
        EXPECT_EQ(readMoney("SELECT SUM(M_VAL) FROM VKDCAIXA WHERE M_CHE = '000321'"), m(c.withdrawn));
        // Holds in all three cases: BF 12 was not in the grid, so it stays open even when it is on
        // the bordereau by the time of settling.
        EXPECT_EQ(documentColumn("D_STA", "A-0002", "BF 12", 1), "0");
        if (m(c.withdrawn).isZero()) {
            EXPECT_TRUE(summary.startsWith("Quitação do Borderô: 0 documento(s) quitado(s), 1 não quitado(s)."));
            // BF 11 keeps the other user's value or payment, and this user's run adds nothing to
            // any of the four tables.
            EXPECT_EQ(state(db()), leftByTheOther);
        } else {
            EXPECT_TRUE(summary.startsWith("Quitação do Borderô: 1 documento(s) quitado(s), 1 não quitado(s)."));
            EXPECT_TRUE(summary.contains("BF 12"));
            EXPECT_EQ(documentColumn("D_PAG", "A-0001", "BF 11", 1), bf11Due.toString("dd/MM/yyyy"));
        }
        // Shown again as it is now, on the same bordereau.
        EXPECT_EQ(form->ban->text(), "237");
        // Unlike a settlement that merely skips a closed month, which empties the form, one that
        // meets another user's change loads the same bordereau again. The user then sees BF 12,
        // the raised value or the payment before pressing anything else.
        EXPECT_EQ(bordereauDocuments(), c.shownAfter);
        // Worked out from the stored amounts and not from the grid: 100.00 + 500.00 = 600.00 after
        // the attach, 900.00 after the raise.
        Money total;
        for (const char* document : {"BF 11", "BF 12"})
            if (c.shownAfter.contains(document))
                total += readMoney("SELECT D_VAL + D_JUR - D_DSC - D_MUL FROM VKDDOCUM WHERE D_DOC = :D", {{"D", document}});
        EXPECT_EQ(form->valor->Value(), total);
    }
}

// Cheque 000301 of bank 237 for 1,250.00 over the instalment, issued without
// settlement (the instalment only carries its number), on `connection`.
void issueCheque301(db::Connection& connection, const ledger::DocumentKey& key) {
    // The value matches the 1250.00 instalments that the tests insert for this cheque.
    treasury::Cheque c;
    c.company = "001";
    c.bank = "237";
    c.number = "000301";
    c.value = Money::parseOrThrow(QStringLiteral("1250.00"));
    c.payee = "FORNECEDOR A-0002";
    c.issued = today();
    treasury::ChequeBook book(connection);
    // The instalment must exist before the call, since the result of the look-up is dereferenced
    // directly. It is read on the connection that issues, so the helper serves this user and
    // another one alike.
    book.issue(c, {*book.instalment(key)}, false);
}

TEST_F(BordereauForm, AnInstalmentOnALiveChequeIsNoCandidateAndItsAttachIsRefused) {
    const ledger::DocumentKey nf1001 = due("A-0002", "NF 1001", thisMonth().addDays(3), "1250.00").key();
    issueCheque301(db(), nf1001);
    openForm();
    chooseBordereau("237", "10");
    listCandidates();
    ASSERT_TRUE(form->DBGrid1->isOpen());
    // The instalment is open, in the range and on no bordereau; the live cheque is what keeps it
    // out of the list.
    EXPECT_EQ(candidateOf("A-0002", "NF 1001"), -1);

    // Attached by its key all the same: refused, the cheque's number kept.
    try {
        // The list no longer protects the row here, so the rule has to hold in the write itself.
        // Reaching the line after this one means the attach was accepted and fails the test.
        attach(*ledger::DocumentRows(db()).load(nf1001), "000010", "237");
        ADD_FAILURE() << "attached";
    } catch (const payables::WriteRefused& e) {
        EXPECT_EQ(QString::fromStdString(e.what()), texts::documentoNoutroCheque("000301"));
    }
    EXPECT_EQ(documentColumn("D_CHE", "A-0002", "NF 1001", 1), "000301");
    EXPECT_EQ(documentColumn("D_BORDERO", "A-0002", "NF 1001", 1), "N");

    // The cheque cancelled, its number holds nothing: a candidate again.
    treasury::ChequeBook book(db());
    book.cancel(*book.load("001", "237", "000301"), false);
    // Cancelling leaves the number on the instalment. Whether the row is free therefore depends on
    // the state of the cheque, not on D_CHE being blank.
    ASSERT_EQ(documentColumn("D_CHE", "A-0002", "NF 1001", 1), "000301");
    listCandidates();
    doubleClickCandidate("A-0002", "NF 1001");
    EXPECT_EQ(bordereauDocuments(), QStringList{"NF 1001"});
    // The attach writes the bordereau number over that of the cancelled cheque; both share the
    // D_CHE column.
    EXPECT_EQ(documentColumn("D_CHE", "A-0002", "NF 1001", 1), "000010");
    EXPECT_EQ(documentColumn("D_BORDERO", "A-0002", "NF 1001", 1), "S");
}

// Another clerk issues the cheque while the list shows the instalment,
// committed first or still open as the double click runs.
TEST_F(BordereauForm, AChequeIssuedMeanwhileRefusesTheDoubleClickAndTheListNoLongerOffersIt) {
    for (const bool whileOpen : {false, true}) {
        SCOPED_TRACE(whileOpen ? "while open" : "committed");
        // Both rounds issue the same cheque over the same instalment, so the cheque and row of the
        // first must go before the second begins.
        exec("DELETE FROM VKDCHEQU WHERE C_NU = '000301'");
        exec("DELETE FROM VKDDOCUM WHERE D_FOR = 'A-0002' AND D_DOC = 'NF 1001'");
        const ledger::DocumentKey nf1001 = due("A-0002", "NF 1001", thisMonth().addDays(3), "1250.00").key();
        openForm();
        chooseBordereau("237", "10");
        listCandidates();
        // The row has to be on offer before the cheque is issued, otherwise the double click would
        // not test a stale list.
        ASSERT_GE(candidateOf("A-0002", "NF 1001"), 0);
        messages->clear();
        const auto issue = [nf1001](db::Connection& c) { issueCheque301(c, nf1001); };
        if (whileOpen) {
            // The double click runs while the cheque is issued but not yet committed, and the
            // other user commits afterwards. The outcome must be the same as with the commit
            // first.
            whileAnotherUserCommits(database().settings(), issue, [this] { doubleClickCandidate("A-0002", "NF 1001"); });
        } else {
            anotherUserCommits(database().settings(), issue);
            doubleClickCandidate("A-0002", "NF 1001");
        }
        // The form answers that the row was changed by another user, whereas the attach by key in
        // the test above names the cheque.
        EXPECT_EQ(messages->last(), texts::alteradoPorOutro);
        EXPECT_EQ(documentColumn("D_CHE", "A-0002", "NF 1001", 1), "000301");
        EXPECT_EQ(documentColumn("D_BORDERO", "A-0002", "NF 1001", 1), "N");
        EXPECT_TRUE(bordereauDocuments().isEmpty());
        // Shown again as it is now: no longer offered, so no second click
        // can attach it.
        EXPECT_EQ(candidateOf("A-0002", "NF 1001"), -1);
    }
}

// The detach acts on the row as the grid shows it: moved to another
// bordereau meanwhile, it stays there.
TEST_F(BordereauForm, ADetachOfARowMovedMeanwhileLeavesItWhereTheOtherUserPutIt) {
    attach(due("A-0001", "BF 14", thisMonth().addDays(4), "70.00"), "000321", "237");
    openForm();
    chooseBordereau("237", "321");
    ASSERT_EQ(bordereauDocuments(), QStringList{"BF 14"});
    // The other user has to detach first, because a row that is already on a bordereau cannot be
    // attached again.
    anotherUserCommits(database().settings(), [](db::Connection& c) {
        payables::detachFromBordereau(ledger::DocumentKey{"001", "A-0001", "BF 14", 1}, c);
        payables::attachToBordereau(ledger::DocumentKey{"001", "A-0001", "BF 14", 1}, "000555", "237", c);
    });
    messages->clear();
    // The grid still shows BF 14 under 000321. A detach going by the key alone would take it off
    // 000555, where the other user has just put it.
    doubleClickBordereauRow(1);
    EXPECT_EQ(messages->last(), texts::alteradoPorOutro);
    EXPECT_EQ(documentColumn("D_BORDERO", "A-0001", "BF 14", 1), "S");
    EXPECT_EQ(documentColumn("D_CHE", "A-0001", "BF 14", 1), "000555");
    EXPECT_TRUE(bordereauDocuments().isEmpty());  // shown again as it is now
}

TEST_F(BordereauForm, TheLookUpListsEachBordereauWithItsTotalAndHandsItBack) {
    attach(due("A-0001", "BF 30", thisMonth().addDays(2), "10.00"), "000401", "237");
    attach(due("A-0002", "BF 31", thisMonth().addDays(3), "15.50"), "000401", "237");
    attach(due("B-0001", "BF 32", thisMonth().addDays(1), "7.00"), "000402", "341");
    openForm();
    // A bank other than the one chosen in the look-up, so the check after it closes shows that the
    // look-up replaces what was typed.
    typeInto(form->ban, "001");
    ModalWatch watch;
    // The handler is set before the click that opens the window, because that click does not
    // return until the modal look-up is closed.
    watch.whenOpens<TT_con_bordero>(
        [&](TT_con_bordero& lookup) {
            ASSERT_EQ(lookup.DBGrid1->rows(), 2);
            // 10.00 + 15.50 of bordereau 000401, which comes before 000402.
            EXPECT_EQ(lookup.DBGrid1->column(2).text(lookup.DBGrid1->row(0)), "25.50");
            EXPECT_EQ(lookup.DBGrid2->rows(), 2);  // the first one's instalments
            // Moving to another bordereau in the upper grid fills the lower one with its
            // instalments: two for 000401, one for 000402.
            lookup.DBGrid1->setCurrent(1);
            ASSERT_EQ(lookup.DBGrid2->rows(), 1);
            EXPECT_EQ(lookup.DBGrid2->row(0).text("D_DOC"), "BF 32");
            click(lookup.BitBtn1);
        },
        "the bordereau look-up");
    click(form->b_bordero);
    watch.finish();
    EXPECT_EQ(form->ban->text(), "341");
    EXPECT_EQ(form->doc->text(), "000402");
    EXPECT_FALSE(form->des_ban->text().isEmpty());
    // Taking over a bordereau from the look-up also loads its rows, with no need to leave the
    // number field.
    EXPECT_EQ(bordereauDocuments(), QStringList({"BF 32"}));
}

TEST_F(BordereauForm, EditarDocumentoOpensTheRegisterOnTheCandidate) {
    due("B-0001", "BF 40", thisMonth().addDays(2), "44.00");
    openForm();
    listCandidates();
    const int r = rowWhere(form->DBGrid1, "D_DOC", "BF 40");
    ASSERT_GE(r, 0);
    // The current row of the candidate grid decides which instalment the register opens on.
    form->DBGrid1->setCurrent(r);
    ModalWatch watch;
    QString shown;
    watch.whenOpens<TT_docum>(
        [&](TT_docum& docum) {
            // Supplier, document and instalment number are the key handed over; origem_documento
            // reads "B" when the bordereau form opened the register. The string stays empty if the
            // window does not open, so the comparison fails then too.
            shown = docum.forn->text() + "|" + docum.ndocum->text() + "|" + docum.par->text() + "|" + origem_documento.str();
            docum.close();
        },
        "the document register");
    form->editar->trigger();
    watch.finish();
    EXPECT_EQ(shown, "B-0001|BF 40|1|B");
    // Coming back from the register leaves the cursor on the same candidate, so the user can carry
    // on from there.
    EXPECT_EQ(form->DBGrid1->row(form->DBGrid1->current()).text("D_DOC"), "BF 40");
    // The register lives on after the bordereau form is freed.
    form.reset();
    EXPECT_NE(shell::FormRegistry::instance().existing("T_docum"), nullptr);
}

TEST_F(BordereauForm, EditarDocumentoLoadsTheInstalmentAsTheRegisterOpens) {
    due("B-0001", "BF 41", thisMonth().addDays(2), "44.00");
    openForm();
    listCandidates();
    const int r = rowWhere(form->DBGrid1, "D_DOC", "BF 41");
    ASSERT_GE(r, 0);
    form->DBGrid1->setCurrent(r);
    ModalWatch watch;
    QString buttons, value;
    watch.whenOpens<TT_docum>(
        [&](TT_docum& docum) {
            // Nothing left yet: the activation loaded what the bordereau wrote.
            for (QPushButton* b : {docum.Incluir, docum.Excluir, docum.Alterar}) buttons += b->isEnabled() ? "1" : "0";
            // Read before any field is left by hand. "011" means Incluir off, Excluir and Alterar
            // on: the register treats the instalment as an existing one from the moment it opens.
            value = docum.val->text();
            docum.close();
        },
        "the document register");
    form->editar->trigger();
    watch.finish();
    EXPECT_EQ(buttons, "011");
    EXPECT_EQ(value, "44.00");
}

// The register's right (menu position 21) governs it from the bordereau as
// from the menu; a user with every right still reaches it (above).
TEST_F(BordereauForm, EditarDocumentoStaysOffWithoutTheRegistersRight) {
    due("B-0001", "BF 42", thisMonth().addDays(2));
    // One character per menu position, '1' for allowed. Positions count from 1 and the string from
    // 0, so position 21 is index 20. The rights are set before the form opens, as the button's
    // state is checked right after the listing.
    QString rights(160, QLatin1Char('1'));
    rights[20] = QLatin1Char('0');  // "Documentos  (Compromissos)"
    direitos_usuario = rights;
    openForm();
    listCandidates();
    const int r = rowWhere(form->DBGrid1, "D_DOC", "BF 42");
    ASSERT_GE(r, 0);
    form->DBGrid1->setCurrent(r);
    EXPECT_FALSE(form->editar->isEnabled());
    // However it is pressed, the register does not open (a window that did
    // would be closed again, so the test ends either way).
    bool opened = false;
    // If a modal window did open, editarClick() would not return until it was closed. The timer
    // keeps firing inside that window's event loop, notes the opening and closes it.
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [&opened] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            opened = true;
            w->close();
        }
    });
    closer.start();
    messages->clear();
    // Called directly, because a disabled action cannot be triggered. The handler has to check the
    // right itself and answer with the message.
    form->editarClick();
    closer.stop();
    EXPECT_FALSE(opened);
    EXPECT_EQ(messages->texts(), QStringList{"Atenção !\nUsuário não autorizado a acessar esta opção"});
}

}  // namespace
}  // namespace vkd::test

namespace vkd::test {
namespace {

TEST_F(BordereauForm, TheMenuEntryOpensTheFormForOneUse) {
    ModalWatch watch;
    QString title;
    watch.whenOpens<TT_cad_bordero2>(
        [&](TT_cad_bordero2& opened) {
            title = opened.windowTitle();
            opened.close();
        },
        "the bordereau form");
    // The trigger returns once the handler above has closed the form, so the title is already
    // filled in when it is compared.
    window->menu().byHandler("menu211Click")->trigger();
    watch.finish();
    EXPECT_EQ(title, "Cadastro de Borderô");
    // The form opened from the menu is gone after closing, unlike the document register, which
    // stays in the registry for further use.
    EXPECT_EQ(window->findChild<TT_cad_bordero2*>(), nullptr);  // freed
}

}  // namespace
}  // namespace vkd::test
