#pragma once

#include "platform/db/Value.h"
#include "schema/Table.h"

#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <memory>
#include <vector>

namespace vkd::db {
class Connection;
}

namespace vkd::bench {

// Fast bulk rows for a registered table: every column of its definition, in
// its order, written through one prepared multi-row INSERT that is reused for
// every batch (Query prepares each statement anew, which is right for a form
// and far too slow for a year of data). Columns the caller does not set get
// their kind's empty value: "" for text, 0 for numbers and amounts, NULL for
// dates and blobs. Run inside the caller's transaction.
class TableWriter {
public:
    // Whether the table is registered (a subsystem not built yet has none).
    static bool available(const QString& table);

    // std::runtime_error when the table is not registered.
    TableWriter(db::Connection& connection, const QString& table);
    ~TableWriter();
    TableWriter(const TableWriter&) = delete;
    TableWriter& operator=(const TableWriter&) = delete;

    class Row {
    public:
        // std::runtime_error for a column the table does not have.
        Row& set(const QString& column, const db::Value& value);

    private:
        friend class TableWriter;
        const QHash<QString, int>* index_ = nullptr;
        std::vector<db::Value> values_;
    };

    const schema::Table& table() const { return *table_; }
    bool has(const QString& column) const { return index_.contains(column.toUpper()); }
    Row row() const;
    void add(const Row& row);
    // Writes the rows still buffered.
    void flush();
    qint64 written() const { return written_; }

private:
    QSqlQuery& statementFor(int rows);
    void write(int rows);

    db::Connection& connection_;
    const schema::Table* table_;
    QHash<QString, int> index_;
    std::vector<db::SqlType> types_;
    int batchRows_;
    std::vector<Row> pending_;
    std::unique_ptr<QSqlQuery> full_;
    std::unique_ptr<QSqlQuery> partial_;
    int partialRows_ = 0;
    qint64 written_ = 0;
};

}  // namespace vkd::bench
