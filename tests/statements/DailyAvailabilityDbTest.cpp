/*
 * Drives the daily availability dialog through its preview and checks the sheets of its five
 * reports: movements, transfers, revenue, expenses and bank position. SetUp loads a chart of
 * accounts; a test then adds its banks, month rows and movements, opens the dialog with a date,
 * previews and reads box texts from the copied document. Band names such as detalhes repeat
 * between reports, so the readers also take a report index. The position comes from the month rows
 * and not from movement rows, so a test that checks both has to seed both. The current company and
 * its name are globals, set before the dialog opens.
 */
#include "StatementFixture.h"

#include "ledger/MonthRow.h"
#include "platform/db/Connection.h"
#include "platform/report/Layout.h"
#include "platform/report/PagePainter.h"
#include "shell/Data.h"
#include "shell/Generic.h"
#include "statements/R_caixa.h"
#include "support/TicketDay.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace vkd::statements::test;
using vkd::report::Document;

namespace {

// The class decides the order of the banks and the sheet breaks on the movements page: the tests
// use E, N, O and a blank. Tests that do not care about grouper or sequence leave the defaults.
struct Bank {
    const char* company;
    const char* code;
    const char* name;
    const char* cls;
    const char* grouper = "G01";
    const char* seq = "001";
};

// Owns the dialog and the seeding and reading helpers. The helpers insert only what they are told,
// so rows for another company have to name it.
class DailyAvailabilityDbTest : public StatementTest {
protected:
    void SetUp() override {
        StatementTest::SetUp();
        // A return inside the base SetUp does not end this one; without the check the inserts
        // would run with no usable database. The accounts below belong to company 001's chart, and
        // 00400 gets no grouper row, so 0401 has no heading name.
        if (IsSkipped() || HasFatalFailure()) return;
        grouper("00100", "RECEITAS OPERACIONAIS");
        grouper("00300", "DESPESAS OPERACIONAIS");
        account("0101", "RECEITA DE PASSAGENS", "1", "00100");
        account("0102", "RECEITA DE FRETES", "1", "00100");
        account("0301", "COMBUSTIVEIS", "3", "00300");
        account("0302", "PECAS", "3", "00300");
        account("0401", "SEM AGRUPADOR", "3", "00400");
        account("8000", "DIVERSOS", "3", "00300");
        account("999T", "TRANSFERENCIA", "3", "00900");
    }

    void bank(const Bank& b) {
        vkd::schema::insertRow(db(), "VKDBANCO",
                               {{"B_EM", b.company}, {"B_CO", b.code}, {"B_SEQ", b.seq}, {"B_DE", b.name},
                                {"B_AGR", b.grouper}, {"B_NE", b.cls}, {"B_NA", "1234"}, {"B_CC", ""}});
    }
    void bankGrouper(const char* code, const char* name) {
        vkd::schema::insertRow(db(), "VKDAGRUP", {{"A_COD", code}, {"A_DES", name}});
    }
    // The month row of a bank for March 2024: opening and day columns.
    void month(const char* company, const char* bank, const char* opening,
               std::initializer_list<std::pair<const char*, const char*>> days = {}) {
        // The helper is tied to March 2024, so tests that look at the position use a date in that
        // month.
        const vkd::ledger::MonthKey key{company, bank, 2024, 3};
        // The row has to exist before amounts are added to its day columns. Column names carry the
        // kind and the day, as S_DEP03 for the deposits of day 3.
        vkd::ledger::insertMonthRowIfMissing(db(), key, money(opening));
        for (const auto& [column, amount] : days)
            vkd::ledger::addToDayColumn(db(), key, QString::fromLatin1(column), money(amount));
    }
    // Money goes from T_BAS to T_BAD. The page prints the destination first, so expected lines
    // read in the opposite order to these arguments.
    void transfer(const char* doc, const char* from, const char* to, const char* amount, const char* date = "05/03/2024",
                  const char* company = "001") {
        vkd::schema::insertRow(db(), "VKDTRANS",
                               {{"T_EMP", company}, {"T_DAT", QDate::fromString(date, "dd/MM/yyyy")}, {"T_DOC", doc},
                                {"T_BAS", from}, {"T_BAD", to}, {"T_DES", "TRANSF"}, {"T_VAL", money(amount)}});
    }
    // The amounts are for day 1 onwards. Days not given are stored as zero, not null; a test that
    // needs empty days inserts the row itself.
    void forecast(const char* account, const char* month, std::initializer_list<const char*> days) {
        vkd::schema::Row row = {{"CP_EMP", "001"}, {"CP_COD", account}, {"CP_MES", month}};
        // Shared by both loops: after six amounts it stands at 7, and the second loop fills CP_V07
        // to CP_V31.
        int d = 1;
        for (const char* v : days) row.emplace_back(QStringLiteral("CP_V%1").arg(d++, 2, 10, QChar(u'0')), money(v));
        for (; d <= 31; ++d) row.emplace_back(QStringLiteral("CP_V%1").arg(d, 2, 10, QChar(u'0')), money("0"));
        vkd::schema::insertRow(db(), "VKDCONTA_PREVISTO", row);
    }
    void line(const char* company, const char* code, const char* prefix) {
        vkd::schema::insertRow(db(), "RECLINHA", {{"L_EMP", company}, {"L_COD", code}, {"L_DES", code}, {"L_PRE", prefix}});
    }
    // Records that a vehicle ran on a line on the fixed day 5 March 2024, the default date of
    // open().
    void ran(const char* vehicle, const char* lineCode, const char* company = "001") {
        vkd::schema::insertRow(db(), "RECTROCA",
                               {{"T_EMP", company}, {"T_DAT", QDate(2024, 3, 5)}, {"T_CAR", vehicle}, {"T_LIN", lineCode}});
    }
    // Filters by code only, so the same code in another company's chart would change with it.
    void order(const char* account, int seq) {
        vkd::db::Query q(db());
        q.setSql("UPDATE VKDCONTA SET C_SEQ = :S WHERE C_CO = :A");
        q.bind("S", seq).bind("A", QString::fromLatin1(account));
        q.execute();
    }
    void revenueCode(const char* account, const char* code2) {
        vkd::db::Query q(db());
        q.setSql("UPDATE VKDCONTA SET C_COD2 = :C WHERE C_CO = :A");
        q.bind("C", QString::fromLatin1(code2)).bind("A", QString::fromLatin1(account));
        q.execute();
    }

