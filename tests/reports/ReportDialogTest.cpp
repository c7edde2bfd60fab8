/*
 * Tests the frame shared by the report dialogs without a database: its captions and window flags,
 * the choice between graphic and text output, the masks taken over on activation, the page counter
 * and the completion of supplier codes. SampleDialog records which output was called with which
 * destination, so the button tests need no printer or preview. The masks are globals that the
 * dialog reads when it is activated, so a test sets them before showing its dialog.
 */
#include "SampleDialog.h"
#include "platform/report/Report.h"
#include "platform/ui/FormFixture.h"
#include "shell/Generic.h"
#include "support/ScriptedMessages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

using namespace vkd::reports;
using namespace vkd::reports::test;

namespace {

class ReportDialogTest : public ::testing::Test {
protected:
    // A QApplication must exist before the first widget is constructed, and one serves the whole
    // suite.
    static void SetUpTestSuite() { vkd::test::application(); }
    void SetUp() override {
        // Set again before each test, because some tests change these globals and would otherwise
        // pass their masks on to the next.
        mascara_fornecedor = ">c-9999;1; ";
        mascara_conta = "9999";
    }

    // Shown and active, so that activation has run.
    static bool showActive(QWidget* w) {
        w->show();
        return vkd::test::activate(w);
    }
    static void typeAndLeave(QWidget* field, const QString& text) {
        // The field needs the focus before the keys arrive; the Tab at the end moves the focus
        // away, which is what triggers the completion.
        vkd::ui::returnFocus(field);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
    }

