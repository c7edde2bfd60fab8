/*
 * Runs the report of movements by account through its dialog against a test database and compares
 * what comes out. Each test inserts accounts and movements, types the dates, then takes one of two
 * paths chosen by tipo_imp: index 1 writes a text file that is compared byte for byte, index 0
 * opens a preview whose page model is read band by band. The two paths select and group
 * differently, so the same data gives different totals. The dates must be typed first, because
 * they enable the buttons.
 */
#include "StatementFixture.h"

#include "platform/report/Layout.h"
#include "platform/ui/MaskedEdit.h"
#include "shell/CharEdit.h"
#include "shell/Data.h"
#include "statements/R_analit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace vkd::statements::test;
using vkd::reports::test::sameFile;

namespace {

// Holds the shared data and the builders of expected lines. The builders repeat the layout's
// widths on their own, so a change of column in the report has to be made here too.
class AnalyticReportDbTest : public StatementTest {
protected:
    // Revenue 1,000.00 and expense 400.00 on the graphic page; what only
    // the text lists (bank 047, account 8000, an account left out of the
    // expense reports); what neither lists (an account missing from the
    // chart, a transfer, another company, another month).
    void fixture() {
        grouper("00100", "RECEITAS OPERACIONAIS");
        grouper("00300", "DESPESAS OPERACIONAIS");
        grouper("00400", "DESPESAS ADMINISTRATIVAS");
        account("0101", "RECEITA DE PASSAGENS", "1", "00100");
        // The same code under another company with a different name. The titles expected below
        // carry the first name, so the look-up of the description has to respect the company.
        account("0101", "RECEITA DE PASSAGENS (OUTRA EMPRESA)", "1", "00100", "0", "002");
        account("0301", "COMBUSTIVEIS", "3", "00300");
        account("0302", "PECAS E ACESSORIOS", "3", "00300");
        // The trailing "1" is the mark that leaves this account out of the expense reports. The
        // text still lists its 75.00; the graphic page does not.
        account("0303", "ENERGIA ELETRICA", "3", "00400", "1");
        account("8000", "DIVERSOS", "3", "00400");
        // The grouper 00900 is not created, which does no harm here because the transfer account
        // is not printed on either path.
        account("999T", "TRANSFERENCIA - BANCO PAGADOR", "3", "00900");
        supplier("A-0012", "AUTO PECAS BRASIL");
        supplier("B-0001", "POSTO CENTRAL");
        for (const Movement& m : movements()) movement(m);
    }
    // The tests pick expected lines by position, m[0] to m[5], so a new movement belongs at the
    // end. The first six are those the text lists; the last four must appear nowhere.
    static std::vector<Movement> movements() {
        return {
            {"05/03/2024", "001", "0101", "REC1", "RECEITA DO DIA", "1000.00"},
            {"06/03/2024", "237", "0301", "NF 100", "COMBUSTIVEL", "250.00", "B-0001"},
            {"07/03/2024", "001", "0302", "NF 200", "PECAS", "150.00", "A-0012"},
            {"08/03/2024", "047", "0301", "NF 300", "COMBUSTIVEL DO BANCO 047", "30.00", "B-0001"},
            {"09/03/2024", "001", "0303", "CONTA LUZ", "ENERGIA DE MARCO", "75.00"},
            {"09/03/2024", "001", "8000", "DIV", "DIVERSOS", "20.00"},
            {"10/03/2024", "001", "0999", "X", "CONTA FORA DO PLANO", "99.00"},
            {"10/03/2024", "001", "999T", "TRF", "TRANSFERENCIA", "500.00"},
            {"10/03/2024", "001", "0301", "NF 900", "OUTRA EMPRESA", "777.00", "", "002"},
            {"01/04/2024", "001", "0301", "NF 400", "OUTRO MES", "55.00"},
        };
    }

