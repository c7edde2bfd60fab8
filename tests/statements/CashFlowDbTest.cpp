/*
 * Runs the cash flow report through its dialog and through runCashFlow, and checks the text file,
 * the returned rows, the graphic pages and the table VKDFLUXO_TEMP against one another. Movements
 * supply what was received and paid, invoices and forecasts what is to be received, and documents
 * what is to be paid; each day's result is added to the opening balance. The detailed layout
 * prints each item, the summary one line a day, and the two order their paid and to-pay columns
 * differently. The summary also replaces the contents of the work table, while a detailed run
 * leaves it alone.
 */
#include "StatementFixture.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/report/Layout.h"
#include "shell/CurrencyEdit.h"
#include "shell/Data.h"
#include "shell/Generic.h"
#include "statements/R_fluxo.h"
#include "statements/uqr_fluxo_resumido.h"
#include "support/PdfPrintCapture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <array>
#include <gtest/gtest.h>
#include <map>

using namespace vkd::statements::test;
using vkd::Money;
using vkd::reports::test::sameFile;

namespace {

// Both rules are 131 characters long, like the lines built below: 114 up to the balance column and
// 17 for the balance with its closing bar.
const QString kDetailedRule = QStringLiteral(
    "+---------------------------------------------------+--------------+--------------+--------------+--------------+-----------------+");
const QString kSummaryRule = QStringLiteral(
    "+------------------------------------+--------------+--------------+--------------+--------------+--------------+-----------------+");

// Inserts rows into the billing, forecast and payables tables, and builds the expected lines of
// both layouts. Opening balances are 1000.00 in each dialog made by openDialog, so the closings
// expected in the tests start from there.
class CashFlowDbTest : public StatementTest {
protected:
    void SetUp() override {
        StatementTest::SetUp();
        // A skip or fatal failure in the base class ends that function but not this one. Without
        // the check the inserts below would go on without a usable database.
        if (IsSkipped() || HasFatalFailure()) return;
        account("0101", "RECEITA DE PASSAGENS", "1", "00100");
        account("0301", "COMBUSTIVEIS", "3", "00300");
        // The transfer accounts with the kinds swapped: neither may count
        // because of its kind.
        account("000T", "TRANSFERENCIA - BANCO RECEBEDOR", "3", "00900");
        // With this kind a transfer of 500.00 would be taken as a receipt if the kind alone
        // decided, and 000T as a payment.
        account("999T", "TRANSFERENCIA - BANCO PAGADOR", "1", "00900");
        supplier("A-0012", "AUTO PECAS BRASIL");
        // The same client code exists in two companies with different names. The forecast lines
        // must show the first one, so the name has to be looked up by company and code.
        client("001", "000010", "CLIENTE PREVISTO");
        client("002", "000010", "O MESMO EM OUTRA EMPRESA");
        billingClient("000020", "CLIENTE FATURADO");
    }

    // Forecasts take their client name from this table and invoices from PROCLIEN, so each kind
    // needs its client inserted in the right one.
    void client(const char* company, const char* code, const QString& name) {
        vkd::schema::insertRow(db(), "RECCLIEN", {{"C_EMP", company}, {"C_COD", code}, {"C_NOM", name}});
    }
    void billingClient(const char* code, const QString& name) {
        vkd::schema::insertRow(db(), "PROCLIEN", {{"C_EMP", "001"}, {"C_COD", code}, {"C_DES", name}});
    }
    // `bank` and `account`: where the billing module says it was received.
    void invoice(int number, const char* due, const char* amount, const char* status, const char* bank = "",
                 const char* account = "") {
        // Status "A" is an open invoice, counted as to be received on its due date. Status "P" is
        // a settled one: the summary counts it as received on that date unless its receipt is
        // already in the book, and the detailed layout leaves it out.
        vkd::schema::insertRow(db(), "PROFATUR",
                               {{"F_EMP", "001"}, {"F_NUM", number}, {"F_PAR", 1}, {"F_NF", number}, {"F_CLI", "000020"},
                                {"F_END", 0}, {"F_FOR", "01"}, {"F_CON", "01"}, {"F_VLR", money(amount)},
                                {"F_VEN", day(due)}, {"F_SIT", status}, {"F_PEDIDO", 0}, {"F_OBRA", 0},
                                {"F_BANCO", bank}, {"F_CONTA", account}});
    }
    void forecast(const char* date, const char* document, const char* amount, const char* company = "001") {
        vkd::schema::insertRow(db(), "VKDRECEI",
                               {{"R_EMP", company}, {"R_DAT", day(date)}, {"R_CLI", "000010"}, {"R_DOC", document},
                                {"R_DES", "PREVISAO"}, {"R_VAL", money(amount)}});
    }
    // D_VAL 310.00 less a discount of 10.00: 300.00 net.
    void document(const char* due, const char* number, const char* paid = nullptr) {
        // The document counts on its due date. The supplier and instalment are fixed, so documents
        // in one test need different numbers to be told apart.
        vkd::schema::Row r{{"D_EMP", "001"}, {"D_FOR", "A-0012"}, {"D_DOC", number}, {"D_PAR", 1},
                           {"D_VEN", day(due)},  {"D_VAL", money("310.00")}, {"D_JUR", money("0")},
                           {"D_DSC", money("10.00")}, {"D_MUL", money("0")}, {"D_STA", "0"}};
        // Without a payment date the column is left out of the insert. A document that has one no
        // longer counts as to be paid, even when it was paid before its due date.
        if (paid) r.push_back({"D_PAG", day(paid)});
        vkd::schema::insertRow(db(), "VKDDOCUM", r);
    }
    // QDate gives an invalid date for text that does not fit the format, so a mistyped day in a
    // test would not raise an error here.
    static QDate day(const char* text) { return QDate::fromString(QString::fromLatin1(text), "dd/MM/yyyy"); }

