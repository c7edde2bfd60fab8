// The cheque forms' print routine and the copies listing: the face file
// printed or looked at, what suppresses printing, the device's dialog, and
// the copies of a period and number range with the instalments each cheque
// carries, byte for byte.

#include "TreasuryFormFixture.h"

#include "platform/device/ChequeDevice.h"
#include "platform/device/RecordingChequeDevice.h"
#include "platform/ui/ModalWatch.h"
#include "shell/C_Visual.h"
#include "shell/CharEdit.h"
#include "shell/Data.h"
#include "shell/Generic.h"
#include "treasury/Cheque.h"
#include "treasury/ChequeCopies.h"
#include "treasury/ChequeCopiesPanel.h"
#include "treasury/ChequePrint.h"
#include "treasury/R_copia.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

using namespace vkd::test;
using namespace vkd::treasury;

// Base for the tests below. It points the globals read by the print routines at a temporary
// directory, so whatever goes to the printer lands in a plain file named impressora and the spool
// files VKD_<user>.<ext> lie beside it. Each test then changes only the settings or the fields of
// cheque that it is about, and reads the files back.
class ChequePrint : public TreasuryFormTest {
protected:
    void SetUp() override {
        TreasuryFormTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The order here is a contract with TearDown, which restores by index 0 to 5. A global
        // added to one list needs the same position in the other.
        saved = {pasta_sistema, rota_impressao, tipo_impressora.str(), usuario_atual.str(), imprimir_cheque.str(),
                 impressao_normal.str()};
        pasta_sistema = dir.path();
        rota_impressao = dir.filePath("impressora");
        tipo_impressora = "1";
        usuario_atual = "TESTE";
        imprimir_cheque = "S";
        impressao_normal = "NORMAL";
        cheque.caption = "Cadastro de Cheque Pagamentos";
        cheque.face.value = money("50");
        cheque.face.words1 = "*****CINQUENTA REAIS*****";
        cheque.face.payee = "FORNECEDOR DEZ";
        cheque.face.city = "NITEROI        ";
        cheque.face.issued = "05/03/2024";
        cheque.layout = "3";
    }
    void TearDown() override {
        pasta_sistema = saved[0];
        rota_impressao = saved[1];
        tipo_impressora = saved[2];
        usuario_atual = saved[3];
        imprimir_cheque = saved[4];
        impressao_normal = saved[5];
        TreasuryFormTest::TearDown();
    }
    // An unreadable file gives the text "(missing)" rather than empty bytes, so a check for an
    // empty face cannot pass on a file that was never written.
    QByteArray bytesOf(const QString& path) const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }
    // Tests existence only, not content, so a file left by an earlier call also counts. Remove it
    // before each call whose result is to be judged.
    bool printed() const { return QFile::exists(rota_impressao); }

    QTemporaryDir dir;
    QStringList saved;
    PrintedCheque cheque;
};