    vkd::test::ScriptedMessages messages;
};

TEST_F(ReportDialogTest, OutputOptionsAndButtonsOfTheFrame) {
    SampleDialog d;
    EXPECT_EQ(d.windowTitle(), "Emissão de Teste");
    EXPECT_EQ(d.tipo_imp->count(), 2);
    EXPECT_EQ(d.tipo_imp->itemText(0), "Impressão Gráfica");
    EXPECT_EQ(d.tipo_imp->itemText(1), "Impressão Texto");
    EXPECT_EQ(d.tipo_imp->currentIndex(), 0);
    EXPECT_TRUE(d.tipo_imp->isEnabled());
    EXPECT_EQ(d.impressao->text(), "Impressão Condensada");
    EXPECT_TRUE(d.impressao->isChecked());
    EXPECT_EQ(d.consolidar->text(), "Consolidar Empresas");
    EXPECT_FALSE(d.consolidar->isEnabled());
    EXPECT_EQ(d.pagi->text(), "Imprimindo Página:     0");
    EXPECT_EQ(d.visualizar->text(), "&Visualizar");
    EXPECT_EQ(d.imprimir->text(), "&Imprimir");
    EXPECT_EQ(d.cancelar->text(), "&Cancelar");
    EXPECT_FALSE(d.todas_as_empresas->focusPolicy() & Qt::TabFocus);

    SampleDialog textOnly(ReportDialog::Paths::TextOnly);
    // With a single path the list is set to that path and disabled, so its index can still be used
    // to choose the output.
    EXPECT_EQ(textOnly.tipo_imp->currentIndex(), 1);
    EXPECT_FALSE(textOnly.tipo_imp->isEnabled());
    SampleDialog graphicOnly(ReportDialog::Paths::GraphicOnly);
    EXPECT_EQ(graphicOnly.tipo_imp->currentIndex(), 0);
    EXPECT_FALSE(graphicOnly.tipo_imp->isEnabled());
}

TEST_F(ReportDialogTest, TheFrameIsADialogWindowOnTopWithoutHelp) {
    SampleDialog d;
    const Qt::WindowFlags flags = d.windowFlags();
    // The type is masked out and compared whole, because Qt's window types share bits and testing
    // for the Dialog bits alone would also accept other types.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
    for (const Qt::WindowType hint : {Qt::WindowStaysOnTopHint, Qt::WindowTitleHint, Qt::WindowSystemMenuHint,
                                      Qt::WindowCloseButtonHint})
        EXPECT_TRUE(flags.testFlag(hint)) << hint;
    for (const Qt::WindowType hint : {Qt::WindowContextHelpButtonHint, Qt::WindowMinMaxButtonsHint,
                                      Qt::CustomizeWindowHint, Qt::FramelessWindowHint})
        EXPECT_FALSE(flags.testFlag(hint)) << hint;
    // Shown, the window carries the same.
    ASSERT_TRUE(showActive(&d));
    EXPECT_EQ(d.windowFlags(), flags);
    // The native window exists only once the dialog has been shown; its flags are checked
    // separately from those of the widget.
    ASSERT_TRUE(d.windowHandle());
    EXPECT_TRUE(d.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(ReportDialogTest, ButtonsDispatchByPathAndSender) {
    SampleDialog d;
    ASSERT_TRUE(showActive(&d));
    QTest::mouseClick(d.visualizar, Qt::LeftButton);
    QTest::mouseClick(d.imprimir, Qt::LeftButton);
    d.tipo_imp->setCurrentIndex(1);
    QTest::mouseClick(d.visualizar, Qt::LeftButton);
    QTest::mouseClick(d.imprimir, Qt::LeftButton);
    // The index of tipo_imp picks the path, 0 graphic and 1 text, and the button clicked picks the
    // destination, so the four clicks cover each pair once, in this order.
    const std::vector<std::pair<char, Destination>> expected = {{'G', Destination::Preview},
                                                                {'G', Destination::Printer},
                                                                {'T', Destination::Preview},
                                                                {'T', Destination::Printer}};
    EXPECT_EQ(d.outputs, expected);
    QTest::mouseClick(d.cancelar, Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
}

TEST_F(ReportDialogTest, ActivationTakesTheMasksOfTheLogIn) {
    mascara_fornecedor = "999999;1; ";
    mascara_conta = "99999";
    SampleDialog d;
    // Puts a page number in the label first, so that the 0 expected after activation proves a
    // reset and not just the initial text.
    d.showPage(7);
    ASSERT_TRUE(showActive(&d));
    EXPECT_EQ(d.fornec1->editMask(), "999999;1; ");
    // The account edit takes its length from the mask: 99999 gives 5, where the fixture's 9999
    // would give 4.
    EXPECT_EQ(d.con1->MaxLength(), 5);
    EXPECT_EQ(d.pagi->text(), "Imprimindo Página:     0");
    d.showPage(12);
    EXPECT_EQ(d.pagi->text(), "Imprimindo Página:     12");
}

// A graphic report shows its sheets in pagi as it is laid out, the first at
// once (later ones some ten times a second), as a text report shows the
// pages it writes.
TEST_F(ReportDialogTest, AGraphicReportShowsItsSheetsAsTheyAreLaidOut) {
    class Listing : public SampleDialog {
    public:
        QStringList shownAtDetails;

    protected:
        void graphicOutput(Destination d) override {
            vkd::report::Report r(QStringLiteral("Listagem"));
            vkd::report::Band& detail = r.addBand(vkd::report::BandKind::Detail, 100, QStringLiteral("det"));
            // Runs as each detail band is laid out, so the list holds what the label said at that
            // moment and not its final text.
            detail.beforePrint = [this](vkd::report::BandEvent&) { shownAtDetails << pagi->text(); };
            std::vector<vkd::report::Row> rows(5);
            r.setRows(rows);
            present(r, d);
        }
    } d;
    // Has to be alive before the button is handled, since it collects the document that present()
    // puts out.
    vkd::reports::OutputCapture capture;
    EXPECT_EQ(d.pagi->text(), "Imprimindo Página:     0");
    d.ButtonClick(d.visualizar);
    ASSERT_EQ(capture.documents.size(), 1u);
    EXPECT_GE(capture.documents.front().pages.size(), 2u);
    ASSERT_FALSE(d.shownAtDetails.isEmpty());
    // Only the first text is exact; the later ones depend on how much time the layout takes.
    EXPECT_EQ(d.shownAtDetails.front(), "Imprimindo Página:     1");
}

TEST(SupplierCompletionTest, CompletesUnderTheTwoKnownMasks) {
    struct Case {
        const char* text;
        const char* mask;
        const char* completed;
    };
    // The unfilled places of a mask arrive as blanks. Under the first mask the letter stays and
    // the digits are padded to four, so F-12 becomes F-0012; under the second, 123 is padded to
    // six digits, 000123. A blank field stays blank, and under another mask the text is returned
    // as it came.
    const Case cases[] = {
        {"F-12  ", ">c-9999;1; ", "F-0012"}, {"F-1   ", ">c-9999;1; ", "F-0001"}, {"A-0001", ">c-9999;1; ", "A-0001"},
        {"123   ", "999999;1; ", "000123"},  {" -    ", ">c-9999;1; ", " -    "}, {"      ", "999999;1; ", "      "},
        {"AB12", "CCCCCC;1; ", "AB12"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReportDialog::completeSupplierCode(c.text, c.mask), QString::fromLatin1(c.completed))
            << c.text << " " << c.mask;
}

TEST_F(ReportDialogTest, SupplierCodeIsCompletedWhenLeft) {
    SampleDialog d;
    ASSERT_TRUE(showActive(&d));
    // The mask turns the f into a capital and supplies the dash, so three keys are enough for
    // F-0012.
    typeAndLeave(d.fornec1, "f12");
    EXPECT_EQ(d.fornec1->text(), "F-0012");

    mascara_fornecedor = "999999;1; ";
    // A second dialog is needed because the mask is taken over on activation and `d` was activated
    // under the old one.
    SampleDialog six;
    ASSERT_TRUE(showActive(&six));
    typeAndLeave(six.fornec2, "123");
    EXPECT_EQ(six.fornec2->text(), "000123");
}

}  // namespace