    // Returns null when the dialog could not be opened, so the caller has to assert on it before
    // use. Both dates are filled, which leaves the two output buttons enabled.
    Tvkd_analit* openDialog(const char* from = "01/03/2024", const char* to = "31/03/2024") {
        auto* d = openWholeRun<Tvkd_analit>("vkd_analit");
        if (!d) return nullptr;
        typeInto(d->dat1, from);
        typeInto(d->dat2, to);
        return d;
    }

    // The fixed parts are padded to 80 columns, for example 30 characters of title, 42 blanks,
    // "Pag " and a four-digit page. The title says DESPESAS even in the runs that take revenue
    // accounts.
    QStringList header(int n = 1) const {
        return {"<CONDENSADO>",
                company() + QString(24, u' ') + "TRALVIN SOFTWARE",
                "QUOVANTILA" + QString(60, u' ') + today(),
                "ANALITICO POR CONTA (DESPESAS)" + QString(42, u' ') + "Pag " + page(n),
                "DATA       BAN DOCUMENTO  DESCRICAO                                        VALOR",
                QString(80, u'-')};
    }
    // A movement line by the layout: date 10, bank 3, document 10,
    // description 39, amount 14, a blank between each.
    static QString line(const Movement& m) {
        // The true argument cuts text that is too long, which keeps the later columns in place.
        // The widths add up to 10+3+10+39+14 and four blanks, 80 in all.
        return m.date + " " + m.bank.leftJustified(3, u' ', true) + " " + m.document.leftJustified(10, u' ', true) +
               " " + m.description.leftJustified(39, u' ', true) + " " +
               money(m.amount).format(u"#,##0.00").rightJustified(14);
    }
    // The caption's 66 columns and the amount's 14 make 80 again, so a total stands right under
    // the amounts of the movement lines.
    static QString total(const char* caption, const char* amount) {
        return QString::fromLatin1(caption).leftJustified(66) + money(amount).format(u"#,##0.00").rightJustified(14);
    }
    static QString title(const char* code, const char* name) { return QString::fromLatin1(code) + "     " + name; }

