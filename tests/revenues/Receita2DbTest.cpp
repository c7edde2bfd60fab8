// Revenue typed on the pseudo-bank "REC": the date's checks, the revenue
// account, the row written, and the deletes that leave the import's rows.

#include "RevenueFixture.h"

#include "support/AnotherUser.h"

#include "ledger/LedgerTexts.h"
#include "platform/grid/StringGrid.h"
#include "platform/ui/MaskedEdit.h"
#include "revenues/RevenueTexts.h"
#include "revenues/receita2.h"
#include "shell/CurrencyEdit.h"
#include "shell/UpperCaseEdit.h"

#include <QApplication>
#include <QLabel>
#include <QToolButton>

namespace {

using namespace vkd::test;
namespace texts = vkd::revenues::texts;
namespace ledgerTexts = vkd::ledger::texts;

// The form pointer comes from the registry by its instance name, so the tests neither create nor
// delete it. Each test types into that form and then reads the result from the table, the recorded
// messages and the enabled state of the buttons.
class TypedRevenue : public RevenueTest {
protected:
    void SetUp() override {
        RevenueTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be asked for here before the form is used.
        if (IsSkipped() || HasFatalFailure()) return;
        form = formNamed<TT_receita2>("T_receita2");
        ASSERT_TRUE(form);
        // Messages recorded while the form was being shown are dropped, so a test sees only what
        // its own typing causes.
        messages->clear();
    }
    // The order matters: the date is checked as it is left, and the account and document decide
    // whether the key already exists. The value comes last because its field is disabled when the
    // key names an existing row.
    void typeEntry(const QDate& date, const char* account, const char* document, const char* value) {
        typeDate(form->ddig, date);
        typeInto(form->conta, QString::fromLatin1(account));
        typeInto(form->doc, QString::fromLatin1(document));
        typeInto(form->vlr, QString::fromLatin1(value));
    }
    TT_receita2* form = nullptr;
};

TEST_F(TypedRevenue, ClosedMonthAndRetroactiveDateAreRefusedAtTheDate) {
    struct Case {
        QDate date;
        QString warning;
    };
    // A refusal has three signs together: the warning, a date field that is blank again, and
    // "Excluir2" disabled. The messages are cleared first, so a warning from the case before
    // cannot satisfy this one.
    const auto refuses = [this](const Case& c) {
        messages->clear();
        typeDate(form->ddig, c.date);
        EXPECT_TRUE(messages->saw(c.warning)) << c.date.toString().toStdString();
        // A blank date still holds its mask. Trimming takes off the outer blanks and leaves the
        // two between the slashes.
        EXPECT_EQ(form->ddig->text().trimmed(), "/  /");
        EXPECT_FALSE(form->Excluir2->isEnabled());
    };
    // The fixture has February as "FE", March as "AB" and no row for April. A closed month and a
    // missing one get the same warning.
    refuses({QDate(2024, 2, 28), ledgerTexts::mesNaoAberto});  // closed
    refuses({QDate(2024, 4, 1), ledgerTexts::mesNaoAberto});   // no row
    // The limit is the 20th less 3 days of tolerance, which is the 17th: the 16th is refused and
    // the 17th is taken. The row is written only now, so the two cases above ran without it.
    parameters("0", day(20), 3);
    refuses({day(16), ledgerTexts::retroativoNaoPermitido});
    messages->clear();
    typeDate(form->ddig, day(17));
    EXPECT_TRUE(messages->texts().isEmpty());
    EXPECT_TRUE(form->Excluir2->isEnabled());
}

TEST_F(TypedRevenue, AMonthClosedAfterTheDateWasLeftRefusesTheInclusionWithNothingWritten) {
    typeEntry(day(4), "0103", "D1", "100");
    ASSERT_TRUE(form->Incluir->isEnabled());
    // The date was accepted while March was open and is not typed again. Only a second look at the
    // month during the inclusion can find it closed.
    exec("UPDATE VKDCOMPE SET C_SIT = 'FE' WHERE C_MES = 3");
    confirmAndClick(form->Incluir);
    EXPECT_TRUE(messages->saw(ledgerTexts::mesNaoAberto));
    EXPECT_EQ(recRows(day(4)), 0);
}

TEST_F(TypedRevenue, OnlyARevenueAccountIsTaken) {
    typeDate(form->ddig, day(4));
    // Each code fails for its own reason: 0101 has C_SN "0", 0106 has C_RE "1", 0301 has C_TIPO
    // "3", and 0999 is not in the chart. 0103 differs from the first three in just those columns.
    for (const char* refused : {"0101", "0106", "0301", "0999"}) {
        messages->clear();
        typeInto(form->conta, QString::fromLatin1(refused));
        EXPECT_TRUE(messages->saw(texts::naoContaReceita)) << refused;
        EXPECT_TRUE(form->conta->text().trimmed().isEmpty()) << refused;
    }
    messages->clear();
    typeInto(form->conta, "0103");
    EXPECT_TRUE(messages->texts().isEmpty());
    EXPECT_EQ(form->des_con->text(), "RECEITA INTERMUNICIPAL");
}

TEST_F(TypedRevenue, InclusionWritesTheFourteenValuesAndNoBalance) {
    // The amount is typed with a decimal comma, is stored as 1234.56, and the grid shows it as
    // 1,234.56.
    typeEntry(day(4), "0103", "D1", "1234,56");
    confirmAndClick(form->Incluir);
    vkd::db::Query q(db());
    q.add("SELECT * FROM VKDCAIXA");
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.fieldByName("M_EMP").asString(), "001");
    EXPECT_EQ(q.fieldByName("M_DAT").asDate(), day(4));
    EXPECT_EQ(q.fieldByName("M_BAN").asString(), "REC");
    EXPECT_EQ(q.fieldByName("M_CON").asString(), "0103");
    EXPECT_EQ(q.fieldByName("M_DOC").asString(), "D1");
    EXPECT_EQ(q.fieldByName("M_DES").asString(), "");
    EXPECT_EQ(q.fieldByName("M_VAL").asMoney(), money("1234.56"));
    EXPECT_EQ(q.fieldByName("M_STA").asString(), "0");
    EXPECT_EQ(q.fieldByName("M_VKD").asString(), "");
    EXPECT_EQ(q.fieldByName("M_CHE").asString().trimmed(), "");
    EXPECT_TRUE(q.fieldByName("M_DAT2").isNull());
    EXPECT_EQ(q.fieldByName("M_PAR").asInt(), 0);
    EXPECT_EQ(q.fieldByName("M_INTEG").asString(), "N");
    // Reaching the end after one step proves that the inclusion wrote a single row.
    q.next();
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(countRows("VKDSALDO"), 0);
    // M_FOR is the fourteenth value. It is compared in the condition with its six blanks, while
    // the other thirteen are read from the row above.
    EXPECT_EQ(countRows("VKDCAIXA", "M_FOR = :F", {{"F", "      "}}), 1);
    // The date stays, the grid shows the row.
    EXPECT_EQ(form->ddig->text(), "04/03/2024");
    EXPECT_EQ(form->DBGrid1->cell(TT_receita2::G_CONTA, 1), "0103");
    EXPECT_EQ(form->DBGrid1->cell(TT_receita2::G_VALOR, 1), "1,234.56");

