// The built-in upgrade script run on a database shaped like an old one: the
// module's newer tables missing, the tables it changes without the columns it
// adds, the rights column under its old name, none of the indexes it makes
// and, where the server can change a column's type, the descriptions narrower.

#include "platform/core/Money.h"
#include "platform/db/Query.h"
#include "schema/Schema.h"
#include "shell/UpgradeIndexes.h"
#include "shell/UpgradeRewrite.h"
#include "shell/UpgradeRun.h"
#include "shell/UpgradeScript.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <map>

namespace {

using namespace vkd::shell::upgrade;
using vkd::db::ColumnKind;
using vkd::db::Provider;
using vkd::schema::Row;

// What the script does, sorted by table; the tests build the old database from it and take some
// expected counts from it. Tables the script creates are kept apart from those it only changes,
// because the first are dropped and the second are rebuilt in their old shape.
struct ScriptTables {
    QStringList created;
    QHash<QString, std::vector<ScriptColumn>> createdColumns;  // with their additions
    QHash<QString, QSet<QString>> added;                       // to tables the script does not create
    // The old name comes first, then the new one. There is one pair for each table, so a second
    // rename in the same table would replace the first.
    QHash<QString, QPair<QString, QString>> renamed;
    QStringList changed;  // tables the script does not create, in order
    std::vector<Change> indexes;
};

ScriptTables readScript() {
    ScriptTables t;
    for (const Statement& s : splitScript(scriptLines())) {
        const Change c = readChange(s);
        if (c.action == Change::Action::CreateIndex) {
            t.indexes.push_back(c);
            continue;
        }
        if (c.action == Change::Action::CreateTable) {
            t.created << c.table;
            t.createdColumns[c.table] = c.columns;
            continue;
        }
        if (c.action == Change::Action::Other) continue;
        // A column added to a table the script itself created belongs to that table's final shape,
        // so it joins createdColumns. This works because the table is already in created, so its
        // CREATE TABLE must come earlier in the script.
        if (t.created.contains(c.table)) {
            if (c.action == Change::Action::AddColumn) t.createdColumns[c.table].push_back(c.columns.front());
            continue;
        }
        // Any other change marks the table, so one touched only by a type change is rebuilt too;
        // its old width comes from kOldWidths.
        if (!t.changed.contains(c.table)) t.changed << c.table;
        if (c.action == Change::Action::AddColumn) t.added[c.table].insert(c.columns.front().name);
        if (c.action == Change::Action::RenameColumn) t.renamed[c.table] = {c.renamedFrom, c.renamedTo};
    }
    return t;
}

// What the columns whose type the script changes held before.
const QHash<QString, int> kOldWidths{{"D_DES", 40}, {"C_DE", 30}};

// Declared ahead because fullValue uses it before its definition.
vkd::Money money(const char* text);

// A value of the column's kind as wide as the column.
vkd::db::Value fullValue(ColumnKind kind, int width, QChar fill) {
    switch (kind) {
    case ColumnKind::Char:
    // Fills the column to its last character, so on a server that enforces widths the insert fails
    // if the table was made too narrow.
    case ColumnKind::Varchar: return QString(width, fill);
    case ColumnKind::Money: return money("98765.43");
    case ColumnKind::Integer: return 7;
    case ColumnKind::Date: return QDate(2024, 2, 29);
    case ColumnKind::Blob: return QByteArray("\x01\x02", 2);
    }
    return QString();
}

vkd::Money money(const char* text) { return vkd::Money::parseOrThrow(QString::fromLatin1(text)); }

// SetUp works out the old tables from the script and puts rows in them that use old columns only,
// so the script's updates have something to fill. Each run gets a new UpgradeRun on the same
// database, so its counts cover that run alone while the tables keep what earlier runs did.
class UpgradeRunTest : public vkd::test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // makeOld takes its lists from script, so the reading comes first; the rows come last,
        // because makeOld drops the tables they go into.
        script = readScript();
        makeOld();
        using vkd::schema::insertRow;
        insertRow(db(), "CTBEMPR2", {{"E_CO", "001"}, {"E_NO", "VIACAO MODELO"}});
        insertRow(db(), "CTBPARA2", {{"C_COD", "001"}, {"G_ALR", "1"}});
        insertRow(db(), "VKDCONTA", {{"C_EM", "001"}, {"C_CO", "0301"}, {"C_DE", "COMBUSTIVEIS"}, {"C_TIPO", "D"}});
        insertRow(db(), "VKDBANCO", {{"B_EM", "001"}, {"B_CO", "237"}, {"B_DE", "BANCO DO VALE"}});
        insertRow(db(), "VKDHISTO", {{"H_CO", "01"}, {"H_DE", "NOTA FISCAL"}});
        insertRow(db(), "ESTFORNE", {{"F_CO", "A-0001"}, {"F_NO", "POSTO CENTRAL"}});
        // U_SI3 is the name the rights column had before the script's rename; after the run the
        // value 1101 is looked for under U_SI03.
        insertRow(db(), "USUARIOS", {{"U_COD", "GERENTE"}, {"U_NOM", "GERENTE"}, {"U_SI3", "1101"}});
        insertRow(db(), "VKDDOCUM", {{"D_EMP", "001"}, {"D_FOR", "A-0001"}, {"D_DOC", "NF 1"}, {"D_PAR", 1}});
    }

    // On SQLite the script's type changes count as not applicable, so there the old tables keep
    // the present widths and the expected counts differ.
    bool changesTypes() const { return db().provider() != Provider::Sqlite; }

    void makeOld() {
        const vkd::db::Dialect& d = db().dialect();
        // A fresh database holds only the tables schema/ declares.
        for (const QString& t : script.created)
            if (vkd::schema::findTable(t)) exec(d.dropTableIfExists(t));
        // Works backwards from the present definition: added columns are left out, the renamed one
        // gets its old name, and the table is dropped and made again. Columns the script does not
        // touch stay as schema/ declares them.
        for (const QString& name : script.changed) {
            const vkd::schema::Table* current = vkd::schema::findTable(name);
            ASSERT_NE(current, nullptr) << name.toStdString();
            // The primary key is taken over unchanged, so this works only while no added or
            // renamed column belongs to it.
            vkd::schema::Table old{name, {}, current->primaryKey};
            // c is a copy, so the old name and width given to it do not reach the shared
            // definition.
            for (vkd::schema::Column c : current->columns) {
                if (script.added.value(name).contains(c.name)) continue;
                if (script.renamed.contains(name) && script.renamed[name].second == c.name)
                    c.name = script.renamed[name].first;
                // The width is looked up by column name alone, so a column of that name in any
                // changed table gets the old width.
                if (changesTypes() && kOldWidths.contains(c.name)) c.width = kOldWidths[c.name];
                old.columns.push_back(c);
            }
            exec(d.dropTableIfExists(name));
            exec(vkd::schema::createTableSql(old, d));
        }
        // Dropping a table takes its indexes along. This reaches the ones on tables not rebuilt
        // above, and IF EXISTS passes over those already gone.
        for (const Change& index : script.indexes) exec("DROP INDEX IF EXISTS " + index.index);
    }

    // The columns of each index the table has, in the server's order.
    std::vector<QStringList> indexesOf(const QString& table) {
        // Only the list of indexes is sorted, so two readings can be compared; the order of
        // columns inside each index is part of what it is and stays.
        std::vector<QStringList> out = tableIndexes(db(), table);
        std::sort(out.begin(), out.end());
        return out;
    }

    // The former UpgradeRun is destroyed here, so a reference returned by an earlier call must not
    // be used after the next one.
    UpgradeRun& runOnce() {
        run = std::make_unique<UpgradeRun>(db());
        run->run(scriptLines());
        return *run;
    }

    // ran, in place, failed, not applicable
    std::array<int, 4> counts(StatementKind kind) const {
        const Counts& c = run->counts(kind);
        return {c.done, c.alreadyThere, c.failed, c.notApplicable};
    }
    QStringList failures() const {
        // Statements that are not applicable are occurrences too, so the failed ones are picked
        // out by their outcome.
        QStringList out;
        for (const auto& o : run->occurrences())
            if (o.outcome == Outcome::Failed) out << o.statement + " -> " + o.message;
        return out;
    }

    ScriptTables script;
    std::unique_ptr<UpgradeRun> run;
};

