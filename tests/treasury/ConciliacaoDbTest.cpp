// The bank reconciliation driven as a user does it: the states of a
// movement and the flags of its cheque, what a deposit offers, the list's
// filters, "&Retorna", and a movement another user changed since it was
// listed.

#include "TreasuryFormFixture.h"

#include "support/AnotherUser.h"

#include "platform/grid/StringGrid.h"
#include "shell/CharEdit.h"
#include "shell/Data.h"
#include "treasury/FormParts.h"
#include "treasury/conciliacao.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using namespace vkd::test;

// Works the bank reconciliation form by double clicking a listed movement, picking one of four
// states in the panel that opens, and reading the movement and its cheque back from the database.
// SetUp writes five movements and types the bank, the period and the reconciliation date, so a
// test starts with March's four in the list. Helpers find a grid row by document, which still
// works after the list has been read again. One test changes the rows from a second connection
// between the listing and the click, and expects the form to write nothing.
class Reconciliation : public TreasuryFormTest {
protected:
    void SetUp() override {
        TreasuryFormTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The account type decides the column: a movement on 0101, type 1, is listed as a credit
        // and one on 0301, type 3, as a debit.
        row("VKDCONTA", {{"C_EM", "001"}, {"C_CO", "0101"}, {"C_TIPO", "1"}});
        row("VKDCONTA", {{"C_EM", "001"}, {"C_CO", "0301"}, {"C_TIPO", "3"}});
        // A cheque payment, a deposit, and one already reconciled and one
        // cancelled, in March; one in April outside the period.
        movement(QDate(2024, 3, 5), "0301", "NF10", "000123", "0");
        movement(QDate(2024, 3, 6), "0101", "DEP1", "", "0");
        movement(QDate(2024, 3, 7), "0301", "NF11", "", "1", QDate(2024, 3, 8));
        movement(QDate(2024, 3, 9), "0301", "NF12", "", "3", QDate(2024, 3, 10));
        // One day past the end of the period typed below, so it must never be listed.
        movement(QDate(2024, 4, 1), "0101", "DEP2", "", "0");
        // Company, bank and number match the first movement's M_CHE; the three flags start at N.
        row("VKDCHEQU", {{"C_EM", "001"}, {"C_BA", "001"}, {"C_NU", "000123"}, {"C_VA", money("250")},
                         {"C_CA", "N"}, {"C_CO", "N"}, {"C_CD", "N"}});
        form = std::make_unique<TT_conciliacao>();
        showActive(*form);
        typeInto(form->banco, "001");
        typeInto(form->dat1, "01032024");
        typeInto(form->dat2, "31032024");
        // The date the form writes as M_DAT2 when a state other than 0 is chosen, hence the
        // 20/03/2024 expected in the tests.
        typeInto(form->d_con, "20032024");
    }
    void TearDown() override {
        form.reset();
        TreasuryFormTest::TearDown();
    }

    // Every movement is worth 250.00 on bank 001. The description MOV plus the document reappears
    // in the refusal texts, and a movement without a reconciled date gets a null one.
    void movement(const QDate& date, const char* account, const char* document, const char* cheque,
                  const char* state, const QDate& reconciled = {}) {
        row("VKDCAIXA", {{"M_EMP", "001"}, {"M_DAT", date}, {"M_BAN", "001"}, {"M_CON", account},
                         {"M_DOC", document}, {"M_DES", QStringLiteral("MOV %1").arg(document)},
                         {"M_VAL", money("250")}, {"M_STA", state}, {"M_CHE", cheque}, {"M_DAT2", reconciled},
                         {"M_PAR", 1}});
    }
    // The grid row that lists `document`'s movement; -1 when not listed.
    int rowOf(const char* document) const {
        // Grid rows count from 1 and the form's list from 0: DEP1, at index 1, is grid row 2.
        const auto& rows = form->movements();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].document == QLatin1String(document)) return int(i) + 1;
        return -1;
    }
    void doubleClick(const char* document) {
        const int r = rowOf(document);
        // An assertion here ends the helper, not the test that called it; it keeps -1 from being
        // used as a row.
        ASSERT_GT(r, 0) << document;
        // The model counts from 0, so the 1 added by rowOf is taken off again.
        const QModelIndex index = form->DBGrid1->model()->index(r - 1, 0);
        // Brings the row into view first, since the click goes to a point in the viewport.
        form->DBGrid1->scrollTo(index);
        const QPoint centre = form->DBGrid1->visualRect(index).center();
        // A user's double click begins with a single one, so both are sent to the same spot.
        QTest::mouseClick(form->DBGrid1->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(form->DBGrid1->viewport(), Qt::LeftButton, {}, centre);
        ASSERT_TRUE(form->status->isVisible());
    }
    // M_STA|M_DAT2 of a movement.
    QString stored(const char* document) const {
        // A null date reads as empty text, so an open movement gives 0 and a bar with nothing
        // after it.
        return readText("SELECT M_STA FROM VKDCAIXA WHERE M_DOC = :D", {{"D", document}}) + '|' +
               readText("SELECT M_DAT2 FROM VKDCAIXA WHERE M_DOC = :D", {{"D", document}});
    }
    // The three flags run together in the order cancelled, reconciled, returned: NSN is a
    // reconciled cheque.
    QString chequeFlags() const {
        QStringList flags;
        // A column name cannot be a bound parameter, so it is put into the statement from this
        // fixed list.
        for (const char* column : {"C_CA", "C_CO", "C_CD"})
            flags << readText(QStringLiteral("SELECT %1 FROM VKDCHEQU WHERE C_NU = '000123'").arg(column));
        return flags.join(QString());
    }
    QStringList documents() const {
        QStringList listed;
        for (const auto& m : form->movements()) listed << m.document;
        return listed;
    }

    std::unique_ptr<TT_conciliacao> form;
};

