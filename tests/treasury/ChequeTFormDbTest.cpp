// The transfer cheque driven as a user does it: 1,000.00 from bank 001 to
// bank 002 issued with and without the transfer posted, recalled and
// cancelled; the refusals; the letter to the bank in place of the cheque.

#include "TreasuryFormFixture.h"

#include "platform/report/Printing.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/MaskedEdit.h"
#include "shell/CharEdit.h"
#include "shell/CurrencyEdit.h"
#include "shell/Data.h"
#include "shell/Inteiro.h"
#include "treasury/ChequeTexts.h"
#include "treasury/TransferPair.h"
#include "treasury/chequeT.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

using namespace vkd::test;
using vkd::ledger::ColumnFamily;
namespace texts = vkd::treasury::texts;

// Drives the transfer cheque form through its own widgets and then reads the cheque, transfer,
// movement and balance tables back with SQL. SetUp writes the company parameters, the two banks
// and the print route before the form is built, and compose fills in a cheque ready to issue.
// BAIXA2 decides whether the issue also posts the transfer, C_TED whether the letter replaces the
// printed cheque; a test that changes either one before issuing reopens the form. The messages
// object records what the form says and asks, and is cleared where a test wants the texts of its
// next step alone.
const QString kPrintQuestion = QStringLiteral("Você quer imprimir o CHEQUE, agora ?|Margem esquerda|0");
// The day of the month is repeated as the literal 5 in the balance reads, and the date stands
// written out in the expected texts, so a new date has to change those too.
const QDate kDay(2024, 3, 5);

// The form is the last member, so it would also be destroyed first; the folder it prints into
// outlives it.
class ChequeTForm : public TreasuryFormTest {
protected:
    // A skip or fatal failure in the base SetUp returns from that function alone, so both are
    // tested here before touching the database.
    void SetUp() override {
        TreasuryFormTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The currency names supply the words of the amount, as in UM MIL REAIS. This is the
        // default setup: transfer posted, cheque printed, no letter.
        exec("UPDATE CTBPARA2 SET G_MOS = 'REAL', G_MOP = 'REAIS', BAIXA2 = 'S', C_TED = 'N' WHERE C_COD = '001'");
        // Agency, account and city are what the letter test later looks for in the text of the
        // PDF.
        exec("UPDATE VKDBANCO SET B_NA = '0123', B_CC = '45678-9', B_LY = '1', B_CI = 'NITEROI' WHERE B_CO = '001'");
        exec("UPDATE VKDBANCO SET B_NA = '9876', B_CC = '11111-2' WHERE B_CO = '002'");
        row("CTBEMPR2", {{"E_CO", "001"}, {"E_NO", "VIAÇÃO ALTO JACARANDÁ LTDA"}, {"E_CID", "NITEROI"},
                         {"E_CGC", "12.345.678/0001-95"}});
        // Taken before the globals are overwritten; TearDown puts them back by index, so the order
        // of this list must match there.
        saved_ = {pasta_sistema, rota_impressao, tipo_impressora.str(), usuario_atual.str()};
        pasta_sistema = folder.path();
        // The printer route is a plain file in the temporary folder, which lets a test read what
        // was printed, or see that nothing was.
        rota_impressao = folder.filePath("impressora");
        tipo_impressora = "1";
        usuario_atual = "TESTE";
        // Built after the rows and globals are in place, so the form starts from them.
        form = std::make_unique<TT_chequeT>();
        showActive(*form);
    }
    // The form goes first, while the globals it was opened with still hold. An empty saved_ means
    // SetUp returned early and there is nothing to put back.
    void TearDown() override {
        form.reset();
        if (!saved_.isEmpty()) {
            pasta_sistema = saved_[0];
            rota_impressao = saved_[1];
            tipo_impressora = saved_[2];
            usuario_atual = saved_[3];
        }
        TreasuryFormTest::TearDown();
    }

