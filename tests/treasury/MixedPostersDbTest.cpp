// Eight users at once over one pool of instalments (one document number
// under two suppliers): settlements, cheques that settle and cheques that
// only mark (issued and cancelled), transfers and bordereaux. Whatever wins
// each race, no instalment is paid twice or paid without its movement, and
// every day column of every month row is what its movements give.

#include "ledger/PostingFixture.h"

#include "ledger/DocumentRows.h"
#include "ledger/PostingRefused.h"
#include "payables/Bordereau.h"
#include "payables/Settlement.h"
#include "payables/WriteRefused.h"
#include "platform/db/Connection.h"
#include "treasury/ChequeBook.h"
#include "treasury/Recalculation.h"
#include "treasury/TransferPair.h"

#include <functional>
#include <random>

using vkd::Money;
using vkd::db::Connection;
using vkd::db::Query;
using vkd::ledger::DocumentKey;
using vkd::ledger::DocumentRow;
using vkd::ledger::DocumentRows;
using vkd::ledger::MonthKey;
using vkd::test::PostingTest;
using namespace vkd::treasury;
namespace bp = vkd::payables;

namespace {

// Both suppliers carry the same document numbers, so a statement that forgot the supplier in its
// condition would touch two instalments.
const char* const kSuppliers[] = {"A-0001", "A-0002"};
constexpr int kDocuments = 40;
constexpr int kInstalments = 2;
const char* const kBanks[] = {"001", "237"};

// Maps 0 to kPool - 1 one to one onto the pool. For n = 85: 85 / 80 gives the second supplier, 5
// remains within it, the document is 1230 + 5 / 2 = 1232 and the instalment 1 + 5 % 2 = 2. n = 5
// gives the same document and instalment under the first supplier.
DocumentKey keyOf(int n) {
    const int perSupplier = kDocuments * kInstalments;
    const int inSupplier = n % perSupplier;
    return {"001", kSuppliers[n / perSupplier], QStringLiteral("%1").arg(1230 + inSupplier / kInstalments),
            1 + inSupplier % kInstalments};
}
// 2 × 40 × 2 = 160 instalments. An n of kPool or more would index past the end of kSuppliers.
constexpr int kPool = int(std::size(kSuppliers)) * kDocuments * kInstalments;

class MixedPosters : public PostingTest {
protected:
    void SetUp() override {
        PostingTest::SetUp();
        if (IsSkipped()) return;
        parameters("001", "1", 0, QDate(2024, 3, 20));
        // The dates the users pass in all fall in March 2024, which is also the month whose day
        // columns are compared at the end.
        monthState("001", 2024, 3, "AB");
        vkd::schema::insertRow(db(), "VKDCONTA", {{"C_EM", "001"}, {"C_CO", "0301"}, {"C_TIPO", "3"}});
        vkd::test::registerBanks(db(), {"001", "237"});
        vkd::test::registerDocumentTypes(db(), {"01"});
        for (const char* supplier : kSuppliers) vkd::test::registerSuppliers(db(), {supplier});
        for (int n = 0; n < kPool; ++n) {
            const DocumentKey k = keyOf(n);
            DocumentRow r;
            r.company = k.company;
            r.supplier = k.supplier;
            r.document = k.document;
            r.instalment = k.instalment;
            r.type = "01";
            r.emitted = QDate(2024, 3, 1);
            r.typed = QDate(2024, 3, 1);
            // The remainder keeps the due day between 1 and 28.
            r.due = QDate(2024, 3, 1 + n % 28);
            // Each instalment has its own value, so a movement that took its amount from another
            // row would show. For n = 3 it is 100.00 + 4.11 = 104.11.
            r.value = money("100.00") + money("1.37") * n;
            // Every third instalment, starting with n = 0, has a discount, so paying the gross
            // value instead of the net would be noticed.
            r.discounts = n % 3 ? Money() : money("10.00");
            r.account = "0301";
            r.bank = kBanks[n % 2];
            r.user = "GERENTE";
            DocumentRows(db()).insert(r);
        }
    }
};

// What each user did, and what it met that is no refusal.
struct Tally {
    // Each thread fills its own Tally, so plain integers need no lock. bordereauRows counts
    // settled instalments, not bordereaux.
    int settled = 0, cheques = 0, cancelled = 0, transfers = 0, bordereauRows = 0, refused = 0;
    QStringList unexpected;

