// The payment cheque form driven as a user does it: instalments typed onto a
// cheque, issued with settlement, the next number proposed, the cheque
// recalled and cancelled after rows left the grid; without settlement, a
// cancellation after an instalment was settled elsewhere, and the
// instalments a cancelled or a new cheque's number holds; the issue date
// moved on to a working day; an instalment another user changed or paid
// after it was listed.

#include "TreasuryFormFixture.h"

#include "ledger/DocumentRows.h"
#include "ledger/LedgerTexts.h"
#include "payables/Settlement.h"
#include "shell/CharEdit.h"
#include "shell/CurrencyEdit.h"
#include "shell/Data.h"
#include "shell/Inteiro.h"
#include "shell/UpperCaseEdit.h"
#include "support/AnotherUser.h"
#include "support/Registries.h"
#include "platform/grid/StringGrid.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/ModalWatch.h"
#include "shell/FormRegistry.h"
#include "shell/Generic.h"
#include "treasury/Cheque.h"
#include "treasury/ChequeBook.h"
#include "treasury/ChequeTexts.h"
#include "treasury/TreasuryTexts.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

using namespace vkd::test;
using vkd::ledger::ColumnFamily;
using vkd::ui::Answer;
namespace texts = vkd::treasury::texts;

// Fills in the cheque form field by field, presses its buttons, and checks the messages, the
// fields left on screen and the rows in the database. SetUp turns settlement on, adds a holiday
// and two open instalments of NF1, and shows the form; a test that changes a parameter or the
// user's rights must show the form again for it to take effect. Completing an instalment's three
// fields lists it in the grid, and "&Incluir" or "&Excluir" then works on the cheque whose number
// is typed. Other users act through separate connections, either committed before the click or
// still open while it runs.
class ChequeForm : public TreasuryFormTest {
protected:
    void SetUp() override {
        TreasuryFormTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The tests type the supplier as "10" and rely on the field completing it to 000010, the
        // code the rows carry.
        mascara_fornecedor = "999999;1; ";
        // BAIXA2 decides whether issuing a cheque also pays its instalments; tests of the other
        // mode set it to 'N' and reopen the form.
        execute("UPDATE CTBPARA2 SET G_MOS = 'REAL', G_MOP = 'REAIS', BAIXA2 = 'S' WHERE C_COD = '001'");
        row("ESTFORNE", {{"F_CO", "000010"}, {"F_NO", "FORNECEDOR DEZ"}});
        row("RECFERIA", {{"F_DA", QDate(2024, 3, 18)}, {"F_FE", "FERIADO DE TESTE"}});
        instalment("NF1", 1, "100.00");
        instalment("NF1", 2, "50.00");
        // Created last, so that the form is first shown with the parameters and rows above in
        // place.
        form = std::make_unique<TT_cheque>();
        showActive(*form);
    }
    void TearDown() override {
        // Destroyed here because a member would otherwise outlive the base fixture's TearDown.
        form.reset();
        TreasuryFormTest::TearDown();
    }
    void execute(const char* sql) {
        vkd::db::Query q(db());
        q.setSql(QString::fromUtf8(sql));
        q.execute();
    }
    // An open instalment of supplier 000010, due 10/03/2024 on account 0101.
    void instalment(const char* document, int par, const char* value) {
        vkd::ledger::DocumentRow r;
        r.company = "001";
        r.supplier = "000010";
        r.document = document;
        r.instalment = par;
        r.type = "01";
        r.emitted = r.typed = QDate(2024, 3, 1);
        r.due = QDate(2024, 3, 10);
        r.value = money(value);
        r.account = "0101";
        // Account and type are registered before the row that names them. Several tests call this
        // helper repeatedly with the same two codes.
        vkd::test::registerAccounts(db(), {r.account});
        vkd::test::registerDocumentTypes(db(), {r.type});
        vkd::ledger::DocumentRows(db()).insert(r);
    }
    // The instalment number is typed last: leaving that field looks the document up and either
    // lists it or shows the refusal, with no button to press.
    void typeInstalment(int par, const char* document = "NF1") {
        typeInto(form->forne, "10");
        typeInto(form->docum, document);
        typeInto(form->par, QString::number(par));
    }
    // '0' is an open instalment, '1' a paid one. Only NF1 is read.
    QString status(int par) {
        return readText(QStringLiteral("SELECT D_STA FROM VKDDOCUM WHERE D_DOC = 'NF1' AND D_PAR = %1").arg(par));
    }

