// Rows written in as few statements as the server allows: every kind of
// value and NULLs arrive as bound, and a report's worth of rows takes one
// statement.
#include "SampleTable.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/RowsInsert.h"

#include <gtest/gtest.h>

using vkd::Money;
using vkd::db::SqlType;
using vkd::db::Value;
using vkd::test::SampleDbTest;

namespace {

const QStringList kColumns{"T_ID", "T_VAL", "T_DAT", "T_TXT", "T_COD", "T_BIN"};

std::vector<Value> row(int id) {
    return {id, Money::fromUnits(id * 12345 - 500000), QDate(2024, 1, 1).addDays(id % 366),
            QStringLiteral("AÇÃO %1").arg(id), QStringLiteral("C%1").arg(id % 97), QByteArray(1, char(id % 256))};
}

}  // namespace

TEST_F(SampleDbTest, RowsArriveAsBoundWithNulls) {
    std::vector<std::vector<Value>> rows{row(1), row(2)};
    rows.push_back({3, Value::null(SqlType::Money), QDate(), Value::null(SqlType::Text), QString(), QByteArray()});
    vkd::db::insertRows(db(), "TST_AMOSTRA", kColumns, rows);

    EXPECT_EQ(read(2, "T_VAL").asMoney(), Money::fromUnits(2 * 12345 - 500000));
    EXPECT_EQ(read(1, "T_DAT").asDate(), QDate(2024, 1, 2));
    EXPECT_EQ(read(2, "T_TXT").asString(), "AÇÃO 2");
    EXPECT_EQ(read(1, "T_BIN").asBytes(), QByteArray(1, char(1)));
    for (const char* column : {"T_VAL", "T_DAT", "T_TXT", "T_BIN"}) EXPECT_TRUE(read(3, column).isNull()) << column;
}

TEST_F(SampleDbTest, TwoThousandRowsTakeAsFewStatementsAsTheConnectionAllows) {
    std::vector<std::vector<Value>> rows;
    Money total;
    for (int id = 1; id <= 2000; ++id) {
        rows.push_back(row(id));
        total += rows.back()[1].money();
    }
    const quint64 before = db().statementsRun();
    vkd::db::insertRows(db(), "TST_AMOSTRA", kColumns, rows);
    // One statement where the server takes a column's values as one array;
    // elsewhere as many rows in one as the connection may bind values.
    const int perStatement = db().maxBoundValues() / int(kColumns.size());
    const quint64 expected = db().provider() == vkd::db::Provider::PostgreSql
                                 ? 1u
                                 : quint64((2000 + perStatement - 1) / perStatement);
    EXPECT_EQ(db().statementsRun() - before, expected);
    EXPECT_EQ(countRows("TST_AMOSTRA"), 2000);
    vkd::db::Query sum(db());
    sum.setSql("SELECT SUM(T_VAL) AS S FROM TST_AMOSTRA");
    sum.open();
    EXPECT_EQ(sum.fieldByName("S").asMoney(), total);
}

TEST_F(SampleDbTest, ARowOfTheWrongWidthIsRefused) {
    EXPECT_THROW(vkd::db::insertRows(db(), "TST_AMOSTRA", kColumns, {{1, Money()}}), vkd::db::DbError);
    EXPECT_EQ(countRows("TST_AMOSTRA"), 0);
}

