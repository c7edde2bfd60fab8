// The cash-flow grid: the month's blocks, balances, open payables, the daily
// view, the buttons and the printout's buffer and pages.

#include "RevenueFixture.h"

#include "payables/PayablesForms.h"
#include "platform/grid/StringGrid.h"
#include "platform/report/Layout.h"
#include "revenues/c_fluxocaixa.h"
#include "revenues/uqr_fluxocaixa.h"
#include "shell/Generic.h"
#include "support/FixedNow.h"
#include "treasury/TreasuryForms.h"

#include <QComboBox>
#include <QLabel>

namespace {

using namespace vkd::test;
using vkd::Money;

// Fixture for the cash-flow form. Its helpers insert rows for company 001, run() makes the form
// compute a month, and cell(), pair() and rowOf() read the resulting grid back as text.
class CashFlow : public RevenueTest {
protected:
    void SetUp() override {
        RevenueTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so without
        // this check the code below would go on without a usable database.
        if (IsSkipped() || HasFatalFailure()) return;
        // The two transfer accounts must exist so that the tests can post to them and show that
        // transfers count neither as inflow nor as outflow.
        account("000T", "TRANSFERENCIA ENTRADA", "1", "0", "1");
        account("999T", "TRANSFERENCIA SAIDA", "1", "0", "3");
        row("VKDHISTO", {{"H_CO", "01"}, {"H_DE", "NOTA FISCAL"}});
        supplier("000001", "POSTO CENTRAL DE COMBUSTIVEIS");
        supplier("F-0003", "DIVERSOS");
        usuario_atual = "ANA";
        // Grants every right by default. ButtonsFollowTheMenuRights takes a single one away again.
        direitos_usuario = QString(160, QLatin1Char('1'));
        form = std::make_unique<TT_fluxocaixa>();
        showActive(*form);
        // Drops whatever opening the form reported, so a test sees just the messages it causes
        // itself.
        messages->clear();
    }
    void TearDown() override {
        // The form goes before the base fixture tears down what it was built on. On a skipped test
        // the pointer is empty and reset() does nothing.
        form.reset();
        RevenueTest::TearDown();
    }

    void supplier(const char* code, const char* name) { row("ESTFORNE", {{"F_CO", code}, {"F_NO", name}}); }
    // Registers a bank and, when an opening is given, its month row for 2020. Without an opening
    // there is no VKDSALDO row at all, which the grid must show as 0.00. The flow flag decides
    // whether the bank counts.
    void bank(const char* code, const char* name, const char* flow, const char* opening = nullptr, int month = 4) {
        row("VKDBANCO", {{"B_EM", "001"}, {"B_CO", code}, {"B_DE", name}, {"B_FLUXO", flow}});
        if (opening)
            row("VKDSALDO", {{"S_EMP", "001"}, {"S_BAN", code}, {"S_ANO", 2020}, {"S_MES", month}, {"S_STA", "0"},
                             {"S_SAL", money(opening)}});
    }
    // Posts one movement at bank 001. The account decides whether the value is an inflow, an
    // outflow or ignored, so the value itself is given as a positive amount.
    void movement(const QDate& date, const char* account, const char* value, const char* doc = "D1") {
        row("VKDCAIXA", {{"M_EMP", "001"}, {"M_DAT", date}, {"M_BAN", "001"}, {"M_CON", account}, {"M_DOC", doc},
                         {"M_DES", ""}, {"M_VAL", money(value)}, {"M_FOR", "      "}, {"M_STA", "0"}, {"M_VKD", ""},
                         {"M_CHE", ""}, {"M_PAR", 0}, {"M_INTEG", "N"}});
    }
    // A forecast is one row per account and month with a column for each day, so the days are
    // turned into column names: day 3 fills CP_V03. Days not listed are left out of the insert.
    void forecast(const char* account, const char* month, std::initializer_list<std::pair<int, const char*>> days) {
        vkd::schema::Row values = {{"CP_EMP", "001"}, {"CP_COD", account}, {"CP_MES", month}};
        for (const auto& [day, value] : days)
            values.push_back({QStringLiteral("CP_V%1").arg(day, 2, 10, QLatin1Char('0')), money(value)});
        row("VKDCONTA_PREVISTO", values);
    }
    // Adds one payable of a single instalment. The amount owed is the value less the discount,
    // since interest and fine are 0. A paid document gets its due date as payment date and status
    // 1, both set together so the row stays consistent.
    void document(const char* supplierCode, const char* doc, const QDate& due, const char* value,
                  const char* description = "", const char* discount = "0", bool paid = false) {
        row("VKDDOCUM", {{"D_EMP", "001"}, {"D_FOR", supplierCode}, {"D_DOC", doc}, {"D_PAR", 1}, {"D_HIS", "01"},
                         {"D_CON", "0301"}, {"D_DES", description}, {"D_VEN", due}, {"D_VAL", money(value)},
                         {"D_JUR", money("0")}, {"D_DSC", money(discount)}, {"D_MUL", money("0")},
                         {"D_PAG", paid ? vkd::db::Value(due) : vkd::db::Value(QDate())},
                         {"D_STA", paid ? "1" : "0"}});
    }

