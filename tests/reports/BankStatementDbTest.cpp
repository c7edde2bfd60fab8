// The bank statement on both backends: the opening balance from the month
// row, the text report byte for byte, the page model of both layouts, the
// work rows of layout 2, and the bank of each registry company.

#include "statements/StatementFixture.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "reports/ExtratoRows.h"
#include "reports/R_ext.h"
#include "shell/CharEdit.h"
#include "shell/Data.h"
#include "shell/Generic.h"
#include "support/CupsStandIn.h"
#include "support/PdfPrintCapture.h"
#include "support/TicketDay.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QToolButton>
#include <gtest/gtest.h>
#include <map>

using namespace vkd::statements::test;
using vkd::Money;
using vkd::reports::test::sameFile;

namespace {

// What the month row holds for one day. Left-out members stay "0", so {"200.00"} is a deposit
// alone and {"0", "50.00"} a withdrawal alone. The transfer carries its own sign: "-100.00" lowers
// the balance.
struct Day {
    const char* deposit = "0";
    const char* withdrawal = "0";
    const char* transfer = "0";
};

// One cash movement as text. Members are filled in order, and the defaults make it a pending
// movement of bank 001, company 001, without a cheque. State "1" is reconciled, "2" returned and
// "3" cancelled. The pointers are not owned: the text must outlive the struct.
struct Mov {
    const char* date;
    const char* account;
    const char* document;
    const char* description;
    const char* amount;
    const char* state = "0";
    const char* cheque = "";
    const char* bank = "001";
    const char* company = "001";
};

// An amount as the reports print it: "1234.56" becomes "1,234.56".
QString fmt(const char* amount) { return money(amount).format(u"#,##0.00"); }

// Balances have two sources here, and the tests keep them apart: the month row, written by
// monthRow, gives the opening balance and all of layout 2, while the movements, written by mov,
// give the lines and closing balance of the text report and layout 1. Writing one does not update
// the other, so a test that needs them to agree must seed both.
class BankStatementDbTest : public StatementTest {
protected:
    // concilia "S" marks a bank that is reconciled, which gives layout 1 its summary of pending
    // items; with "N" only the final balance is printed.
    void bank(const char* company, const char* code, const char* name, const char* concilia) {
        vkd::schema::insertRow(db(), "VKDBANCO",
                               {{"B_EM", company}, {"B_CO", code}, {"B_DE", name}, {"B_CONCILIA", concilia}});
    }
    // Writes one month of a bank: the opening amount and 93 day columns, three families of 31.
    // Days not named in the map get zero in each family. Columns are written up to day 31 whatever
    // the month's length.
    void monthRow(const char* company, const char* bankCode, int year, int month, const char* opening,
                  const std::map<int, Day>& days = {}) {
        vkd::schema::Row values{{"S_EMP", company}, {"S_BAN", bankCode}, {"S_ANO", year}, {"S_MES", month},
                                {"S_STA", "0"},     {"S_SAL", money(opening)}};
        const char* families[] = {"S_DEP", "S_SAQ", "S_TRA"};
        for (int f = 0; f < 3; ++f)
            for (int d = 1; d <= 31; ++d) {
                const auto it = days.find(d);
                const char* v = it == days.end() ? "0"
                                : f == 0         ? it->second.deposit
                                : f == 1         ? it->second.withdrawal
                                                 : it->second.transfer;
                // The day is padded to two digits: family S_SAQ and day 3 give the column S_SAQ03.
                values.push_back({QStringLiteral("%1%2").arg(QLatin1String(families[f])).arg(d, 2, 10, QLatin1Char('0')),
                                  money(v)});
            }
        vkd::schema::insertRow(db(), "VKDSALDO", values);
    }
    // The date is parsed as day/month/year; text in another form would give a null date rather
    // than an error, so keep to that pattern.
    void mov(const Mov& m) {
        vkd::schema::insertRow(db(), "VKDCAIXA",
                               {{"M_EMP", m.company},
                                {"M_DAT", QDate::fromString(QString::fromLatin1(m.date), "dd/MM/yyyy")},
                                {"M_BAN", m.bank},
                                {"M_CON", m.account},
                                {"M_DOC", m.document},
                                {"M_DES", m.description},
                                {"M_VAL", money(m.amount)},
                                {"M_FOR", "      "},
                                {"M_STA", m.state},
                                {"M_CHE", m.cheque},
                                {"M_PAR", 0}});
    }

    // March 2024 of bank 001: 1,050.00 at the start of the 15th; in the
    // period a pending deposit, a reconciled cheque and a pending debit that
    // takes the balance below zero; a returned and a cancelled cheque, and
    // what belongs to another bank, company or day, are not listed.
    void fixture(const char* concilia = "S") {
        bank("001", "001", "BANCO DO BRASIL", concilia);
        bank("001", "237", "BRADESCO", "S");
        account("0101", "RECEITA DE PASSAGENS", "1", "00100");
        // The same account code under a second plan: a join on the code alone would list each
        // deposit of 0101 twice.
        account("0101", "RECEITA DE PASSAGENS (OUTRO PLANO)", "1", "00100", "0", "002");
        account("0301", "FORNECEDORES", "3", "00300");
        monthRow("001", "001", 2024, 3, "1000.00",
                 {{1, {"200.00"}}, {3, {"0", "50.00"}}, {10, {"0", "0", "-100.00"}}, {15, {"999.00"}}});
        for (const Mov& m : movements()) mov(m);
        // From here on each row breaks one condition of the listing: bank, company, period, then
        // state. The amounts all differ, so a wrong total points to the row that slipped in.
        mov({"18/03/2024", "0301", "NF 90", "OUTRO BANCO", "10.00", "0", "", "237"});
        mov({"18/03/2024", "0301", "NF 91", "OUTRA EMPRESA", "11.00", "0", "", "001", "002"});
        mov({"21/03/2024", "0301", "NF 92", "DEPOIS DO PERIODO", "12.00"});
        mov({"16/03/2024", "0301", "NF 11", "CHEQUE DEVOLVIDO", "80.00", "2", "000124"});
        mov({"17/03/2024", "0301", "NF 12", "CHEQUE CANCELADO", "60.00", "3", "000125"});
    }
    // The three movements that are listed, in report order. They take 1050.00 to 1229.50 after the
    // 15th (+300.00 - 120.50) and to -5.06 after the 18th (-1234.56).
    static std::vector<Mov> movements() {
        return {{"15/03/2024", "0101", "DEP 1", "DEPOSITO EM DINHEIRO", "300.00"},
                {"15/03/2024", "0301", "NF 10", "PAGAMENTO DO FORNECEDOR DE PECAS E ACESSORIOS", "120.50", "1",
                 "000123"},
                {"18/03/2024", "0301", "NF 13", "TARIFA", "1234.56"}};
    }

