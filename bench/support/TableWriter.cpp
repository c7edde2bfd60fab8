/*
 * Fills one table with multi-row INSERTs. The caller takes a blank row(), sets columns by name and
 * passes it to add(), which writes whenever a full batch has gathered. The rest waits for flush(),
 * which must be called at the end because the destructor writes nothing. Values travel by
 * position, so types_, each row's values and the column list of the INSERT all follow the order of
 * the table's columns.
 */
#include "bench/support/TableWriter.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Dialect.h"
#include "schema/Schema.h"

#include <QSqlError>
#include <stdexcept>

namespace vkd::bench {

namespace {

// Bound values per statement: well under the servers' limits (SQLite 32766,
// PostgreSQL 65535) and large enough that a round trip carries many rows.
constexpr int kValuesPerStatement = 2000;

db::SqlType sqlType(db::ColumnKind kind) {
    switch (kind) {
    case db::ColumnKind::Char:
    case db::ColumnKind::Varchar: return db::SqlType::Text;
    case db::ColumnKind::Money: return db::SqlType::Money;
    case db::ColumnKind::Integer: return db::SqlType::Integer;
    case db::ColumnKind::Date: return db::SqlType::Date;
    case db::ColumnKind::Blob: return db::SqlType::Blob;
    }
    return db::SqlType::Text;
}

// The value of a column that no set() call names: empty text, zero, or null for dates and blobs.
// The null carries its type.
db::Value emptyValue(db::SqlType type) {
    switch (type) {
    case db::SqlType::Text: return db::Value(QString(""));
    case db::SqlType::Integer: return db::Value(0);
    case db::SqlType::Money: return db::Value(Money());
    case db::SqlType::Date:
    case db::SqlType::Blob: return db::Value::null(type);
    }
    return db::Value();
}

}  // namespace

bool TableWriter::available(const QString& table) { return schema::findTable(table) != nullptr; }

TableWriter::TableWriter(db::Connection& connection, const QString& table)
    : connection_(connection), table_(schema::findTable(table)) {
    if (!table_) throw std::runtime_error(("table not registered: " + table).toStdString());
    for (const schema::Column& c : table_->columns) {
        // Names are stored in upper case and looked up the same way, so set() accepts any case.
        index_.insert(c.name.toUpper(), int(types_.size()));
        types_.push_back(sqlType(c.kind));
    }
    // A table of 12 columns gets 2000 / 12 = 166 rows, or 1992 values. Above 2000 columns the
    // division gives 0, and the minimum of one row applies.
    batchRows_ = std::max(1, kValuesPerStatement / int(types_.size()));
    pending_.reserve(batchRows_);
}

TableWriter::~TableWriter() = default;

TableWriter::Row& TableWriter::Row::set(const QString& column, const db::Value& value) {
    const auto it = index_->constFind(column.toUpper());
    if (it == index_->constEnd()) throw std::runtime_error(("no such column: " + column).toStdString());
    values_[*it] = value;
    return *this;
}

TableWriter::Row TableWriter::row() const {
    Row r;
    // The row points at the writer's own index, so it must not be used after the writer is gone.
    r.index_ = &index_;
    r.values_.reserve(types_.size());
    for (db::SqlType t : types_) r.values_.push_back(emptyValue(t));
    return r;
}

void TableWriter::add(const Row& row) {
    pending_.push_back(row);
    if (int(pending_.size()) == batchRows_) write(batchRows_);
}

void TableWriter::flush() {
    if (!pending_.empty()) write(int(pending_.size()));
}

// Keeps two statements: one for full batches, reused throughout, and one for a remainder, rebuilt
// when its row count changes. With batches of 166, 500 rows take three full writes and a remainder
// of 2.
QSqlQuery& TableWriter::statementFor(int rows) {
    std::unique_ptr<QSqlQuery>& slot = rows == batchRows_ ? full_ : partial_;
    if (slot && (rows == batchRows_ || partialRows_ == rows)) return *slot;

    const db::Dialect& dialect = connection_.dialect();
    QStringList names;
    QStringList marks;
    for (const schema::Column& c : table_->columns) {
        names << c.name;
        marks << dialect.placeholder(sqlType(c.kind));
    }
    const QString one = QLatin1Char('(') + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table_->name, names.join(QLatin1Char(',')));
    for (int i = 0; i < rows; ++i) {
        if (i) sql += QLatin1Char(',');
        sql += one;
    }
    slot = std::make_unique<QSqlQuery>(connection_.database());
    // The text repeats its placeholders for each row, so the error carries only the beginning.
    if (!slot->prepare(sql)) throw db::DbError(slot->lastError(), sql.left(300));
    if (rows != batchRows_) partialRows_ = rows;
    return *slot;
}

void TableWriter::write(int rows) {
    QSqlQuery& q = statementFor(rows);
    connection_.database();  // the transaction's BEGIN, which the layer holds back, goes first
    const db::Dialect& dialect = connection_.dialect();
    int pos = 0;
    // Row after row, matching the order in which statementFor() wrote the placeholders. Both
    // callers pass the number of pending rows, so each placeholder gets a value.
    for (int r = 0; r < rows; ++r)
        for (const db::Value& v : pending_[r].values_) q.bindValue(pos++, dialect.toDriver(v));
    if (!q.exec()) throw db::DbError(q.lastError(), QStringLiteral("INSERT INTO ") + table_->name);
    // Reached only after success: when the INSERT throws, the rows stay pending and are not
    // counted.
    written_ += rows;
    pending_.clear();
}

}  // namespace vkd::bench
