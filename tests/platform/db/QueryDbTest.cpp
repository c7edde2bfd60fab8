/*
 * Runs the query layer against a real sample table and checks that values come back as they went
 * in: money, dates, texts, bytes and NULLs. Rows usually go in through the fixture's insert and
 * come back through its read, or through a Query that is given its SQL, bound by name, opened and
 * walked until eof. Other cases check that out-of-range values are refused while being bound, that
 * errors carry the server's text, and that an opened result is unaffected by later writes.
 * Expectations branch where servers differ, so the same cases serve more than one backend.
 */
#include "SampleTable.h"

#include "platform/db/BoundDate.h"
#include "platform/db/DbError.h"
#include "platform/db/Dialect.h"
#include "platform/db/MoneyLimit.h"
#include "platform/db/RowsInsert.h"

using vkd::Money;
using vkd::db::DbError;
using vkd::db::Query;
using vkd::db::SqlType;
using vkd::test::SampleDbTest;

namespace {

// Throws on a mistyped literal, so a bad test value cannot slip in as zero.
Money money(const char* text) { return Money::parseOrThrow(QString::fromLatin1(text)); }

}  // namespace

TEST_F(SampleDbTest, MoneyRoundTripsExactly) {
    // Both signs, the smallest unit and amounts with many whole digits, where a trip through a
    // floating-point number could lose the fourth decimal.
    const char* values[] = {"123456789012.3456", "-0.0001", "0.0001", "-123456789012.3456", "0", "99999999999999.9999"};
    int id = 0;
    for (const char* v : values) insert(++id, {{"T_VAL", money(v)}});
    // The second loop walks the same array, so restarting the count pairs each value with the row
    // it was stored in.
    id = 0;
    for (const char* v : values) EXPECT_EQ(read(++id, "T_VAL").asMoney(), money(v)) << v;
}

TEST_F(SampleDbTest, SumsAndIncrementsOfMoneyStayExact) {
    insert(1, {{"T_VAL", money("123456789012.3456")}, {"T_COD", "A"}});
    insert(2, {{"T_VAL", money("-0.0001")}, {"T_COD", "A"}});
    insert(3, {{"T_VAL", money("0.0003")}, {"T_COD", "A"}});
    insert(4, {{"T_COD", "A"}});  // NULL is left out of the sum

    Query q(db());
    q.setSql("SELECT SUM(T_VAL) AS TOTAL FROM TST_AMOSTRA WHERE T_COD = :COD");
    q.bind("COD", "A");
    q.open();
    // 123456789012.3456 - 0.0001 + 0.0003 = 123456789012.3458.
    EXPECT_EQ(q.fieldByName("TOTAL").asMoney(), money("123456789012.3458"));

    // The balance rule: amounts only ever added in the statement itself.
    Query add(db());
    add.setSql("UPDATE TST_AMOSTRA SET T_VAL = T_VAL + :V WHERE T_ID = :ID");
    for (int i = 0; i < 3; ++i) {
        // The statement text is set once and only its parameters are bound again for each run. Row
        // 2 goes from -0.0001 through 0 and 0.0001 to 0.0002.
        add.bind("V", money("0.0001")).bind("ID", 2);
        EXPECT_EQ(add.execute(), 1);
    }
    EXPECT_EQ(read(2, "T_VAL").asMoney(), money("0.0002"));

    // No row has this code, and a SUM over no rows is NULL, not zero. asMoney then reads that NULL
    // as a zero amount, so a caller that must tell the two apart has to ask isNull first.
    q.bind("COD", "NADA");
    q.open();
    EXPECT_TRUE(q.fieldByName("TOTAL").isNull());
    EXPECT_EQ(q.fieldByName("TOTAL").asMoney(), Money());
}