    // Opens the dialog and fills it as a clerk would, the bank first. Code "1" stands for bank
    // "001". Gives null when the dialog does not open, so callers assert on it before use.
    Tvkd_ext* openDialog(const char* code = "1", const char* from = "15/03/2024", const char* to = "20/03/2024") {
        auto* d = openWholeRun<Tvkd_ext>("vkd_ext");
        if (!d) return nullptr;
        typeInto(d->banco, code);
        typeInto(d->dat1, from);
        typeInto(d->dat2, to);
        return d;
    }

    // The printer code and the five header lines. The title line is 19 characters, 30 of bank
    // name, 71 blanks and 8 of page number, 128 in all; a longer bank name is cut at 30 so that
    // the page number keeps its column.
    QStringList header(const QString& bankName, int n = 1) const {
        return {"<CONDENSADO>",
                company() + QString(72, u' ') + "TRALVIN SOFTWARE",
                "QUOVANTILA" + QString(108, u' ') + today(),
                "EXTRATO BANCARIO - " + bankName.leftJustified(30, u' ', true) + QString(71, u' ') + "Pag " + page(n),
                "DATA        CHEQUE  SIT  DOCUMENTO   HISTORICO                                           CREDITO     "
                "     DEBITO           SALDO",
                QString(128, u'-')};
    }
    // A movement line placed column by column: date at 1, cheque at 13,
    // situation at 21, document at 26, description at 38, a credit at 83-96
    // or a debit at 99-112.
    static QString line(const Mov& m) {
        // A shortcut of these tests: 0301 is the one debit account and any other code is placed as
        // a credit. A test that adds another debit account has to extend this.
        const bool debit = QLatin1String(m.account) == QLatin1String("0301");
        // The line ends with its amount, at 96 or 112, without blanks up to 128; the comparison is
        // exact, so the length matters.
        QString l(debit ? 112 : 96, u' ');
        // Columns count from 1. Text is padded or cut to the width, so the line keeps its length:
        // the 45-character description of NF 10 loses its last five.
        auto put = [&l](int column, const QString& text, int width) { l.replace(column - 1, width, text.leftJustified(width, u' ', true)); };
        put(1, QString::fromLatin1(m.date), 10);
        put(13, QString::fromLatin1(m.cheque), 6);
        const QString state = QString::fromLatin1(m.state);
        put(21, state == "1" ? "Ok" : "", 5);
        put(26, QString::fromLatin1(m.document), 10);
        put(38, QString::fromLatin1(m.description), 40);
        // The amount is set to the right within 14 places, so it ends at column 96 or 112 whatever
        // its size.
        put(debit ? 99 : 83, fmt(m.amount).rightJustified(14), 14);
        return l;
    }
    // The caption fills 114 columns and the amount the last 14, which puts the balance at the
    // right edge of the 128-column line.
    static QString balance(const char* caption, const char* amount) {
        return QString::fromLatin1(caption).leftJustified(114) + fmt(amount).rightJustified(14);
    }

    // Runs the graphic report and returns its document. layout is the index in the box: 0 is
    // "Layout 1", 1 is "Layout 2". It leaves the type box on graphic, so a test that goes back to
    // the text report must select index 1 again.
    vkd::report::Document preview(Tvkd_ext* d, int layout) {
        vkd::report::Document doc;
        d->tipo_imp->setCurrentIndex(0);
        d->lay->setCurrentIndex(layout);
        EXPECT_TRUE(whilePreview([&] { click(d->visualizar); },
                                 [&](vkd::report::PreviewWindow& p) {
                                     // Shown after the work rows are committed.
                                     EXPECT_FALSE(vkd::db::mainConnection().inTransaction());
                                     // Copied out while the preview is still open, since the
                                     // window is gone once the click returns.
                                     doc = p.document();
                                 }));
        // The preview took the active window; without this, typing and focus checks that follow
        // would not reach the dialog.
        EXPECT_TRUE(vkd::test::activate(d));
        return doc;
    }
    // The text of one box in each band of that name, over all pages in print order. An absent band
    // gives an empty list, while an empty box gives an empty string.
    static QStringList texts(const vkd::report::Document& doc, const char* band, const char* box) {
        QStringList out;
        for (const auto& p : doc.pages)
            for (const auto* b : p.bandsNamed(QString::fromLatin1(band))) out << b->text(QString::fromLatin1(box));
        return out;
    }
    // Tells a box that was left out from one that is printed empty, which texts cannot do.
    static bool hasBox(const vkd::report::Document& doc, const char* band, const char* box) {
        for (const auto& p : doc.pages)
            for (const auto* b : p.bandsNamed(QString::fromLatin1(band)))
                if (b->box(QString::fromLatin1(box))) return true;
        return false;
    }
    // Counts the work rows by company and bank without regard to date, so rows left from an
    // earlier period are counted too.
    qint64 workRows(const char* company, const char* bankCode) {
        return countRows("VKDEXTRATO_TEMP2", "ET_EMP = :E AND ET_BAN = :B", {{"E", company}, {"B", bankCode}});
    }
};

// The balance is the month's opening amount plus the days before the start date. For the 31st that
// is 1050.00 + 999.00 = 2049.00, where the 15th's deposit does count. The row of company 002 has
// the same bank and month and must not be taken instead.
TEST_F(BankStatementDbTest, OpeningBalanceIsTheMonthRowUpToTheDayBefore) {
    fixture();
    monthRow("002", "001", 2024, 3, "7777.00", {{1, {"1.00"}}});
    const struct {
        QDate start;
        const char* opening;
    } cases[] = {
        {{2024, 3, 15}, "1050.00"},  // S_SAL + 200.00 - 50.00 - 100.00; the 15th's own deposit not yet
        {{2024, 3, 1}, "1000.00"},   // S_SAL alone
        {{2024, 3, 2}, "1200.00"},
        {{2024, 3, 31}, "2049.00"},
        {{2024, 4, 10}, "0"},        // no month row
    };
    for (const auto& c : cases)
        EXPECT_EQ(vkd::reports::extrato::openingBalance(db(), "001", "001", c.start), money(c.opening))
            << c.start.toString().toStdString();
}

// Impossible dates are refused, not moved to the nearest real one: 29 February passes in 2024 and
// not in 2023. Year 0999 is a date and year 0000 is not.
TEST_F(BankStatementDbTest, ThePeriodIsReadFromTheDateFields) {
    fixture();
    auto* d = openDialog();
    ASSERT_TRUE(d);
    const struct {
        const char* text;
        QDate date;  // invalid: the run is refused
    } cases[] = {
        {"15/03/2024", {2024, 3, 15}},
        {"29/02/2024", {2024, 2, 29}},
        {"01/01/0999", {999, 1, 1}},
        {"29/02/2023", {}},
        {"31/04/2024", {}},
        {"00/03/2024", {}},
        {"15/13/2024", {}},
        {"15/03/0000", {}},
        {"  /  /    ", {}},
        {"15/03/    ", {}},
    };
    for (const auto& c : cases) {
        // Set directly rather than typed, so that selection alone does the reading and no field
        // exit comes in between.
        d->dat1->setText(QString::fromLatin1(c.text));
        if (c.date.isValid())
            EXPECT_EQ(d->selection().from, c.date) << c.text;
        else
            EXPECT_THROW(d->selection(), vkd::ConversionError) << c.text;
    }
}

// Three runs of one open dialog: with a balance at each date, without them, and over a period that
// has no movement. Each run replaces the report file, so it is compared before the next click.
TEST_F(BankStatementDbTest, TextReportByteForByte) {
    fixture();
    auto* d = openDialog();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->des_ban->text(), "BANCO DO BRASIL");
    ASSERT_TRUE(d->imprimir->isEnabled());
    d->tipo_imp->setCurrentIndex(1);
    click(d->imprimir);
    const auto m = movements();
    // The second balance line comes at the change of date, 1050.00 + 300.00 - 120.50 = 1229.50,
    // and the last one closes the report at 1229.50 - 1234.56 = -5.06.
    EXPECT_TRUE(sameFile(reportFile("010"), header("BANCO DO BRASIL")
                                                << balance("Saldo Anterior", "1050.00") << line(m[0]) << line(m[1])
                                                << balance("Saldo ate esta data:", "1229.50") << line(m[2])
                                                << balance("Saldo ate esta data:", "-5.06") << "\f"));
    EXPECT_TRUE(condensado);

