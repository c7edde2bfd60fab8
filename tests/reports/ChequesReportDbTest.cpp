/*
 * Runs the report of issued cheques from database row to finished output. A test inserts cheques
 * and instalments, fills the dialog, then compares the text file line by line or the preview box
 * by box. The fixture's line builders repeat the fixed-width layout on their own, so a shifted
 * column shows up as a difference. The rows go in before the report runs, and the bank must pass
 * bancoExit() before the dialog's buttons come on. A second fixture opens the same dialog over the
 * main window, where the look-up and the company list take part.
 */
#include "DocumentReportFixture.h"

#include "reports/R_cheque.h"
#include "shell/CharEdit.h"
#include "shell/Data.h"
#include "masterdata/LookupForm.h"
#include "masterdata/MasterdataForms.h"
#include "shell/MainWindowFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>
#include <gtest/gtest.h>

using namespace vkd::reports::test;

namespace {

// Values for one VKDCHEQU row. The defaults pass the usual selection, so a test names only what it
// wants to differ; the number has no default and must be given. Designated initialisers have to
// follow the order of these members, so moving one breaks the calls below.
struct Cheque {
    QString number;
    QDate date{2024, 3, 5};
    QString supplier = "A-0001";
    QString document = "NF 1";
    // Decimal text: money() converts it both for the insert and for the expected analytic line.
    const char* amount = "100.00";
    // A database value and not a string, so that a test can also store NULL. Only "1" is used here
    // as cancelled; "0" and NULL both leave the cheque in the listing.
    vkd::db::Value cancelled = QString("0");  // C_CA
    // "S" drops the cheque when the dialog's nao option is checked; otherwise it is listed like
    // the rest.
    QString reconciled = "N";                 // C_CO
    QString bank = "001";
    QString company = "001";
};

class ChequesReportDbTest : public DocumentReportTest {
protected:
    void SetUp() override {
        DocumentReportTest::SetUp();
        // A skip or fatal failure in the base set-up only returns from that function, so it has to
        // be tested here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // A second valid bank, so that dialog("002") passes the bank check and cheque 000104
        // belongs to a registered bank.
        vkd::schema::insertRow(db(), "VKDBANCO", {{"B_EM", "001"}, {"B_CO", "002"}, {"B_DE", "CAIXA ECONOMICA"}});
    }

    // C_FA is filled in every row yet appears in no expected line: the name printed beside the
    // supplier code comes from the supplier's registration and stays blank without one.
    void addCheque(const Cheque& c) {
        vkd::schema::insertRow(db(), "VKDCHEQU",
                               {{"C_EM", c.company},
                                {"C_BA", c.bank},
                                {"C_NU", c.number},
                                {"C_VA", money(c.amount)},
                                {"C_FA", "FAVORECIDO"},
                                {"C_DE", c.date},
                                {"C_FO", c.supplier},
                                {"C_ND", c.document},
                                {"C_BR", "  "},
                                {"C_CA", c.cancelled},
                                {"C_CO", c.reconciled},
                                {"C_CD", "0"},
                                {"C_DS", ""}});
    }

    // A cheque of each kind the selection tells apart, on bank 001 in March
    // unless said otherwise.
    void addTheRun() {
        // The plain case. With 000103 it makes up the default March listing: 1234.56 + 20.00 =
        // 1254.56.
        addCheque({.number = "000101", .date = {2024, 3, 5}, .amount = "1234.56"});
        // Cancelled, so its 10.00 must be missing from the lines and from the total.
        addCheque({.number = "000102", .date = {2024, 3, 6}, .supplier = "B-0002", .amount = "10.00",
                   .cancelled = QString("1")});
        // Three cases in one row: a NULL cancel flag, a supplier that is not registered, and a
        // document of 15 characters, which the text report cuts to the 10 of "RECIBO 123". Being
        // reconciled, it is also the row that the nao option removes.
        addCheque({.number = "000103", .date = {2024, 3, 6}, .supplier = "Z-0009", .document = "RECIBO 12345678",
                   .amount = "20.00", .cancelled = vkd::db::Value{}, .reconciled = "S"});
        // Another bank of the same company.
        addCheque({.number = "000104", .date = {2024, 3, 7}, .amount = "30.00", .bank = "002"});
        // The same bank code under another company; the selection has to compare both.
        addCheque({.number = "000105", .date = {2024, 3, 7}, .amount = "40.00", .company = "002"});
        // The day before the period opens, 2024 being a leap year.
        addCheque({.number = "000106", .date = {2024, 2, 29}, .amount = "50.00"});
    }