// One limit on every server: the largest amount the narrowest money column
// holds is stored everywhere; one unit more is refused as it is bound, in
// Portuguese, before any statement runs, whichever way the rows go in.
TEST_F(SampleDbTest, AnAmountBeyondTheMoneyLimitIsRefusedBeforeAnyStatementRuns) {
    using vkd::db::kMoneyLimit;
    insert(1, {{"T_VAL", kMoneyLimit}});
    insert(2, {{"T_VAL", -kMoneyLimit}});
    EXPECT_EQ(read(1, "T_VAL").asMoney(), kMoneyLimit);
    EXPECT_EQ(read(2, "T_VAL").asMoney(), -kMoneyLimit);

    // One unit is 0.0001, the smallest possible step over the limit.
    const Money beyond = kMoneyLimit + Money::fromUnits(1);
    // Taken after the valid inserts and reads above, so that any statement sent by the refused
    // attempts below would raise the count.
    const quint64 before = db().statementsRun();
    for (const Money tooMuch : {beyond, -beyond, money("100000000000000")}) {
        SCOPED_TRACE(tooMuch.toPlainString().toStdString());
        try {
            insert(3, {{"T_VAL", tooMuch}});
            ADD_FAILURE() << "stored";
        } catch (const vkd::db::MoneyLimitRefused& e) {
            // The refusal is the shared limit text followed by a sentence saying nothing was
            // stored.
            EXPECT_EQ(QString::fromUtf8(e.what()), vkd::db::moneyBeyondLimitText() + " Nada foi gravado.");
        }
        // Row 4 is acceptable and row 5 is not. The whole batch has to be checked before its first
        // row is sent, or row 4 would be stored and the statement count would move.
        EXPECT_THROW(vkd::db::insertRows(db(), "TST_AMOSTRA", {"T_ID", "T_VAL"}, {{4, Money()}, {5, tooMuch}}),
                     vkd::db::MoneyLimitRefused);
    }
    EXPECT_EQ(db().statementsRun(), before);
    EXPECT_EQ(countRows("TST_AMOSTRA"), 2);
}

TEST_F(SampleDbTest, DatesRoundTripAndCompareByCalendar) {
    insert(1, {{"T_DAT", QDate(2024, 2, 29)}});
    insert(2, {{"T_DAT", QDate(1999, 12, 31)}});
    insert(3, {{"T_DAT", QDate(2000, 1, 1)}});
    // An invalid QDate is stored as NULL, and reads back as NULL and as an invalid date.
    insert(4, {{"T_DAT", QDate()}});

    EXPECT_EQ(read(1, "T_DAT").asDate(), QDate(2024, 2, 29));
    EXPECT_EQ(read(1, "T_DAT").asString(), "29/02/2024");
    EXPECT_TRUE(read(4, "T_DAT").isNull());
    EXPECT_FALSE(read(4, "T_DAT").asDate().isValid());

    Query q(db());
    q.add("SELECT T_ID FROM TST_AMOSTRA");
    q.add("WHERE T_DAT BETWEEN :DE AND :ATE");
    q.add("ORDER BY T_DAT");
    // BETWEEN includes both ends, and both bounds are stored dates, so rows 2 and 1 must be found.
    // Row 4 drops out because a comparison with NULL is never true.
    q.bind("DE", QDate(1999, 12, 31)).bind("ATE", QDate(2024, 2, 29));
    q.open();
    QList<int> order;
    for (; !q.eof(); q.next()) order << q.fieldByName("T_ID").asInt();
    // Calendar order is 1999, 2000, 2024. Comparing day-first texts instead would give 3, 1, 2,
    // since 01/01/2000 sorts before 29/02/2024 and 31/12/1999.
    EXPECT_EQ(order, QList<int>({2, 3, 1}));
}