TEST_F(ChequePrint, TheFaceIsPrintedUnlessSuppressedAndAnEmptyLayoutStillGoesOut) {
    const struct {
        ChequeCaller caller;
        const char* imprimir;
        QString layout;
        bool prints;
    } cases[] = {
        {ChequeCaller::Payment, "S", "3", true},
        {ChequeCaller::Payment, "N", "3", false},
        {ChequeCaller::OneOff, "N", "3", false},
        {ChequeCaller::Transfer, "N", "3", true},  // the transfer cheque does not ask
        {ChequeCaller::Payment, "S", "5", true},   // an empty face, printed as such
    };
    for (const auto& c : cases) {
        // Output of the previous case would otherwise answer for this one, both in printed() and
        // in the byte comparisons.
        QFile::remove(rota_impressao);
        QFile::remove(dir.filePath("VKD_TESTE.111"));
        imprimir_cheque = c.imprimir;
        cheque.caller = c.caller;
        cheque.layout = c.layout;
        // An answer is queued just for the cases expected to reach the margin box; a suppressed
        // cheque must end before it asks.
        if (c.prints) messages->answerInput(QStringLiteral("x"));  // no number: margin 0
        Imprime_Cheque(cheque, nullptr);
        EXPECT_EQ(printed(), c.prints) << int(c.caller) << c.imprimir;
        if (!c.prints) continue;
        // Printing also leaves the caller's code in origem_consulta, which is checked here for
        // each printing case.
        EXPECT_EQ(origem_consulta.str(), callerCode(c.caller));
        const QByteArray face = bytesOf(dir.filePath("VKD_TESTE.111"));
        // The printer must receive the face file unchanged, control bytes included.
        EXPECT_EQ(bytesOf(rota_impressao), face);
        // With layout 3 and margin 0 the value 50 appears as **50.00** after the 0x12 byte and 53
        // spaces; a margin read from "x" as anything else would shift it.
        if (c.layout == "5") EXPECT_TRUE(face.isEmpty());
        else EXPECT_TRUE(face.startsWith("\x12" + QByteArray(53, ' ') + "**50.00**\r\n")) << face.left(70).toStdString();
    }
    // Cancel in the margin box prints nothing.
    QFile::remove(rota_impressao);
    imprimir_cheque = "S";
    // The cheque still holds Payment and layout 5 from the last case, which did print, so the
    // missing file can only come from the cancelled box.
    messages->answerInput(std::nullopt);
    Imprime_Cheque(cheque, nullptr);
    EXPECT_FALSE(printed());
}

TEST_F(ChequePrint, TheViewingUserSeesThePaymentChequeButPrintsTheOthers) {
    registerViewerForm();
    // The user name alone switches the payment cheque from printer to viewer. It also enters the
    // face file's name, hence VKD_MALVRE.111 further down.
    usuario_atual = "MALVRE";
    vkd::test::ModalWatch viewer;
    QString shown;
    // The handler is registered before Imprime_Cheque runs, because the viewer opens inside that
    // call. It copies the text out while the form is still open and then closes it so the call can
    // return.
    viewer.whenOpens<TT_Visualizar>(
        [&](TT_Visualizar& v) {
            shown = v.Visual->toPlainText();
            v.close();
        },
        "the viewer");
    messages->answerInput(QStringLiteral("0"));
    Imprime_Cheque(cheque, nullptr);
    viewer.finish();
    EXPECT_TRUE(shown.contains("FORNECEDOR DEZ"));
    EXPECT_FALSE(printed());

    // Same user, other caller: this cheque goes to the printer. Nothing was printed before this
    // point, so the file compared below stems from this second call.
    cheque.caller = ChequeCaller::Transfer;
    messages->answerInput(QStringLiteral("0"));
    Imprime_Cheque(cheque, nullptr);
    EXPECT_EQ(bytesOf(rota_impressao), bytesOf(dir.filePath("VKD_MALVRE.111")));
}

TEST_F(ChequePrint, OnTheDeviceTheDialogShowsTheFace) {
    // The script is shared with the recording device, so the calls it logs can still be read after
    // the dialog has gone.
    auto script = std::make_shared<vkd::device::RecordingChequeDevice::Script>();
    vkd::device::setDeviceLoader(vkd::device::RecordingChequeDevice::loader(script));
    cheque.chequePrinter = true;
    vkd::test::ModalWatch dialog;
    QString value;
    dialog.whenOpens<Tvkd_copia>(
        [&](Tvkd_copia& d) {
            value = d.f1->text();
            click(d.Fim);
        },
        "the device dialog");
    Imprime_Cheque(cheque, nullptr);
    dialog.finish();
    // Takes the recorder out again so that later code does not get a device tied to this test's
    // script.
    vkd::device::setDeviceLoader(nullptr);
    EXPECT_EQ(value, "50.00");
    // Leaving through Fim opens and closes the port with nothing sent between, and the ordinary
    // printer file stays absent as well.
    EXPECT_EQ(script->calls, (QStringList{"openPort(COM1)", "closePort()"}));
    EXPECT_FALSE(printed());
}