    // The same key again shows it and offers only its deletion.
    typeInto(form->conta, "0103");
    // Leaving the document completes the key and looks it up. The row just written is found, so
    // the buttons change over and the value can't be typed.
    typeInto(form->doc, "D1");
    EXPECT_TRUE(form->Excluir->isEnabled());
    EXPECT_FALSE(form->Incluir->isEnabled());
    EXPECT_FALSE(form->vlr->isEnabled());
}

TEST_F(TypedRevenue, AnImportedRowShowsAsTheRowItIsAndIsNotTypedAgain) {
    // The instalment of -1 marks the row as the import's. It is written before the date is typed
    // because the date is what fills the grid.
    recRow(day(4), "0103", "B000012-1", "2450", -1);
    typeDate(form->ddig, day(4));
    ASSERT_EQ(form->DBGrid1->cell(TT_receita2::G_DOC, 1), "B000012-1");
    auto* grid = form->DBGrid1;
    // Cell rows count the fixed heading rows and model rows don't, so the fixed rows are
    // subtracted: with one heading row, cell row 1 is model row 0. The column number is used
    // unchanged.
    const QPoint cell = grid->visualRect(grid->model()->index(1 - grid->fixedRows(), TT_receita2::G_DOC)).center();
    // An item view gets its mouse events through its viewport, so both clicks are sent there and
    // not to the grid itself.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    EXPECT_EQ(form->doc->text(), "B000012-1");
    EXPECT_EQ(form->vlr->Value(), money("2450"));
    EXPECT_FALSE(form->vlr->isEnabled());
    EXPECT_FALSE(form->Incluir->isEnabled());
    EXPECT_FALSE(form->Excluir->isEnabled());

    // An entry looked up before the office's day was imported is refused at
    // "Incluir", with nothing written.
    typeEntry(day(4), "0103", "B000012-2", "100");
    ASSERT_TRUE(form->Incluir->isEnabled());
    // The import's row arrives after the lookup found the key free, so the enabled button no
    // longer proves anything and the inclusion has to look again.
    recRow(day(4), "0103", "B000012-2", "830", -1);
    messages->clear();
    confirmAndClick(form->Incluir);
    EXPECT_TRUE(messages->saw(texts::receitaJaLancada));
    EXPECT_EQ(recRows(day(4)), 2);
    // The two rows of the day are both the import's. A count by date alone could not tell whether
    // the typed 100.00 had taken the place of one of them.
    EXPECT_EQ(countRows("VKDCAIXA", "M_PAR <> -1"), 0);
}