    // The day of the balance rule: 200.00 received, 50.00 to receive,
    // 300.00 to pay, 100.00 paid; what counts neither way beside it.
    void oneDay() {
        // The day's result is 200.00 + 50.00 - 300.00 - 100.00 = -150.00, and from an opening of
        // 1000.00 it closes at 850.00. Several tests repeat these figures, so an amount changed
        // here changes them all.
        movement({"05/03/2024", "001", "0101", "REC1", "RECEITA DO DIA", "200.00"});
        movement({"05/03/2024", "001", "0301", "NF 10", "COMBUSTIVEL", "100.00"});
        // Two transfers of the same amount at different banks. Were both counted by their kinds
        // they would cancel out in the balance, but the received and paid columns would each show
        // 500.00 too much.
        movement({"05/03/2024", "001", "000T", "TRF", "TRANSFERENCIA RECEBIDA", "500.00"});
        movement({"05/03/2024", "002", "999T", "TRF", "TRANSFERENCIA PAGA", "500.00"});
        invoice(123, "05/03/2024", "50.00", "A");
        forecast("05/03/2024", "PREV1", "70.00");  // printed, not counted: the day received
        document("05/03/2024", "NF 900");
        document("05/03/2024", "NF 901", "04/03/2024");  // paid already
    }

    std::unique_ptr<Tvkd_fluxo> openDialog(const char* from, const char* to, bool detailed) {
        auto d = open<Tvkd_fluxo>("vkd_fluxo");
        // An empty pointer is handed on when the dialog could not be opened; the tests assert on
        // it before going further.
        if (!d) return d;
        typeInto(d->dat1, from);
        typeInto(d->dat2, to);
        // The opening balance, from which each expected running balance is counted.
        d->val->setValue(money("1000.00"));
        (detailed ? d->tipo1 : d->tipo2)->setChecked(true);
        return d;
    }
    void runText(Tvkd_fluxo& d) {
        // Index 1 selects the text output, which is written as report 431; index 0 is the graphic
        // page.
        d.tipo_imp->setCurrentIndex(1);
        ListingTest::click(d.imprimir);
    }

    // Returns seven lines, so in a finished file the opening line is at index 7 and the first item
    // or day at index 8. Tests that pick lines by number depend on this.
    QStringList header(const char* from, const char* to, bool detailed, int n = 1) const {
        // The two layouts differ in order: the detailed one has paid before to be paid, the
        // summary to be paid before paid. The builders below follow the same difference.
        const QString heads =
            detailed ? "| DATA       CLIENTE/FORNECEDOR          DOCUMENTO  |    RECEBIDAS |    A RECEBER |        PAGAS |      A PAGAR | SALDO ACUMULADO |"
                     : "| DATA                               |   RECEBIDOS  |    A RECEBER |      A PAGAR |        PAGAS | SALDO NO DIA | SALDO ACUMULADO |";
        const QString rule = detailed ? kDetailedRule : kSummaryRule;
        return {"<CONDENSADO>",
                company() + QString(75, u' ') + "TRALVIN SOFTWARE",
                "QUOVANTILA" + QString(111, u' ') + today(),
                "FLUXO DE CAIXA NO PERIODO DE " + QString::fromLatin1(from) + " a " + QString::fromLatin1(to) +
                    QString(71, u' ') + "Pag " + ListingTest::page(n),
                rule,
                heads,
                rule};
    }
    // A cell takes 15 characters, 12 for the right-aligned amount and 3 for the bar with its
    // blanks.
    static QString amount(const char* a) { return money(a).format(u"#,##0.00").rightJustified(12) + " | "; }
    static QString balance(const char* a) { return money(a).format(u"#,##0.00").rightJustified(15) + " |"; }
    // Filled to 114 columns, where the balance cell starts in both layouts, so one builder serves
    // the two of them.
    static QString opening() { return QString("|            Saldo Anterior").leftJustified(114) + balance("1000.00"); }
    static QString closingRule() { return "+" + QString(129, u'-') + "+"; }
    // An item line: column 0 received, 1 to receive, 2 paid, 3 to pay.
    static QString item(const char* date, const QString& text, const char* document, int column, const char* a) {
        // Text and document are cut when too long. The part before the amounts is 54 characters
        // wide, and four cells of 15 bring the line to 114.
        QString line = "| " + QString::fromLatin1(date) + " " + text.leftJustified(27, u' ', true) + " " +
                       QString::fromLatin1(document).leftJustified(10, u' ', true) + " | ";
        // An empty cell has 13 blanks and "| ", 15 characters like a filled one, so the amount can
        // move between columns without shifting the bars. The balance cell of an item stays blank;
        // balances are on the total lines.
        for (int c = 0; c < 4; ++c) line += c == column ? amount(a) : QString(13, u' ') + "| ";
        return line + QString(16, u' ') + "|";
    }
    // The caption must bring its own padding and bar, 54 characters in all. The amounts go in the
    // detailed order: received, to receive, paid, to pay.
    static QString totals(const char* caption, const char* r, const char* ar, const char* p, const char* ap,
                          const char* b) {
        return QString::fromLatin1(caption) + amount(r) + amount(ar) + amount(p) + amount(ap) + balance(b);
    }
    // The to-be-paid amount comes before the paid one, the reverse of totals(). Swapped arguments
    // would still compile, as they are all plain text.
    static QString summaryDay(const char* date, const char* weekday, const char* r, const char* ar, const char* ap,
                              const char* p, const char* ofDay, const char* b) {
        return "| " + QString::fromLatin1(date) + " " + weekday + QString(21, u' ') + "| " + amount(r) + amount(ar) +
               amount(ap) + amount(p) + amount(ofDay) + balance(b);
    }

