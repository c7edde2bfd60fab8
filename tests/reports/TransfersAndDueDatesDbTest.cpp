/*
 * Checks two reports over a period of dates, one of transfers between banks and one that sums
 * instalments by due date. Rows are inserted, a dialog is opened and given its dates, and the
 * preview's document is copied so that its bands can be compared as lists of texts. Dates are
 * either typed, to exercise the rule that runs when a field is left, or set directly, followed by
 * a call to dat1Exit() where the buttons still have to be enabled. Company codes are globals, so a
 * test that changes them does so before it opens the dialog.
 */
#include "DocumentReportFixture.h"

#include "platform/ui/ExitRule.h"
#include "platform/ui/MaskedEdit.h"
#include "reports/R_resumo_por_venc.h"
#include "reports/R_transferencias.h"
#include "shell/CharEdit.h"
#include "shell/Data.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace vkd::reports::test;

namespace {

// Gives both reports the same way to enter a date and to capture a preview.
class PeriodReportTest : public DocumentReportTest {
protected:
    // Types into a date edit and leaves it with Tab, as the user does.
    static void typeDate(TDataEdit* field, const QString& text) {
        vkd::ui::returnFocus(field);
        // Selecting the old content first makes the typed digits replace it. The digits come
        // without slashes: "01032024" is expected to read "01/03/2024" afterwards.
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
    }

    template <class Dialog>
    vkd::report::Document preview(Dialog& d) {
        vkd::report::Document doc;
        // EXPECT is used because an ASSERT cannot return from a function that yields a value. If
        // no preview appears, the caller gets a document without pages. The document is copied
        // while the window is open, so the bands can be read after it has closed.
        EXPECT_TRUE(whilePreview([&] { click(d.visualizar); },
                                 [&](vkd::report::PreviewWindow& p) { doc = p.document(); }));
        return doc;
    }
};

class TransfersReportDbTest : public PeriodReportTest {
protected:
    // The receiving bank comes before the sending one in the arguments. It goes to T_BAD and is
    // printed as des1, while the sender goes to T_BAS and is printed as des2.
    void transfer(const char* company, QDate date, const char* document, const char* to, const char* from,
                  const char* value) {
        vkd::schema::insertRow(db(), "VKDTRANS",
                               {{"T_EMP", company},
                                {"T_DAT", date},
                                {"T_BAD", to},
                                {"T_BAS", from},
                                {"T_DES", QString("TRANSF %1").arg(document)},
                                {"T_VAL", money(value)},
                                {"T_DOC", document},
                                {"T_INTEG", "N"}});
    }
};

TEST_F(TransfersReportDbTest, BothDatesAreNeededForTheButtons) {
    auto d = open<Tvkd_transferencias>("vkd_transferencias");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), "Emissão das Transferências entre Bancos");
    EXPECT_FALSE(d->tipo_imp->isEnabled());
    EXPECT_FALSE(d->visualizar->isEnabled());
    typeDate(d->dat1, "01032024");
    EXPECT_EQ(d->dat1->text(), "01/03/2024");
    // One date is not enough, so the buttons stay disabled until the second field has been filled
    // and left.
    EXPECT_FALSE(d->visualizar->isEnabled());
    typeDate(d->dat2, "31032024");
    EXPECT_TRUE(d->visualizar->isEnabled());
    EXPECT_TRUE(d->imprimir->isEnabled());
    // An emptied date stays empty when left, and takes the buttons away.
    vkd::ui::returnFocus(d->dat1);
    d->dat1->setText(TDataEdit::kEmptyText);
    QTest::keyClick(d->dat1, Qt::Key_Tab);
    EXPECT_EQ(d->dat1->text(), TDataEdit::kEmptyText);
    EXPECT_FALSE(d->visualizar->isEnabled());
    EXPECT_FALSE(d->imprimir->isEnabled());
}

