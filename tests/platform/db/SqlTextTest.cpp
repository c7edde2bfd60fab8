/*
 * Checks the parts of the database layer that can be tested without a server: finding
 * placeholders, vetting identifiers, quoting connection values, rendering statements for audit,
 * reading decimals and the money limit. Most tests compare text or values directly. The connection
 * test only provokes failures that must surface as DbError.
 */
#include "platform/db/Connection.h"
#include "platform/db/Decimal.h"
#include "platform/db/DbError.h"
#include "platform/db/Dialect.h"
#include "platform/db/Identifier.h"
#include "platform/db/MoneyLimit.h"
#include "platform/db/OdbcString.h"
#include "platform/db/Placeholders.h"
#include "platform/db/Query.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <limits>

using namespace vkd::db;

// Names come back in upper case, in order of appearance and once per occurrence: the UPDATE case
// gives V, K, V, so a value used twice is listed twice. A colon inside quotes, in a comment or in
// a :: cast starts no name.
TEST(Placeholders, FoundOutsideQuotesCommentsAndCasts) {
    struct Case {
        const char* sql;
        QStringList names;
    };
    const Case cases[] = {
        {"SELECT * FROM T WHERE A = :COD AND B = :cod2", {"COD", "COD2"}},
        {"SELECT ':NAO', \"X:NAO\" FROM T WHERE A = :SIM", {"SIM"}},
        {"SELECT 'it''s :NAO' FROM T WHERE A=:A", {"A"}},
        {"SELECT A::int FROM T -- :NAO\nWHERE B = :B /* :NAO */", {"B"}},
        {"UPDATE T SET S_DEP05 = S_DEP05 + :V WHERE K = :K AND J = :V", {"V", "K", "V"}},
        {"SELECT '10:30' FROM T", {}},
    };
    for (const Case& c : cases) {
        QStringList found;
        for (const Placeholder& p : findPlaceholders(QString::fromUtf8(c.sql))) found << p.name;
        EXPECT_EQ(found, c.names) << c.sql;
    }
}

TEST(Identifiers, OnlyListedNamesPass) {
    // The list runs from S_DEP01 to S_DEP31 with two digits, so S_DEP5 is refused as well as 00
    // and 32. A match ignores case and returns the listed spelling.
    const auto days = IdentifierWhitelist::numbered("S_DEP", 1, 31);
    EXPECT_EQ(days.require("s_dep05"), "S_DEP05");
    for (const char* bad : {"S_DEP00", "S_DEP32", "S_DEP5", "S_DEP05; DROP TABLE VKDSALDO", "S_RET05", ""})
        EXPECT_THROW(days.require(QString::fromUtf8(bad)), DbError) << bad;
    EXPECT_TRUE(isPlainIdentifier(u"VKDDOCUM"));
    for (const char* bad : {"1A", "A B", "A;", "A'", "A-B", "\"A\""})
        EXPECT_FALSE(isPlainIdentifier(QString::fromUtf8(bad))) << bad;
}

TEST(OdbcString, ValuesCannotAddAttributes) {
    EXPECT_EQ(odbcConnectionString({{"DRIVER", "PostgreSQL Unicode"}, {"UID", "vkd"}, {"PWD", "a;DATABASE=x"}}),
              "DRIVER={PostgreSQL Unicode};UID=vkd;PWD={a;DATABASE=x}");
    // Inside braces a closing brace is doubled while an opening one stays as it is, so p}w{
    // becomes {p}}w{}. A leading blank also calls for braces.
    EXPECT_EQ(odbcConnectionString({{"PWD", "p}w{"}, {"UID", " x"}}), "PWD={p}}w{};UID={ x}");
}

TEST(RenderForAudit, WritesEveryValueAsALiteral) {
    // Rendering works from the bound values alone, so the connection is never opened.
    Connection unconnected;
    Query q(unconnected);
    q.add("INSERT INTO VKDDOCUM (D_EMP, D_DOC, D_VAL, D_JUR, D_VEN, D_PAG, D_PAR)");
    q.add("VALUES (:EMP, :DOC, :VAL, :JUR, :VEN, :PAG, :PAR)");
    q.bind("EMP", "001")
        .bind("DOC", "NF d'água")
        .bind("VAL", vkd::Money::parseOrThrow(u"1234.5"))
        .bind("JUR", vkd::Money::fromUnits(-1))
        .bind("VEN", QDate(2024, 2, 29))
        .bindNull("PAG", SqlType::Date)
        .bind("PAR", 3);
    // Quotes in text are doubled, dates are written day first, and amounts show at least two
    // decimals but keep all four when needed: 1234.5 gives 1234.50 and one negative unit gives
    // -0.0001.
    EXPECT_EQ(q.renderForAudit(),
              "INSERT INTO VKDDOCUM (D_EMP, D_DOC, D_VAL, D_JUR, D_VEN, D_PAG, D_PAR)\n"
              "VALUES ('001', 'NF d''água', 1234.50, -0.0001, '29/02/2024', NULL, 3)");
}