    // Without "Saldo a cada data": the opening and the closing balance only.
    d->pede_saldo->setChecked(false);
    // Printer type "0" also changes the file: the expected text below has no closing form feed,
    // while the runs under type "1" end with one.
    tipo_impressora = "0";
    const auto seen = vkd::reports::test::viewReport(d->visualizar);
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.caption, "Emissão de Extrato Bancário");
    EXPECT_EQ(seen.copies, 1);
    // Only the balance between the two dates goes; the opening and the closing one stay, and the
    // closing amount is the same as before.
    EXPECT_TRUE(sameFile(reportFile("010"), header("BANCO DO BRASIL")
                                                << balance("Saldo Anterior", "1050.00") << line(m[0]) << line(m[1])
                                                << line(m[2]) << balance("Saldo ate esta data:", "-5.06")));

    // No movement in the period: both lines with the same amount.
    ASSERT_TRUE(vkd::test::activate(d));
    // Back to type "1", which brings the form feed at the end again.
    tipo_impressora = "1";
    typeInto(d->dat1, "01/03/2024");
    typeInto(d->dat2, "14/03/2024");
    click(d->imprimir);
    // The month row has entries on the 1st, 3rd and 10th that would give 1050.00 by the 14th. The
    // closing line still says 1000.00, because it adds up the listed movements and not the days of
    // the month row.
    EXPECT_TRUE(sameFile(reportFile("010"), header("BANCO DO BRASIL")
                                                << balance("Saldo Anterior", "1000.00")
                                                << balance("Saldo ate esta data:", "1000.00") << "\f"));
}

// The bank has no month row, so the statement opens at zero, and its name is longer than the 30
// places of the title.
TEST_F(BankStatementDbTest, TextReportBreaksPagesWithTheBankInTheTitle) {
    bank("001", "001", "BANCO COM NOME MAIS LONGO QUE TRINTA", "N");
    account("0101", "RECEITA", "1", "00100");
    linhas_por_pagina = 8;
    for (int i = 1; i <= 4; ++i)
        mov({"05/03/2024", "0101", qPrintable(QStringLiteral("DOC %1").arg(i)), "DEPOSITO", "10.00"});
    auto* d = openDialog("1", "01/03/2024", "31/03/2024");
    ASSERT_TRUE(d);
    d->tipo_imp->setCurrentIndex(1);
    d->impressao->setChecked(false);
    click(d->imprimir);
    const QString name = "BANCO COM NOME MAIS LONGO QUE TRINTA";
    QStringList first = header(name), second = header(name, 2);
    // header() begins with the condensed code; with the box unticked both pages must begin with
    // the normal one instead.
    first[0] = second[0] = "<NORMAL>";
    auto deposit = [](int i) {
        // The byte array has to be a named variable: the movement keeps only a pointer into it
        // until line() has built its text.
        const QByteArray doc = QStringLiteral("DOC %1").arg(i).toLatin1();
        return line({"05/03/2024", "0101", doc.constData(), "DEPOSITO", "10.00"});
    };
    // Header (5) + opening + three lines pass 8; the fourth goes on page 2.
    EXPECT_TRUE(sameFile(reportFile("010"), first << balance("Saldo Anterior", "0") << deposit(1) << deposit(2)
                                                  << deposit(3) << "\f" << second << deposit(4)
                                                  << balance("Saldo ate esta data:", "40.00") << "\f"));
    EXPECT_FALSE(condensado);
}