// Two runs on one database: the first has to make every change, the second has to find the
// structure in place and run the updates again without undoing what a user set in between.
TEST_F(UpgradeRunTest, FirstRunMakesEverythingSecondFindsItInPlaceAndKeepsUsersValues) {
    const int typeChanges = 2;
    // These totals describe the script, so a statement added to it means new numbers here; the
    // number of indexes is taken from the script as read.
    const int changes = 64;
    // The type changes are among the 64. On SQLite 62 changes run and 2 are not applicable;
    // elsewhere all 64 run. In the second run 62 are in place, and the 2 type changes run again or
    // are again not applicable.
    const int notApplicable = changesTypes() ? 0 : typeChanges;
    runOnce();
    EXPECT_EQ(failures(), QStringList());
    EXPECT_EQ(counts(StatementKind::CreateTable), (std::array<int, 4>{24, 0, 0, 0}));
    const int indexes = int(script.indexes.size());
    EXPECT_EQ(counts(StatementKind::CreateIndex), (std::array<int, 4>{indexes, 0, 0, 0}));
    // Keeps each table's indexes as the first run left them, to be compared after the second; a
    // table with several indexes is simply read again.
    std::map<QString, std::vector<QStringList>> indexed;
    for (const Change& index : script.indexes) {
        indexed[index.table] = indexesOf(index.table);
        EXPECT_TRUE(servedBy(indexed[index.table], index.indexColumns)) << index.index.toStdString();
    }
    EXPECT_EQ(counts(StatementKind::AlterTable), (std::array<int, 4>{changes - notApplicable, 0, 0, notApplicable}));
    EXPECT_EQ(counts(StatementKind::Update), (std::array<int, 4>{44, 0, 0, 0}));
    // Statements that went well leave no occurrence, so the list holds the two type changes on
    // SQLite and is empty elsewhere.
    EXPECT_EQ(int(run->occurrences().size()), notApplicable);
    // The VERSAO row is never written.
    EXPECT_EQ(countRows("VERSAO"), 0);

    // The old rows got their defaults and copies.
    const std::pair<const char*, const char*> filled[] = {
        {"SELECT C_BALANCO FROM VKDCONTA", "D"},     {"SELECT C_COD2 FROM VKDCONTA", "0301"},
        {"SELECT C_RELAT_DESP FROM VKDCONTA", "0"},  {"SELECT C_SIN_ANA FROM VKDCONTA", "A"},
        {"SELECT C_SEQ FROM VKDCONTA", "0"},         {"SELECT B_SEQ FROM VKDBANCO", "237"},
        {"SELECT B_FLUXO FROM VKDBANCO", "N"},       {"SELECT H_FOR FROM VKDHISTO", "3"},
        {"SELECT MASK_FOR FROM CTBPARA2", "A-9999"}, {"SELECT MASK_CT_CONT2 FROM CTBPARA2", "9.9.99.99.9999"},
        {"SELECT E_ATIVA2 FROM CTBEMPR2", "S"},      {"SELECT F_QUE_01 FROM ESTFORNE", "1"},
        {"SELECT F_QUE_10 FROM ESTFORNE", "2"},      {"SELECT F_SPED FROM ESTFORNE", "S"},
        {"SELECT U_SI03 FROM USUARIOS", "1101"},     {"SELECT D_CTB FROM VKDDOCUM", "0"},
    };
    // 0301, 237 and 1101 are what SetUp put in C_CO, B_CO and U_SI3, so finding them in the new
    // columns shows that old values were carried over.
    for (const auto& [sql, value] : filled) EXPECT_EQ(readText(sql), value) << sql;
    // These two checks ask only that no row is left with a null, whatever value it got.
    EXPECT_EQ(countRows("ESTFORNE", "F_QUE_OBS1 IS NULL"), 0);
    EXPECT_EQ(countRows("VKDDOCUM", "D_ANTECIPACAO IS NULL"), 0);

    // Both values differ from the 0 that the first run filled in, so an update that ignored what
    // is already there would put the 0 back and be noticed at the end of the test.
    exec("UPDATE VKDCONTA SET C_RELAT_DESP = '1', C_SEQ = 12");
    runOnce();
    EXPECT_EQ(failures(), QStringList());
    EXPECT_EQ(counts(StatementKind::CreateTable), (std::array<int, 4>{0, 24, 0, 0}));
    // A type change runs again where the server makes it; every addition and
    // the rename are in place.
    EXPECT_EQ(counts(StatementKind::AlterTable),
              (std::array<int, 4>{typeChanges - notApplicable, changes - typeChanges, 0, notApplicable}));
    // Updates are counted as run in the second pass too, not as in place, so the values set above
    // have to survive all 44 of them.
    EXPECT_EQ(counts(StatementKind::Update), (std::array<int, 4>{44, 0, 0, 0}));
    // Every index in place, none made twice.
    EXPECT_EQ(counts(StatementKind::CreateIndex), (std::array<int, 4>{0, indexes, 0, 0}));
    for (const auto& [table, before] : indexed) EXPECT_EQ(indexesOf(table), before) << table.toStdString();
    EXPECT_EQ(readText("SELECT C_RELAT_DESP FROM VKDCONTA"), "1");
    EXPECT_EQ(readText("SELECT C_SEQ FROM VKDCONTA"), "12");
}