TEST_F(TransfersReportDbTest, ListsThePeriodsTransfersWithTheirBanksNames) {
    vkd::schema::insertRow(db(), "VKDBANCO", {{"B_EM", "001"}, {"B_CO", "002"}, {"B_DE", "CAIXA ECONOMICA"}});
    // Bank 009 exists just for company 002, so the transfer of company 001 that names it has to
    // print without a bank name.
    vkd::schema::insertRow(db(), "VKDBANCO", {{"B_EM", "002"}, {"B_CO", "009"}, {"B_DE", "DE OUTRA EMPRESA"}});
    // Inserted before the transfer of the day before, so the expected order T1, T2, T3 shows that
    // the report sorts by date.
    transfer("001", {2024, 3, 6}, "T2", "001", "009", "1000.50");
    transfer("001", {2024, 3, 5}, "T1", "002", "001", "150.00");
    transfer("001", {2024, 3, 31}, "T3", "001", "002", "0.25");
    // T4 falls one day after the period and T5 belongs to another company. T1 and T3 lie on the
    // first and last day and are listed, so both limits are inclusive.
    transfer("001", {2024, 4, 1}, "T4", "001", "002", "9.00");
    transfer("002", {2024, 3, 5}, "T5", "001", "002", "7.00");
    auto d = open<Tvkd_transferencias>("vkd_transferencias");
    ASSERT_TRUE(d);
    d->dat1->setText("05/03/2024");
    d->dat2->setText("31/03/2024");
    // setText() does not count as leaving the field, so the exit handler is called by hand to
    // enable the buttons.
    d->dat1Exit();
    const vkd::report::Document doc = preview(*d);
    EXPECT_EQ(doc.title, "Transferências entre Bancos");
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_GT(doc.pages[0].sizeMm.width(), doc.pages[0].sizeMm.height()) << "landscape";
    const auto head = doc.pages[0].bandsNamed("cabecalho");
    ASSERT_EQ(head.size(), 1u);
    EXPECT_EQ(head[0]->text("subtitulo"), "Transferências entre Bancos no período de: 05/03/2024 a 31/03/2024");
    EXPECT_EQ(head[0]->text("empresa"), company().trimmed());
    EXPECT_EQ(head[0]->text("QRLabel3"), "Tralvin Software");
    EXPECT_EQ(texts(doc, "detalhes", "T_DOC"), QStringList({"T1", "T2", "T3"}));
    EXPECT_EQ(texts(doc, "detalhes", "T_DAT"), QStringList({"05/03/2024", "06/03/2024", "31/03/2024"}));
    EXPECT_EQ(texts(doc, "detalhes", "des1"), QStringList({"CAIXA ECONOMICA", "BANCO DO BRASIL", "BANCO DO BRASIL"}));
    // A bank of another registry company is not this one's: no name.
    EXPECT_EQ(texts(doc, "detalhes", "des2"), QStringList({"BANCO DO BRASIL", "", "CAIXA ECONOMICA"}));
    EXPECT_EQ(texts(doc, "detalhes", "T_VAL"), QStringList({"150.00", "1,000.50", "0.25"}));
    // 150.00 + 1,000.50 + 0.25; the 9.00 of T4 and the 7.00 of T5 are not in it.
    EXPECT_EQ(texts(doc, "QRBand2", "t1"), QStringList({"1,150.75"}));
}

TEST_F(TransfersReportDbTest, EmptyPeriodPrintsTheHeadersAndAZeroTotal) {
    transfer("001", {2024, 3, 5}, "T1", "002", "001", "150.00");
    auto d = open<Tvkd_transferencias>("vkd_transferencias");
    ASSERT_TRUE(d);
    d->dat1->setText("01/02/2024");
    // 2024 is a leap year, so this is a valid last day. The one transfer is in March and stays
    // outside the period.
    d->dat2->setText("29/02/2024");
    d->dat1Exit();
    const vkd::report::Document doc = preview(*d);
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(doc.pages[0].bandsNamed("cabecalho").size(), 1u);
    EXPECT_TRUE(doc.pages[0].bandsNamed("detalhes").empty());
    EXPECT_EQ(texts(doc, "QRBand2", "t1"), QStringList({"0.00"}));
    EXPECT_EQ(texts(doc, "QRBand2", "QRLabel_total"), QStringList({"TOTAL:"}));
}

class DueDateSummaryDbTest : public PeriodReportTest {
protected:
    void SetUp() override {
        PeriodReportTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Gives account 2101 a second name under company 002. If the summary took its names from
        // the wrong chart, this text would show up in place of COMBUSTIVEL.
        vkd::schema::insertRow(db(), "VKDCONTA", {{"C_EM", "002"}, {"C_CO", "2101"}, {"C_DE", "SO NA 002"}});
    }