// Checks the page model band by band for a reconciled bank, and the summary at its foot that leads
// from the final balance to the bank's own.
TEST_F(BankStatementDbTest, Layout1ListsTheMovementsWithTheReconciliationSummary) {
    fixture();
    auto* d = openDialog();
    ASSERT_TRUE(d);
    const vkd::report::Document doc = preview(d, 0);
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(doc.title, "Extrato Bancário");
    // The first "saldos" band is the opening balance, ahead of the two movements of the 15th; the
    // second comes at the change to the 18th. The last balance has no such band: it stands in the
    // summary.
    EXPECT_EQ(doc.pages.front().bandNames(),
              QStringList({"cabecalho", "saldos", "detalhes", "detalhes", "saldos", "detalhes", "QRBand2"}));
    EXPECT_EQ(texts(doc, "cabecalho", "subtitulo"), QStringList({"Extrato Bancário - BANCO DO BRASIL"}));
    EXPECT_EQ(texts(doc, "cabecalho", "QRLabel3"), QStringList({"Tralvin Software"}));
    EXPECT_EQ(texts(doc, "saldos", "sin"), QStringList({"1,050.00", "1,229.50"}));
    EXPECT_EQ(texts(doc, "detalhes", "M_DOC"), QStringList({"DEP 1", "NF 10", "NF 13"}));
    EXPECT_EQ(texts(doc, "detalhes", "sit"), QStringList({"", "Ok", ""}));
    EXPECT_EQ(texts(doc, "detalhes", "cre"), QStringList({"300.00", "", ""}));
    EXPECT_EQ(texts(doc, "detalhes", "deb"), QStringList({"", "120.50", "1,234.56"}));
    EXPECT_EQ(texts(doc, "QRBand2", "saldo_final"), QStringList({"-5.06"}));
    // Pending deposits only, and below them pending debits. NF 10 has state "1", so its 120.50 is
    // in neither figure.
    EXPECT_EQ(texts(doc, "QRBand2", "dep_nc"), QStringList({"300.00"}));
    EXPECT_EQ(texts(doc, "QRBand2", "chq_nc"), QStringList({"1,234.56"}));
    // The period holds a returned cheque of 80.00 and a cancelled one of 60.00, and both boxes
    // still read zero.
    EXPECT_EQ(texts(doc, "QRBand2", "chq_dev"), QStringList({"0.00"}));
    EXPECT_EQ(texts(doc, "QRBand2", "chq_can"), QStringList({"0.00"}));
    EXPECT_EQ(texts(doc, "QRBand2", "QRLabel25"), QStringList({"SALDO BANCÁRIO:"}));
    EXPECT_EQ(texts(doc, "QRBand2", "saldo_banco"), QStringList({"929.50"}));  // -5.06 - 300.00 + 1,234.56

    // "Saldo a cada data" unticked: the first date's balance still shows.
    d->pede_saldo->setChecked(false);
    const vkd::report::Document once = preview(d, 0);
    // 1,229.50 is gone from the bands between the movements, which are all still listed.
    EXPECT_EQ(texts(once, "saldos", "sin"), QStringList({"1,050.00"}));
    EXPECT_EQ(texts(once, "detalhes", "M_DOC").size(), 3);
}

// With concilia "N" the final balance is the same, but the reconciliation boxes are not in the
// band at all, rather than empty or zero.
TEST_F(BankStatementDbTest, Layout1OfABankNotReconciledShowsTheFinalBalanceAlone) {
    fixture("N");
    auto* d = openDialog();
    ASSERT_TRUE(d);
    const vkd::report::Document doc = preview(d, 0);
    EXPECT_EQ(texts(doc, "QRBand2", "QRLabel20"), QStringList({"SALDO FINAL:"}));
    EXPECT_EQ(texts(doc, "QRBand2", "saldo_final"), QStringList({"-5.06"}));
    for (const char* box : {"QRLabel21", "dep_nc", "QRLabel22", "chq_nc", "QRLabel23", "chq_dev", "QRLabel24",
                            "chq_can", "QRLabel25", "saldo_banco"})
        EXPECT_FALSE(hasBox(doc, "QRBand2", box)) << box;
    const auto summary = doc.pages.back().bandsNamed("QRBand2");
    ASSERT_EQ(summary.size(), 1u);
    // The band must shrink along with its boxes, or it would leave a blank area under the balance.
    EXPECT_LT(summary.front()->rect.height(), 6.0);
}

// For this company the pending totals reach back before the period, to March 2015, while the
// listing does not. The movement of 28/02/2015 lies just before the start and the one of
// 02/03/2015 just after it.
TEST_F(BankStatementDbTest, CarriedTotalsStartFromMarch2015ForTheCompanyThatAsks) {
    fixture();
    mov({"28/02/2015", "0301", "ANTIGO", "ANTES DO INICIO", "70.00"});
    mov({"02/03/2015", "0101", "DEP 0", "DEPOSITO PENDENTE", "100.00"});
    mov({"01/03/2024", "0301", "NF 1", "CHEQUE PENDENTE", "25.00", "0", "000100"});
    mov({"04/03/2024", "0301", "NF 2", "CHEQUE CONCILIADO", "33.00", "1", "000101"});
    mov({"05/03/2024", "0301", "NF 3", "CHEQUE DEVOLVIDO", "44.00", "2", "000102"});
    // The choice goes by the company's name, padded to 40 as the header expects it. The other
    // tests keep the fixture's name and get the totals of the period alone.
    nome_empresa = QStringLiteral("EMPRESA QUENDARA LTDA").leftJustified(40);
    auto* d = openDialog();
    ASSERT_TRUE(d);
    const vkd::report::Document doc = preview(d, 0);
    // 300.00 of the period and 100.00 from 2015.
    EXPECT_EQ(texts(doc, "QRBand2", "dep_nc"), QStringList({"400.00"}));
    // 1,234.56 of the period and 25.00 of the pending cheque of 1 March. The 70.00 is too old, the
    // 33.00 is reconciled and the 44.00 was returned.
    EXPECT_EQ(texts(doc, "QRBand2", "chq_nc"), QStringList({"1,259.56"}));
    EXPECT_EQ(texts(doc, "QRBand2", "chq_dev"), QStringList({"0.00"}));
    EXPECT_EQ(texts(doc, "QRBand2", "chq_can"), QStringList({"0.00"}));
    // -5.06 - 400.00 + 1,259.56 = 854.50.
    EXPECT_EQ(texts(doc, "QRBand2", "saldo_banco"), QStringList({"854.50"}));
    // The listing itself is the period's.
    EXPECT_EQ(texts(doc, "detalhes", "M_DOC"), QStringList({"DEP 1", "NF 10", "NF 13"}));
}