TEST_F(SampleDbTest, AwkwardValuesArriveAsEachWouldBoundAlone) {
    // What an array of a column's values must quote, and NULLs of every
    // kind; each row also written alone, through a statement of its own.
    // With and without the bytes column.
    const QString texts[] = {QStringLiteral("aspas \" e barra \\ no meio"), QStringLiteral("{chaves, vírgula} [x]"),
                             QStringLiteral("NULL"), QStringLiteral("  margens  "), QString(),
                             QStringLiteral("AÇÃO ₢ ✓ tab\tlinha\nfim"), QStringLiteral("'")};
    const QByteArray bytes[] = {QByteArray("\0\\\"{},", 7), QByteArray(), QByteArray("x")};
    auto shown = [&](int id, const QString& column) {
        const vkd::db::Field f = read(id, column);
        if (f.isNull()) return QStringLiteral("NULL");
        return column == QLatin1String("T_BIN") ? QString::fromLatin1(f.asBytes().toHex()) : f.asString();
    };
    const int n = 9;
    for (const QStringList& columns : {kColumns, kColumns.mid(0, 5)}) {
        SCOPED_TRACE(columns.join(u' ').toStdString());
        const int first = columns.size() == kColumns.size() ? 1 : 301;
        std::vector<std::vector<Value>> rows;
        for (int i = 0; i < n; ++i) {
            const std::vector<Value> all{first + i, i == 4 ? Value::null(SqlType::Money) : Value(Money::fromUnits(-12345 * i)),
                                         i == 2 ? QDate() : QDate(2024, 2, 29), i == 6 ? Value() : Value(texts[i % 7]),
                                         QStringLiteral("C%1 ").arg(i), bytes[i % 3]};
            rows.emplace_back(all.begin(), all.begin() + columns.size());
            vkd::schema::Row alone;
            for (int c = 1; c < int(columns.size()); ++c) alone.push_back({columns[c], rows.back()[size_t(c)]});
            insert(first + 100 + i, alone);
        }
        vkd::db::insertRows(db(), "TST_AMOSTRA", columns, rows);
        for (int i = 0; i < n; ++i)
            for (int c = 1; c < int(columns.size()); ++c)
                EXPECT_EQ(shown(first + i, columns[c]), shown(first + 100 + i, columns[c])) << i << " " << columns[c].toStdString();
        EXPECT_EQ(read(first, "T_TXT").asString(), texts[0]);
        EXPECT_EQ(read(first + 5, "T_TXT").asString(), texts[5]);
    }
    EXPECT_EQ(read(1, "T_BIN").asBytes(), bytes[0]);

    // A column of NULLs of no kind goes in as such too.
    std::vector<std::vector<Value>> untyped;
    for (int i = 0; i < 3; ++i) untyped.push_back({601 + i, Money(), Value(), Value(), QString(), QByteArray("y")});
    vkd::db::insertRows(db(), "TST_AMOSTRA", kColumns, untyped);
    EXPECT_TRUE(read(602, "T_DAT").isNull());
    EXPECT_TRUE(read(603, "T_TXT").isNull());
}

TEST_F(SampleDbTest, ValuesTheSameInEveryRowArriveAsEachRowGaveThem) {
    // Each column the same in every row but one, or differing only by NULL
    // against an empty or zero value: only the truly shared go in once.
    const int n = 5;
    std::vector<std::vector<Value>> rows;
    for (int i = 0; i < n; ++i)
        rows.push_back({i + 1, i == 3 ? Value::null(SqlType::Money) : Value(Money()),
                        i == n - 1 ? QDate(2024, 3, 1) : QDate(2024, 2, 29),
                        i == 2 ? Value::null(SqlType::Text) : Value(QString()), QStringLiteral("MESMO"),
                        i == 1 ? QByteArray() : QByteArray("b")});
    vkd::db::insertRows(db(), "TST_AMOSTRA", kColumns, rows);
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read(i + 1, "T_VAL").isNull(), i == 3);
        EXPECT_EQ(read(i + 1, "T_DAT").asDate(), i == n - 1 ? QDate(2024, 3, 1) : QDate(2024, 2, 29));
        EXPECT_EQ(read(i + 1, "T_TXT").isNull(), i == 2);
        EXPECT_EQ(read(i + 1, "T_COD").asString(), "MESMO");
        EXPECT_EQ(read(i + 1, "T_BIN").isNull(), i == 1);
    }
}

