// The payment receipt: its dialog's bank checks and buttons, one receipt per
// paid instalment of the bank and period, the net total, both orders, and
// the receipts on paper.

#include "DocumentReportFixture.h"

#include "platform/report/Printing.h"
#include "platform/ui/ExitRule.h"
#include "reports/u_comprovante.h"
#include "reports/uqr_comprovante.h"
#include "shell/CharEdit.h"
#include "shell/Data.h"

#include <QCheckBox>
#include <QProcess>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace vkd::reports::test;

namespace {

// Fills the receipt dialog by key strokes, so that each field's own exit handling runs, and builds
// the report from the dialog's current state.
class PaymentReceipt : public DocumentReportTest {
protected:
    void SetUp() override {
        DocumentReportTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Gives bank 001 a branch and an account with recognisable values: the dialog shows B_NA
        // in its na field, and the receipt prints B_CC.
        exec("UPDATE VKDBANCO SET B_NB = '001', B_NA = '1234', B_CC = '55667-8' WHERE B_EM = '001' AND B_CO = '001'");
        // The same code registered under another company, and a bank of
        // company 002 only.
        vkd::schema::insertRow(db(), "VKDBANCO", {{"B_EM", "002"}, {"B_CO", "001"}, {"B_DE", "BANCO DO BRASIL 2"}});
        // Bank 237 is registered under company 001, yet its B_CTB2 names company 002, so the
        // dialog finds it and then refuses it. That is a different path from a code that does not
        // exist.
        vkd::schema::insertRow(db(), "VKDBANCO",
                               {{"B_EM", "001"}, {"B_CO", "237"}, {"B_DE", "BANCO DA OUTRA"}, {"B_CTB2", "002"}});
    }