    std::unique_ptr<TT_cheque> form;
};

TEST_F(ChequeForm, IssuedWithSettlementThenRecalledAndCancelledAfterARowLeftTheGrid) {
    typeInto(form->Ecodi, "001");
    EXPECT_EQ(form->des_ban->text(), "BANCO 001");
    typeInto(form->ncheque, "123");
    EXPECT_EQ(form->ncheque->text(), "000123");
    EXPECT_TRUE(form->Incluir->isEnabled());
    EXPECT_FALSE(form->valor->isEnabled());  // with settlement the value is the sum
    typeInstalment(1);
    typeInstalment(2);
    // Typed a second time on purpose: it is refused with a message, and the grid and the sum stay
    // at two rows.
    typeInstalment(2);
    EXPECT_TRUE(messages->saw(texts::documentoJaAnexado));
    ASSERT_EQ(form->instalments().size(), 2u);
    // The grid shows amounts as amounts, right-aligned.
    EXPECT_EQ(form->Lanca->cell(4, 1), "100.00");
    EXPECT_EQ(form->Lanca->cell(4, 2), "50.00");
    EXPECT_TRUE(form->Lanca->colAlignment(4) & Qt::AlignRight);
    EXPECT_EQ(form->valor->Value(), money("150"));
    EXPECT_EQ(form->ext1->text(), "*****CENTO E CINQUENTA REAIS *****");
    typeInto(form->fav, "FORNECEDOR DEZ");
    typeDate(form->emi, QDate(2024, 3, 5));
    click(form->Incluir);

    // Issuing clears the way for the next cheque by proposing the following number.
    EXPECT_EQ(form->ncheque->text(), "000124");
    EXPECT_EQ(status(1), "1");
    EXPECT_EQ(status(2), "1");
    // Settlement records one movement per instalment, not one for the cheque, while the day column
    // takes their sum, 100 + 50.
    EXPECT_EQ(countRows("VKDCAIXA", "M_CHE = '000123'"), 2);
    EXPECT_EQ(dayValue("001", ColumnFamily::SAQ, 5), money("150"));
    EXPECT_EQ(countRows("VKDCHEQU", "C_NU = '000123' AND C_CA = 'N'"), 1);

    // A paid instalment is refused on the next cheque.
    messages->clear();
    typeInstalment(1);
    EXPECT_TRUE(messages->saw(texts::documentoJaPago));

    // Typing an issued number recalls that cheque with its instalments and swaps which button is
    // enabled.
    typeInto(form->ncheque, "000123");
    EXPECT_TRUE(form->Excluir->isEnabled());
    EXPECT_FALSE(form->Incluir->isEnabled());
    EXPECT_EQ(form->instalments().size(), 2u);
    // This takes the row off the grid only. The cancellation below must still reopen both
    // instalments and take back both movements, so it cannot rely on what the grid shows.
    form->LancaDblClick(1);
    EXPECT_EQ(form->instalments().size(), 1u);
    click(form->Excluir);

    EXPECT_EQ(status(1), "0");
    EXPECT_EQ(status(2), "0");
    EXPECT_EQ(countRows("VKDCAIXA"), 0);
    EXPECT_EQ(dayValue("001", ColumnFamily::SAQ, 5), money("0"));
    // A cancelled cheque keeps its row, marked in C_CA, so its number stays used: typing it again
    // enables neither button.
    EXPECT_EQ(countRows("VKDCHEQU", "C_NU = '000123' AND C_CA = '1'"), 1);
    EXPECT_TRUE(form->ncheque->text().trimmed().isEmpty());

    messages->clear();
    typeInto(form->ncheque, "000123");
    EXPECT_TRUE(messages->saw(texts::chequeCancelado));
    EXPECT_FALSE(form->Incluir->isEnabled());
    EXPECT_FALSE(form->Excluir->isEnabled());
}