TEST_F(TypedRevenue, DeletesLeaveTheTicketOfficeImportsRows) {
    recRow(day(4), "0103", "D1", "10");
    recRow(day(4), "0104", "0104", "20");         // integrated
    recRow(day(4), "0103", "D1", "30", -1);       // the import's, same account and document
    recRow(day(5), "0103", "D1", "40");
    typeDate(form->ddig, day(4));
    typeInto(form->conta, "0103");
    typeInto(form->doc, "D1");
    ASSERT_TRUE(form->Excluir->isEnabled());
    // Two rows of the day share account 0103 and document D1. The one shown for deletion is the
    // typed 10.00, not the import's 30.00.
    EXPECT_EQ(form->vlr->Value(), money("10"));
    confirmAndClick(form->Excluir);
    // Of the day's three rows, the typed 10.00 is gone, while 0104 with 20.00 and the import's
    // 30.00 remain. "Excluir2" then takes 0104 and leaves one, and the row of the 5th is outside
    // both deletes.
    EXPECT_EQ(recRows(day(4)), 2);

    typeDate(form->ddig, day(4));
    ASSERT_TRUE(form->Excluir2->isEnabled());
    confirmAndClick(form->Excluir2);
    EXPECT_EQ(recRows(day(4)), 1);
    EXPECT_EQ(countRows("VKDCAIXA", "M_PAR = -1"), 1);
    EXPECT_EQ(recRows(day(5)), 1);
}