    // Picks the month by its zero-based list index and then clicks filtro4. Changing the lists
    // alone computes nothing, which some tests rely on.
    void run(int month, int year) {
        form->mes->setCurrentIndex(month - 1);
        form->ano->setCurrentText(QString::number(year));
        click(form->filtro4);
    }
    QString cell(int col, int r) const { return form->consulta->cell(col, r); }
    // Label and value of a pair's row.
    QStringList pair(int L, int r) const { return {cell(L, r), cell(L + 1, r)}; }
    int rowOf(int L, const QString& label) const { return form->consulta->findRow(L, label); }

    std::unique_ptr<TT_fluxocaixa> form;
};

TEST_F(CashFlow, AprilBlocksBalancesInflowsAndOutflows) {
    // One bank with a balance, one without a month row and one outside the flow. The 5,000.00 of
    // the third must appear neither as a row nor in SALDO.
    bank("001", "BANCO CENTRAL", "S", "1000.00");
    bank("002", "BANCO SEM SALDO", "S");
    bank("003", "BANCO FORA DO FLUXO", "N", "5000.00");
    // Day 1: no revenue, its forecast (0) counts; a transfer in counts nowhere.
    movement(QDate(2020, 4, 1), "000T", "9999.00");
    // An outflow does not count as revenue, so day 1 still looks to the forecast for its inflow.
    movement(QDate(2020, 4, 1), "0301", "150.00");
    // Day 2: movements, the forecast is ignored; a transfer out counts nowhere.
    movement(QDate(2020, 4, 2), "0103", "300.00");
    // Day 2 brings in 300 + 200 = 500. The 55.00 forecast for the same day must not be added on
    // top.
    movement(QDate(2020, 4, 2), "0104", "200.00");
    movement(QDate(2020, 4, 2), "0106", "777.00");  // reserved account
    movement(QDate(2020, 4, 2), "999T", "8888.00");
    // Day 3: no movement, the forecast of the revenue accounts.
    forecast("0103", "04", {{2, "55.00"}, {3, "40.00"}});
    // Day 3 brings in 40 + 30 = 70. The forecasts for 0106 and 0301 on that day stay out, the
    // first as reserved and the second as an expense.
    forecast("0104", "04", {{3, "30.00"}});
    forecast("0106", "04", {{3, "1000.00"}});
    forecast("0301", "04", {{3, "500.00"}});
    forecast("0103", "05", {{1, "999.00"}});  // another month
    // Day 6: outflows past the balance.
    movement(QDate(2020, 4, 6), "0301", "3000.00");
    run(4, 2020);

    // Title column 0 holds the previous month and columns 1 to 5 the blocks. Their contents sit in
    // label and value pairs from column 6, so title t belongs to pair 6 + 2t.
    EXPECT_EQ(cell(0, 0), "MARCO/2020");
    EXPECT_EQ(cell(1, 0), "ABRIL 01 A 03");
    EXPECT_EQ(cell(5, 0), "ABRIL 25 A 30");
    // The block title is repeated at row 13, above the payables that start at row 14.
    EXPECT_EQ(cell(8, 13), "ABRIL 01 A 03");
    EXPECT_EQ(pair(6, 1), QStringList({"BANCOS", ""}));
    EXPECT_EQ(pair(6, 2), QStringList({"BANCO CENTRAL", "1,000.00"}));
    EXPECT_EQ(pair(6, 3), QStringList({"BANCO SEM SALDO", "0.00"}));
    EXPECT_EQ(pair(6, 4), QStringList({"", ""}));
    EXPECT_EQ(pair(6, 11), QStringList({"SALDO", "1,000.00"}));

    // Block 1: Wednesday to Friday in rows 7 to 9.
    for (int r = 3; r <= 6; ++r) EXPECT_EQ(cell(8, r), "") << r;
    // Rows 3 to 9 stand for Saturday to Friday, which leaves rows 3 to 6 empty in a block that
    // starts on a Wednesday.
    EXPECT_EQ(pair(8, 7), QStringList({"01-abr", "150.00"}));
    EXPECT_EQ(pair(8, 8), QStringList({"02-abr", "0.00"}));
    EXPECT_EQ(pair(8, 9), QStringList({"03-abr", "0.00"}));
    EXPECT_EQ(pair(8, 1), QStringList({"ANTERIOR", "1,000.00"}));
    // 500 from day 2 and 70 from day 3.
    EXPECT_EQ(pair(8, 2), QStringList({"Entradas", "570.00"}));
    EXPECT_EQ(pair(8, 10), QStringList({"Saídas", "150.00"}));
    // 1,000 + 570 - 150 = 1,420.
    EXPECT_EQ(pair(8, 11), QStringList({"SALDO", "1,420.00"}));
    // Each SALDO is the next ANTERIOR; a negative one is drawn dark red.
    EXPECT_EQ(pair(10, 1), QStringList({"ANTERIOR", "1,420.00"}));
    // 1,420 - 3,000 = -1,580, with nothing coming in during the second block.
    EXPECT_EQ(pair(10, 11), QStringList({"SALDO", "-1,580.00"}));
    EXPECT_EQ(TT_fluxocaixa::valueColor(cell(11, 11)), QColor(191, 0, 0));
    EXPECT_EQ(TT_fluxocaixa::valueColor(cell(9, 11)), QColor(Qt::black));
    EXPECT_EQ(pair(12, 1), QStringList({"ANTERIOR", "-1,580.00"}));

    EXPECT_TRUE(form->aguarde->isHidden());
    EXPECT_TRUE(form->imprimir->isEnabled());
    EXPECT_EQ(form->consulta->colWidth(0), 230);
    // A width of -1 means hidden: the pair columns hold the data while the title columns are the
    // ones shown.
    EXPECT_EQ(form->consulta->colWidth(7), -1);
    EXPECT_EQ(form->consulta->colWidth(39), -1);  // no sixth block
}

TEST_F(CashFlow, AnAccountWithoutTypeIsAnInflow) {
    bank("001", "BANCO CENTRAL", "S", "1000.00");
    account("0107", "RECEITA SEM TIPO", "1", "0", "1");
    // The type is cleared by SQL after the account is created. A comparison with NULL is never
    // true, so a query that tests the type without allowing for NULL would lose this account.
    exec(QStringLiteral("UPDATE VKDCONTA SET C_TIPO = NULL WHERE C_CO = '0107'"));
    movement(QDate(2020, 4, 2), "0107", "80.00");
    forecast("0107", "04", {{3, "20.00"}});
    run(4, 2020);
    // The movement of 80.00 on day 2 and the forecast of 20.00 on day 3 both count, so the missing
    // type must be handled in both sources.
    EXPECT_EQ(pair(8, 2), QStringList({"Entradas", "100.00"}));
    EXPECT_EQ(pair(8, 11), QStringList({"SALDO", "1,100.00"}));
}

TEST_F(CashFlow, MonthsWithFourAndSixBlocks) {
    // February 2020 starts on a Saturday and has 29 days: four full weeks and a fifth block of one
    // day.
    run(2, 2020);
    EXPECT_EQ(cell(5, 0), "FEVEREIRO 29 A 29");

    // With 28 days from a Saturday there are just four blocks. The fifth column keeps a title
    // without days, its values stay empty, and clicking it opens no daily view.
    run(2, 2025);
    EXPECT_EQ(cell(4, 0), "FEVEREIRO 22 A 28");
    EXPECT_EQ(cell(5, 0), "FEVEREIRO  A ");
    for (int r = 1; r < form->consulta->rowCount(); ++r) EXPECT_EQ(cell(17, r), "") << r;
    form->consultaSelectCell(5, 0);
    EXPECT_FALSE(form->dailyView());

    // May 2020: a sixth block whose outflows reach the last SALDO.
    bank("001", "BANCO CENTRAL", "S", "100.00", 5);
    // The two outflows fall on the Saturday and Sunday of the sixth block, and the inflow on the
    // 29th closes the fifth: 100 + 10 = 110, then 110 - 30 - 20 = 60.
    movement(QDate(2020, 5, 30), "0301", "30.00");
    movement(QDate(2020, 5, 31), "0301", "20.00");
    movement(QDate(2020, 5, 29), "0103", "10.00");
    run(5, 2020);
    EXPECT_EQ(cell(5, 0), "MAIO 23 A 29");
    // The sixth block lives apart from the others, with its title in column 39 and its pair in 40
    // and 41. Column 39 is shown only when the month needs it.
    EXPECT_EQ(cell(39, 0), "MAIO 30 A 31");
    EXPECT_EQ(form->consulta->colWidth(39), 215);
    EXPECT_EQ(pair(16, 11), QStringList({"SALDO", "110.00"}));
    EXPECT_EQ(pair(40, 1), QStringList({"ANTERIOR", "110.00"}));
    EXPECT_EQ(pair(40, 3), QStringList({"30-mai", "30.00"}));
    EXPECT_EQ(pair(40, 4), QStringList({"31-mai", "20.00"}));
    EXPECT_EQ(pair(40, 11), QStringList({"SALDO", "60.00"}));
    form->consultaSelectCell(39, 0);
    ASSERT_TRUE(form->dailyView());
    EXPECT_EQ(cell(25, 0), "30/05 (sab)");
    // The Sunday pair ends on the same 60.00 as the weekly block, so both views agree.
    EXPECT_EQ(pair(27, 11), QStringList({"SALDO", "60.00"}));
}

TEST_F(CashFlow, TheYearListRunsToNextYear) {
    // The clock must be fixed before the form is built, because the fixture's own form has already
    // filled its lists from another date.
    FixedNow now(QDateTime(QDate(2026, 7, 15), QTime(10, 0)));
    TT_fluxocaixa fresh;
    EXPECT_EQ(fresh.ano->currentText(), "2026");
    EXPECT_EQ(fresh.ano->itemText(fresh.ano->count() - 1), "2027");
    EXPECT_EQ(fresh.mes->currentText(), "07 Jul");
}

TEST_F(CashFlow, OpenPayablesTotalsAndRunningTotals) {
    // March (previous month): one group.
    document("000001", "M1", QDate(2020, 3, 20), "100.00");
    // A paid document must stay out of March, or the group below would show 1,099.00 instead of
    // 100.00.
    document("000001", "M2", QDate(2020, 3, 25), "999.00", "", "0", true);  // paid
    // Block 1: two described groups and a group whose net is not above zero.
    document("F-0003", "A1", QDate(2020, 4, 1), "10.00", "ALUGUEL DA GARAGEM CENTRAL");
    document("F-0003", "A2", QDate(2020, 4, 2), "20.00", "ENERGIA ELETRICA");
    // 50.00 less a discount of 50.00 leaves nothing owed, so no row appears for it.
    document("000001", "Z1", QDate(2020, 4, 3), "50.00", "", "50.00");
    // Block 2 (04 to 10): three groups, the deepest column.
    document("F-0003", "B1", QDate(2020, 4, 4), "1.00", "AGUA");
    document("F-0003", "B2", QDate(2020, 4, 6), "2.00", "GAS");
    document("F-0003", "B3", QDate(2020, 4, 6), "3.00", "TELEFONE");
    // Block 3: one group.
    document("000001", "C1", QDate(2020, 4, 13), "7.00");
    run(4, 2020);

    EXPECT_EQ(pair(6, 14), QStringList({"POSTO CENTRAL D", "100.00"}));
    EXPECT_EQ(pair(8, 14), QStringList({"ALUGUEL DA GARA", "10.00"}));
    EXPECT_EQ(pair(8, 15), QStringList({"ENERGIA ELETRIC", "20.00"}));
    EXPECT_EQ(pair(10, 16), QStringList({"TELEFONE", "3.00"}));
    // TOTAL and ACUMULADO on the rows below the deepest column, in every
    // column, also in block 1 whose TOTAL stood one row above.
    EXPECT_EQ(form->ultimaLinha(), 17);
    for (int L : {6, 8, 10, 12, 14, 16}) {
        EXPECT_EQ(rowOf(L, "TOTAL"), 17) << L;
        EXPECT_EQ(rowOf(L, "ACUMULADO"), 18) << L;
    }
    // On its own, block 1 would have ended here with its TOTAL. The cell must be cleared when the
    // rows are lined up.
    EXPECT_EQ(cell(8, 16), "");
    EXPECT_EQ(pair(8, 17), QStringList({"TOTAL", "30.00"}));
    EXPECT_EQ(pair(6, 18), QStringList({"ACUMULADO", "100.00"}));
    EXPECT_EQ(pair(12, 14), QStringList({"POSTO CENTRAL D", "7.00"}));
    EXPECT_EQ(pair(12, 18), QStringList({"ACUMULADO", "143.00"}));  // 100 + 30 + 6 + 7
    EXPECT_EQ(cell(14, 14), "");
    // A block without payables still gets a TOTAL of 0.00.
    EXPECT_EQ(pair(14, 17), QStringList({"TOTAL", "0.00"}));

    // Block 2 day by day: the running total starts again on its first day.
    form->consultaSelectCell(2, 0);
    ASSERT_TRUE(form->dailyView());
    // The daily view swaps the visible titles: columns 0 to 5 give way to seven day titles from
    // column 18, whose pairs start at column 25 with Saturday.
    EXPECT_EQ(form->consulta->colWidth(0), -1);
    EXPECT_EQ(form->consulta->colWidth(18), 215);
    EXPECT_EQ(cell(18, 0), "04/04 (sab)");
    EXPECT_EQ(cell(29, 0), "06/04 (seg)");
    EXPECT_EQ(pair(25, 14), QStringList({"AGUA", "1.00"}));
    // Monday is the deepest day, with GAS and TELEFONE in rows 14 and 15, so TOTAL moves up to row
    // 16 for all seven days.
    for (int L : {25, 27, 29, 31, 33, 35, 37}) EXPECT_EQ(rowOf(L, "TOTAL"), 16) << L;
    EXPECT_EQ(pair(25, 17), QStringList({"ACUMULADO", "1.00"}));
    // Sunday has no payables and carries Saturday's 1.00 forward. Monday adds 2 + 3 and reaches
    // 6.00.
    EXPECT_EQ(pair(27, 17), QStringList({"ACUMULADO", "1.00"}));
    EXPECT_EQ(pair(29, 16), QStringList({"TOTAL", "5.00"}));
    EXPECT_EQ(pair(29, 17), QStringList({"ACUMULADO", "6.00"}));
    // A day's title goes back to the weeks, as they were.
    form->consultaSelectCell(20, 0);
    EXPECT_FALSE(form->dailyView());
    EXPECT_EQ(pair(12, 18), QStringList({"ACUMULADO", "143.00"}));

    // Another month in the list, no Executar: a week title opens nothing.
    form->mes->setCurrentIndex(4);
    form->consultaSelectCell(2, 0);
    EXPECT_FALSE(form->dailyView());
}

TEST_F(CashFlow, EveryBankMarkedCountsInTheBalance) {
    for (int b = 1; b <= 10; ++b) {
        const QByteArray code = QByteArray::number(b).rightJustified(3, '0');
        const QByteArray name = "BANCO " + code;
        // The temporary byte arrays live until the call ends, long enough for the insert to read
        // their characters.
        bank(code.constData(), name.constData(), "S", QByteArray::number(b * 100).append(".00").constData());
    }
    run(4, 2020);
    EXPECT_EQ(pair(6, 9), QStringList({"BANCO 008", "800.00"}));
    // Eight banks fit in rows 2 to 9. The ninth and tenth share one row, 900 + 1,000 = 1,900, and
    // SALDO still adds up all ten: 100 + 200 + ... + 1,000 = 5,500.
    EXPECT_EQ(pair(6, 10), QStringList({"OUTROS BANCOS", "1,900.00"}));
    EXPECT_EQ(pair(6, 11), QStringList({"SALDO", "5,500.00"}));
    EXPECT_EQ(pair(8, 1), QStringList({"ANTERIOR", "5,500.00"}));
}

TEST_F(CashFlow, AFailedComputationGivesTheFormBack) {
    // Removing the payables table makes the computation fail after it has started. The waiting
    // notice must still disappear and the buttons must come back, or the form would stay locked.
    exec("DROP TABLE VKDDOCUM");
    run(4, 2020);
    EXPECT_FALSE(messages->texts().isEmpty());
    EXPECT_TRUE(form->aguarde->isHidden());
    EXPECT_TRUE(form->filtro4->isEnabled());
    EXPECT_TRUE(form->imprimir->isEnabled());
}

TEST_F(CashFlow, ButtonsFollowTheMenuRights) {
    registerPayablesForms();
    registerTreasuryForms();
    EXPECT_FALSE(form->btdocumentos->isEnabled());  // before the first Executar
    run(4, 2020);
    EXPECT_TRUE(form->btdocumentos->isEnabled());
    EXPECT_TRUE(form->bttransferencias->isEnabled());
    EXPECT_TRUE(form->btreceita->isEnabled());
    EXPECT_TRUE(form->btcaixa->isEnabled());
    EXPECT_TRUE(form->btcaixaprov->isEnabled());

    QString rights(160, QLatin1Char('1'));
    // One character of the rights string governs one button. The change shows after the next run,
    // because the buttons are set again each time the grid is computed.
    rights[20] = QLatin1Char('0');  // "Documentos  (Compromissos)"
    direitos_usuario = rights;
    run(4, 2020);
    EXPECT_FALSE(form->btdocumentos->isEnabled());
    EXPECT_TRUE(form->bttransferencias->isEnabled());
}

TEST_F(CashFlow, StatementsDoNotGrowWithDaysOrDocuments) {
    bank("001", "BANCO CENTRAL", "S", "1000.00");
    // Counts the statements of one computation alone. The inserts made by the test fall outside
    // the two readings.
    const auto statements = [this](int month) {
        const quint64 before = db().statementsRun();
        run(month, 2020);
        return db().statementsRun() - before;
    };
    // February and April 2020 both have five blocks. The months differ in their data, 90 rows
    // against none, so an extra query per day or document would raise the second count.
    const quint64 small = statements(2);
    for (int d = 1; d <= 30; ++d) {
        movement(QDate(2020, 4, d), "0103", "10.00", "R");
        movement(QDate(2020, 4, d), "0301", "5.00", "S");
        document("000001", QByteArray("N").append(QByteArray::number(d)).constData(), QDate(2020, 4, d), "3.00");
    }
    EXPECT_EQ(statements(4), small);
}

class CashFlowPrint : public CashFlow {
protected:
    // Lays out the report and gathers its detail bands across the pages in print order. The bands
    // are copied because the document they belong to ends with this function. It also sets comp
    // from the first page, so read comp after calling this.
    std::vector<vkd::report::PlacedBand> details() {
        std::unique_ptr<CashFlowSheet> sheet = form->buildReport();
        const vkd::report::Document doc = vkd::report::layout(sheet->Relat);
        std::vector<vkd::report::PlacedBand> out;
        for (const auto& page : doc.pages)
            for (const auto* band : page.bandsNamed("detalhes")) out.push_back(*band);
        comp = doc.pages.empty() ? QString() : doc.pages.front().bandsNamed("QRBand1").front()->text("comp");
        return out;
    }
    QString comp;
};

TEST_F(CashFlowPrint, TheWeeklyPrintoutCopiesTheGrid) {
    bank("001", "BANCO CENTRAL", "S", "1000.00");
    movement(QDate(2020, 4, 6), "0301", "2234.56");
    // Leftovers of an earlier print by the same user must be replaced, while another user's rows
    // must survive.
    row("VKDFLUXOCAIXA_TEMP", {{"F_EMP", "001"}, {"F_USU", "ANA"}, {"F_MES", "01"}, {"F_ANO", "2019"}, {"F_SEQ", 0}});
    row("VKDFLUXOCAIXA_TEMP", {{"F_EMP", "001"}, {"F_USU", "RUI"}, {"F_MES", "01"}, {"F_ANO", "2019"}, {"F_SEQ", 0}});
    run(4, 2020);
    form->writePrintBuffer();
    const int last = form->ultimaLinha();
    // Rows 0 to ultimaLinha() + 1 are written, the last being ACUMULADO, which makes last + 2
    // rows.
    EXPECT_EQ(countRows("VKDFLUXOCAIXA_TEMP", "F_USU = 'ANA'"), last + 2);
    EXPECT_EQ(countRows("VKDFLUXOCAIXA_TEMP", "F_USU = 'ANA' AND F_MES = '04' AND F_ANO = '2020'"), last + 2);
    EXPECT_EQ(countRows("VKDFLUXOCAIXA_TEMP", "F_USU = 'RUI'"), 1);
    // A weekly print of a five-block month uses pairs 0 to 5. The other two must be empty or zero
    // so that nothing stale is printed there.
    EXPECT_EQ(countRows("VKDFLUXOCAIXA_TEMP", "F_USU = 'ANA' AND (F_CP6_D IS NOT NULL AND F_CP6_D <> '' OR F_CP6_V <> 0"
                                              " OR F_CP7_D IS NOT NULL AND F_CP7_D <> '' OR F_CP7_V <> 0)"),
              0);
    vkd::db::Query q(db());
    // F_SEQ is the grid row and the pair number is the title column, so this is the SALDO of block
    // 2: 1,000.00 - 2,234.56.
    q.add("SELECT F_CP2_V FROM VKDFLUXOCAIXA_TEMP WHERE F_USU = 'ANA' AND F_SEQ = 11");
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.fieldByName("F_CP2_V").asMoney(), money("-1234.56"));