    vkd::report::Document preview(Tvkd_fluxo& d) {
        vkd::report::Document doc;
        // The graphic path is chosen before the click, and the pages are taken into a local
        // document while the preview is still open.
        d.tipo_imp->setCurrentIndex(0);
        EXPECT_TRUE(whilePreview([&] { ListingTest::click(d.visualizar); },
                                 [&](vkd::report::PreviewWindow& p) { doc = p.document(); }));
        return doc;
    }
    static QStringList texts(const vkd::report::Document& doc, const char* band, const QString& box) {
        QStringList out;
        for (const auto& p : doc.pages)
            for (const auto* b : p.bandsNamed(QString::fromLatin1(band))) out << b->text(box);
        return out;
    }
    QString stored(const char* column, const char* where = "1 = 1") const {
        // The column and the condition are put straight into the statement; without a condition
        // the query covers the whole table. Padding is trimmed, so fixed-width columns compare
        // with short texts.
        return readText(QStringLiteral("SELECT %1 FROM VKDFLUXO_TEMP WHERE %2").arg(column, where)).trimmed();
    }
    Money storedMoney(const char* column) const {
        vkd::db::Query q(db());
        q.setSql(QStringLiteral("SELECT %1 FROM VKDFLUXO_TEMP").arg(column));
        q.open();
        // An empty table gives zero, so a test that expects an amount should check the row count
        // first, as the summary test does.
        return q.eof() ? Money() : q.field(0).asMoney();
    }
};

TEST_F(CashFlowDbTest, SummaryBalanceRuleInTextAndWorkRow) {
    oneDay();
    auto d = openDialog("05/03/2024", "05/03/2024", false);
    ASSERT_TRUE(d);
    ASSERT_TRUE(d->imprimir->isEnabled());
    runText(*d);
    // In the day line the columns are received, to receive, to pay, paid, the day's result and the
    // balance. In the period line the 850.00 stands under the day's result and the balance column
    // is filled with dashes. The forecast of 70.00 adds nothing, as the day has a receipt.
    EXPECT_TRUE(sameFile(reportFile("431"),
                         header("05/03/2024", "05/03/2024", false)
                             << opening()
                             << summaryDay("05/03/2024", "Ter", "200.00", "50.00", "300.00", "100.00", "-150.00",
                                           "850.00")
                             << closingRule()
                             << "|            Total deste periodo:    | " + amount("200.00") + amount("50.00") +
                                    amount("300.00") + amount("100.00") + amount("850.00") + "--------------- |"
                             << closingRule() << "\f"));
    ASSERT_EQ(countRows("VKDFLUXO_TEMP"), 1);
    EXPECT_EQ(storedMoney("F_VL6"), money("850.00"));
    // F_VL5 keeps the day's own result and F_VL6 the running balance, so 1000.00 - 150.00 gives
    // the 850.00 above.
    EXPECT_EQ(storedMoney("F_VL5"), money("-150.00"));
    EXPECT_EQ(storedMoney("F_VL3"), money("300.00"));  // the summary's to-be-paid column
    EXPECT_EQ(stored("F_SEQ"), "0");
    EXPECT_EQ(d->lastRun().closing, money("850.00"));
}

TEST_F(CashFlowDbTest, DetailedThreeDaysByteForByte) {
    oneDay();
    // Day 2: only transfers. Day 3: a forecast that counts, a settled
    // invoice the detailed layout leaves out.
    movement({"06/03/2024", "001", "000T", "TRF2", "TRANSFERENCIA", "80.00"});
    forecast("07/03/2024", "PREV2", "40.00");
    invoice(124, "07/03/2024", "25.00", "P");
    auto d = openDialog("05/03/2024", "07/03/2024", true);
    ASSERT_TRUE(d);
    runText(*d);
    const char* d1 = "05/03/2024";
    // Within a day the text goes receipts, open invoices, forecasts, payments, documents. PREV1 is
    // printed, yet the to-receive total stays at 50.00. PREV2 falls on a day without a receipt and
    // counts: 50.00 + 40.00 = 90.00 and 850.00 + 40.00 = 890.00. The 6th has no line at all, and
    // the last day with items gets the period's total in place of a total to date.
    EXPECT_TRUE(sameFile(
        reportFile("431"),
        header("05/03/2024", "07/03/2024", true)
            << opening() << item(d1, "RECEITA DO DIA", "REC1", 0, "200.00")
            << item(d1, "000020 CLIENTE FATURADO", "123", 1, "50.00")
            << item(d1, "000010 CLIENTE PREVISTO", "PREV1", 1, "70.00")
            << item(d1, "COMBUSTIVEL", "NF 10", 2, "100.00")
            << item(d1, "A-0012 AUTO PECAS BRASIL", "NF 900", 3, "300.00")
            << totals("|            Total ate esta data:                   | ", "200.00", "50.00", "100.00", "300.00",
                      "850.00")
            << item("07/03/2024", "000010 CLIENTE PREVISTO", "PREV2", 1, "40.00")
            << totals("|            Total deste periodo:                   | ", "200.00", "90.00", "100.00", "300.00",
                      "890.00")
            << closingRule() << "\f"));

    // The work rows carry the counted invoices and forecasts too, so the
    // graphic balances are the text's.
    const auto& rows = *d->lastRun().rows;
    // The five are REC1, invoice 123, NF 10, NF 900 and PREV2. The forecast that does not count
    // has no row, though the text prints it.
    ASSERT_EQ(rows.size(), 5u);
    // Invoice 123 and forecast PREV2 share the sequence '0' with the receipts; what sets them
    // apart is the amount in the second value.
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const auto& r) { return r.seq == '0' && !r.values[1].isZero(); }), 2);
    const auto document = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.seq == '2'; });
    // An assertion, since the iterator is dereferenced on the next line.
    ASSERT_NE(document, rows.end());
    EXPECT_EQ(document->description, "A-0012 AUTO PECAS BRASIL");
    const vkd::report::Document doc = preview(*d);
    // There is one balance for each day that has rows. The figures equal the text's because the
    // uncounted forecast was kept out of the rows.
    EXPECT_EQ(texts(doc, "subsub", "s5"), QStringList({"850.00", "890.00"}));
    EXPECT_EQ(texts(doc, "QRBand2", "tot2"), QStringList({"90.00"}));
    EXPECT_EQ(texts(doc, "QRBand2", "tot5"), QStringList({"890.00"}));
    EXPECT_EQ(texts(doc, "QRBand3", "sa"), QStringList({"1,000.00"}));
}