// The calendar's last day is a date like any other; a day past it never
// travels (PostgreSQL got an empty text, SQLite compared it wrongly): it is
// refused as it is bound, in Portuguese, before any statement runs,
// whichever way it goes.
TEST_F(SampleDbTest, ADatePastTheCalendarIsRefusedBeforeAnyStatementRuns) {
    const QDate last(9999, 12, 31);
    insert(1, {{"T_DAT", last}});
    Query q(db());
    q.add("SELECT T_ID FROM TST_AMOSTRA WHERE T_DAT >= :DE AND T_DAT <= :ATE");
    // The last day has to work as a bound as well as a stored value.
    q.bind("DE", QDate(9999, 12, 1)).bind("ATE", last);
    q.open();
    EXPECT_FALSE(q.eof());

    const quint64 before = db().statementsRun();
    // These are 1 and 31 January of the year 10000, the first of them the day right after the
    // limit.
    for (const QDate& past : {last.addDays(1), last.addDays(31)}) {
        SCOPED_TRACE(past.toString().toStdString());
        try {
            insert(2, {{"T_DAT", past}});
            ADD_FAILURE() << "stored";
        } catch (const vkd::db::DateOutsideCalendarRefused& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      "Atenção !  A data " + past.toString("dd/MM/yyyy") +
                          " está fora do calendário que o banco de dados pode gravar (01/01/0001 a 31/12/9999).");
        }
        // The throw comes from bind itself, so the query need not be opened for the date to be
        // refused.
        EXPECT_THROW(q.bind("ATE", past), vkd::db::DateOutsideCalendarRefused);
        // Row 3 holds a valid date, yet must not be stored, because row 4 of the same batch is
        // refused.
        EXPECT_THROW(vkd::db::insertRows(db(), "TST_AMOSTRA", {"T_ID", "T_DAT"}, {{3, last}, {4, past}}),
                     vkd::db::DateOutsideCalendarRefused);
    }
    EXPECT_EQ(db().statementsRun(), before);
    EXPECT_EQ(countRows("TST_AMOSTRA"), 1);
}

TEST_F(SampleDbTest, DatesReadAsTextDayFirstAndOtherTextsAsTheyAre) {
    // The first and last days of the calendar are included, and a single-digit day and month to
    // show that leading zeros are kept.
    const std::pair<QDate, const char*> dates[] = {{QDate(2024, 2, 29), "29/02/2024"}, {QDate(1, 1, 1), "01/01/0001"},
                                                   {QDate(9999, 12, 31), "31/12/9999"}, {QDate(2000, 1, 9), "09/01/2000"}};
    int id = 0;
    for (const auto& [date, text] : dates) insert(++id, {{"T_DAT", date}});
    id = 0;
    for (const auto& [date, text] : dates) EXPECT_EQ(read(++id, "T_DAT").asString(), text) << text;

    // A text shaped like a stored date reads as one where dates are texts,
    // and as nothing when it is no day of the calendar.
    const bool asDates = db().dialect().storesDatesAsText();
    // 2023 is not a leap year and there is no month 13, so those two have the shape of a date
    // without being one. The last two texts do not have the year-first digit shape and are
    // returned unchanged on either kind of server.
    const std::pair<const char*, const char*> texts[] = {{"2024-02-29", asDates ? "29/02/2024" : "2024-02-29"},
                                                         {"2023-02-29", asDates ? "" : "2023-02-29"},
                                                         {"2024-13-01", asDates ? "" : "2024-13-01"},
                                                         {"2024-1x-01", "2024-1x-01"},
                                                         {"24-02-2024", "24-02-2024"}};
    for (const auto& [stored, shown] : texts) {
        // The count goes on from the four date rows, so these texts take keys 5 to 9.
        insert(++id, {{"T_TXT", QString::fromLatin1(stored)}});
        EXPECT_EQ(read(id, "T_TXT").asString(), shown) << stored;
    }
}

TEST_F(SampleDbTest, FailingStatementThrowsTheServerText) {
    Query q(db());
    q.setSql("SELECT NO_SUCH_COLUMN FROM TST_AMOSTRA");
    try {
        q.open();
        FAIL() << "no error";
    } catch (const DbError& e) {
        // Servers differ in the letter case they report for an unquoted column name, PostgreSQL
        // folding it to lower case.
        EXPECT_TRUE(e.serverText().contains("no_such_column", Qt::CaseInsensitive)) << e.serverText().toStdString();
        EXPECT_TRUE(e.message().contains(e.serverText()));
        EXPECT_EQ(e.statement(), "SELECT NO_SUCH_COLUMN FROM TST_AMOSTRA");
    }

    // The second insert repeats the key of the first. The two accepted wordings are those of
    // PostgreSQL and SQLite.
    insert(1, {});
    try {
        insert(1, {});
        FAIL() << "no error";
    } catch (const DbError& e) {
        const QString text = e.message();
        EXPECT_TRUE(text.contains("duplicate key") || text.contains("UNIQUE constraint failed")) << text.toStdString();
    }
}

