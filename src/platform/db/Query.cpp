#include "platform/db/Query.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Dialect.h"
#include "platform/db/Placeholders.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace vkd::db {

Query::Query() : Query(mainConnection()) {}

Query::Query(Connection& connection) : connection_(&connection) {}

Query::~Query() = default;

void Query::clear() {
    close();
    lines_.clear();
    values_.clear();
}

void Query::add(const QString& line) { lines_ << line; }

void Query::setSql(const QString& sql) {
    clear();
    lines_ << sql;
}

Query& Query::bind(const QString& name, const Value& value) {
    QString key = name.toUpper();
    if (key.startsWith(QLatin1Char(':'))) key.remove(0, 1);
    values_.insert(key, value);
    return *this;
}

Query& Query::bindNull(const QString& name, SqlType type) { return bind(name, Value::null(type)); }

void Query::open() { run(true); }

int Query::execute() {
    run(false);
    return rowsAffected_;
}

void Query::run(bool select) {
    close();
    rowsAffected_ = 0;
    const QString text = sql();
    QSqlDatabase db = connection_->database();
    const Dialect& dialect = connection_->dialect();

    // Named parameters become positional ones, each written as its dialect
    // wants it (a cast where the server needs the type).
    QString statement;
    QVariantList bound;
    qsizetype pos = 0;
    for (const Placeholder& p : findPlaceholders(text)) {
        const auto it = values_.constFind(p.name);
        if (it == values_.constEnd()) throw DbError(QStringLiteral("Parâmetro sem valor: :%1").arg(p.name), text);
        statement += QStringView(text).mid(pos, p.start - pos);
        statement += dialect.placeholder(it->type());
        bound << dialect.toDriver(*it);
        pos = p.start + p.length;
    }
    statement += QStringView(text).mid(pos);

    // Statements with values are prepared once per connection and reused;
    // without values they run unprepared (PostgreSQL cannot prepare DDL or
    // savepoints).
    QSqlQuery unprepared(db);
    QSqlQuery* run = &unprepared;
    bool ok;
    if (bound.isEmpty()) {
        unprepared.setNumericalPrecisionPolicy(QSql::HighPrecision);
        unprepared.setForwardOnly(true);
        ok = unprepared.exec(statement);
    } else {
        run = &connection_->prepared(statement);
        for (int i = 0; i < bound.size(); ++i) run->bindValue(i, bound[i]);
        ok = run->exec();
    }
    QSqlQuery& q = *run;
    if (!ok) {
        const QSqlError error = q.lastError();
        q.finish();
        throw DbError(error, text);
    }

    if (!select) {
        rowsAffected_ = q.numRowsAffected();
        q.finish();
        return;
    }
    const QSqlRecord record = q.record();
    const int n = record.count();
    QStringList names;
    QHash<QString, int> columns;
    for (int i = 0; i < n; ++i) {
        names << record.fieldName(i).toUpper();
        columns.insert(names.last(), i);
    }
    std::vector<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i) row << q.value(i);
        rows.push_back(std::move(row));
    }
    const QSqlError readError = q.lastError();
    q.finish();
    if (readError.isValid()) throw DbError(readError, text);

    names_ = std::move(names);
    columns_ = std::move(columns);
    rows_ = std::move(rows);
    row_ = 0;
    dialect_ = &dialect;
    open_ = true;
}

void Query::close() {
    open_ = false;
    names_.clear();
    columns_.clear();
    rows_.clear();
    row_ = 0;
}

void Query::next() {
    if (!open_) throw DbError(QStringLiteral("Consulta não está aberta."), sql());
    if (row_ < rows_.size()) ++row_;
}

void Query::first() {
    if (!open_) throw DbError(QStringLiteral("Consulta não está aberta."), sql());
    row_ = 0;
}

Field Query::fieldByName(const QString& name) const {
    if (!open_) throw DbError(QStringLiteral("Consulta não está aberta."), sql());
    const auto it = columns_.constFind(name.toUpper());
    if (it == columns_.constEnd()) throw DbError(QStringLiteral("Campo não encontrado: %1").arg(name), sql());
    return Field(name, eof() ? QVariant() : rows_[row_][*it], *dialect_);
}

QStringList Query::fieldNames() const { return names_; }

QString Query::renderForAudit() const {
    const QString text = sql();
    QString out;
    qsizetype pos = 0;
    for (const Placeholder& p : findPlaceholders(text)) {
        out += QStringView(text).mid(pos, p.start - pos);
        const auto it = values_.constFind(p.name);
        out += it == values_.constEnd() ? text.mid(p.start, p.length) : it->toLiteral();
        pos = p.start + p.length;
    }
    out += QStringView(text).mid(pos);
    return out;
}

}  // namespace vkd::db