// The lines of a day come read together, each kind in its own order: the
// movements by bank, account and document, the invoices by number (9
// before 10), the forecasts by document, the documents by supplier and
// document; the graphic takes them by kind and document.
TEST_F(CashFlowDbTest, EachKindOfADetailedDayKeepsItsOwnOrder) {
    supplier("A-0001", "OUTRO FORNECEDOR");
    // Within each kind the rows are inserted against the expected order, so a run that kept the
    // order of insertion would fail.
    movement({"05/03/2024", "002", "0101", "AAA", "RECEITA NO BANCO 002", "1.00"});
    movement({"05/03/2024", "001", "0101", "ZZZ", "RECEITA NO BANCO 001", "2.00"});
    movement({"05/03/2024", "001", "0301", "YY", "DESPESA NO BANCO 001", "3.00"});
    invoice(10, "05/03/2024", "4.00", "A");
    invoice(9, "05/03/2024", "5.00", "A");
    forecast("05/03/2024", "PREV2", "6.00");
    forecast("05/03/2024", "PREV1", "7.00");
    document("05/03/2024", "NF 902");
    document("05/03/2024", "NF 901");
    // Interest, discount and fine are left out of this insert, and the document must still come
    // out at its full 8.00.
    vkd::schema::insertRow(db(), "VKDDOCUM",
                           {{"D_EMP", "001"}, {"D_FOR", "A-0001"}, {"D_DOC", "NF 999"}, {"D_PAR", 1},
                            {"D_VEN", day("05/03/2024")}, {"D_VAL", money("8.00")}, {"D_STA", "0"}});
    auto d = openDialog("05/03/2024", "05/03/2024", true);
    ASSERT_TRUE(d);
    runText(*d);
    const char* d1 = "05/03/2024";
    const QStringList lines = vkd::decodeTextLines(reportFile("431"));
    // The slice below starts after the header and the opening line and takes 11 lines, so it ends
    // at index 18 and 19 lines are needed.
    ASSERT_GE(lines.size(), 19);
    // The forecasts of 6.00 and 7.00 are printed but not added, because the day has receipts: to
    // receive is 4.00 + 5.00 = 9.00. To pay is 8.00 + 300.00 + 300.00 = 608.00, and the balance
    // 1000.00 + 3.00 + 9.00 - 3.00 - 608.00 = 401.00.
    EXPECT_EQ(lines.mid(8, 11),
              QStringList({item(d1, "RECEITA NO BANCO 001", "ZZZ", 0, "2.00"), item(d1, "RECEITA NO BANCO 002", "AAA", 0, "1.00"),
                           item(d1, "000020 CLIENTE FATURADO", "9", 1, "5.00"),
                           item(d1, "000020 CLIENTE FATURADO", "10", 1, "4.00"),
                           item(d1, "000010 CLIENTE PREVISTO", "PREV1", 1, "7.00"),
                           item(d1, "000010 CLIENTE PREVISTO", "PREV2", 1, "6.00"),
                           item(d1, "DESPESA NO BANCO 001", "YY", 2, "3.00"),
                           item(d1, "A-0001 OUTRO FORNECEDOR", "NF 999", 3, "8.00"),
                           item(d1, "A-0012 AUTO PECAS BRASIL", "NF 901", 3, "300.00"),
                           item(d1, "A-0012 AUTO PECAS BRASIL", "NF 902", 3, "300.00"),
                           totals("|            Total deste periodo:                   | ", "3.00", "9.00", "3.00", "608.00",
                                  "401.00")}));
    QStringList graphic;
    for (const vkd::statements::CashFlowWorkRow& r : *d->lastRun().rows)
        graphic << QString(QLatin1Char(r.seq)) + ' ' + r.document;
    // Here the document is compared as text within its sequence, so "10" comes before "9" and AAA
    // before ZZZ whatever their banks. The two forecasts have no rows.
    EXPECT_EQ(graphic, QStringList({"0 10", "0 9", "0 AAA", "0 ZZZ", "1 YY", "2 NF 901", "2 NF 902", "2 NF 999"}));
}

TEST_F(CashFlowDbTest, ForecastAndInvoiceRulesOfTheSummary) {
    forecast("05/03/2024", "PREV1", "70.00");
    movement({"05/03/2024", "001", "0101", "REC1", "RECEITA", "10.00"});
    forecast("06/03/2024", "PREV2", "40.00");
    forecast("06/03/2024", "PREV3", "99.00", "002");
    invoice(124, "06/03/2024", "25.00", "P");
    invoice(125, "06/03/2024", "5.00", "A");
    auto d = openDialog("05/03/2024", "06/03/2024", false);
    ASSERT_TRUE(d);
    runText(*d);
    const QStringList lines = vkd::decodeTextLines(reportFile("431"));
    ASSERT_GE(lines.size(), 10);
    // The receipt of 10.00 keeps the forecast of 70.00 out of the day, so the to-receive column is
    // zero.
    EXPECT_EQ(lines[8], summaryDay("05/03/2024", "Ter", "10.00", "0.00", "0.00", "0.00", "10.00", "1010.00"));
    // The settled invoice gives 25.00 received, and the open one and the forecast 5.00 + 40.00 =
    // 45.00 to receive. A settled invoice does not push the forecast out as a movement does. PREV3
    // belongs to another company. The balance is 1010.00 + 70.00.
    EXPECT_EQ(lines[9], summaryDay("06/03/2024", "Qua", "25.00", "45.00", "0.00", "0.00", "70.00", "1080.00"));
}