// The cheque recalled, and while the form shows it another user reopens one
// of its instalments and deletes the other (committed first, or still open
// as "&Cancelamento" runs): the cancellation takes back both movements and
// the whole withdrawal, and the reopened instalment no longer carries it.
TEST_F(ChequeForm, CancelledAfterAnotherUserReopenedOneInstalmentAndDeletedTheOther) {
    // The inner function copies the document, since it runs after this call has returned and its
    // parameter is only a reference.
    const auto otherUser = [](const QString& document) {
        return [document](vkd::db::Connection& c) {
            vkd::db::Query q(c);
            // The cheque number is left on the row, so clearing it is up to the cancellation, as
            // checked below.
            q.setSql("UPDATE VKDDOCUM SET D_PAG = NULL, D_STA = '0' WHERE D_DOC = :D AND D_PAR = 1");
            q.bind("D", document);
            q.execute();
            q.setSql("DELETE FROM VKDDOCUM WHERE D_DOC = :D AND D_PAR = 2");
            q.bind("D", document);
            q.execute();
        };
    };
    typeInto(form->Ecodi, "001");
    for (const bool heldOpen : {false, true}) {
        SCOPED_TRACE(heldOpen ? "held open" : "committed first");
        // The second round needs its own document and number: after the first, NF1/2 is deleted
        // and 000123 is cancelled.
        const QString document = heldOpen ? "NF2" : "NF1";
        const QString number = heldOpen ? "000124" : "000123";
        if (heldOpen) {
            instalment("NF2", 1, "100.00");
            instalment("NF2", 2, "50.00");
        }
        typeInto(form->ncheque, number);
        // The temporary byte array lives until the end of the whole statement, so the pointer is
        // valid throughout the call.
        typeInstalment(1, document.toLatin1().constData());
        typeInstalment(2, document.toLatin1().constData());
        typeInto(form->fav, "FORNECEDOR DEZ");
        typeDate(form->emi, QDate(2024, 3, 5));
        click(form->Incluir);
        ASSERT_EQ(dayValue("001", ColumnFamily::SAQ, 5), money("150"));

        // Issuing has moved the form on to the next number, so this one is typed again to recall
        // the cheque.
        typeInto(form->ncheque, number);
        ASSERT_TRUE(form->Excluir->isEnabled());
        ASSERT_EQ(form->instalments().size(), 2u);
        messages->clear();
        if (heldOpen) {
            // The other user's changes are not yet committed when the click starts, so the
            // cancellation has to cope with rows that change under it.
            whileAnotherUserCommits(database().settings(), otherUser(document), [this] { click(form->Excluir); });
        } else {
            anotherUserCommits(database().settings(), otherUser(document));
            click(form->Excluir);
        }

        // The confirmation is the only message: the other user's changes are neither an error nor
        // a reason to refuse.
        EXPECT_EQ(messages->texts(), QStringList{kConfirmDelete});
        EXPECT_EQ(countRows("VKDCHEQU", "C_NU = :N AND C_CA = '1'", {{"N", number}}), 1);
        EXPECT_EQ(countRows("VKDCAIXA"), 0);
        EXPECT_EQ(dayValue("001", ColumnFamily::SAQ, 5), money("0"));
        // Compared with a blank, so a null cheque number would not count here.
        EXPECT_EQ(countRows("VKDDOCUM", "D_DOC = :D AND D_PAR = 1 AND D_STA = '0' AND D_PAG IS NULL AND D_CHE = ' '",
                            {{"D", document}}),
                  1);
        EXPECT_EQ(countRows("VKDDOCUM", "D_DOC = :D AND D_PAR = 2", {{"D", document}}), 0);
    }
}

