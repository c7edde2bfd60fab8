/*
 * Runs the dialog that compares three months against seeded rows and checks both of its outputs,
 * the text listing and the page preview. The fixture inserts banks, balances, accounts and
 * movements, openDialog picks January to March 2024, and runText or preview yields what is
 * compared with expected lines or box texts. Rows must be in the database before the run that
 * reads them. The seeds include rows that have to stay out, such as another company's, so a total
 * that is too high points to a lost filter. Text and page treat negative amounts and groups
 * differently, so each has its own expectations.
 */
#include "StatementFixture.h"

#include "platform/core/Clock.h"
#include "support/FixedNow.h"
#include "platform/report/Layout.h"
#include "shell/Data.h"
#include "statements/R_compara.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace vkd::statements::test;
using vkd::Money;
using vkd::reports::test::sameFile;

namespace {

// 108 characters: six border signs, a name column of 38, three month columns of 15 and one of 19
// shared by both variations.
const QString kColumnRule = QStringLiteral(
    "|--------------------------------------+---------------+---------------+---------------+-------------------|");

class ComparativeDbTest : public StatementTest {
protected:
    void bank(const char* registry, const char* code, const QString& name, const char* grouper) {
        vkd::schema::insertRow(db(), "VKDBANCO", {{"B_EM", registry}, {"B_CO", code}, {"B_DE", name}, {"B_AGR", grouper}});
    }
    // A month row whose end position is `opening` + `deposit` on day 31.
    void balance(const char* registry, const char* code, int month, const char* opening, const char* deposit = "0") {
        // Year and status are fixed, so the rows of a bank differ by month. Opening 60.00 with
        // deposit 40.00 gives 100.00 at the end of February.
        vkd::schema::insertRow(db(), "VKDSALDO",
                               {{"S_EMP", registry}, {"S_BAN", code}, {"S_ANO", 2024}, {"S_MES", month}, {"S_STA", "0"},
                                {"S_SAL", money(opening)}, {"S_DEP31", money(deposit)}});
    }
    // Company 001 ends the three months with 80.00 (100.00 - 20.00), 180.00 (100.00 + 80.00) and
    // 150.00. Bank 004 has no balance row and appears in no expected output.
    void banks() {
        vkd::schema::insertRow(db(), "VKDAGRUP", {{"A_COD", "010"}, {"A_DES", "AGRUPADOR A"}});
        vkd::schema::insertRow(db(), "VKDAGRUP", {{"A_COD", "020"}, {"A_DES", "AGRUPADOR B"}});
        bank("001", "001", "BANCO UM", "010");
        bank("001", "002", "BANCO DOIS", "010");
        bank("001", "003", "BANCO TRES", "020");
        bank("001", "004", "BANCO SEM SALDO", "020");
        bank("002", "002", "BANCO DOIS DA OUTRA", "010");  // the same code under another registry company
        balance("001", "001", 1, "100.00");
        balance("001", "001", 2, "60.00", "40.00");
        balance("001", "001", 3, "150.00");
        balance("001", "002", 2, "80.00");
        // Would lift the February total from 180.00 to 1,179.00 if banks were matched by code
        // without the registry company.
        balance("002", "002", 2, "999.00");
        balance("001", "003", 1, "-20.00");
    }
    // Accounts ending in 00 take no movement here and lend their name to a group; 0501 has no such
    // account, so its group stays nameless. The counted movements come to 105.00, 145.00 and
    // 130.00.
    void expenses() {
        account("0300", "DESPESAS OPERACIONAIS", "3", "00300");
        account("0301", "COMBUSTIVEIS", "3", "00300");
        account("0302", "PECAS", "3", "00300");
        account("0400", "DESPESAS ADMINISTRATIVAS", "3", "00400");
        account("0401", "ENERGIA", "3", "00400");
        account("0402", "AGUA", "3", "00400");
        account("0501", "SEM GRUPO", "3", "00500");
        account("999T", "TRANSFERENCIA", "3", "00900");
        // One movement a month, the last on the final day of March: a range that stops short of
        // the month's end loses 100.00.
        for (const char* d : {"10/01/2024", "10/02/2024", "31/03/2024"})
            movement({d, "001", "0301", "NF", "COMBUSTIVEL", "100.00"});
        movement({"29/02/2024", "001", "0302", "NF", "PECAS", "50.00"});
        movement({"02/01/2024", "001", "0401", "NF", "ENERGIA", "5.00"});
        // Leaves 0402 with a negative amount only, and group 04 with 5.00 and -5.00, which cancel
        // out over the three months.
        movement({"02/02/2024", "001", "0402", "NF", "ESTORNO", "-5.00"});
        movement({"01/03/2024", "001", "0501", "NF", "OUTRA", "30.00"});
        // From here on nothing may be counted: a transfer account, a movement of company 002 and
        // one dated after March.
        movement({"01/03/2024", "001", "999T", "TRF", "TRANSFERENCIA", "500.00"});
        movement({"01/03/2024", "001", "0301", "NF", "OUTRA EMPRESA", "700.00", "", "002"});
        movement({"01/04/2024", "001", "0301", "NF", "ABRIL", "700.00"});
    }