TEST_F(Reconciliation, EachStateWritesTheMovementAndItsChequeFlags) {
    // DEP2, dated in April, is left out, and the rest come in date order.
    ASSERT_EQ(documents(), (QStringList{"NF10", "DEP1", "NF11", "NF12"}));
    EXPECT_EQ(form->DBGrid1->cell(TT_conciliacao::C_DEBITO, rowOf("NF10")), "250.00");
    EXPECT_EQ(form->DBGrid1->cell(TT_conciliacao::C_CREDITO, rowOf("NF10")), "");
    EXPECT_EQ(form->DBGrid1->cell(TT_conciliacao::C_CREDITO, rowOf("DEP1")), "250.00");
    EXPECT_EQ(form->DBGrid1->cell(TT_conciliacao::C_SIT, rowOf("NF11")), "Ok");
    EXPECT_EQ(form->DBGrid1->cell(TT_conciliacao::C_SIT, rowOf("NF12")), "Can");

    const struct {
        // A pointer to member, so the table names the button and the loop applies it to the form.
        QRadioButton* TT_conciliacao::*button;
        const char* movement;  // M_STA|M_DAT2
        const char* flags;     // C_CA C_CO C_CD
        const char* sit;
    } cases[] = {
        {&TT_conciliacao::c2, "1|20/03/2024", "NSN", "Ok"},
        {&TT_conciliacao::c3, "2|20/03/2024", "NNS", "Dev"},
        {&TT_conciliacao::c4, "3|20/03/2024", "SNN", "Can"},
        {&TT_conciliacao::c1, "0|", "NNN", "  "},
    };
    // The cases run on one movement without a reset, so each starts from the state the previous
    // one left. Thus NSN must become NNS, the old flag cleared as the new one is set, and the last
    // case must empty the date and all three flags.
    for (const auto& c : cases) {
        doubleClick("NF10");
        EXPECT_EQ(form->cabec->text(), QStringLiteral("Cheque Nº 000123"));
        // The search panel is locked while a state is being chosen, so the list cannot change
        // under the open movement.
        EXPECT_FALSE(form->Panel1->isEnabled());
        click((*form).*c.button);
        EXPECT_TRUE(messages->texts().isEmpty()) << c.movement;
        EXPECT_EQ(stored("NF10"), c.movement);
        EXPECT_EQ(chequeFlags(), c.flags) << c.movement;
        EXPECT_FALSE(form->status->isVisible());
        EXPECT_TRUE(form->Panel1->isEnabled());
        // The list is refreshed after the write, and the same movement must still be the current
        // row.
        EXPECT_EQ(form->DBGrid1->currentRow(), rowOf("NF10"));
        EXPECT_EQ(form->DBGrid1->cell(TT_conciliacao::C_SIT, rowOf("NF10")), c.sit);
    }
}