TEST_F(SampleDbTest, RowsWithoutBytesTakeOneStatementWhateverTheirNumber) {
    // More values than SQLite binds in one statement: the texts any form of
    // the rows must escape, NULLs of every kind, each of the first rows also
    // written alone.
    const QStringList columns{"T_ID", "T_VAL", "T_DAT", "T_TXT", "T_COD"};
    const QString texts[] = {QStringLiteral("aspas \" e barra \\ no meio"), QStringLiteral("{chaves, vírgula} [0]"),
                             QStringLiteral("null"), QStringLiteral("  margens  "), QString(),
                             QStringLiteral("AÇÃO ₢ ✓ 😀"), QStringLiteral("'"), QStringLiteral("linha\nnova\ttab")};
    const int n = 7000, alone = 16;
    std::vector<std::vector<Value>> rows;
    Money total;
    for (int i = 0; i < n; ++i) {
        const Money m = Money::fromUnits(qint64(i) * 98765432 - 3000000000);
        rows.push_back({i + 1, i % 11 == 4 ? Value::null(SqlType::Money) : Value(m),
                        i % 13 == 2 ? QDate() : QDate(2024, 1, 1).addDays(i % 366),
                        i % 9 == 6 ? Value() : Value(texts[i % 8]), QStringLiteral("C%1 ").arg(i % 97)});
        if (i % 11 != 4) total += m;
        if (i >= alone) continue;
        vkd::schema::Row one;
        for (int c = 1; c < int(columns.size()); ++c) one.push_back({columns[c], rows.back()[size_t(c)]});
        insert(n + 1 + i, one);
    }
    const quint64 before = db().statementsRun();
    vkd::db::insertRows(db(), "TST_AMOSTRA", columns, rows);
    EXPECT_EQ(db().statementsRun() - before, 1u);
    EXPECT_EQ(countRows("TST_AMOSTRA"), n + alone);
    const auto shown = [&](int id, const QString& column) {
        const vkd::db::Field f = read(id, column);
        return f.isNull() ? QStringLiteral("NULL") : f.asString();
    };
    for (int i = 0; i < alone; ++i)
        for (int c = 1; c < int(columns.size()); ++c)
            EXPECT_EQ(shown(i + 1, columns[c]), shown(n + 1 + i, columns[c])) << i << " " << columns[c].toStdString();
    EXPECT_EQ(read(1, "T_TXT").asString(), texts[0]);
    EXPECT_EQ(read(6, "T_TXT").asString(), texts[5]);
    vkd::db::Query sum(db());
    sum.setSql("SELECT SUM(T_VAL) AS S FROM TST_AMOSTRA WHERE T_ID <= :N");
    sum.bind("N", n);
    sum.open();
    EXPECT_EQ(sum.fieldByName("S").asMoney(), total);

    // As many again, a day's date and a text the same in every row and an
    // amount NULL in all: still one statement, and each row as it was given.
    std::vector<std::vector<Value>> day;
    for (int i = 0; i < n; ++i)
        day.push_back({3 * n + i, Value::null(SqlType::Money), QDate(2024, 2, 29), QStringLiteral("MESMO TEXTO"),
                       QStringLiteral("C%1").arg(i % 97)});
    const quint64 beforeDay = db().statementsRun();
    vkd::db::insertRows(db(), "TST_AMOSTRA", columns, day);
    EXPECT_EQ(db().statementsRun() - beforeDay, 1u);
    for (const int i : {0, 1, n - 1}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(read(3 * n + i, "T_VAL").isNull());
        EXPECT_EQ(read(3 * n + i, "T_DAT").asDate(), QDate(2024, 2, 29));
        EXPECT_EQ(read(3 * n + i, "T_TXT").asString(), "MESMO TEXTO");
        EXPECT_EQ(read(3 * n + i, "T_COD").asString(), QStringLiteral("C%1").arg(i % 97));
    }
    EXPECT_EQ(countRows("TST_AMOSTRA"), 2 * n + alone);
}
