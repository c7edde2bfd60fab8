#include "platform/db/PgSession.h"

#include "platform/db/DbError.h"

#include <libpq-fe.h>
#include <optional>

namespace vkd::db {

namespace {

const QString kNoConnection = QStringLiteral("Sem conexão com o servidor de dados.");

QString serverText(const PGresult* r, const PGconn* c) {
    const char* text = r ? PQresultErrorMessage(r) : nullptr;
    if (!text || !*text) text = PQerrorMessage(c);
    return QString::fromUtf8(text).trimmed();
}

// Pointers and lengths of a statement's values, for libpq.
struct Params {
    std::vector<const char*> values;
    std::vector<int> lengths;
    explicit Params(const PgSend& s) : values(s.values.size(), nullptr), lengths(s.values.size(), 0) {
        for (size_t i = 0; i < s.values.size(); ++i) {
            if (s.nulls[i]) continue;
            values[i] = s.values[i].constData();
            lengths[i] = int(s.values[i].size());
        }
    }
};

bool failed(const PGresult* r) {
    const ExecStatusType status = PQresultStatus(r);
    return status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK;
}

// Adds the rows of `part` to `whole`, made on the first part with its
// columns and no rows. False when libpq has no memory for them.
bool gather(PgResult& whole, const PGresult* part) {
    if (!whole) whole.reset(PQcopyResult(part, PG_COPYRES_ATTRS));
    if (!whole) return false;
    const int fields = PQnfields(part);
    for (int row = 0; row < PQntuples(part); ++row) {
        const int at = PQntuples(whole.get());
        for (int f = 0; f < fields; ++f) {
            const bool null = PQgetisnull(part, row, f);
            if (!PQsetvalue(whole.get(), at, f, null ? nullptr : PQgetvalue(part, row, f),
                            null ? -1 : PQgetlength(part, row, f)))
                return false;
        }
    }
    return true;
}

bool send(PGconn* c, const PgSend& s) {
    if (s.name.isEmpty()) return PQsendQueryParams(c, s.text.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0);
    const Params p(s);
    return PQsendQueryPrepared(c, s.name.constData(), int(s.values.size()), p.values.data(), p.lengths.data(),
                               s.formats.data(), 0);
}

PGresult* execute(PGconn* c, const PgSend& s) {
    if (s.name.isEmpty()) return PQexec(c, s.text.constData());
    const Params p(s);
    return PQexecPrepared(c, s.name.constData(), int(s.values.size()), p.values.data(), p.lengths.data(),
                          s.formats.data(), 0);
}

}  // namespace

void PgResultClear::operator()(pg_result* r) const { PQclear(r); }

DbError pgError(const pg_result* r, const pg_conn* c, const QString& statement) {
    const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    return DbError::fromServer(state ? QString::fromLatin1(state) : QString(), serverText(r, c), statement);
}

void PgSession::holdBegin(QByteArray sql) { begin_ = std::move(sql); }

void PgSession::hold(PgSend send) { held_.push_back(std::move(send)); }

bool PgSession::drop() {
    const bool unsent = !begin_.isEmpty();
    begin_.clear();
    held_.clear();
    return unsent;
}

PgResult PgSession::exchange(const PgSend& send) { return std::move(exchange(std::vector<const PgSend*>{&send}).front()); }

std::vector<PgResult> PgSession::exchange(const std::vector<PgSend>& sends) {
    std::vector<const PgSend*> answered;
    for (const PgSend& s : sends) answered.push_back(&s);
    return exchange(answered);
}

void PgSession::flush() {
    if (holds()) exchange(std::vector<const PgSend*>{});
}

std::vector<PgResult> PgSession::exchange(const std::vector<const PgSend*>& answered) {
    PGconn* c = conn;
    const QString named = answered.empty() ? QString() : answered.front()->statement;
    if (!c) throw DbError(kNoConnection, named);
    std::vector<PgResult> out;
    if (!holds() && answered.size() == 1) {
        PgResult r(execute(c, *answered.front()));
        if (failed(r.get())) throw pgError(r.get(), c, named);
        out.push_back(std::move(r));
        return out;
    }

    // Everything held, then what is answered, as one pipeline with one
    // sync: the server answers them in order and skips those after a
    // failure.
    std::vector<const PgSend*> sends;
    PgSend begin;
    if (!begin_.isEmpty()) {
        begin.text = begin_;
        begin.statement = QString::fromLatin1(begin_);
        sends.push_back(&begin);
    }
    for (const PgSend& s : held_) sends.push_back(&s);
    const size_t firstAnswered = sends.size();
    sends.insert(sends.end(), answered.begin(), answered.end());
    out.resize(answered.size());
    if (sends.empty()) return out;

    std::optional<DbError> failure;
    if (PQenterPipelineMode(c) != 1) {
        const DbError e = pgError(nullptr, c, sends.front()->statement);
        drop();
        throw e;
    }
    size_t sent = 0;
    while (sent < sends.size() && send(c, *sends[sent])) ++sent;
    if (sent < sends.size()) failure = pgError(nullptr, c, sends[sent]->statement);
    PQpipelineSync(c);

    for (size_t i = 0; i < sent; ++i) {
        // The first statement of a pipeline can take the single-row mode
        // of the last one Qt's driver read (forward only, a row at a
        // time): its rows then come one result each, before an empty last
        // one that alone was kept.
        PgResult rows;
        while (PGresult* r = PQgetResult(c)) {
            PgResult result(r);
            const ExecStatusType status = PQresultStatus(r);
            if (status == PGRES_FATAL_ERROR && !failure) failure = pgError(r, c, sends[i]->statement);
            else if (status == PGRES_SINGLE_TUPLE) {
                if (!gather(rows, r) && !failure)
                    failure = DbError(QStringLiteral("Memória insuficiente para o resultado."), sends[i]->statement);
            } else if (i >= firstAnswered && !failed(r)) {
                out[i - firstAnswered] = rows ? std::move(rows) : std::move(result);
            }
        }
    }
    // The sync's own answer; then the connection takes single statements
    // again (Qt's driver uses it too).
    PgResult sync(PQgetResult(c));
    PQexitPipelineMode(c);
    drop();
    if (failure) throw *failure;
    for (size_t i = 0; i < out.size(); ++i)
        if (!out[i]) throw pgError(nullptr, c, answered[i]->statement);
    return out;
}

}  // namespace vkd::db