TEST_F(CashFlowDbTest, ASumOfMoneyCountsOnce) {
    // Settled on the 6th; its receipt integrated into the book on the 8th,
    // on bank 001, which the billing module corrected to 237 since.
    invoice(126, "06/03/2024", "25.00", "P", "237", "0101");
    movement({"08/03/2024", "001", "0101", "126/1", "FATURA: 126/1 CLIENTE FATURADO", "25.00"});
    // This record ties the invoice to its movement through bank, account and document as they were
    // at integration. The invoice's present bank is 237, so comparing it with the movement would
    // miss the link and count the 25.00 on both days.
    vkd::schema::insertRow(db(), "VKDRECINT",
                           {{"RI_EMP", "001"}, {"RI_NUM", 126}, {"RI_PAR", 1}, {"RI_ORI", "N"},
                            {"RI_DAT", day("08/03/2024")}, {"RI_BAN", "001"}, {"RI_CON", "0101"}, {"RI_DOC", "126/1"},
                            {"RI_VAL", money("25.00")}});
    // With no record in VKDRECINT the invoice itself is the receipt and counts on the 6th in the
    // summary.
    invoice(127, "06/03/2024", "15.00", "P", "001", "0101");  // settled, never integrated
    // A deposit typed with 127's document on its bank and account integrates nothing.
    movement({"07/03/2024", "001", "0101", "127/1", "DEPOSITO AVULSO", "9.00"});
    // An instalment substituted by another title, and the title that replaced it.
    vkd::schema::insertRow(db(), "VKDDOCUM",
                           {{"D_EMP", "001"}, {"D_FOR", "A-0012"}, {"D_DOC", "NF 940"}, {"D_PAR", 1},
                            {"D_VEN", day("06/03/2024")}, {"D_VAL", money("300.00")}, {"D_JUR", money("0")},
                            {"D_DSC", money("0")}, {"D_MUL", money("0")}, {"D_STA", "0"}, {"D_SUB", "NF 950"}});
    document("07/03/2024", "NF 950");
    // The same data goes through both layouts, whose closings differ by the 15.00 of invoice 127,
    // which the detailed one does not take.
    for (bool detailed : {false, true}) {
        SCOPED_TRACE(detailed);
        auto d = openDialog("06/03/2024", "08/03/2024", detailed);
        ASSERT_TRUE(d);
        runText(*d);
        const QStringList lines = vkd::decodeTextLines(reportFile("431"));
        ASSERT_GE(lines.size(), 11);
        if (!detailed) {
            EXPECT_EQ(lines[8], summaryDay("06/03/2024", "Qua", "15.00", "0.00", "0.00", "0.00", "15.00", "1015.00"));
            // The day gives 9.00 - 300.00 = -291.00, and 1015.00 - 291.00 = 724.00. NF 940 would
            // have been due the day before, where the to-pay column is zero.
            EXPECT_EQ(lines[9], summaryDay("07/03/2024", "Qui", "9.00", "0.00", "300.00", "0.00", "-291.00", "724.00"));
            EXPECT_EQ(lines[10], summaryDay("08/03/2024", "Sex", "25.00", "0.00", "0.00", "0.00", "25.00", "749.00"));
        } else {
            EXPECT_FALSE(lines.join(u'\n').contains("NF 940"));
            EXPECT_EQ(d->lastRun().closing, money("734.00"));  // 1000 - 300 + 9 + 25
        }
    }
}

// Invoice 128, settled on the 6th, integrated on the 8th on bank 001,
// account 0101; a reclassification that left the records behind moved its
// movement to 0102. It is received once, in its movement, unless what 0102
// holds is not it: another amount, or another record's movement.
TEST_F(CashFlowDbTest, AnInvoiceWhoseReceiptWasMovedWithoutItsRecordCountsOnce) {
    account("0102", "RECEITA DE FRETAMENTO", "1", "00100");
    struct Case {
        const char* name;
        const char* moved;        // M_VAL at 0102
        bool namedByAnother;      // a voucher's record names it
        const char* closing;
    };
    // Received once, the closing is 1000 + 25 = 1025. With 24.00 at 0102 the movement is not the
    // invoice's receipt and both count, 25 + 24 = 49. In the last case another record claims the
    // movement, so invoice and movement count again, 25 + 25 = 50.
    const Case cases[] = {
        {"the receipt moved", "25.00", false, "1025.00"},
        {"another amount", "24.00", false, "1049.00"},
        {"another record's movement", "25.00", true, "1050.00"},
    };
    // Both records carry the same number, document, bank and amount; the origin and the account
    // are what separates them.
    const auto record = [&](const char* origin, const char* account) {
        vkd::schema::insertRow(db(), "VKDRECINT",
                               {{"RI_EMP", "001"}, {"RI_NUM", 128}, {"RI_PAR", 1}, {"RI_ORI", origin},
                                {"RI_DAT", day("08/03/2024")}, {"RI_BAN", "001"}, {"RI_CON", account},
                                {"RI_DOC", "128/1"}, {"RI_VAL", money("25.00")}});
    };
    invoice(128, "06/03/2024", "25.00", "P", "001", "0101");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Movements and records are cleared for each case, or the receipts of the case before
        // would be added. The invoice is the same in all three and is inserted once.
        exec("DELETE FROM VKDCAIXA");
        exec("DELETE FROM VKDRECINT");
        movement({"08/03/2024", "001", "0102", "128/1", "FATURA: 128/1 CLIENTE FATURADO", c.moved});
        // The invoice's own record still names 0101, while the movement is now at 0102. The run
        // has to find it there by what the two have in common.
        record("N", "0101");
        if (c.namedByAnother) record("V", "0102");
        // The summary, which counts a settled invoice not integrated on its due date.
        auto d = openDialog("06/03/2024", "08/03/2024", false);
        ASSERT_TRUE(d);
        runText(*d);
        EXPECT_EQ(d->lastRun().closing, money(c.closing));
    }
}