    // Runs one write; a refusal (another user took the row first, a row
    // changed meanwhile) is counted, anything else kept.
    bool attempt(const std::function<void()>& write) {
        // The two refusal types are caught before std::exception so that a lost race is never
        // listed as unexpected. Their empty handlers fall through to the count below; only a write
        // that ran to its end returns true.
        try {
            write();
            return true;
        } catch (const vkd::ledger::PostingRefused&) {
        } catch (const bp::WriteRefused&) {
        } catch (const std::exception& e) {
            unexpected << QString::fromUtf8(e.what());
            return false;
        }
        ++refused;
        return false;
    }
};

enum class Role { Settlement, SettlingCheque, MarkingCheque, Transfers, Bordereau };
// The index is the user number, and the length of the array sets how many threads run. Each paired
// role has one even and one odd user, so its two users work on different banks.
const Role kRoles[] = {Role::Settlement, Role::Settlement,    Role::SettlingCheque, Role::SettlingCheque,
                       Role::MarkingCheque, Role::Transfers, Role::Bordereau,      Role::Bordereau};

void work(int user, Connection& c, int rounds, Tally& tally) {
    // The seed depends only on the user, so each one draws from its own repeatable sequence. What
    // differs between runs is how the threads interleave.
    std::mt19937 random(unsigned(user) * 7919u + 1u);
    // Returns 0 to n - 1; n must be positive, as zero would divide by zero.
    const auto pick = [&random](int n) { return int(random() % unsigned(n)); };
    const QString bank = kBanks[user % 2];
    ChequeBook book(c);
    std::vector<QString> issued;
    for (int i = 0; i < rounds; ++i) {
        switch (kRoles[user]) {
        case Role::Settlement: {
            // The row is read outside the write, as a list on screen would be, and may be out of
            // date when settle runs. That gap is the race under test.
            const auto listed = DocumentRows(c).load(keyOf(pick(kPool)));
            // This break leaves only the switch: the round is used up without a payment and the
            // loop goes on.
            if (!listed || listed->status != "0") break;
            bp::SettlementRequest s;
            s.listed = *listed;
            s.date = QDate(2024, 3, 12);
            // The full net value is paid, which the final check of each movement's amount relies
            // on.
            s.amount = listed->net();
            s.account = "0301";
            s.bank = bank;
            s.type = "01";
            s.user = "GERENTE";
            s.auditUser = "GERENTE   ";
            if (tally.attempt([&] { bp::settle(s, c); })) ++tally.settled;
            break;
        }
        case Role::SettlingCheque:
        case Role::MarkingCheque: {
            const bool settles = kRoles[user] == Role::SettlingCheque;
            Cheque cheque;
            cheque.company = "001";
            cheque.bank = bank;
            // User and round make the number unique across threads: user 3 in round 7 writes
            // "030007".
            cheque.number = QStringLiteral("%1%2").arg(user, 2, 10, QChar('0')).arg(i, 4, 10, QChar('0'));
            cheque.payee = "FORNECEDOR";
            cheque.issued = QDate(2024, 3, 5 + user);
            cheque.description = "PAGAMENTO";
            std::vector<ChequeInstalment> rows;
            // Now and then a settling cheque of a typed value and no instalment.
            const int count = settles && i % 5 == 4 ? 0 : 1 + pick(2);
            // The same instalment can be drawn twice. The second draw is dropped, so its value is
            // not added twice, and the cheque may hold fewer rows than count.
            for (int n = 0; n < count; ++n)
                if (auto row = book.instalment(keyOf(pick(kPool)));
                    row && std::none_of(rows.begin(), rows.end(), [&](const auto& r) { return r.key == row->key; })) {
                    cheque.value += row->net;
                    rows.push_back(*row);
                }
            // A cheque without rows would otherwise have a zero value.
            if (rows.empty()) cheque.value = Money::fromUnits(100'000);
            if (tally.attempt([&] { book.issue(cheque, rows, settles); })) {
                ++tally.cheques;
                issued.push_back(cheque.number);
            }
            // An earlier cheque is cancelled now and then, after others may
            // have settled what it marked.
            if (issued.empty() || pick(2) == 0) break;
            // Only the user's own cheques are candidates. A number stays in the list after its
            // cancellation, so the loaded cheque is checked with isCancelled before another
            // attempt.
            const QString number = issued[size_t(pick(int(issued.size())))];
            if (const auto loaded = book.load(cheque.company, cheque.bank, number);
                loaded && !loaded->isCancelled() && tally.attempt([&] { book.cancel(*loaded, pick(2) == 0); }))
                ++tally.cancelled;
            break;
        }
        case Role::Transfers: {
            // The direction alternates by round, 001 to 237 and then back, so the two banks always
            // differ and each appears on both sides.
            const Transfer t{"001", QDate(2024, 3, 1 + pick(28)), kBanks[i % 2], kBanks[(i + 1) % 2], "TRANSF",
                             Money::fromUnits(100 + pick(100'000)), QStringLiteral("T%1").arg(i), {}};
            TransferPairs pairs(vkd::ledger::PostingOptions::fullRule(), c);
            if (!tally.attempt([&] { pairs.post(t); })) break;
            ++tally.transfers;
            // About a third of the posted transfers are removed again, so the day columns must
            // also be right after a movement goes away.
            if (pick(3) == 0)
                if (const auto loaded = pairs.load(t.company, t.date, vkd::treasury::transferDocument(t.document)))
                    tally.attempt([&] { pairs.remove(*loaded); });
            break;
        }
        case Role::Bordereau: {
            // Unique for each user and round: user 6 in round 12 uses "960012".
            const QString number = QStringLiteral("9%1%2").arg(user).arg(i, 4, 10, QChar('0'));
            // Each instalment has its own attempt, so one that is refused does not keep the others
            // off the bordereau.
            for (int n = 0; n < 3; ++n)
                tally.attempt([&] { bp::attachToBordereau(keyOf(pick(kPool)), number, bank, c); });
            // The rows are listed and then settled as shown, while other users may pay some of
            // them in between. The count grows only if the settlement returns.
            tally.attempt([&] {
                const auto shown = bp::bordereauRows("001", number, c);
                tally.bordereauRows += bp::settleBordereau("001", number, shown, QDate(2024, 3, 14), "GERENTE   ", c).settled;
            });
            break;
        }
        }
    }
}

}  // namespace

TEST_F(MixedPosters, NoInstalmentIsPaidTwiceAndEveryDayColumnIsItsMovements) {
    constexpr int kUsers = int(std::size(kRoles));
    const bool serverLocksRows = vkd::test::TestDatabase::backend() != vkd::test::TestBackend::Sqlite;
    // SQLite lets one connection write at a time, so its threads mostly queue and fewer rounds are
    // run: 8 × 25 = 200 in all, against 320 on a server.
    const int rounds = serverLocksRows ? 40 : 25;
    std::vector<Tally> tallies(kUsers);
    // The vector has its full size before the threads start, so each can keep a reference to its
    // own element.
    const std::vector<QString> thrown =
        onThreads(kUsers, [&](int u, Connection& c) { work(u, c, rounds, tallies[size_t(u)]); });

    Tally all;
    for (int u = 0; u < kUsers; ++u) {
        EXPECT_TRUE(thrown[size_t(u)].isEmpty()) << u << ": " << thrown[size_t(u)].toStdString();
        EXPECT_TRUE(tallies[size_t(u)].unexpected.isEmpty())
            << u << ": " << tallies[size_t(u)].unexpected.join("\n").toStdString();
        all.settled += tallies[size_t(u)].settled;
        all.cheques += tallies[size_t(u)].cheques;
        all.cancelled += tallies[size_t(u)].cancelled;
        all.transfers += tallies[size_t(u)].transfers;
        all.bordereauRows += tallies[size_t(u)].bordereauRows;
    }
    // Every path ran.
    EXPECT_GT(all.settled, 0);
    EXPECT_GT(all.cheques, 0);
    EXPECT_GT(all.cancelled, 0);
    EXPECT_GT(all.transfers, 0);
    EXPECT_GT(all.bordereauRows, 0);

    // A paid instalment has exactly one movement, of its net value; an open
    // one has none.
    int paid = 0;
    for (int n = 0; n < kPool; ++n) {
        const DocumentKey k = keyOf(n);
        // None of the roles deletes a document, so each row of the pool must still be found.
        const DocumentRow row = *DocumentRows(db()).load(k);
        Query q(db());
        q.add("SELECT M_VAL FROM VKDCAIXA WHERE M_EMP = :E AND M_FOR = :F AND M_VKD = :D AND M_PAR = :P");
        q.bind("E", k.company).bind("F", k.supplier).bind("D", k.document).bind("P", k.instalment);
        std::vector<Money> movements;
        for (q.open(); !q.eof(); q.next()) movements.push_back(q.fieldByName("M_VAL").asMoney());
        const std::string name = (k.supplier + " " + k.document + "/" + QString::number(k.instalment)).toStdString();
        if (row.status == "1") {
            ++paid;
            // This stops the test before front() is called on an empty vector.
            ASSERT_EQ(movements.size(), 1u) << name;
            EXPECT_EQ(movements.front().toPlainString(), row.net().toPlainString()) << name;
        } else {
            // An instalment that a cheque only marked is still open, and one whose cheque was
            // cancelled must be open again; neither may keep a movement.
            EXPECT_EQ(row.status, "0") << name;
            EXPECT_TRUE(movements.empty()) << name;
        }
    }
    EXPECT_GT(paid, 0);
    // Nor does any movement stand for an instalment that is not paid.
    EXPECT_EQ(countRows("VKDCAIXA", "M_CON = '0301'"), paid);

    Query rows(db());
    rows.setSql("SELECT S_BAN FROM VKDSALDO WHERE S_EMP = '001' AND S_ANO = 2024 AND S_MES = 3");
    int banks = 0;
    for (rows.open(); !rows.eof(); rows.next(), ++banks) {
        const QString bank = rows.fieldByName("S_BAN").asString();
        // Recomputed from the movements, while the columns compared with it are read from the
        // month row. A lost update between two posters would make the two differ.
        const DayTotals expected = dayTotals(db(), MonthKey{"001", bank, 2024, 3});
        for (int d = 1; d <= 31; ++d) {
            using vkd::ledger::ColumnFamily;
            const auto day = [&](ColumnFamily f) { return column(vkd::ledger::dayColumn(f, d), 2024, 3, bank); };
            EXPECT_EQ(day(ColumnFamily::DEP), expected.deposits[size_t(d - 1)]) << bank.toStdString() << " DEP " << d;
            EXPECT_EQ(day(ColumnFamily::SAQ), expected.withdrawals[size_t(d - 1)]) << bank.toStdString() << " SAQ " << d;
            EXPECT_EQ(day(ColumnFamily::TRA), expected.transfers[size_t(d - 1)]) << bank.toStdString() << " TRA " << d;
        }
    }
    // Without this, a missing month row would simply skip its comparisons.
    EXPECT_EQ(banks, 2);
}