    // Closes and shows the same form object again, after a test has changed the company
    // parameters. The bank has to be typed anew afterwards.
    void reopen() {
        form->close();
        showActive(*form);
    }
    // Bank, number, destination, value, date: a cheque ready to issue.
    void compose(const char* number, const char* destination = "002", const char* value = "1000") {
        // Bank and number come first because leaving the number recalls a stored cheque and fills
        // in the other fields.
        typeInto(form->Ecodi, "001");
        typeInto(form->ncheque, number);
        typeInto(form->bancoT, destination);
        typeInto(form->valor, value);
        typeDate(form->emi, kDay);
        typeInto(form->fav, "VIAÇÃO ALTO JACARANDÁ LTDA");
    }
    // Counts the whole table, so a test that posts transfers of its own must include them in the
    // number it expects.
    qint64 transfers() const { return countRows("VKDTRANS"); }
    // A transfer writes two movements, one for each bank.
    qint64 movements() const { return countRows("VKDCAIXA"); }
    // An empty optional is unequal to any amount, so expecting 0 also demands that the balance
    // value exists.
    std::optional<vkd::Money> tra(const char* bank) const { return dayValue(bank, ColumnFamily::TRA, 5); }

    QTemporaryDir folder;
    QStringList saved_;
    std::unique_ptr<TT_chequeT> form;
};

// Follows one cheque through its whole life: issued, recalled, cancelled, and recalled once more
// after the cancellation.
TEST_F(ChequeTForm, WithPostingTheIssueMovesBothBanksAndTheCancellationRestoresThem) {
    compose("123");
    EXPECT_EQ(form->des_ban->text(), "BANCO 001");
    EXPECT_EQ(form->emp1->text(), QStringLiteral("VIAÇÃO ALTO JACARANDÁ LTDA"));
    EXPECT_EQ(form->cnpj1->text(), "12.345.678/0001-95");
    EXPECT_EQ(form->des_bancoT->text(), "BANCO 002");
    EXPECT_EQ(form->ext1->text(), "*****UM MIL REAIS*****");
    // The answer for the left margin is queued before the click, since the question comes up while
    // the click is being handled.
    messages->answerInput(QStringLiteral("0"));
    click(form->Incluir);

    // The typed 123 is stored zero-filled to six digits. C_ND holds T_ and the destination bank,
    // which marks the row as a transfer cheque, and C_CA is N until it is cancelled.
    EXPECT_EQ(countRows("VKDCHEQU", "C_EM = '001' AND C_BA = '001' AND C_NU = '000123' AND C_ND = 'T_002' AND C_CA = 'N'"), 1);
    EXPECT_EQ(readText("SELECT C_FO FROM VKDCHEQU WHERE C_NU = '000123'"), " -");
    // T_BAD is the bank that receives and T_BAS the bank the cheque is drawn on.
    EXPECT_EQ(countRows("VKDTRANS", "T_EMP = '001' AND T_BAD = '002' AND T_BAS = '001' AND T_DOC = '000123'"), 1);
    // The receiving side is booked on account 000T and the paying side on 999T, both under the
    // cheque number with a T_ prefix.
    EXPECT_EQ(countRows("VKDCAIXA", "M_BAN = '002' AND M_CON = '000T' AND M_DOC = 'T_000123' AND "
                                    "M_DES = 'TRANSFERENCIA DO BANCO 001'"), 1);
    EXPECT_EQ(countRows("VKDCAIXA", "M_BAN = '001' AND M_CON = '999T' AND M_DOC = 'T_000123' AND "
                                    "M_DES = 'TRANSFERENCIA PARA O BANCO 002'"), 1);
    // The drawn bank goes down by 1,000.00 and the destination up by the same amount, so the two
    // values sum to zero.
    EXPECT_EQ(tra("001"), money("-1000"));
    EXPECT_EQ(tra("002"), money("1000"));
    // No retroactive check and no competence date for the cheque.
    EXPECT_EQ(readText("SELECT G_COM FROM CTBPARA2 WHERE C_COD = '001'"), "20/03/2024");
    // The face went to the printer; the next number is proposed.
    QFile route(rota_impressao);
    ASSERT_TRUE(route.open(QIODevice::ReadOnly));
    EXPECT_TRUE(route.readAll().contains("** 1,000.00 **"));
    EXPECT_EQ(form->ncheque->text(), "000124");

    // Recalled, it offers the print again, and is cancelled.
    messages->clear();
    typeInto(form->ncheque, "123");
    EXPECT_EQ(messages->inputs(), QStringList{kPrintQuestion});
    EXPECT_EQ(form->bancoT->text(), "002");
    EXPECT_EQ(form->valor->Value(), money("1000"));
    // A live stored cheque can be cancelled but not issued a second time.
    EXPECT_TRUE(form->Excluir->isEnabled());
    EXPECT_FALSE(form->Incluir->isEnabled());
    click(form->Excluir);
    EXPECT_TRUE(messages->saw(kConfirmDelete));
    // The cheque row stays, marked with C_CA 1, while the transfer and its two movements are
    // deleted.
    EXPECT_EQ(countRows("VKDCHEQU", "C_NU = '000123' AND C_CA = '1'"), 1);
    EXPECT_EQ(transfers(), 0);
    EXPECT_EQ(movements(), 0);
    // The amounts are taken back, -1000 + 1000 and 1000 - 1000; the balance values remain, at
    // zero.
    EXPECT_EQ(tra("001"), money("0"));
    EXPECT_EQ(tra("002"), money("0"));
    EXPECT_TRUE(form->ncheque->text().trimmed().isEmpty());

    messages->clear();
    // A cancelled number stays taken: it can be neither issued nor cancelled again.
    typeInto(form->ncheque, "123");
    EXPECT_TRUE(messages->saw(texts::chequeCancelado));
    EXPECT_FALSE(form->Incluir->isEnabled());
    EXPECT_FALSE(form->Excluir->isEnabled());
}