TEST_F(CashFlowDbTest, EachSummaryDayAddsUpTheDetailedDaysLines) {
    // Several lines of each kind on a day, the other company's with the
    // same codes, a transfer, documents with interest, fine and discount.
    oneDay();
    movement({"05/03/2024", "002", "0101", "REC2", "RECEITA NO OUTRO BANCO", "35.50"});
    movement({"05/03/2024", "002", "0301", "NF 11", "COMBUSTIVEL", "12.25"});
    // Same document, account and bank as the receipt of 200.00, but for company 002; a sum that
    // ignored the company would grow by 999.00.
    movement({"05/03/2024", "001", "0101", "REC1", "RECEITA DA OUTRA EMPRESA", "999.00", QString(), "002"});
    movement({"06/03/2024", "001", "0301", "NF 12", "COMBUSTIVEL", "40.00"});
    // A transfer coming in on a day with forecasts. It is not a receipt, so PREV1 and PREV2 must
    // still count on the 6th.
    movement({"06/03/2024", "001", "000T", "TRF3", "TRANSFERENCIA", "70.00"});
    forecast("06/03/2024", "PREV1", "20.00");
    forecast("06/03/2024", "PREV2", "30.00");
    forecast("07/03/2024", "PREV3", "11.00");
    invoice(130, "07/03/2024", "8.00", "A");
    vkd::schema::insertRow(db(), "VKDDOCUM",
                           {{"D_EMP", "001"}, {"D_FOR", "A-0012"}, {"D_DOC", "NF 960"}, {"D_PAR", 2},
                            {"D_VEN", day("07/03/2024")}, {"D_VAL", money("100.00")}, {"D_JUR", money("7.50")},
                            {"D_DSC", money("2.00")}, {"D_MUL", money("1.25")}, {"D_STA", "0"}});
    document("07/03/2024", "NF 961");
    // Amounts per day for each layout, both stored in the detailed order so that they can be
    // compared directly.
    std::map<QDate, std::array<Money, 4>> detailed, summary;
    for (bool isDetailed : {true, false}) {
        auto d = openDialog("05/03/2024", "08/03/2024", isDetailed);
        ASSERT_TRUE(d);
        runText(*d);
        for (const vkd::statements::CashFlowWorkRow& r : *d->lastRun().rows) {
            auto& day = (isDetailed ? detailed : summary)[r.day];
            // The detailed layout's columns: received, to receive, paid, to
            // pay; the summary's: received, to receive, to pay, paid.
            for (int i = 0; i < 4; ++i) {
                // The first two columns agree. For the summary 5 - i swaps the others: its third
                // value, to be paid, goes to index 3, and its fourth, paid, to index 2.
                const int column = isDetailed || i < 2 ? i : 5 - i;
                day[size_t(column)] += r.values[size_t(i)];
            }
        }
    }
    // The summary has a row for each day of the period, the 8th included, although nothing happens
    // on it.
    ASSERT_EQ(summary.size(), 4u);
    for (const auto& [date, totals] : summary) {
        SCOPED_TRACE(date.toString().toStdString());
        // A day without items has no row in the detailed run. It is compared as four zeros, which
        // find() on the map alone would not supply.
        const std::array<Money, 4> lines = detailed.count(date) ? detailed.at(date) : std::array<Money, 4>{};
        EXPECT_EQ(totals, lines);
    }
    // Received is 200.00 + 35.50 and paid 100.00 + 12.25. Fixed figures are checked as well,
    // because two layouts with the same mistake would still agree.
    EXPECT_EQ(summary.at(day("05/03/2024")), (std::array<Money, 4>{money("235.50"), money("50.00"), money("112.25"),
                                                                   money("300.00")}));
    EXPECT_EQ(summary.at(day("06/03/2024"))[1], money("50.00"));
    // To pay on the 7th: 300.00 for NF 961 and 104.25 for NF 960, which is 100.00 + 7.50 - 2.00 -
    // 1.25.
    EXPECT_EQ(summary.at(day("07/03/2024"))[3], money("404.25"));
}

TEST_F(CashFlowDbTest, PageBreakAndFinalBreak) {
    auto d = openDialog("01/03/2024", "29/04/2024", false);  // 60 days
    ASSERT_TRUE(d);
    runText(*d);
    QStringList lines = vkd::decodeTextLines(reportFile("431"));
    // 7 header lines, the opening line, 51 days: the 52nd day opens page 2.
    ASSERT_GT(lines.size(), 60);
    // Indexes 0 to 6 are the header, 7 the opening and 8 to 58 the first 51 days, so the page
    // break is at 59. The second header follows from 60, with its page number on the fourth line,
    // 63.
    EXPECT_EQ(lines[59], "\f");
    EXPECT_TRUE(lines[63].endsWith("Pag 0002")) << lines[63].toStdString();
    // The second page has no opening line: its header ends at 66 and the 52nd day, counted from
    // the 1st of March, comes straight after.
    EXPECT_TRUE(lines[67].startsWith("| 21/04/2024 Dom")) << lines[67].toStdString();
    EXPECT_EQ(lines.last(), "\f");

    // With this printer setting the run sends the text to print. The file then ends on the closing
    // rule without a last page break, and the job has exactly two pages.
    tipo_impressora = "0";
    typeInto(d->dat1, "01/03/2024");
    typeInto(d->dat2, "29/04/2024");
    // The capture has to exist before the run, as it is what the print job is counted on.
    vkd::test::PdfPrintCapture printed;
    runText(*d);
    lines = vkd::decodeTextLines(reportFile("431"));
    EXPECT_EQ(lines.last(), closingRule());
    EXPECT_EQ(printed.jobs(), 1);
    EXPECT_EQ(printed.pages(), 2);
}