// Another user changes or pays an instalment, on a connection of their own,
// after this one listed it on a new cheque: "&Incluir" writes nothing (no
// cheque, no movement, the instalment as the other user left it) and says
// why. A changed row is listed again as it is now, and the next "&Incluir"
// pays that.
TEST_F(ChequeForm, AnInstalmentAnotherUserChangedSinceItWasListedIsNotTakenAndIsListedAgain) {
    // The statement is kept as a bare pointer, which is enough for the literals passed below; the
    // value is copied.
    const auto change = [](const char* sql, const vkd::db::Value& value) {
        return [sql, value](vkd::db::Connection& c) {
            vkd::db::Query q(c);
            q.setSql(QString::fromLatin1(sql));
            q.bind("V", value);
            q.execute();
        };
    };
    // NF 31 changes its value and NF 32 only its due date, with the net still 100.00, so comparing
    // amounts alone would miss the second. NF 33 is paid meanwhile and gets the message for paid
    // documents; its row is not refreshed.
    const struct {
        const char* document;
        const char* number;
        std::function<void(vkd::db::Connection&)> otherUser;
        QString refusal;
        const char* netNow;  // listed again at it, and paid by the next "&Incluir"; none when left as it was
    } cases[] = {
        {"NF 31", "000301", change("UPDATE VKDDOCUM SET D_VAL = :V WHERE D_DOC = 'NF 31'", money("900.00")),
         vkd::ledger::texts::alteradoPorOutro, "900.00"},
        {"NF 32", "000302", change("UPDATE VKDDOCUM SET D_VEN = :V WHERE D_DOC = 'NF 32'", QDate(2024, 3, 25)),
         vkd::ledger::texts::alteradoPorOutro, "100.00"},
        {"NF 33", "000303", change("UPDATE VKDDOCUM SET D_STA = '1', D_PAG = :V WHERE D_DOC = 'NF 33'", QDate(2024, 3, 4)),
         texts::documentoJaPago, nullptr},
    };
    // Taken as the other user left the tables and again after the click; equal contents show that
    // the form wrote to none of the four.
    const auto state = [](vkd::db::Connection& c) {
        QStringList all;
        for (const char* table : {"VKDDOCUM", "VKDCAIXA", "VKDSALDO", "VKDCHEQU"})
            all << QString::fromLatin1(table) << tableRows(c, QString::fromLatin1(table));
        return all;
    };
    typeInto(form->Ecodi, "001");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        instalment(c.document, 1, "100.00");
        typeInto(form->ncheque, c.number);
        typeInstalment(1, c.document);
        ASSERT_EQ(form->instalments().size(), 1u);
        typeInto(form->fav, "FORNECEDOR DEZ");
        typeDate(form->emi, QDate(2024, 3, 5));
        messages->clear();

        // The other user's transaction is still open as "&Incluir" runs.
        const QStringList leftByTheOther =
            whileAnotherUserLeaves(database().settings(), c.otherUser, state, [this] { click(form->Incluir); });

        // The whole list is compared: the refusal comes after the user has confirmed, and nothing
        // else is said.
        EXPECT_EQ(messages->texts(), (QStringList{kConfirmInclude, c.refusal}));
        EXPECT_EQ(state(db()), leftByTheOther);
        EXPECT_EQ(countRows("VKDCHEQU", QStringLiteral("C_NU = '%1'").arg(c.number)), 0);
        // The number is not moved on, so the same cheque can be issued again after the refusal.
        EXPECT_EQ(form->ncheque->text(), c.number);
        ASSERT_EQ(form->instalments().size(), 1u);
        if (!c.netNow) continue;
        // Read from the database now, to compare the grid with the current row rather than with
        // the one first listed.
        const auto now = vkd::treasury::ChequeBook(db()).instalment({"001", "000010", c.document, 1});
        EXPECT_EQ(form->instalments().front().net, money(c.netNow));
        EXPECT_EQ(form->instalments().front().due, now->due);
        EXPECT_EQ(form->valor->Value(), money(c.netNow));

        // The refreshed row is accepted without being typed again. For NF 31 the movements then
        // add up to 900.00, not the 100.00 first listed.
        click(form->Incluir);
        EXPECT_EQ(readMoney(QStringLiteral("SELECT SUM(M_VAL) FROM VKDCAIXA WHERE M_CHE = '%1'").arg(c.number)),
                  money(c.netNow));
        EXPECT_EQ(countRows("VKDDOCUM", QStringLiteral("D_DOC = '%1' AND D_STA = '1' AND D_CHE = '%2'")
                                            .arg(c.document, c.number)),
                  1);
    }
}

// "Inserir Documento" opens the register only for a user whose rights open
// it from the menu (position 21).
TEST_F(ChequeForm, InserirDocumentoFollowsTheRegistersRight) {
    // A bare dialog registered under the register's name is enough to see whether the button opens
    // it and what it was told.
    vkd::shell::FormRegistry::instance().add("T_docum", vkd::shell::FormRegistry::Lifetime::WholeRun,
                                             [] { return new QDialog; });
    const QString every(160, QLatin1Char('1'));
    QString without = every;
    // Index 20 is position 21 of the rights, which are counted from 1.
    without[20] = QLatin1Char('0');
    // The rights are looked at when the form is shown, so it is hidden and shown again after each
    // change.
    const auto reshow = [this](const QString& rights) {
        direitos_usuario = rights;
        form->hide();
        showActive(*form);
    };
    reshow(without);
    EXPECT_FALSE(form->SpeedButton2->isEnabled());
    reshow(every);
    ASSERT_TRUE(form->SpeedButton2->isEnabled());
    ModalWatch watch;
    QString caller;
    // Set up before the click, because a modal dialog holds the click until it closes. The
    // caller's mark is read while the dialog is open, and then the dialog is closed.
    watch.whenOpens<QDialog>(
        [&caller](QDialog& opened) {
            caller = origem_documento.str();
            opened.close();
        },
        "the document register");
    QTest::mouseClick(form->SpeedButton2, Qt::LeftButton);
    watch.finish();
    EXPECT_EQ(caller, "A");
    direitos_usuario = "";
}

