// The demo database tells the truth about the program: its books are what
// the program's own postings write, so "&Recalcular" finds nothing to change
// in any month row, and every statement on it gives the figures of its
// movements (transfers neither revenue nor expense). Built under a few
// clocks: a January (the month before in the year before), the first day of
// a leap March, an ordinary day.

#include "demo/DemoDatabase.h"
#include "ledger/DayColumn.h"
#include "ledger/PostingService.h"
#include "ledger/MonthRow.h"
#include "platform/db/Query.h"
#include "platform/ui/FormFixture.h"
#include "reports/ExtratoDays.h"
#include "reports/ExtratoRows.h"
#include "revenues/TicketOffice.h"
#include "revenues/CashFlowBooks.h"
#include "shell/Generic.h"
#include "statements/AnalyticMovements.h"
#include "statements/CaixaFigures.h"
#include "statements/CaixaReads.h"
#include "statements/CompareFigures.h"
#include "statements/PaymentMovements.h"
#include "statements/TrialBalancePages.h"
#include "statements/TrialBalanceReads.h"
#include "statements/TrialBalanceRun.h"
#include "support/FixedNow.h"
#include "support/TestDatabase.h"
#include "treasury/Recalculation.h"

#include <map>
#include <tuple>

namespace vkd {
inline void PrintTo(const Money& m, std::ostream* os) { *os << m.format(u"#,##0.0000").toStdString(); }
}  // namespace vkd
inline void PrintTo(const QDate& d, std::ostream* os) { *os << d.toString("dd/MM/yyyy").toStdString(); }

namespace {

using vkd::Money;
using vkd::db::Query;
using vkd::ledger::MonthRow;

// What the movement book and the transfers say of one company, bank and
// day: deposits and withdrawals by the account's type, the transfer
// accounts left to VKDTRANS.
struct Moved {
    Money in, out, transfers;
};
using Key = std::tuple<QString, QString, QDate>;  // company, bank, day

class DemoDatabase : public vkd::test::DbTest, public ::testing::WithParamInterface<QDate> {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        vkd::test::application();
        saved_ = {empresa_atual, empresa_cadastros, nome_empresa};
        vkd::demo::writeDemoDatabase(db());
        current_ = GetParam().addDays(1 - GetParam().day());
        previous_ = current_.addMonths(-1);
        readBooks();
    }
    void TearDown() override {
        empresa_atual = saved_[0];
        empresa_cadastros = saved_[1];
        nome_empresa = saved_[2];
        DbTest::TearDown();
    }

    void readBooks() {
        Query m(db());
        m.add("SELECT M_EMP, M_DAT, M_BAN, M_CON, M_VAL, C_TIPO FROM VKDCAIXA");
        m.add("LEFT JOIN VKDCONTA ON C_EM = '001' AND C_CO = M_CON");
        m.open();
        for (; !m.eof(); m.next()) {
            const QString account = m.fieldByName("M_CON").asString();
            if (account == "000T" || account == "999T") continue;
            ASSERT_FALSE(m.fieldByName("C_TIPO").isNull()) << account.toStdString();
            Moved& day = moved_[{m.fieldByName("M_EMP").asString(), m.fieldByName("M_BAN").asString(),
                                 m.fieldByName("M_DAT").asDate()}];
            (m.fieldByName("C_TIPO").asString() == "3" ? day.out : day.in) += m.fieldByName("M_VAL").asMoney();
        }
        Query t(db());
        t.setSql("SELECT T_EMP, T_DAT, T_BAD, T_BAS, T_VAL FROM VKDTRANS");
        t.open();
        for (; !t.eof(); t.next()) {
            const QString company = t.fieldByName("T_EMP").asString();
            const QDate date = t.fieldByName("T_DAT").asDate();
            moved_[{company, t.fieldByName("T_BAD").asString(), date}].transfers += t.fieldByName("T_VAL").asMoney();
            moved_[{company, t.fieldByName("T_BAS").asString(), date}].transfers -= t.fieldByName("T_VAL").asMoney();
        }
    }

    // The movements of a company (every bank when `bank` is empty) from
    // `from` to `to`.
    Moved between(const QString& company, const QString& bank, const QDate& from, const QDate& to) const {
        Moved sum;
        for (const auto& [key, day] : moved_) {
            const auto& [c, b, d] = key;
            if (c != company || (!bank.isEmpty() && b != bank) || d < from || d > to) continue;
            sum.in += day.in;
            sum.out += day.out;
            sum.transfers += day.transfers;
        }
        return sum;
    }
    // The balance at the end of `day`: the opening balance typed for the
    // previous month and every movement since.
    Money balanceAt(const QString& company, const QString& bank, const QDate& day) const {
        const auto row = vkd::ledger::loadMonthRow(db(), {company, bank, previous_.year(), previous_.month()});
        const Moved m = between(company, bank, previous_, day);
        return (row ? row->opening : Money()) + m.in - m.out + m.transfers;
    }