TEST_F(CashFlowDbTest, InvalidDateLeavesTableAndFileAsTheyWere) {
    oneDay();
    auto d = openDialog("05/03/2024", "05/03/2024", false);
    ASSERT_TRUE(d);
    runText(*d);
    const QByteArray before = reportFile("431");
    ASSERT_EQ(countRows("VKDFLUXO_TEMP"), 1);
    vkd::statements::CashFlowOptions o = d->options();
    o.lastText = "31/02/2024";
    // Called directly, the run reports a day that does not exist by throwing. The file and the row
    // count are compared at the end, so the failure has to come before either is touched.
    EXPECT_THROW(vkd::statements::runCashFlow(db(), o), vkd::ConversionError);
    // The text is set without typing it, which gets the invalid date past the edit and into the
    // run. The dialog must turn the error into a message instead of letting it escape.
    d->dat2->setText("31/02/2024");
    runText(*d);
    EXPECT_FALSE(messages.texts().isEmpty());
    EXPECT_EQ(reportFile("431"), before);
    EXPECT_EQ(countRows("VKDFLUXO_TEMP"), 1);
}

TEST_F(CashFlowDbTest, TwoRunsAtOnceEachPrintTheirOwnRows) {
    oneDay();
    movement({"05/03/2024", "001", "0101", "OUTRA", "RECEITA DA OUTRA EMPRESA", "7.00", "", "002"});
    auto d = openDialog("05/03/2024", "06/03/2024", false);
    ASSERT_TRUE(d);
    vkd::statements::CashFlowOptions mine = d->options();
    vkd::statements::CashFlowOptions other = mine;
    other.company = "002";
    // Keeps its rows in the result. The second run replaces the table before the form reads
    // anything, which is the situation being tested.
    const auto a = vkd::statements::runCashFlow(db(), mine);
    const auto b = vkd::statements::runCashFlow(openConnection(), other);  // another user, between
    // The second run emptied the whole table and not just its own company's rows: two days for 002
    // are there and none for 001.
    EXPECT_EQ(countRows("VKDFLUXO_TEMP", "F_EMP = '002'"), 2);
    EXPECT_EQ(countRows("VKDFLUXO_TEMP", "F_EMP = '001'"), 0);

    // The form is given the result and not the table. If it read the table, it would show the
    // other company's balances.
    Tqr_fluxo_resumido form(*d, a);
    const vkd::report::Document doc = vkd::report::layout(form.Relat);
    // The second day has no movement and repeats the balance of the first. The other run closes at
    // 1000.00 + 7.00, since it started from the same options.
    EXPECT_EQ(texts(doc, "detalhes", "v6"), QStringList({"850.00", "850.00"}));
    EXPECT_EQ(texts(doc, "QRBand2", "tot1"), QStringList({"200.00"}));
    EXPECT_EQ(b.rows->size(), 2u);
    EXPECT_EQ(b.closing, money("1007.00"));
}