TEST_F(ChequeTForm, WithoutPostingOnlyTheChequeRowIsWrittenAndCancelled) {
    exec("UPDATE CTBPARA2 SET BAIXA2 = 'N' WHERE C_COD = '001'");
    reopen();
    compose("7");
    click(form->Incluir);
    EXPECT_EQ(countRows("VKDCHEQU", "C_NU = '000007' AND C_CA = 'N'"), 1);
    EXPECT_EQ(transfers(), 0);
    EXPECT_EQ(movements(), 0);
    // No balance row at all, which is stricter than a balance of zero: an unposted cheque must not
    // even create one.
    EXPECT_EQ(countRows("VKDSALDO"), 0);

    // Typing the number again recalls the issued cheque, which is what enables its cancellation.
    typeInto(form->ncheque, "7");
    click(form->Excluir);
    EXPECT_EQ(countRows("VKDCHEQU", "C_NU = '000007' AND C_CA = '1'"), 1);
    EXPECT_EQ(countRows("VKDSALDO"), 0);
}

TEST_F(ChequeTForm, TheCancellationTakesBackWhatTheIssuePostedWhateverPostingSaysNow) {
    // Issued while the company posted its transfer cheques, cancelled after
    // it stopped: the transfer goes with the cheque.
    compose("60");
    click(form->Incluir);
    // Without a posted transfer the zeros checked at the end would prove nothing.
    ASSERT_EQ(transfers(), 1);
    exec("UPDATE CTBPARA2 SET BAIXA2 = 'N' WHERE C_COD = '001'");
    reopen();
    typeInto(form->Ecodi, "001");
    typeInto(form->ncheque, "60");
    ASSERT_TRUE(form->Excluir->isEnabled());
    click(form->Excluir);
    EXPECT_EQ(countRows("VKDCHEQU", "C_NU = '000060' AND C_CA = '1'"), 1);
    EXPECT_EQ(transfers(), 0);
    EXPECT_EQ(movements(), 0);
    EXPECT_EQ(tra("001"), money("0"));
    EXPECT_EQ(tra("002"), money("0"));
}