    // 10/03/2024 is a Sunday: account 2101 all paid, 21015 all open; on the
    // Monday 2101 half paid; an unregistered account is left out.
    void addTheMonth(const QString& companyCode = "001") {
        const QDate sunday{2024, 3, 10}, monday{2024, 3, 11}, paid{2024, 3, 9};
        // Takes the instalment by value so that the company can be set on the copy, which lets one
        // list of rows serve either company.
        auto at = [&](Instalment i) {
            i.company = companyCode;
            add(i);
        };
        // The paid instalments were paid on the 9th but are expected under the 10th or 11th, so
        // days are formed by due date.
        at({.supplier = "A-0001", .document = "NF 1", .due = sunday, .paid = paid});
        // Counts as 50.00 + 5.00 - 2.00 = 53.00. Together with the 100.00 that NF 1 has by
        // default, it makes the 153.00 paid on account 2101 that day.
        at({.supplier = "B-0002", .document = "NF 2", .due = sunday, .paid = paid, .value = "50.00",
            .additions = "5.00", .discounts = "2.00"});
        at({.supplier = "B-0002", .document = "NF 3", .account = "21015", .due = sunday, .value = "200.00"});
        at({.supplier = "A-0001", .document = "NF 4", .due = monday, .paid = paid, .value = "80.00"});
        at({.supplier = "A-0001", .document = "NF 5", .due = monday, .value = "20.00"});
        at({.supplier = "A-0001", .document = "NF 6", .account = "9999", .due = monday, .value = "999.00"});
        // Due one day after the period that dialog() sets, so its 999.00 must not reach a total.
        at({.supplier = "A-0001", .document = "NF 7", .due = {2024, 4, 1}, .value = "999.00"});
    }

    std::unique_ptr<Tvkd_resumo_por_venc> dialog() {
        auto d = open<Tvkd_resumo_por_venc>("vkd_resumo_por_venc");
        if (!d) return d;
        d->dat1->setText("01/03/2024");
        d->dat2->setText("31/03/2024");
        // Enables the buttons, which setting the texts alone would not do. The tests can then go
        // straight to the preview.
        d->dat1Exit();
        return d;
    }

    // "TOTAL | PAGOS | A PAGAR" of every band of that name.
    static QStringList amounts(const vkd::report::Document& doc, const char* band, const char* a, const char* b,
                               const char* c) {
        QStringList out;
        const QStringList x = texts(doc, band, a), y = texts(doc, band, b), z = texts(doc, band, c);
        // The first list decides the number of rows, and value() gives an empty text where another
        // list is shorter, so uneven bands show up as a difference instead of an access out of
        // range. An amount printed blank leaves its separator: "153.00 | 153.00 | ".
        for (qsizetype i = 0; i < x.size(); ++i) out << x[i] + " | " + y.value(i) + " | " + z.value(i);
        return out;
    }
};

