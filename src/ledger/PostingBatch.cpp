#include "ledger/PostingBatch.h"

#include "ledger/Competence.h"
#include "ledger/LedgerTexts.h"
#include "ledger/PostingRefused.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/MoneyLimit.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>

namespace vkd::ledger {

namespace {

// The batch's key on the connection.
const char kBatch = 0;

using Additions = std::vector<std::pair<QString, Money>>;

Money sum(Money a, Money b) {
    int64_t total = 0;
    if (__builtin_add_overflow(a.units(), b.units(), &total))
        throw std::overflow_error(texts::saldoForaDoLimite.toStdString());
    return Money::fromUnits(total);
}

// The additions of one month row, summed per column in the order the columns
// first came.
template <class It>
Additions summed(It first, It last) {
    Additions out;
    for (It it = first; it != last; ++it) {
        auto same = std::find_if(out.begin(), out.end(), [&](const auto& a) { return a.first == it->column; });
        if (same == out.end()) out.emplace_back(it->column, it->amount);
        else same->second = sum(same->second, it->amount);
    }
    return out;
}

[[noreturn]] void refuseBeyondLimit(const MonthKey& key, const QString& column) {
    const QDate day(key.year, key.month, column.right(2).toInt());
    throw PostingRefused(texts::diaForaDoLimite(db::moneyBeyondLimitText(), day.toString(QStringLiteral("dd/MM/yyyy")),
                                                key.bank));
}

// An addition that changed no row: when the row is stored, it could not take
// `additions`, and the first column they would take beyond the money limit
// is named; a missing row returns.
void refuseWhenStored(db::Connection& connection, const MonthKey& key, const Additions& additions) {
    const std::optional<MonthRow> row = loadMonthRow(connection, key);
    if (!row) return;
    for (const auto& [column, amount] : additions) {
        const __int128 total = __int128(columnValue(*row, column).units()) + amount.units();
        if (total > db::kMoneyLimit.units() || total < -db::kMoneyLimit.units()) refuseBeyondLimit(key, column);
    }
    refuseBeyondLimit(key, additions.front().first);
}

// Every column of the row in one statement. Where a column would pass the
// money limit the row is left as it was and the whole transaction refused,
// the same on every server, before anything of it is stored.
void apply(db::Connection& connection, const MonthKey& key, const Additions& additions, bool createsRow) {
    if (additions.empty()) return;
    for (const auto& [column, amount] : additions)
        if (!db::withinMoneyLimit(amount)) refuseBeyondLimit(key, column);
    if (ledger::addToDayColumns(connection, key, additions) != 0) return;
    if (!createsRow) {
        refuseWhenStored(connection, key, additions);
        return;
    }
    insertMonthRowIfMissing(connection, key);
    if (ledger::addToDayColumns(connection, key, additions) == 1) return;
    refuseWhenStored(connection, key, additions);
    throw db::DbError(QStringLiteral("Linha do mês do banco %1 em %2/%3 não encontrada após a inclusão")
                          .arg(key.bank)
                          .arg(key.month, 2, 10, QLatin1Char('0'))
                          .arg(key.year));
}

}  // namespace

PostingBatch& PostingBatch::of(db::Connection& connection) {
    if (auto* batch = find(connection)) return *batch;
    return static_cast<PostingBatch&>(connection.keepWork(&kBatch, std::make_unique<PostingBatch>()));
}

PostingBatch* PostingBatch::find(const db::Connection& connection) {
    return static_cast<PostingBatch*>(connection.work(&kBatch));
}

void PostingBatch::addToDayColumn(const MonthKey& key, const QString& column, Money amount, bool createsRow) {
    days_.push_back({key, column, amount, createsRow});
}

void PostingBatch::setCompetence(const QString& company, const QDate& date) { competences_.push_back({company, date}); }

std::optional<QDate> PostingBatch::competence(const QString& company) const {
    for (auto it = competences_.rbegin(); it != competences_.rend(); ++it)
        if (it->company == company) return it->date;
    return std::nullopt;
}

bool PostingBatch::holdsMonthState(const QString& company, int year, int month) const {
    return std::find(states_.begin(), states_.end(), MonthState{company, year, month}) != states_.end();
}

void PostingBatch::monthStateHeld(const QString& company, int year, int month) {
    if (!holdsMonthState(company, year, month)) states_.push_back({company, year, month});
}

void PostingBatch::complete(db::Connection& connection) {
    std::vector<DayAddition> days = days_;
    std::stable_sort(days.begin(), days.end(), [](const DayAddition& a, const DayAddition& b) { return a.key < b.key; });
    for (auto first = days.begin(); first != days.end();) {
        const auto last = std::find_if(first, days.end(), [&](const DayAddition& d) { return !(d.key == first->key); });
        // Additions before the first that may create the row find it only
        // if it is there; from that one on, the row is there.
        const auto creating = std::find_if(first, last, [](const DayAddition& d) { return d.createsRow; });
        apply(connection, first->key, summed(first, creating), false);
        apply(connection, first->key, summed(creating, last), true);
        first = last;
    }
    std::map<QString, QDate> latest;
    for (const CompetenceDate& c : competences_) latest[c.company] = c.date;
    for (const auto& [company, date] : latest) writeCompetence(connection, company, date);
}

void PostingBatch::savepointSet(const QString& name) {
    marks_.push_back({name, days_.size(), competences_.size(), states_.size()});
}

void PostingBatch::rolledBackTo(const QString& name) {
    // The savepoint stays, as on the server; one set before this batch was
    // made takes all the batch holds.
    auto mark = std::find_if(marks_.rbegin(), marks_.rend(), [&](const Mark& m) { return m.savepoint == name; });
    const Mark kept = mark == marks_.rend() ? Mark{name, 0, 0, 0} : *mark;
    if (mark != marks_.rend()) marks_.erase(mark.base(), marks_.end());
    days_.resize(std::min(days_.size(), kept.days));
    competences_.resize(std::min(competences_.size(), kept.competences));
    states_.resize(std::min(states_.size(), kept.states));
}

void PostingBatch::released(const QString& name) {
    auto mark = std::find_if(marks_.rbegin(), marks_.rend(), [&](const Mark& m) { return m.savepoint == name; });
    if (mark != marks_.rend()) marks_.erase(std::prev(mark.base()), marks_.end());
}

}  // namespace vkd::ledger