// The forms read the rows the run returns, every column, whichever kind of
// line each comes from; the table holds the summary's, and a detailed run
// leaves it as it was.
TEST_F(CashFlowDbTest, TheFormsReadTheRunsRowsAndTheTableTheSummarys) {
    oneDay();
    forecast("07/03/2024", "PREV2", "40.00");
    // A payment of zero still makes a row in the detailed run, as the expected list at the end
    // shows.
    movement({"07/03/2024", "001", "0301", "NF 11", "COMBUSTIVEL", "0.00"});
    auto d = openDialog("05/03/2024", "07/03/2024", true);
    ASSERT_TRUE(d);
    const QStringList columns{"F_EMP", "F_DAT", "F_DOC", "F_VL1", "F_VL2", "F_VL3", "F_VL4", "F_VL5", "F_VL6", "F_DES", "F_SEQ"};
    // Turns a value of the row source into the same text that storedRows makes of a database
    // field: two decimals, an ISO date or trimmed text. The two lists can be compared only while
    // both follow the same form.
    const auto shown = [](const QVariant& v) {
        if (vkd::report::isMoney(v)) return vkd::report::toMoney(v).toPlainString(2);
        if (v.metaType().id() == QMetaType::QDate) return v.toDate().toString(Qt::ISODate);
        return v.toString().trimmed();
    };
    const auto returnedBy = [&](const vkd::statements::CashFlowResult& run) {
        QStringList returned;
        // The source hands out one row at a call and an empty optional at the end. The lines are
        // then sorted, since the query on the table asks for no order.
        const vkd::report::RowSource source = vkd::statements::cashFlowRowSource(run, columns);
        while (const std::optional<vkd::report::Row> r = source()) {
            QStringList parts;
            for (const QString& c : columns) parts << shown(r->value(c));
            returned << parts.join('|');
        }
        returned.sort();
        return returned;
    };
    const auto storedRows = [&] {
        QStringList stored;
        vkd::db::Query q(db());
        q.setSql("SELECT " + columns.join(", ") + " FROM VKDFLUXO_TEMP");
        for (q.open(); !q.eof(); q.next()) {
            QStringList parts;
            for (int i = 0; i < columns.size(); ++i) {
                const QString& c = columns[i];
                // The type is chosen by the column's name here, because the query is read through
                // typed accessors: F_VL columns are money, F_DAT is the date, the rest text.
                if (c.startsWith("F_VL")) parts << q.field(i).asMoney().toPlainString(2);
                else if (c == "F_DAT") parts << q.field(i).asDate().toString(Qt::ISODate);
                else parts << q.field(i).asString().trimmed();
            }
            stored << parts.join('|');
        }
        stored.sort();
        return stored;
    };
    vkd::statements::CashFlowOptions summary = d->options();
    summary.detailed = false;
    // This run has to come first: it fills the table with its three days, which the detailed run
    // must then leave as they are.
    const QStringList ofSummary = returnedBy(vkd::statements::runCashFlow(db(), summary));
    EXPECT_EQ(ofSummary.size(), 3);
    EXPECT_EQ(storedRows(), ofSummary);

    const QStringList returned = returnedBy(vkd::statements::runCashFlow(db(), d->options()));
    EXPECT_EQ(storedRows(), ofSummary);
    // In the detailed rows F_VL3 is paid and F_VL4 to be paid. F_VL6 repeats the amount of a
    // movement and is zero on the other lines. PREV1 is missing because the 5th has a receipt;
    // PREV2 is there because the 7th has none.
    EXPECT_EQ(returned, QStringList({
                          "001|2024-03-05|123|0.00|50.00|0.00|0.00|0.00|0.00|000020 CLIENTE FATURADO|0",
                          "001|2024-03-05|NF 10|0.00|0.00|100.00|0.00|0.00|100.00|COMBUSTIVEL|1",
                          "001|2024-03-05|NF 900|0.00|0.00|0.00|300.00|0.00|0.00|A-0012 AUTO PECAS BRASIL|2",
                          "001|2024-03-05|REC1|200.00|0.00|0.00|0.00|0.00|200.00|RECEITA DO DIA|0",
                          "001|2024-03-07|NF 11|0.00|0.00|0.00|0.00|0.00|0.00|COMBUSTIVEL|1",
                          "001|2024-03-07|PREV2|0.00|40.00|0.00|0.00|0.00|0.00|000010 CLIENTE PREVISTO|0",
                      }));
}

// The work table is emptied inside the run's transaction: a user's
// transaction taken back keeps the rows of the run before.
TEST_F(CashFlowDbTest, ARunTakenBackLeavesTheRowsOfTheRunBefore) {
    oneDay();
    movement({"06/03/2024", "001", "0101", "REC2", "RECEITA DO DIA 2", "5.00"});
    auto d = openDialog("05/03/2024", "06/03/2024", false);
    ASSERT_TRUE(d);
    const vkd::statements::CashFlowOptions summary = d->options();
    vkd::statements::runCashFlow(db(), summary);
    {
        // Not committed, so leaving the block takes back everything done on this connection since,
        // including the run nested in it.
        vkd::db::Transaction outer(db());
        vkd::statements::CashFlowOptions secondDay = summary;
        secondDay.firstText = "06/03/2024";
        EXPECT_EQ(vkd::statements::runCashFlow(db(), secondDay).rows->size(), 1u);
        // Inside the transaction the new run's single row has replaced the two from before;
        // outside it both must be back.
        EXPECT_EQ(countRows("VKDFLUXO_TEMP"), 1);
    }
    QStringList received;
    vkd::db::Query q(db());
    q.setSql("SELECT F_VL1 FROM VKDFLUXO_TEMP");
    for (q.open(); !q.eof(); q.next()) received << q.field(0).asMoney().toPlainString(2);
    received.sort();
    // The amounts were sorted as text, which puts "200.00" before "5.00".
    EXPECT_EQ(received, QStringList({"200.00", "5.00"}));
}

TEST_F(CashFlowDbTest, DialogStatesAndTheGraphicPathStillWritesTheText) {
    oneDay();
    auto d = open<Tvkd_fluxo>("vkd_fluxo");
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->tipo2->isChecked());
    // Both buttons stay off until the second date is in, so each date is typed and checked on its
    // own.
    EXPECT_FALSE(d->visualizar->isEnabled());
    typeInto(d->dat1, "05/03/2024");
    EXPECT_FALSE(d->visualizar->isEnabled());
    typeInto(d->dat2, "05/03/2024");
    EXPECT_TRUE(d->visualizar->isEnabled());
    d->val->setValue(money("1000.00"));
    // Goes through the preview button alone. The text file checked further down was therefore
    // written by the graphic path.
    const vkd::report::Document doc = preview(*d);
    EXPECT_EQ(texts(doc, "detalhes", "v6"), QStringList({"850.00"}));
    EXPECT_EQ(texts(doc, "detalhes", "dia"), QStringList({"Ter"}));
    EXPECT_EQ(texts(doc, "QRBand1", "cabec"), QStringList({"Fluxo de Caixa no Período de 05/03/2024 a 05/03/2024"}));
    EXPECT_FALSE(reportFile("431").isEmpty());

    // Setting the index it already has makes QComboBox send no change signal, so the handler is
    // called by hand on the next line. It must clear the dates and the opening balance and disable
    // printing.
    d->todas_as_empresas->setCurrentIndex(d->todas_as_empresas->currentIndex());
    d->todas_as_empresasClick();
    EXPECT_EQ(d->dat1->text().trimmed(), TDataEdit::kEmptyText.trimmed());
    EXPECT_TRUE(d->val->Value().isZero());
    EXPECT_FALSE(d->imprimir->isEnabled());
    EXPECT_FALSE(d->impressao->isChecked());
    // The handler left this box unchecked; closing the dialog has to put it back for the next
    // opening.
    d->close();
    EXPECT_TRUE(d->impressao->isChecked());
}

}  // namespace
