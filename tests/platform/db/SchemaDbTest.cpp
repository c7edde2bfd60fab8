/*
 * Checks the schema as created in a real database against its declaration in code, then the demo
 * rows that a log-in and company choice read. The first tests start from empty tables;
 * DemoRowsDbTest fills them in SetUp. The last test only compares generated index text and needs
 * no database.
 */
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "schema/DemoRows.h"
#include "schema/Schema.h"
#include "support/TestDatabase.h"

using vkd::db::DbError;
using vkd::db::Query;
using vkd::test::DbTest;

// SELECT * returns columns in the order the database holds them, and the list comparison fails on
// a missing, extra or swapped name. The table must also be empty at the start.
TEST_F(DbTest, EveryTableExistsWithItsColumnsInOrder) {
    for (const auto& table : vkd::schema::allTables()) {
        Query q(db());
        q.setSql("SELECT * FROM " + table.name);
        q.open();
        QStringList declared;
        for (const auto& c : table.columns) declared << c.name;
        EXPECT_EQ(q.fieldNames(), declared) << table.name.toStdString();
        EXPECT_TRUE(q.eof()) << table.name.toStdString();
    }
}

TEST_F(DbTest, WidthsAreEnforcedOnEveryBackend) {
    EXPECT_THROW(vkd::schema::insertRow(db(), "ESTALMOX", {{"A_CO", "0001"}, {"A_NO", "X"}}), DbError);
    EXPECT_THROW(vkd::schema::insertRow(db(), "ESTALMOX", {{"A_CO", "001"}, {"A_NO", QString(41, 'X')}}), DbError);
    // Forty letters outside ASCII must fit where 41 plain ones did not: the width counts
    // characters, since in UTF-8 these forty take 80 bytes. The count of 1 then shows that neither
    // refused row stayed.
    vkd::schema::insertRow(db(), "ESTALMOX", {{"A_CO", "001"}, {"A_NO", QString(40, u'Ç')}});
    EXPECT_EQ(countRows("ESTALMOX"), 1);
}

TEST_F(DbTest, DropAllThenCreateAllGivesAnEmptySchema) {
    vkd::schema::insertDemoRows(db());
    vkd::schema::dropAll(db());
    // An error here, not a count of zero, proves that the table itself is gone.
    EXPECT_THROW(countRows("CTBEMPR2"), DbError);
    vkd::schema::createAll(db());
    EXPECT_EQ(countRows("CTBEMPR2"), 0);
}

class DemoRowsDbTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        vkd::schema::insertDemoRows(db());
    }

    // The USUARIOS row of a user code as the log-in pads it.
    QString user(const QString& code, const QString& column) {
        return readText("SELECT " + column + " FROM USUARIOS WHERE U_COD = :COD", {{"COD", code.leftJustified(10)}});
    }
};

TEST_F(DemoRowsDbTest, ThreeCompaniesEachWithItsParameters) {
    EXPECT_EQ(countRows("CTBEMPR2"), 3);
    // A company without a parameter row would lower this count, and one with two would raise it.
    EXPECT_EQ(countRows("CTBEMPR2 E JOIN CTBPARA2 P ON P.C_COD = E.E_CO"), 3);
    // The company step: the company with the parameter row of "001".
    Query q(db());
    q.add("SELECT E_NO, E_PCO, MASK_FOR, MASK_VKD_CONT1, MASK_CT_CONT1 FROM CTBEMPR2, CTBPARA2");
    // Each condition pins one of the two unjoined tables to a single row, so company 003 is read
    // with the parameters of 001.
    q.add("WHERE E_CO = :COD AND C_COD = '001'");
    q.bind("COD", "003");
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.fieldByName("E_NO").asString(), "TRANSPORTES VELRA SERRANA S/A");
    EXPECT_EQ(q.fieldByName("E_PCO").asString(), "001");
    EXPECT_EQ(q.fieldByName("MASK_FOR").asString(), "A-9999");
    EXPECT_EQ(q.fieldByName("MASK_VKD_CONT1").asString(), "9999");
    EXPECT_EQ(q.fieldByName("MASK_CT_CONT1").asString(), "9999");
    EXPECT_EQ(countRows("ESTALMOX"), 3);
    EXPECT_GT(countRows("MENINTEG"), 0);
}

TEST_F(DemoRowsDbTest, UsersCanLogIn) {
    struct Case {
        const char* code;
        const char* typedPassword;
        QStringList companies;
        QList<int> withoutRight;
    };
    const Case cases[] = {
        {"gerente", "ger123", {"001", "002", "003"}, {}},
        {"operador", "ope 123", {"001", "002"}, {8, 9, 29, 41, 42, 43, 141}},
    };
    for (const Case& c : cases) {
        const QString code = QString(c.code).toUpper();
        EXPECT_EQ(user(code, "U_LIB"), "S") << c.code;
        // The password as the log-in compares it: upper case, no blanks,
        // zero-filled on the left to ten characters.
        const QString typed = QString(c.typedPassword).toUpper().remove(' ').rightJustified(10, '0');
        // For example "ope 123" becomes "OPE123" and then "0000OPE123".
        EXPECT_EQ(user(code, "U_SEN"), typed) << c.code;

        const QString rights = user(code, "U_SI03");
        // A fatal check, because the loop below indexes all 160 characters.
        ASSERT_EQ(rights.size(), 160) << c.code;
        // Positions count from 1 and the string from 0. A character above '0' grants the right, so
        // the operador case expects seven refusals and 153 grants.
        for (int position = 1; position <= 160; ++position)
            EXPECT_EQ(rights[position - 1] > u'0', !c.withoutRight.contains(position)) << c.code << " " << position;

        QStringList granted;
        for (int slot = 1; slot <= 10; ++slot) {
            const QString company = user(code, QStringLiteral("U_EMP%1").arg(slot));
            // Empty slots are skipped, so the list compares the companies in slot order whatever
            // gaps lie between them.
            if (!company.isEmpty()) granted << company;
        }
        EXPECT_EQ(granted, c.companies) << c.code;
    }
}

TEST(SchemaText, IndexesAreNamedByTableAndNumberAndNameTheirColumns) {
    using vkd::schema::Col;
    vkd::schema::Table t{"TST_X", {Col::chr("A", 1), Col::chr("B", 1)}, {"A"}, {{"B", "A"}, {"B"}}};
    EXPECT_EQ(vkd::schema::createIndexSql(t),
              (QStringList{"CREATE INDEX TST_X_I1 ON TST_X (B, A)", "CREATE INDEX TST_X_I2 ON TST_X (B)"}));
    // C is not a column of the table, so the text must be refused before any server sees it.
    t.indexes = {{"C"}};
    EXPECT_THROW(vkd::schema::createIndexSql(t), DbError);
}
