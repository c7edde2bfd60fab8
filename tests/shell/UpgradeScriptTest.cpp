// The upgrade script as text: how it is cut into statements, what the
// built-in one holds, and how each server gets it.

#include "platform/db/Dialect.h"
#include "shell/UpgradeRewrite.h"
#include "shell/UpgradeScript.h"
#include "shell/UpgradeStatements.h"

#include <gtest/gtest.h>

namespace {

using namespace vkd::shell::upgrade;
using vkd::db::Dialect;
using vkd::db::Provider;

// A wrong count is recorded as a failure but does not stop the test. With no statement at all an
// empty Statement is returned, so front() is not called on an empty vector.
Statement one(const QStringList& lines) {
    const auto all = splitScript(lines);
    EXPECT_EQ(all.size(), 1u);
    return all.empty() ? Statement{} : all.front();
}

// A statement the server cannot be given comes back as nullopt and is turned into "n/a", so a
// comparison with the expected text fails readably. A test that expects nullopt has to call
// statementFor itself.
QString on(Provider p, const QStringList& lines) { return statementFor(one(lines), Dialect::of(p)).value_or("n/a"); }

TEST(UpgradeScript, StatementsEndAtTheSemicolonAndSkipBlankAndCommentLines) {
    // Lines come out trimmed, and whatever follows the ";" on its line is dropped: "); -- resto"
    // leaves ")" and the word after the UPDATE's semicolon disappears. The blank and "//" lines
    // before the creation do not become lines of it.
    const auto s = splitScript({"// Criação", "", "  create table T (", "  A CHAR(1)", "); -- resto", "",
                                "UPDATE T SET A = 'S' WHERE A IS NULL; depois", "  ALTER TABLE T", "ADD B DATE;",
                                "INSERT INTO T VALUES ('X');", "alter table T add C CHAR(1)"});
    // An assertion, because the checks below index s[0] to s[4] and would read past the end of a
    // shorter result.
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(s[0].lines, (QStringList{"create table T (", "A CHAR(1)", ")"}));
    // The keyword is written in lower case here, so the kind has to be found without regard to
    // case, while the line itself keeps its spelling.
    EXPECT_EQ(s[0].kind, StatementKind::CreateTable);
    EXPECT_EQ(s[1].lines, QStringList{"UPDATE T SET A = 'S' WHERE A IS NULL"});
    EXPECT_EQ(s[1].kind, StatementKind::Update);
    EXPECT_EQ(s[2].lines, (QStringList{"ALTER TABLE T", "ADD B DATE"}));
    EXPECT_EQ(s[2].kind, StatementKind::AlterTable);
    EXPECT_EQ(s[3].kind, StatementKind::Other);
    // The last one needs no ";".
    EXPECT_EQ(s[4].lines, QStringList{"alter table T add C CHAR(1)"});
    EXPECT_EQ(s[4].kind, StatementKind::AlterTable);
    EXPECT_EQ(kindOf("create index I on T (A)"), StatementKind::CreateIndex);
}

TEST(UpgradeScript, BuiltInScriptHoldsItsCreationsChangesUpdatesAndOneInsert) {
    int creations = 0, indices = 0, changes = 0, updates = 0, others = 0;
    for (const Statement& s : splitScript(scriptLines())) {
        switch (s.kind) {
        case StatementKind::CreateTable: ++creations; break;
        case StatementKind::CreateIndex: ++indices; break;
        case StatementKind::AlterTable: ++changes; break;
        case StatementKind::Update: ++updates; break;
        case StatementKind::Other:
            ++others;
            // The one statement of no other kind must be the insert into VERSAO. Any other command
            // added to the script lands here and fails, both on its text and on the count of
            // others below.
            EXPECT_TRUE(s.firstLine().startsWith("INSERT INTO VERSAO"));
            break;
        }
        // Every creation and change is one the rewriting understands.
        if (s.kind == StatementKind::CreateTable || s.kind == StatementKind::CreateIndex ||
            s.kind == StatementKind::AlterTable) {
            // readChange has to recognise the statement, since a creation or change it reports as
            // Other could not be rewritten for the servers with their own syntax. The statement's
            // text is printed on failure to show which one it was.
            EXPECT_NE(readChange(s).action, Change::Action::Other) << s.text().toStdString();
        }
    }
    // 53 changes, the integration marks of VKDDOCUM, V_SINAL, V_VLR and the
    // seven further columns of MAPAS_TEMP.
    EXPECT_EQ(creations, 24);
    // The indexes a month's reading needs on a long archive, and the
    // supplier look-up's.
    EXPECT_EQ(indices, 6);
    // The terms add up to 64 and are kept apart so that each group of additions can be followed;
    // the two are the integration marks. A new ALTER TABLE in the script needs its own term here.
    EXPECT_EQ(changes, 53 + 2 + 1 + 1 + 7);
    EXPECT_EQ(updates, 44);
    EXPECT_EQ(others, 1);
}

TEST(UpgradeScript, SqlServerTypes) {
    struct Case {
        const char* line;
        const char* expected;
    };
    // Scale 2 gives MONEY whatever the precision, and scale 0 gives SMALLINT for 2 or 3 digits and
    // INTEGER for 4 or 5. NUMBER(12,4) keeps its size as NUMERIC. Several columns on one line are
    // each converted, and V_DATA, V_UPDATE and types already written as NUMERIC or INTEGER must
    // come through untouched.
    const Case cases[] = {
        {"J_VLR NUMBER(15,2),", "J_VLR MONEY,"},
        {"F_JUR NUMBER(15, 2),", "F_JUR MONEY,"},
        {"JT_SEQ NUMBER(5,0) NOT NULL,", "JT_SEQ INTEGER NOT NULL,"},
        {"F_PAR NUMBER(2,0) NOT NULL,", "F_PAR SMALLINT NOT NULL,"},
        {"V_DIAS NUMBER(3,0)", "V_DIAS SMALLINT"},
        {"C_SEQ NUMBER(4,0)", "C_SEQ INTEGER"},
        {"J_DAT DATE NOT NULL,", "J_DAT DATETIME NOT NULL,"},
        {"X_TS TIMESTAMP", "X_TS DATETIME"},
        {"MI_REF NUMBER(12,4)", "MI_REF NUMERIC(12,4)"},
        {"ET_INI NUMBER(15,2), ET_DAT DATE, ET_SEQ NUMBER(5,0), ET_FIM NUMBER(15,2)",
         "ET_INI MONEY, ET_DAT DATETIME, ET_SEQ INTEGER, ET_FIM MONEY"},
        {"V_DATA DATE, V_UPDATE CHAR(1)", "V_DATA DATETIME, V_UPDATE CHAR(1)"},
        {"A_TUR NUMERIC(3,0), A_ESC CHAR(2), TT_SEQ INTEGER, V_DES VARCHAR(30)",
         "A_TUR NUMERIC(3,0), A_ESC CHAR(2), TT_SEQ INTEGER, V_DES VARCHAR(30)"},
    };
    // The Portuguese column name is part of the input, so a replacement that matched inside names
    // would show up here with the failing line.
    for (const auto& c : cases) EXPECT_EQ(sqlServerTypes(c.line), QString(c.expected)) << c.line;
}

TEST(UpgradeScript, SqlServerStatements) {
    struct Case {
        QStringList lines;
        const char* expected;
    };
    // MODIFY becomes ALTER COLUMN, and its type is converted in the same pass: NUMBER(15,2) ends
    // as MONEY. A rename has a different form altogether, a call of sp_rename with the table and
    // old column joined by a dot. Lines are joined by line feeds and the closing ";" is gone.
    const Case cases[] = {
        {{"ALTER TABLE VKDDOCUM MODIFY D_DES VARCHAR(80);"}, "ALTER TABLE VKDDOCUM ALTER COLUMN D_DES VARCHAR(80)"},
        {{"ALTER TABLE T MODIFY D_VAL NUMBER(15,2);"}, "ALTER TABLE T ALTER COLUMN D_VAL MONEY"},
        {{"ALTER TABLE USUARIOS RENAME COLUMN U_SI3 TO U_SI03;"},
         "EXEC sp_rename 'USUARIOS.U_SI3', 'U_SI03', 'COLUMN'"},
        {{"ALTER TABLE VKDHISTO ADD H_FOR NUMBER(2,0);"}, "ALTER TABLE VKDHISTO ADD H_FOR SMALLINT"},
        {{"CREATE TABLE B (", "J_DAT DATE NOT NULL,", "J_VLR NUMBER(15,2),", "PRIMARY KEY (J_DAT)", ");"},
         "CREATE TABLE B (\nJ_DAT DATETIME NOT NULL,\nJ_VLR MONEY,\nPRIMARY KEY (J_DAT)\n)"},
        // Updates go as written, a date in their text included.
        {{"UPDATE T SET A = ' DATE' WHERE A IS NULL;"}, "UPDATE T SET A = ' DATE' WHERE A IS NULL"},
    };
    for (const auto& c : cases) EXPECT_EQ(on(Provider::SqlServer, c.lines), QString(c.expected)) << c.expected;
    // Oracle gets the statement in the script's own words, without the semicolon.
    EXPECT_EQ(on(Provider::Oracle, {"ALTER TABLE VKDDOCUM MODIFY D_DES VARCHAR(80);"}),
              QString("ALTER TABLE VKDDOCUM MODIFY D_DES VARCHAR(80)"));
}

TEST(UpgradeScript, SqliteAndPostgresqlGetTheProgramsOwnTypes) {
    // J_DAT is declared without NOT NULL but belongs to the primary key, so both servers below
    // must get it as NOT NULL. J_SEQ and J_VLR are outside the key and stay nullable.
    const QStringList create{"CREATE TABLE B (",    "J_EMP CHAR(3) NOT NULL,",    "J_DAT DATE,", "J_SEQ NUMBER(5,0),",
                             "J_VLR NUMBER(15,2),", "PRIMARY KEY (J_EMP, J_DAT)", ");"};
    const QString pg = on(Provider::PostgreSql, create);
    EXPECT_EQ(pg, QString("CREATE TABLE B (\n  J_EMP VARCHAR(3) NOT NULL,\n  J_DAT DATE NOT NULL,\n  J_SEQ INTEGER,\n"
                          "  J_VLR NUMERIC(18,4),\n  PRIMARY KEY (J_EMP, J_DAT)\n)"));
    // SQLite: amounts as integer units, dates as ISO text, with the checks.
    const QString lite = on(Provider::Sqlite, create);
    // Pieces are looked for instead of the whole text, so the rest of each CHECK is left open. The
    // typeof list includes 'null' because J_VLR may be empty.
    EXPECT_TRUE(lite.contains("J_VLR INTEGER CHECK (typeof(J_VLR) IN ('integer', 'null'))")) << lite.toStdString();
    EXPECT_TRUE(lite.contains("J_DAT VARCHAR(10) NOT NULL CHECK")) << lite.toStdString();
    EXPECT_TRUE(lite.contains("J_EMP VARCHAR(3) NOT NULL CHECK (length(J_EMP) <= 3)")) << lite.toStdString();

    // The declared size does not carry over: NUMBER(12,2) becomes NUMERIC(18,4), as NUMBER(15,2)
    // did in the creation above.
    EXPECT_EQ(on(Provider::PostgreSql, {"ALTER TABLE C ADD C_VLR1 NUMBER(12,2);"}),
              QString("ALTER TABLE C ADD C_VLR1 NUMERIC(18,4)"));
    EXPECT_EQ(on(Provider::Sqlite, {"ALTER TABLE C ADD C_SEQ NUMBER(4,0);"}),
              QString("ALTER TABLE C ADD C_SEQ INTEGER CHECK (typeof(C_SEQ) IN ('integer', 'null'))"));
    EXPECT_EQ(on(Provider::PostgreSql, {"ALTER TABLE VKDDOCUM MODIFY D_DES VARCHAR(80);"}),
              QString("ALTER TABLE VKDDOCUM ALTER COLUMN D_DES TYPE VARCHAR(80)"));
    // SQLite cannot change a column's type.
    EXPECT_EQ(statementFor(one({"ALTER TABLE VKDDOCUM MODIFY D_DES VARCHAR(80);"}), Dialect::of(Provider::Sqlite)),
              std::nullopt);
    for (Provider p : {Provider::Sqlite, Provider::PostgreSql})
        EXPECT_EQ(on(p, {"ALTER TABLE USUARIOS RENAME COLUMN U_SI3 TO U_SI03;"}),
                  QString("ALTER TABLE USUARIOS RENAME COLUMN U_SI3 TO U_SI03"));
}

TEST(UpgradeScript, ColumnDefinitions) {
    struct Case {
        const char* text;
        bool parsed;
        vkd::db::ColumnKind kind;
        int width;
        bool notNull;
    };
    using K = vkd::db::ColumnKind;
    // CHAR without a width means 1, but VARCHAR and NUMBER without one are refused, as are a key
    // clause and an unknown type. Scales 2 and 4 both read as Money and scale 0 as Integer. The
    // width is filled for text columns and is 0 for the other kinds.
    const Case cases[] = {
        {"A CHAR(3) NOT NULL", true, K::Char, 3, true},   {"A CHAR", true, K::Char, 1, false},
        {"A VARCHAR(80)", true, K::Varchar, 80, false},   {"A NUMBER(15, 2)", true, K::Money, 0, false},
        {"A NUMBER(12,4)", true, K::Money, 0, false},     {"A NUMERIC(3,0)", true, K::Integer, 0, false},
        {"A INTEGER", true, K::Integer, 0, false},        {"A DATE not null", true, K::Date, 0, true},
        {"A NUMBER", false, K::Integer, 0, false},        {"A VARCHAR", false, K::Varchar, 0, false},
        {"PRIMARY KEY (A)", false, K::Integer, 0, false}, {"A CLOB", false, K::Integer, 0, false},
    };
    for (const auto& c : cases) {
        const auto col = parseColumn(c.text);
        ASSERT_EQ(col.has_value(), c.parsed) << c.text;
        // For a refused line nothing more can be compared; the kind and width given in those rows
        // are fillers.
        if (!col) continue;
        EXPECT_EQ(col->name, QString("A"));
        EXPECT_EQ(col->kind, c.kind) << c.text;
        EXPECT_EQ(col->width, c.width) << c.text;
        EXPECT_EQ(col->notNull, c.notNull) << c.text;
    }
}

}  // namespace