    // Replaces the dialog of an earlier call, so a pointer from that call is no longer valid. The
    // fixture keeps ownership, and null means the window did not become active.
    Tvkd_caixa* open(const char* date = "05/03/2024") {
        dialog_ = std::make_unique<Tvkd_caixa>();
        dialog_->show();
        if (!vkd::test::activate(dialog_.get())) return nullptr;
        // Typing the date is what enables the preview button.
        typeInto(dialog_->dat1, date);
        return dialog_.get();
    }
    // Copies the document while the preview window is open, then makes the dialog active again so
    // that the caller can change choices and preview once more.
    Document preview(Tvkd_caixa* d) {
        Document doc;
        EXPECT_TRUE(whilePreview([&] { click(d->visualizar); },
                                 [&](vkd::report::PreviewWindow& p) { doc = p.document(); }));
        EXPECT_TRUE(vkd::test::activate(d));
        return doc;
    }
    // The names of the bands each sheet begins with.
    static QStringList firstBands(const Document& doc) {
        QStringList out;
        for (const auto& p : doc.pages) out << (p.bands.empty() ? QString() : p.bands.front().name);
        return out;
    }
    // Which report of the job each sheet shows first.
    static std::vector<int> firstReports(const Document& doc) {
        std::vector<int> out;
        // A sheet without bands gives -1, which no report index matches.
        for (const auto& p : doc.pages) out.push_back(p.bands.empty() ? -1 : p.bands.front().report);
        return out;
    }
    // With report left at -1 the bands of that name are taken from the whole job, whichever report
    // they belong to.
    static QStringList texts(const Document& doc, const char* band, const char* box, int report = -1) {
        QStringList out;
        for (const auto& p : doc.pages)
            for (const auto* b : p.bandsNamed(QString::fromLatin1(band)))
                if (report < 0 || b->report == report) out << b->text(QString::fromLatin1(box));
        return out;
    }
    // The first band of that name of the report; ADD_FAILURE when none.
    static const vkd::report::PlacedBand* firstOf(const Document& doc, const char* band, int report) {
        // The pointer leads into doc, so the document must outlive it.
        for (const auto& p : doc.pages)
            for (const auto* b : p.bandsNamed(QString::fromLatin1(band)))
                if (b->report == report) return b;
        ADD_FAILURE() << "no band " << band;
        // Lets the caller go on after the failure is recorded, with an empty band in place of a
        // null pointer.
        static const vkd::report::PlacedBand none;
        return &none;
    }
    static bool boldBox(const Document& doc, const char* band, int report, const char* box) {
        // A box that is not there counts as not bold, so an expected false does not prove that the
        // box was printed.
        const auto* b = firstOf(doc, band, report)->box(QString::fromLatin1(box));
        return b && b->look().bold;
    }
    // "code|v1|v2|..." of each printed line of a band.
    static QStringList lines(const Document& doc, const char* band, int report, const QStringList& boxes) {
        // An empty box still takes its place between the bars: 0301||30.00 is an outflow with no
        // inflow.
        QStringList out;
        for (const auto& p : doc.pages)
            for (const auto* b : p.bandsNamed(QString::fromLatin1(band))) {
                if (b->report != report) continue;
                QStringList cells;
                for (const QString& box : boxes) cells << b->text(box);
                out << cells.join(u'|');
            }
        return out;
    }

    std::unique_ptr<Tvkd_caixa> dialog_;
};

// Report indices in the job.
constexpr int kMovements = 0, kTransfers = 1, kRevenue = 2, kExpense = 3, kPosition = 4;

// Movements and transfers are left out of the job when the day has none, but revenue, expense and
// position are printed regardless. The job then starts with the revenue title band.
TEST_F(DailyAvailabilityDbTest, DayWithoutMovementsGivesTheAccountAndPositionPagesOnly) {
    bank({"001", "001", "CAIXA", "N"});
    month("001", "001", "100.00");
    auto* d = open();
    ASSERT_TRUE(d);
    ASSERT_TRUE(d->visualizar->isEnabled());
    const Document doc = preview(d);
    ASSERT_FALSE(doc.pages.empty());
    EXPECT_EQ(doc.title, "Disponibilidade Diária");
    EXPECT_EQ(firstBands(doc).front(), "QRBand4");
    for (const auto& p : doc.pages)
        for (const auto& b : p.bands) EXPECT_TRUE(b.report >= kRevenue) << b.name.toStdString();
    EXPECT_EQ(texts(doc, "QRBand4", "titulo2"), QStringList({"MOVIMENTAÇÃO DA RECEITA EM  05/03/2024"}));
    EXPECT_EQ(texts(doc, "QRBand1", "titulo", kExpense), QStringList({"MOVIMENTAÇÃO DE DESPESAS EM 05/03/2024"}));
    EXPECT_EQ(texts(doc, "QRBand1", "titulo", kPosition), QStringList({"POSIÇÃO BANCÁRIA EM 05/03/2024"}));

    // With a movement the revenue page still begins a sheet of its own.
    movement({"05/03/2024", "001", "0101", "R1", "RECEITA", "10.00"});
    // The second preview comes from the same dialog, so the movement added in between also shows
    // that each run reads the database afresh.
    const Document with = preview(d);
    ASSERT_GE(with.pages.size(), 2u);
    EXPECT_EQ(firstReports(with).at(0), kMovements);
    EXPECT_EQ(firstBands(with).at(1), "QRBand4");
}

// Sheets follow the bank class in the order E, N, O, and not the bank code: 341 comes before 001
// and 237. Three class sheets and the sheet of the account and position reports make four.
TEST_F(DailyAvailabilityDbTest, MovementsPageBreaksByBankClass) {
    bank({"001", "341", "BANCO EXCLUSIVO", "E"});
    bank({"001", "001", "CAIXA", "N"});
    bank({"001", "237", "BANCO OMITIDO", "O"});
    supplier("B-0001", "POSTO");
    movement({"05/03/2024", "001", "0101", "R1", "RECEITA", "500.00"});
    movement({"05/03/2024", "001", "0301", "NF 1", "COMBUSTIVEL", "120.00", "B-0001"});
    movement({"05/03/2024", "341", "0101", "R2", "RECEITA", "80.00", "-"});
    movement({"05/03/2024", "341", "0301", "NF 2", "COMBUSTIVEL", "30.00", "B-0001"});
    movement({"05/03/2024", "237", "0302", "NF 3", "PECAS", "7.00"});
    // Neither this transfer nor the movement of the next day may reach the page; the totals below
    // would grow by 9.00 or 1.00.
    movement({"05/03/2024", "001", "999T", "TRF", "TRANSFERENCIA", "9.00"});
    movement({"06/03/2024", "001", "0101", "R9", "OUTRO DIA", "1.00"});
    auto* d = open();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->dado_fornecedor->currentIndex(), 1);  // not VELRA: the name
    const Document doc = preview(d);

