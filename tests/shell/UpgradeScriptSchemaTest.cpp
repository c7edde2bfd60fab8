// The upgrade script and schema/ describe the same tables: a table that the
// script creates and schema/ declares has the same columns in the same order,
// of the same kinds and widths, with the same key; a column that the script
// adds to or changes in an existing table is the column schema/ declares;
// the indexes are the same.

#include "schema/Schema.h"
#include "shell/UpgradeRewrite.h"
#include "shell/UpgradeScript.h"

#include <QHash>
#include <gtest/gtest.h>

namespace {

using namespace vkd::shell::upgrade;

struct Shape {
    std::vector<ScriptColumn> columns;
    QStringList key;
};

std::string describe(const QString& name, vkd::db::ColumnKind kind, int width, bool notNull) {
    return QStringLiteral("%1 kind %2 width %3%4")
        .arg(name)
        .arg(int(kind))
        .arg(width)
        .arg(notNull ? QStringLiteral(" not null") : QString())
        .toStdString();
}

std::string describe(const ScriptColumn& c, const QStringList& key) {
    return describe(c.name, c.kind, c.width, c.notNull || key.contains(c.name));
}

std::string describe(const vkd::schema::Column& c, const QStringList& key) {
    // Texts have their width; the other kinds have none that matters.
    const bool text = c.kind == vkd::db::ColumnKind::Char || c.kind == vkd::db::ColumnKind::Varchar;
    return describe(c.name, c.kind, text ? c.width : 0, c.notNull || key.contains(c.name));
}

const vkd::schema::Column* columnOf(const vkd::schema::Table& t, const QString& name) {
    for (const auto& c : t.columns)
        if (c.name == name) return &c;
    return nullptr;
}

TEST(UpgradeScriptSchema, TablesBothDefineAgree) {
    QHash<QString, Shape> created;
    QStringList order;
    QStringList compared;
    for (const Statement& s : splitScript(scriptLines())) {
        const Change change = readChange(s);
        const vkd::schema::Table* declared = vkd::schema::findTable(change.table);
        switch (change.action) {
        case Change::Action::CreateTable:
            created.insert(change.table, {change.columns, change.primaryKey});
            order << change.table;
            break;
        case Change::Action::AddColumn:
            if (created.contains(change.table)) {
                created[change.table].columns.push_back(change.columns.front());
                break;
            }
            [[fallthrough]];
        case Change::Action::ModifyColumn: {
            if (!declared) break;
            const ScriptColumn& c = change.columns.front();
            const auto* column = columnOf(*declared, c.name);
            ASSERT_NE(column, nullptr) << change.table.toStdString() << "." << c.name.toStdString();
            EXPECT_EQ(describe(c, declared->primaryKey), describe(*column, declared->primaryKey))
                << change.table.toStdString();
            break;
        }
        case Change::Action::RenameColumn:
            if (declared) {
                EXPECT_NE(columnOf(*declared, change.renamedTo), nullptr) << change.renamedTo.toStdString();
                EXPECT_EQ(columnOf(*declared, change.renamedFrom), nullptr) << change.renamedFrom.toStdString();
            }
            break;
        case Change::Action::CreateIndex:
        case Change::Action::Other: break;
        }
    }
    for (const QString& name : order) {
        const vkd::schema::Table* declared = vkd::schema::findTable(name);
        if (!declared) continue;
        const Shape& shape = created[name];
        std::vector<std::string> script, schema;
        for (const auto& c : shape.columns) script.push_back(describe(c, shape.key));
        for (const auto& c : declared->columns) schema.push_back(describe(c, declared->primaryKey));
        EXPECT_EQ(script, schema) << name.toStdString();
        EXPECT_EQ(shape.key, declared->primaryKey) << name.toStdString();
        compared << name;
    }
    // Those declared under schema/ by the registries.
    for (const char* table :
         {"ESTFORNE_ASSOC", "VKDBANCO_ASSOC", "VKDCONTA_ASSOC", "VKDVALORES", "VKDAGRUPACONTAS", "VKDCONTA_PREVISTO"})
        EXPECT_TRUE(compared.contains(QString::fromLatin1(table))) << table;
    // And the work table of the bank statement.
    EXPECT_TRUE(compared.contains(QStringLiteral("VKDEXTRATO_TEMP2")));
}

// An existing database gets the indexes a new one is created with: each
// index the script creates is one schema/ declares, by name and columns,
// and every index schema/ declares is in the script, but on the tables the
// ticket-office system keeps for itself.
TEST(UpgradeScriptSchema, IndexesBothDefineAgree) {
    QStringList script;
    for (const Statement& s : splitScript(scriptLines())) {
        const Change change = readChange(s);
        if (change.action != Change::Action::CreateIndex) continue;
        script << QStringLiteral("%1 ON %2 (%3)").arg(change.index, change.table, change.indexColumns.join(u','));
    }
    QStringList schema;
    for (const vkd::schema::Table& t : vkd::schema::allTables()) {
        if (t.name == QLatin1String("BILMAPAS")) continue;
        for (size_t i = 0; i < t.indexes.size(); ++i)
            schema << QStringLiteral("%1_I%2 ON %1 (%3)").arg(t.name).arg(i + 1).arg(t.indexes[i].join(u','));
    }
    script.sort();
    schema.sort();
    EXPECT_EQ(script, schema);
}

}  // namespace