    std::vector<MonthRow> monthRows() const {
        Query q(db());
        q.setSql("SELECT * FROM VKDSALDO ORDER BY S_EMP, S_BAN, S_ANO, S_MES");
        q.open();
        std::vector<MonthRow> rows;
        for (; !q.eof(); q.next()) rows.push_back(vkd::ledger::readMonthRow(q));
        return rows;
    }
    QStringList banksOf(const QString& company) const {
        Query q(db());
        q.add("SELECT B_CO FROM VKDBANCO WHERE B_EM = :EMP ORDER BY B_CO");
        q.bind("EMP", company);
        q.open();
        QStringList banks;
        for (; !q.eof(); q.next()) banks << q.fieldByName("B_CO").asString();
        return banks;
    }
    static QDate lastDay(const QDate& first) { return first.addDays(first.daysInMonth() - 1); }
    QList<QDate> months() const { return {previous_, current_}; }

    // A run of the monthly trial balance of the month, as the dialog starts
    // it with the month's first and last day as its period.
    vkd::statements::TrialBalanceRun trialBalance(const QString& company, const QDate& month,
                                                  vkd::statements::TrialBalanceLayout layout) const {
        vkd::statements::TrialBalanceRun run;
        run.options.company = company;
        run.options.registry = company;
        run.options.date = lastDay(month);
        run.options.periodFrom = month;
        run.options.periodTo = lastDay(month);
        vkd::statements::runTrialBalance(run, vkd::statements::trialBalancePages(layout, false), db());
        return run;
    }

    static void logInto(const QString& company) {
        empresa_atual = company;
        empresa_cadastros = company;
    }

    QDate previous_, current_;
    std::map<Key, Moved> moved_;

private:
    vkd::test::FixedNow clock_{QDateTime(GetParam(), QTime(12, 0))};
    QStringList saved_;
};

const QStringList kCompanies = {"001", "002", "003"};

TEST_P(DemoDatabase, RecalcularOverEveryMonthFindsNothingToChange) {
    // Both months open for every company, and nothing else.
    EXPECT_EQ(countRows("VKDCOMPE"), 6);
    for (const QDate& month : months())
        EXPECT_EQ(countRows("VKDCOMPE", "C_ANO = :A AND C_MES = :M AND C_SIT = 'AB'",
                            {{"A", month.year()}, {"M", month.month()}}),
                  3);

    const std::vector<MonthRow> posted = monthRows();
    int expectedRows = 0;
    for (const QString& company : kCompanies) expectedRows += 2 * int(banksOf(company).size());
    ASSERT_EQ(int(posted.size()), expectedRows);  // every bank of every company, both months
    for (const MonthRow& row : posted) {
        const std::string name = (row.key.company + "/" + row.key.bank).toStdString() + " " +
                                 QString::number(row.key.month).toStdString();
        // What the postings wrote is what their movements say, day by day.
        const QDate first(row.key.year, row.key.month, 1);
        for (int d = 1; d <= 31; ++d) {
            const QDate day = first.addDays(d - 1);
            const Moved m = day.month() == first.month() ? between(row.key.company, row.key.bank, day, day) : Moved{};
            EXPECT_EQ(row.deposits[size_t(d - 1)], m.in) << name << " DEP " << d;
            EXPECT_EQ(row.withdrawals[size_t(d - 1)], m.out) << name << " SAQ " << d;
            EXPECT_EQ(row.transfers[size_t(d - 1)], m.transfers) << name << " TRA " << d;
        }
        // The current month opens with the previous one's closing balance.
        if (row.key.month == current_.month())
            EXPECT_EQ(row.opening, balanceAt(row.key.company, row.key.bank, lastDay(previous_))) << name;

        ASSERT_TRUE(vkd::treasury::recalculateMonthRow(db(), row.key)) << name;
    }
    const std::vector<MonthRow> rebuilt = monthRows();
    ASSERT_EQ(rebuilt.size(), posted.size());
    for (size_t i = 0; i < posted.size(); ++i) {
        EXPECT_EQ(rebuilt[i].deposits, posted[i].deposits) << i;
        EXPECT_EQ(rebuilt[i].withdrawals, posted[i].withdrawals) << i;
        EXPECT_EQ(rebuilt[i].transfers, posted[i].transfers) << i;
        EXPECT_EQ(rebuilt[i].opening, posted[i].opening) << i;
    }
}