// The ticket-office import's revenue line is a "REC" row that the import
// put into the office bank's deposits: every path lists it there, by its
// record, and ends at the balance of the month row. What changed since (the
// office's bank, the account's type) and another company's import into the
// same bank change nothing.
TEST_F(BankStatementDbTest, TheTicketImportsRevenueRowIsADepositOfTheOfficeBank) {
    bank("001", "001", "BANCO DO BRASIL", "S");
    bank("001", "237", "BRADESCO", "S");
    account("0101", "CARTOES", "1", "00100");
    account("0301", "FORNECEDORES", "3", "00300");
    vkd::schema::insertRow(db(), "VKDCONTA",
                           {{"C_EM", "001"}, {"C_CO", "0103"}, {"C_DE", "PASSAGENS"}, {"C_TIPO", "1"}, {"C_RE", "0"},
                            {"C_SN", "1"}, {"C_AGRUP", "00100"}, {"C_SIN_ANA", "A"}});
    // The row starts with no day amounts. Layout 2 reads only this row, so the 3,280.00 it shows
    // further down got there through the import.
    monthRow("001", "001", 2024, 3, "1000.00");
    // The import takes a day of an open month.
    vkd::schema::insertRow(db(), "VKDCOMPE", {{"C_EMP", "001"}, {"C_ANO", 2024}, {"C_MES", 3}, {"C_SIT", "AB"}});
    const QDate day(2024, 3, 18);
    vkd::test::importTicketDay(db(), "001", day, "000012", "001",
                               {{"0103", "2450.00", "PASSAGENS"}, {"0101", "830.00", "CARTAO"}, {"0301", "180.00", "SAIDA"}});
    // Same day and same bank code, but company 002: its 500.00 must not show in any figure below.
    vkd::test::importTicketDay(db(), "002", day, "000013", "001", {{"0103", "500.00", "PASSAGENS"}});
    // The office now points at bank 237, after the import went into 001. Looking the bank up
    // through the office would move the revenue to the wrong statement.
    exec("UPDATE BILAGENT SET P_BANCO = '237'");
    // The revenue account now has the type of an expense. Judged by that type, the 2,450.00 would
    // be a debit and the statement would close at -800.00 instead of 4,100.00.
    exec("UPDATE VKDCONTA SET C_TIPO = '3' WHERE C_CO = '0103'");

    auto* d = openDialog("1", "18/03/2024", "20/03/2024");
    ASSERT_TRUE(d);
    d->tipo_imp->setCurrentIndex(1);
    click(d->imprimir);
    // Listed by account, 0101, 0103, 0301, so the documents come as -2, -1, -3 and not in the
    // order of their numbers.
    const Mov card{"18/03/2024", "0101", "B000012-2", ".CARTAO", "830.00"};
    const Mov revenue{"18/03/2024", "0103", "B000012-1", ".", "2450.00"};
    const Mov expense{"18/03/2024", "0301", "B000012-3", ".SAIDA", "180.00"};
    // 1000.00 + 830.00 + 2450.00 - 180.00 = 4100.00.
    EXPECT_TRUE(sameFile(reportFile("010"), header("BANCO DO BRASIL")
                                                << balance("Saldo Anterior", "1000.00") << line(card) << line(revenue)
                                                << line(expense) << balance("Saldo ate esta data:", "4100.00") << "\f"));

    const vkd::report::Document one = preview(d, 0);
    EXPECT_EQ(texts(one, "detalhes", "M_DOC"), QStringList({"B000012-2", "B000012-1", "B000012-3"}));
    EXPECT_EQ(texts(one, "detalhes", "cre"), QStringList({"830.00", "2,450.00", ""}));
    EXPECT_EQ(texts(one, "QRBand2", "saldo_final"), QStringList({"4,100.00"}));
    // Both credits are pending, so the revenue row counts here as well: 830.00 + 2,450.00.
    EXPECT_EQ(texts(one, "QRBand2", "dep_nc"), QStringList({"3,280.00"}));

    const vkd::report::Document two = preview(d, 1);
    // One line for each day from the 18th to the 20th. The first has the whole import; the other
    // two carry its balance on with nothing moved.
    EXPECT_EQ(texts(two, "detalhes", "ET_CRE"), QStringList({"3,280.00", "0.00", "0.00"}));
    EXPECT_EQ(texts(two, "detalhes", "ET_SFI"), QStringList({"4,100.00", "4,100.00", "4,100.00"}));

    // Bank 237, where the office deposits now, took none of it.
    typeInto(d->banco, "237");
    EXPECT_TRUE(preview(d, 0).pages.front().bandsNamed("detalhes").empty());
}