TEST_F(ChequeForm, TheIssueDateMovesToTheNextWorkingDayWhenTheUserAgrees) {
    // A second Monday holiday besides the 18th from SetUp, so that 10/03 has to pass two days to
    // reach the 12th.
    row("RECFERIA", {{"F_DA", QDate(2024, 3, 11)}, {"F_FE", "SEGUNDA FERIADO"}});
    // A date in a month that is not open is emptied rather than moved: 02/04 is an ordinary
    // Tuesday and still leaves the field blank.
    const struct {
        QDate typed;
        Answer answer;
        QString shown;
    } cases[] = {
        {QDate(2024, 3, 16), Answer::Ok, "19/03/2024"},      // Saturday; Monday the 18th a holiday
        {QDate(2024, 3, 23), Answer::Ok, "25/03/2024"},      // Saturday to Monday
        {QDate(2024, 3, 10), Answer::Ok, "12/03/2024"},      // Sunday; Monday a holiday
        {QDate(2024, 3, 24), Answer::Cancel, "24/03/2024"},  // Sunday kept
        {QDate(2024, 3, 18), Answer::Ok, "19/03/2024"},      // weekday holiday
        {QDate(2024, 4, 2), Answer::Ok, "  /  /    "},       // April is not open
    };
    for (const auto& c : cases) {
        messages->clear();
        // Given before the date is typed, since the question is asked while the field is being
        // left.
        messages->answer(c.answer);
        typeDate(form->emi, c.typed);
        EXPECT_EQ(form->emi->text(), c.shown) << c.typed.toString().toStdString();
    }
    messages->clear();
    typeDate(form->emi, QDate(2024, 3, 16));
    // value(0) gives an empty text when no question was asked, so the check fails instead of
    // reading past the list.
    EXPECT_EQ(messages->texts().value(0), "Dia 16/03/2024 é um SÁBADO.\r\nTransferir para o próximo dia útil ?");
}

TEST_F(ChequeForm, AnIssuedChequeIsPrintedOnTheMatrixPrinterWithTheMarginAsked) {
    QTemporaryDir dir;
    // These are program-wide settings; they are kept here and put back at the end so that later
    // tests do not print into this folder.
    const QString savedFolder = pasta_sistema, savedRoute = rota_impressao, savedType = tipo_impressora.str(),
                  savedUser = usuario_atual.str();
    pasta_sistema = dir.path();
    rota_impressao = dir.filePath("impressora");
    tipo_impressora = "1";
    // The user's name becomes part of the face's file name, VKD_TESTE.111.
    usuario_atual = "TESTE";
    imprimir_cheque = "S";
    execute("UPDATE VKDBANCO SET B_LY = '3', B_CI = 'NITEROI' WHERE B_CO = '010'");
    typeInto(form->Ecodi, "010");
    typeInto(form->ncheque, "7");
    typeInstalment(2);
    typeDate(form->emi, QDate(2024, 3, 5));
    // The margin is asked for during "&Incluir", so its answer has to be waiting before the click.
    messages->answerInput(QStringLiteral("3"));
    click(form->Incluir);

    QFile face(dir.filePath("VKD_TESTE.111"));
    ASSERT_TRUE(face.open(QIODevice::ReadOnly));
    const QByteArray bytes = face.readAll();
    // Layout 3 puts the value at column 53, and the margin of 3 makes it 56; the city line
    // likewise goes from 27 to 30.
    EXPECT_TRUE(bytes.startsWith("\x12" + QByteArray(56, ' ') + "**50.00**\r\n")) << bytes.left(80).toStdString();
    EXPECT_TRUE(bytes.contains(QByteArray(30, ' ') + "NITEROI         05   Marco           2024\r\n"));
    QFile route(rota_impressao);
    ASSERT_TRUE(route.open(QIODevice::ReadOnly));
    // The printer route receives the same bytes as the file.
    EXPECT_EQ(route.readAll(), bytes);
    EXPECT_EQ(form->ncheque->text(), "000008");
    pasta_sistema = savedFolder;
    rota_impressao = savedRoute;
    tipo_impressora = savedType;
    usuario_atual = savedUser;
}

