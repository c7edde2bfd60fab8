#include "platform/db/PgStatement.h"

#include "platform/db/DbError.h"
#include "platform/db/PgSession.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cstring>
#include <libpq-fe.h>

namespace vkd::db {

namespace {

// The type OIDs Qt's driver reads as something other than text.
enum : Oid {
    kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26,
    kFloat4 = 700, kFloat8 = 701, kDate = 1082, kTime = 1083, kTimestamp = 1114, kTimestampTz = 1184,
    kNumeric = 1700
};

QMetaType kindOf(Oid type) {
    switch (type) {
    case kBool: return QMetaType::fromType<bool>();
    case kInt8: return QMetaType::fromType<qlonglong>();
    case kInt2:
    case kInt4:
    case kOid: return QMetaType::fromType<int>();
    case kNumeric: return QMetaType::fromType<QString>();  // high precision: the decimal text
    case kFloat4:
    case kFloat8: return QMetaType::fromType<double>();
    case kDate: return QMetaType::fromType<QDate>();
    case kTime: return QMetaType::fromType<QTime>();
    case kTimestamp:
    case kTimestampTz: return QMetaType::fromType<QDateTime>();
    case kBytea: return QMetaType::fromType<QByteArray>();
    default: return QMetaType::fromType<QString>();
    }
}

// The server's "YYYY-MM-DD" read digit by digit, the common case of every
// date of every row; anything else through Qt's parser.
QDate isoDate(const char* v, int n) {
    auto digits = [v](int from, int count) {
        int out = 0;
        for (int i = from; i < from + count; ++i) {
            if (v[i] < '0' || v[i] > '9') return -1;
            out = out * 10 + (v[i] - '0');
        }
        return out;
    };
    if (n == 10 && v[4] == '-' && v[7] == '-') {
        const int y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
        if (y >= 0 && m >= 0 && d >= 0) return QDate(y, m, d);
    }
    return QDate::fromString(QString::fromLatin1(v, n), Qt::ISODate);
}

QVariant cell(const PGresult* r, int row, int column, Oid type) {
    if (PQgetisnull(r, row, column)) return QVariant(kindOf(type));
    const char* v = PQgetvalue(r, row, column);
    const int n = PQgetlength(r, row, column);
    switch (type) {
    case kBool: return QVariant(v[0] == 't');
    case kInt8: return QVariant(QByteArray::fromRawData(v, n).toLongLong());
    case kInt2:
    case kInt4:
    case kOid: return QVariant(QByteArray::fromRawData(v, n).toInt());
    case kNumeric: return QVariant(QString::fromLatin1(v, n));
    case kFloat4:
    case kFloat8: return QVariant(QByteArray::fromRawData(v, n).toDouble());
    case kDate: return QVariant(isoDate(v, n));
    case kTime: return QVariant(QTime::fromString(QString::fromLatin1(v, n), Qt::ISODateWithMs));
    case kTimestamp:
    case kTimestampTz: return QVariant(QDateTime::fromString(QString::fromLatin1(v, n), Qt::ISODateWithMs));
    case kBytea: {
        size_t length = 0;
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(v), &length);
        QByteArray out(reinterpret_cast<const char*>(bytes), qsizetype(length));
        PQfreemem(bytes);
        return QVariant(out);
    }
    default: return QVariant(QString::fromUtf8(v, n));
    }
}

// Qt's driver binds NULL for a null variant and for a null text or blob.
bool isNull(const QVariant& v) {
    if (v.isNull()) return true;
    switch (v.typeId()) {
    case QMetaType::QString: return static_cast<const QString*>(v.constData())->isNull();
    case QMetaType::QByteArray: return static_cast<const QByteArray*>(v.constData())->isNull();
    default: return false;
    }
}

}  // namespace

pg_conn* postgresHandle(const QVariant& driverHandle) {
    if (!driverHandle.isValid() || qstrcmp(driverHandle.typeName(), "pg_conn*") != 0) return nullptr;
    return *static_cast<pg_conn* const*>(driverHandle.constData());
}

