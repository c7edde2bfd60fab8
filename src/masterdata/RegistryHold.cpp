/*
 * Reads the registry rows a write names, under a lock when a transaction is open, and refuses the
 * write when one is gone. RegistryReads sorts, filters and prepares one query per row; the caller
 * runs its steps, then check() throws RegistryGone for a row not found or notes the row in
 * HeldRegistries, the list kept on the connection that later reads consult. holdRegistries runs
 * both halves in that order, and tellingGone rewords the refusal once the write has unwound.
 * lockForDelete is the deleting side and does not use the list.
 */
#include "masterdata/RegistryHold.h"

#include "masterdata/PseudoAccounts.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Identifier.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionWork.h"

#include <algorithm>
#include <memory>

namespace vkd::masterdata {

namespace {

// The chart of accounts is one for the group, under this company.
const QString kChart = QStringLiteral("001");

// The registry rows the open transaction holds, so that each is read once;
// a lock taken since a savepoint that is rolled back to is given up by the
// server, and forgotten here with it.
class HeldRegistries : public db::TransactionWork {
public:
    // The address of `key` identifies this list among the connection's other work, so it must stay
    // one static object. The list is made on first use and looked up on later calls.
    static HeldRegistries& of(db::Connection& connection) {
        static const char key = 0;
        if (auto* held = static_cast<HeldRegistries*>(connection.work(&key))) return *held;
        return static_cast<HeldRegistries&>(connection.keepWork(&key, std::make_unique<HeldRegistries>()));
    }

    bool holds(const Registry& r) const { return std::find(held_.begin(), held_.end(), r) != held_.end(); }
    void add(const Registry& r) { held_.push_back(r); }

