#pragma once

#include "ledger/DayColumn.h"
#include "ledger/MonthRow.h"
#include "ledger/PostingOptions.h"
#include "masterdata/RegistryHold.h"
#include "platform/core/Money.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageService.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace vkd::db {
class Query;
class Transaction;
}

namespace vkd::ledger {

// The six columns that address a movement of VKDCAIXA.
struct MovementKey {
    QString company;   // M_EMP
    QDate date;        // M_DAT
    QString bank;      // M_BAN
    QString account;   // M_CON
    QString document;  // M_DOC
    int instalment = 0;  // M_PAR
};

// The key as the terms of a WHERE clause on VKDCAIXA (parameters :EMP, :DAT,
// :BAN, :CON, :DOC, :PAR), and its values bound to them: a statement so
// addressed reads or writes at most one row.
extern const QString kMovementKeyTerms;
void bindMovementKey(db::Query& q, const MovementKey& key);

// One movement as the posting forms give it.
struct Movement {
    QString company;          // M_EMP: the current company
    QDate date;               // M_DAT
    QString bank;             // M_BAN
    QString account;          // M_CON
    QString document;         // M_DOC
    QString description;      // M_DES
    Money amount;             // M_VAL, as entered
    QString supplier;         // M_FOR: six blanks when none
    int instalment = 0;       // M_PAR
    QString settledDocument;  // M_VKD: empty when none
    QString cheque;           // M_CHE: blank-padded to 6, or empty
    ColumnFamily family = ColumnFamily::DEP;

    MovementKey key() const { return {company, date, bank, account, document, instalment}; }
};

// The bank-movement posting rule: the movement book VKDCAIXA, the day columns
// of the month rows VKDSALDO and the month states VKDCOMPE, with the
// retroactive-entry parameters of CTBPARA2. Every poster calls this one
// component with its options; the log-in companies (empresa_atual,
// empresa_cadastros) are read at each call. A month row belongs to the
// company whose movements it sums: a movement's amount goes into the month
// row of its own company (M_EMP), whichever registry company keys the banks,
// so a recalculation rebuilds the row from exactly those movements.
//
//   PostingService posting(PostingOptions::fullRule());
//   if (!Confirma_Operacao(op_inclusao)) return;
//   db::Transaction tx;
//   posting.Lanca_Movimento_Bancario(movement);  // checks again, row, day column, G_COM
//   ... the poster's own writes ...
//   tx.commit();
//
// Writes join the transaction open on the connection, or run in one of their
// own that is tried again when the server gives it up for a deadlock. The
// movement rows are written at once; the day columns and the competence date
// are held to the commit and written then in one lock order for every poster
// (PostingBatch). Nothing here asks questions; a refusal inside a transaction
// is thrown as PostingRefused, so the transaction rolls back before the text
// is shown.
class PostingService {
public:
    explicit PostingService(PostingOptions options = {}, db::Connection& connection = db::mainConnection());

    const PostingOptions& options() const { return options_; }
    db::Connection& connection() const { return connection_; }

    // The checks of the date field. Accepted: true. Refused: the message is
    // shown as `kind` and the answer is false; with a transaction open on the
    // connection the refusal is thrown as PostingRefused instead.
    bool Verifica_Mes_Aberto(const QDate& date, ui::MessageKind kind = ui::MessageKind::Information) const;
    bool Verifica_Retroativo(const QDate& date, ui::MessageKind kind = ui::MessageKind::Information) const;

    // The same checks without a message: the refusal's text, or nothing.
    // Open month: the VKDCOMPE row of the options' month-state company.
    // Retroactive: the CTBPARA2 row of the current company, with the
    // competence date an earlier posting of the open transaction gave it.
    std::optional<QString> openMonthRefusal(const QDate& date) const;
    std::optional<QString> retroactiveRefusal(const QDate& date) const;

    // The checks the options ask for, against the rows as they are now;
    // PostingRefused with the check's text when one refuses. Inside a
    // transaction the month state is read under its lock, held to the end,
    // also for a poster that does not check it but adds to a month row: a
    // closing of the month waits for the posting and carries it.
    void checkDate(const QDate& date) const;
    // The same, the registry rows the write names read under their lock
    // first (masterdata::holdRegistries; RegistryGone before any refusal of
    // the date), in the same exchange with the server as the month state,
    // which comes after them in the lock order.
    void checkDate(const QDate& date, const std::vector<masterdata::Registry>& named) const;

