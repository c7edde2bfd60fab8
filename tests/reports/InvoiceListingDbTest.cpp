// The listing of the invoices not yet integrated: the text file byte for
// byte, supplier totals, the grand total and the account summary.

#include "ListingFixture.h"

#include "reports/r_notas.h"
#include "schema/DemoRows.h"
#include "shell/Data.h"

#include <QCheckBox>
#include <QComboBox>

namespace vkd::reports::test {
namespace {

// Amounts are parsed from text, so no binary floating point enters the expected figures, and a
// malformed literal throws instead of turning into zero.
Money money(const char* text) { return Money::parseOrThrow(QString::fromLatin1(text)); }
QString amount(const char* value, int width) { return money(value).format(u"#,##0.00").rightJustified(width); }

// The defaults describe an invoice that the listing takes: inside the period, in the current
// warehouse, with situation and type "0". A test gets one left out by changing a single field.
// Designated initializers must keep the declaration order.
struct Invoice {
    QString supplier = "A-0001", document = "1001";
    QDate entered{2024, 3, 5};
    const char* value = "100.00";
    const char* ipi = "0";
    const char* discount = "0";
    QString account = "2101";
    QString warehouse = "001";
    QString situation = "0";
    QString type = "0";
};

class InvoiceListingDbTest : public ListingTest {
protected:
    void SetUp() override {
        ListingTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The current warehouse is set before a dialog opens; the dialog reports it as its own,
        // and invoices of other warehouses are left out.
        almox_atual = "001";
        for (auto [code, name] : {std::pair{"A-0001", "AUTO PECAS SUL"}, std::pair{"B-0002", "BRASIL COMBUSTIVEIS"}})
            vkd::schema::insertRow(db(), "ESTFORNE", {{"F_CO", code}, {"F_NO", name}});
        // The plan holds more than the invoices use: 2103 gets none in any test, and 21015 extends
        // the code 2101, so the summary has to match whole codes.
        for (auto [code, name] : {std::pair{"2100", "DESPESAS OPERACIONAIS"}, std::pair{"2101", "COMBUSTIVEL"},
                                  std::pair{"21015", "COMBUSTIVEL DIESEL"}, std::pair{"2102", "PECAS"},
                                  std::pair{"2103", "SEM NOTAS"}})
            vkd::schema::insertRow(db(), "VKDCONTA", {{"C_EM", "001"}, {"C_CO", code}, {"C_DE", name}});
        // An account of another company, which must not appear in the summary for 001.
        vkd::schema::insertRow(db(), "VKDCONTA", {{"C_EM", "002"}, {"C_CO", "2109"}, {"C_DE", "OUTRO PLANO"}});
    }

    // The emission date, the series "U" and the 17 of D_ICM are fixed here, and invoice() repeats
    // them as constants; change them in both places.
    void add(const Invoice& i) {
        vkd::schema::insertRow(db(), "ESTENTRA",
                               {{"D_EMP", "001"}, {"D_ALM", i.warehouse}, {"D_ENT", i.entered}, {"D_EMI", QDate(2024, 3, 1)},
                                {"D_FOR", i.supplier}, {"D_DOC", i.document}, {"D_SER", "U"}, {"D_VAL", money(i.value)},
                                {"D_ICM", money("17")}, {"D_IPI", money(i.ipi)}, {"D_DES", money(i.discount)},
                                {"D_TIP", i.type}, {"D_SIT", i.situation}, {"D_CON", i.account}});
    }

    // Prints March 2024 through a newly opened dialog, so a test may call it more than once, and
    // returns the bytes of the file with extension 015. If the dialog does not open, the result is
    // empty and the comparison fails without touching a null pointer.
    QByteArray run(bool onlySummary = false) {
        auto d = open<Tvkd_notas>("vkd_notas");
        if (!d) return {};
        d->dat1->setText("01/03/2024");
        d->dat2->setText("31/03/2024");
        d->resumo->setChecked(onlySummary);
        d->ButtonClick(d->imprimir);
        return reportFile("015");
    }