TEST_P(DemoDatabase, TheBankStatementAndTheBankPositionsGiveTheBalancesOfTheMovements) {
    using namespace vkd::reports::extrato;
    const QDate to = lastDay(current_);
    for (const QString& company : kCompanies) {
        logInto(company);
        for (const QString& bank : banksOf(company)) {
            const std::string name = (company + "/" + bank).toStdString();
            // Layout 2: each day from the month rows.
            const std::vector<Day> days = statementDays(db(), company, bank, previous_, to);
            ASSERT_EQ(days.size(), size_t(previous_.daysTo(to) + 1));
            for (const Day& day : days) {
                EXPECT_EQ(day.opening, balanceAt(company, bank, day.date.addDays(-1))) << name;
                EXPECT_EQ(day.closing(), balanceAt(company, bank, day.date)) << name;
            }
            // The text report and layout 1: the opening balance, then the
            // movements listed.
            Money running = openingBalance(db(), company, bank, previous_);
            Query q(db());
            openMovements(q, {company, bank, previous_, to});
            for (; !q.eof(); q.next())
                running = afterMovement(running, q.fieldByName("C_TIPO").asString(), q.fieldByName("M_VAL").asMoney());
            EXPECT_EQ(running, days.back().closing()) << name;

            // The daily availability's position and the comparative.
            for (const QDate& month : months()) {
                const auto rows = vkd::statements::monthRows(company, month);
                const auto row = rows.find(bank.trimmed());
                ASSERT_NE(row, rows.end()) << name;
                EXPECT_EQ(vkd::statements::positionOf(row->second, month.daysInMonth(), true).final,
                          balanceAt(company, bank, lastDay(month)))
                    << name;
            }
        }
        const auto previousBefore = previous_.addMonths(-1);
        const std::array<vkd::statements::Competence, 3> three{
            vkd::statements::competence(previousBefore.month(), previousBefore.year()),
            vkd::statements::competence(previous_.month(), previous_.year()),
            vkd::statements::competence(current_.month(), current_.year())};
        for (const auto& line :
             vkd::statements::compareRows(vkd::statements::CompareSource::Banks, company, company, three)) {
            EXPECT_EQ(line.values[0], Money()) << line.code.toStdString();
            EXPECT_EQ(line.values[1], balanceAt(company, line.code, lastDay(previous_))) << line.code.toStdString();
            EXPECT_EQ(line.values[2], balanceAt(company, line.code, lastDay(current_))) << line.code.toStdString();
        }
    }
}

TEST_P(DemoDatabase, TheRevenueAndExpenseStatementsGiveTheMovementsWithoutTheTransfers) {
    for (const QString& company : kCompanies) {
        logInto(company);
        for (const QDate& month : months()) {
            const QDate end = lastDay(month);
            const Moved books = between(company, QString(), month, end);
            const std::string name = (company + " " + month.toString("MM/yyyy")).toStdString();

            // The monthly trial balance: the month's revenue and its result.
            const auto run = trialBalance(company, month, vkd::statements::TrialBalanceLayout::Layout1);
            EXPECT_EQ(run.totals.receitaMes, books.in) << name;
            EXPECT_EQ(run.s1, books.in - books.out) << name;

            // The cash-flow grid's month.
            const auto flow = vkd::revenues::readCashFlowMonth(db(), company, company, month);
            Money inflow, outflow;
            for (Money v : flow.inflow) inflow += v;
            for (Money v : flow.outflow) outflow += v;
            EXPECT_EQ(inflow, books.in) << name;
            EXPECT_EQ(outflow, books.out) << name;

            // The analytic account report, both kinds of account.
            vkd::statements::AnalyticFilter filter;
            filter.company = company;
            filter.dateFrom = month.toString("dd/MM/yyyy");
            filter.dateTo = end.toString("dd/MM/yyyy");
            filter.accounts = vkd::statements::AnalyticFilter::Accounts::Both;
            Query q(db());
            vkd::statements::openAnalyticMovements(q, filter, vkd::statements::AnalyticListing::Text);
            Money in, out;
            for (; !q.eof(); q.next()) (q.fieldByName("C_TIPO").asString() == "3" ? out : in) += q.fieldByName("M_VAL").asMoney();
            EXPECT_EQ(in, books.in) << name;
            EXPECT_EQ(out, books.out) << name;

            // The payment chart.
            Money paid;
            for (const auto& [day, amount] : vkd::statements::paymentsPerDay({company, {}, {}}, month, end)) paid += amount;
            EXPECT_EQ(paid, books.out) << name;
        }
    }
}