TEST_F(SampleDbTest, TextIsStoredVerbatim) {
    // Quotes, a statement end, comment marks, parameter marks and letters outside Latin-1: each
    // would come back altered or break the statement if values were pasted into the SQL text.
    const QString texts[] = {
        "O'Brien d'Ávila",
        "'); DROP TABLE TST_AMOSTRA; --",
        "a''b \"c\" \\ ; /* x */",
        ":COD e ? não são parâmetros",
        "Ção ÇÃO ü ß € 日本",
    };
    int id = 0;
    for (const QString& t : texts) insert(++id, {{"T_TXT", t}});
    id = 0;
    for (const QString& t : texts) EXPECT_EQ(read(++id, "T_TXT").asString(), t);
    // Counting five rows also shows that the table survived the second text.
    EXPECT_EQ(countRows("TST_AMOSTRA"), 5);
    // A name inside quotes is text, not a parameter.
    EXPECT_EQ(readText("SELECT ':COD' AS T FROM TST_AMOSTRA WHERE T_ID = :ID", {{"ID", 1}}), ":COD");
}

TEST_F(SampleDbTest, NullEmptyAndBlanksReadAlike) {
    // A NULL carries its column's type, since the value alone gives nothing to infer it from.
    insert(1, {{"T_TXT", vkd::db::Value::null(SqlType::Text)}, {"T_COD", vkd::db::Value::null(SqlType::Text)}});
    insert(2, {{"T_TXT", ""}, {"T_COD", ""}});
    insert(3, {{"T_TXT", "   "}, {"T_COD", "   "}});
    insert(4, {{"T_TXT", "ABC  "}, {"T_COD", "ABC"}});
    // Whatever a server keeps for NULL, an empty text or blanks, the caller sees an empty string.
    // Code that compares strings therefore cannot tell these three rows apart.
    for (int id = 1; id <= 3; ++id) {
        EXPECT_EQ(read(id, "T_TXT").asString(), "") << id;
        EXPECT_EQ(read(id, "T_COD").asString(), "") << id;
    }
    // Trailing blanks are dropped on reading.
    EXPECT_EQ(read(4, "T_TXT").asString(), "ABC");

    const auto& d = db().dialect();
    // Rows 1 to 3 count as blank although they were written in three different ways; row 4 is the
    // only one left for isNotBlank.
    EXPECT_EQ(countRows("TST_AMOSTRA", d.isBlank("T_TXT")), 3);
    EXPECT_EQ(countRows("TST_AMOSTRA", d.isBlank("T_COD")), 3);
    EXPECT_EQ(countRows("TST_AMOSTRA", d.isNotBlank("T_COD")), 1);
    // A key written padded to its width is found unpadded, and the reverse.
    EXPECT_EQ(countRows("TST_AMOSTRA", "T_COD = :C", {{"C", "ABC       "}}), 1);
    // Row 4 was given this text with two trailing blanks and is still found without them.
    EXPECT_EQ(countRows("TST_AMOSTRA", "T_TXT = :C", {{"C", "ABC"}}), 1);
}

TEST_F(SampleDbTest, IntegersBlobsAndEmptyResults) {
    // The length is given because the data starts with a zero byte, where a plain C string would
    // end. It is six binary bytes plus the five characters of the space and jpeg.
    const QByteArray bytes("\x00\x01\xff\xd8\xff\xe0 jpeg", 11);
    insert(1, {{"T_BIN", bytes}});
    insert(2, {});
    EXPECT_EQ(read(1, "T_BIN").asBytes(), bytes);
    EXPECT_TRUE(read(2, "T_BIN").isNull());
    EXPECT_EQ(read(2, "T_ID").asInt64(), 2);

    Query q(db());
    q.setSql("SELECT T_ID, T_TXT FROM TST_AMOSTRA WHERE T_ID = :ID");
    q.bind("ID", 99);
    q.open();
    EXPECT_TRUE(q.eof());
    EXPECT_TRUE(q.fieldByName("T_TXT").isNull());  // no row: fields read as NULL
    // Field names are matched without regard to case, and a NULL reads as 0.
    EXPECT_EQ(q.fieldByName("t_id").asInt(), 0);
    // An unknown column is an error even when there is no row, unlike a known one, which reads as
    // NULL.
    EXPECT_THROW(q.fieldByName("T_NADA"), DbError);

    Query unbound(db());
    unbound.setSql("SELECT T_ID FROM TST_AMOSTRA WHERE T_ID = :ID");
    // A parameter left without a value is refused at open and not sent as NULL.
    EXPECT_THROW(unbound.open(), DbError);

    Query update(db());
    update.setSql("UPDATE TST_AMOSTRA SET T_TXT = :T");
    update.bind("T", "x");
    // Without a WHERE clause both rows are changed, and execute returns the same count that
    // rowsAffected reports afterwards.
    EXPECT_EQ(update.execute(), 2);
    EXPECT_EQ(update.rowsAffected(), 2);
}