    // "E", "N" and "O" each begin a sheet; the revenue page another.
    ASSERT_EQ(doc.pages.size(), 4u);
    EXPECT_EQ(texts(doc, "QRGroup1", "B_CO"), QStringList({"341", "001", "237"}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(doc.pages[i].bands.front().name, "QRBand1") << i;
        ASSERT_FALSE(doc.pages[i].bandsNamed("QRGroup1").empty()) << i;
    }
    EXPECT_EQ(texts(doc, "QRBand1", "titulo", kMovements).front(),
              "Disponibilidade Diária (Movimentação em 05/03/2024)");
    EXPECT_EQ(texts(doc, "QRGroup1", "age"), QStringList({"Agência:  1234", "Agência:  1234", "Agência:  1234"}));
    // An account number stored empty prints as a single blank.
    EXPECT_EQ(texts(doc, "QRGroup1", "con"), QStringList({" ", " ", " "}));
    // Each line fills one of the two amount boxes, inflow for revenue and outflow for expense. The
    // supplier typed as a dash prints as nothing.
    EXPECT_EQ(lines(doc, "detalhes", kMovements, {"M_CON", "ent", "sai", "fornec"}),
              QStringList({"0101|80.00||", "0301||30.00|POSTO", "0101|500.00||",
                           "0301||120.00|POSTO", "0302||7.00|"}));
    // The difference appears for the class E bank alone: 80.00 - 30.00 = 50.00. Bank 001 leaves it
    // empty although its sides differ by 380.00.
    EXPECT_EQ(lines(doc, "QRBand3", kMovements, {"tdif", "tent", "tsai"}),
              QStringList({"50.00|80.00|30.00", "|500.00|120.00", "|0.00|7.00"}));

    // For people to look at: the dialog and the sheets.
    const QString dir = vkd::reports::test::outputDir();
    EXPECT_TRUE(d->grab().save(QDir(dir).filePath("daily-availability-dialog.png")));
    for (const auto& p : doc.pages) {
        // Four pixels per millimetre, the same scale that is passed to paintPage; a change to one
        // needs the other.
        QImage sheet(int(p.sizeMm.width() * 4), int(p.sizeMm.height() * 4), QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QPainter painter(&sheet);
        vkd::report::paintPage(painter, p, 4);
        // Painting has to end before the image is saved.
        painter.end();
        EXPECT_TRUE(sheet.save(QDir(dir).filePath(QStringLiteral("daily-availability-%1.png").arg(p.number))));
    }

    // The code, chosen before a preview, holds for the next run.
    d->dado_fornecedor->setCurrentIndex(0);
    const Document codes = preview(d);
    EXPECT_EQ(d->dado_fornecedor->currentIndex(), 0);
    // Choice 0 prints the supplier's code in place of its name. The dash stays empty in this mode
    // too.
    EXPECT_EQ(texts(codes, "detalhes", "fornec", kMovements), QStringList({"", "B-0001", "", "B-0001", ""}));
}

TEST_F(DailyAvailabilityDbTest, VelraDefaultsToTheSupplierCodeAndABlankClassStartsOnTheFirstSheet) {
    // The name is padded to 40 characters, the fixed width of the company field, and it decides
    // which supplier choice the dialog starts with.
    nome_empresa = QStringLiteral("VIAÇÃO VELRA LTDA").leftJustified(40);
    bank({"001", "001", "CAIXA", " "});
    bank({"001", "341", "BANCO", "N"});
    movement({"05/03/2024", "001", "0301", "NF 1", "COMBUSTIVEL", "120.00", "B-0001"});
    movement({"05/03/2024", "341", "0301", "NF 2", "COMBUSTIVEL", "10.00"});
    auto* d = open();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->dado_fornecedor->currentIndex(), 0);
    const Document doc = preview(d);
    ASSERT_GE(doc.pages.size(), 3u);
    // The blank class sorts before N, and its first bank follows the page title at once, with no
    // empty sheet in front. The change to N then starts the second sheet.
    EXPECT_EQ(doc.pages[0].bandNames().mid(0, 2), QStringList({"QRBand1", "QRGroup1"}));
    EXPECT_EQ(doc.pages[0].bandsNamed("QRGroup1").front()->text("B_CO"), "001");
    EXPECT_EQ(doc.pages[1].bandsNamed("QRGroup1").front()->text("B_CO"), "341");
    EXPECT_EQ(texts(doc, "detalhes", "fornec", kMovements), QStringList({"B-0001", ""}));
}

// A line holds opening, deposits, withdrawals, transfers and end, where the end is v1 + v2 - v3 +
// v4. Transfers carry their own sign, so -10.00 lowers the balance.
TEST_F(DailyAvailabilityDbTest, BankPositionPerBankAndPerGrouper) {
    bankGrouper("G01", "BANCOS PRIVADOS");
    bankGrouper("G02", "SEM MOVIMENTO");
    bank({"001", "001", "CAIXA", "N", "G01", "001"});
    bank({"001", "002", "BANCO DOIS", "N", "G02", "002"});
    bank({"001", "341", "BANCO ITA", "N", "G01", "003"});
    bank({"001", "237", "BANCO OMITIDO", "O", "G01", "004"});
    bank({"001", "104", "BANCO PARADO", "N", "G01", "005"});
    bank({"002", "341", "BANCO ITA (OUTRA)", "N", "G01", "003"});
    // On day 1 this gives 100.00 + 10.00 - 4.00 + 1.00 = 107.00.
    month("001", "001", "100.00", {{"S_DEP01", "10.00"}, {"S_SAQ01", "4.00"}, {"S_TRA01", "1.00"}});
    month("001", "341", "1000.00",
          {{"S_DEP01", "50.00"}, {"S_DEP03", "20.00"}, {"S_SAQ02", "5.00"}, {"S_TRA03", "-10.00"}});
    // The bank of class O has balances but no line of its own in the position per bank; its 300.00
    // + 3.00 shows up only in the grouper.
    month("001", "237", "300.00", {{"S_DEP01", "3.00"}});
    month("002", "341", "999.00", {{"S_DEP01", "999.00"}});
    auto* d = open("01/03/2024");
    ASSERT_TRUE(d);
    const QStringList boxes = {"banco1", "v1", "v2", "v3", "v4", "v5"};
    // Day 1: both modes print the same lines; 104 has nothing, 002 prints.
    const QStringList day1 = {"001|100.00|10.00|4.00|1.00|107.00", "002|0.00|0.00|0.00|0.00|0.00",
                              "341|1,000.00|50.00|0.00|0.00|1,050.00"};
    EXPECT_EQ(lines(preview(d), "detalhes", kPosition, boxes), day1);
    // The two modes differ in where the opening is taken, at the start of the month or of the day.
    // On day 1 these are the same moment.
    d->banco_acumulado->setChecked(true);
    EXPECT_EQ(lines(preview(d), "detalhes", kPosition, boxes), day1);

    typeInto(d->dat1, "03/03/2024");
    // Accumulated, bank 341 keeps the opening of the month and sums days 1 to 3: deposits 50.00 +
    // 20.00 = 70.00, so 1,000.00 + 70.00 - 5.00 - 10.00 = 1,055.00.
    EXPECT_EQ(lines(preview(d), "detalhes", kPosition, boxes),
              QStringList({"001|100.00|10.00|4.00|1.00|107.00", "002|0.00|0.00|0.00|0.00|0.00",
                           "341|1,000.00|70.00|5.00|-10.00|1,055.00"}));
    d->banco_acumulado->setChecked(false);
    const Document day3 = preview(d);
    // By day, the earlier days move into the opening: 1,000.00 + 50.00 - 5.00 = 1,045.00. Only day
    // 3 is left in the columns, and the end is the same as in the other mode.
    EXPECT_EQ(lines(day3, "detalhes", kPosition, boxes),
              QStringList({"001|107.00|0.00|0.00|0.00|107.00", "002|0.00|0.00|0.00|0.00|0.00",
                           "341|1,045.00|20.00|0.00|-10.00|1,055.00"}));
    // 107.00 + 1,045.00 = 1,152.00 at the start and 107.00 + 1,055.00 = 1,162.00 at the end.
    EXPECT_EQ(lines(day3, "QRBand3", kPosition, {"t1", "t5"}), QStringList({"1,152.00|1,162.00"}));

    // Per grouper: the omitted bank counts in its grouper; 341 of company
    // 002 does not; G02 ("002"-less, all zero) is left out.
    d->agrup->setChecked(true);
    // The opening is 107.00 + 1,045.00 + 303.00 = 1,455.00, where 303.00 comes from the omitted
    // bank.
    EXPECT_EQ(lines(preview(d), "detalhes", kPosition, boxes),
              QStringList({"G01|1,455.00|20.00|0.00|-10.00|1,465.00"}));
}

// The position per grouper reads the groupers through Qt's driver, a row at
// a time; on PostgreSQL the next run's reads, sent to the server together,
// came back without the first one's rows: the movements page was left out.
// Each run, of either company, prints its own day.
TEST_F(DailyAvailabilityDbTest, EveryRunPrintsItsMovementsAfterAPositionPerGrouper) {
    bankGrouper("G01", "BANCOS PRIVADOS");
    // Both companies get the same bank codes, so only the company on the movement keeps their
    // amounts apart.
    for (const char* company : {"001", "002"}) {
        bank({company, "237", "BRADESCO", "N"});
        bank({company, "341", "ITAU", "N"});
    }
    movement({"05/03/2024", "341", "0101", "R1", "RECEITA", "2000.00"});
    movement({"05/03/2024", "237", "0301", "NF 1", "COMBUSTIVEL", "1450.00"});
    movement({"05/03/2024", "341", "0101", "R1", "RECEITA", "700.00", "", "002"});
    movement({"05/03/2024", "237", "0301", "NF 1", "COMBUSTIVEL", "300.00", "", "002"});
    const QStringList boxes = {"M_CON", "ent", "sai"};
    struct Run {
        const char* company;
        bool perGrouper;
        QStringList movements;
    };
    // Both banks share a class, so 237 with its expense comes before 341 with its revenue.
    const QStringList of001 = {"0301||1,450.00", "0101|2,000.00|"}, of002 = {"0301||300.00", "0101|700.00|"};
    // Runs with and without groupers alternate, and the company changes between them, so that rows
    // left over from the run before would show as a missing or wrong line.
    for (const Run& r : {Run{"001", true, of001}, Run{"001", false, of001}, Run{"002", true, of002},
                         Run{"001", true, of001}, Run{"002", false, of002}}) {
        SCOPED_TRACE(std::string(r.company) + (r.perGrouper ? " per grouper" : " per bank"));
        // Both globals have to change together: one selects the movements, the other the registry
        // that names the banks.
        empresa_atual = r.company;
        empresa_cadastros = r.company;
        auto* d = open();
        ASSERT_TRUE(d);
        d->agrup->setChecked(r.perGrouper);
        EXPECT_EQ(lines(preview(d), "detalhes", kMovements, boxes), r.movements);
        d->close();
    }
}

// No account exists under company 002 here, so the name COMBUSTIVEIS can only come from the chart
// of 001. The bank names, on the other hand, must be those of 002.
TEST_F(DailyAvailabilityDbTest, RegistryCompanyNamesTheBanksAndReadsTheChartUnder001) {
    empresa_atual = "002";
    empresa_cadastros = "002";
    bank({"001", "341", "NOME DA 001", "N"});
    bank({"002", "341", "BANCO DA 002", "N"});
    bank({"002", "001", "CAIXA DA 002", "N"});
    movement({"05/03/2024", "341", "0301", "NF 1", "COMBUSTIVEL", "120.00", "", "002"});
    transfer("T1", "001", "341", "40.00", "05/03/2024", "002");
    auto* d = open();
    ASSERT_TRUE(d);
    const Document doc = preview(d);
    EXPECT_EQ(lines(doc, "detalhes", kMovements, {"M_CON", "C_DE", "sai"}),
              QStringList({"0301|COMBUSTIVEIS|120.00"}));
    // The destination, 341, is printed ahead of the source, 001.
    EXPECT_EQ(lines(doc, "detalhes", kTransfers, {"T_BAD", "ban1", "T_BAS", "ban2", "T_VAL"}),
              QStringList({"341|BANCO DA 002|001|CAIXA DA 002|40.00"}));
    EXPECT_EQ(texts(doc, "QRBand3", "tot", kTransfers), QStringList({"40.00"}));
}

// The four reads of a run go to the server together: each still takes the
// current company's rows and the registry's banks, in the chosen order.
TEST_F(DailyAvailabilityDbTest, EachOrderOfTheMovementsUnderTheRegistrysBanks) {
    empresa_atual = "002";
    empresa_cadastros = "002";
    account("0301", "DESPESA DO PLANO 002", "3", "00300", "0", "002");
    bank({"001", "341", "NOME DA 001", "N"});
    bank({"002", "341", "BANCO DA 002", "N"});
    bank({"002", "104", "CAIXA DA 002", "N"});
    // The position of 341 comes from this row alone: 10.00 - 3.00 = 7.00. The 999.00 of the same
    // bank code under company 001 must not join it.
    month("002", "341", "10.00", {{"S_SAQ05", "3.00"}});
    month("001", "341", "999.00");
    movement({"05/03/2024", "341", "0302", "B", "PECAS", "1.00", "", "002"});
    movement({"05/03/2024", "341", "0301", "C", "COMBUSTIVEL", "2.00", "", "002"});
    movement({"05/03/2024", "341", "0101", "A", "RECEITA", "4.00", "", "002"});
    movement({"05/03/2024", "104", "0301", "Z", "COMBUSTIVEL", "8.00", "", "002"});
    // Belongs to company 001 and must not appear; it would add 16.00 to the outflow of bank 341.
    movement({"05/03/2024", "341", "0301", "X", "DA 001", "16.00"});
    // The cheque numbers follow neither the account order (A, C, B) nor the document order (A, B,
    // C), so the three sort choices give three different lists.
    for (const auto& [doc, cheque] : {std::pair{"B", "000001"}, {"A", "000002"}, {"C", "000003"}}) {
        vkd::db::Query q(db());
        q.setSql("UPDATE VKDCAIXA SET M_CHE = :C WHERE M_DOC = :D");
        q.bind("C", QString::fromLatin1(cheque)).bind("D", QString::fromLatin1(doc));
        q.execute();
    }
    auto* d = open();
    ASSERT_TRUE(d);
    struct Case {
        QRadioButton* order;
        QStringList lines;
    };
    // Bank 104 comes first whatever the order, because the choice sorts only within a bank. For
    // 341, o1 goes by account, o2 by document and o3 by cheque number.
    const Case cases[] = {
        {d->o1, {"0301|COMBUSTIVEIS|Z", "0101|RECEITA DE PASSAGENS|A", "0301|COMBUSTIVEIS|C", "0302|PECAS|B"}},
        {d->o2, {"0301|COMBUSTIVEIS|Z", "0101|RECEITA DE PASSAGENS|A", "0302|PECAS|B", "0301|COMBUSTIVEIS|C"}},
        {d->o3, {"0301|COMBUSTIVEIS|Z", "0302|PECAS|B", "0101|RECEITA DE PASSAGENS|A", "0301|COMBUSTIVEIS|C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order->objectName().toStdString());
        c.order->setChecked(true);
        const Document doc = preview(d);
        EXPECT_EQ(lines(doc, "QRGroup1", kMovements, {"B_CO", "B_DE"}),
                  QStringList({"104|CAIXA DA 002", "341|BANCO DA 002"}));
        EXPECT_EQ(lines(doc, "detalhes", kMovements, {"M_CON", "C_DE", "M_DOC"}), c.lines);
        // For 341 the inflow is 4.00 and the outflow 1.00 + 2.00 = 3.00; sorting must not change
        // the sums.
        EXPECT_EQ(lines(doc, "QRBand3", kMovements, {"tent", "tsai"}), QStringList({"0.00|8.00", "4.00|3.00"}));
        // Bank 104 has a movement but no month row, so the position has no line for it.
        EXPECT_EQ(lines(doc, "detalhes", kPosition, {"banco1", "banco2", "v1", "v3", "v5"}),
                  QStringList({"341|BANCO DA 002|10.00|3.00|7.00"}));
    }
}

// The ticket-office import's revenue line is a "REC" row in the office
// bank's deposits: the movements page lists it under that bank, by its
// record, so the bank's total is its position's inflow. Another company's
// import into the same bank is not this one's.
TEST_F(DailyAvailabilityDbTest, TheTicketImportsRevenueRowIsAMovementOfTheOfficeBank) {
    bank({"001", "001", "CAIXA", "N"});
    bank({"001", "341", "BANCO", "N"});
    vkd::schema::insertRow(db(), "VKDCONTA",
                           {{"C_EM", "001"}, {"C_CO", "0103"}, {"C_DE", "PASSAGENS NO GUICHE"}, {"C_TIPO", "1"},
                            {"C_RE", "0"}, {"C_SN", "1"}, {"C_AGRUP", "00100"}, {"C_SIN_ANA", "A"}});
    month("001", "001", "100.00");
    // The import takes a day of an open month.
    vkd::schema::insertRow(db(), "VKDCOMPE", {{"C_EMP", "001"}, {"C_ANO", 2024}, {"C_MES", 3}, {"C_SIT", "AB"}});
    const QDate day(2024, 3, 5);
    // The document number is built from the import number and the place in this list: the second
    // entry becomes B000012-2. The page sorts by account, so -2 is printed before -1.
    vkd::test::importTicketDay(db(), "001", day, "000012", "001",
                               {{"0103", "2450.00", "PASSAGENS"}, {"0101", "830.00", "CARTAO"}, {"0301", "20.00", "SAIDA"}});
    vkd::test::importTicketDay(db(), "002", day, "000013", "001", {{"0103", "500.00", "PASSAGENS"}});
    // Moves the office to another bank after the import. The movements must stay under 001, the
    // bank recorded at the time, and not follow the office.
    exec("UPDATE BILAGENT SET P_BANCO = '341'");
    auto* d = open();
    ASSERT_TRUE(d);
    const Document doc = preview(d);
    EXPECT_EQ(lines(doc, "QRGroup1", kMovements, {"B_CO"}), QStringList({"001"}));
    EXPECT_EQ(lines(doc, "detalhes", kMovements, {"M_CON", "C_DE", "M_DOC", "ent", "sai"}),
              QStringList({"0101|RECEITA DE PASSAGENS|B000012-2|830.00|", "0103|PASSAGENS NO GUICHE|B000012-1|2,450.00|",
                           "0301|COMBUSTIVEIS|B000012-3||20.00"}));
    // 830.00 + 2,450.00 = 3,280.00; the 500.00 of company 002 stays out although it went into the
    // same bank code.
    EXPECT_EQ(lines(doc, "QRBand3", kMovements, {"tent", "tsai"}), QStringList({"3,280.00|20.00"}));
    // The import also fed the month row, so the page agrees with the movements: 100.00 + 3,280.00
    // - 20.00 = 3,360.00.
    EXPECT_EQ(lines(doc, "detalhes", kPosition, {"banco1", "v1", "v2", "v3", "v5"}),
              QStringList({"001|100.00|3,280.00|20.00|3,360.00"}));
}

// The columns are the day, the month up to the day, the forecast up to the day, and forecast less
// actual. For 0101 that is 50.00, 100.00 + 50.00 = 150.00, 150.00 and 0.00.
TEST_F(DailyAvailabilityDbTest, RevenuePageAgainstForecast) {
    bank({"001", "001", "CAIXA", "N"});
    movement({"04/03/2024", "001", "0101", "R0", "RECEITA", "100.00"});
    movement({"05/03/2024", "001", "0101", "R1", "RECEITA", "50.00"});
    // Bank 047 is not in the registry, yet its revenue counts on this page.
    movement({"05/03/2024", "047", "0102", "R2", "FRETE", "30.00"});
    movement({"01/02/2024", "001", "0101", "RX", "OUTRO MES", "999.00"});
    // Only days 1 to 5 count: 10.00 + 20.00 + 30.00 + 40.00 + 50.00 = 150.00. The 60.00 of day 6
    // lies after the report date.
    forecast("0101", "03", {"10.00", "20.00", "30.00", "40.00", "50.00", "60.00"});
    // A forecast typed for a few days only: the others are empty, not zero.
    vkd::schema::insertRow(db(), "VKDCONTA_PREVISTO",
                           {{"CP_EMP", "001"}, {"CP_COD", "0102"}, {"CP_MES", "03"}, {"CP_V02", money("5.00")},
                            {"CP_V09", money("7.00")}});
    auto* d = open();
    ASSERT_TRUE(d);
    const QStringList boxes = {"C_COD2", "C_DE", "v0", "v2", "v3", "v4", "v5"};
    // "Todas": every account, the grouper line in bold.
    Document doc = preview(d);
    // For 0102 the forecast is the 5.00 of day 2, as day 9 is still to come and empty days add
    // nothing: 5.00 - 30.00 = -25.00.
    EXPECT_EQ(lines(doc, "detalhes", kRevenue, {"C_DE", "v2", "v3", "v4", "v5"}),
              QStringList({"RECEITA DE PASSAGENS|50.00|150.00|150.00|0.00", "RECEITA DE FRETES|30.00|30.00|5.00|-25.00"}));
    EXPECT_EQ(lines(doc, "por_tipo", kRevenue, {"gc", "gd", "g0", "g2", "g3", "g4", "g5"}),
              QStringList({"00100|RECEITAS OPERACIONAIS||80.00|180.00|155.00|-25.00"}));
    EXPECT_TRUE(boldBox(doc, "por_tipo", kRevenue, "gd"));
    EXPECT_EQ(lines(doc, "QRBand3", kRevenue, {"t2", "t3", "t4", "t5"}), QStringList({"80.00|180.00|155.00|-25.00"}));
    EXPECT_TRUE(lines(doc, "QRBand2", kRevenue, {"gc"}).isEmpty());

    // "Somente Sintéticas": the grouper lines only, regular.
    d->rec1->setChecked(true);
    // The grouper line is bold only where it has to stand out from account lines, so without them
    // the same box must be regular.
    doc = preview(d);
    EXPECT_TRUE(lines(doc, "detalhes", kRevenue, {"C_DE"}).isEmpty());
    ASSERT_EQ(lines(doc, "por_tipo", kRevenue, {"gc"}), QStringList({"00100"}));
    EXPECT_FALSE(boldBox(doc, "por_tipo", kRevenue, "gd"));
}

// Each vehicle that ran on the day counts once, under the prefix of its line, and an account shows
// the count of the slot that matches its display code. The count appears only for the company
// whose name is set here.
TEST_F(DailyAvailabilityDbTest, FleetCountOfVelra) {
    account("0103", "RECEITA LINHA 12345", "1", "01000");
    account("0104", "RECEITA LINHA 777", "1", "01000");
    grouper("01000", "RECEITA DAS LINHAS");
    // The display code is what links an account to a line's prefix; accounts 0101 and 0102 have
    // none.
    revenueCode("0103", "12345");
    revenueCode("0104", "777");
    line("001", "L1", "12345");
    line("001", "L2", "777");
    line("001", "L3", "123456789");  // longer prefix: its slot keeps five
    line("002", "L4", "777");        // a line of another company
    ran("CARRO1", "L1");
    ran("CARRO1", "L2");  // counted once, under L1's prefix
    ran("CARRO2", "L2");
    ran("CARRO3", "L3");
    ran("CARRO4", "L3");
    ran("CARRO5", "L4", "001");  // L4 is company 002's line: nothing
    movement({"05/03/2024", "001", "0103", "R1", "LINHA", "1.00"});
    const QStringList boxes = {"C_COD2", "v0"};
    nome_empresa = QStringLiteral("VIAÇÃO VELRA LTDA").leftJustified(40);
    auto* d = open();
    ASSERT_TRUE(d);
    Document doc = preview(d);
    // CARRO1 (under L1), CARRO3 and CARRO4 on 12345, CARRO2 on 777; a blank
    // display code meets the first empty slot.
    EXPECT_EQ(lines(doc, "detalhes", kRevenue, boxes), QStringList({"|0", "|0", "12345|3", "777|1"}));
    // 3 + 1 = 4. Grouper 00100 gets no line, although its two accounts without movement are
    // printed above.
    EXPECT_EQ(lines(doc, "por_tipo", kRevenue, {"gc", "g0"}), QStringList({"01000|4"}));

    // Without VELRA the column is blank.
    d->close();
    // The name must change before the dialog is opened again, so the first dialog is closed and a
    // new one is built.
    nome_empresa = QStringLiteral("VIAÇÃO DEMONSTRAÇÃO LTDA").leftJustified(40);
    d = open();
    ASSERT_TRUE(d);
    doc = preview(d);
    for (const QString& l : lines(doc, "detalhes", kRevenue, {"v0"})) EXPECT_EQ(l, "");
    EXPECT_EQ(lines(doc, "por_tipo", kRevenue, {"gc", "g0"}), QStringList({"01000|"}));
}

// There are 50 slots for prefixes. The vehicle of the fifty-first is still counted in the
// grouper's 51, but no account can show it.
TEST_F(DailyAvailabilityDbTest, AFiftyFirstPrefixCountsInTheTotalOnly) {
    grouper("01000", "RECEITA DAS LINHAS");
    account("0103", "PRIMEIRA LINHA", "1", "01000");
    account("0104", "QUINQUAGESIMA PRIMEIRA", "1", "01000");
    revenueCode("0103", "P01");
    revenueCode("0104", "P51");
    // Two digits keep the codes in numeric order when they are sorted as text, so P51 is the last
    // one.
    for (int i = 1; i <= 51; ++i) {
        const QByteArray n = QByteArray::number(i).rightJustified(2, '0');
        // The joined arrays are temporaries that live until the call returns, which is long enough
        // for the row to be inserted.
        line("001", ("L" + n).constData(), ("P" + n).constData());
        ran(("C" + n).constData(), ("L" + n).constData());
    }
    movement({"05/03/2024", "001", "0103", "R1", "LINHA", "1.00"});
    nome_empresa = QStringLiteral("VIAÇÃO VELRA LTDA").leftJustified(40);
    auto* d = open();
    ASSERT_TRUE(d);
    const Document doc = preview(d);
    // Every slot is taken: blank display codes and P51 find none.
    EXPECT_EQ(lines(doc, "detalhes", kRevenue, {"C_COD2", "v0"}), QStringList({"|", "|", "P01|1", "P51|"}));
    EXPECT_EQ(lines(doc, "por_tipo", kRevenue, {"gc", "g0"}), QStringList({"01000|51"}));
}

// The share divides an account's month by the month's revenue R: 40.00 / 200.00 = 20.00 for 0301
// and 10.00 / 200.00 = 5.00 for 0401.
TEST_F(DailyAvailabilityDbTest, ExpensePageShareOfRevenue) {
    bank({"001", "001", "CAIXA", "N"});
    movement({"01/03/2024", "001", "0101", "R1", "RECEITA", "150.00"});
    movement({"05/03/2024", "047", "0102", "R2", "RECEITA NO 047", "50.00"});
    movement({"05/03/2024", "001", "0301", "NF 1", "COMBUSTIVEL", "40.00"});
    // Bank 047 is treated differently on the two sides: its revenue of 50.00 is part of R, but
    // this expense is not on the page.
    movement({"05/03/2024", "047", "0301", "NF 2", "COMBUSTIVEL NO 047", "500.00"});
    movement({"04/03/2024", "001", "8000", "DIV", "DIVERSOS", "70.00"});
    movement({"05/03/2024", "001", "0401", "X", "SEM AGRUPADOR", "10.00"});
    forecast("0302", "03", {"0.00", "0.00", "0.00", "0.00", "0.00"});
    // Neither a revenue account kept out of the cash reports nor a code of
    // another company's chart, with a movement each, counts in R.
    account("0103", "RECEITA RESERVADA", "1", "00100", "0", "001", "1");
    account("0105", "RECEITA DA 002", "1", "00100", "0", "002");
    // Counting this would make R 1,200.00 and the share of 0301 3.33 in place of 20.00.
    movement({"05/03/2024", "001", "0103", "R3", "RESERVADA", "1000.00"});
    movement({"05/03/2024", "001", "0105", "R5", "OUTRO PLANO", "600.00"});
    auto* d = open();
    ASSERT_TRUE(d);
    d->desc2->setChecked(true);
    const Document doc = preview(d);
    // 0302 (all zero) and 8000 never show; R = 200.00 with bank 047.
    EXPECT_EQ(lines(doc, "detalhes", kExpense, {"C_CO", "v1", "v2", "v3", "v4", "v5"}),
              QStringList({"0301|20.00|40.00|40.00|0.00|-40.00", "0401|5.00|10.00|10.00|0.00|-10.00"}));
    // 0401 points to a grouper that has no row, so its heading shows the account and the grouper
    // code between asterisks.
    EXPECT_EQ(lines(doc, "QRBand2", kExpense, {"gc", "gd", "g1", "g3"}),
              QStringList({"00300|DESPESAS OPERACIONAIS|20.00|40.00", "|***  0401 -> 00400 ***|5.00|10.00"}));
    // The total share is 50.00 / 200.00 = 25.00. With no forecast, the last column is the month's
    // expense with a minus sign.
    EXPECT_EQ(lines(doc, "QRBand3", kExpense, {"t1", "t3", "t5"}), QStringList({"25.00|50.00|-50.00"}));

    // "Somente Sintéticas"; without revenue "% REC" is blank.
    vkd::db::Query q(db());
    // Takes the counted revenue away. The movements on 0103 and 0105 remain, so R is zero only if
    // those two are still ignored.
    q.setSql("DELETE FROM VKDCAIXA WHERE M_CON IN ('0101', '0102')");
    q.execute();
    d->desc1->setChecked(true);
    const Document none = preview(d);
    EXPECT_TRUE(lines(none, "detalhes", kExpense, {"C_CO"}).isEmpty());
    // The share is a single blank, not 0.00, as there is nothing to divide by.
    EXPECT_EQ(lines(none, "QRBand2", kExpense, {"g1", "g3"}), QStringList({" |40.00", " |10.00"}));
    EXPECT_EQ(lines(none, "QRBand3", kExpense, {"t1"}), QStringList({" "}));
}

// The chart and the forecast are company 001's for every company; the
// movements are the current company's, of every bank. The same codes under
// a second chart and a second company change nothing.
TEST_F(DailyAvailabilityDbTest, AccountPagesTakeTheCurrentCompanysMovementsAgainstChart001) {
    // The names under chart 002 differ, so reading the wrong chart shows in the printed names.
    account("0101", "RECEITA DO PLANO 002", "1", "00100", "0", "002");
    account("0301", "DESPESA DO PLANO 002", "3", "00300", "0", "002");
    for (const char* company : {"001", "002"}) {
        bank({company, "001", "CAIXA", "N"});
        bank({company, "341", "BANCO", "N"});
    }
    movement({"05/03/2024", "001", "0101", "R1", "RECEITA", "50.00"});
    movement({"05/03/2024", "341", "0101", "R2", "RECEITA", "25.00"});
    movement({"02/03/2024", "341", "0101", "R3", "RECEITA", "10.00"});
    movement({"05/03/2024", "001", "0301", "NF 1", "COMBUSTIVEL", "20.00"});
    movement({"05/03/2024", "341", "0301", "NF 2", "COMBUSTIVEL", "5.00"});
    movement({"05/03/2024", "001", "0101", "R9", "RECEITA", "700.00", "", "002"});
    movement({"05/03/2024", "341", "0301", "NF 9", "COMBUSTIVEL", "300.00", "", "002"});
    forecast("0101", "03", {"10.00", "10.00", "10.00", "10.00", "10.00", "10.00"});
    // Must not be used, not even for company 002: its forecast below is still the 50.00 of company
    // 001.
    vkd::schema::insertRow(db(), "VKDCONTA_PREVISTO",
                           {{"CP_EMP", "002"}, {"CP_COD", "0101"}, {"CP_MES", "03"}, {"CP_V01", money("999.00")}});
    struct Case {
        const char* company;
        QStringList revenue, expense, expenseTotal;
    };
    // Company 001 has 50.00 + 25.00 = 75.00 on the day and 85.00 in the month, so its expense
    // share is 25.00 / 85.00 = 29.41. For 002 it is 300.00 / 700.00 = 42.86.
    const Case cases[] = {
        {"001",
         {"RECEITA DE PASSAGENS|75.00|85.00|50.00|-35.00", "RECEITA DE FRETES|0.00|0.00|0.00|0.00"},
         {"0301|COMBUSTIVEIS|29.41|25.00|25.00|0.00|-25.00"},
         {"29.41|25.00|25.00"}},
        {"002",
         {"RECEITA DE PASSAGENS|700.00|700.00|50.00|-650.00", "RECEITA DE FRETES|0.00|0.00|0.00|0.00"},
         {"0301|COMBUSTIVEIS|42.86|300.00|300.00|0.00|-300.00"},
         {"42.86|300.00|300.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.company);
        empresa_atual = c.company;
        empresa_cadastros = c.company;
        auto* d = open();
        ASSERT_TRUE(d);
        d->desc2->setChecked(true);
        const Document doc = preview(d);
        EXPECT_EQ(lines(doc, "detalhes", kRevenue, {"C_DE", "v2", "v3", "v4", "v5"}), c.revenue);
        EXPECT_EQ(lines(doc, "detalhes", kExpense, {"C_CO", "C_DE", "v1", "v2", "v3", "v4", "v5"}), c.expense);
        EXPECT_EQ(lines(doc, "QRBand3", kExpense, {"t1", "t2", "t3"}), c.expenseTotal);
        d->close();
    }
}

// One chart, two headings: a revenue account under its own grouper, in
// C_SEQ order; an expense account under the grouper of its grouper's first
// three characters, in code order.
TEST_F(DailyAvailabilityDbTest, EachAccountPageHeadsAndOrdersTheChartItsWay) {
    grouper("00110", "RECEITAS ACESSORIAS");
    account("0111", "ALUGUEL DE GARAGEM", "1", "00110");
    // Grouper 00310 has no row. The expense page cuts it to 003 and lists the account under 00300.
    account("0311", "PNEUS", "3", "00310");
    // Reverses the code order for both kinds of account. Revenue must follow it and print 0102
    // before 0101, while expense must ignore it.
    order("0102", 1);
    order("0101", 2);
    order("0302", 1);
    order("0301", 2);
    for (const char* a : {"0101", "0102", "0111", "0301", "0302", "0311"})
        movement({"05/03/2024", "001", a, "D", "MOV", "10.00"});
    auto* d = open();
    ASSERT_TRUE(d);
    d->desc2->setChecked(true);
    const Document doc = preview(d);
    EXPECT_EQ(lines(doc, "detalhes", kRevenue, {"C_DE", "v2"}),
              QStringList({"RECEITA DE FRETES|10.00", "RECEITA DE PASSAGENS|10.00", "ALUGUEL DE GARAGEM|10.00"}));
    EXPECT_EQ(lines(doc, "por_tipo", kRevenue, {"gc", "gd", "g2"}),
              QStringList({"00100|RECEITAS OPERACIONAIS|20.00", "00110|RECEITAS ACESSORIAS|10.00"}));
    EXPECT_EQ(lines(doc, "detalhes", kExpense, {"C_CO", "v2"}), QStringList({"0301|10.00", "0302|10.00", "0311|10.00"}));
    // Three accounts of 10.00 under one heading, 0311 included, make 30.00.
    EXPECT_EQ(lines(doc, "QRBand2", kExpense, {"gc", "gd", "g2"}), QStringList({"00300|DESPESAS OPERACIONAIS|30.00"}));
}

// Guards against a query per bank or per account: the number of statements in a preview must be
// the same with 2 of each as with 20.
TEST_F(DailyAvailabilityDbTest, StatementsDoNotGrowWithAccountsOrBanks) {
    bankGrouper("G01", "BANCOS");
    const auto run = [this](bool grouped) {
        auto* d = open();
        d->agrup->setChecked(grouped);
        // Read after the dialog is open, so that only the statements of the preview itself are
        // counted.
        const quint64 before = db().statementsRun();
        preview(d);
        return db().statementsRun() - before;
    };
    // Takes a range so that the second call adds rows 2 to 19 without inserting the first two
    // again. Accounts alternate between revenue and expense, so both account pages grow.
    auto grow = [this](int from, int to) {
        for (int i = from; i < to; ++i) {
            const QByteArray code = QByteArray::number(100 + i);
            bank({"001", code.constData(), "BANCO", "N"});
            month("001", code.constData(), "10.00", {{"S_DEP05", "1.00"}});
            const QString account = QStringLiteral("05%1").arg(i, 2, 10, QChar(u'0'));
            // The local variable account hides the helper of that name, hence the qualified call.
            StatementTest::account(account, "CONTA", i % 2 ? "3" : "1", "00300");
            movement({"05/03/2024", QString::fromLatin1(code), account, "D", "MOV", "1.00"});
        }
    };
    grow(0, 2);
    // Both modes are measured, since the position per grouper reads its rows in its own way.
    const quint64 small = run(false), smallGrouped = run(true);
    grow(2, 20);
    EXPECT_EQ(run(false), small);
    EXPECT_EQ(run(true), smallGrouped);
}

// Checks the starting state first, then changes both account choices so that the reset after the
// company switch can be seen.
TEST_F(DailyAvailabilityDbTest, ButtonsNeedADateAndASwitchOrClosingStartsAgain) {
    auto* d = open();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), "Relatório de Disponibilidade Diária");
    EXPECT_FALSE(d->tipo_imp->isEnabled());
    EXPECT_TRUE(d->rec2->isChecked());
    EXPECT_TRUE(d->desc1->isChecked());
    EXPECT_TRUE(d->imprimir->isEnabled());
    d->rec1->setChecked(true);
    d->desc2->setChecked(true);
    // The switch empties the date, which disables both buttons, and puts back all revenue accounts
    // and grouper lines only for expenses.
    d->todas_as_empresasClick();
    EXPECT_EQ(d->dat1->text().trimmed(), TDataEdit::kEmptyText.trimmed());
    EXPECT_FALSE(d->visualizar->isEnabled());
    EXPECT_FALSE(d->imprimir->isEnabled());
    EXPECT_TRUE(d->rec2->isChecked());
    EXPECT_TRUE(d->desc1->isChecked());
}

}  // namespace