TEST_F(DueDateSummaryDbTest, DetailedSplitsEachAccountAndDayIntoPaidAndToPay) {
    addTheMonth();
    auto d = dialog();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), "Resumo de Compromissos por Vencimento");
    EXPECT_FALSE(d->impressao->isChecked());
    EXPECT_EQ(d->situacao->currentText(), "Documentos em Aberto e Pagos");
    EXPECT_TRUE(d->tipo1->isChecked());
    // Five characters are enough for the longest account code used here, 21015.
    EXPECT_EQ(d->con1->maxLength(), 5);
    const vkd::report::Document doc = preview(*d);
    EXPECT_EQ(doc.title, "Resumo de Compromissos por Vencimento");
    ASSERT_EQ(doc.pages.size(), 1u);
    const auto head = doc.pages[0].bandsNamed("cabecalho");
    ASSERT_EQ(head.size(), 1u);
    EXPECT_EQ(head[0]->text("lb1"), "CONTA");
    EXPECT_EQ(head[0]->text("lb2"), "DESCRIÇÃO");
    EXPECT_EQ(head[0]->text("subtitulo"), "RESUMO DE COMPROMISSOS POR VENCIMENTO");
    // Account 2101 appears twice because lines are grouped by day first and by account within the
    // day.
    EXPECT_EQ(texts(doc, "detalhes", "cp1"), QStringList({"2101", "21015", "2101"}));
    EXPECT_EQ(texts(doc, "detalhes", "cp2"), QStringList({"COMBUSTIVEL", "PECAS E ACESSORIOS", "COMBUSTIVEL"}));
    // A side without an amount is blank, not 0.00: account 2101 has nothing to pay on the 10th and
    // 21015 has nothing paid.
    EXPECT_EQ(amounts(doc, "detalhes", "v1", "v2", "v3"),
              QStringList({"153.00 | 153.00 | ", "200.00 |  | 200.00", "100.00 | 80.00 | 20.00"}));
    EXPECT_EQ(texts(doc, "subsub", "subtotal1"), QStringList({"TOTAL NO DIA 10/03/2024", "TOTAL NO DIA 11/03/2024"}));
    EXPECT_EQ(texts(doc, "subsub", "subtotal0"), QStringList({"", ""}));
    EXPECT_EQ(amounts(doc, "subsub", "st1", "st2", "st3"),
              QStringList({"353.00 | 153.00 | 200.00", "100.00 | 80.00 | 20.00"}));
    // The sum of the two days: 353.00 + 100.00 in total, 153.00 + 80.00 paid and 200.00 + 20.00 to
    // pay.
    EXPECT_EQ(amounts(doc, "QRBand2", "g1", "g2", "g3"), QStringList({"453.00 | 233.00 | 220.00"}));
    for (const auto* b : doc.pages[0].bandsNamed("subsub"))
        for (const auto& box : b->boxes)
            if (box.name() == "st1") {
                // Day totals stand out in bold among the account lines; the summarised form, which
                // has no such lines, prints them plain.
                EXPECT_TRUE(box.look().bold);
            }
}

TEST_F(DueDateSummaryDbTest, SummarisedShowsOneLinePerDayWithItsWeekday) {
    addTheMonth();
    auto d = dialog();
    ASSERT_TRUE(d);
    d->tipo2->setChecked(true);
    const vkd::report::Document doc = preview(*d);
    const auto head = doc.pages[0].bandsNamed("cabecalho");
    ASSERT_EQ(head.size(), 1u);
    EXPECT_EQ(head[0]->text("lb1"), "SEM");
    EXPECT_EQ(head[0]->text("lb2"), "DATA DE VENCIMENTO");
    // The account lines disappear, but the day and grand totals below must equal those of the
    // detailed form.
    EXPECT_TRUE(doc.pages[0].bandsNamed("detalhes").empty());
    // Weekday names for 10 and 11 March 2024, a Sunday and a Monday. The detailed form leaves this
    // field blank.
    EXPECT_EQ(texts(doc, "subsub", "subtotal0"), QStringList({"dom", "seg"}));
    for (const auto* b : doc.pages[0].bandsNamed("subsub"))
        for (const auto& box : b->boxes)
            if (box.name() == "st1") {
                EXPECT_FALSE(box.look().bold);
            }
    EXPECT_EQ(texts(doc, "subsub", "subtotal1"), QStringList({"10/03/2024", "11/03/2024"}));
    EXPECT_EQ(amounts(doc, "subsub", "st1", "st2", "st3"),
              QStringList({"353.00 | 153.00 | 200.00", "100.00 | 80.00 | 20.00"}));
    EXPECT_EQ(amounts(doc, "QRBand2", "g1", "g2", "g3"), QStringList({"453.00 | 233.00 | 220.00"}));
}