TEST_F(SampleDbTest, SecondConnectionSeesTheSameDatabase) {
    auto& other = openConnection();
    // The row is written through the second connection and read through the fixture's own, so it
    // must be visible across them.
    insert(1, {{"T_TXT", "de outra conexão"}}, &other);
    EXPECT_EQ(read(1, "T_TXT").asString(), "de outra conexão");
}

TEST_F(SampleDbTest, RowsAreWalkedWhileTheSameConnectionWrites) {
    for (int id = 1; id <= 3; ++id) insert(id, {{"T_VAL", Money::fromWhole(id)}});
    Query rows(db());
    rows.setSql("SELECT T_ID, T_VAL FROM TST_AMOSTRA ORDER BY T_ID");
    rows.open();
    // The count is known before the walk starts.
    EXPECT_EQ(rows.rowCount(), 3);
    Query update(db());
    update.setSql("UPDATE TST_AMOSTRA SET T_VAL = :V WHERE T_ID = :ID");
    for (; !rows.eof(); rows.next()) {
        // The update runs on the connection whose result is still being walked. It must neither
        // disturb the rows still to come nor change the amounts already read.
        update.bind("V", rows.fieldByName("T_VAL").asMoney() * 10).bind("ID", rows.fieldByName("T_ID").asInt());
        EXPECT_EQ(update.execute(), 1);
    }
    rows.first();
    EXPECT_EQ(rows.fieldByName("T_VAL").asMoney(), Money::fromWhole(1));  // the result as read
    // Opening again runs the select anew, so the stored value, 1 times 10, shows up only now.
    rows.open();
    EXPECT_EQ(rows.fieldByName("T_VAL").asMoney(), Money::fromWhole(10));
}

TEST_F(SampleDbTest, PagesOfAnOrderedSelectAndValuesOfAnotherKindOnTheSameText) {
    // The texts count down as the keys go up: row 5 gets linha 1 and row 1 gets linha 5, so order
    // by text is the reverse of order by key.
    for (int id = 1; id <= 5; ++id) insert(id, {{"T_TXT", QString("linha %1").arg(6 - id)}});
    Query page(db());
    page.add("SELECT T_ID, T_TXT FROM TST_AMOSTRA WHERE T_ID > :DESDE ORDER BY T_TXT");
    // The paging clause has to follow ORDER BY. It is given parameter names, not numbers, so one
    // statement serves all pages.
    page.add(db().dialect().rowsPage("INICIO", "LINHAS"));
    page.bind("DESDE", 0).bind("LINHAS", 2);
    QList<int> ids;
    for (int offset : {0, 2, 4, 6}) {
        // Only the offset is bound anew; the other two values stay bound from one page to the
        // next.
        page.bind("INICIO", offset);
        page.open();
        // The negated row count marks where each page begins in the list. Offset 0 adds -2, 5, 4;
        // offset 4 adds -1, 1; offset 6 lies past the end and adds only 0.
        ids << -page.rowCount();
        for (; !page.eof(); page.next()) ids << page.field(0).asInt();
    }
    EXPECT_EQ(ids, QList<int>({-2, 5, 4, -2, 3, 2, -1, 1, -0}));

    // The same statement text bound with a date, then with a NULL text:
    // each kind is written as its server needs it.
    Query update(db());
    update.setSql("UPDATE TST_AMOSTRA SET T_DAT = :D WHERE T_ID = :ID");
    update.bind("D", QDate(2024, 6, 14)).bind("ID", 1);
    EXPECT_EQ(update.execute(), 1);
    EXPECT_EQ(read(1, "T_DAT").asDate(), QDate(2024, 6, 14));
    // The same parameter held a date in the previous run, so its kind must not be remembered from
    // there.
    update.bindNull("D").bind("ID", 1);
    EXPECT_EQ(update.execute(), 1);
    EXPECT_TRUE(read(1, "T_DAT").isNull());
}

