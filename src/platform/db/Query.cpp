/*
 * Gathers statement text and named values, runs them on a connection and holds the rows read.
 * Parameters are matched to values by name and then passed on by position. A run takes one of
 * three paths: SQLite's own statements, libpq for PostgreSQL statements with parameters, or Qt's
 * driver for the rest. Each path reads the whole result into one flat list of cells before the
 * query counts as open, so moving between rows never goes back to the server. runTogether sends
 * the libpq halves of several queries in one exchange and then hands each query its own result.
 */
#include "platform/db/Query.h"

#include "platform/db/BoundDate.h"
#include "platform/db/BoundText.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionLive.h"
#include "platform/db/DbError.h"
#include "platform/db/Dialect.h"
#include "platform/db/MoneyLimit.h"
#include "platform/db/PgSession.h"
#include "platform/db/PgStatement.h"
#include "platform/db/Placeholders.h"
#include "platform/db/SqliteStatement.h"
#include "platform/db/StatementCache.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace vkd::db {

namespace {

// Parameter and column names compare in upper case; names written in upper
// case already (as the program writes them) are taken without a copy.
QString upper(const QString& name) {
    for (const QChar c : name)
        if (c.isLower()) return name.toUpper();
    return name;
}

std::shared_ptr<const ResultColumns> columnsOf(const QSqlRecord& record) {
    auto c = std::make_shared<ResultColumns>();
    const int n = record.count();
    c->names.reserve(n);
    for (int i = 0; i < n; ++i) {
        c->names << record.fieldName(i).toUpper();
        c->index.insert(c->names.last(), i);
    }
    return c;
}

// The kept names are in upper case, so comparing without case spares building upper-case copies of
// the record's names on each run.
bool sameColumns(const ResultColumns& columns, const QSqlRecord& record) {
    if (columns.names.size() != record.count()) return false;
    for (int i = 0; i < record.count(); ++i)
        if (columns.names[i].compare(record.fieldName(i), Qt::CaseInsensitive) != 0) return false;
    return true;
}

}  // namespace

// What startOnLibpq leaves for finishOnLibpq: the message to send and the prepared statement that
// must read its result. `prepared` points at the statement cache's entry and is not owned here.
struct Query::LibpqRun {
    StatementCache::Prepared* prepared;
    PgSend send;
};

Query::Query() : Query(mainConnection()) {}

Query::Query(Connection& connection) : connection_(&connection) {}

Query::~Query() = default;

void Query::clear() {
    close();
    text_.clear();
    hasLines_ = false;
    values_.clear();
}

// hasLines_ rather than the text decides on the line break, so an empty first line still counts:
// "" and then "SELECT 1" give a break followed by SELECT 1.
void Query::add(const QString& line) {
    if (hasLines_) text_ += QLatin1Char('\n');
    text_ += line;
    hasLines_ = true;
}

void Query::setSql(const QString& sql) {
    clear();
    add(sql);
}

// The checks come before anything is stored, so a value refused by an exception leaves the earlier
// ones as they were. ":day", "day" and "DAY" all name the same parameter.
Query& Query::bind(const QString& name, const Value& value) {
    if (value.type() == SqlType::Text && !value.isNull()) checkBoundText(value.text());
    if (value.type() == SqlType::Money && !value.isNull()) checkBoundMoney(value.money());
    if (value.type() == SqlType::Date) checkBoundDate(value.date());
    QString key = upper(name);
    if (key.startsWith(QLatin1Char(':'))) key.remove(0, 1);
    for (auto& [bound, v] : values_)
        if (bound == key) {
            // Binding a name again replaces its value in place, which keeps the order boundValue's
            // hint profits from.
            v = value;
            return *this;
        }
    values_.emplace_back(std::move(key), value);
    return *this;
}

// Appends without searching for the name, which spares a scan of all earlier values for each one
// added. The caller must pass the name in upper case, without ":", and not bound before, since
// nothing here puts that right.
Query& Query::bindNew(QString name, const Value& value) {
    if (value.type() == SqlType::Money && !value.isNull()) checkBoundMoney(value.money());
    if (value.type() == SqlType::Date) checkBoundDate(value.date());
    values_.emplace_back(std::move(name), value);
    return *this;
}

Query& Query::bindNull(const QString& name, SqlType type) { return bind(name, Value::null(type)); }

void Query::open() { run(Run::Open); }

int Query::execute() {
    run(Run::Execute);
    return rowsAffected_;
}