    // The page model of the graphic path, through "&Visualizar".
    vkd::report::Document preview(Tvkd_analit* d) {
        // The document is assigned to a local while the preview is open, so the checks can go on
        // after the window has closed.
        vkd::report::Document doc;
        d->tipo_imp->setCurrentIndex(0);
        EXPECT_TRUE(whilePreview([&] { click(d->visualizar); },
                                 [&](vkd::report::PreviewWindow& p) { doc = p.document(); }));
        EXPECT_TRUE(vkd::test::activate(d));  // offscreen, the closed preview does not hand it back
        return doc;
    }
    // Collects one box from each band of the given name over all the pages, in page order, so a
    // list compared with it checks number and order of the bands too.
    static QStringList texts(const vkd::report::Document& doc, const char* band, const char* box) {
        QStringList out;
        for (const auto& p : doc.pages)
            for (const auto* b : p.bandsNamed(QString::fromLatin1(band))) out << b->text(QString::fromLatin1(box));
        return out;
    }
};

TEST_F(AnalyticReportDbTest, TextReportByteForByte) {
    fixture();
    auto* d = openDialog();
    ASSERT_TRUE(d);
    ASSERT_TRUE(d->imprimir->isEnabled());
    // Index 2 takes revenue and expense accounts together; the dialog starts on the expense
    // accounts alone.
    d->contas->setCurrentIndex(2);  // "Contas de Receita e Despesa"
    d->tipo_imp->setCurrentIndex(1);
    click(d->imprimir);
    const auto m = movements();
    // The lines go by account, so m[3] of the 8th comes before m[2] of the 7th. The text's groups
    // are not the groupers: 0303 belongs to 00400 but is added to 0301 and 0302, 280 + 150 + 75 =
    // 505, while 8000, of the same grouper, gets a group of its own. The grand total adds revenue
    // and expense, 1000 + 505 + 20 = 1525.
    EXPECT_TRUE(sameFile(reportFile("009"),
                         header() << title("0101", "RECEITA DE PASSAGENS") << line(m[0])
                                  << total("Total desta Conta", "1000.00") << total("Total deste Grupo", "1000.00")
                                  << title("0301", "COMBUSTIVEIS") << line(m[1]) << line(m[3])
                                  << total("Total desta Conta", "280.00") << title("0302", "PECAS E ACESSORIOS")
                                  << line(m[2]) << total("Total desta Conta", "150.00")
                                  << title("0303", "ENERGIA ELETRICA") << line(m[4])
                                  << total("Total desta Conta", "75.00") << total("Total deste Grupo", "505.00")
                                  << title("8000", "DIVERSOS") << line(m[5]) << total("Total desta Conta", "20.00")
                                  << total("Total deste Grupo", "20.00") << total("Total Geral", "1525.00") << "\f"));
    EXPECT_TRUE(condensado);

    // "Contas de Receita" alone, without totals: the movement lines only.
    d->contas->setCurrentIndex(0);
    // Switching the totals off also removes the account title lines, not just the three kinds of
    // total.
    d->totalizar->setChecked(false);
    click(d->imprimir);
    EXPECT_TRUE(sameFile(reportFile("009"), header() << line(m[0]) << "\f"));
}

TEST_F(AnalyticReportDbTest, GraphicPageTotalsAndGroupers) {
    fixture();
    auto* d = openDialog();
    ASSERT_TRUE(d);
    d->contas->setCurrentIndex(2);
    const vkd::report::Document doc = preview(d);
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(doc.title, "Analítico de Despesas");
    const auto& p = doc.pages.front();
    // The account band follows its movements as a footer, and the grouper total follows the last
    // account of the grouper. The second grouper therefore shows two pairs of detalhes and grupo_a
    // before its total.
    EXPECT_EQ(p.bandNames(), QStringList({"QRBand1", "detalhes", "grupo_a", "total_grupo", "detalhes", "grupo_a",
                                          "detalhes", "grupo_a", "total_grupo", "resumo"}));
    EXPECT_EQ(texts(doc, "QRBand1", "subtitulo"), QStringList({"ANALÍTICO POR CONTA DE 01/03/2024 A 31/03/2024"}));
    EXPECT_EQ(texts(doc, "QRBand1", "QRLabel6"), QStringList({"Tralvin Software"}));
    EXPECT_EQ(texts(doc, "detalhes", "M_DOC"), QStringList({"REC1", "NF 100", "NF 200"}));
    // A movement without supplier prints a single blank, and a name is followed by one, which is
    // why the expected texts end in a space.
    EXPECT_EQ(texts(doc, "detalhes", "forn"), QStringList({" ", "POSTO CENTRAL ", "AUTO PECAS BRASIL "}));
    EXPECT_EQ(texts(doc, "detalhes", "M_VAL"), QStringList({"1,000.00", "250.00", "150.00"}));
    EXPECT_EQ(texts(doc, "grupo_a", "cta"), QStringList({"0101", "0301", "0302"}));
    EXPECT_EQ(texts(doc, "grupo_a", "des_con"),
              QStringList({"RECEITA DE PASSAGENS ", "COMBUSTIVEIS ", "PECAS E ACESSORIOS "}));
    // Account 0301 has 250.00 here against 280.00 in the text, because the 30.00 at bank 047 is
    // not on the graphic page.
    EXPECT_EQ(texts(doc, "grupo_a", "st"), QStringList({"1,000.00", "250.00", "150.00"}));
    EXPECT_EQ(texts(doc, "total_grupo", "gr0"), QStringList({"TOTAL DO GRUPO 00100 - RECEITAS OPERACIONAIS",
                                                             "TOTAL DO GRUPO 00300 - DESPESAS OPERACIONAIS"}));
    EXPECT_EQ(texts(doc, "total_grupo", "st2"), QStringList({"1,000.00", "400.00"}));
    EXPECT_EQ(texts(doc, "resumo", "tg1"), QStringList({"1,000.00"}));
    EXPECT_EQ(texts(doc, "resumo", "tg2"), QStringList({"400.00"}));
    // The last figure is the sum of the two before it, 1,000.00 + 400.00, not revenue less
    // expense.
    EXPECT_EQ(texts(doc, "resumo", "tg3"), QStringList({"1,400.00"}));

    // Without totals per account: movements and grouper lines.
    d->totalizar->setChecked(false);
    // The same dialog is previewed again with one box changed. The account bands vanish, but the
    // grouper totals stay, unlike the text, which loses all its totals.
    const vkd::report::Document plain = preview(d);
    ASSERT_EQ(plain.pages.size(), 1u);
    EXPECT_EQ(plain.pages.front().bandNames(), QStringList({"QRBand1", "detalhes", "total_grupo", "detalhes",
                                                            "detalhes", "total_grupo", "resumo"}));
    EXPECT_EQ(texts(plain, "total_grupo", "st2"), QStringList({"1,000.00", "400.00"}));
}

TEST_F(AnalyticReportDbTest, NegativeTotalsWriteNoLineAndDoNotRunOn) {
    account("0301", "COMBUSTIVEIS", "3", "00300");
    account("0302", "PECAS E ACESSORIOS", "3", "00300");
    account("0401", "ALUGUEIS", "3", "00400");
    // The first account closes at -80.00, the second at 30.00 and the third at zero. The group and
    // the whole run stay at or below zero as well.
    const std::vector<Movement> m = {
        {"02/03/2024", "001", "0301", "EST1", "ESTORNO", "-80.00"},
        {"03/03/2024", "001", "0302", "NF 1", "PECAS", "30.00"},
        {"04/03/2024", "001", "0401", "NF 2", "ALUGUEL", "0.00"},
    };
    for (const Movement& x : m) movement(x);
    auto* d = openDialog();
    ASSERT_TRUE(d);
    d->tipo_imp->setCurrentIndex(1);
    click(d->imprimir);
    // A total line is written for an amount above zero, so 0301 and 0401 get none, nor do the
    // groups or the run. The 30.00 of 0302 shows that the unprinted -80.00 was still cleared;
    // carried over it would have given -50.00 and no line.
    EXPECT_TRUE(sameFile(reportFile("009"), header() << title("0301", "COMBUSTIVEIS") << line(m[0])
                                                     << title("0302", "PECAS E ACESSORIOS") << line(m[1])
                                                     << total("Total desta Conta", "30.00")
                                                     << title("0401", "ALUGUEIS") << line(m[2]) << "\f"));
}

TEST_F(AnalyticReportDbTest, FiveDigitAccountsEachGetTheirSubtotal) {
    // The chart's mask has to be set before the dialog opens, since the account edit takes its
    // length from it.
    mascara_conta = "99999";
    // The two codes differ in the fifth digit alone. A break that compared four characters would
    // see "5100" twice and run both accounts into one total.
    account("51001", "SALARIOS", "3", "51000");
    account("51002", "ENCARGOS", "3", "51000");
    const std::vector<Movement> m = {
        {"02/03/2024", "001", "51001", "FOL1", "FOLHA", "1200.00"},
        {"03/03/2024", "001", "51002", "GPS1", "INSS", "300.00"},
    };
    for (const Movement& x : m) movement(x);
    auto* d = openDialog();
    ASSERT_TRUE(d);
    // A lower bound alone: conta2 stays empty, and 51002 is still listed, so an empty upper bound
    // does not limit anything.
    typeInto(d->conta1, "51001");
    EXPECT_EQ(d->conta1->text(), "51001");  // the edit takes the chart's length
    d->tipo_imp->setCurrentIndex(1);
    click(d->imprimir);
    EXPECT_TRUE(sameFile(reportFile("009"), header() << title("51001", "SALARIOS") << line(m[0])
                                                     << total("Total desta Conta", "1200.00")
                                                     << title("51002", "ENCARGOS") << line(m[1])
                                                     << total("Total desta Conta", "300.00")
                                                     << total("Total deste Grupo", "1500.00")
                                                     << total("Total Geral", "1500.00") << "\f"));
    const vkd::report::Document doc = preview(d);
    EXPECT_EQ(texts(doc, "grupo_a", "cta"), QStringList({"51001", "51002"}));
    EXPECT_EQ(texts(doc, "grupo_a", "st"), QStringList({"1,200.00", "300.00"}));
}

TEST_F(AnalyticReportDbTest, SupplierBoundsCompletedOrIgnored) {
    fixture();
    auto* d = openDialog();
    ASSERT_TRUE(d);
    d->contas->setCurrentIndex(2);
    // Left at the empty mask: no bound.
    EXPECT_EQ(d->fornec1->text().trimmed(), "-");
    // With no bound the receipt REC1, which has no supplier, is listed as well.
    EXPECT_EQ(texts(preview(d), "detalhes", "M_DOC"), QStringList({"REC1", "NF 100", "NF 200"}));

    typeInto(d->fornec1, "A12");
    // The short entry is completed when typed: the letter goes before the dash and the number is
    // filled with zeros to four digits.
    EXPECT_EQ(d->fornec1->text(), "A-0012");
    typeInto(d->fornec2, "A12");
    // Equal bounds leave a single supplier, and movements without one drop out, REC1 included. The
    // text run after this has to honour the same bounds.
    EXPECT_EQ(texts(preview(d), "detalhes", "M_DOC"), QStringList({"NF 200"}));
    d->tipo_imp->setCurrentIndex(1);
    click(d->imprimir);
    EXPECT_TRUE(sameFile(reportFile("009"), header() << title("0302", "PECAS E ACESSORIOS") << line(movements()[2])
                                                     << total("Total desta Conta", "150.00")
                                                     << total("Total deste Grupo", "150.00")
                                                     << total("Total Geral", "150.00") << "\f"));
}

TEST_F(AnalyticReportDbTest, DatesGateTheButtonsAndClosingForgetsRangeAndPeriod) {
    fixture();
    // Opened directly and not through openDialog, because the state before any date is typed is
    // what is checked first.
    auto* d = openWholeRun<Tvkd_analit>("vkd_analit");
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->visualizar->isEnabled());
    EXPECT_EQ(d->contas->currentText(), "Contas de Despesa");
    EXPECT_TRUE(d->totalizar->isChecked());
    d->dat1->setTag(1);
    d->dat2->setTag(1);
    typeInto(d->dat1, "01/03/2024");
    // One date is not enough; the buttons wait until both are filled.
    typeInto(d->dat2, "");
    EXPECT_FALSE(d->imprimir->isEnabled());
    typeInto(d->dat2, "31/03/2024");
    EXPECT_TRUE(d->visualizar->isEnabled());
    EXPECT_TRUE(d->imprimir->isEnabled());