// Another user types, changes or retypes a row of the day while the list is
// shown: the deletes take only the rows as they were listed, leave the
// others as that user left them, name them, and list the day again.
TEST_F(TypedRevenue, TheDeletesTakeOnlyTheRowsAsTheyWereListed) {
    // The row is built in full because it is written through the other user's connection, not the
    // fixture's. M_PAR 0 makes it a typed row, which the deletes would otherwise take.
    const auto rowOf = [](const char* account, const char* document, const char* value) {
        return vkd::schema::Row{{"M_EMP", "001"}, {"M_DAT", day(4)}, {"M_BAN", "REC"}, {"M_CON", account},
                           {"M_DOC", document}, {"M_DES", ""}, {"M_VAL", money(value)}, {"M_FOR", "      "},
                           {"M_STA", "0"}, {"M_VKD", ""}, {"M_CHE", ""}, {"M_PAR", 0}, {"M_INTEG", "N"}};
    };
    using Write = std::function<void(vkd::db::Connection&)>;
    const Write typesD3 = [&](vkd::db::Connection& c) { vkd::schema::insertRow(c, "VKDCAIXA", rowOf("0104", "D3", "70")); };
    // The key stays 0103/D1 and only the amount goes from 100.00 to 250.00. A delete that compared
    // the key alone would remove the new row.
    const Write retypesD1 = [&](vkd::db::Connection& c) {
        vkd::db::Query q(c);
        q.add("DELETE FROM VKDCAIXA WHERE M_DOC = 'D1'");
        q.execute();
        vkd::schema::insertRow(c, "VKDCAIXA", rowOf("0103", "D1", "250"));
    };
    const Write changesD2 = [](vkd::db::Connection& c) {
        vkd::db::Query q(c);
        q.add("UPDATE VKDCAIXA SET M_VAL = :V WHERE M_DOC = 'D2'");
        q.bind("V", money("45"));
        q.execute();
    };
    // The expected rows are written in the order day4 reads them, by account and then document. In
    // the third case D2 stays because the single delete concerns just the row shown.
    const struct {
        const char* name;
        Write otherUser;
        bool all;           // "Excluir &Todas", else "&Excluir" of 0103/D1 as shown at 100.00
        QStringList left;   // account|document|amount of the day afterwards
        QString told;
        bool toldHeldOpen;  // another user's new row is not seen before its commit (PostgreSQL)
    } cases[] = {
        {"a row typed meanwhile, all deleted", typesD3, true, {"0104|D3|70.00"},
         texts::receitaIncluidaNaLista("0104", "D3"), false},
        {"a row changed meanwhile, all deleted", changesD2, true, {"0105|D2|45.00"},
         texts::receitaAlteradaNaLista("0105", "D2"), true},
        {"the row shown deleted and typed again", retypesD1, false, {"0103|D1|250.00", "0105|D2|40.00"},
         texts::receitaAlteradaNaLista("0103", "D1"), true},
    };
    // The amounts are formatted without a thousands separator, so they match the plain texts of
    // the cases.
    const auto day4 = [](vkd::db::Connection& c) {
        vkd::db::Query q(c);
        q.add("SELECT M_CON, M_DOC, M_VAL FROM VKDCAIXA WHERE M_DAT = :D ORDER BY M_CON, M_DOC");
        q.bind("D", day(4));
        q.open();
        QStringList rows;
        for (; !q.eof(); q.next())
            rows << q.fieldByName("M_CON").asString() + '|' + q.fieldByName("M_DOC").asString() + '|' +
                        q.fieldByName("M_VAL").asMoney().format(u"0.00");
        return rows;
    };
    // Row 0 holds the headings, so reading starts at 1. Lines with a blank account are passed
    // over, so they don't count as entries.
    const auto gridRows = [this] {
        QStringList rows;
        for (int r = 1; r < form->DBGrid1->rowCount(); ++r)
            if (!form->DBGrid1->cell(TT_receita2::G_CONTA, r).trimmed().isEmpty())
                rows << form->DBGrid1->cell(TT_receita2::G_CONTA, r) + '|' +
                            form->DBGrid1->cell(TT_receita2::G_DOC, r) + '|' +
                            form->DBGrid1->cell(TT_receita2::G_VALOR, r);
        return rows;
    };
    // The three cases run twice: first with the other user's write committed before the click,
    // then with the click made while that write is still open.
    for (const bool heldOpen : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1%2").arg(c.name, heldOpen ? ", held open" : "").toStdString());
            // Clearing the table removes what the previous run left, so each run starts from D1
            // with 100.00 and D2 with 40.00. Typing the date afterwards lists these two rows in
            // the form.
            exec("DELETE FROM VKDCAIXA");
            recRow(day(4), "0103", "D1", "100");
            recRow(day(4), "0105", "D2", "40");
            typeDate(form->ddig, day(4));
            // The single delete needs its row on the form first. The 100.00 shown here is the
            // amount as listed, which the other user then replaces.
            if (!c.all) {
                typeInto(form->conta, "0103");
                typeInto(form->doc, "D1");
                ASSERT_EQ(form->vlr->Value(), money("100"));
            }
            QPushButton* button = c.all ? form->Excluir2 : form->Excluir;
            ASSERT_TRUE(button->isEnabled());
            messages->clear();
            // The answer is set before the click because the confirmation is asked while the click
            // is being handled.
            messages->answer(vkd::ui::Answer::Ok);
            if (heldOpen) {
                whileAnotherUserCommits(database().settings(), c.otherUser, [&] { click(button); });
            } else {
                anotherUserCommits(database().settings(), c.otherUser);
                click(button);
            }
            EXPECT_EQ(day4(db()), c.left);
            const QStringList told = messages->texts().mid(1);  // after the confirmation
            // Only the newly typed D3 takes this branch. The click may finish without seeing the
            // uncommitted row, so both silence and the one message pass, but D3 must survive in
            // either case.
            if (heldOpen && !c.toldHeldOpen)
                EXPECT_TRUE(told.isEmpty() || told == QStringList{c.told}) << told.join('\n').toStdString();
            else
                EXPECT_EQ(told, QStringList{c.told});
            // Listed again as the day is now (what the other user still holds open comes with its commit).
            if (!heldOpen || c.toldHeldOpen) {
                QStringList shown;
                // The expected text is cut at its bars: "0103|D1|250.00" gives "0103|D1" and
                // 250.00. The amount is then put in the grid's format, which has a thousands
                // separator.
                for (const QString& r : c.left) shown << r.section('|', 0, 1) + '|' +
                                                             money(r.section('|', 2).toLatin1().constData()).format(u"#,##0.00");
                EXPECT_EQ(gridRows(), shown);
            }
        }
    }
}

