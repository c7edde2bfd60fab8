// The cheque on the cheque-printing device, through the recording device:
// the face with the value in the device's format and the messages of its
// answers, a missing library or operation, the back, and the copy whose
// instalments turn the paper once the first side is full.

#include "TreasuryFormFixture.h"

#include "platform/device/ChequeDevice.h"
#include "platform/device/PacedSteps.h"
#include "platform/device/RecordingChequeDevice.h"
#include "treasury/R_copia.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace vkd::test;
using vkd::device::DeviceLoad;
using vkd::device::RecordingChequeDevice;
using vkd::treasury::ChequeCaller;
using vkd::treasury::PrintedCheque;

// Opens the cheque dialog over a recording device and compares the device calls and user messages
// with what each button should produce. SetUp installs a loader that shares one script with the
// test: the script's results decide what the device answers, and its calls keep what the dialog
// sent. The cheque is filled in before a dialog is built from it, so a test that needs other data
// changes the member before open(). Activation already talks to the device, so tests that look at
// a later click clear the calls first.
class ChequeDevice : public TreasuryFormTest {
protected:
    void SetUp() override {
        TreasuryFormTest::SetUp();
        // Returning from the base SetUp only leaves that function, so a skip or fatal failure
        // there has to be checked here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // The pause scale and the device loader are process-wide, so TearDown has to put both back
        // for the tests that follow.
        vkd::device::PacedSteps::setPauseScale(0);
        vkd::device::setDeviceLoader(RecordingChequeDevice::loader(script));
        row("ESTFORNE", {{"F_CO", "000010"}, {"F_NO", "FORNECEDOR DEZ"}});
        cheque.caption = "Cadastro de Cheque Pagamentos";
        cheque.face.value = money("1234.5");
        cheque.face.words1 = "*****UM MIL DUZENTOS E TRINTA E QUATRO REAIS";
        cheque.face.words2 = "E CINQUENTA CENTAVOS*****";
        cheque.face.payee = "FORNECEDOR DEZ";
        // The city keeps its trailing blanks: the dialog shows it trimmed before the comma, but
        // the device must receive it at full width.
        cheque.face.city = "NITEROI        ";
        cheque.face.issued = "05/03/2024";
        cheque.bank = {"001", "BANCO 001", "237", "1234", "55667-8"};
        cheque.number = "000123";
        cheque.description = "PAGAMENTO";
        cheque.chequePrinter = true;
        cheque.port = "COM2";
    }
    void TearDown() override {
        vkd::device::setDeviceLoader(nullptr);
        vkd::device::PacedSteps::setPauseScale(1);
        TreasuryFormTest::TearDown();
    }
    // The dialog shown and active; its activation opened the port.
    std::unique_ptr<Tvkd_copia> open() {
        auto dialog = std::make_unique<Tvkd_copia>(cheque);
        showActive(*dialog);
        return dialog;
    }
    // The same for a dialog that closes itself on activation.
    std::unique_ptr<Tvkd_copia> openAndClose() {
        auto dialog = std::make_unique<Tvkd_copia>(cheque);
        dialog->show();
        activate(dialog.get());
        return dialog;
    }
    static void waitForCopy(Tvkd_copia& dialog) {
        // The copy goes out from the event loop, so qWait has to run for it to advance. After 2000
        // turns of at least 1 ms the assertion fails, and it leaves only this helper, not the
        // calling test.
        for (int i = 0; i < 2000 && dialog.copying(); ++i) QTest::qWait(1);
        ASSERT_FALSE(dialog.copying());
    }
    // Keeps only the text of the printText calls, in order. The prefix takes 10 characters and the
    // ending "|1)" takes 3, so "printText(   abc|1)" with 19 characters yields the 6 from position
    // 10, "   abc".
    QStringList printed() const {
        QStringList out;
        for (const QString& call : script->calls)
            if (call.startsWith("printText(")) out << call.mid(10, call.size() - 13);
        return out;
    }

    // Shared with the loader, so a result changed while a dialog is open applies to its next call.
    std::shared_ptr<RecordingChequeDevice::Script> script = std::make_shared<RecordingChequeDevice::Script>();
    PrintedCheque cheque;
};