TEST_F(UpgradeRunTest, TheProgramsRowsFitTheCreatedAndChangedTables) {
    runOnce();
    ASSERT_EQ(failures(), QStringList());
    QStringList tables = script.created;
    tables.removeAll("VERSAO");  // never written
    tables << script.changed;
    for (const QString& name : tables) {
        Row row;
        // A table that schema/ declares is filled by that declaration, so a column the script
        // forgot makes the insert fail. For the others the script's own columns are the only
        // description there is.
        if (const vkd::schema::Table* declared = vkd::schema::findTable(name)) {
            for (const auto& c : declared->columns) row.push_back({c.name, fullValue(c.kind, c.width, u'Z')});
        } else {
            for (const auto& c : script.createdColumns[name]) row.push_back({c.name, fullValue(c.kind, c.width, u'Z')});
        }
        EXPECT_NO_THROW(vkd::schema::insertRow(db(), name, row)) << name.toStdString();
    }
    // The daily summary's fifteen values, as it writes them.
    vkd::schema::insertRow(db(), "MAPAS_TEMP",
                           {{"TT_EMP", "001"},
                            {"TT_DAT", QDate(2015, 2, 1)},
                            {"TT_SEQ", 0},
                            {"TT_TIP", "E"},
                            {"TT_SER", "01"},
                            {"TT_INI", 1},
                            {"TT_FIM", 86},
                            {"TT_VLR", money("215.00")},
                            {"TT_CTA", ""},
                            {"TT_CFOP", "5357"},
                            {"TT_BASE", money("21.50")},
                            {"TT_ALIQ", vkd::Money::fromWhole(18)},
                            {"TT_ICMS", money("3.87")},
                            {"TT_ISEN", vkd::Money()},
                            {"TT_OUTR", money("193.50")}});
    vkd::db::Query q(db());
    // The loop above may have left a row of filler values in this table as well, so the query asks
    // for the company of the row just written.
    q.setSql("SELECT TT_ICMS, TT_ALIQ FROM MAPAS_TEMP WHERE TT_EMP = '001'");
    q.open();
    ASSERT_FALSE(q.eof());
    // The amounts belong together: 18 per cent of 21.50 is 3.87, and 21.50 plus 193.50 is 215.00.
    // Reading them back as Money shows that the cents are kept exactly.
    EXPECT_EQ(q.fieldByName("TT_ICMS").asMoney(), money("3.87"));
    EXPECT_EQ(q.fieldByName("TT_ALIQ").asMoney(), vkd::Money::fromWhole(18));
}