    // Returns null when the dialog does not open, so callers assert first. The date is typed
    // because the buttons stay disabled without one. Month boxes count from zero; years are looked
    // up by text, since the list moves with the current year.
    std::unique_ptr<Tvkd_compara> openDialog() {
        auto d = open<Tvkd_compara>("vkd_compara");
        if (!d) return d;
        typeInto(d->datai, "07/03/2024");
        d->mes1->setCurrentIndex(0);
        d->mes2->setCurrentIndex(1);
        d->mes3->setCurrentIndex(2);
        for (QComboBox* y : {d->ano1, d->ano2, d->ano3}) y->setCurrentIndex(y->findText("2024"));
        return d;
    }
    // Choice 1 of tipo_imp writes the text file that the tests read back with reportFile("199");
    // preview() uses choice 0.
    void runText(Tvkd_compara& d) {
        d.tipo_imp->setCurrentIndex(1);
        ListingTest::click(d.imprimir);
    }
    // The document is copied while the preview window is open. If no preview comes up, the check
    // fails and an empty document is returned.
    vkd::report::Document preview(Tvkd_compara& d) {
        vkd::report::Document doc;
        d.tipo_imp->setCurrentIndex(0);
        EXPECT_TRUE(whilePreview([&] { ListingTest::click(d.visualizar); },
                                 [&](vkd::report::PreviewWindow& p) { doc = p.document(); }));
        return doc;
    }
    // Takes one box from each band of that name in page order, so comparing the list also checks
    // how many rows were printed.
    static QStringList texts(const vkd::report::Document& doc, const char* band, const char* box) {
        QStringList out;
        for (const auto& p : doc.pages)
            for (const auto* b : p.bandsNamed(QString::fromLatin1(band))) out << b->text(QString::fromLatin1(box));
        return out;
    }