TEST_F(ChequeDevice, TheFaceGoesOutInTheDevicesFormatAndEachAnswerHasItsMessage) {
    auto dialog = open();
    // The dialog shows the value with a comma for thousands and a point for decimals; the device
    // is sent the same value as 1.234,50.
    EXPECT_EQ(dialog->f1->text(), "1,234.50");
    EXPECT_EQ(dialog->f5->text(), "NITEROI, 05 de Marco de 2024");
    const struct {
        int answer;
        QString message;  // "" : nothing shown
    } answers[] = {
        {1, "Os dados foram enviados com sucesso."},
        {0, "Erro de Comunicação com a Impressora. Verifique."},
        {-2, "Parâmetro Inválido. Verifique."},
        {-3, "Banco não encontrado no arquivo de bancos. Verifique."},
        {7, ""},
    };
    for (const auto& a : answers) {
        // Without this the first round would still hold the port opening, and later rounds the
        // previous print.
        script->calls.clear();
        messages->clear();
        script->results["printCheque"] = a.answer;
        click(dialog->BitBtn3);
        // The bank sent is 237, the third field of the cheque's bank, not the register code 001.
        EXPECT_EQ(script->calls,
                  QStringList{"printCheque(237|1.234,50|FORNECEDOR DEZ|NITEROI        |05/03/2024|)"});
        EXPECT_EQ(messages->texts(), a.message.isEmpty() ? QStringList{} : QStringList{a.message}) << a.answer;
    }
    script->calls.clear();
    click(dialog->Fim);
    EXPECT_EQ(script->calls, QStringList{"closePort()"});
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(ChequeDevice, WhatTheDeviceLacksIsToldAndLeavesOnlySair) {
    vkd::device::setChequeLibrary("/nao/existe/libcheque.so");
    // With no loader set, opening the device falls back to the library path given above, which
    // does not exist.
    vkd::device::setDeviceLoader(nullptr);
    {
        auto dialog = openAndClose();
        EXPECT_EQ(messages->texts(), QStringList{"Erro carregando /nao/existe/libcheque.so"});
        EXPECT_FALSE(dialog->isVisible());
    }
    // The path is process-wide too and would otherwise outlast this test.
    vkd::device::setChequeLibrary({});

    messages->clear();
    // The library is reported as found but one operation as missing. The dialog then stays open
    // with its printing buttons disabled, whereas a missing library closes it.
    vkd::device::setDeviceLoader([] {
        DeviceLoad load;
        load.failure = DeviceLoad::Failure::EntryPoint;
        load.missingEntry = vkd::device::kEntryPoints[3];
        return load;
    });
    {
        auto dialog = open();
        EXPECT_EQ(messages->texts(), QStringList{QString("Erro na função ") + vkd::device::kEntryPoints[3]});
        EXPECT_FALSE(dialog->BitBtn3->isEnabled());
        EXPECT_FALSE(dialog->BitBtn2->isEnabled());
        EXPECT_FALSE(dialog->BitBtn4->isEnabled());
        EXPECT_TRUE(dialog->Fim->isEnabled());
    }

    messages->clear();
    // Third case: the device loads but answers 0 to both port operations. Nothing was recorded
    // earlier in this test, so the call list below is complete.
    vkd::device::setDeviceLoader(RecordingChequeDevice::loader(script));
    script->results["openPort"] = 0;
    script->results["closePort"] = 0;
    auto dialog = open();
    EXPECT_EQ(messages->texts(), QStringList{"Erro ao abrir a porta COM2. Verifique."});
    EXPECT_FALSE(dialog->BitBtn3->isEnabled());
    EXPECT_TRUE(dialog->Fim->isEnabled());
    messages->clear();
    click(dialog->Fim);
    // The port is released on leaving even though opening it failed, and the failed release has
    // its own message.
    EXPECT_EQ(script->calls, (QStringList{"openPort(COM2)", "closePort()"}));
    EXPECT_EQ(messages->texts(), QStringList{"Problemas ao tentar liberar a Porta. Verifique."});
}

TEST_F(ChequeDevice, TheBackPrintsItsFourLinesInsideALockedDocument) {
    auto dialog = open();
    typeInto(dialog->e1, "ENDOSSO");
    typeInto(dialog->e4, "ULTIMA");
    script->calls.clear();
    click(dialog->BitBtn2);
    const QString m(13, ' ');
    // Two blank lines come before the four typed ones, so e1 is the third line and e4 the sixth.
    // Empty fields still print their 13-column margin, which keeps the later lines at their
    // height.
    EXPECT_EQ(script->calls, (QStringList{"lockDocument(1)", "printText(" + m + "|1)", "printText(" + m + "|1)",
                                          "printText(" + m + "ENDOSSO|1)", "printText(" + m + "|1)",
                                          "printText(" + m + "|1)", "printText(" + m + "ULTIMA|1)",
                                          "lockDocument(0)"}));

    script->calls.clear();
    // When the lock is refused nothing is printed, and no release is sent for a lock that was not
    // obtained.
    script->results["lockDocument"] = 0;
    click(dialog->BitBtn2);
    EXPECT_EQ(script->calls, QStringList{"lockDocument(1)"});
    EXPECT_EQ(messages->last(), "Erro de Comunicação com a impressora. Verifique.");
}

TEST_F(ChequeDevice, TwelveInstalmentsAskToTurnTheCopyAfterTheEighth) {
    // Added before open(), because the dialog is built from the cheque as it is at that moment.
    for (int i = 1; i <= 12; ++i)
        cheque.rows.push_back({"000010", QString("NF%1").arg(i), "10/03/2024", money("10"), "0101"});
    auto dialog = open();
    script->calls.clear();
    messages->answer(vkd::ui::Answer::Ok);  // "Confirme a emissão dos documentos"
    click(dialog->BitBtn4);
    // Checked before any event runs: the click only starts the copy, and a second click meanwhile
    // must not start another.
    EXPECT_FALSE(dialog->BitBtn4->isEnabled());  // while the copy goes out
    waitForCopy(*dialog);
    EXPECT_TRUE(dialog->BitBtn4->isEnabled());
    EXPECT_EQ(messages->texts(),
              (QStringList{"Confirme a emissão dos documentos", "Vire a cópia de cheque para continuar"}));

    const QStringList lines = printed();
    const QString rule = "   " + QString(86, '-');
    ASSERT_GE(lines.size(), 13);
    // The name padded to 40, 36 blanks and the 10 characters of the date make 86 columns, the
    // width of the rule.
    EXPECT_EQ(lines[0], "   " + QString("VIAÇÃO ALTO JACARANDÁ LTDA").leftJustified(40) + QString(36, ' ') + "05/03/2024");
    EXPECT_EQ(lines[4], "   Banco .....: 001 - BANCO 001 (237)");
    EXPECT_EQ(lines[5], "   Agencia ...: 1234      " + QString(37, ' ') + "Valor.....:  " + "     1,234.50");
    EXPECT_EQ(lines[6], "   C/C .......: 55667-8   " + QString(37, ' ') + "Cheque No.:" + QString(9, ' ') + "000123");
    const QString first = "   000010" + QString(5, ' ') + QString("FORNECEDOR DEZ").leftJustified(34) + " " +
                          QString("NF1").leftJustified(10) + " 10/03/2024 " + QString("10.00").rightJustified(12) +
                          " 0101";
    const auto at = lines.indexOf(first);
    // Stops here when the first instalment is not found, since the positions below are counted
    // from it.
    ASSERT_GE(at, 0) << lines.join('\n').toStdString();
    // Eight instalment lines, then the turn repeats the header and the rule.
    EXPECT_TRUE(lines[at + 7].contains(" NF8 "));
    EXPECT_TRUE(lines[at + 8].startsWith("   FORNECEDOR"));
    EXPECT_EQ(lines[at + 9], rule);
    EXPECT_TRUE(lines[at + 10].contains(" NF9 "));
    EXPECT_TRUE(lines.last().contains(" NF12 "));
    // The paper is released for the turn and locked again; the copy ends released.
    const auto turn = script->calls.indexOf("printText(" + lines[at + 7] + "|1)");
    // The search starts from the eighth instalment's line, the last on the first side; the release
    // and the new lock must be the very next calls.
    EXPECT_EQ(script->calls.mid(turn + 1, 2), (QStringList{"lockDocument(0)", "lockDocument(1)"}));
    EXPECT_EQ(script->calls.last(), "lockDocument(0)");
}

}  // namespace