TEST_F(DueDateSummaryDbTest, FiltersBySituationSupplierBankAndAccount) {
    addTheMonth();
    // Adds the one instalment at bank 002, on an account that has no other row that Monday. It
    // gives a 7.00 line of its own, which shows whether a filter lets it through.
    add({.supplier = "A-0001", .document = "NF 8", .account = "21015", .bank = "002", .due = {2024, 3, 11},
         .value = "7.00"});
    // Situation 0 takes open instalments, 1 paid ones and 2 both; an empty text sets no limit.
    // From supplier B-0002 the Monday disappears, since its rows belong to A-0001. From account
    // 21015 the shorter code 2101 is left out, while NF 3 and NF 8 stay.
    const struct {
        const char* name;
        int situation;
        const char *supplierFrom, *bankTo, *accountFrom;
        QStringList lines;
    } cases[] = {
        {"every instalment", 2, "", "", "", {"153.00 | 153.00 | ", "200.00 |  | 200.00", "100.00 | 80.00 | 20.00",
                                              "7.00 |  | 7.00"}},
        {"open ones", 0, "", "", "", {"200.00 |  | 200.00", "20.00 |  | 20.00", "7.00 |  | 7.00"}},
        {"paid ones", 1, "", "", "", {"153.00 | 153.00 | ", "80.00 | 80.00 | "}},
        {"from supplier B", 2, "B-0002", "", "", {"53.00 | 53.00 | ", "200.00 |  | 200.00"}},
        {"up to bank 001", 2, "", "001", "", {"153.00 | 153.00 | ", "200.00 |  | 200.00", "100.00 | 80.00 | 20.00"}},
        {"from account 21015", 2, "", "", "21015", {"200.00 |  | 200.00", "7.00 |  | 7.00"}},
    };
    auto d = dialog();
    ASSERT_TRUE(d);
    for (const auto& c : cases) {
        // The same dialog serves each case, so all four filters are set every time, the empty ones
        // too. Otherwise a limit from one case would carry over to the next.
        d->situacao->setCurrentIndex(c.situation);
        d->fornec1->setText(c.supplierFrom);
        d->ban2->setText(c.bankTo);
        d->con1->setText(c.accountFrom);
        const vkd::report::Document doc = preview(*d);
        EXPECT_EQ(amounts(doc, "detalhes", "v1", "v2", "v3"), c.lines) << c.name;
    }
}

TEST_F(DueDateSummaryDbTest, AnotherCompanyListsItsOwnInstalmentsUnderTheChartOf001) {
    addTheMonth("002");
    // Belongs to company 001 and is due on a day the other rows use, so letting it in would raise
    // the grand total from 453.00 to 454.00.
    add({.supplier = "A-0001", .document = "NF 9", .due = {2024, 3, 10}, .value = "1.00"});  // of 001
    // Both globals change before the dialog opens. The account names must still come from the
    // chart of company 001, not from the "SO NA 002" entry added in SetUp.
    empresa_atual = "002";
    empresa_cadastros = "002";
    auto d = dialog();
    ASSERT_TRUE(d);
    const vkd::report::Document doc = preview(*d);
    EXPECT_EQ(texts(doc, "detalhes", "cp2"), QStringList({"COMBUSTIVEL", "PECAS E ACESSORIOS", "COMBUSTIVEL"}));
    EXPECT_EQ(amounts(doc, "QRBand2", "g1", "g2", "g3"), QStringList({"453.00 | 233.00 | 220.00"}));
}

TEST_F(DueDateSummaryDbTest, EmptyPeriodGivesAZeroGrandTotalWithBlanks) {
    addTheMonth();
    auto d = dialog();
    ASSERT_TRUE(d);
    // No exit handler is called this time: dialog() has already enabled the buttons, and the
    // preview is expected to use the dates as they stand in the fields.
    d->dat1->setText("01/01/2024");
    d->dat2->setText("31/01/2024");
    const vkd::report::Document doc = preview(*d);
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_TRUE(doc.pages[0].bandsNamed("subsub").empty());
    // The total prints its zero while the paid and to-pay parts stay blank, the same treatment an
    // empty side gets in the lines.
    EXPECT_EQ(amounts(doc, "QRBand2", "g1", "g2", "g3"), QStringList({"0.00 |  | "}));
    EXPECT_EQ(texts(doc, "QRBand2", "QRLabel_total"), QStringList({"TOTAL GERAL"}));
}

TEST_F(DueDateSummaryDbTest, ButtonsWaitForBothDueDates) {
    auto d = open<Tvkd_resumo_por_venc>("vkd_resumo_por_venc");
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->visualizar->isEnabled());
    // The final date is entered first here, so the check on leaving a field has to look at both
    // dates whichever one comes last.
    typeDate(d->dat2, "31032024");
    EXPECT_FALSE(d->visualizar->isEnabled());
    typeDate(d->dat1, "01032024");
    EXPECT_TRUE(d->visualizar->isEnabled());
    EXPECT_TRUE(d->imprimir->isEnabled());
}

}  // namespace