// The period crosses from January into February, whose rows do not agree on purpose: January ends
// at 560.00 and February opens at 900.00. Layout 2 must follow each month's own row and not carry
// a balance across.
TEST_F(BankStatementDbTest, Layout2ReadsEachDayFromTheRowOfItsMonth) {
    bank("001", "001", "BANCO DO BRASIL", "S");
    bank("001", "237", "BRADESCO", "S");
    monthRow("001", "001", 2024, 1, "500.00", {{30, {"100.00"}}, {31, {"0", "40.00"}}});
    monthRow("001", "001", 2024, 2, "900.00", {{1, {"0", "0", "-50.00"}}, {2, {"10.00"}}});
    monthRow("002", "001", 2024, 2, "1.00");
    // Another bank's rows and an earlier run's rows of this bank.
    vkd::schema::insertRow(db(), "VKDEXTRATO_TEMP2",
                           {{"ET_EMP", "001"}, {"ET_BAN", "237"}, {"ET_DAT", QDate(2024, 1, 1)}, {"ET_SEQ", 1}});
    // Same bank and day as the first line of the coming run, with sequence 9, so that it can be
    // told from the row the run writes.
    vkd::schema::insertRow(db(), "VKDEXTRATO_TEMP2",
                           {{"ET_EMP", "001"}, {"ET_BAN", "001"}, {"ET_DAT", QDate(2024, 1, 30)}, {"ET_SEQ", 9}});
    auto* d = openDialog("1", "30/01/2024", "02/02/2024");
    ASSERT_TRUE(d);
    const vkd::report::Document doc = preview(d, 1);
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(doc.pages.front().bandNames(), QStringList({"cabecalho", "detalhes", "detalhes", "detalhes", "detalhes"}));
    EXPECT_EQ(texts(doc, "cabecalho", "subtitulo"), QStringList({"Extrato Bancário - BANCO DO BRASIL"}));
    EXPECT_EQ(texts(doc, "cabecalho", "h_ET_TRA"), QStringList({"TRANFERÊNCIA"}));
    EXPECT_EQ(texts(doc, "detalhes", "ET_DAT"), QStringList({"30/01/2024", "31/01/2024", "01/02/2024", "02/02/2024"}));
    const QStringList opening = texts(doc, "detalhes", "ET_SIN");
    const QStringList closing = texts(doc, "detalhes", "ET_SFI");
    EXPECT_EQ(opening, QStringList({"500.00", "600.00", "900.00", "850.00"}));
    EXPECT_EQ(texts(doc, "detalhes", "ET_CRE"), QStringList({"100.00", "0.00", "0.00", "10.00"}));
    EXPECT_EQ(texts(doc, "detalhes", "ET_DEB"), QStringList({"0.00", "40.00", "0.00", "0.00"}));
    EXPECT_EQ(texts(doc, "detalhes", "ET_TRA"), QStringList({"0.00", "0.00", "-50.00", "0.00"}));
    // 500.00 + 100.00 = 600.00, less 40.00 is 560.00; then from 900.00, less 50.00 is 850.00, and
    // 10.00 more is 860.00.
    EXPECT_EQ(closing, QStringList({"600.00", "560.00", "850.00", "860.00"}));
    // Within a month each closing is the next opening; the new month opens
    // with its own S_SAL.
    EXPECT_EQ(closing[0], opening[1]);
    EXPECT_EQ(closing[2], opening[3]);
    EXPECT_NE(closing[1], opening[2]);

    // The listing is the work rows the run left for the period, day by day.
    vkd::db::Query rows(db());
    rows.add("SELECT ET_DAT, ET_SIN, ET_CRE, ET_DEB, ET_TRA, ET_SFI FROM VKDEXTRATO_TEMP2");
    rows.add("WHERE ET_EMP = '001' AND ET_BAN = '001' ORDER BY ET_DAT");
    rows.open();
    QStringList written, printed;
    for (; !rows.eof(); rows.next()) {
        QString day = rows.field(0).asDate().toString("dd/MM/yyyy");
        // Builds a line such as "30/01/2024|500.00|100.00|0.00|0.00|600.00". The fields must stand
        // in the same order as the columns gathered from the page below.
        for (int c = 1; c <= 5; ++c) day += u'|' + rows.field(c).asMoney().format(u"#,##0.00");
        written << day;
    }
    const QStringList columns[] = {texts(doc, "detalhes", "ET_DAT"), opening, texts(doc, "detalhes", "ET_CRE"),
                                   texts(doc, "detalhes", "ET_DEB"), texts(doc, "detalhes", "ET_TRA"), closing};
    for (qsizetype i = 0; i < columns[0].size(); ++i) {
        QStringList line;
        // value() gives an empty string past the end, so a column with too few lines fails the
        // comparison and does not stop the test with a bad index.
        for (const QStringList& column : columns) line << column.value(i);
        printed << line.join(u'|');
    }
    EXPECT_EQ(printed, written);

    // The run replaced this bank's rows and left the other bank's.
    EXPECT_EQ(workRows("001", "001"), 4);
    EXPECT_EQ(workRows("001", "237"), 1);
    // Sequence 1 shows that the row of 30 January was written by this run; the old one had 9.
    EXPECT_EQ(readText("SELECT ET_SEQ FROM VKDEXTRATO_TEMP2 WHERE ET_BAN = '001' AND ET_DAT = :D",
                       {{"D", QDate(2024, 1, 30)}}),
              "1");
    // The progress bar ends at the number of days written.
    EXPECT_EQ(d->status->value(), 4);
    // The dialog must be usable again after a run; the list takes in inputs as well as buttons.
    for (QWidget* w : std::initializer_list<QWidget*>{d->banco, d->dat1, d->lay, d->visualizar, d->cancelar})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();

    // Days of a month without a row open at zero with nothing moved.
    typeInto(d->dat1, "30/12/2023");
    typeInto(d->dat2, "31/12/2023");
    const vkd::report::Document empty = preview(d, 1);
    EXPECT_EQ(texts(empty, "detalhes", "ET_SIN"), QStringList({"0.00", "0.00"}));
    EXPECT_EQ(texts(empty, "detalhes", "ET_SFI"), QStringList({"0.00", "0.00"}));
    // The two days of December replace the four rows before them, although the dates do not
    // overlap: the clearing goes by company and bank, not by period.
    EXPECT_EQ(workRows("001", "001"), 2);

    // A layout-1 run of the bank clears them.
    preview(d, 0);
    EXPECT_EQ(workRows("001", "001"), 0);
    EXPECT_EQ(workRows("001", "237"), 1);
}

// The bank is looked up again when the run starts, before any work row is touched. A refused run
// must leave no transaction open and no row changed, in either layout.
TEST_F(BankStatementDbTest, ABankRemovedAfterItWasTypedWritesNoWorkRows) {
    fixture();
    // An earlier run's row of the bank, which a refused run leaves alone.
    vkd::schema::insertRow(db(), "VKDEXTRATO_TEMP2",
                           {{"ET_EMP", "001"}, {"ET_BAN", "001"}, {"ET_DAT", QDate(2024, 3, 1)}, {"ET_SEQ", 1}});
    auto* d = openDialog();
    ASSERT_TRUE(d);
    d->tipo_imp->setCurrentIndex(0);
    for (int layout : {1, 0}) {
        d->lay->setCurrentIndex(layout);
        // Typed again in each round, because the refusal of the round before emptied the field and
        // disabled the buttons.
        typeInto(d->banco, "1");
        ASSERT_TRUE(d->visualizar->isEnabled());
        // Another user removes the bank before the button is pressed.
        exec("DELETE FROM VKDBANCO WHERE B_EM = '001' AND B_CO = '001'");
        // Without this the second round could be satisfied by the message of the first.
        messages.clear();
        click(d->visualizar);
        EXPECT_TRUE(messages.saw("Atenção !  Banco não encontrado")) << layout;
        EXPECT_EQ(d->banco->text(), "");
        EXPECT_FALSE(d->visualizar->isEnabled());
        // Layout 1 normally clears the bank's work rows, so for it too the surviving row shows
        // that the refusal came first.
        EXPECT_EQ(workRows("001", "001"), 1) << layout;
        EXPECT_FALSE(vkd::db::mainConnection().inTransaction());
        // Put back for the next round, which needs the bank to exist while its code is typed.
        bank("001", "001", "BANCO DO BRASIL", "S");
    }
}