TEST_F(Reconciliation, ADepositOffersTwoStatesAndChangesOnlyItsRow) {
    // A debit without a cheque still offers all four states, and the one stored, 1, comes up
    // checked.
    doubleClick("NF11");
    EXPECT_EQ(form->c1->text(), QStringLiteral("Débito NÃO Conciliado"));
    EXPECT_TRUE(form->c3->isEnabled() && form->c4->isEnabled());
    EXPECT_TRUE(form->c2->isChecked());
    // Leaves the first movement without writing, so the deposit can be opened.
    click(form->cancelar);

    doubleClick("DEP1");
    EXPECT_EQ(form->c1->text(), QStringLiteral("Depósito NÃO Conciliado"));
    EXPECT_EQ(form->c2->text(), QStringLiteral("Depósito Conciliado"));
    // A deposit can be neither returned nor cancelled, so states 2 and 3 are closed to it.
    EXPECT_FALSE(form->c3->isEnabled());
    EXPECT_FALSE(form->c4->isEnabled());
    EXPECT_TRUE(form->c1->isChecked());
    click(form->c2);
    EXPECT_EQ(stored("DEP1"), "1|20/03/2024");
    // DEP1 has no cheque number; the flags of cheque 000123 and the movement it belongs to must
    // stay as they were.
    EXPECT_EQ(chequeFlags(), "NNN");
    EXPECT_EQ(stored("NF10"), "0|");
}

TEST_F(Reconciliation, RetornaWritesNothingAndKeepsTheReconciliationDate) {
    doubleClick("NF11");
    click(form->cancelar);
    EXPECT_FALSE(form->status->isVisible());
    EXPECT_TRUE(form->Panel1->isEnabled());
    // The stored 08/03 stays; a write would have replaced it with the form's 20/03.
    EXPECT_EQ(stored("NF11"), "1|08/03/2024");
}

TEST_F(Reconciliation, TheFiltersListOneStateOrAll) {
    // The filters pick by stored state: ch4 lists 3, ch2 lists 1, ch1 lists 0 and ch5 lists them
    // all.
    click(form->ch4);
    EXPECT_EQ(documents(), QStringList{"NF12"});
    click(form->ch2);
    EXPECT_EQ(documents(), QStringList{"NF11"});
    click(form->ch1);
    EXPECT_EQ(documents(), (QStringList{"NF10", "DEP1"}));
    click(form->ch5);
    EXPECT_EQ(documents(), (QStringList{"NF10", "DEP1", "NF11", "NF12"}));

    // Without a date nothing is listed, and a double click opens nothing.
    vkd::ui::returnFocus(form->dat2);
    form->dat2->selectAll();
    // Empties the date as a user would; the Tab that follows leaves the field, which is when the
    // form takes the change.
    QTest::keyClick(form->dat2, Qt::Key_Delete);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_FALSE(form->listOpen());
    // Called directly because an empty list has no row to double click.
    form->DBGrid1DblClick(1);
    EXPECT_FALSE(form->status->isVisible());
}

