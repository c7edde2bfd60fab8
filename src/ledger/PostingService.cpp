#include "ledger/PostingService.h"

#include "ledger/Competence.h"
#include "ledger/LedgerTexts.h"
#include "ledger/MonthState.h"
#include "ledger/PostingBatch.h"
#include "ledger/PostingRefused.h"
#include "ledger/PostingTransaction.h"
#include "masterdata/RegistryHold.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/RowsInsert.h"
#include "platform/db/Transaction.h"
#include "shell/Generic.h"

#include <stdexcept>

namespace vkd::ledger {

namespace {

void requireDate(const QDate& date) {
    if (!date.isValid()) throw PostingRefused(texts::dataInvalida);
}

// The 14 values of a movement row, in the book's column order.
struct MovementColumn {
    const char* column;
    const char* parameter;
};
const MovementColumn kMovementColumns[] = {
    {"M_EMP", "EMP"}, {"M_DAT", "DAT"}, {"M_BAN", "BAN"}, {"M_CON", "CON"},   {"M_DOC", "DOC"},
    {"M_DES", "DES"}, {"M_VAL", "VAL"}, {"M_FOR", "FOR"}, {"M_STA", "STA"},   {"M_VKD", "VKD"},
    {"M_CHE", "CHE"}, {"M_DAT2", "DAT2"}, {"M_PAR", "PAR"}, {"M_INTEG", "INTEG"}};

std::vector<db::Value> rowValues(const Movement& m) {
    requireDate(m.date);
    return {m.company, m.date,       m.bank,           m.account,  m.document,
            m.description, m.amount, m.supplier,       QStringLiteral("0"), m.settledDocument,
            m.cheque,  db::Value::null(db::SqlType::Date), m.instalment, QStringLiteral("N")};
}

}  // namespace

const QString kMovementKeyTerms = QStringLiteral(
    "M_EMP = :EMP AND M_DAT = :DAT AND M_BAN = :BAN AND M_CON = :CON AND M_DOC = :DOC AND M_PAR = :PAR");

void bindMovementKey(db::Query& q, const MovementKey& key) {
    q.bind(QStringLiteral("EMP"), key.company)
        .bind(QStringLiteral("DAT"), key.date)
        .bind(QStringLiteral("BAN"), key.bank)
        .bind(QStringLiteral("CON"), key.account)
        .bind(QStringLiteral("DOC"), key.document)
        .bind(QStringLiteral("PAR"), key.instalment);
}

PostingService::PostingService(PostingOptions options, db::Connection& connection)
    : options_(options), connection_(connection) {}

QString PostingService::companyOf(KeyCompany which) {
    return which == KeyCompany::Registry ? empresa_cadastros.str() : empresa_atual.str();
}

MonthKey PostingService::monthKey(const QString& company, const QString& bank, const QDate& date) {
    return {company, bank, date.year(), date.month()};
}

MonthKey PostingService::monthKey(const QString& bank, const QDate& date) const {
    return monthKey(companyOf(KeyCompany::Current), bank, date);
}

std::optional<QString> PostingService::openMonthRefusal(const QDate& date) const {
    requireDate(date);
    if (isMonthOpen(connection_, companyOf(options_.monthStateCompany), date.year(), date.month()))
        return std::nullopt;
    return texts::mesNaoAberto;
}

std::optional<QString> PostingService::retroactiveRefusal(const QDate& date) const {
    requireDate(date);
    const QString company = companyOf(KeyCompany::Current);
    if (!isRetroactiveRefused(connection_, company, date, heldCompetence(company))) return std::nullopt;
    return texts::retroativoNaoPermitido;
}

std::optional<QDate> PostingService::heldCompetence(const QString& company) const {
    // A posting earlier in this transaction moved the competence date.
    const PostingBatch* batch = PostingBatch::find(connection_);
    return batch ? batch->competence(company) : std::nullopt;
}

bool PostingService::refuseOrThrow(const std::optional<QString>& refusal, ui::MessageKind kind) const {
    if (!refusal) return true;
    if (connection_.inTransaction()) throw PostingRefused(*refusal);
    ui::ask(kind, *refusal, ui::Buttons::Ok);
    return false;
}

bool PostingService::Verifica_Mes_Aberto(const QDate& date, ui::MessageKind kind) const {
    return refuseOrThrow(openMonthRefusal(date), kind);
}

bool PostingService::Verifica_Retroativo(const QDate& date, ui::MessageKind kind) const {
    return refuseOrThrow(retroactiveRefusal(date), kind);
}

void PostingService::checkDate(const QDate& date) const { checkDate(date, {}); }

void PostingService::checkDate(const QDate& date, const std::vector<masterdata::Registry>& named) const {
    // Every row read in one exchange with the server, in the lock order:
    // the registries, then the month state. The refusals come in that order
    // too: a registry gone, then the date, the retroactive one before the
    // month's.
    masterdata::RegistryReads registries(connection_, named);
    std::vector<db::QueryStep> steps = registries.steps();
    const QString company = companyOf(KeyCompany::Current);
    const QString monthCompany = companyOf(options_.monthStateCompany);
    db::Query rule(connection_), month(connection_);
    if (options_.checksRetroactive) {
        selectRetroactiveRule(rule, company);
        steps.push_back({rule, true});
    }
    // Not checked, but what the posting adds to the month row must reach a
    // closing of the month running meanwhile: the lock makes it wait.
    const bool holdsMonth = !options_.checksOpenMonth && options_.postsBalance && connection_.inTransaction() &&
                            !PostingBatch::of(connection_).holdsMonthState(monthCompany, date.year(), date.month());
    if (options_.checksOpenMonth || holdsMonth) {
        selectMonthState(month, monthCompany, date.year(), date.month());
        steps.push_back({month, true});
    }
    db::runTogether(steps);
    registries.check();
    requireDate(date);
    if (options_.checksRetroactive && isRetroactiveRefused(rule, date, heldCompetence(company)))
        throw PostingRefused(texts::retroativoNaoPermitido);
    if (options_.checksOpenMonth && !isMonthOpen(month)) throw PostingRefused(texts::mesNaoAberto);
    // A month without a row has nothing to lock: read again by the next
    // posting, in case an opening writes it meanwhile.
    if (options_.checksOpenMonth || (holdsMonth && !month.eof())) monthStateRead(date.year(), date.month());
}

void PostingService::holdMonthState(int year, int month) const {
    if (!connection_.inTransaction()) return;
    const QString company = companyOf(options_.monthStateCompany);
    PostingBatch& batch = PostingBatch::of(connection_);
    if (batch.holdsMonthState(company, year, month)) return;
    db::Query q(connection_);
    selectMonthState(q, company, year, month);
    q.open();
    // A month without a row has nothing to lock: read again by the next
    // posting, in case an opening writes it meanwhile.
    if (!q.eof()) batch.monthStateHeld(company, year, month);
}

void PostingService::monthStateRead(int year, int month) const {
    if (connection_.inTransaction())
        PostingBatch::of(connection_).monthStateHeld(companyOf(options_.monthStateCompany), year, month);
}

std::vector<masterdata::Registry> PostingService::registriesOf(const std::vector<Movement>& movements) {
    std::vector<masterdata::Registry> named;
    for (const Movement& m : movements) {
        named.push_back(masterdata::Registry::bank(m.bank));
        named.push_back(masterdata::Registry::account(m.account));
    }
    return named;
}

void PostingService::insertMovementRow(const Movement& m) {
    masterdata::holdRegistries(connection_, registriesOf({m}));
    writeMovementRow(m, false);
}

void PostingService::writeMovementRow(const Movement& m, bool later) {
    db::Query q(connection_);
    q.add(QStringLiteral("INSERT INTO VKDCAIXA (M_EMP, M_DAT, M_BAN, M_CON, M_DOC, M_DES, M_VAL, M_FOR, M_STA,"));
    q.add(QStringLiteral("  M_VKD, M_CHE, M_DAT2, M_PAR, M_INTEG)"));
    q.add(QStringLiteral("VALUES (:EMP, :DAT, :BAN, :CON, :DOC, :DES, :VAL, :FOR, :STA, :VKD, :CHE, :DAT2, :PAR, :INTEG)"));
    const std::vector<db::Value> values = rowValues(m);
    for (size_t i = 0; i < values.size(); ++i) q.bind(QString::fromLatin1(kMovementColumns[i].parameter), values[i]);
    if (later) q.executeLater();
    else q.execute();
}

void PostingService::insertMovementRows(const std::vector<Movement>& movements) {
    static const QStringList columns = [] {
        QStringList c;
        for (const MovementColumn& m : kMovementColumns) c << QString::fromLatin1(m.column);
        return c;
    }();
    masterdata::holdRegistries(connection_, registriesOf(movements));
    std::vector<std::vector<db::Value>> rows;
    rows.reserve(movements.size());
    for (const Movement& m : movements) rows.push_back(rowValues(m));
    db::insertRows(connection_, QStringLiteral("VKDCAIXA"), columns, rows);
}

void PostingService::Lanca_Movimento_Bancario(const Movement& m) {
    inPostingTransaction(connection_, [&](const db::Transaction& tx) {
        checkDate(m.date, registriesOf({m}));
        // In a transaction of its own nothing comes between the row and the
        // commit's writes, which it goes with; a caller's next statement
        // must find a refused row refused.
        writeMovementRow(m, tx.owns());
        postBalanceAndCompetence(m);
    });
}

void PostingService::postMovements(const std::vector<Movement>& movements) {
    if (movements.empty()) return;
    inPostingTransaction(connection_, [&](const db::Transaction&) {
        // A refusal takes back what the movements before it gave the batch,
        // so a caller that goes on in its transaction keeps none of them.
        static const QString kMark = QStringLiteral("VKD_MOVIMENTOS");
        PostingBatch& batch = PostingBatch::of(connection_);
        batch.savepointSet(kMark);
        try {
            // The checks read the month states and the competence date (the
            // batch's, once a movement set it), never the book: each sees
            // what it would see posted one by one. Every registry named is
            // held with the first.
            std::vector<masterdata::Registry> named = registriesOf(movements);
            for (const Movement& m : movements) {
                checkDate(m.date, named);
                named.clear();
                postBalanceAndCompetence(m);
            }
            insertMovementRows(movements);
        } catch (...) {
            batch.rolledBackTo(kMark);
            batch.released(kMark);
            throw;
        }
        batch.released(kMark);
    });
}

void PostingService::postBalanceAndCompetence(const Movement& m) {
    if (options_.postsBalance) Atualiza_Saldo_Dia(m.company, m.bank, m.date, m.family, m.amount);
    if (options_.movesCompetence) Registra_Competencia(m.date);
}

void PostingService::Atualiza_Saldo_Dia(const QString& bank, const QDate& date, ColumnFamily family, Money amount,
                                        bool createsRow) {
    Atualiza_Saldo_Dia(monthKey(bank, date).company, bank, date, family, amount, createsRow);
}

void PostingService::Atualiza_Saldo_Dia(const QString& company, const QString& bank, const QDate& date,
                                        ColumnFamily family, Money amount, bool createsRow) {
    requireDate(date);
    const QString column = dayColumn(family, date);
    const MonthKey key = monthKey(company, bank, date);
    inPostingTransaction(connection_, [&](const db::Transaction&) {
        if (createsRow) masterdata::holdRegistries(connection_, {masterdata::Registry::bank(bank)});
        holdMonthState(key.year, key.month);
        PostingBatch::of(connection_).addToDayColumn(key, column, amount, createsRow);
    });
}

MonthKey PostingService::monthRowOf(const QString& company, const QString& bank, const QDate& date) {
    requireDate(date);
    return monthKey(company, bank, date);
}

void PostingService::takeFromMonthRow(const MonthKey& row, const QString& column, Money amount) {
    if (!dayColumns().contains(column)) throw std::invalid_argument("coluna do dia desconhecida");
    inPostingTransaction(connection_, [&](const db::Transaction&) {
        holdMonthState(row.year, row.month);
        PostingBatch::of(connection_).addToDayColumn(row, column, -amount, false);
    });
}

void PostingService::Estorna_Movimento_Bancario(const MovementKey& key, Money amount, ColumnFamily family) {
    Estorna_Movimento_Bancario(key, amount, family, amount);
}

void PostingService::Estorna_Movimento_Bancario(const MovementKey& key, Money amount, ColumnFamily family,
                                                Money posted) {
    requireDate(key.date);
    const QString column = dayColumn(family, key.date);
    inPostingTransaction(connection_, [&](const db::Transaction& tx) { reverse(tx, key, amount, column, posted); });
}

void PostingService::reverse(const db::Transaction& tx, const MovementKey& key, Money amount, const QString& column,
                             Money posted) {
    checkDate(key.date);
    db::Query del(connection_);
    del.add(QStringLiteral("DELETE FROM VKDCAIXA WHERE ") + kMovementKeyTerms + QStringLiteral(" AND M_VAL = :VAL"));
    // Checked on the row as it is, not as it was loaded: the accounting
    // module may have taken it over since.
    if (options_.sparesIntegrated)
        del.add(QStringLiteral("  AND (%1 OR M_INTEG <> 'S')").arg(connection_.dialect().isBlank(QStringLiteral("M_INTEG"))));
    bindMovementKey(del, key);
    del.bind(QStringLiteral("VAL"), amount);
    // Joined to the caller's transaction, a refused delete is undone here, so
    // a caller that goes on after the refusal keeps no half reversal.
    static const QString kSavepoint = QStringLiteral("VKD_ESTORNO");
    if (!tx.owns()) connection_.savepoint(kSavepoint);
    // The six columns are the book's key: at most one row goes.
    if (del.execute() == 0) {
        if (!tx.owns()) connection_.rollbackToSavepoint(kSavepoint);
        throw PostingRefused(options_.sparesIntegrated && isIntegrated(key) ? texts::documentoIntegrado
                                                                            : texts::lancamentoNaoExiste);
    }
    if (!tx.owns()) connection_.releaseSavepoint(kSavepoint);
    if (options_.postsBalance)
        PostingBatch::of(connection_).addToDayColumn(monthKey(key.company, key.bank, key.date), column, -posted, false);
}

bool PostingService::isIntegrated(const MovementKey& key) const {
    db::Query q(connection_);
    q.add(QStringLiteral("SELECT M_INTEG FROM VKDCAIXA WHERE ") + kMovementKeyTerms);
    bindMovementKey(q, key);
    q.open();
    return !q.eof() && q.fieldByName(QStringLiteral("M_INTEG")).asString() == QLatin1String("S");
}

void PostingService::Registra_Competencia(const QDate& date) {
    requireDate(date);
    const QString company = companyOf(KeyCompany::Current);
    inPostingTransaction(connection_, [&](const db::Transaction&) {
        PostingBatch::of(connection_).setCompetence(company, date);
    });
}

}  // namespace vkd::ledger