PgStatement::PgStatement(std::shared_ptr<PgSession> session, const QString& text, const QString& statement)
    : session_(std::move(session)), statement_(statement) {
    PGconn* c = session_->conn;
    if (!c) throw DbError(QStringLiteral("Sem conexão com o servidor de dados."), statement_);
    name_ = "vkd_" + QByteArray::number(++session_->nextName);
    const QByteArray utf8 = text.toUtf8();
    // Not described: libpq before 16 takes a parameter description of more
    // than 30,000 bytes (7,500 values, a report's rows in one INSERT) for a
    // broken stream; the columns come with the first result instead.
    PgResult r(PQprepare(c, name_.constData(), utf8.constData(), 0, nullptr));
    if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) throw pgError(r.get(), c, statement_);
}

PgStatement::~PgStatement() {
    PGconn* c = session_->conn;
    // Inside a failed transaction the server takes nothing but its end; the
    // statement then goes with the connection.
    // A statement held to go later may be this one.
    if (!c || PQstatus(c) != CONNECTION_OK || PQtransactionStatus(c) == PQTRANS_INERROR || session_->holds()) return;
    PQclear(PQexec(c, ("DEALLOCATE " + name_).constData()));
}

PgSend PgStatement::bound(const std::vector<QVariant>& values) const {
    PgSend s;
    s.name = name_;
    s.statement = statement_;
    const size_t n = values.size();
    s.values.resize(n);
    s.nulls.assign(n, 0);
    s.formats.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const QVariant& v = values[i];
        if (isNull(v)) {
            s.nulls[i] = 1;
            continue;
        }
        QByteArray& t = s.values[i];
        switch (v.typeId()) {
        case QMetaType::QByteArray:
            t = *static_cast<const QByteArray*>(v.constData());
            s.formats[i] = 1;  // binary: the bytes as they are
            break;
        case QMetaType::QString: t = static_cast<const QString*>(v.constData())->toUtf8(); break;
        case QMetaType::QDate: t = v.toDate().toString(Qt::ISODate).toLatin1(); break;
        case QMetaType::Bool: t = v.toBool() ? "true" : "false"; break;
        default: t = v.toString().toUtf8(); break;
        }
    }
    return s;
}

int PgStatement::run(const std::vector<QVariant>& values, std::vector<QVariant>* cells) {
    return read(session_->exchange(bound(values)).get(), cells);
}

int PgStatement::read(const pg_result* r, std::vector<QVariant>* cells) {
    if (!cells) return QByteArray(PQcmdTuples(const_cast<PGresult*>(r))).toInt();
    const int rows = PQntuples(r), width = PQnfields(r);
    if (columns_.isEmpty())
        for (int col = 0; col < width; ++col) columns_ << QString::fromUtf8(PQfname(r, col));
    cells->reserve(cells->size() + size_t(rows) * size_t(width));
    // A column's value the same as the row before's (a report's company,
    // date, account, a zero amount) shares that row's value instead of
    // being read into a new one: most of a result's cost was allocating
    // and decoding one text per cell.
    struct Previous {
        Oid type = 0;
        const char* text = nullptr;
        int length = -1;
        size_t cell = 0;  // where its value is in `cells`
    };
    std::vector<Previous> previous(static_cast<size_t>(width));
    for (int col = 0; col < width; ++col) previous[size_t(col)].type = PQftype(r, col);
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < width; ++col) {
            Previous& p = previous[size_t(col)];
            if (PQgetisnull(r, row, col)) {
                cells->push_back(cell(r, row, col, p.type));
                continue;
            }
            const char* text = PQgetvalue(r, row, col);
            const int length = PQgetlength(r, row, col);
            if (length == p.length && std::memcmp(text, p.text, size_t(length)) == 0) {
                cells->push_back((*cells)[p.cell]);
                continue;
            }
            p.text = text;
            p.length = length;
            p.cell = cells->size();
            cells->push_back(cell(r, row, col, p.type));
        }
    return rows;
}

}  // namespace vkd::db