    // The account look-up writes into conta1 and moves on to conta2.
    ASSERT_TRUE(withLookup([&] { QTest::mouseClick(d->item1, Qt::LeftButton); },
                           [](vkd::masterdata::LookupForm& l) { chooseAndOk(l, 2, "0302"); }));
    EXPECT_EQ(origem_consulta, "D");
    EXPECT_EQ(d->conta1->text(), "0302");
    // The look-up window took the activation, and without an active window QApplication reports no
    // focus widget, so the dialog is activated again before the focus is read.
    ASSERT_TRUE(vkd::test::activate(d));
    EXPECT_EQ(QApplication::focusWidget(), d->conta2);
    typeInto(d->fornec1, "B1");

    // Cancelling hides the dialog and clears the account and the period. The dialog is then
    // fetched anew, and the buttons must be disabled again because the dates are empty.
    click(d->cancelar);
    EXPECT_FALSE(d->isVisible());
    d = openWholeRun<Tvkd_analit>("vkd_analit");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->conta1->text(), "");
    EXPECT_EQ(d->dat1->text(), "  /  /    ");
    EXPECT_EQ(d->dat2->text(), "  /  /    ");
    EXPECT_FALSE(d->visualizar->isEnabled());
    EXPECT_EQ(d->fornec1->text(), "B-0001");  // the supplier range stays
}

}  // namespace
