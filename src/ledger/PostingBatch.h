#pragma once

#include "ledger/MonthRow.h"
#include "platform/core/Money.h"
#include "platform/db/TransactionWork.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace vkd::db {
class Connection;
}

namespace vkd::ledger {

// The writes of a transaction's postings that lock rows other posters need
// too: the additions to the day columns of month rows and the competence
// dates. They are held here as the postings come and applied as the
// transaction commits, the month rows in key order and the competence rows
// last, so that every transaction takes these locks in one order whatever the
// number of postings and whatever the caller wrote in between; the month
// states, read under a lock as each posting comes, come before them all.
class PostingBatch : public db::TransactionWork {
public:
    // The batch of the transaction open on `connection`, made at first use.
    static PostingBatch& of(db::Connection& connection);
    // The batch of the open transaction, or null when it has none.
    static PostingBatch* find(const db::Connection& connection);

    // `amount` into `column` (one of dayColumns()) of the month row of `key`.
    // A missing row is created with 93 zeros first when `createsRow`; without
    // it the addition finds no row and changes nothing.
    void addToDayColumn(const MonthKey& key, const QString& column, Money amount, bool createsRow);
    // G_COM of `company` := `date` as the transaction commits; the last date
    // given wins, as if each had been written when given.
    void setCompetence(const QString& company, const QDate& date);
    // The competence date this transaction leaves for `company`, when it set one.
    std::optional<QDate> competence(const QString& company) const;

    // Whether this transaction holds the lock of the month state (VKDCOMPE
    // row) of `company`, year and month, taken by a locked read; and that it
    // now does. A lock taken since a savepoint that is rolled back to is
    // given up with it, on the server and here.
    bool holdsMonthState(const QString& company, int year, int month) const;
    void monthStateHeld(const QString& company, int year, int month);

    // The month rows in key order, each row's additions summed per column,
    // all its columns in one statement, creating the row as the first addition that may create
    // it would have; then each company's competence date.
    void complete(db::Connection& connection) override;
    void savepointSet(const QString& name) override;
    void rolledBackTo(const QString& name) override;
    void released(const QString& name) override;

private:
    struct DayAddition {
        MonthKey key;
        QString column;
        Money amount;
        bool createsRow = false;
    };
    struct CompetenceDate {
        QString company;
        QDate date;
    };
    struct MonthState {
        QString company;
        int year = 0;
        int month = 0;
        friend bool operator==(const MonthState&, const MonthState&) = default;
    };
    struct Mark {
        QString savepoint;
        size_t days = 0;
        size_t competences = 0;
        size_t states = 0;
    };

    std::vector<DayAddition> days_;
    std::vector<CompetenceDate> competences_;
    std::vector<MonthState> states_;
    std::vector<Mark> marks_;
};

}  // namespace vkd::ledger
