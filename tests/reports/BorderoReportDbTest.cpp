// The bordereau report: the weekend and holiday questions, the two modes,
// the stored number, the text file byte for byte and the graphic report.

#include "DocumentReportFixture.h"

#include "platform/db/Query.h"
#include "platform/ui/ExitRule.h"
#include "reports/R_border.h"
#include "shell/CharEdit.h"
#include "shell/Data.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

namespace vkd::reports::test {
namespace {

using vkd::ui::Answer;

// Second half of each date question. It is appended to the "Dia ... é um ..." sentence and
// compared exactly, so the leading CR LF counts too.
const QString kQuestion = QStringLiteral("\r\nTransferir para o próximo dia útil ?");

// One row of VKDDOCUM with defaults that fit the default run: unpaid, bank 041, due Monday
// 11/03/2024, inside 01/03 to 31/03. A test changes only the fields it is about.
struct BorderoInstalment {
    QString supplier = "A-0001", document = "NF 100";
    int part = 1;
    QDate due{2024, 3, 11};
    // Amounts are text and go through money() in add(). The report prints value plus additions,
    // less discounts and advances.
    const char* value = "100.00";
    const char* additions = "0";
    const char* discounts = "0";
    const char* advances = "0";
    QString bank = "041";
    // When filled, the reports print it in place of the supplier's name; the supplier code stays.
    QString description{};
    // Invalid by default, which means unpaid: add() derives D_STA from it, "1" for a valid date
    // and "0" otherwise.
    QDate paid{};
    QString bordereau = "N";
    QString number = "      ";
    QString account = "2101";
};

class BorderoReportDbTest : public DocumentReportTest {
protected:
    // A skip or fatal failure in the base SetUp only leaves that function, so it is checked here
    // before any row is written.
    void SetUp() override {
        DocumentReportTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        vkd::schema::insertRow(db(), "CTBEMPR2", {{"E_CO", "001"}, {"E_NO", "VIACAO DEMONSTRACAO"}, {"E_CID", "PORTO ALEGRE"}});
        vkd::schema::insertRow(db(), "VKDBANCO",
                               {{"B_EM", "001"}, {"B_CO", "041"}, {"B_DE", "BANRISUL"}, {"B_EN", "RUA CALDAS JUNIOR 108"},
                                {"B_NA", "0100"}, {"B_CC", "06.123456"}});
        // B_CTB2 reserves this bank for company 002. The tests run as company 001, so choosing 237
        // must be refused.
        vkd::schema::insertRow(db(), "VKDBANCO", {{"B_EM", "001"}, {"B_CO", "237"}, {"B_DE", "BRADESCO"}, {"B_CTB2", "002"}});
        parameters("N");
    }

    // Replaces the whole parameter row. Mode "S" gives number mode, anything else period mode;
    // last is the stored bordereau number that period mode shows.
    void parameters(const char* mode, const char* last = "000100") {
        vkd::db::Query q(db());
        // SetUp has already written a row, so a test that calls parameters() again would otherwise
        // leave two.
        q.add("DELETE FROM CTBPARA2");
        q.execute();
        vkd::schema::insertRow(db(), "CTBPARA2",
                               {{"C_COD", "001"},
                                {"CLASS_BORDERO", mode},
                                {"C_BORDERO", last},
                                {"C_DES1", "Solicitamos a V.Sa. o pagamento dos titulos abaixo relacionados, debitando"},
                                {"C_DES2", "o valor total em nossa conta corrente."},
                                {"C_DES3", ""},
                                {"G_MOS", "REAL"},
                                {"G_MOP", "REAIS"}});
    }

    void add(const BorderoInstalment& i) {
        vkd::schema::insertRow(db(), "VKDDOCUM",
                               {{"D_EMP", "001"}, {"D_FOR", i.supplier}, {"D_DOC", i.document}, {"D_PAR", i.part},
                                {"D_HIS", "01"}, {"D_CON", i.account}, {"D_BAN", i.bank}, {"D_EMI", QDate(2024, 2, 1)},
                                {"D_DIG", QDate(2024, 2, 1)}, {"D_VEN", i.due}, {"D_PAG", i.paid},
                                {"D_VAL", money(i.value)}, {"D_JUR", money(i.additions)}, {"D_DSC", money(i.discounts)},
                                {"D_MUL", money(i.advances)}, {"D_DES", i.description}, {"D_USU", "ANA"},
                                {"D_CHE", i.number}, {"D_BORDERO", i.bordereau}, {"D_IND", "07"},
                                {"D_STA", i.paid.isValid() ? "1" : "0"}});
    }
    void holiday(const QDate& d) { vkd::schema::insertRow(db(), "RECFERIA", {{"F_DA", d}, {"F_FE", "FERIADO"}}); }

