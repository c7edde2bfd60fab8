/*
 * Checks how the records of an open query become report rows, keyed by column name and holding
 * typed values, against movements stored in VKDCAIXA. SetUp inserts two movements that share a
 * document number; the tests select different column lists, either through the rows helper or by
 * building a RowLayout and walking the cursor themselves. The money and date names passed in
 * decide which kind of value a column becomes, and a column in neither list becomes text. The
 * queries sort by M_BAN, so index 0 is bank 001 and index 1 is bank 002.
 */
#include "platform/db/Query.h"
#include "reports/QueryRows.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <gtest/gtest.h>

using vkd::Money;
using vkd::report::Row;

namespace {

class QueryRowsDbTest : public vkd::test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skip raised in the base SetUp does not leave this function by itself; without the
        // return the inserts would still run.
        if (IsSkipped()) return;
        // One document number under two banks, the second without a clearing date.
        const struct {
            const char* bank;
            const char* description;
            const char* value;
            QDate cleared;
        } movements[] = {{"001", "PAGTO NF 123   ", "1234.5678", QDate(2024, 6, 15)},
                         {"002", "TARIFA", "-0.0100", QDate()}};
        for (const auto& m : movements) {
            vkd::schema::Row row{{"M_EMP", "001"},
                                 {"M_DAT", QDate(2024, 6, 14)},
                                 {"M_BAN", m.bank},
                                 {"M_CON", "0101"},
                                 {"M_DOC", "NF123"},
                                 {"M_DES", m.description},
                                 {"M_VAL", Money::parseOrThrow(QString::fromLatin1(m.value))},
                                 {"M_PAR", 1}};
            // Bank 002 gets no M_DAT2 entry at all, so the insert leaves that column to the table,
            // and the first test reads it back as a null date.
            if (m.cleared.isValid()) row.push_back({"M_DAT2", m.cleared});
            vkd::schema::insertRow(db(), "VKDCAIXA", row);
        }
    }

    std::vector<Row> rows(const QString& columns, const QStringList& money, const QStringList& dates) {
        vkd::db::Query q;
        q.add(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM VKDCAIXA ORDER BY M_BAN"));
        q.open();
        return vkd::reports::reportRows(q, money, dates);
    }
};

// Amounts and dates are named in any case; a column named twice keeps the
// later one; texts lose their trailing blanks; a missing date is null.
TEST_F(QueryRowsDbTest, EveryColumnBecomesItsKindOfValue) {
    const std::vector<Row> got = rows(QStringLiteral("M_BAN, M_DOC, M_DES AS M_DOC, M_VAL, M_DAT, M_DAT2, M_DES"),
                                      {QStringLiteral("m_val")}, {QStringLiteral("M_dat"), QStringLiteral("M_DAT2")});
    ASSERT_EQ(got.size(), 2u);
    const Row& first = got[0];
    // Seven columns are selected, but M_DOC occurs twice, once as the alias of M_DES, so six keys
    // remain.
    EXPECT_EQ(first.size(), 6);
    EXPECT_EQ(first.value(QStringLiteral("M_BAN")).toString(), QStringLiteral("001"));
    // The real M_DOC holds NF123; the aliased description comes later in the select and replaces
    // it, without its three trailing blanks.
    EXPECT_EQ(first.value(QStringLiteral("M_DOC")).toString(), QStringLiteral("PAGTO NF 123"));
    EXPECT_EQ(first.value(QStringLiteral("M_DES")).toString(), QStringLiteral("PAGTO NF 123"));
    ASSERT_TRUE(vkd::report::isMoney(first.value(QStringLiteral("M_VAL"))));
    EXPECT_EQ(first.value(QStringLiteral("M_VAL")).value<Money>(), Money::parseOrThrow(QStringLiteral("1234.5678")));
    EXPECT_EQ(first.value(QStringLiteral("M_DAT")), QVariant(QDate(2024, 6, 14)));
    EXPECT_EQ(first.value(QStringLiteral("M_DAT2")), QVariant(QDate(2024, 6, 15)));
    const Row& second = got[1];
    EXPECT_EQ(second.value(QStringLiteral("M_DOC")).toString(), QStringLiteral("TARIFA"));
    EXPECT_EQ(second.value(QStringLiteral("M_VAL")).value<Money>(), Money::parseOrThrow(QStringLiteral("-0.01")));
    // The key has to exist even though the date is null: value() alone gives an invalid QVariant
    // both for a null column and for one that is not in the row.
    EXPECT_TRUE(second.contains(QStringLiteral("M_DAT2")));
    EXPECT_FALSE(second.value(QStringLiteral("M_DAT2")).isValid());
}

// A column named in no list is its text, dates and amounts included.
TEST_F(QueryRowsDbTest, UnnamedColumnsAreTexts) {
    const std::vector<Row> got = rows(QStringLiteral("M_VAL, M_DAT"), {}, {});
    ASSERT_EQ(got.size(), 2u);
    // The stored type is compared, because toString() would also turn a date held as a QDate into
    // text and hide the difference.
    EXPECT_EQ(got[0].value(QStringLiteral("M_VAL")).metaType(), QMetaType::fromType<QString>());
    EXPECT_EQ(got[0].value(QStringLiteral("M_DAT")).metaType(), QMetaType::fromType<QString>());
}

// A column read for an added one alone stays out of the rows, whatever its
// case; the added value takes its place in the names' order.
TEST_F(QueryRowsDbTest, OmittedColumnsStayOutOfTheRows) {
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT M_BAN, M_VAL, M_DOC FROM VKDCAIXA ORDER BY M_BAN"));
    q.open();
    // M_VAL is named both as money and, in lower case, as omitted; the omission wins. One layout
    // serves both records.
    const vkd::reports::RowLayout layout(q, {QStringLiteral("M_VAL")}, {}, {QStringLiteral("M_CAPTION")},
                                         {QStringLiteral("m_val")});
    std::vector<Row> got;
    // The caption is built from the current record, so row() has to run before next() moves the
    // cursor.
    for (; !q.eof(); q.next())
        got.push_back(layout.row(q, {q.fieldByName(QStringLiteral("M_BAN")).asString() + QStringLiteral(" *")}));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].keys(), QStringList({QStringLiteral("M_BAN"), QStringLiteral("M_CAPTION"), QStringLiteral("M_DOC")}));
    EXPECT_EQ(got[0].value(QStringLiteral("M_CAPTION")).toString(), QStringLiteral("001 *"));
    EXPECT_EQ(got[1].value(QStringLiteral("M_CAPTION")).toString(), QStringLiteral("002 *"));
    EXPECT_FALSE(got[1].contains(QStringLiteral("M_VAL")));
}
}  // namespace