TEST_F(ChequeTForm, AfterTheLargestNumberNoNextNumberIsProposed) {
    compose("999999");
    // Drops what was said while composing, so the text found below comes from the issue.
    messages->clear();
    click(form->Incluir);
    EXPECT_EQ(countRows("VKDCHEQU", "C_NU = '999999'"), 1);
    EXPECT_TRUE(messages->saw(texts::semProximoCheque("999999")));
    // 999999 plus one would need a seventh digit, so the field is left blank rather than filled
    // with a wrapped number.
    EXPECT_TRUE(form->ncheque->text().trimmed().isEmpty());
}

TEST_F(ChequeTForm, TheCancellationLeavesTheBalancesWhenItsTransferIsNoLongerThere) {
    compose("50");
    click(form->Incluir);
    // The load below is dereferenced without a check, so the transfer must be known to exist.
    ASSERT_EQ(transfers(), 1);
    // Someone removed the transfer meanwhile, and another with the same
    // document now moves other banks.
    vkd::treasury::TransferPairs pairs(vkd::ledger::PostingOptions::cheque(), db());
    // The key is company, day and document, with no bank in it. The replacement posted next is
    // therefore found under the same key, and the cancellation has to compare the banks as well.
    pairs.remove(*pairs.load("001", kDay, "000050"));
    // Destination 010, source 011, with the document number of the cheque from bank 001 to bank
    // 002.
    pairs.post({"001", kDay, "010", "011", " ", money("300"), "000050", {}});
    typeInto(form->ncheque, "50");
    click(form->Excluir);
    EXPECT_EQ(countRows("VKDCHEQU", "C_NU = '000050' AND C_CA = '1'"), 1);
    EXPECT_EQ(countRows("VKDTRANS", "T_BAD = '010' AND T_BAS = '011'"), 1);
    // These two movements belong to the other transfer.
    EXPECT_EQ(movements(), 2);
    // Removing the transfer already brought both banks back to zero; a second reversal would leave
    // 1000 on bank 001 and -1000 on bank 002.
    EXPECT_EQ(tra("001"), money("0"));
    EXPECT_EQ(tra("002"), money("0"));
    EXPECT_EQ(dayValue("010", ColumnFamily::TRA, 5), money("300"));
}