// Holding back is only for an open transaction; outside one the statement runs at once.
void Query::executeLater() { run(connection_->inTransaction() ? Run::Later : Run::Execute); }

// `hint` is only a guess at the position and a wrong one costs a scan. With A and B bound and the
// statement naming :A, :B, :A, the third lookup has hint 2, past the end, and the scan finds A.
// Null when the name is not bound.
const Value* Query::boundValue(const QString& name, size_t hint) const {
    // Values are mostly bound in the order the statement names them.
    if (hint < values_.size() && values_[hint].first == name) return &values_[hint].second;
    for (const auto& [bound, v] : values_)
        if (bound == name) return &v;
    return nullptr;
}

// Fills one entry per appearance, so a name used twice has its value twice and entry i belongs to
// the i-th parameter. The pointers lead into values_ and hold only until the next bind or clear.
void Query::boundValues(const std::vector<Placeholder>& placeholders, std::vector<const Value*>& values,
                        std::vector<SqlType>& types) const {
    const size_t n = placeholders.size();
    values.assign(n, nullptr);
    types.assign(n, SqlType{});
    for (size_t i = 0; i < n; ++i) {
        const QString& name = placeholders[i].name;
        values[i] = boundValue(name, i);
        if (!values[i]) throw DbError(QStringLiteral("Parâmetro sem valor: :%1").arg(name), text_);
        types[i] = values[i]->type();
    }
}

// The old result is dropped and the count set to 0 before anything can fail, so a run that throws
// leaves the query closed rather than showing rows of an earlier run.
void Query::run(Run how) {
    const bool select = how == Run::Open;
    close();
    rowsAffected_ = 0;
    Connection::Live& live = connection_->live();
    const Dialect& dialect = connection_->dialect();
    connection_->countStatement();
    StatementCache::Parsed& parsed = live.statements.parsed(text_);

    const size_t n = parsed.placeholders.size();
    std::vector<const Value*> values;
    std::vector<SqlType> types;
    boundValues(parsed.placeholders, values, types);

    if (live.sqlite) {
        // Every statement, with values or not, kept prepared on SQLite itself.
        StatementCache::Prepared& p = StatementCache::prepared(parsed, text_, types, dialect, live.db, live.sqlite);
        std::vector<QVariant> driverValues;
        driverValues.reserve(n);
        for (const Value* v : values) driverValues.push_back(dialect.toDriver(*v));
        if (!select) {
            rowsAffected_ = p.native->run(driverValues, nullptr);
            return;
        }
        std::vector<QVariant> cells;
        const size_t rows = size_t(p.native->run(driverValues, &cells));
        // The kept columns serve again only if they fit this result. With 4 names and 3 rows 12
        // cells are expected; 15 cells mean a column was added. With no rows both sides are 0, so
        // the statement's own column count is compared as well.
        if (!p.columns || rows * p.columns->names.size() != cells.size() ||
            int(p.columns->names.size()) != p.native->columnCount()) {
            auto c = std::make_shared<ResultColumns>();
            c->names = p.native->columnNames();
            for (int i = 0; i < c->names.size(); ++i) {
                c->names[i] = c->names[i].toUpper();
                c->index.insert(c->names[i], i);
            }
            // A new object takes the place of the old one, which other open queries may still
            // share through their columns_.
            p.columns = std::move(c);
        }
        opened(p.columns, std::move(cells), rows, dialect);
        return;
    }

    if (live.pg && n > 0) {
        // With values: kept prepared on libpq itself, the values bound.
        LibpqRun r = startOnLibpq(values, types);
        // Nothing is read back here, so rowsAffected_ stays 0 for a held statement. The SQLite and
        // Qt paths do not hold: there Run::Later runs at once like Run::Execute.
        if (how == Run::Later) {
            live.pg->hold(std::move(r.send));
            return;
        }
        // The result exchange() returns is a temporary that lives to the end of this whole
        // expression, long enough for the raw pointer to be read.
        finishOnLibpq(r, live.pg->exchange(r.send).get(), how);
        return;
    }

    // Through Qt's driver, statements with values are prepared once per
    // connection and reused; without values they run unprepared (PostgreSQL
    // cannot prepare DDL or savepoints).
    // After what the layer holds back on libpq.
    if (live.pg) live.pg->flush();
    QSqlQuery unprepared(live.db);
    QSqlQuery* run = &unprepared;
    StatementCache::Prepared* prepared = nullptr;
    bool ok;
    if (n == 0) {
        // High precision makes the driver give numerics as text, so decimals are not rounded
        // through a double. Both settings must come before exec() to apply to this result.
        unprepared.setNumericalPrecisionPolicy(QSql::HighPrecision);
        unprepared.setForwardOnly(true);
        ok = unprepared.exec(text_);
    } else {
        prepared = &StatementCache::prepared(parsed, text_, types, dialect, live.db);
        run = prepared->query.get();
        for (size_t i = 0; i < n; ++i) run->bindValue(int(i), dialect.toDriver(*values[i]));
        ok = run->exec();
    }
    QSqlQuery& q = *run;
    if (!ok) {
        // The error is copied first because finish() resets it on an active query.
        const QSqlError error = q.lastError();
        q.finish();
        throw DbError(error, text_);
    }

    if (!select) {
        // Read before finish(), after which the query is inactive and would report -1.
        rowsAffected_ = q.numRowsAffected();
        q.finish();
        return;
    }
    // A prepared statement's result keeps its columns from run to run,
    // unless the table changed under it.
    const QSqlRecord record = q.record();
    std::shared_ptr<const ResultColumns> columns = prepared ? prepared->columns : nullptr;
    if (!columns || !sameColumns(*columns, record)) {
        columns = columnsOf(record);
        if (prepared) prepared->columns = columns;
    }
    const int width = int(columns->names.size());
    std::vector<QVariant> cells;
    size_t rows = 0;
    while (q.next()) {
        // Cells lie row after row: column i of row r is at r * width + i, which the field methods
        // count on.
        for (int i = 0; i < width; ++i) cells.push_back(q.value(i));
        ++rows;
    }
    // next() returns false at the end and on a failure alike; only the error tells a complete
    // result from one cut short.
    const QSqlError readError = q.lastError();
    q.finish();
    if (readError.isValid()) throw DbError(readError, text_);
    opened(std::move(columns), std::move(cells), rows, dialect);
}