// Both companies have a bank 001, with other names, balances and reconciliation marks. The name,
// month row, movements, summary and work rows must all come from the company in use.
TEST_F(BankStatementDbTest, EachRegistryCompanyHasItsOwnBankOfTheSameCode) {
    fixture();
    bank("002", "001", "CAIXA ECONOMICA", "N");
    monthRow("002", "001", 2024, 3, "5000.00", {{2, {"10.00"}}});
    mov({"15/03/2024", "0101", "DEP 2", "DEPOSITO DA OUTRA", "1.00", "0", "", "001", "002"});
    // Both settings are switched together and before the dialog opens: the registers and the
    // movements are to be those of company 002.
    empresa_atual = "002";
    empresa_cadastros = "002";
    auto* d = openDialog();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->des_ban->text(), "CAIXA ECONOMICA");
    d->tipo_imp->setCurrentIndex(1);
    click(d->imprimir);
    // 5000.00 + 10.00 gives the opening 5010.00; the deposit of 1.00 makes 5011.00. NF 91, which
    // the fixture wrote for company 002, takes it to 5000.00.
    EXPECT_TRUE(sameFile(reportFile("010"),
                         header("CAIXA ECONOMICA")
                             << balance("Saldo Anterior", "5010.00")
                             << line({"15/03/2024", "0101", "DEP 2", "DEPOSITO DA OUTRA", "1.00"})
                             << balance("Saldo ate esta data:", "5011.00")
                             << line({"18/03/2024", "0301", "NF 91", "OUTRA EMPRESA", "11.00"})
                             << balance("Saldo ate esta data:", "5000.00") << "\f"));
    const vkd::report::Document one = preview(d, 0);
    EXPECT_EQ(texts(one, "saldos", "sin"), QStringList({"5,010.00", "5,011.00"}));
    EXPECT_EQ(texts(one, "cabecalho", "subtitulo"), QStringList({"Extrato Bancário - CAIXA ECONOMICA"}));
    EXPECT_FALSE(hasBox(one, "QRBand2", "dep_nc"));  // this company's bank is not reconciled
    const vkd::report::Document two = preview(d, 1);
    EXPECT_EQ(texts(two, "detalhes", "ET_SIN").value(0), "5,010.00");
    // One row for each day from the 15th to the 20th, under company 002 alone.
    EXPECT_EQ(workRows("002", "001"), 6);
    EXPECT_EQ(workRows("001", "001"), 0);

    // Back at company 001 the same code is the other bank.
    empresa_atual = "001";
    empresa_cadastros = "001";
    // The dialog stays open over the switch; typing the code again is what looks the bank up for
    // the new company.
    typeInto(d->banco, "1");
    EXPECT_EQ(d->des_ban->text(), "BANCO DO BRASIL");
    d->tipo_imp->setCurrentIndex(1);
    click(d->imprimir);
    // Position 6 is the opening balance: the printer code is at 0 and the five header lines are at
    // 1 to 5.
    EXPECT_EQ(vkd::decodeText(reportFile("010")).split("\r\n").value(6), balance("Saldo Anterior", "1050.00"));
}

// The buttons need a known bank and both dates. A code that exists only in another company counts
// as unknown, and closing the dialog empties what was typed.
TEST_F(BankStatementDbTest, BankAndDatesGateTheButtonsAndClosingForgetsThem) {
    fixture();
    bank("002", "555", "SO DA OUTRA EMPRESA", "S");
    auto* d = openWholeRun<Tvkd_ext>("vkd_ext");
    ASSERT_TRUE(d);
    EXPECT_EQ(QApplication::focusWidget(), d->banco);
    EXPECT_FALSE(d->visualizar->isEnabled());
    EXPECT_TRUE(d->pede_saldo->isChecked());
    EXPECT_TRUE(d->ch2->isChecked());
    EXPECT_FALSE(d->ch1->isEnabled());
    EXPECT_EQ(d->lay->currentText(), "Layout 1");

    typeInto(d->banco, "555");
    EXPECT_TRUE(messages.saw("Atenção !  Banco não encontrado"));
    EXPECT_EQ(d->banco->text(), "");
    EXPECT_EQ(d->des_ban->text(), "");
    typeInto(d->dat1, "15/03/2024");
    typeInto(d->dat2, "20/03/2024");
    EXPECT_FALSE(d->imprimir->isEnabled());  // no bank

    // The look-up writes the bank, runs its exit and moves on to dat1.
    ASSERT_TRUE(withLookup([&] { QTest::mouseClick(d->item1, Qt::LeftButton); },
                           [](vkd::masterdata::LookupForm& l) { chooseAndOk(l, 0, "237"); }));
    EXPECT_EQ(origem_consulta, "H");
    EXPECT_EQ(d->banco->text(), "237");
    EXPECT_EQ(d->des_ban->text(), "BRADESCO");
    EXPECT_TRUE(d->reconciled());
    EXPECT_TRUE(d->visualizar->isEnabled());
    EXPECT_TRUE(d->imprimir->isEnabled());
    // Keyboard focus is reported for the active window only, so the dialog is made active before
    // it is read.
    ASSERT_TRUE(vkd::test::activate(d));
    EXPECT_EQ(QApplication::focusWidget(), d->dat1);

    click(d->cancelar);
    EXPECT_FALSE(d->isVisible());
    // Opened again to see a fresh showing; the blank date text with its two slashes is the field's
    // empty state.
    d = openWholeRun<Tvkd_ext>("vkd_ext");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->banco->text(), "");
    EXPECT_EQ(d->des_ban->text(), "");
    EXPECT_EQ(d->dat1->text(), "  /  /    ");
    EXPECT_EQ(d->dat2->text(), "  /  /    ");
    EXPECT_FALSE(d->visualizar->isEnabled());
    EXPECT_TRUE(d->impressao->isChecked());
}

// The clerk unticks "Impressão Condensada" and closes; the next showing is
// condensed again, as the first was. A company switch unticks it.
TEST_F(BankStatementDbTest, EachShowingStartsCondensed) {
    fixture();
    auto* d = openDialog();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->impressao->isChecked());
    d->impressao->setChecked(false);
    click(d->cancelar);
    d = openDialog();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->impressao->isChecked());
    d->tipo_imp->setCurrentIndex(1);
    click(d->imprimir);
    EXPECT_TRUE(condensado);
    EXPECT_TRUE(vkd::decodeText(reportFile("010")).startsWith("<CONDENSADO>"));
    d->todas_as_empresas->setCurrentIndex(0);
    // In Qt setCurrentIndex does not emit activated, which is the signal of a user's choice, so it
    // is raised by hand.
    emit d->todas_as_empresas->activated(0);
    EXPECT_FALSE(d->impressao->isChecked());
}