    void complete(db::Connection&) override {}
    // Rows are added only at the end of held_, so a count is enough to mark a savepoint: with two
    // rows held, rolling back after a third was added cuts the list to two.
    void savepointSet(const QString& name) override { marks_.push_back({name, held_.size()}); }
    void rolledBackTo(const QString& name) override {
        // Searched from the newest mark back, so a name set twice means its latest savepoint.
        auto mark = std::find_if(marks_.rbegin(), marks_.rend(), [&](const Mark& m) { return m.savepoint == name; });
        // An unknown savepoint keeps nothing: a row forgotten needlessly is just read again, while
        // one kept wrongly would be taken for locked.
        const size_t kept = mark == marks_.rend() ? 0 : mark->held;
        // base() is the element after the mark, so the later marks go and this one stays, as a
        // savepoint can be rolled back to again.
        if (mark != marks_.rend()) marks_.erase(mark.base(), marks_.end());
        held_.resize(std::min(held_.size(), kept));
    }
    void released(const QString& name) override {
        auto mark = std::find_if(marks_.rbegin(), marks_.rend(), [&](const Mark& m) { return m.savepoint == name; });
        // prev(base()) is the mark itself, which goes with those set after it. held_ is left
        // alone, since releasing a savepoint gives up no lock.
        if (mark != marks_.rend()) marks_.erase(std::prev(mark.base()), marks_.end());
    }

private:
    struct Mark {
        QString savepoint;
        size_t held = 0;
    };
    std::vector<Registry> held_;
    std::vector<Mark> marks_;
};

// The registry's row, read under the lock a write takes (outside a
// transaction, where no lock can be held, a plain read).
void selectHeld(db::Query& q, const Registry& r) {
    // A bank gives SELECT B_CO FROM VKDBANCO WHERE B_CO = :COD. Only the row's existence matters,
    // so the key column is all that is fetched.
    QString column, table, where = QStringLiteral("%1 = :COD");
    switch (r.kind) {
    case Registry::Kind::Bank: column = QStringLiteral("B_CO"), table = QStringLiteral("VKDBANCO"); break;
    case Registry::Kind::Account:
        column = QStringLiteral("C_CO"), table = QStringLiteral("VKDCONTA");
        where = QStringLiteral("C_EM = :EMP AND %1 = :COD");
        break;
    case Registry::Kind::Supplier: column = QStringLiteral("F_CO"), table = QStringLiteral("ESTFORNE"); break;
    case Registry::Kind::DocumentType: column = QStringLiteral("H_CO"), table = QStringLiteral("VKDHISTO"); break;
    }
    where = where.arg(column);
    db::Connection& connection = q.connection();
    q.setSql(connection.inTransaction() ? connection.dialect().selectLocked(column, table, where)
                                        : QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(column, table, where));
    q.bind(QStringLiteral("COD"), r.code);
    // EMP appears only in the account's condition, so it is bound only there.
    if (r.kind == Registry::Kind::Account) q.bind(QStringLiteral("EMP"), kChart);
}

}  // namespace

// Trimming in these builders lets equality work on the bare code: " 093" and "093" become one row
// to sort, skip as duplicate and hold.
Registry Registry::bank(const QString& code) { return {Kind::Bank, code.trimmed()}; }
Registry Registry::account(const QString& code) { return {Kind::Account, code.trimmed()}; }
Registry Registry::supplier(const QString& code) { return {Kind::Supplier, code.trimmed()}; }
Registry Registry::documentType(const QString& code) { return {Kind::DocumentType, code.trimmed()}; }

bool Registry::namesRow() const {
    if (code.isEmpty()) return false;
    if (kind == Kind::Bank) return code != pseudo_bank::kRevenue;
    if (kind == Kind::Account) return !pseudo_account::isPseudoAccount(code);
    // A supplier field left at its mask's literals names no supplier.
    if (kind == Kind::Supplier) return code != QLatin1String("-");
    return true;
}

QString Registry::goneText() const {
    switch (kind) {
    case Kind::Bank: return QStringLiteral("Atenção !  Banco %1 não encontrado. Nada foi gravado.").arg(code);
    case Kind::Account: return QStringLiteral("Atenção !  Conta %1 não encontrada. Nada foi gravado.").arg(code);
    case Kind::Supplier: return QStringLiteral("Atenção !  Fornecedor %1 não encontrado. Nada foi gravado.").arg(code);
    case Kind::DocumentType:
        return QStringLiteral("Atenção !  Tipo de Documento %1 não encontrado. Nada foi gravado.").arg(code);
    }
    return QString();
}

RegistryReads::RegistryReads(db::Connection& connection, std::vector<NamedRegistry> named)
    : connection_(connection), inTransaction_(connection.inTransaction()) {
    // The stable sort keeps the caller's order among equal registries, so the first one's notFound
    // text is used. Account 12, bank 7, account 12 become bank 7, then account 12 once.
    std::stable_sort(named.begin(), named.end(),
                     [](const NamedRegistry& a, const NamedRegistry& b) { return a.registry < b.registry; });
    const HeldRegistries* held = inTransaction_ ? &HeldRegistries::of(connection) : nullptr;
    for (NamedRegistry& n : named) {
        if (!n.registry.namesRow() || (held && held->holds(n.registry))) continue;
        // Sorting has put duplicates side by side, so comparing with the last one kept is enough.
        if (!toRead_.empty() && toRead_.back().registry == n.registry) continue;
        toRead_.push_back(std::move(n));
    }
    for (const NamedRegistry& n : toRead_) {
        // Each query is on the heap so that its address survives the growth of reads_. toRead_,
        // reads_ and steps_ share one index, which check() relies on.
        reads_.push_back(std::make_unique<db::Query>(connection));
        selectHeld(*reads_.back(), n.registry);
        steps_.push_back({*reads_.back(), true});
    }
}

// The texts are left empty, which makes check() fall back on goneText().
RegistryReads::RegistryReads(db::Connection& connection, const std::vector<Registry>& registries)
    : RegistryReads(connection, [&registries] {
          std::vector<NamedRegistry> named;
          named.reserve(registries.size());
          for (const Registry& r : registries) named.push_back({r, QString()});
          return named;
      }()) {}

RegistryReads::~RegistryReads() = default;

// Call it only once the steps have run, as eof() is asked of their queries. It stops at the first
// missing row in kind and code order; the rows before that one are already noted as held.
void RegistryReads::check() {
    for (size_t i = 0; i < toRead_.size(); ++i) {
        const NamedRegistry& n = toRead_[i];
        if (reads_[i]->eof())
            throw RegistryGone(n.registry, n.notFound.isEmpty() ? n.registry.goneText() : n.notFound);
        if (inTransaction_) HeldRegistries::of(connection_).add(n.registry);
    }
}

void holdRegistries(db::Connection& connection, std::vector<NamedRegistry> named) {
    RegistryReads reads(connection, std::move(named));
    // All read in one exchange with the server where it takes several.
    db::runTogether(reads.steps());
    reads.check();
}

void holdRegistries(db::Connection& connection, const std::vector<Registry>& registries) {
    RegistryReads reads(connection, registries);
    db::runTogether(reads.steps());
    reads.check();
}

void tellingGone(const std::vector<NamedRegistry>& texts, const std::function<void()>& write) {
    try {
        write();
    } catch (const RegistryGone& gone) {
        // Order matters in `texts`: an entry with an empty code matches every code of its kind and
        // so hides more specific ones after it. An entry without a text is passed over. The new
        // exception still carries the registry that was gone.
        for (const NamedRegistry& t : texts)
            if (t.registry.kind == gone.registry().kind &&
                (t.registry.code.isEmpty() || t.registry.code == gone.registry().code) && !t.notFound.isEmpty())
                throw RegistryGone(gone.registry(), t.notFound);
        throw;
    }
}

// `key` needs at least one column, since the first is the one selected. Columns A and B give A =
// :K_A AND B = :K_B.
bool lockForDelete(db::Connection& connection, const QString& table, const Columns& key) {
    QStringList terms;
    // Column names cannot be bound as parameters and become part of the SQL text, hence the check
    // on each.
    for (const auto& entry : key) terms << QStringLiteral("%1 = :K_%1").arg(db::requirePlainIdentifier(entry.first));
    db::Query q(connection);
    q.setSql(connection.dialect().selectForDelete(key.front().first, table, terms.join(QStringLiteral(" AND "))));
    for (const auto& [column, value] : key) q.bind(QStringLiteral("K_") + column, value);
    q.open();
    return !q.eof();
}

}  // namespace vkd::masterdata