    // Reads the number back from the table rather than from the dialog, so it shows what a run
    // really saved. Trimmed, so that padding does not matter.
    QString stored() {
        vkd::db::Query q(db());
        q.add("SELECT C_BORDERO FROM CTBPARA2 WHERE C_COD = '001'");
        q.open();
        return q.fieldByName("C_BORDERO").asString().trimmed();
    }

    // Types as a user would and then leaves the field, which is what triggers its checks: padding,
    // lookups, questions. Setting the text directly is the way round them.
    static void typeInto(QWidget* field, const QString& text) {
        vkd::ui::returnFocus(field);
        // Without the selection the keys would be added to the text already there.
        if (auto* line = qobject_cast<QLineEdit*>(field)) line->selectAll();
        QTest::keyClicks(field, text);
        // Tab goes to whatever holds the focus after typing, which need not be the widget passed
        // in.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // Types eight digits without separators, 09/03/2024 as 09032024; the field shows the slashes
    // itself.
    static void typeDate(QWidget* field, const QDate& d) { typeInto(field, d.toString("ddMMyyyy")); }

    std::unique_ptr<Tvkd_bordero> dialog() { return open<Tvkd_bordero>("vkd_bordero"); }

    // A period run ready to go: issue date, bank 041, the period.
    std::unique_ptr<Tvkd_bordero> periodRun(const QDate& from = {2024, 3, 1}, const QDate& to = {2024, 3, 31}) {
        // A null dialog is handed on, so callers must test the result with ASSERT_TRUE before
        // using it.
        auto d = dialog();
        if (!d) return d;
        d->emissao->setText("07/03/2024");
        // The dates are set, not typed, to keep the weekend question out: the default end,
        // 31/03/2024, is a Sunday and typing it would ask to move it.
        d->dat1->setText(from.toString("dd/MM/yyyy"));
        d->dat2->setText(to.toString("dd/MM/yyyy"));
        // Typed last, with the dates in place, because leaving the field looks up the bank and
        // enables the buttons.
        typeInto(d->banco, "041");
        return d;
    }

    // The 23 header lines of the text report for bank 041.
    QStringList header(const QString& number) const {
        // A blank line of the report holds one space, while the empty C_DES3 gives a line with
        // nothing in it. The comparison is byte for byte, so the two must not be mixed up.
        const QString blank = " ";
        // The issue date is fixed to the 07/03/2024 that periodRun sets; only the number varies.
        // The 33 characters of city and date are padded with 46 spaces to end at column 79.
        QStringList h{"<NORMAL>", company(), QString(89, '-'), blank,
                      QString("PORTO ALEGRE, 07 de Marco de 2024").rightJustified(79), blank,
                      QString(65, ' ') + "041 / " + number, "AO", "BANRISUL", "RUA CALDAS JUNIOR 108", "Agencia 0100",
                      "Conta Corrente 06.123456", blank, blank, "Senhor Caixa,", blank, blank,
                      "Solicitamos a V.Sa. o pagamento dos titulos abaixo relacionados, debitando",
                      "o valor total em nossa conta corrente.", "", blank,
                      "VENCIMENTO Nr.TITULO                   VALOR   FORNECEDOR                   CODIGO   CONT", blank};
        return h;
    }
    // The end of the report, from the total to the form feed. The amount in words comes as a list
    // because it may take one line or two.
    static QStringList closing(const char* total, const QStringList& words) {
        QStringList c{" ", "Total do Bordero:               " + amount(total, 12)};
        c << words << " " << " " << "   Visto Gerente               Visto Diretoria               Visto Diretoria" << " "
          << "---------------------       ---------------------         ---------------------"
          << "\f";
        return c;
    }
    // Builds one instalment line. The net amount is passed in already worked out, so the expected
    // sums stay visible in the tests. The padding widens short texts but does not cut long ones.
    static QString detail(const QString& due, const QString& doc, const char* net, const QString& supplier,
                          const QString& code, const QString& account = "2101") {
        return due + ' ' + doc.leftJustified(20) + ' ' + amount(net, 12) + "   " + supplier.leftJustified(25) + "    " +
               code + "   " + account;
    }
};

// Each date gets one question at most. On OK the date moves to the next day that is neither
// weekend nor holiday without asking again: Saturday 16/03 skips Sunday and the holiday Monday
// 18/03 and lands on the 19th. A Saturday that is also a holiday is asked about as a Saturday
// only.
TEST_F(BorderoReportDbTest, WeekendAndHolidayQuestionsMoveTheDate) {
    holiday({2024, 3, 18});  // a Monday after a weekend
    holiday({2024, 3, 29});  // a Friday before a weekend
    holiday({2024, 3, 23});  // a Saturday that is a holiday too
    const struct {
        const char* name;
        QDate typed;
        Answer answer;
        QDate expected;
        QString asked;  // the one question; empty: none
    } cases[] = {
        {"Saturday, OK: the Monday", {2024, 3, 9}, Answer::Ok, {2024, 3, 11}, "Dia 09/03/2024 é um SÁBADO."},
        {"Sunday, OK: the Monday", {2024, 3, 10}, Answer::Ok, {2024, 3, 11}, "Dia 10/03/2024 é um DOMINGO."},
        {"Saturday, OK: past the holiday Monday", {2024, 3, 16}, Answer::Ok, {2024, 3, 19},
         "Dia 16/03/2024 é um SÁBADO."},
        {"Saturday holiday, Cancel: kept, nothing more", {2024, 3, 23}, Answer::Cancel, {2024, 3, 23},
         "Dia 23/03/2024 é um SÁBADO."},
        {"holiday Friday, OK: past the weekend", {2024, 3, 29}, Answer::Ok, {2024, 4, 1},
         "Dia 29/03/2024 é um FERIADO."},
        {"holiday, Cancel: kept", {2024, 3, 18}, Answer::Cancel, {2024, 3, 18}, "Dia 18/03/2024 é um FERIADO."},
        {"working day: nothing asked", {2024, 3, 12}, Answer::Ok, {2024, 3, 12}, ""},
    };
    auto d = dialog();
    ASSERT_TRUE(d);
    for (const auto& c : cases) {
        for (TDataEdit* field : {d->dat1, d->dat2}) {
            messages.clear();
            // The answer must be in place before typing, since the question comes up while
            // typeDate leaves the field.
            messages.answer(c.answer);
            typeDate(field, c.typed);
            EXPECT_EQ(field->text(), c.expected.toString("dd/MM/yyyy")) << c.name;
            const QStringList asked = c.asked.isEmpty() ? QStringList{} : QStringList{c.asked + kQuestion};
            EXPECT_EQ(messages.texts(), asked) << c.name;
        }
    }
    // The date of issue is no due date: never moved.
    messages.clear();
    // The same Saturday that moves to Monday in the first case above, so a rule wrongly tied to
    // this field would show.
    typeDate(d->emissao, {2024, 3, 9});
    EXPECT_EQ(d->emissao->text(), "09/03/2024");
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(BorderoReportDbTest, NumberModeFindsTheBankOfTheBordereau) {
    parameters("S");
    BorderoInstalment first;
    first.bordereau = "S";
    first.number = "000123";
    first.bank = "041";
    first.due = {2024, 3, 5};
    add(first);
    // The copy keeps the number 000123 and the "S" flag, so one bordereau has instalments at two
    // banks. The first, at 041, comes ahead in due date, document and insertion alike.
    BorderoInstalment second = first;
    second.document = "NF 101";
    second.bank = "001";
    second.due = {2024, 3, 20};
    add(second);
    BorderoInstalment reserved = first;
    reserved.document = "NF 200";
    // A bordereau that exists but whose bank belongs to another company, to tell that refusal
    // apart from a number not found.
    reserved.number = "000777";
    reserved.bank = "237";
    add(reserved);

    auto d = dialog();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->numberMode());
    EXPECT_FALSE(d->periodo->isVisible());
    EXPECT_FALSE(d->banco->isEnabled());
    EXPECT_EQ(d->bordero->text(), "") << "emptied in number mode";
    typeDate(d->emissao, {2024, 3, 7});
    // Leaving the field pads the number with zeros to six digits before the search, so "123" finds
    // 000123.
    typeInto(d->bordero, "123");
    EXPECT_EQ(d->bordero->text(), "000123");
    EXPECT_EQ(d->banco->text(), "041") << "the bank of its first instalment";
    EXPECT_EQ(d->de->text(), "BANRISUL");
    EXPECT_EQ(d->cc->text(), "06.123456");
    EXPECT_TRUE(d->visualizar->isEnabled());
    EXPECT_TRUE(d->imprimir->isEnabled());
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.last().toStdString();

    // An unknown number also clears the bank left by the search before and disables the buttons;
    // otherwise a run could pair the old bank with no bordereau.
    typeInto(d->bordero, "999");
    EXPECT_EQ(messages.last(), "Borderô não encontrado");
    EXPECT_EQ(d->bordero->text(), "");
    EXPECT_EQ(d->banco->text(), "");
    EXPECT_FALSE(d->visualizar->isEnabled());

    messages.clear();
    typeInto(d->bordero, "777");
    // The whole list is compared: the bank refusal must be the only message, without a "not found"
    // beside it.
    EXPECT_EQ(messages.texts(), QStringList{"Banco exclusivo para a Empresa 002"});
    EXPECT_EQ(d->banco->text(), "");
    EXPECT_FALSE(d->imprimir->isEnabled());
}

TEST_F(BorderoReportDbTest, AnyOtherClassIsPeriodMode) {
    for (const char* mode : {"N", "X", " "}) {
        // Written before the dialog opens, so that the mode and the number it shows come from this
        // row.
        parameters(mode);
        auto d = dialog();
        ASSERT_TRUE(d);
        EXPECT_FALSE(d->numberMode()) << mode;
        EXPECT_TRUE(d->periodo->isVisible()) << mode;
        EXPECT_TRUE(d->banco->isEnabled()) << mode;
        EXPECT_EQ(d->bordero->text(), "000100") << "the last number, " << mode;
        typeDate(d->emissao, {2024, 3, 7});
        typeDate(d->dat1, {2024, 3, 1});
        EXPECT_FALSE(d->visualizar->isEnabled()) << mode;
        // A Thursday, like the other dates typed here a working day, so no weekend question gets
        // in the way.
        typeDate(d->dat2, {2024, 3, 28});
        typeInto(d->banco, "041");
        EXPECT_EQ(d->de->text(), "BANRISUL");
        EXPECT_TRUE(d->visualizar->isEnabled()) << "dates and a bank, whatever the number, " << mode;
        typeInto(d->banco, "999");
        EXPECT_EQ(messages.last(), "Atenção !  Banco não encontrado");
        EXPECT_FALSE(d->visualizar->isEnabled());
        typeInto(d->banco, "237");
        EXPECT_EQ(messages.last(), "Banco exclusivo para a Empresa 002");
        EXPECT_EQ(d->banco->text(), "");
    }
}

// The number is saved after the selection has opened and only if it is not blank. A run whose
// selection fails leaves both the stored number and the earlier report file untouched.
TEST_F(BorderoReportDbTest, TheNumberIsStoredOnlyByARunThatOpenedItsSelection) {
    add({});
    auto d = periodRun();
    ASSERT_TRUE(d);
    d->bordero->setText("000124");
    textReport(*d, "008");
    EXPECT_EQ(stored(), "000124");

    d->bordero->setText("");
    textReport(*d, "008");
    EXPECT_EQ(stored(), "000124") << "a blank run leaves the number";
    const QByteArray before = reportFile("008");

    d->bordero->setText("000125");
    // Set directly, so that the impossible date is still there when the run starts.
    d->dat1->setText("31/02/2024");  // no date: the selection fails
    messages.clear();
    click(d->imprimir);
    EXPECT_EQ(messages.texts(), QStringList{"'31/02/2024' não é uma data válida"});
    EXPECT_EQ(stored(), "000124");
    EXPECT_EQ(reportFile("008"), before) << "the file of the last run is left as it was";

    // The graphic path stores it once its selection is open too.
    d->dat1->setText("01/03/2024");
    // Index 0 selects the graphic report; the runs above went to the text file.
    d->tipo_imp->setCurrentIndex(0);
    d->bordero->setText("000126");
    EXPECT_TRUE(whilePreview([&] { d->ButtonClick(d->visualizar); }, [](vkd::report::PreviewWindow&) {}));
    EXPECT_EQ(stored(), "000126");
}

TEST_F(BorderoReportDbTest, TextReportPagesTotalsAndWords) {
    // 40 instalments, each due on its own day: 38 on the first page, the
    // 39th starts page 2.
    const QDate first(2024, 2, 2);
    // The due dates run from 02/02 to 12/03/2024, one per day, which fixes the order of the lines
    // without relying on ties.
    for (int i = 0; i < 40; ++i) {
        BorderoInstalment b;
        b.document = QString("NF %1").arg(i + 1, 3, 10, QLatin1Char('0'));
        b.value = "25000.00";
        b.due = first.addDays(i);
        add(b);
    }
    BorderoInstalment described;
    described.supplier = "F-0003";
    described.document = "RECIBO 9";
    described.description = "JOAO DA SILVA";
    described.value = "1000.00";
    described.additions = "20.00";
    described.discounts = "10.00";
    described.advances = "5.00";
    // Due after the other 40, so it is the last line, on page 2.
    described.due = {2024, 3, 30};
    add(described);
    // This row and the next two must be left out, each for one reason: already paid, another bank,
    // and due one day after the period ends.
    BorderoInstalment paid;
    paid.document = "PAGO";
    paid.paid = {2024, 3, 2};
    add(paid);
    BorderoInstalment otherBank;
    otherBank.document = "OUTRO BANCO";
    otherBank.bank = "001";
    add(otherBank);
    BorderoInstalment outside;
    outside.document = "ABRIL";
    outside.due = {2024, 4, 1};
    add(outside);

    auto d = periodRun({2024, 2, 1});
    ASSERT_TRUE(d);
    d->bordero->setText("000124");
    typeInto(d->copias, "3");
    const QByteArray file = textReport(*d, "008");

    QStringList expected = header("000124");
    for (int i = 0; i < 40; ++i) {
        // Index 38 is the 39th instalment: a form feed and the full header come before it. Page 2
        // then holds NF 039, NF 040 and RECIBO 9.
        if (i == 38) expected << "\f" << header("000124");
        expected << detail(first.addDays(i).toString("dd/MM/yyyy"), QString("NF %1").arg(i + 1, 3, 10, QLatin1Char('0')),
                           "25000.00", "AUTO PECAS SUL", "A-0001");
    }
    // Net amount: 1000.00 + 20.00 - 10.00 - 5.00 = 1005.00. With 40 times 25000.00 the total is
    // 1001005.00.
    expected << detail("30/03/2024", "RECIBO 9", "1005.00", "JOAO DA SILVA", "F-0003");
    // The words come from the same function the program offers, so this checks their place and
    // layout, not the spelling of the number.
    const QString inWords = "(" + Valor_Extenso("1001005.00", "REAL", "REAIS") + ")";
    // Guards the single line expected below: past 80 characters the report would split the words.
    ASSERT_LE(inWords.size(), 80);
    expected << closing("1001005.00", {inWords});
    EXPECT_TRUE(sameFile(file, expected));
    EXPECT_EQ(d->pagi->text(), "Imprimindo Página:     2");
    // The copies repeat the printing, not the contents: the file compared above holds the report
    // once.
    EXPECT_EQ(messages.texts().count("Fim de impressão."), 3) << "three copies printed";
    EXPECT_FALSE(condensado);
}

TEST_F(BorderoReportDbTest, LongWordsTakeTwoLinesAndNoInstalmentStillCloses) {
    auto d = periodRun();
    ASSERT_TRUE(d);
    d->bordero->setText("000124");
    // Zero copies is raised to one when the field is left.
    typeInto(d->copias, "0");
    EXPECT_EQ(d->copias->Value(), 1);
    const QString none = "(" + Valor_Extenso("0.00", "REAL", "REAIS") + ")";
    // No instalment exists yet, so the run prints the header, a total of 0.00 and the signatures
    // instead of stopping.
    EXPECT_TRUE(sameFile(textReport(*d, "008"), header("000124") + closing("0.00", {none})));
    EXPECT_EQ(messages.texts().count("Fim de impressão."), 1);

    BorderoInstalment big;
    big.value = "777777.77";
    add(big);
    const QString words = "(" + Valor_Extenso("777777.77", "REAL", "REAIS") + ")";
    // The amount must be long enough to need a second line, or the split below would not be
    // tested.
    ASSERT_GT(words.size(), 80);
    QStringList expected = header("000124");
    expected << detail("11/03/2024", "NF 100", "777777.77", "AUTO PECAS SUL", "A-0001");
    // The cut falls at exactly 80 characters, counting the opening bracket, even inside a word.
    expected << closing("777777.77", {words.left(80), words.mid(80, 80)});
    EXPECT_TRUE(sameFile(textReport(*d, "008"), expected));

    // The viewer gets the copies.
    typeInto(d->copias, "3");
    ViewerSeen seen = viewReport(d->visualizar);
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.copies, 3);
    EXPECT_EQ(seen.caption, "Emissão do Borderô de Pagamentos");
}

TEST_F(BorderoReportDbTest, GraphicReport) {
    BorderoInstalment described;
    described.supplier = "F-0003";
    described.document = "RECIBO 9";
    described.description = "JOAO DA SILVA";
    described.value = "777777.77";
    add(described);
    for (const bool velra : {false, true}) {
        // Set before the dialog opens and padded to 40 characters. The company name decides which
        // signature boxes the summary has.
        nome_empresa = QString(velra ? "EXPRESSO VELRA LTDA" : "VIACAO DEMONSTRACAO").leftJustified(40);
        for (const bool empty : {false, true}) {
            // The instalment is due on 11/03/2024, so the April period selects nothing and gives
            // the empty report.
            auto d = periodRun(empty ? QDate(2024, 4, 1) : QDate(2024, 3, 1), empty ? QDate(2024, 4, 30) : QDate(2024, 3, 31));
            ASSERT_TRUE(d);
            d->bordero->setText("000124");
            vkd::report::Document doc;
            int copies = 0;
            // The document is copied while the preview is open, and the checks run on the copy
            // after whilePreview returns.
            EXPECT_TRUE(whilePreview([&] { d->ButtonClick(d->visualizar); },
                                     [&](vkd::report::PreviewWindow& p) {
                                         doc = p.document();
                                         copies = p.document().copies;
                                     }));
            ASSERT_EQ(doc.pages.size(), 1u);
            const auto& page = doc.pages.front();
            ASSERT_EQ(page.bandsNamed("cabecalho").size(), 1u);
            const auto* head = page.bandsNamed("cabecalho").front();
            EXPECT_EQ(head->text("data_emissao"), "PORTO ALEGRE, 07 de Marco de 2024");
            EXPECT_EQ(head->text("bordero"), "041 / 000124");
            EXPECT_EQ(head->text("banco3"), "Agencia 0100");
            EXPECT_EQ(head->text("des2"), "o valor total em nossa conta corrente.");
            const auto details = page.bandsNamed("detalhes");
            // An empty selection still gives one page with header and summary, just no detail
            // band.
            ASSERT_EQ(details.size(), empty ? 0u : 1u);
            if (!empty) {
                EXPECT_EQ(details.front()->text("fornec"), "JOAO DA SILVA");
                EXPECT_EQ(details.front()->text("valor"), "777,777.77");
            }
            ASSERT_EQ(page.bandsNamed("resumo").size(), 1u);
            const auto* resumo = page.bandsNamed("resumo").front();
            EXPECT_EQ(resumo->text("total"), empty ? "0.00" : "777,777.77");
            // The text report cuts the words for this same amount into two lines of 80; here they
            // stay in one field.
            EXPECT_EQ(resumo->text("extenso"),
                      "(" + Valor_Extenso(empty ? "0.00" : "777777.77", "REAL", "REAIS") + ")")
                << "kept whole";
            // For the second company name these two boxes are missing altogether, not just empty,
            // while the directors' signature remains for both.
            EXPECT_EQ(resumo->box("visto_gerente") != nullptr, !velra);
            EXPECT_EQ(resumo->box("visto_caixa") != nullptr, !velra);
            EXPECT_EQ(resumo->text("visto_diretoria"), "Visto Diretoria");
            // The test does not touch the copies field, so 2 is what the dialog passes on as
            // opened.
            EXPECT_EQ(copies, 2) << "copias";
        }
    }
}

}  // namespace
}  // namespace vkd::reports::test