TEST_F(ChequePrint, TheCopiesListTheRangeWithTheInstalmentsOfEachChequeByteForByte) {
    const auto chequeRow = [this](const char* number, const QDate& issued, const char* value, const char* payee,
                                  const QString& description) {
        row("VKDCHEQU", {{"C_EM", "001"}, {"C_BA", "010"}, {"C_NU", number}, {"C_VA", money(value)},
                         {"C_FA", payee}, {"C_DE", issued}, {"C_DS", description}, {"C_CA", "N"}});
    };
    // 76 characters, made to break after the 60th: the D's fill the first description line and the
    // remaining 16 go to the second.
    const QString longDescription = QString("D").repeated(60) + "FIM DA DESCRICAO";
    // Inserted as 12 before 11 while the listing expects 11 first, so the order must come from the
    // query and not from insertion.
    chequeRow("000012", QDate(2024, 3, 6), "150.00", "FORNECEDOR DEZ", longDescription);
    chequeRow("000011", QDate(2024, 3, 6), "70.00", "OUTRO", "CURTA");
    chequeRow("000009", QDate(2024, 3, 6), "1.00", "ABAIXO DA FAIXA", "");
    chequeRow("000013", QDate(2024, 4, 1), "1.00", "FORA DO PERIODO", "");
    // The name has 40 characters but its column takes 36, so "LONG" is cut and the space before it
    // stays.
    row("ESTFORNE", {{"F_CO", "000010"}, {"F_NO", "FORNECEDOR DEZ COM UM NOME BEM MAIS LONG"}});
    // The listed amount is not D_VAL itself: with 5, 2 and 1 in the other money fields, 100.00 is
    // listed as 102.00 and 48.00 as 50.00.
    const auto instalment = [this](const char* document, const char* value, const char* bordereau) {
        row("VKDDOCUM", {{"D_EMP", "001"}, {"D_FOR", "000010"}, {"D_DOC", document}, {"D_PAR", 1}, {"D_BAN", "010"},
                         {"D_CHE", "000012"}, {"D_VAL", money(value)}, {"D_JUR", money("5")}, {"D_DSC", money("2")},
                         {"D_MUL", money("1")}, {"D_VEN", QDate(2024, 3, 10)}, {"D_STA", "1"},
                         {"D_BORDERO", bordereau}});
    };
    instalment("NF1", "100.00", "N");
    instalment("NF2", "48.00", "N");
    instalment("BORDERO", "999.00", "S");  // shares D_CHE with the cheque, not its

    // The lower bound is given unpadded on purpose. Compared as plain text, "000011" sorts before
    // "10" and would drop out; it has to act as 000010, which keeps 11 and 12 and excludes 9.
    // Cheque 13 falls to the period.
    const auto cheques = chequesForCopies("001", "010", {QDate(2024, 3, 1), QDate(2024, 3, 31), "10", "000012"});
    ASSERT_EQ(cheques.size(), 2u);
    const ChequeBank bank{"010", "BANCO 010", "341", "0123", "99887-1"};
    const QByteArray rule(90, '-');
    const auto sp = [](int n) { return QByteArray(n, ' '); };
    const auto header = [&](const QByteArray& number, const QByteArray& value, const QByteArray& payee,
                            const QByteArray& description1, const QByteArray& description2) {
        // The literal is split after \x1b because a hex escape swallows every hex digit that
        // follows, so the 0 would become part of it.
        return "\x12\x1b" "0\r\nNORMAL\r\n" + rule + "\r\n" +
               QString("VIAÇÃO ALTO JACARANDÁ LTDA").leftJustified(40).toLatin1() + sp(31) +
               "EMISSAO: 06/03/2024\r\n" + "QUOVANTILA" + sp(64) + "TRALVIN SOFTWARE\r\n" + "COPIA DE CHEQUE" +
               sp(67) + "14:30:05\r\n" + rule + "\r\n \r\n" + "Banco .....: 341 - BANCO 010\r\n" +
               "Agencia ...: 0123      " + sp(41) + "Valor.....:" + sp(2) + value.rightJustified(13) + "\r\n" +
               "C/C .......: 99887-1   " + sp(41) + "Cheque No.:" + sp(9) + number + "\r\n" + "Favorecido.: " +
               payee + "\r\n" + "Descricao .: " + description1 + "\r\n" + sp(13) + description2 + "\r\n" + rule +
               "\r\n" + "FORNEC DESCRICAO" + sp(28) + "DOCUMENTO" + sp(21) + "VALOR VENCIMENTO\r\n \r\n";
    };
    // Closes each cheque's copy, ending in a form feed so that the next one starts on a new page.
    const QByteArray footer = " \r\n" + rule + "\r\n \r\nAutorizado por :" + sp(23) + "Visto :\r\n \r\n" + rule +
                              "\r\n \r\n\x0c\r\n";
    const QByteArray name = "FORNECEDOR DEZ COM UM NOME BEM MAIS ";
    // Cheque 000011 has no instalments, so its footer follows the column titles directly; 000012
    // carries NF1 and NF2 but not the bordereau row.
    const QByteArray expected =
        header("000011", "70.00", "OUTRO", "CURTA", "") + footer +
        header("000012", "150.00", "FORNECEDOR DEZ", QByteArray(60, 'D'), "FIM DA DESCRICAO") + "000010 " + name +
        " " + QByteArray("NF1").leftJustified(20) + " " + QByteArray("102.00").rightJustified(14) + " 10/03/2024\r\n" +
        "000010 " + name + " " + QByteArray("NF2").leftJustified(20) + " " + QByteArray("50.00").rightJustified(14) +
        " 10/03/2024\r\n" + footer;

    QByteArray written;
    // The time is passed in, which fixes the 14:30:05 in the heading and allows an exact
    // comparison.
    for (const QString& line : chequeCopyLines(cheques, bank, QTime(14, 30, 5))) written += vkd::encodeTextLine(line);
    EXPECT_EQ(written.toStdString(), expected.toStdString());

    printChequeCopies(cheques, bank, "Cadastro de Cheque Pagamentos");
    const QByteArray file = bytesOf(dir.filePath("VKD_TESTE.101"));
    // No time is passed to this call, so only the length is compared with the expected text; a
    // clock of eight characters does not alter it.
    EXPECT_EQ(file.size(), expected.size());
    EXPECT_EQ(bytesOf(rota_impressao), file);
}