TEST_F(ChequeForm, WithoutSettlementACancelledChequeLeavesWhatWasPaidElsewhereAndFreesTheRest) {
    execute("UPDATE CTBPARA2 SET BAIXA2 = 'N' WHERE C_COD = '001'");
    // Closed and shown again so that the form takes up the changed parameter.
    form->close();
    showActive(*form);
    typeInto(form->Ecodi, "001");
    typeInto(form->ncheque, "123");
    // Without settlement the value can be typed, though listing instalments still fills in their
    // sum.
    EXPECT_TRUE(form->valor->isEnabled());
    typeInstalment(1);
    typeInstalment(2);
    EXPECT_EQ(form->valor->Value(), money("150"));
    typeDate(form->emi, QDate(2024, 3, 5));
    click(form->Incluir);
    // The instalments are marked with the cheque's number but stay open, and no movement is
    // recorded until they are paid.
    EXPECT_EQ(countRows("VKDDOCUM", "D_CHE = '000123' AND D_STA = '0'"), 2);
    EXPECT_EQ(countRows("VKDCAIXA"), 0);

    // NF1/1 settled in full through "Baixa de Documentos" on 12/03.
    vkd::payables::SettlementRequest s;
    // The settlement is given the row as it stands after the cheque marked it.
    s.listed = *vkd::ledger::DocumentRows(db()).load({"001", "000010", "NF1", 1});
    s.date = QDate(2024, 3, 12);
    s.amount = money("100");
    s.account = "0101";
    s.bank = "001";
    s.auditUser = "GERENTE   ";
    ASSERT_TRUE(vkd::payables::settle(s, db()).posted);

    typeInto(form->ncheque, "000123");
    ASSERT_TRUE(form->Excluir->isEnabled());
    click(form->Excluir);
    EXPECT_EQ(countRows("VKDCHEQU", "C_NU = '000123' AND C_CA = '1'"), 1);
    // The cancellation leaves alone an instalment that the cheque did not pay: its status, payment
    // date, movement and the value on day 12 all stay.
    EXPECT_EQ(status(1), "1");
    EXPECT_EQ(vkd::ledger::DocumentRows(db()).load({"001", "000010", "NF1", 1})->paid, QDate(2024, 3, 12));
    EXPECT_EQ(countRows("VKDCAIXA"), 1);
    EXPECT_EQ(dayValue("001", ColumnFamily::SAQ, 12), money("100"));

    // The next cheque takes the cancelled one's open instalment, not the paid one.
    typeInto(form->ncheque, "124");
    messages->clear();
    typeInstalment(1);
    EXPECT_EQ(messages->texts(), QStringList{texts::documentoJaPago});
    // Accepted on the new cheque only because the cancellation removed 000123 from it.
    typeInstalment(2);
    ASSERT_EQ(form->instalments().size(), 1u);
    typeDate(form->emi, QDate(2024, 3, 6));
    click(form->Incluir);
    EXPECT_EQ(countRows("VKDDOCUM", "D_DOC = 'NF1' AND D_PAR = 2 AND D_CHE = '000124'"), 1);
}

TEST_F(ChequeForm, AnInstalmentGivenTheNewChequesNumberInTheRegisterGoesOnThatCheque) {
    // Both the number and the bank are set, as the instalment is to be matched with the cheque
    // typed on bank 001.
    execute("UPDATE VKDDOCUM SET D_CHE = '000200', D_BAN = '001' WHERE D_DOC = 'NF1' AND D_PAR = 2");
    typeInto(form->Ecodi, "001");
    typeInto(form->ncheque, "200");
    ASSERT_TRUE(form->Incluir->isEnabled());
    // Typing the number alone has listed the instalment; nothing was typed into the document
    // fields.
    ASSERT_EQ(form->instalments().size(), 1u);
    EXPECT_EQ(form->valor->Value(), money("50"));
    typeDate(form->emi, QDate(2024, 3, 5));
    messages->clear();
    click(form->Incluir);
    // An instalment that already carries a cheque number is refused only when that number is
    // another cheque's.
    EXPECT_FALSE(messages->saw(texts::documentoNoutroCheque("000200")));
    EXPECT_EQ(status(2), "1");
    EXPECT_EQ(countRows("VKDCHEQU", "C_NU = '000200'"), 1);
    EXPECT_EQ(dayValue("001", ColumnFamily::SAQ, 5), money("50"));
}