// The suite's own databases may hold indexes of their own: one of the same
// columns under another name serves already (none made beside it), and one
// of the same name on other columns is the server's "already there"; the
// run fails on neither.
TEST_F(UpgradeRunTest, AnIndexOfTheSameColumnsOrOfTheSameNameIsLeftAsItIs) {
    exec("CREATE INDEX DOCUM_VENCIMENTO ON VKDDOCUM (D_EMP, D_VEN, D_FOR)");
    exec("CREATE INDEX VKDCAIXA_I1 ON VKDCAIXA (M_EMP, M_DOC)");
    runOnce();
    EXPECT_EQ(failures(), QStringList());
    const int indexes = int(script.indexes.size());
    // Both indexes made above count as in place, one for its columns and the other for its name,
    // so two fewer are made.
    EXPECT_EQ(counts(StatementKind::CreateIndex), (std::array<int, 4>{indexes - 2, 2, 0, 0}));
    // D_EMP, D_VEN, D_FOR is listed once; an index made beside DOCUM_VENCIMENTO would add a fourth
    // entry.
    EXPECT_EQ(indexesOf("VKDDOCUM"),
              (std::vector<QStringList>{{"D_EMP", "D_FOR", "D_DOC", "D_PAR"}, {"D_EMP", "D_PAG"}, {"D_EMP", "D_VEN", "D_FOR"}}));
    // VKDCAIXA_I1 still has the two columns given above; the run does not replace it with the
    // script's version.
    EXPECT_EQ(indexesOf("VKDCAIXA"),
              (std::vector<QStringList>{{"M_EMP", "M_DAT", "M_BAN", "M_CON", "M_DOC", "M_PAR"}, {"M_EMP", "M_DOC"}}));
}