TEST(Connection, FailuresAreDbErrors) {
    Connection c;
    EXPECT_FALSE(c.isConnected());
    EXPECT_THROW(c.connect(), DbError);  // no provider
    ConnectionSettings s;
    s.provider = "SQLite";
    // SQLite can create a missing file but not a missing folder, so this path makes connect fail.
    s.database = "/nonexistent/folder/x.db";
    c.configure(s);
    EXPECT_THROW(c.connect(), DbError);
    Query q(c);
    q.setSql("SELECT 1");
    EXPECT_THROW(q.open(), DbError);
    EXPECT_THROW(c.startTransaction(), DbError);
}

TEST(DriverDecimals, OnlyPlainDecimalsAreRead) {
    EXPECT_EQ(parsePlainDecimal(u"-0.0001"), vkd::Money::fromUnits(-1));
    // A unit is 1/10,000, so the four decimals simply become the last four digits of the whole
    // number.
    EXPECT_EQ(parsePlainDecimal(u"123456789012.3456"), vkd::Money::fromUnits(1234567890123456LL));
    EXPECT_EQ(parsePlainDecimal(u" 12 "), vkd::Money::fromWhole(12));
    // A national format must never be taken for another amount.
    for (const char* bad : {"1,5", "1.234,56", "1e5", "", "-", "1.2.3", "R$ 5"})
        EXPECT_FALSE(parsePlainDecimal(QString::fromUtf8(bad)).has_value()) << bad;
}

// The one money limit is the largest amount of the narrowest money column
// the dialects create: a dialect given a narrower one lowers it.
TEST(MoneyLimit, IsWhatTheNarrowestMoneyColumnOfTheDialectsHolds) {
    // Turns a column type into the largest amount it holds, in units of 1/10,000. NUMERIC(15,2)
    // would give 10^17 less a step of 100 units, which is 9999999999999.99. The powers fit in 64
    // bits up to fourteen whole digits, since 10^18 fits and 10^19 does not.
    const auto largestUnits = [](const QString& type) -> int64_t {
        static const QRegularExpression decimal(QStringLiteral(R"(^(?:NUMERIC|NUMBER|DECIMAL)\((\d+),\s*(\d+)\)$)"));
        if (const auto m = decimal.match(type); m.hasMatch()) {
            const int digits = m.captured(1).toInt(), scale = m.captured(2).toInt();
            int64_t units = 1;
            for (int i = 0; i < digits - scale + 4; ++i) units *= 10;
            int64_t step = 1;
            for (int i = scale; i < 4; ++i) step *= 10;
            return units - step;
        }
        // MONEY, and whole 1/10,000 units in a 64-bit integer: the same range.
        if (type == QLatin1String("MONEY") || type == QLatin1String("INTEGER")) return std::numeric_limits<int64_t>::max();
        // An unknown type fails the test by name, so a new dialect type has to be added here.
        ADD_FAILURE() << "unknown money type " << type.toStdString();
        return 0;
    };
    int64_t narrowest = std::numeric_limits<int64_t>::max();
    for (const Provider p : {Provider::Oracle, Provider::SqlServer, Provider::Sqlite, Provider::PostgreSql})
        narrowest = std::min(narrowest, largestUnits(Dialect::of(p).typeName(ColumnKind::Money, 0)));
    EXPECT_EQ(kMoneyLimit.units(), narrowest);
    EXPECT_EQ(kMoneyLimit.toPlainString(), "99999999999999.9999");
    EXPECT_TRUE(withinMoneyLimit(-kMoneyLimit));
    // The limit itself is allowed, and one unit more is the first amount refused.
    EXPECT_FALSE(withinMoneyLimit(kMoneyLimit + vkd::Money::fromUnits(1)));
}