// The same condition run() uses to choose libpq, so runTogether combines only statements that
// would go that way by themselves.
bool Query::onLibpq() {
    Connection::Live& live = connection_->live();
    return live.pg && !live.statements.parsed(text_).placeholders.empty();
}

// Prepares and binds without running; the returned message is then either held or exchanged.
// `values` and `types` must be in the order of the parsed parameters, as boundValues gives them.
Query::LibpqRun Query::startOnLibpq(const std::vector<const Value*>& values, const std::vector<SqlType>& types) {
    Connection::Live& live = connection_->live();
    StatementCache::Parsed& parsed = live.statements.parsed(text_);
    const Dialect& dialect = connection_->dialect();
    StatementCache::Prepared& p = StatementCache::prepared(parsed, text_, types, dialect, live.db, nullptr, live.pg);
    std::vector<QVariant> driverValues;
    driverValues.reserve(values.size());
    for (const Value* v : values) driverValues.push_back(dialect.toDriver(*v));
    return {&p, p.pg->bound(driverValues)};
}

void Query::finishOnLibpq(const LibpqRun& run, const pg_result* result, Run how) {
    StatementCache::Prepared& p = *run.prepared;
    if (how != Run::Open) {
        rowsAffected_ = p.pg->read(result, nullptr);
        return;
    }
    std::vector<QVariant> cells;
    // The rows are read before the columns are asked for, as the statement knows its column names
    // only after that.
    const size_t rows = size_t(p.pg->read(result, &cells));
    if (!p.columns) {
        auto c = std::make_shared<ResultColumns>();
        c->names = p.pg->columnNames();
        for (int i = 0; i < c->names.size(); ++i) {
            c->names[i] = c->names[i].toUpper();
            c->index.insert(c->names[i], i);
        }
        p.columns = std::move(c);
    }
    opened(p.columns, std::move(cells), rows, connection_->dialect());
}

void runTogether(std::initializer_list<QueryStep> steps) { runTogether(std::vector<QueryStep>(steps)); }