TEST_F(ChequeForm, AfterTheLargestNumberNoNextNumberIsProposed) {
    typeInto(form->Ecodi, "001");
    typeInto(form->ncheque, "999999");
    typeInstalment(1);
    typeDate(form->emi, QDate(2024, 3, 5));
    messages->clear();
    click(form->Incluir);
    // The cheque itself is issued normally. Only the proposal fails, as 1000000 would need a
    // seventh digit, and the number field is left empty.
    EXPECT_EQ(countRows("VKDCHEQU", "C_NU = '999999'"), 1);
    EXPECT_TRUE(messages->saw(texts::semProximoCheque("999999")));
    EXPECT_TRUE(form->ncheque->text().trimmed().isEmpty());
}

// NF 950/1 of 100.00 with 150.00 of advances: a cheque that settles would
// withdraw -50.00, one that does not would be worth 50.00 less than what it
// pays; the grid refuses it as the settlement does. NF 951/1, which the bill
// BOL 960 replaced, goes on no cheque: the bill does.
TEST_F(ChequeForm, TheGridRefusesANetValueNotAboveZeroAndADocumentABillReplaced) {
    vkd::ledger::DocumentRows rows(db());
    for (const char* document : {"NF 950", "NF 951", "BOL 960"}) {
        instalment(document, 1, "100.00");
        // The helper takes neither advances nor a replacing document, so each row is loaded,
        // removed and inserted again with the field changed.
        auto r = *rows.load({"001", "000010", document, 1});
        rows.removeLoaded(r);
        if (QLatin1String(document) == QLatin1String("NF 950")) r.advances = money("150.00");
        if (QLatin1String(document) == QLatin1String("NF 951")) r.substitutedBy = "BOL 960";
        rows.insert(r);
    }
    // Both modes must refuse the same rows. Nothing is issued, so number 611 can be used in both
    // rounds.
    for (const char* settles : {"S", "N"}) {
        SCOPED_TRACE(settles);
        execute(QStringLiteral("UPDATE CTBPARA2 SET BAIXA2 = '%1' WHERE C_COD = '001'").arg(settles).toUtf8().constData());
        form->close();
        showActive(*form);
        typeInto(form->Ecodi, "001");
        typeInto(form->ncheque, "611");
        messages->clear();
        typeInstalment(1, "NF 950");
        typeInstalment(1, "NF 951");
        typeInstalment(1, "BOL 960");
        // Exactly two messages for three documents: BOL 960, typed last, is accepted without
        // comment, and its 100.00 is the whole value.
        EXPECT_EQ(messages->texts(), (QStringList{vkd::ledger::texts::indiqueValor,
                                                  vkd::ledger::texts::documentoSubstituido("BOL 960")}));
        QStringList documents;
        for (const auto& i : form->instalments()) documents << i.key.document;
        EXPECT_EQ(documents, QStringList{"BOL 960"});
        EXPECT_EQ(form->valor->Value(), money("100.00"));
    }
}