TEST_F(ChequeTForm, RefusalsLeaveNothingWritten) {
    // A payment cheque of the same bank, a cancelled transfer cheque, and a
    // transfer of another bank that already took number 000300 that day.
    row("VKDCHEQU", {{"C_EM", "001"}, {"C_BA", "001"}, {"C_NU", "000200"}, {"C_VA", money("10")},
                     {"C_DE", kDay}, {"C_ND", "NF 123"}, {"C_CA", "N"}});
    row("VKDCHEQU", {{"C_EM", "001"}, {"C_BA", "001"}, {"C_NU", "000201"}, {"C_VA", money("10")},
                     {"C_DE", kDay}, {"C_ND", "T_002"}, {"C_CA", "1"}});
    vkd::treasury::TransferPairs(vkd::ledger::PostingOptions::cheque(), db())
        .post({"001", kDay, "010", "011", " ", money("5"), "000300", {}});
    // Taken after the two prepared cheques are in, so any row a refused issue wrote would show as
    // a difference.
    const qint64 cheques = countRows("VKDCHEQU");

    typeInto(form->Ecodi, "001");
    for (const auto& [number, text] : {std::pair{"200", texts::naoChequeTransferencia},
                                       std::pair{"201", texts::chequeCancelado}}) {
        messages->clear();
        typeInto(form->ncheque, number);
        // Comparing the whole list requires exactly one message, not just that the text appears
        // somewhere.
        EXPECT_EQ(messages->texts(), QStringList{text});
        EXPECT_FALSE(form->Incluir->isEnabled());
        EXPECT_FALSE(form->Excluir->isEnabled());
        // Both stored cheques carry 10.00; a refused recall must not bring that value into the
        // form.
        EXPECT_TRUE(form->valor->Value().isZero());
    }

    messages->clear();
    // No cheque has number 300, so it is accepted here; the clash with the posted transfer shows
    // only at the issue.
    typeInto(form->ncheque, "300");
    typeInto(form->bancoT, "001");
    EXPECT_EQ(messages->texts(), QStringList{texts::bancoOrigemIgualDestino});
    // A refused destination is blanked, so the issue further down starts with no destination bank.
    EXPECT_TRUE(form->bancoT->text().trimmed().isEmpty());
    typeInto(form->bancoT, "999");
    EXPECT_EQ(messages->last(), texts::bancoDestinoNaoEncontrado);
    EXPECT_TRUE(form->bancoT->text().trimmed().isEmpty());

    // The checks of the issue, each at the first that fails.
    const auto issueSays = [&](const QString& text) {
        // Clears, clicks and expects a single text, so an issue that went on to its next check
        // after a failure would be caught.
        messages->clear();
        click(form->Incluir);
        EXPECT_EQ(messages->texts(), QStringList{text});
    };
    // Each step supplies what the previous refusal asked for, which fixes the order of the checks:
    // destination, value, date, then the transfer already there.
    issueSays(texts::informeBancoDestino);
    typeInto(form->bancoT, "002");
    issueSays(texts::informeValorCheque);
    typeInto(form->valor, "100");
    EXPECT_EQ(QApplication::focusWidget(), form->emi);  // no date yet: the date is next
    // Moves on from the date without filling it, so the issue meets an empty date.
    vkd::ui::returnFocus(form->desc);
    issueSays(texts::informeDataCheque);
    typeDate(form->emi, kDay);
    // The existing transfer runs between banks 010 and 011, yet it still blocks: company, day and
    // number are enough for a clash.
    issueSays(texts::transferenciaJaExiste("000300", "05/03/2024"));
    // The drawn bank changed after the destination was left.
    typeInto(form->ncheque, "301");
    typeInto(form->Ecodi, "002");
    // The destination is still 002, now the drawn bank too, so the comparison made on leaving the
    // field has to be repeated at the issue.
    typeInto(form->ncheque, "301");
    issueSays(texts::bancoOrigemIgualDestino);
    EXPECT_TRUE(form->bancoT->text().trimmed().isEmpty());

    EXPECT_EQ(countRows("VKDCHEQU"), cheques);
    // The one transfer and its two movements are those posted at the start.
    EXPECT_EQ(transfers(), 1);
    EXPECT_EQ(movements(), 2);
}

// Needs pdftotext on the path; the final dash sends the text to standard output. A failure is
// recorded without stopping, so the caller still gets whatever was read.
QString pdfText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) ADD_FAILURE() << "pdftotext failed";
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Runs `act`; the letter's preview that comes up is read and closed.
bool letterShown(const std::function<void()>& act, vkd::report::Document* doc) {
    // No event loop runs in this function, so the timer can fire only while act processes events.
    // A letter that never came up leaves this false.
    bool seen = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<vkd::report::PreviewWindow*>(w); p && p->isVisible() && !seen) {
                // Set before closing, so a later tick does not read the window again. The document
                // is taken out while the window is still open.
                seen = true;
                *doc = p->document();
                p->close();
            }
    });
    poll.start();
    act();
    return seen;
}