// Steps share one exchange only if there are at least two, all on the same connection and all fit
// for libpq. One step without parameters is enough to make the whole list run one by one, in the
// same order.
void runTogether(const std::vector<QueryStep>& steps) {
    if (steps.empty()) return;
    bool together = steps.size() > 1;
    for (const QueryStep& s : steps)
        together = together && &s.query.connection() == &steps.begin()->query.connection() && s.query.onLibpq();
    if (!together) {
        for (const QueryStep& s : steps) s.opens ? s.query.open() : void(s.query.execute());
        return;
    }
    std::vector<Query::LibpqRun> runs;
    std::vector<PgSend> sends;
    for (const QueryStep& s : steps) {
        Query& q = s.query;
        q.close();
        q.rowsAffected_ = 0;
        q.connection_->countStatement();
        StatementCache::Parsed& parsed = q.connection_->live().statements.parsed(q.text_);
        std::vector<const Value*> values;
        std::vector<SqlType> types;
        // All steps are bound before the exchange, so a parameter without a value throws before
        // any step has run.
        q.boundValues(parsed.placeholders, values, types);
        runs.push_back(q.startOnLibpq(values, types));
        sends.push_back(runs.back().send);
    }
    // Result i belongs to step i. The vector owns the results and must outlive the loop that reads
    // them.
    const std::vector<PgResult> results = steps.begin()->query.connection_->live().pg->exchange(sends);
    size_t i = 0;
    for (const QueryStep& s : steps) {
        s.query.finishOnLibpq(runs[i], results[i].get(), s.opens ? Query::Run::Open : Query::Run::Execute);
        ++i;
    }
}

// Expects cells.size() to be rows times the number of columns. The query stands on the first row
// straight away, without a call to next(). Only a pointer to the dialect is kept, so it must
// outlive the open result.
void Query::opened(std::shared_ptr<const ResultColumns> columns, std::vector<QVariant> cells, size_t rows,
                   const Dialect& dialect) {
    columns_ = std::move(columns);
    cells_ = std::move(cells);
    rows_ = rows;
    row_ = 0;
    dialect_ = &dialect;
    open_ = true;
}

// Text and values stay, so the query can be run again with some values rebound; clear() drops
// those too.
void Query::close() {
    open_ = false;
    columns_.reset();
    cells_.clear();
    rows_ = 0;
    row_ = 0;
}

void Query::notOpen() const { throw DbError(QStringLiteral("Consulta não está aberta."), text_); }

void Query::next() {
    if (!open_) notOpen();
    // Stops one past the last row, and further calls change nothing.
    if (row_ < rows_) ++row_;
}

void Query::first() {
    if (!open_) notOpen();
    row_ = 0;
}

// Past the last row, or on an empty result, a known column gives a null field, while an unknown
// name still throws.
Field Query::fieldByName(const QString& name) const {
    if (!open_) notOpen();
    const auto it = columns_->index.constFind(upper(name));
    if (it == columns_->index.constEnd()) throw DbError(QStringLiteral("Campo não encontrado: %1").arg(name), text_);
    const size_t n = columns_->names.size();
    return Field(name, eof() ? QVariant() : cells_[row_ * n + size_t(*it)], *dialect_);
}

Field Query::field(int column) const {
    if (!open_) notOpen();
    const size_t n = columns_->names.size();
    if (column < 0 || size_t(column) >= n)
        throw DbError(QStringLiteral("Campo não encontrado: %1").arg(column), text_);
    // In row 2 of a result with 5 columns, column 3 is cell 2 * 5 + 3 = 13.
    return Field(columns_->names[column], eof() ? QVariant() : cells_[row_ * n + size_t(column)], *dialect_);
}

Cell Query::cell(int column) const {
    // Being static, it can stand in for a cell by reference: both branches below name existing
    // objects, so no QVariant is copied to choose between them.
    static const QVariant null;
    if (!open_) notOpen();
    const size_t n = columns_->names.size();
    if (column < 0 || size_t(column) >= n)
        throw DbError(QStringLiteral("Campo não encontrado: %1").arg(column), text_);
    return Cell(columns_->names[column], eof() ? null : cells_[row_ * n + size_t(column)], *dialect_);
}

QStringList Query::fieldNames() const { return columns_ ? columns_->names : QStringList(); }

QString Query::renderForAudit() const {
    QString out;
    qsizetype pos = 0;
    for (const Placeholder& p : findPlaceholders(text_)) {
        out += QStringView(text_).mid(pos, p.start - pos);
        const Value* v = boundValue(p.name, 0);
        // A parameter without a value stays as written instead of throwing as run() does, so an
        // incomplete statement can be rendered too.
        out += v ? v->toLiteral() : text_.mid(p.start, p.length);
        // Goes on just behind the parameter: in "A=:X" it starts at 2 with length 2, so copying
        // resumes at 4.
        pos = p.start + p.length;
    }
    out += QStringView(text_).mid(pos);
    return out;
}

}  // namespace vkd::db