    // The nine lines after the form feed. Padding brings the framed ones to 108 characters, for
    // example 96 + a date of 10 + 2. The parameter hides the method page(), hence this->page.
    QStringList header(const char* heads, int page = 1) const {
        return {"<CONDENSADO>",
                "|" + QString(106, u'-') + "|",
                "| " + company() + QString(48, u' ') + "TRALVIN SOFTWARE |",
                QString("| QUOVANTILA").leftJustified(96) + today() + " |",
                QString("| COMPARATIVO QUOVANTILA").leftJustified(98) + "Pag " + this->page(page) + " |",
                kColumnRule,
                QString::fromLatin1(heads),
                "| CODI DESCRICAO                       |    JAN/2024   |    FEV/2024   |    MAR/2024   | JAN/FEV | FEV/MAR |",
                kColumnRule};
    }
    // An amount of 13 characters plus its border makes 16. Zero prints as 0.00 here, while the
    // page leaves the box empty.
    static QString cell(const char* a) { return money(a).format(u"#,##0.00").rightJustified(13) + " | "; }
    // The head must be 37 characters or the borders shift. v1 and v2 are finished cells of 10
    // characters, border included: a percentage padded to 7, or kBlank.
    static QString line(const QString& head, const char* a, const char* b, const char* c, const char* v1,
                        const char* v2) {
        return head + "  | " + cell(a) + cell(b) + cell(c) + QString::fromLatin1(v1) + QString::fromLatin1(v2);
    }
    // Three characters of code and two blanks; accountHead has four and one, so the name starts in
    // the same column in both.
    static QString bankHead(const char* code, const char* name) {
        return "| " + QString::fromLatin1(code) + "  " + QString::fromLatin1(name).leftJustified(30);
    }
    static QString accountHead(const char* code, const char* name) {
        return "| " + QString::fromLatin1(code) + " " + QString::fromLatin1(name).leftJustified(30);
    }
    static QString groupHead(const char* name) { return "|      " + QString::fromLatin1(name).leftJustified(30); }
    // The cell when no percentage prints, as for 100.00 to 100.00, 0 to 0 or -20.00 to 0.
    static constexpr const char* kBlank = "        | ";
    const QString kTotal = QString("|      TOTAL").leftJustified(37);
};

// The defaults are the three months before the current one, each with its own year. On 15 January
// that is October to December of the year before; on 7 March only the first month falls in the old
// year.
TEST_F(ComparativeDbTest, DefaultsStepBackOverTheYear) {
    struct Case {
        QDate today;
        int months[3];
        const char* years[3];
    } cases[] = {
        {QDate(2024, 1, 15), {9, 10, 11}, {"2023", "2023", "2023"}},
        {QDate(2024, 3, 7), {11, 0, 1}, {"2023", "2024", "2024"}},
    };
    for (const Case& c : cases) {
        // Has to exist before the dialog opens, because the dialog takes its defaults from the
        // current day.
        const vkd::test::FixedNow clock(QDateTime(c.today, QTime(9, 0)));
        auto d = open<Tvkd_compara>("vkd_compara");
        ASSERT_TRUE(d);
        EXPECT_EQ(d->mes1->currentIndex(), c.months[0]) << c.today.toString().toStdString();
        EXPECT_EQ(d->mes2->currentIndex(), c.months[1]);
        EXPECT_EQ(d->mes3->currentIndex(), c.months[2]);
        EXPECT_EQ(d->ano1->currentText(), c.years[0]);
        EXPECT_EQ(d->ano2->currentText(), c.years[1]);
        EXPECT_EQ(d->ano3->currentText(), c.years[2]);
        EXPECT_EQ(d->ano3->itemText(d->ano3->count() - 1), QString::number(c.today.year() + 1));
        // No date has been typed in this test, so both buttons are still off.
        EXPECT_FALSE(d->visualizar->isEnabled());
        EXPECT_FALSE(d->imprimir->isEnabled());
        EXPECT_FALSE(d->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }
}

// The variation is the change over the earlier month: from 80.00 to 180.00 is 100.00 / 80.00 =
// 125.0%, then -30.00 / 180.00 = -16.7%. From zero to a positive amount it is 100.0%. The text
// prints the bank at -20.00, which the page drops.
TEST_F(ComparativeDbTest, BankTextByteForByte) {
    banks();
    auto d = openDialog();
    ASSERT_TRUE(d);
    ASSERT_TRUE(d->imprimir->isEnabled());
    runText(*d);
    const char* heads =
        "|                BANCOS                |               |               |               |      VARIACAO     |";
    const QStringList expected =
        QStringList{"\f"} << header(heads)
                          << line(bankHead("001", "BANCO UM"), "100.00", "100.00", "150.00", kBlank, "  50.0% | ")
                          << line(bankHead("002", "BANCO DOIS"), "0", "80.00", "0", " 100.0% | ", "-100.0% | ")
                          << line(bankHead("003", "BANCO TRES"), "-20.00", "0", "0", kBlank, kBlank)
                          << line(kTotal, "80.00", "180.00", "150.00", " 125.0% | ",
                                  " -16.7% | ")
                          << "|" + QString(106, u'-') + "|";
    EXPECT_TRUE(sameFile(reportFile("199"), expected));
    // Index 0 is the form feed and 1 the unframed line, so 2 to 9 are the eight framed header
    // lines.
    for (int i = 2; i < 10; ++i) EXPECT_EQ(expected[i].size(), 108) << i;

    // Also with 80 lines a page the first page has its break and header.
    linhas_por_pagina = 80;
    // The second run must replace the first listing, not add to it.
    runText(*d);
    EXPECT_TRUE(sameFile(reportFile("199"), expected));
}

TEST_F(ComparativeDbTest, BankPageAndGroupers) {
    banks();
    auto d = openDialog();
    ASSERT_TRUE(d);
    vkd::report::Document doc = preview(*d);
    // The negative-only bank is left out but counted.
    EXPECT_EQ(texts(doc, "QRBand2", "cp1"), QStringList({"001", "002"}));
    // An unchanged amount gives 0.0% on the page, where the text leaves the cell blank.
    EXPECT_EQ(texts(doc, "QRBand2", "a4"), QStringList({"0.0%", "100.0%"}));
    EXPECT_EQ(texts(doc, "QRBand2", "a5"), QStringList({"50.0%", "-100.0%"}));
    EXPECT_EQ(texts(doc, "QRBand2", "a1"), QStringList({"100.00", ""}));
    EXPECT_EQ(texts(doc, "QRBand4", "t1"), QStringList({"80.00"}));
    EXPECT_EQ(texts(doc, "QRBand1", "m1"), QStringList({"JAN/2024"}));
    EXPECT_EQ(texts(doc, "QRBand1", "m4"), QStringList({"JAN/FEV"}));

    // A grouper takes its banks of the registry company only.
    ASSERT_TRUE(vkd::test::activate(d.get()));
    // February is 100.00 + 80.00 = 180.00 for grouper 010. Grouper 020 holds only the bank at
    // -20.00 and gets no line, yet the January total stays 80.00.
    d->agrup->setChecked(true);
    doc = preview(*d);
    EXPECT_EQ(texts(doc, "QRBand2", "cp1"), QStringList({"010"}));
    EXPECT_EQ(texts(doc, "QRBand2", "cp2"), QStringList({"AGRUPADOR A"}));
    EXPECT_EQ(texts(doc, "QRBand2", "a2"), QStringList({"180.00"}));
    EXPECT_EQ(texts(doc, "QRBand4", "t1"), QStringList({"80.00"}));

    // Groupers apply to the bank source, so choosing revenue turns the box off and choosing banks
    // turns it on again.
    click(d->fonte2);
    EXPECT_FALSE(d->agrup->isEnabled());
    click(d->fonte1);
    EXPECT_TRUE(d->agrup->isEnabled());
}

// The text groups by the first two characters of the code and closes a group with a subtotal and a
// rule. Group 04 adds up to zero over the three months and has neither, but it still counts in the
// total: 100.00 + 50.00 - 5.00 = 145.00 in February.
TEST_F(ComparativeDbTest, ExpenseTextGroupsAndPage) {
    expenses();
    auto d = openDialog();
    ASSERT_TRUE(d);
    d->fonte3->setChecked(true);
    runText(*d);
    const char* heads =
        "|               DESPESAS               |               |               |               |      VARIACAO     |";
    EXPECT_TRUE(sameFile(
        reportFile("199"),
        QStringList{"\f"} << header(heads)
                          << line(accountHead("0301", "COMBUSTIVEIS"), "100.00", "100.00", "100.00", kBlank, kBlank)
                          << line(accountHead("0302", "PECAS"), "0", "50.00", "0", " 100.0% | ", "-100.0% | ")
                          << line(groupHead("DESPESAS OPERACIONAIS"), "100.00", "150.00", "100.00", "  50.0% | ",
                                  " -33.3% | ")
                          << kColumnRule
                          << line(accountHead("0401", "ENERGIA"), "5.00", "0", "0", "-100.0% | ", kBlank)
                          << line(accountHead("0402", "AGUA"), "0", "-5.00", "0", kBlank, kBlank)
                          << line(accountHead("0501", "SEM GRUPO"), "0", "0", "30.00", kBlank, " 100.0% | ")
                          << line(groupHead(""), "0", "0", "30.00", kBlank, " 100.0% | ") << kColumnRule
                          << line(kTotal, "105.00", "145.00", "130.00", "  38.1% | ",
                                  " -10.3% | ")
                          << "|" + QString(106, u'-') + "|"));

    const vkd::report::Document doc = preview(*d);
    // The transfer account still brings up a group heading, 9900, though its 500.00 is not
    // counted. A group without a naming account shows its code alone.
    EXPECT_EQ(texts(doc, "grupo", "des_gru"),
              QStringList({"0300  DESPESAS OPERACIONAIS", "0400  DESPESAS ADMINISTRATIVAS", "0500", "9900"}));
    EXPECT_EQ(texts(doc, "grupo", "g1"), QStringList({"100.00", "5.00", "", ""}));
    // Group 0400 stands at -5.00 in February, which the page leaves as empty as a zero.
    EXPECT_EQ(texts(doc, "grupo", "g2"), QStringList({"150.00", "", "", ""}));
    EXPECT_EQ(texts(doc, "detalhes", "cp1"), QStringList({"0301", "0302", "0401", "0501"}));
    EXPECT_EQ(texts(doc, "resumo", "t4"), QStringList({"38.1%"}));
}

// Codes 0101 and 0201 are groups 01 and 02 in the text, but one group on the page, named by
// account 0000. Types 1 and 2 both count as revenue; the 99.00 of type 3 does not.
TEST_F(ComparativeDbTest, RevenueGroupsByOneCharacterOnThePageAndTwoInTheText) {
    account("0000", "RECEITAS", "1", "00100");
    account("0101", "PASSAGENS", "1", "00100");
    account("0201", "FRETES", "2", "00100");
    account("0301", "COMBUSTIVEIS", "3", "00300");
    movement({"10/01/2024", "001", "0101", "R", "PASSAGENS", "10.00"});
    movement({"10/02/2024", "001", "0201", "R", "FRETES", "20.00"});
    movement({"10/02/2024", "001", "0301", "NF", "COMBUSTIVEL", "99.00"});
    auto d = openDialog();
    ASSERT_TRUE(d);
    d->fonte2->setChecked(true);
    runText(*d);
    const QStringList lines = vkd::decodeTextLines(reportFile("199"));
    // 1 form feed + 9 header lines + 2 blocks of account, subtotal and rule + total and closing
    // rule = 18.
    ASSERT_EQ(lines.size(), 18);
    EXPECT_EQ(lines[7], "|               RECEITAS               |               |               |               |      VARIACAO     |");
    EXPECT_EQ(lines[10], line(accountHead("0101", "PASSAGENS"), "10.00", "0", "0", "-100.0% | ", kBlank));
    EXPECT_EQ(lines[11], line(groupHead(""), "10.00", "0", "0", "-100.0% | ", kBlank));
    EXPECT_EQ(lines[13], line(accountHead("0201", "FRETES"), "0", "20.00", "0", " 100.0% | ", "-100.0% | "));
    EXPECT_EQ(lines[14], line(groupHead(""), "0", "20.00", "0", " 100.0% | ", "-100.0% | "));

    const vkd::report::Document doc = preview(*d);
    EXPECT_EQ(texts(doc, "grupo", "des_gru"), QStringList({"0000  RECEITAS"}));
    EXPECT_EQ(texts(doc, "grupo", "g2"), QStringList({"20.00"}));
    EXPECT_EQ(texts(doc, "detalhes", "cp1"), QStringList({"0101", "0201"}));
}

// Months chosen out of order, one twice and one skipped: each column has
// its month's movements, whatever the ranges the read is given.
TEST_F(ComparativeDbTest, MonthsOutOfOrderWithAGapAndARepeat) {
    expenses();
    auto d = openDialog();
    ASSERT_TRUE(d);
    // March, January, March: 0302 and 0402 moved in February only and so print no line.
    d->mes1->setCurrentIndex(2);
    d->mes2->setCurrentIndex(0);
    d->mes3->setCurrentIndex(2);
    d->fonte3->setChecked(true);
    const vkd::report::Document doc = preview(*d);
    EXPECT_EQ(texts(doc, "detalhes", "cp1"), QStringList({"0301", "0401", "0501"}));
    EXPECT_EQ(texts(doc, "detalhes", "a1"), QStringList({"100.00", "", "30.00"}));
    EXPECT_EQ(texts(doc, "detalhes", "a2"), QStringList({"100.00", "5.00", ""}));
    EXPECT_EQ(texts(doc, "detalhes", "a3"), QStringList({"100.00", "", "30.00"}));
}

TEST_F(ComparativeDbTest, AnAccountWithoutTypeIsRevenue) {
    account("0101", "PASSAGENS", "1", "00100");
    account("0102", "SEM TIPO", "1", "00100");
    exec(QStringLiteral("UPDATE VKDCONTA SET C_TIPO = NULL WHERE C_CO = '0102'"));
    movement({"10/01/2024", "001", "0101", "R", "PASSAGENS", "10.00"});
    movement({"10/01/2024", "001", "0102", "R", "SEM TIPO", "15.00"});
    auto d = openDialog();
    ASSERT_TRUE(d);
    d->fonte2->setChecked(true);
    const vkd::report::Document doc = preview(*d);
    EXPECT_EQ(texts(doc, "detalhes", "cp1"), QStringList({"0101", "0102"}));
    EXPECT_EQ(texts(doc, "detalhes", "a1"), QStringList({"10.00", "15.00"}));
}

TEST_F(ComparativeDbTest, EmptyRowSetAndTheCompanyList) {
    auto d = openDialog();
    ASSERT_TRUE(d);
    // Without rows the listing has not even a header, while the page still prints its total band
    // with an empty box.
    runText(*d);
    EXPECT_TRUE(reportFile("199").isEmpty());
    const vkd::report::Document doc = preview(*d);
    EXPECT_EQ(texts(doc, "QRBand4", "t1"), QStringList({""}));
    d->todas_as_empresasClick();
    EXPECT_EQ(empresa_atual.str(), "001");
}

}  // namespace
