// The net value of an instalment and the typeable line's text.

#include "ledger/DocumentRow.h"

#include <gtest/gtest.h>

using vkd::Money;
using namespace vkd::ledger;

namespace {

Money m(const char* text) { return Money::parseOrThrow(QString::fromLatin1(text)); }

// What a server gives back of a text bound without its trailing blanks.
QString withoutTrailingBlanks(QString s) {
    while (s.endsWith(' ')) s.chop(1);
    return s;
}

TEST(NetValue, ValuePlusAdditionsLessDiscountsAndAdvances) {
    EXPECT_EQ(netValue(m("100.00"), m("15.50"), m("3.00"), m("50.00")), m("62.50"));
    EXPECT_EQ(netValue(m("0.10"), m("0.20"), m("0.30"), Money()), m("0.00"));  // exact, no float residue
    DocumentRow row;
    row.value = m("845.30");
    row.additions = m("12.50");
    row.discounts = m("3.00");
    EXPECT_EQ(row.net(), m("854.80"));
}

TEST(SupplierLabel, TheDescriptionStandsForTheDescribedSupplierOnly) {
    struct Case {
        const char *supplier, *name, *description, *shown;
    } cases[] = {
        {"F-0003", "DIVERSOS", "PREFEITURA DE SANTOS", "PREFEITURA DE SANTOS"},
        {"F-0003", "DIVERSOS", "", "DIVERSOS"},
        {"F-0003", "DIVERSOS", "   ", "DIVERSOS"},
        {"A-0001", "AUTO PECAS", "PREFEITURA DE SANTOS", "AUTO PECAS"},
        {"F-0030", "OUTRO", "DESCRITO", "OUTRO"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(supplierLabel(c.supplier, c.name, c.description), QString::fromLatin1(c.shown)) << c.supplier;
}

TEST(BarLine, FiveFieldsAtTheirPositions) {
    const std::array<QString, 5> typed{"23790.12345", "67890.123456", "78901.234567", "5", "96870000012345"};
    const QString line = bar_line::join(typed);
    EXPECT_EQ(line, "23790.12345 67890.123456 78901.234567 5 96870000012345");
    EXPECT_EQ(line.size(), bar_line::kLength);
    EXPECT_EQ(bar_line::split(line), typed);

    // Nothing typed: the masks' blanks and dots, 54 characters.
    const std::array<QString, 5> empty{"     .     ", "     .      ", "     .      ", " ", QString(14, ' ')};
    const QString blank = bar_line::join(empty);
    EXPECT_EQ(blank.size(), 54);
    EXPECT_EQ(blank.count('.'), 3);
    EXPECT_EQ(blank.trimmed(), QString(".") + QString(11, ' ') + "." + QString(12, ' ') + ".");

    // Short fields are padded, long ones cut; a stored line without its
    // trailing blanks (servers drop them) reads back the same.
    const std::array<QString, 5> ragged{"123", "4", "", "", "123456789012345678"};
    EXPECT_EQ(bar_line::join(ragged).size(), 54);
    const auto back = bar_line::split(withoutTrailingBlanks(bar_line::join(ragged)));
    EXPECT_EQ(back[0], "123        ");
    EXPECT_EQ(back[4], "12345678901234");
    EXPECT_EQ(bar_line::split(withoutTrailingBlanks(blank)), empty);
}

}  // namespace