    // Gives back null when the dialog could not be opened, which is why callers assert on it
    // first. Setting the text moves no focus, so bancoExit() is called by hand to look the bank
    // up, fill in its name and enable the buttons.
    std::unique_ptr<Tvkd_cheque> dialog(const char* bank = "001") {
        auto d = open<Tvkd_cheque>("vkd_cheque");
        if (!d) return d;
        d->banco->setText(bank);
        d->bancoExit();
        d->dat1->setText("01/03/2024");
        d->dat2->setText("31/03/2024");
        return d;
    }

    QStringList header(int width, int n, const QString& heads) const {
        const QString title = "CHEQUES EMITIDOS - BANCO: 001 " + QString("BANCO DO BRASIL").leftJustified(30);
        return {"<CONDENSADO>",
                company() + QString(width - 56, u' ') + "TRALVIN SOFTWARE",
                QString("QUOVANTILA").leftJustified(width - 10) + today(),
                title.leftJustified(width - 8) + "Pag " + page(n),
                heads,
                QString(width, u'-')};
    }
    QStringList analyticHeader(int n = 1) const { return header(116, n, Tvkd_cheque::kAnalyticHeads); }
    QStringList summaryHeader(int n = 1) const { return header(75, n, Tvkd_cheque::kSummaryHeads); }

    // Positions count from 1. The date is printed twice, in columns 1 and 99. The amount has no
    // thousands separator and takes 10 places from column 75, ending in column 84, where the total
    // line, 74 blanks and 10 characters, ends as well.
    static QString analytic(const char* date, const QString& document, const QString& supplier, const QString& name,
                            const char* amount, const char* number) {
        return columns(116, {{1, date},
                             {13, document},
                             {25, supplier},
                             {33, name},
                             {75, money(amount).format(u"#0.00").rightJustified(10)},
                             {99, date},
                             {111, number}});
    }
    // The supplier list starts in column 21 and may take 40 characters, up to column 60. The
    // amount takes 12 from column 64 and so ends at the full width of 75.
    static QString summary(const char* date, const char* number, const QString& suppliers, const char* amount) {
        return columns(75, {{1, date}, {13, number}, {21, suppliers}, {64, amount12(amount)}});
    }
    // Needed because the parameter of summary() is itself called amount and hides the function of
    // that name.
    static QString amount12(const char* value) { return amount(value, 12); }

    // The document is copied out while the preview window is still open, since the window is only
    // at hand inside the callback. If no preview appears, the expectation fails and an empty
    // document comes back.
    vkd::report::Document preview(Tvkd_cheque& d) {
        d.tipo_imp->setCurrentIndex(0);
        vkd::report::Document doc;
        EXPECT_TRUE(whilePreview([&] { click(d.visualizar); },
                                 [&](vkd::report::PreviewWindow& p) { doc = p.document(); }));
        return doc;
    }
};

TEST_F(ChequesReportDbTest, AnalyticTextListsTheBanksChequesWithoutTheCancelled) {
    addTheRun();
    auto d = dialog();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), "Relatório dos Cheques Emitidos");
    EXPECT_EQ(d->des_ban->text(), "BANCO DO BRASIL");
    ASSERT_TRUE(d->visualizar->isEnabled());

    // A NULL cancel flag is no cancellation; an unregistered supplier leaves
    // its name blank.
    EXPECT_TRUE(sameFile(textReport(*d, "004"),
                         analyticHeader()
                             << analytic("05/03/2024", "NF 1", "A-0001", "AUTO PECAS SUL", "1234.56", "000101")
                             << analytic("06/03/2024", "RECIBO 123", "Z-0009", "", "20.00", "000103") << " "
                             << QString(74, u' ') + "  1,254.56"
                             << "\f"));
    EXPECT_TRUE(condensado);
}