    // checkDate, the 14-value movement row (M_STA "0", M_DAT2 NULL,
    // M_INTEG "N"), then, as the options say, Atualiza_Saldo_Dia with
    // +amount on the month row of the movement's company and
    // Registra_Competencia.
    void Lanca_Movimento_Bancario(const Movement& movement);
    // The movement row alone, for posters that post the balance their own way
    // (a transfer: two rows, each bank's column signed).
    void insertMovementRow(const Movement& movement);
    // Lanca_Movimento_Bancario of each movement, in order, for a poster of
    // many at once: the rows go in after the last one's checks, together, in
    // as few statements as the server takes (db::insertRows).
    void postMovements(const std::vector<Movement>& movements);
    // insertMovementRow of each movement, the rows together as above.
    void insertMovementRows(const std::vector<Movement>& movements);

    // Adds the signed amount to the day's column of the bank's month row of
    // `company`, the company the movements behind it are written under
    // (M_EMP, T_EMP), in one UPDATE as the transaction commits, the month's
    // state held under its lock from now on (as checkDate); a missing
    // row is first created with 93 zeros, safely when another user creates
    // it at once. A reversal passes createsRow false: a missing row then
    // stays missing. Without a company: the current one.
    void Atualiza_Saldo_Dia(const QString& company, const QString& bank, const QDate& date, ColumnFamily family,
                            Money amount, bool createsRow = true);
    void Atualiza_Saldo_Dia(const QString& bank, const QDate& date, ColumnFamily family, Money amount,
                            bool createsRow = true);
    // The month row that Atualiza_Saldo_Dia of `company`, `bank` and `date`
    // adds to (for a poster that records where its amount went).
    static MonthKey monthRowOf(const QString& company, const QString& bank, const QDate& date);
    // Takes `amount` off `column` (one of dayColumns()) of the month row
    // `row`, named whole, as the transaction commits, the month's state held
    // as by Atualiza_Saldo_Dia: for a reversal that
    // takes back from the row its posting recorded. A missing row stays
    // missing.
    void takeFromMonthRow(const MonthKey& row, const QString& column, Money amount);

    // checkDate, then deletes the movement addressed by `key` as it was
    // loaded (its amount too) and subtracts the amount from the same day
    // column of its company's month row, only when the delete removed the
    // row; otherwise nothing is changed and PostingRefused says the movement
    // no longer exists (or, with sparesIntegrated, that the accounting took
    // it over). Two users reversing the same movement subtract once.
    // A missing month row is not created. The competence date is not changed.
    void Estorna_Movimento_Bancario(const MovementKey& key, Money amount, ColumnFamily family);
    // The same for a movement whose day column took `posted` rather than its
    // amount (the paying side of a transfer took -amount): the row goes by
    // its amount, and `posted` is subtracted once, only when it went.
    void Estorna_Movimento_Bancario(const MovementKey& key, Money amount, ColumnFamily family, Money posted);

    // G_COM of the current company := date as the transaction commits, also
    // when earlier (the last date of the transaction stays); a company
    // without a parameter row is left without one.
    void Registra_Competencia(const QDate& date);

    // The log-in company that keys a row.
    static QString companyOf(KeyCompany which);

private:
    static MonthKey monthKey(const QString& company, const QString& bank, const QDate& date);
    // The current company's.
    MonthKey monthKey(const QString& bank, const QDate& date) const;
    void reverse(const db::Transaction& tx, const MovementKey& key, Money amount, const QString& column, Money posted);
    // Whether the movement at `key` is one the accounting module took over.
    bool isIntegrated(const MovementKey& key) const;
    // The competence date a posting earlier in the open transaction gave
    // the company, to be written at its commit.
    std::optional<QDate> heldCompetence(const QString& company) const;
    bool refuseOrThrow(const std::optional<QString>& refusal, ui::MessageKind kind) const;
    // Inside a transaction, the month's VKDCOMPE row (of the options'
    // month-state company) read under its lock unless the transaction holds
    // it already (PostingBatch), so each month is read once.
    void holdMonthState(int year, int month) const;
    // A check's own locked read found the month's row: held from now on.
    void monthStateRead(int year, int month) const;
    // The bank and account each movement names, to be read under a lock
    // before it is written, so that neither is deleted under the posting
    // (masterdata/RegistryHold.h; RegistryGone when one is gone).
    static std::vector<masterdata::Registry> registriesOf(const std::vector<Movement>& movements);
    // The movement row, at once or with the connection's next statement
    // (Query::executeLater).
    void writeMovementRow(const Movement& movement, bool later);
    // What Lanca_Movimento_Bancario does after the row, as the options say.
    void postBalanceAndCompetence(const Movement& movement);

    PostingOptions options_;
    db::Connection& connection_;
};

}  // namespace vkd::ledger
