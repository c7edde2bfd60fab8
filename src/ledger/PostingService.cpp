#include "ledger/PostingService.h"

#include "ledger/Competence.h"
#include "ledger/LedgerTexts.h"
#include "ledger/MonthState.h"
#include "ledger/PostingBatch.h"
#include "ledger/PostingRefused.h"
#include "ledger/PostingTransaction.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "shell/Generic.h"

#include <stdexcept>

namespace vkd::ledger {

namespace {

void requireDate(const QDate& date) {
    if (!date.isValid()) throw PostingRefused(texts::dataInvalida);
}

}  // namespace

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
    // A posting earlier in this transaction moved the competence date.
    const PostingBatch* batch = PostingBatch::find(connection_);
    if (!isRetroactiveRefused(connection_, company, date, batch ? batch->competence(company) : std::nullopt))
        return std::nullopt;
    return texts::retroativoNaoPermitido;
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

void PostingService::checkDate(const QDate& date) const {
    requireDate(date);
    if (options_.checksRetroactive)
        if (auto refusal = retroactiveRefusal(date)) throw PostingRefused(*refusal);
    if (options_.checksOpenMonth)
        if (auto refusal = openMonthRefusal(date)) throw PostingRefused(*refusal);
}

void PostingService::insertMovementRow(const Movement& m) {
    requireDate(m.date);
    db::Query q(connection_);
    q.add(QStringLiteral("INSERT INTO VKDCAIXA (M_EMP, M_DAT, M_BAN, M_CON, M_DOC, M_DES, M_VAL, M_FOR, M_STA,"));
    q.add(QStringLiteral("  M_VKD, M_CHE, M_DAT2, M_PAR, M_INTEG)"));
    q.add(QStringLiteral("VALUES (:EMP, :DAT, :BAN, :CON, :DOC, :DES, :VAL, :FOR, :STA, :VKD, :CHE, :DAT2, :PAR, :INTEG)"));
    q.bind(QStringLiteral("EMP"), m.company)
        .bind(QStringLiteral("DAT"), m.date)
        .bind(QStringLiteral("BAN"), m.bank)
        .bind(QStringLiteral("CON"), m.account)
        .bind(QStringLiteral("DOC"), m.document)
        .bind(QStringLiteral("DES"), m.description)
        .bind(QStringLiteral("VAL"), m.amount)
        .bind(QStringLiteral("FOR"), m.supplier)
        .bind(QStringLiteral("STA"), QStringLiteral("0"))
        .bind(QStringLiteral("VKD"), m.settledDocument)
        .bind(QStringLiteral("CHE"), m.cheque)
        .bindNull(QStringLiteral("DAT2"), db::SqlType::Date)
        .bind(QStringLiteral("PAR"), m.instalment)
        .bind(QStringLiteral("INTEG"), QStringLiteral("N"));
    q.execute();
}

void PostingService::Lanca_Movimento_Bancario(const Movement& m) {
    inPostingTransaction(connection_, [&](const db::Transaction&) {
        checkDate(m.date);
        insertMovementRow(m);
        if (options_.postsBalance) Atualiza_Saldo_Dia(m.company, m.bank, m.date, m.family, m.amount);
        if (options_.movesCompetence) Registra_Competencia(m.date);
    });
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
    del.add(QStringLiteral("DELETE FROM VKDCAIXA"));
    del.add(QStringLiteral("WHERE M_EMP = :EMP AND M_DAT = :DAT AND M_BAN = :BAN AND M_CON = :CON"));
    del.add(QStringLiteral("  AND M_DOC = :DOC AND M_PAR = :PAR AND M_VAL = :VAL"));
    del.bind(QStringLiteral("EMP"), key.company)
        .bind(QStringLiteral("DAT"), key.date)
        .bind(QStringLiteral("BAN"), key.bank)
        .bind(QStringLiteral("CON"), key.account)
        .bind(QStringLiteral("DOC"), key.document)
        .bind(QStringLiteral("PAR"), key.instalment)
        .bind(QStringLiteral("VAL"), amount);
    // Joined to the caller's transaction, a refused delete is undone here, so
    // a caller that goes on after the refusal keeps no half reversal.
    static const QString kSavepoint = QStringLiteral("VKD_ESTORNO");
    if (!tx.owns()) connection_.savepoint(kSavepoint);
    // The six columns are the book's key: at most one row goes.
    if (del.execute() == 0) {
        if (!tx.owns()) connection_.rollbackToSavepoint(kSavepoint);
        throw PostingRefused(texts::lancamentoNaoExiste);
    }
    if (!tx.owns()) connection_.releaseSavepoint(kSavepoint);
    if (options_.postsBalance)
        PostingBatch::of(connection_).addToDayColumn(monthKey(key.company, key.bank, key.date), column, -posted, false);
}

void PostingService::Registra_Competencia(const QDate& date) {
    requireDate(date);
    const QString company = companyOf(KeyCompany::Current);
    inPostingTransaction(connection_, [&](const db::Transaction&) {
        PostingBatch::of(connection_).setCompetence(company, date);
    });
}

}  // namespace vkd::ledger