    // The lists changed without Executar: still April 2020.
    form->mes->setCurrentIndex(0);
    form->ano->setCurrentText("2021");
    const auto bands = details();
    // One band per buffer row, in grid order, so bands[11] is grid row 11.
    ASSERT_EQ(int(bands.size()), last + 2);
    EXPECT_EQ(comp, "Abr/2020");
    const auto& titles = bands[0];
    EXPECT_EQ(titles.text("d0"), "MARCO/2020");
    EXPECT_EQ(titles.text("d5"), "ABRIL 25 A 30");
    EXPECT_TRUE(titles.box("d0")->look().bold);
    EXPECT_NE(titles.box("box0"), nullptr);
    const auto& saldo = bands[11];
    EXPECT_EQ(saldo.text("v2"), "-1,234.56");
    EXPECT_EQ(saldo.box("v2")->look().color, QColor(191, 0, 0));
    EXPECT_TRUE(saldo.box("v2")->look().bold);
    EXPECT_NE(saldo.box("box0"), nullptr);  // the first pair frames its SALDO
    const auto& firstDay = bands[7];
    EXPECT_EQ(firstDay.text("d1"), "01-abr");
    // A zero is blank on a day's line in print, though the grid spells it out.
    EXPECT_EQ(firstDay.text("v1"), "");  // "0.00" in the grid
    EXPECT_EQ(firstDay.box("box1"), nullptr);
    EXPECT_EQ(bands[2].text("d0"), "BANCO CENTRAL");
    EXPECT_EQ(bands[2].box("box0"), nullptr);
}