// After "&Incluir" the form puts the focus back into the account itself:
// what the user types next goes in from its first position.
TEST_F(TypedRevenue, TheAccountTakesTheFirstKeystrokesAfterAnInclusion) {
    typeEntry(day(4), "0103", "D1", "100");
    confirmAndClick(form->Incluir);
    ASSERT_EQ(recRows(day(4)), 1);
    ASSERT_EQ(QApplication::focusWidget(), form->conta);
    messages->clear();
    // The keys are sent without selecting or clearing the field first, so a cursor left further in
    // or a remainder of 0103 would spoil the text.
    QTest::keyClicks(form->conta, "0104");
    EXPECT_EQ(form->conta->text(), "0104");
    QTest::keyClick(form->conta, Qt::Key_Return);
    EXPECT_EQ(form->des_con->text(), "RECEITA MUNICIPAL");
    EXPECT_EQ(QApplication::focusWidget(), form->doc);
    EXPECT_EQ(messages->beeps(), 0);
}

TEST_F(TypedRevenue, AnAccountIsLookedUpByF2AndByItsButton) {
    typeDate(form->ddig, day(4));
    // What to do in the lookup is set up before F2 is pressed, because the lookup opens and closes
    // within that key press.
    whenLookupOpens([](vkd::masterdata::LookupForm& lookup) { chooseAndOk(lookup, 2, "0104"); });
    vkd::ui::returnFocus(form->conta);
    QTest::keyClick(form->conta, Qt::Key_F2);
    // The lookup was the active window. QApplication::focusWidget answers only for the active one,
    // so the form is activated before the focus is checked.
    ASSERT_TRUE(activate(form));
    EXPECT_EQ(form->conta->text(), "0104");
    EXPECT_EQ(form->des_con->text(), "RECEITA MUNICIPAL");
    EXPECT_EQ(QApplication::focusWidget(), form->doc);

    // The button replaces the 0104 already in the field, so the second lookup is tested over a
    // filled account and not an empty one.
    whenLookupOpens([](vkd::masterdata::LookupForm& lookup) { chooseAndOk(lookup, 2, "0105"); });
    click(form->SpeedButton1);
    ASSERT_TRUE(activate(form));
    EXPECT_EQ(form->conta->text(), "0105");
    EXPECT_EQ(form->des_con->text(), "RECEITA AJUSTES");
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(" | ").toStdString();
}

// Another clerk typing the same account and document on the same date at
// the same moment: whichever commits second is told as the check tells it,
// in Portuguese on every server, and writes nothing.
TEST_F(TypedRevenue, AnotherClerkTypingTheSameLineAtTheSameMomentIsToldAsTheCheckTellsIt) {
    typeEntry(day(4), "0103", "D7", "100");
    // At this moment D7 does not exist, so the lookup has allowed the inclusion. The clash can
    // only show up when the row is written.
    ASSERT_TRUE(form->Incluir->isEnabled());
    messages->clear();
    whileAnotherUserCommits(
        database().settings(),
        [&](vkd::db::Connection& other) {
            // The key equals the typed one but the amount is 70 instead of 100. That difference
            // lets the last check tell whose row was kept.
            vkd::schema::insertRow(other, "VKDCAIXA",
                                   {{"M_EMP", "001"}, {"M_DAT", day(4)}, {"M_BAN", "REC"}, {"M_CON", "0103"},
                                    {"M_DOC", "D7"}, {"M_DES", ""}, {"M_VAL", money("70")}, {"M_FOR", "      "},
                                    {"M_STA", "0"}, {"M_VKD", ""}, {"M_CHE", ""}, {"M_PAR", 0}, {"M_INTEG", "N"}});
        },
        [&] { confirmAndClick(form->Incluir); });
    EXPECT_EQ(messages->last(), texts::receitaJaLancada) << messages->texts().join(" | ").toStdString();
    EXPECT_EQ(countRows("VKDCAIXA"), 1);
    EXPECT_EQ(recValue(day(4), "0103", "D7"), money("70"));  // the other clerk's
}

}  // namespace