// Leaves 000103 out of the listing and takes its 20.00 off the total, in the text report and in
// the preview alike.
TEST_F(ChequesReportDbTest, NotReconciledLeavesReconciledChequesOutOfLinesAndTotal) {
    addTheRun();
    auto d = dialog();
    ASSERT_TRUE(d);
    d->nao->setChecked(true);
    d->impressao->setChecked(false);
    QStringList expected = analyticHeader();
    // Clearing impressao changes this first marker only; the columns and the 116 character width
    // stay.
    expected[0] = "<NORMAL>";
    expected << analytic("05/03/2024", "NF 1", "A-0001", "AUTO PECAS SUL", "1234.56", "000101") << " "
             << QString(74, u' ') + "  1,234.56" << "\f";
    EXPECT_TRUE(sameFile(textReport(*d, "004"), expected));
    EXPECT_FALSE(condensado);

    const vkd::report::Document doc = preview(*d);
    EXPECT_EQ(texts(doc, "DetailBand1", "C_NU"), QStringList({"000101"}));
    EXPECT_EQ(texts(doc, "QRBand2", "valor"), QStringList({"1,234.56"}));
}

// The summary takes its suppliers from the instalments paid by a cheque, not from the cheque's own
// C_FO: 000103 is made out to Z-0009 but lists F-0003.
TEST_F(ChequesReportDbTest, SummaryListsTheSuppliersOfTheChequesInstalments) {
    addTheRun();
    // Typed out of order; the bordereau's instalment shares the cheque's
    // number and is not the cheque's.
    add({.supplier = "B-0002", .document = "NF 9", .cheque = "000101"});
    add({.supplier = "A-0001", .document = "NF 2", .cheque = "000101", .bordereau = QString("N")});
    add({.supplier = "A-0001", .document = "NF 1", .cheque = "000101"});
    add({.supplier = "F-0003", .document = "NF 5", .cheque = "000101", .bordereau = QString("S")});
    // Same cheque number on another bank, so it must not join the list of 000101.
    add({.supplier = "B-0002", .document = "NF 7", .bank = "002", .cheque = "000101"});
    // Each entry "F-0003 / " takes 9 characters, so six make 54. The text column holds 40: four
    // whole entries are 36, and "F-00" fills the rest.
    for (int i = 0; i < 6; ++i)
        add({.supplier = "F-0003", .document = QString("D%1").arg(i), .cheque = "000103"});
    auto d = dialog();
    ASSERT_TRUE(d);
    d->rel2->setChecked(true);
    EXPECT_TRUE(sameFile(textReport(*d, "004"),
                         summaryHeader() << summary("05/03/2024", "000101", "A-0001 / A-0001 / B-0002 / ", "1234.56")
                                         << summary("06/03/2024", "000103",
                                                    "F-0003 / F-0003 / F-0003 / F-0003 / F-00", "20.00")
                                         << " " << QString(63, u' ') + amount12("1254.56") << "\f"));

    const vkd::report::Document doc = preview(*d);
    // Not cut to 40 here; the label's width is the only bound.
    const QStringList fornec = texts(doc, "DetailBand1", "fornec");
    ASSERT_EQ(fornec.size(), 2);
    EXPECT_EQ(fornec[0], " A-0001 / A-0001 / B-0002 / ");
    // Only the start is compared, as the list runs on past the cut of the text report.
    EXPECT_TRUE(fornec[1].startsWith(" F-0003 / F-0003 / F-0003 / F-0003 / F-00")) << fornec[1].toStdString();
    EXPECT_EQ(texts(doc, "DetailBand1", "pag1"), QStringList({" ", " "}));
}

// The preview names the supplier of the cheque's first instalment. A-0001 would sort first, but
// its instalment is in a bordereau and does not count, which leaves B-0002, BRASIL COMBUSTIVEIS.
// Cheque 000103 has no instalment and shows a blank.
TEST_F(ChequesReportDbTest, GraphicAnalyticShowsTheFirstInstalmentsSupplier) {
    addTheRun();
    add({.supplier = "B-0002", .document = "NF 9", .cheque = "000101"});
    add({.supplier = "A-0001", .document = "NF 8", .cheque = "000101", .bordereau = QString("S")});
    auto d = dialog();
    ASSERT_TRUE(d);
    const vkd::report::Document doc = preview(*d);
    EXPECT_EQ(doc.title, "Cheques Emitidos");
    ASSERT_EQ(doc.pages.size(), 1u);
    const auto head = doc.pages[0].bandsNamed("cabecalho");
    ASSERT_EQ(head.size(), 1u);
    EXPECT_EQ(head[0]->text("subtitulo"), "CHEQUES EMITIDOS - BANCO");
    EXPECT_EQ(head[0]->text("banco"), "001  BANCO DO BRASIL");
    EXPECT_EQ(head[0]->text("QRLabel1"), "Tralvin Software");
    EXPECT_EQ(texts(doc, "DetailBand1", "C_NU"), QStringList({"000101", "000103"}));
    EXPECT_EQ(texts(doc, "DetailBand1", "C_DE"), QStringList({"05/03/2024", "06/03/2024"}));
    EXPECT_EQ(texts(doc, "DetailBand1", "fornec"), QStringList({"BRASIL COMBUSTIVEIS", " "}));
    EXPECT_EQ(texts(doc, "DetailBand1", "vlr1"), QStringList({"1,234.56", "20.00"}));
    EXPECT_EQ(texts(doc, "DetailBand1", "pag1"), QStringList({"05/03/2024", "06/03/2024"}));
    EXPECT_EQ(texts(doc, "DetailBand1", "ven1"), QStringList({" ", " "}));
    EXPECT_EQ(texts(doc, "QRBand2", "valor"), QStringList({"1,254.56"}));
}