// The bank chosen on the form, which another clerk deletes before the cheque
// is issued or while it is: refused with the field's own text, nothing
// written, the cheque left typed.
TEST_F(ChequeForm, ABankAnotherClerkDeletedSinceItWasChosenIsRefusedWithNothingWritten) {
    const auto deleteBank = [](vkd::db::Connection& other) {
        vkd::db::Query q(other);
        q.setSql("DELETE FROM VKDBANCO WHERE B_EM = '001' AND B_CO = '093'");
        q.execute();
    };
    for (bool heldOpen : {false, true}) {
        SCOPED_TRACE(heldOpen ? "exclusão em andamento" : "exclusão antes");
        // Inserted in each round, because the round before ended with the bank deleted.
        row("VKDBANCO", {{"B_EM", "001"}, {"B_CO", "093"}, {"B_DE", "BANCO NOVENTA E TRES"}});
        // The refused cheque of the previous round is still typed on the form and has to be
        // cleared first.
        click(form->Limpar);
        typeInto(form->Ecodi, "093");
        EXPECT_EQ(form->des_ban->text(), "BANCO NOVENTA E TRES");
        typeInto(form->ncheque, "931");
        typeInstalment(1);
        ASSERT_EQ(form->instalments().size(), 1u);
        typeInto(form->fav, "FORNECEDOR DEZ");
        typeDate(form->emi, QDate(2024, 3, 5));
        ASSERT_TRUE(form->Incluir->isEnabled());
        messages->clear();
        if (heldOpen) {
            whileAnotherUserCommits(database().settings(), deleteBank, [&] { click(form->Incluir); });
        } else {
            anotherUserCommits(database().settings(), deleteBank);
            click(form->Incluir);
        }
        // Only the last message is compared, since others may come before the refusal.
        EXPECT_EQ(messages->last(), texts::bancoNaoEncontrado) << messages->texts().join(" | ").toStdString();
        // Counts cannot be negative, so a sum of zero means that all three tables are empty.
        EXPECT_EQ(countRows("VKDCHEQU") + countRows("VKDCAIXA") + countRows("VKDSALDO"), 0);
        EXPECT_EQ(status(1), "0");
        // Besides staying open, the instalment must not be left marked with the number of a cheque
        // that was never issued.
        EXPECT_EQ(readText("SELECT D_CHE FROM VKDDOCUM WHERE D_DOC = 'NF1' AND D_PAR = 1").trimmed(), "");
        EXPECT_EQ(form->Ecodi->text(), "093");  // kept for another choice
        EXPECT_EQ(form->instalments().size(), 1u);
    }
}

// Two clerks issuing the same cheque number on one bank: the second, whether
// the other committed first or commits as it runs, is told in Portuguese
// that the number was issued, with nothing written.
TEST_F(ChequeForm, ANumberAnotherClerkIssuedMeanwhileIsRefusedInPortugueseWithNothingWritten) {
    // The other clerk's cheque has no instalments and does not settle, so it adds no movement or
    // balance; any found afterwards would come from the form.
    const auto issue = [](vkd::db::Connection& other) {
        vkd::treasury::Cheque ch;
        ch.company = "001";
        ch.bank = "001";
        ch.number = "000124";
        ch.value = money("12.00");
        ch.payee = "OUTRO FAVORECIDO";
        ch.issued = QDate(2024, 3, 5);
        vkd::treasury::ChequeBook(other).issue(ch, {}, false);
    };
    for (bool heldOpen : {false, true}) {
        SCOPED_TRACE(heldOpen ? "emissão em andamento" : "emitido antes");
        // Removes the other clerk's cheque from the first round so that 000124 is free again.
        execute("DELETE FROM VKDCHEQU");
        click(form->Limpar);
        typeInto(form->Ecodi, "001");
        typeInto(form->ncheque, "124");
        // The number is still free when typed, so the form lets the user go on, and the clash can
        // only be found while issuing.
        ASSERT_TRUE(form->Incluir->isEnabled());
        typeInstalment(1);
        ASSERT_EQ(form->instalments().size(), 1u);
        typeInto(form->fav, "FORNECEDOR DEZ");
        typeDate(form->emi, QDate(2024, 3, 5));
        messages->clear();
        if (heldOpen) {
            whileAnotherUserCommits(database().settings(), issue, [&] { click(form->Incluir); });
        } else {
            anotherUserCommits(database().settings(), issue);
            click(form->Incluir);
        }
        EXPECT_EQ(messages->last(), texts::chequeJaEmitido("000124")) << messages->texts().join(" | ").toStdString();
        EXPECT_EQ(countRows("VKDCHEQU"), 1);
        // The payee shows that the row left is the other clerk's, neither replaced nor changed by
        // the refused cheque.
        EXPECT_EQ(readText("SELECT C_FA FROM VKDCHEQU WHERE C_NU = '000124'").trimmed(), "OUTRO FAVORECIDO");
        EXPECT_EQ(countRows("VKDCAIXA") + countRows("VKDSALDO"), 0);
        EXPECT_EQ(status(1), "0");
        EXPECT_EQ(readText("SELECT D_CHE FROM VKDDOCUM WHERE D_DOC = 'NF1' AND D_PAR = 1").trimmed(), "");
        EXPECT_EQ(form->instalments().size(), 1u);  // the cheque stays typed
    }
}

}  // namespace