TEST_F(UpgradeRunTest, AStatementRefusedForAnotherReasonIsListedWithItsMessage) {
    // The table goes after SetUp has built it, so the statements on it fail for a cause other than
    // the change being there already.
    exec(db().dialect().dropTableIfExists("VKDHISTO"));
    runOnce();
    // Three additions and their three updates find no table.
    EXPECT_EQ(run->counts(StatementKind::AlterTable).failed, 3);
    EXPECT_EQ(run->counts(StatementKind::Update).failed, 3);
    // A missing table must not pass for a change already made, or the failure would go unnoticed.
    EXPECT_EQ(run->counts(StatementKind::AlterTable).alreadyThere, 0);
    const QStringList listed = failures();
    // Three additions and three updates make six, so no statement on another table failed.
    ASSERT_EQ(listed.size(), 6);
    for (const QString& f : listed) {
        EXPECT_TRUE(f.contains("VKDHISTO")) << f.toStdString();
        EXPECT_TRUE(f.contains("vkdhisto", Qt::CaseInsensitive)) << f.toStdString();
        // failures puts an arrow between statement and message, so a text that ends right after it
        // would have no message.
        EXPECT_FALSE(f.endsWith("-> ")) << f.toStdString();
    }
    // The rest ran all the same.
    EXPECT_EQ(run->counts(StatementKind::CreateTable).done, 24);
    // The 44 updates less the three on VKDHISTO.
    EXPECT_EQ(run->counts(StatementKind::Update).done, 41);
}

}  // namespace