// The guide's ticket-office import of the current month's first day (office
// 000012, bank 001): its revenue line is a "REC" row in bank 001's deposits,
// and every view of the bank gives the balance of its month row, as the
// recalculation leaves it.
TEST_P(DemoDatabase, AfterTheTicketImportEveryViewOfTheOfficeBankGivesItsBalance) {
    using namespace vkd::reports::extrato;
    namespace ticket = vkd::revenues::ticket;
    const QString company = "001", bank = "001";
    logInto(company);
    vkd::ledger::PostingService posting(vkd::ledger::PostingOptions::ticketOffice(), db());
    const auto counts =
        ticket::importDay(posting, company, current_, ticket::dayLines(db(), {company, current_, "", ""}));
    ASSERT_EQ(counts.revenueRows, 1);

    const vkd::ledger::MonthKey key{company, bank, current_.year(), current_.month()};
    const auto before = vkd::ledger::loadMonthRow(db(), key);
    ASSERT_TRUE(before);
    ASSERT_TRUE(vkd::treasury::recalculateMonthRow(db(), key));
    const auto row = vkd::ledger::loadMonthRow(db(), key);
    EXPECT_EQ(row->deposits, before->deposits);
    EXPECT_EQ(row->withdrawals, before->withdrawals);
    const Money balance = vkd::ledger::balanceAtEndOfDay(*row, 31);  // "Saldos Bancário"

    // The statement: layout 2 from the month rows, the text and layout 1
    // from the opening balance and the movements listed.
    const QDate to = lastDay(current_);
    const std::vector<Day> days = statementDays(db(), company, bank, previous_, to);
    ASSERT_FALSE(days.empty());
    EXPECT_EQ(days.back().closing(), balance);
    Query q(db());
    Money running = openWithOpening(q, {company, bank, current_, to});
    for (; !q.eof(); q.next())
        running = afterMovement(running, q.fieldByName("C_TIPO").asString(), q.fieldByName("M_VAL").asMoney());
    EXPECT_EQ(running, balance);
    const ReconciliationTotals totals = reconciliationTotals(db(), {company, bank, current_, to});
    EXPECT_EQ(totals.depositsPending, row->deposits[0]);

    // The daily availability of the day: the bank's movements make its
    // position's inflows and outflows.
    vkd::statements::CaixaChoices choices;
    choices.dateText = current_.toString("dd/MM/yyyy");
    vkd::statements::CaixaReads reads(choices);
    Money in, out;
    for (Query& m = reads.movements(); !m.eof(); m.next())
        if (m.fieldByName("M_BAN").asString().trimmed() == bank)
            (m.fieldByName("C_TIPO").asString() == "3" ? out : in) += m.fieldByName("M_VAL").asMoney();
    const auto position = vkd::statements::positionOf(*row, current_.day(), false);
    EXPECT_EQ(in, position.inflows);
    EXPECT_EQ(out, position.outflows);
    EXPECT_EQ(in, row->deposits[0]);

    // The cash-flow grid: the day's inflow is what the banks took that day
    // and the revenue booked in no bank; its outflow, what they paid.
    Money deposited, paid;
    for (const auto& [code, month] : vkd::statements::monthRows(company, current_)) {
        deposited += month.deposits[0];
        paid += month.withdrawals[0];
    }
    const Money unbanked = Money::parseOrThrow(readText(
        "SELECT COALESCE(SUM(M_VAL), 0) FROM VKDCAIXA WHERE M_EMP = :EMP AND M_DAT = :D AND M_BAN = 'REC' AND M_PAR <> -1",
        {{"EMP", company}, {"D", current_}}));
    const auto flow = vkd::revenues::readCashFlowMonth(db(), company, company, current_);
    EXPECT_EQ(flow.inflow.value(current_), deposited + unbanked);
    EXPECT_EQ(flow.outflowOf(current_), paid);
}

// The revenue lines of the trial balance add up to the revenue of the
// movements in every layout: the transfer accounts print no line.
TEST_P(DemoDatabase, TheTrialBalanceRevenueLinesAreTheRevenueOfTheMovements) {
    using vkd::statements::TrialBalanceLayout;
    for (const QString& company : kCompanies) {
        logInto(company);
        for (const QDate& month : months())
            for (TrialBalanceLayout layout : {TrialBalanceLayout::Layout1, TrialBalanceLayout::Layout2}) {
                const auto run = trialBalance(company, month, layout);
                EXPECT_EQ(run.operatingRevenue.monthReal + run.nonOperatingRevenue.monthReal,
                          between(company, QString(), month, lastDay(month)).in)
                    << company.toStdString() << " " << month.toString("MM/yyyy").toStdString() << " layout "
                    << int(layout);
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Clocks, DemoDatabase,
                         ::testing::Values(QDate(2025, 1, 31), QDate(2024, 3, 1), QDate(2026, 12, 16)),
                         [](const auto& info) { return info.param.toString("yyyyMMdd").toStdString(); });

}  // namespace