TEST_F(CashFlowPrint, TheDailyPrintoutPrintsTheWeekDays) {
    document("000001", "X1", QDate(2020, 4, 2), "12.00");
    run(4, 2020);
    form->consultaSelectCell(1, 0);  // Wednesday 1 to Friday 3
    ASSERT_TRUE(form->dailyView());
    form->writePrintBuffer();
    // The daily print leaves pair 0 empty and puts Saturday to Friday in pairs 1 to 7, so
    // Wednesday is 5 and Thursday 6.
    EXPECT_EQ(countRows("VKDFLUXOCAIXA_TEMP", "F_USU = 'ANA' AND (F_CP0_D IS NOT NULL AND F_CP0_D <> '' OR F_CP0_V <> 0)"), 0);
    const auto bands = details();
    ASSERT_FALSE(bands.empty());
    EXPECT_EQ(bands[0].text("d1"), "");   // Saturday
    EXPECT_EQ(bands[0].text("d5"), "01/04 (qua)");
    EXPECT_EQ(bands[0].text("d6"), "02/04 (qui)");
    // Row 14 is the first payable row, and the document due on Thursday must stand in Thursday's
    // pair.
    EXPECT_EQ(bands[14].text("d6"), "POSTO CENTRAL D");
    EXPECT_EQ(bands[14].text("v6"), "12.00");
}

}  // namespace