// The only cheque on bank 002 is dated 7 March, before the period begins, so nothing is selected.
// The header, the blank line and a total of zero are still written.
TEST_F(ChequesReportDbTest, EmptyPeriodGivesTheHeaderAndAZeroTotal) {
    addTheRun();
    auto d = dialog("002");
    ASSERT_TRUE(d);
    d->dat1->setText("01/04/2024");
    // An empty date leaves that end of the period open.
    d->dat2->setText(TDataEdit::kEmptyText);
    d->rel2->setChecked(true);
    QStringList expected = summaryHeader();
    expected[3] = ("CHEQUES EMITIDOS - BANCO: 002 " + QString("CAIXA ECONOMICA").leftJustified(30)).leftJustified(67) +
                  "Pag 0001";
    EXPECT_TRUE(sameFile(textReport(*d, "004"), expected << " " << QString(63, u' ') + amount12("0") << "\f"));
}

// A page holds 6 header lines and 52 cheques, indices 0 to 57. The form feed is therefore entry
// 58, and the second header takes entries 59 to 64.
TEST_F(ChequesReportDbTest, FiftyThirdChequeStartsPageTwo) {
    // The day 1 + i % 28 runs from 1 to 28, so each date is valid; the numbers are padded to six
    // digits, 000001 to 000053.
    for (int i = 1; i <= 53; ++i)
        addCheque({.number = QString("%1").arg(i, 6, 10, QLatin1Char('0')), .date = {2024, 3, 1 + i % 28}});
    auto d = dialog();
    ASSERT_TRUE(d);
    d->dat1->setText(TDataEdit::kEmptyText);
    d->dat2->setText(TDataEdit::kEmptyText);
    const QStringList lines = vkd::decodeText(textReport(*d, "004")).split("\r\n");
    ASSERT_GT(lines.size(), 6 + 52 + 7);
    EXPECT_EQ(lines[6 + 52], "\f");
    EXPECT_EQ(lines.mid(6 + 53, 6), analyticHeader(2));
    EXPECT_EQ(d->pagi->text(), "Imprimindo Página:     2");
}

// The page check runs for each cheque read, before the reconciled ones are dropped. The 53rd thus
// opens page 2 without printing a line, and that page holds only the header, the blank line and
// the total.
TEST_F(ChequesReportDbTest, AChequeLeftOutStillRunsThePageCheck) {
    // 52 lines fill the first page; the 53rd cheque is reconciled and left out.
    for (int i = 1; i <= 53; ++i)
        addCheque({.number = QString("%1").arg(i, 6, 10, QLatin1Char('0')), .reconciled = i == 53 ? "S" : "N"});
    auto d = dialog();
    ASSERT_TRUE(d);
    d->nao->setChecked(true);
    const QStringList lines = vkd::decodeText(textReport(*d, "004")).split("\r\n");
    ASSERT_GT(lines.size(), 6 + 52 + 6);
    EXPECT_EQ(lines[6 + 52], "\f");
    EXPECT_EQ(lines.mid(6 + 53, 6), analyticHeader(2));
    EXPECT_EQ(lines[6 + 53 + 6], " ");
    EXPECT_FALSE(lines.join(u'\n').contains("000053"));
}

