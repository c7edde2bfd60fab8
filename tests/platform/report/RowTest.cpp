/*
 * Checks that Row behaves like the QVariantMap with the same names and values. The first test
 * makes the same change to a Row and to a map and passes both to expectSame(), which compares
 * everything that can be read from them. The other two use expectSame() against maps written out
 * by hand, for rows that share one list of names and for a name given twice.
 */
#include "platform/report/Value.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace vkd::report;
using vkd::Money;

namespace {

// A row and the map the reports used before, after the same changes, read
// the same: names in order, values, look-ups, missing names.
void expectSame(const Row& row, const QVariantMap& map) {
    EXPECT_EQ(row.keys(), map.keys());
    EXPECT_EQ(row.values(), map.values());
    EXPECT_EQ(row.size(), map.size());
    EXPECT_EQ(row.isEmpty(), map.isEmpty());
    // Walks the map rather than the row, so a name the row lost is noticed; the size check above
    // covers names it has too many.
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        EXPECT_TRUE(row.contains(it.key())) << it.key().toStdString();
        EXPECT_EQ(row.value(it.key()), it.value()) << it.key().toStdString();
        const auto found = row.constFind(it.key());
        // Must stop here on a missing name, since the iterator is read on the next lines. The
        // assertion leaves this helper only, and the calling test goes on.
        ASSERT_NE(found, row.constEnd());
        EXPECT_EQ(found.key(), it.key());
        EXPECT_EQ(*found, it.value());
    }
    EXPECT_FALSE(row.contains(QStringLiteral("NOT_THERE")));
    EXPECT_EQ(row.constFind(QStringLiteral("NOT_THERE")), row.constEnd());
    // A missing name gives an invalid QVariant, or the caller's default when one is passed.
    EXPECT_FALSE(row.value(QStringLiteral("NOT_THERE")).isValid());
    EXPECT_EQ(row.value(QStringLiteral("NOT_THERE"), 7), QVariant(7));
    EXPECT_EQ(row.toMap(), map);
}

}  // namespace

TEST(ReportRow, ReadsAsTheMapOfItsColumns) {
    // The names sort by character code, so capitals come before small letters: D_DOC, D_FOR,
    // D_VEN, NET, d_low.
    const QVariantMap base{{QStringLiteral("D_FOR"), QStringLiteral("F-0001")},
                           {QStringLiteral("D_DOC"), QStringLiteral("NF 10")},
                           {QStringLiteral("NET"), moneyValue(Money::fromUnits(1234500))},
                           {QStringLiteral("D_VEN"), QDate(2024, 3, 1)},
                           {QStringLiteral("d_low"), QStringLiteral("after the capitals")}};
    struct Case {
        const char* what;
        std::function<void(Row&)> row;
        std::function<void(QVariantMap&)> map;
    };
    // The changes below capture these names by reference, so they must outlive the cases. FORNEC
    // is not in the base and sorts between D_VEN and NET, which makes it an insertion in the
    // middle; the other two are already there.
    const QString fornec = QStringLiteral("FORNEC"), net = QStringLiteral("NET"), doc = QStringLiteral("D_DOC");
    const Case cases[] = {
        {"as read", [](Row&) {}, [](QVariantMap&) {}},
        {"a new column", [&](Row& r) { r.insert(fornec, QStringLiteral("ACME")); },
         [&](QVariantMap& m) { m.insert(fornec, QStringLiteral("ACME")); }},
        {"a column replaced", [&](Row& r) { r.insert(net, 5); }, [&](QVariantMap& m) { m.insert(net, 5); }},
        {"set through []", [&](Row& r) { r[doc] = QStringLiteral("NF 11"); r[fornec] = 1; },
         [&](QVariantMap& m) { m[doc] = QStringLiteral("NF 11"); m[fornec] = 1; }},
        {"a column removed", [&](Row& r) { EXPECT_EQ(r.remove(doc), 1); EXPECT_EQ(r.remove(doc), 0); },
         [&](QVariantMap& m) { m.remove(doc); }},
        {"a column taken", [&](Row& r) { EXPECT_EQ(r.take(net), base.value(net)); },
         [&](QVariantMap& m) { m.take(net); }},
        {"changed through an iterator", [&](Row& r) { r.find(doc).value() = 3; },
         [&](QVariantMap& m) { m.find(doc).value() = 3; }},
        {"cleared", [](Row& r) { r.clear(); }, [](QVariantMap& m) { m.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both start afresh from the base, so no case sees the changes of the one before.
        Row row(base);
        QVariantMap map(base);
        c.row(row);
        c.map(map);
        expectSame(row, map);
    }
}

// The rows of one result share their names: changing one leaves the others
// as they were.
TEST(ReportRow, RowsSharingNamesChangeAlone) {
    const Row first{{QStringLiteral("A"), 1}, {QStringLiteral("B"), 2}};
    // Borrows the name list of the first row: the empty deleter means nothing is freed here, so
    // first must outlive this row. The values follow the order of the names, 3 for A and 4 for B.
    Row second(std::shared_ptr<const RowNames>(first.names(), [](const RowNames*) {}), {QVariant(3), QVariant(4)});
    Row copy = second;
    // AA falls between A and B, so the copy's values shift as well as its names. Were the shared
    // list changed in place, the other two rows would gain a name without a value.
    copy.insert(QStringLiteral("AA"), 9);
    copy[QStringLiteral("B")] = 5;
    expectSame(first, {{QStringLiteral("A"), 1}, {QStringLiteral("B"), 2}});
    expectSame(second, {{QStringLiteral("A"), 3}, {QStringLiteral("B"), 4}});
    expectSame(copy, {{QStringLiteral("A"), 3}, {QStringLiteral("AA"), 9}, {QStringLiteral("B"), 5}});
    // Equality goes by names and values, not by the order in which they were given.
    EXPECT_EQ(second, Row({{QStringLiteral("B"), 4}, {QStringLiteral("A"), 3}}));
    EXPECT_FALSE(second == copy);
}

TEST(ReportRow, ANameGivenTwiceKeepsItsLastValue) {
    const Row row{{QStringLiteral("A"), 1}, {QStringLiteral("A"), 2}};
    expectSame(row, {{QStringLiteral("A"), 2}});
}