TEST_F(SampleDbTest, RowsOfOneResultReadTheirOwnValuesWhereNeighboursRepeatOrAreNull) {
    // Each row's value, whatever the rows either side hold.
    struct Row {
        const char* text;  // nullptr: NULL
        const char* amount;
        QDate date;
    };
    // The rows repeat, alternate and interrupt values on purpose: ÁGUA comes back after a NULL,
    // equal texts sit beside different amounts, and ÁGUAS only extends an earlier text. A reader
    // that reused the previous row's value or length would fail on one of them.
    const Row rows[] = {
        {"ÁGUA", "0", QDate(2024, 3, 1)},   {"ÁGUA", "0", QDate(2024, 3, 1)}, {nullptr, "0", QDate()},
        {"ÁGUA", "1.5", QDate(2024, 3, 1)}, {"", "1.5", QDate(2024, 3, 2)},   {"", "-1.5", QDate(2024, 3, 2)},
        {nullptr, "-1.5", QDate()},         {"ÁGUAS", "0", QDate(2024, 3, 2)},
    };
    int id = 0;
    for (const Row& r : rows) {
        // nullptr becomes a typed NULL while an empty text stays a value; the isNull checks below
        // depend on keeping the two apart.
        insert(++id, {{"T_TXT", r.text ? vkd::db::Value(QString::fromUtf8(r.text)) : vkd::db::Value::null(SqlType::Text)},
                      {"T_VAL", money(r.amount)},
                      {"T_DAT", r.date}});
    }
    Query q(db());
    q.setSql("SELECT T_TXT, T_VAL, T_DAT FROM TST_AMOSTRA WHERE T_ID > :ID ORDER BY T_ID");
    q.bind("ID", 0);
    q.open();
    id = 0;
    // A field keeps its value after the query moves on; a cell is read where it lies.
    const vkd::db::Field first = q.field(0);
    for (const Row& r : rows) {
        // Stops the test if rows run out early, since fields past the end read as NULL and would
        // bury the cause under further failures.
        ASSERT_FALSE(q.eof()) << id;
        EXPECT_EQ(q.field(0).isNull(), r.text == nullptr) << id;
        EXPECT_EQ(q.field(0).asString(), QString::fromUtf8(r.text ? r.text : "")) << id;
        EXPECT_EQ(q.field(1).asMoney(), money(r.amount)) << id;
        EXPECT_EQ(q.field(2).asDate(), r.date) << id;
        EXPECT_EQ(q.field(2).isNull(), !r.date.isValid()) << id;
        EXPECT_EQ(q.cell(0).isNull(), r.text == nullptr) << id;
        EXPECT_EQ(q.cell(0).asString(), QString::fromUtf8(r.text ? r.text : "")) << id;
        EXPECT_EQ(q.cell(1).asMoney(), money(r.amount)) << id;
        EXPECT_EQ(q.cell(2).asDate(), r.date) << id;
        // A NULL date gives an empty text, not some placeholder day.
        EXPECT_EQ(q.cell(2).asString(), r.date.isValid() ? r.date.toString("dd/MM/yyyy") : QString()) << id;
        q.next();
        ++id;
    }
    EXPECT_TRUE(q.eof());
    // Past the last row a cell reads as NULL, as a field does.
    EXPECT_TRUE(q.cell(0).isNull());
    EXPECT_TRUE(q.cell(2).asString().isEmpty());
    // Still the first row's text, although the query has since moved through all the rows and past
    // the end.
    EXPECT_EQ(first.asString(), QStringLiteral("ÁGUA"));
    // The select has three columns, 0 to 2. An index outside them is an error and not a NULL, even
    // past the last row.
    EXPECT_THROW(q.cell(3), vkd::db::DbError);
}