TEST_F(ChequesReportDbTest, UnknownBankWarnsAndKeepsTheButtonsOff) {
    auto d = open<Tvkd_cheque>("vkd_cheque");
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->visualizar->isEnabled());
    EXPECT_FALSE(d->imprimir->isEnabled());
    // Bank 007 exists, but for company 002 only, so for company 001 it counts as not found.
    vkd::schema::insertRow(db(), "VKDBANCO", {{"B_EM", "002"}, {"B_CO", "007"}, {"B_DE", "SO DA OUTRA"}});
    d->banco->setText("007");
    d->bancoExit();
    EXPECT_TRUE(messages.saw("Atenção !  Banco não encontrado"));
    EXPECT_EQ(d->banco->text(), "");
    EXPECT_EQ(d->des_ban->text(), "");
    EXPECT_FALSE(d->visualizar->isEnabled());

    // A valid bank is enough to enable both buttons; no date has been set yet.
    d->banco->setText("001");
    d->bancoExit();
    EXPECT_TRUE(d->visualizar->isEnabled());
    EXPECT_TRUE(d->imprimir->isEnabled());
    // Closing forgets the bank and the period; the options stay.
    d->nao->setChecked(true);
    d->rel2->setChecked(true);
    d->dat1->setText("01/03/2024");
    d->cancelarClick();
    EXPECT_EQ(d->banco->text(), "");
    EXPECT_EQ(d->dat1->text(), TDataEdit::kEmptyText);
    EXPECT_FALSE(d->visualizar->isEnabled());
    EXPECT_TRUE(d->nao->isChecked());
    EXPECT_TRUE(d->rel2->isChecked());
}

// The bank look-up by F2 and the company switch, over the real main window.
class ChequeDialogOverTheMenu : public vkd::test::MainWindowTest {
protected:
    // Keeps the forms of the base and adds the masterdata ones, which the F2 look-up needs.
    void registerForms() override {
        MainWindowTest::registerForms();
        registerMasterdataForms();
    }
};

TEST_F(ChequeDialogOverTheMenu, LookupFillsTheBankAndASwitchForgetsIt) {
    logIn("1", "operador", "ope123");  // OPERADOR may enter 001 and 002
    ASSERT_TRUE(window->loggedIn());
    Tvkd_cheque d;
    d.show();
    ASSERT_TRUE(vkd::test::activate(&d));
    vkd::ui::returnFocus(d.banco);
    QString chosen;
    // F2 opens a modal window and does not return until it closes, so the window has to be
    // operated from the callback. An ASSERT in there leaves only the lambda; chosen then stays
    // empty and stops the test further down.
    ASSERT_TRUE(whileModal([&] { QTest::keyClick(d.banco, Qt::Key_F2); },
                           [&](QWidget* w) {
                               auto* lookup = qobject_cast<vkd::masterdata::LookupForm*>(w);
                               ASSERT_TRUE(lookup);
                               EXPECT_EQ(origem_consulta, "P");
                               ASSERT_GE(lookup->model().rows(), 1);
                               lookup->DBGrid1->selectRow(0);
                               // Read before the button is clicked, because that click ends the
                               // look-up.
                               chosen = lookup->model().cellText(0, 0);
                               QTest::mouseClick(lookup->BitBtn1, Qt::LeftButton);
                           }));
    ASSERT_FALSE(chosen.isEmpty());
    EXPECT_EQ(d.banco->text(), chosen);
    EXPECT_FALSE(d.des_ban->text().isEmpty());
    EXPECT_TRUE(d.visualizar->isEnabled());
    // Lets pending events run, so that a queued change of focus has taken effect before it is
    // checked.
    QApplication::processEvents();
    EXPECT_EQ(d.focusWidget(), d.dat1);

    d.dat1->setText("01/03/2024");
    for (int i = 0; i < d.todas_as_empresas->count(); ++i)
        if (d.todas_as_empresas->itemText(i).startsWith("002")) {
            d.todas_as_empresas->setCurrentIndex(i);
            // Qt emits activated() for a user's choice but not for setCurrentIndex(), so the
            // signal is sent by hand.
            emit d.todas_as_empresas->activated(i);
        }
    // Also catches a list without company 002, in which case the loop would have switched nothing.
    ASSERT_EQ(empresa_atual, "002");
    EXPECT_EQ(d.banco->text(), "");
    EXPECT_EQ(d.des_ban->text(), "");
    EXPECT_EQ(d.dat1->text(), TDataEdit::kEmptyText);
    EXPECT_FALSE(d.visualizar->isEnabled());
    EXPECT_FALSE(d.imprimir->isEnabled());
}

}  // namespace