    QStringList header(int page, bool summary = false) const {
        return standardPageHeader(128, "<CONDENSADO>", "NOTAS FISCAIS NAO INTEGRADAS", page,
                                  summary ? Tvkd_notas::kSummaryHeads : Tvkd_notas::kListingHeads, now.date());
    }
    static QString invoice(const QString& supplier, const QString& name, const QString& doc, const QString& entered,
                           const char* value, const char* ipi, const char* discount, const QString& account) {
        // The parts before the value add up to 79 characters: 6 + 1 + 35 + 4 + 10 + 1 + 10 + 1 +
        // 11. The value then fills columns 80 to 94, where the total lines have to put theirs.
        return supplier + ' ' + name.leftJustified(35) + " U  " + doc.leftJustified(10) + ' ' + entered + ' ' +
               "01/03/2024 " + amount(value, 15) + ' ' + "17.00" + ' ' + amount(ipi, 10) + ' ' + amount(discount, 10) +
               ' ' + account;
    }
    static QString supplierTotal(const QString& supplier, const char* total) {
        // 43 blanks, the 20 characters of the caption, a six-character supplier code and 10 blanks
        // make the same 79, so the total stands under the values.
        return QString(43, ' ') + "Total do Fornecedor " + supplier + QString(10, ' ') + amount(total, 15);
    }
    static QString totals(const QString& lead, const char* value, const char* ipi, const char* discount) {
        // The seven blanks after the value cover the place of " 17.00 " in an invoice line, which
        // has no total.
        return lead.leftJustified(79) + amount(value, 15) + QString(7, ' ') + amount(ipi, 10) + ' ' + amount(discount, 10);
    }
    static QString summary(const QString& code, const QString& name, const char* value, const char* ipi,
                           const char* discount) {
        return totals(code + "   " + name.leftJustified(35), value, ipi, discount);
    }
};

TEST_F(InvoiceListingDbTest, ListingTotalsAndSummary) {
    add({.supplier = "A-0001", .document = "1001", .value = "100.00", .ipi = "5.00", .discount = "1.00"});
    add({.supplier = "A-0001", .document = "1002", .entered = {2024, 3, 6}, .value = "50.00", .account = "2102"});
    // Invoices of zero value are still listed and add nothing to the totals.
    add({.supplier = "B-0002", .document = "2001", .value = "0", .account = "2102"});
    add({.supplier = "B-0002", .document = "2002", .entered = {2024, 3, 7}, .value = "0", .account = "2102"});
    // Account 2100 is in the plan, yet this invoice counts only in the totals and gets no summary
    // line: the summary adds up to 150.00 against a grand total of 180.00.
    add({.supplier = "B-0002", .document = "2003", .entered = {2024, 3, 8}, .value = "30.00", .ipi = "2.50",
         .account = "2100"});
    // Left out everywhere: integrated, another warehouse, another entry
    // type, outside the period.
    add({.document = "9001", .value = "999.00", .situation = "1"});
    add({.document = "9002", .value = "999.00", .warehouse = "002"});
    add({.document = "9003", .value = "999.00", .type = "1"});
    // One day after the end of the period that run() types.
    add({.document = "9004", .entered = {2024, 4, 1}, .value = "999.00"});

    // The file starts with a form feed, then the first header. The totals are 100.00 + 50.00 +
    // 30.00 = 180.00 and, for the IPI, 5.00 + 2.50 = 7.50. The summary opens page 2 with its own
    // column heads and has one line for each account: 2102 gathers 50.00 from A-0001 and two zeros
    // from B-0002.
    QStringList expected{"\f"};
    expected << header(1)
             << invoice("A-0001", "AUTO PECAS SUL", "1001", "05/03/2024", "100.00", "5.00", "1.00", "2101")
             << invoice("A-0001", "AUTO PECAS SUL", "1002", "06/03/2024", "50.00", "0", "0", "2102")
             << supplierTotal("A-0001", "150.00")
             << invoice("B-0002", "BRASIL COMBUSTIVEIS", "2001", "05/03/2024", "0", "0", "0", "2102")
             << invoice("B-0002", "BRASIL COMBUSTIVEIS", "2002", "07/03/2024", "0", "0", "0", "2102")
             << invoice("B-0002", "BRASIL COMBUSTIVEIS", "2003", "08/03/2024", "30.00", "2.50", "0", "2100")
             << supplierTotal("B-0002", "30.00") << " " << totals("       TOTAL", "180.00", "7.50", "1.00") << " "
             << "\f" << header(2, true) << summary("2101", "COMBUSTIVEL", "100.00", "5.00", "1.00")
             << summary("2102", "PECAS", "50.00", "0", "0") << "\f";
    EXPECT_TRUE(sameFile(run(), expected));
    // Printing leaves the global flag for condensed type set.
    EXPECT_TRUE(condensado);
}

TEST_F(InvoiceListingDbTest, ASupplierChangeWritesItsTotalEvenWhenZero) {
    add({.supplier = "A-0001", .value = "0"});
    add({.supplier = "B-0002", .document = "2001", .value = "0"});
    // A change of supplier writes the total of the one before, here 0. At the end of the listing a
    // zero total is skipped, and as no summary follows, the form feed comes straight after the
    // grand total with no blank line between.
    QStringList expected{"\f"};
    expected << header(1) << invoice("A-0001", "AUTO PECAS SUL", "1001", "05/03/2024", "0", "0", "0", "2101")
             << supplierTotal("A-0001", "0")
             << invoice("B-0002", "BRASIL COMBUSTIVEIS", "2001", "05/03/2024", "0", "0", "0", "2101") << " "
             << totals("       TOTAL", "0", "0", "0") << "\f";
    EXPECT_TRUE(sameFile(run(), expected)) << "the last zero total is left out, and no summary";
}

TEST_F(InvoiceListingDbTest, OnlySummaryAndEmptyPeriod) {
    // With no invoice, no page is opened: neither the leading form feed nor a header is written,
    // just a zero total.
    EXPECT_TRUE(sameFile(run(), {" ", totals("       TOTAL", "0", "0", "0"), "\f"})) << "no invoice";

    add({.value = "100.00", .ipi = "5.00"});
    add({.document = "1002", .value = "40.00", .account = "21015"});  // a code of five: no four-character account
    // Both invoices count in the total, 100.00 + 40.00 = 140.00, but the summary shows 100.00: the
    // 40.00 on 21015 is not added to 2101, although the code starts with it. The listing is not
    // printed, so the summary's header is page 1 instead of 2.
    QStringList expected{" ", totals("       TOTAL", "140.00", "5.00", "0"), " ", "\f"};
    expected << header(1, true) << summary("2101", "COMBUSTIVEL", "100.00", "5.00", "0") << "\f";
    EXPECT_TRUE(sameFile(run(true), expected));
}

TEST_F(InvoiceListingDbTest, LongPagesStillOpenWithTheirHeaders) {
    // Nothing here comes near 80 lines, so the two headers come from the start of the listing and
    // the start of the summary, not from a full page.
    linhas_por_pagina = 80;
    for (int i = 0; i < 3; ++i)
        add({.document = QString::number(1001 + i), .value = "10.00"});
    QStringList expected{"\f"};
    expected << header(1);
    for (int i = 0; i < 3; ++i)
        expected << invoice("A-0001", "AUTO PECAS SUL", QString::number(1001 + i), "05/03/2024", "10.00", "0", "0", "2101");
    expected << supplierTotal("A-0001", "30.00") << " " << totals("       TOTAL", "30.00", "0", "0") << " " << "\f"
             << header(2, true) << summary("2101", "COMBUSTIVEL", "30.00", "0", "0") << "\f";
    EXPECT_TRUE(sameFile(run(), expected));
}

TEST_F(InvoiceListingDbTest, PagesBreakAfterLinhasPorPagina) {
    linhas_por_pagina = 8;  // three lines after the header, with the supplier totals counted
    add({.supplier = "A-0001", .document = "1001"});
    add({.supplier = "B-0002", .document = "2001"});
    add({.supplier = "B-0002", .document = "2002"});
    add({.supplier = "B-0002", .document = "2003"});
    // Page 1 takes four lines after its header: an invoice, a supplier total and two more
    // invoices. Invoice 2003 then opens page 2. The supplier's sum runs on across the break,
    // 200.00 + 100.00 = 300.00, and no partial total is written at the foot of page 1. The closing
    // lines stay on page 2, and the summary takes page 3.
    QStringList expected{"\f"};
    expected << header(1) << invoice("A-0001", "AUTO PECAS SUL", "1001", "05/03/2024", "100.00", "0", "0", "2101")
             << supplierTotal("A-0001", "100.00")
             << invoice("B-0002", "BRASIL COMBUSTIVEIS", "2001", "05/03/2024", "100.00", "0", "0", "2101")
             << invoice("B-0002", "BRASIL COMBUSTIVEIS", "2002", "05/03/2024", "100.00", "0", "0", "2101") << "\f"
             << header(2) << invoice("B-0002", "BRASIL COMBUSTIVEIS", "2003", "05/03/2024", "100.00", "0", "0", "2101")
             << supplierTotal("B-0002", "300.00") << " " << totals("       TOTAL", "400.00", "0", "0") << " " << "\f"
             << header(3, true) << summary("2101", "COMBUSTIVEL", "400.00", "0", "0") << "\f";
    EXPECT_TRUE(sameFile(run(), expected));
}

TEST_F(InvoiceListingDbTest, DialogEnablesOnBothDatesAndCloses) {
    auto d = open<Tvkd_notas>("vkd_notas");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), "Emissão de Notas Fiscais Integradas");
    // The output choice is locked on index 1, the text file.
    EXPECT_FALSE(d->tipo_imp->isEnabled());
    EXPECT_EQ(d->tipo_imp->currentIndex(), 1);
    EXPECT_FALSE(d->visualizar->isEnabled());
    EXPECT_EQ(d->warehouse(), "001");
    d->dat1->setText("01/03/2024");
    // setText does not leave the field, so the exit handler is called by hand. The same handler
    // serves both dates and enables the buttons once both are filled.
    d->dat1Exit();
    EXPECT_FALSE(d->imprimir->isEnabled());
    d->dat2->setText("31/03/2024");
    d->dat1Exit();
    EXPECT_TRUE(d->imprimir->isEnabled());
    ViewerSeen seen = viewReport(d->visualizar);
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.caption, "Emissão de Notas Fiscais Integradas");
    d->reject();
    // An empty date keeps the slashes of its mask, so it is not an empty string.
    EXPECT_EQ(d->dat1->text(), "  /  /    ");
    EXPECT_FALSE(d->impressao->isChecked());
    // With the dates gone, the buttons are disabled again, as in a newly opened dialog.
    EXPECT_FALSE(d->visualizar->isEnabled());
}

}  // namespace
}  // namespace vkd::reports::test