// On a page printer the 128 columns stay on the sheet, condensed or not:
// at the normal pitch the statement goes out landscape at the largest type
// that keeps each written page on one sheet.
TEST_F(BankStatementDbTest, OnAPagePrinterEveryColumnStaysOnTheSheet) {
    fixture();
    // Printer type "2" sends the text report out as pages instead of raw text, which is what the
    // capture below reads.
    tipo_impressora = "2";
    for (bool condensed : {true, false}) {
        auto* d = openDialog();
        ASSERT_TRUE(d);
        d->tipo_imp->setCurrentIndex(1);
        d->impressao->setChecked(condensed);
        // In place before the click, and a new one each round, so that the job count belongs to
        // this print alone.
        vkd::test::PdfPrintCapture pdf;
        click(d->imprimir);
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.last().toStdString();
        ASSERT_EQ(pdf.jobs(), 1) << condensed;
        EXPECT_EQ(pdf.pages(), 1) << condensed;
        const QSizeF sheet = pdf.pageSizePoints();
        // Portrait when condensed, landscape when not.
        EXPECT_EQ(sheet.width() > sheet.height(), !condensed) << condensed;
        const QString text = pdf.text();
        // The last column of each kind of line: the heads, the debit, the balance.
        for (const char* rightmost : {"TRALVIN SOFTWARE", "Pag 0001", "DEBITO", "SALDO", "1,234.56", "-5.06"})
            EXPECT_TRUE(text.contains(QLatin1String(rightmost))) << rightmost << " " << condensed;
        // Finding the text is not enough, as a word can be in the page's content and still lie
        // past its edge; so the right side of each word is measured against the sheet.
        for (const auto& w : pdf.words(1))
            EXPECT_LE(w.box.right(), sheet.width()) << w.text.toStdString() << " " << condensed;
        click(d->cancelar);
    }
}

// A print that does not happen is told with its cause, in Portuguese, and
// never as done; nothing is left waiting in a queue.
TEST_F(BankStatementDbTest, APrintThatDoesNotHappenIsToldWithItsCause) {
    fixture();
    using Cups = vkd::test::CupsStandIn;
    // The three ways a statement leaves the program: raw text to a line printer, text laid out as
    // pages, and the graphic report. The value chooses the default queue, the printer type and the
    // dialog's type box below.
    enum class Path { RawText, PageText, Graphic };
    struct Case {
        const char* name;
        Path path;
        std::function<void(Cups&)> setUp;
        const char* told;
    };
    const Case cases[] = {
        {"raw text, service stopped", Path::RawText, [](Cups& c) { c.stop(); },
         "O serviço de impressão (CUPS) não está em execução. Nada foi impresso."},
        {"raw text, printer paused", Path::RawText, [](Cups& c) { c.pause("matricial"); },
         "A impressora \"matricial\" está pausada. Nada foi impresso."},
        {"raw text, not accepting jobs", Path::RawText, [](Cups& c) { c.reject("matricial"); },
         "A impressora \"matricial\" não está aceitando trabalhos. Nada foi impresso."},
        {"raw text to a page printer", Path::RawText, [](Cups& c) { c.setDefault("PDF"); },
         "A impressora \"PDF\" imprime páginas (PostScript ou PDF) e não texto direto: a rota de impressão deve "
         "ser uma impressora matricial. Nada foi impresso."},
        {"raw text, printer missing", Path::RawText, [](Cups& c) { c.setDefault("antiga"); },
         "A impressora padrão \"antiga\" não existe no serviço de impressão. Nada foi impresso."},
        {"page text, printer paused", Path::PageText, [](Cups& c) { c.pause("PDF"); },
         "A impressora \"PDF\" está pausada. Nada foi impresso."},
        {"graphic, not accepting jobs", Path::Graphic, [](Cups& c) { c.reject("PDF"); },
         "A impressora \"PDF\" não está aceitando trabalhos. Nada foi impresso."},
        {"graphic, service stopped", Path::Graphic, [](Cups& c) { c.stop(); },
         "O serviço de impressão (CUPS) não está em execução. Nada foi impresso."},
        {"graphic, no printer", Path::Graphic, [](Cups& c) { c.setDefault(""); },
         "Não há impressora padrão definida no serviço de impressão. Nada foi impresso."},
    };
    rota_impressao = "PRN";
    for (const auto& c : cases) {
        // A new service for each case, so a stopped or paused one does not reach the next.
        Cups cups;
        cups.addQueue("matricial").addQueue("PDF", Cups::Driver::Pdf);
        cups.setDefault(c.path == Path::RawText ? "matricial" : "PDF");
        // Runs after the normal default is set, because some cases replace that default with a
        // wrong printer, an unknown one or none.
        c.setUp(cups);
        tipo_impressora = c.path == Path::PageText ? "2" : "1";
        auto* d = openDialog();
        ASSERT_TRUE(d);
        d->tipo_imp->setCurrentIndex(c.path == Path::Graphic ? 0 : 1);
        d->lay->setCurrentIndex(0);
        messages.clear();
        click(d->imprimir);
        // The whole list is compared: the cause is told once, and no message of a finished print
        // comes with it.
        EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8(c.told)}) << c.name;
        // Raw jobs and page jobs are counted apart, so both have to be zero whichever path the
        // case took.
        EXPECT_TRUE(cups.jobs().empty()) << c.name;
        EXPECT_EQ(cups.pageJobs(), 0) << c.name;
        click(d->cancelar);
    }
}

// The counterpart of the refusals: raw text ends with the message that it is done, and the graphic
// report ends in silence.
TEST_F(BankStatementDbTest, APrintTheServiceTookIsToldAsDone) {
    fixture();
    vkd::test::CupsStandIn cups;
    cups.addQueue("matricial").addQueue("PDF", vkd::test::CupsStandIn::Driver::Pdf).setDefault("matricial");
    rota_impressao = "PRN";
    auto* d = openDialog();
    ASSERT_TRUE(d);
    d->tipo_imp->setCurrentIndex(1);
    click(d->imprimir);
    EXPECT_EQ(messages.texts(), QStringList{"Fim de impressão."});
    ASSERT_EQ(cups.jobs().size(), 1u);
    EXPECT_EQ(cups.jobs()[0].queue, "matricial");
    EXPECT_EQ(cups.jobs()[0].title, "Emissão de Extrato Bancário");
    // The queue gets the very bytes of the report file, printer codes and form feed included.
    EXPECT_EQ(cups.jobs()[0].data, reportFile("010"));

    // The graphic report on the page printer: no word, as ever, and one job.
    messages.clear();
    // Same dialog and same service; the graphic report goes to the default queue, which is now the
    // page printer.
    cups.setDefault("PDF");
    d->tipo_imp->setCurrentIndex(0);
    click(d->imprimir);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.last().toStdString();
    EXPECT_EQ(cups.pageJobs(), 1);
    // Still the one raw job from before: the graphic print is counted only among the page jobs.
    EXPECT_EQ(cups.jobs().size(), 1u);
}

}  // namespace
