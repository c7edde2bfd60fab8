/*
 * Creates a small table before each test, through SetUp, and gives tests a short way to write and
 * check rows. insert puts the key in front of the given columns; read fetches one column back by
 * that key.
 */
#pragma once

#include "platform/db/Query.h"
#include "schema/DemoRows.h"
#include "schema/Table.h"
#include "support/TestDatabase.h"

namespace vkd::test {

// One column of each kind, created in the test's fresh database.
inline const schema::Table& sampleTable() {
    using schema::Col;
    static const schema::Table table{"TST_AMOSTRA",
                                     {Col::integer("T_ID"), Col::money("T_VAL"), Col::date("T_DAT"),
                                      Col::varchr("T_TXT", 200), Col::chr("T_COD", 10), Col::blob("T_BIN")},
                                     {"T_ID"}};
    return table;
}

class SampleDbTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so this check
        // keeps CREATE TABLE from running without a usable database.
        if (IsSkipped() || HasFatalFailure()) return;
        exec(schema::createTableSql(sampleTable(), db().dialect()));
    }

    void insert(int id, schema::Row values, db::Connection* on = nullptr) {
        // The key is added here, so callers leave T_ID out of values.
        values.insert(values.begin(), {QStringLiteral("T_ID"), id});
        schema::insertRow(on ? *on : db(), QStringLiteral("TST_AMOSTRA"), values);
    }

    // The row's column, read through a query of its own.
    db::Field read(int id, const QString& column) {
        query_.setSql(QStringLiteral("SELECT %1 FROM TST_AMOSTRA WHERE T_ID = :ID").arg(column));
        query_.bind("ID", id);
        query_.open();
        EXPECT_FALSE(query_.eof()) << "no row " << id;
        return query_.fieldByName(column);
    }

private:
    db::Query query_;
};

}  // namespace vkd::test