TEST_F(ChequeTForm, WithTheLetterTheIssuePrintsNoChequeAndTheLetterHasTheCopiesAsked) {
    exec("UPDATE CTBPARA2 SET C_TED = 'S' WHERE C_COD = '001'");
    reopen();
    compose("88");
    click(form->Incluir);
    // The letter replaces the printed cheque, not the posting: the transfer is written all the
    // same.
    EXPECT_EQ(transfers(), 1);
    EXPECT_TRUE(messages->inputs().isEmpty());  // no cheque printed
    EXPECT_FALSE(QFile::exists(rota_impressao));
    // The letter panel takes over and the main area stays disabled until the letter has been dealt
    // with.
    EXPECT_TRUE(form->tela3->isVisible());
    EXPECT_FALSE(form->trabalho->isEnabled());
    EXPECT_EQ(form->ncheque->text(), "000088");  // no number proposed

    typeInto(form->vias, "2");
    vkd::report::Document doc;
    ASSERT_TRUE(letterShown([&] { click(form->BitBtn1); }, &doc));
    ASSERT_TRUE(activate(form.get()));  // the window system's part once the preview closed
    // Two copies asked for give one page and a copy count of 2, not two pages.
    EXPECT_EQ(doc.copies, 2);
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_FALSE(form->tela3->isVisible());
    EXPECT_TRUE(form->trabalho->isEnabled());

    const QString path = folder.filePath("ted.pdf");
    vkd::report::savePdf(doc, path);
    const QString text = pdfText(path);
    // In the order of the letter; blanks as pdftotext lays them out.
    QStringList order;
    // Each entry is used as a regular expression, hence the escaped dollar sign; every blank
    // becomes a run of white space.
    for (const char* line : {"NITEROI, 05 de Marco de 2024", "AO", "BANCO 001", "AGÊNCIA: 0123",
                             "CONTA CORRENTE: 45678-9", "CNPJ Nº 12.345.678/0001-95", "Gerente Pessoa Jurídica",
                             "DESCRIMINAÇÃO DO TED", "R\\$ 1,000.00", "UM MIL REAIS", "para a conta abaixo descriminada.",
                             "BANCO 002", "AGÊNCIA: 9876", "CONTA CORRENTE: 11111-2", "Atenciosamente,"})
        order << QString::fromUtf8(line).replace(QLatin1Char(' '), QStringLiteral("\\s+"));
    // Joined by a pattern that matches anything, line breaks included, so the entries must occur
    // in this sequence with whatever lies between them.
    EXPECT_TRUE(text.contains(QRegularExpression(order.join(QStringLiteral("[\\s\\S]*"))))) << text.toStdString();
    // The pattern above does not look for the company name, so its occurrences are counted
    // separately.
    EXPECT_EQ(text.count(QStringLiteral("VIAÇÃO ALTO JACARANDÁ LTDA")), 3);

    // Recalled, the letter panel comes back and still no cheque is printed.
    typeInto(form->ncheque, "88");
    EXPECT_TRUE(form->tela3->isVisible());
    EXPECT_TRUE(messages->inputs().isEmpty());
    click(form->BitBtn4);
    EXPECT_FALSE(form->tela3->isVisible());
}

TEST_F(ChequeTForm, TheCopiesPanelListsTheDrawnBanksChequesOfThePeriod) {
    // C_ND is not given, so this is not marked as a transfer cheque; the panel lists it all the
    // same.
    row("VKDCHEQU", {{"C_EM", "001"}, {"C_BA", "001"}, {"C_NU", "000077"}, {"C_VA", money("1000")},
                     {"C_FA", "VIAÇÃO ALTO JACARANDÁ LTDA"}, {"C_DE", kDay}, {"C_CA", "N"}});
    EXPECT_FALSE(form->copia->isEnabled());  // no bank yet
    typeInto(form->Ecodi, "001");
    ASSERT_TRUE(form->copia->isEnabled());
    click(form->copia);
    ASSERT_TRUE(form->copias->isVisible());
    EXPECT_FALSE(form->Ecodi->isEnabled());
    // A period from 04/03 to 06/03 encloses the cheque's date of 05/03.
    typeDate(form->copias->dat1, kDay.addDays(-1));
    typeDate(form->copias->dat2, kDay.addDays(1));
    ASSERT_TRUE(form->copias->Imprimir->isEnabled());
    click(form->copias->Imprimir);

    // The listing lands in the system folder with the current user's name in its file name, both
    // set in SetUp.
    QFile listing(folder.filePath("VKD_TESTE.101"));
    ASSERT_TRUE(listing.open(QIODevice::ReadOnly));
    EXPECT_TRUE(listing.readAll().contains("000077"));
    // Printing closes the panel and gives the main form back without a further click.
    EXPECT_FALSE(form->copias->isVisible());
    EXPECT_TRUE(form->Ecodi->isEnabled());
}

}  // namespace