    // The closing Tab makes the field lose the focus, which sets off its check; text without the
    // Tab would leave the buttons as they were.
    static void typeInto(QWidget* field, const QString& text) {
        vkd::ui::returnFocus(field);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
    }
    // The dates are typed as eight digits, without the slashes.
    std::unique_ptr<Tcpd_comprovante> dialog(const char* bank = "001") {
        auto d = open<Tcpd_comprovante>("cpd_comprovante");
        typeInto(d->banco, bank);
        typeInto(d->dat1, "01032024");
        typeInto(d->dat2, "31032024");
        return d;
    }
    // Builds a new report on each call, so a change of order or period made in between is picked
    // up. This overload hides the base class's run(), hence the qualified call.
    vkd::report::Document run(Tcpd_comprovante& d) {
        Tqr_comprovante report(d);
        return DocumentReportTest::run(report.Relat);
    }
};

TEST_F(PaymentReceipt, TheTotalIsTheInstalmentsNetValue) {
    // Additions raise the value, discounts and advances lower it: 1000.00 + 50.00 - 20.00 - 30.00
    // = 1,000.00.
    add({.supplier = "A-0001", .document = "NF1", .paid = {2024, 3, 12}, .value = "1000.00", .additions = "50.00",
         .discounts = "20.00", .advances = "30.00"});
    auto d = dialog();
    EXPECT_EQ(d->de->text(), "BANCO DO BRASIL");
    EXPECT_EQ(d->na->text(), "1234");
    const vkd::report::Document doc = run(*d);
    EXPECT_EQ(texts(doc, "detalhes", "total"), QStringList{"1,000.00"});
    EXPECT_EQ(texts(doc, "detalhes", "D_JUR"), QStringList{"50.00"});
    EXPECT_EQ(texts(doc, "detalhes", "D_DSC"), QStringList{"20.00"});
    // The box D_MUL carries the advances.
    EXPECT_EQ(texts(doc, "detalhes", "D_MUL"), QStringList{"30.00"});
    EXPECT_EQ(texts(doc, "detalhes", "F_NO"), QStringList{"AUTO PECAS SUL"});
    EXPECT_EQ(texts(doc, "detalhes", "H_DE"), QStringList{"NOTA FISCAL"});
    EXPECT_EQ(texts(doc, "detalhes", "B_CC"), QStringList{"55667-8"});
    EXPECT_EQ(texts(doc, "detalhes", "D_PAG"), QStringList{"12/03/2024"});
    EXPECT_EQ(texts(doc, "detalhes", "empresa"), QStringList{"VIAÇÃO DEMONSTRAÇÃO LTDA"});

    // One file per backend: both runs of the test go at once and read it back.
    const QString path =
        QDir(outputDir()).filePath(QStringLiteral("comprovante-%1.pdf").arg(qEnvironmentVariable("VKD_TEST_DB")));
    vkd::report::savePdf(doc, path);
    // Reads the PDF back as text through the external pdftotext, which must be installed: if it
    // cannot start, waitForFinished() returns false and the test stops. The final "-" sends the
    // text to standard output.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("COMPROVANTE DE PAGAMENTO"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1,000.00")));
    EXPECT_TRUE(text.contains(QStringLiteral("Autenticação")));
}

// Three instalments qualify, two of them paid on the first and last day of the period, which both
// belong to it. Their due dates run against the order of names, and the payment dates match
// neither, so each expected sequence can come from one sort key only.
TEST_F(PaymentReceipt, OneReceiptPerPaidInstalmentOfTheBankAndPeriod) {
    add({.supplier = "B-0002", .document = "B1", .due = {2024, 3, 1}, .paid = {2024, 3, 5}});
    add({.supplier = "A-0001", .document = "A2", .due = {2024, 3, 3}, .paid = {2024, 3, 31}});
    add({.supplier = "A-0001", .document = "A1", .due = {2024, 3, 9}, .paid = {2024, 3, 1}});
    add({.supplier = "A-0001", .document = "OPEN"});                                     // not paid
    add({.supplier = "A-0001", .document = "APR", .paid = {2024, 4, 1}});               // outside the period
    add({.supplier = "A-0001", .document = "OTHER", .bank = "237", .paid = {2024, 3, 5}});  // another bank
    auto d = dialog();
    // By supplier (the default): name, then document.
    EXPECT_EQ(texts(run(*d), "detalhes", "D_DOC"), (QStringList{"A1", "A2", "B1"}));
    // Switches to the order by due date: B1 on 1 March, A2 on the 3rd, A1 on the 9th.
    d->ordem1->click();
    EXPECT_EQ(texts(run(*d), "detalhes", "D_DOC"), (QStringList{"B1", "A2", "A1"}));
    // Two to a sheet.
    EXPECT_EQ(run(*d).pages.size(), 2u);
}

TEST_F(PaymentReceipt, TheBankIsCheckedAndTheButtonsWaitForBankAndDates) {
    auto d = open<Tcpd_comprovante>("cpd_comprovante");
    EXPECT_FALSE(d->impressao->isEnabled());
    EXPECT_FALSE(d->tipo_imp->isEnabled());
    EXPECT_FALSE(d->consolidar->isEnabled());
    EXPECT_TRUE(d->ordem2->isChecked());
    EXPECT_FALSE(d->visualizar->isEnabled());
    typeInto(d->banco, "001");
    typeInto(d->dat1, "01032024");
    // Bank and first date alone are not enough; the last date is still empty.
    EXPECT_FALSE(d->imprimir->isEnabled());
    typeInto(d->dat2, "31032024");
    EXPECT_TRUE(d->imprimir->isEnabled());
    EXPECT_TRUE(d->visualizar->isEnabled());

    // The refusal clears the code and the bank's name, and the buttons go off although both dates
    // are still filled in.
    typeInto(d->banco, "237");
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Banco exclusivo para a Empresa 002")});
    EXPECT_TRUE(d->banco->text().isEmpty());
    EXPECT_TRUE(d->de->text().isEmpty());
    EXPECT_FALSE(d->imprimir->isEnabled());

    // Without this the list would still hold the previous message and the exact comparison would
    // fail.
    messages.clear();
    typeInto(d->banco, "999");
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Atenção !  Banco não encontrado")});
    EXPECT_FALSE(d->visualizar->isEnabled());
}

}  // namespace
