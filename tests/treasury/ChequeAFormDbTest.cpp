// The one-off cheque: composed and printed, never written; its checks all
// told in turn.

#include "TreasuryFormFixture.h"

#include "platform/db/Connection.h"
#include "shell/CharEdit.h"
#include "shell/CurrencyEdit.h"
#include "shell/Data.h"
#include "treasury/ChequeTexts.h"
#include "treasury/chequeA.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

using namespace vkd::test;
namespace texts = vkd::treasury::texts;

// Runs the form against global settings that belong to the whole process, so they are saved,
// replaced and put back around each test.
class ChequeAForm : public TreasuryFormTest {
protected:
    void SetUp() override {
        TreasuryFormTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("UPDATE CTBPARA2 SET G_MOS = 'REAL', G_MOP = 'REAIS', C_NOR = 'C' WHERE C_COD = '001'");
        // Exclusive to another company: the one-off cheque does not mind.
        exec("UPDATE VKDBANCO SET B_NB = '237', B_LY = '3', B_CI = 'NITEROI' WHERE B_CO = '237'");
        // The order here is the order of the indexes in TearDown; change both together.
        saved_ = {pasta_sistema, rota_impressao, tipo_impressora.str(), usuario_atual.str(), imprimir_cheque.str()};
        pasta_sistema = folder.path();
        // The printer route is an ordinary file in the temporary folder, which printed() reads
        // back.
        rota_impressao = folder.filePath("impressora");
        tipo_impressora = "1";
        usuario_atual = "TESTE";
        imprimir_cheque = "S";
        // Built only now, so that whatever it reads from the settings finds the test's values.
        form = std::make_unique<TT_chequeA>();
        showActive(*form);
    }
    void TearDown() override {
        // The form goes first, while the settings it was built under still stand.
        form.reset();
        // Empty when SetUp returned early: nothing was replaced then, and indexing the list would
        // be out of range.
        if (!saved_.isEmpty()) {
            pasta_sistema = saved_[0];
            rota_impressao = saved_[1];
            tipo_impressora = saved_[2];
            usuario_atual = saved_[3];
            imprimir_cheque = saved_[4];
        }
        TreasuryFormTest::TearDown();
    }
    // A missing file gives empty bytes, so "nothing printed" and "no file" look the same to the
    // tests.
    QByteArray printed() const {
        QFile route(rota_impressao);
        return route.open(QIODevice::ReadOnly) ? route.readAll() : QByteArray();
    }

    QTemporaryDir folder;
    QStringList saved_;
    std::unique_ptr<TT_chequeA> form;
};

TEST_F(ChequeAForm, AnEmptyChequeTellsItsThreeChecksInTurnAndTouchesNothing) {
    // Counting statements also catches a mere read, which row counts would miss.
    const auto before = db().statementsRun();
    click(form->Incluir);
    EXPECT_EQ(messages->texts(),
              (QStringList{texts::informeCodigoBanco, texts::informeNumeroCheque, texts::informeValorCheque}));
    // Although all three checks speak, the focus goes to the first field at fault.
    EXPECT_EQ(QApplication::focusWidget(), form->Ecodi);
    EXPECT_EQ(db().statementsRun(), before);
    EXPECT_TRUE(messages->inputs().isEmpty());
    EXPECT_TRUE(printed().isEmpty());
}

TEST_F(ChequeAForm, TheSameNumberPrintsTwiceAndNothingIsWritten) {
    typeInto(form->Ecodi, "237");
    EXPECT_EQ(form->des_ban->text(), "BANCO DA OUTRA");
    EXPECT_EQ(form->lay->text(), "237");
    typeInto(form->ncheque, "15");
    typeInto(form->valor, "1234.5");
    EXPECT_EQ(QApplication::focusWidget(), form->emi);  // leaving the value without a date
    typeDate(form->emi, QDate(2024, 3, 5));
    typeInto(form->fav, "FULANO DE TAL");
    for (int time = 0; time < 2; ++time) {
        messages->clear();
        // The first print emptied value, date and payee, so the second round types them again;
        // bank and number are left as they stood.
        if (time == 1) {
            typeInto(form->valor, "1234.5");
            typeDate(form->emi, QDate(2024, 3, 5));
            typeInto(form->fav, "FULANO DE TAL");
        }
        // Queued before the click, because the form asks for this input while the click is being
        // handled.
        messages->answerInput(QStringLiteral("0"));
        click(form->Incluir);
        EXPECT_EQ(messages->texts().value(0), kConfirmInclude);
        // The printout opens with byte 0x12 and 53 spaces, then the typed 1234.5 with thousands
        // separator and two decimals.
        EXPECT_TRUE(printed().startsWith("\x12" + QByteArray(53, ' ') + "**1,234.50**\r\n")) << printed().left(80).toStdString();
        EXPECT_TRUE(printed().contains("FULANO DE TAL"));
        // "&Limpar": bank and number stay, the cheque is emptied.
        EXPECT_EQ(form->ncheque->text(), "000015");
        EXPECT_EQ(form->Ecodi->text(), "237");
        EXPECT_TRUE(form->valor->Value().isZero());
        EXPECT_TRUE(form->fav->text().isEmpty());
        // Without this the next check could read the previous round's printout and pass on it.
        QFile::remove(rota_impressao);
    }
    EXPECT_EQ(countRows("VKDCHEQU"), 0);
    EXPECT_EQ(countRows("VKDCAIXA"), 0);

    // With printing switched off in the configuration, nothing is printed.
    imprimir_cheque = "N";
    // No payee this time: it isn't among the three checks of the empty cheque.
    typeInto(form->valor, "10");
    typeDate(form->emi, QDate(2024, 3, 5));
    click(form->Incluir);
    EXPECT_TRUE(printed().isEmpty());
}

}  // namespace