TEST_F(ChequePrint, ThePaymentChequesCopiesPanelPrintsTheChequesOfThePeriod) {
    row("VKDCHEQU", {{"C_EM", "001"}, {"C_BA", "010"}, {"C_NU", "000012"}, {"C_VA", money("150")},
                     {"C_FA", "FORNECEDOR DEZ"}, {"C_DE", QDate(2024, 3, 6)}, {"C_CA", "N"}});
    TT_cheque form;
    showActive(form);
    EXPECT_FALSE(form.copia->isEnabled());  // no bank yet
    typeInto(form.Ecodi, "010");
    ASSERT_TRUE(form.copia->isEnabled());
    click(form.copia);
    ASSERT_TRUE(form.copias->isVisible());
    // While the panel is open the bank code is locked, so the bank cannot change under the listing
    // being requested.
    EXPECT_FALSE(form.Ecodi->isEnabled());
    EXPECT_FALSE(form.copias->Imprimir->isEnabled());
    typeDate(form.copias->dat1, QDate(2024, 3, 1));
    // One date is not enough: Imprimir needs both ends of the period. The number range is left
    // untouched here and the cheque is still found.
    EXPECT_FALSE(form.copias->Imprimir->isEnabled());
    typeDate(form.copias->dat2, QDate(2024, 3, 31));
    ASSERT_TRUE(form.copias->Imprimir->isEnabled());
    click(form.copias->Imprimir);

    const QByteArray listing = bytesOf(dir.filePath("VKD_TESTE.101"));
    EXPECT_TRUE(listing.contains("Cheque No.:" + QByteArray(9, ' ') + "000012\r\n"));
    EXPECT_EQ(bytesOf(rota_impressao), listing);
    // Printing closes the panel by itself and gives the form back its earlier button states,
    // rather than enabling everything.
    EXPECT_FALSE(form.copias->isVisible());
    EXPECT_TRUE(form.Ecodi->isEnabled());
    EXPECT_TRUE(form.copia->isEnabled());
    EXPECT_FALSE(form.Incluir->isEnabled());  // as it stood before the panel
}

}  // namespace