// What another user wrote since the list was read is never written over:
// the movement and its cheque are left as that user left them, the
// movement is named, and the list is read again.
TEST_F(Reconciliation, AStateIsWrittenOnlyOnTheMovementAndChequeAsListed) {
    // The text describes the movement as it was listed, even where the other user has since given
    // it another cheque number.
    const QString changed =
        QStringLiteral("Atenção !  Lançamento de 05/03/2024, MOV NF10, Cheque Nº 000123, alterado por outro usuário "
                       "desde que a lista foi lida. Nada foi gravado.");
    // The cases touch, in turn, the state, the amount, the cheque row alone, the cheque number and
    // the very existence of the movement; any one of them must stop the write.
    const struct {
        const char* name;
        const char* otherUser;
        vkd::schema::Row values;
        QRadioButton* TT_conciliacao::*button;
        QString told;
        // Shows the other user's result, not the button clicked: in the first case Can is chosen,
        // but the list comes back with Ok.
        const char* sitAfter;  // NF10's "SIT" as listed again; nullptr: no longer listed
    } cases[] = {
        {"reconciled on 15/03", "UPDATE VKDCAIXA SET M_STA = '1', M_DAT2 = :D WHERE M_DOC = 'NF10'",
         {{"D", QDate(2024, 3, 15)}}, &TT_conciliacao::c4, changed, "Ok"},
        {"its amount made 300.00", "UPDATE VKDCAIXA SET M_VAL = :V WHERE M_DOC = 'NF10'", {{"V", money("300")}},
         &TT_conciliacao::c2,
         changed, "  "},
        {"its cheque flagged reconciled", "UPDATE VKDCHEQU SET C_CO = 'S' WHERE C_NU = '000123'", {},
         &TT_conciliacao::c4, changed, "  "},
        {"reposted with another cheque", "UPDATE VKDCAIXA SET M_CHE = '000999' WHERE M_DOC = 'NF10'", {},
         &TT_conciliacao::c4, changed, "  "},
        {"reversed", "DELETE FROM VKDCAIXA WHERE M_DOC = 'NF10'", {}, &TT_conciliacao::c2,
         QStringLiteral("Atenção !  Lançamento de 05/03/2024, MOV NF10, Cheque Nº 000123, não existe mais (excluído "
                        "por outro usuário). Nada foi gravado."),
         nullptr},
    };
    // The full contents of both tables as text, so a write to any column or row shows up in the
    // comparison.
    const auto state = [](vkd::db::Connection& c) { return tableRows(c, "VKDCAIXA") + tableRows(c, "VKDCHEQU"); };
    // Each case runs twice: with the other user's change committed before the click, and with it
    // still uncommitted when the click comes.
    for (const bool heldOpen : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1%2").arg(c.name, heldOpen ? ", held open" : "").toStdString());
            // Deleted and inserted afresh because the previous case has changed or removed the
            // row; the cheque flags are reset for the same reason.
            exec("DELETE FROM VKDCAIXA WHERE M_DOC = 'NF10'");
            movement(QDate(2024, 3, 5), "0301", "NF10", "000123", "0");
            exec("UPDATE VKDCHEQU SET C_CA = 'N', C_CO = 'N', C_CD = 'N'");
            // Typing the date again makes the form read the list anew, so it holds the fresh row
            // before the other user steps in.
            typeInto(form->dat1, "01032024");
            doubleClick("NF10");
            // Cleared after the panel is open, so the refusal must be the one text left.
            messages->clear();
            const auto otherUser = [&c](vkd::db::Connection& other) {
                vkd::db::Query q(other);
                q.add(QString::fromLatin1(c.otherUser));
                // Cases that use no parameters have no values, and nothing is bound.
                for (const auto& [name, value] : c.values) q.bind(name, value);
                q.execute();
            };
            QStringList left;
            if (heldOpen) {
                left = whileAnotherUserLeaves(database().settings(), otherUser, state,
                                              [&] { click((*form).*c.button); });
            } else {
                anotherUserCommits(database().settings(), otherUser);
                // Read after the other user's commit and before the click, so any later difference
                // is the form's doing.
                left = state(db());
                click((*form).*c.button);
            }
            EXPECT_EQ(messages->texts(), QStringList{c.told});
            // The tables must be exactly as the other user left them.
            EXPECT_EQ(state(db()), left);
            EXPECT_FALSE(form->status->isVisible());
            EXPECT_TRUE(form->Panel1->isEnabled());
            if (c.sitAfter) {
                // The list was read again, so the row is looked up anew before its state is
                // compared.
                ASSERT_GT(rowOf("NF10"), 0);
                EXPECT_EQ(form->DBGrid1->currentRow(), rowOf("NF10"));
                EXPECT_EQ(form->DBGrid1->cell(TT_conciliacao::C_SIT, rowOf("NF10")), c.sitAfter);
            } else {
                // A deleted movement disappears from the list instead of staying there with its
                // old state.
                EXPECT_EQ(rowOf("NF10"), -1);
            }
        }
    }
}

TEST_F(Reconciliation, AnUnknownBankIsRefusedAndClosingEmptiesTheFormButTheDate) {
    messages->clear();
    typeInto(form->banco, "999");
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Atenção !  Banco não encontrado")});
    // The refused code is blanked and no list is opened for it.
    EXPECT_TRUE(form->banco->text().isEmpty());
    EXPECT_FALSE(form->listOpen());

    typeInto(form->banco, "001");
    EXPECT_EQ(form->des_ban->text(), "BANCO 001");
    click(form->BitBtn3);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(form->banco->text().isEmpty());
    EXPECT_TRUE(vkd::treasury::dateOf(form->dat1).isNull());
    // The reconciliation date survives the closing, unlike the bank and the period's first date.
    EXPECT_EQ(form->d_con->text(), "20/03/2024");
}

}  // namespace
