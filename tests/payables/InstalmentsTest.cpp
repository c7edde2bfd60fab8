// The instalment rules: base dates, due dates, the split of an amount and
// the grid's money cells.

#include "payables/Instalments.h"

#include <gtest/gtest.h>

using vkd::Money;
using namespace vkd::payables;

namespace {

// Throws on a malformed literal, whereas the date helper below returns an invalid date.
Money m(const char* text) { return Money::parseOrThrow(QString::fromLatin1(text)); }
QDate d(const char* text) { return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd/MM/yyyy")); }

// Turns dates into text so that a failed comparison prints readable lists. An invalid date would
// show as an empty string.
QStringList texts(const std::vector<QDate>& dates) {
    QStringList out;
    for (const QDate& date : dates) out << date.toString(QStringLiteral("dd/MM/yyyy"));
    return out;
}

TEST(BaseDate, EachRuleFromTheEmissionDate) {
    // The fortnight starts on the 1st and the 16th: up to the 15th the base is the 16th, from the
    // 16th on it is the 1st of the next month. The week rule takes the Monday on or after the
    // emission, the month rule always the 1st of the following month.
    struct Case {
        const char* emission;
        BaseRule rule;
        const char* base;
    };
    const Case cases[] = {
        {"10/05/2024", BaseRule::Emission, "10/05/2024"},
        {"10/05/2024", BaseRule::NextMonth, "01/06/2024"},
        {"31/12/2024", BaseRule::NextMonth, "01/01/2025"},
        {"10/05/2024", BaseRule::NextFortnight, "16/05/2024"},
        {"15/05/2024", BaseRule::NextFortnight, "16/05/2024"},
        {"16/05/2024", BaseRule::NextFortnight, "01/06/2024"},
        {"20/12/2024", BaseRule::NextFortnight, "01/01/2025"},
        {"06/05/2024", BaseRule::NextWeek, "06/05/2024"},  // a Monday stays
        {"07/05/2024", BaseRule::NextWeek, "13/05/2024"},
        {"12/05/2024", BaseRule::NextWeek, "13/05/2024"},  // a Sunday
    };
    // The rule is printed as a number to tell apart cases that share an emission date.
    for (const Case& c : cases)
        EXPECT_EQ(baseDate(d(c.emission), c.rule), d(c.base)) << c.emission << " rule " << int(c.rule);
}

TEST(DueDates, TermsAndRules) {
    // The first instalment already lies one term after the base: 10/05 gives base 16/05, then 30
    // days lead to 15/06 and 30 more to 15/07. With a count of zero, or zero days for a fixed day,
    // no dates come back.
    struct Case {
        const char* emission;
        BaseRule rule;
        Term term;
        int count;
        int days;
        QStringList due;
    };
    // For a fixed day each date is a month after the one before it, not after the emission. So
    // 31/01 is cut to 29/02 and goes on as 29/03 instead of returning to the 31st.
    const Case cases[] = {
        {"10/05/2024", BaseRule::NextFortnight, Term::Days, 2, 30, {"15/06/2024", "15/07/2024"}},
        {"20/05/2024", BaseRule::NextFortnight, Term::Days, 2, 30, {"01/07/2024", "31/07/2024"}},
        {"10/05/2024", BaseRule::Emission, Term::Days, 3, 10, {"20/05/2024", "30/05/2024", "09/06/2024"}},
        // "Dia Fixo" counts from the emission date whatever base is ticked;
        // a cut day stays cut.
        {"31/01/2024", BaseRule::Emission, Term::FixedDay, 3, 1, {"29/02/2024", "29/03/2024", "29/04/2024"}},
        {"31/01/2024", BaseRule::NextMonth, Term::FixedDay, 2, 1, {"29/02/2024", "29/03/2024"}},
        {"10/05/2024", BaseRule::Emission, Term::FixedDay, 2, 0, {}},
        {"10/05/2024", BaseRule::Emission, Term::Days, 0, 30, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(texts(dueDates(d(c.emission), c.rule, c.term, c.count, c.days)), c.due)
            << c.emission << " " << c.count << "x" << c.days;
}

TEST(Split, TruncatedToCentsTheLastTakesTheRest) {
    struct Case {
        const char* total;
        int count;
        QStringList parts;
    };
    // Cutting instead of rounding keeps the rest from going negative: 0.02 in three gives 0.00,
    // 0.00 and 0.02. In the last case six parts of 142857142.85 make 857142857.10, which leaves
    // 142857142.89.
    const Case cases[] = {
        {"100.00", 3, {"33.33", "33.33", "33.34"}},
        {"10.00", 3, {"3.33", "3.33", "3.34"}},
        {"1.00", 3, {"0.33", "0.33", "0.34"}},
        {"0.02", 3, {"0.00", "0.00", "0.02"}},
        {"999999999.99", 7, {"142857142.85", "142857142.85", "142857142.85", "142857142.85", "142857142.85",
                              "142857142.85", "142857142.89"}},
    };
    for (const Case& c : cases) {
        QStringList got;
        Money sum;
        for (Money part : split(m(c.total), c.count)) {
            got << cellText(part);
            sum += part;
        }
        EXPECT_EQ(got, c.parts) << c.total;
        // The parts must add up to the total to the cent, whatever the division leaves over.
        EXPECT_EQ(sum, m(c.total)) << c.total;
    }
}

TEST(Generate, DiscountsAndAdditionsSplitLikeTheValue) {
    // Value, discount and addition are each split on their own: 0.50 in three gives 0.16, 0.16 and
    // 0.18.
    const auto rows = generate(d("10/05/2024"), BaseRule::Emission, Term::Days, 3, 30, m("10.00"), m("1.00"),
                               m("0.50"));
    ASSERT_EQ(rows.size(), 3u);
    QStringList values, discounts, additions, nets;
    for (const Instalment& i : rows) {
        values << cellText(i.value);
        discounts << cellText(*i.discount);
        additions << cellText(*i.addition);
        // The net is the value less the discount plus the addition. For the last row that is 3.34
        // - 0.34 + 0.18 = 3.18.
        nets << cellText(i.net());
    }
    EXPECT_EQ(values, (QStringList{"3.33", "3.33", "3.34"}));
    EXPECT_EQ(discounts, (QStringList{"0.33", "0.33", "0.34"}));
    EXPECT_EQ(additions, (QStringList{"0.16", "0.16", "0.18"}));
    EXPECT_EQ(nets, (QStringList{"3.16", "3.16", "3.18"}));
    EXPECT_EQ(rows[2].number, 3);

    // Zero totals leave discount and addition without a value rather than at 0.00, so they must be
    // tested before being read. The net then equals the value.
    const auto plain = generate(d("10/05/2024"), BaseRule::Emission, Term::Days, 2, 30, m("10.00"), Money(), Money());
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_FALSE(plain[0].discount);
    EXPECT_FALSE(plain[0].addition);
    EXPECT_EQ(cellText(plain[1].net()), "5.00");
}

TEST(Cells, SignedMoneyOrNothing) {
    struct Case {
        const char* text;
        std::optional<const char*> value;
    };
    // Comma and point both serve as the decimal sign, with at most two decimals, and blanks around
    // the number are dropped. Thousands separators are refused, so "1.234" is neither 1234 nor
    // 1.23.
    const Case cases[] = {
        {"33.34", "33.34"}, {"33,34", "33.34"}, {" 7 ", "7.00"}, {"-1.00", "-1.00"}, {"+2.5", "2.50"},
        {"1.234", std::nullopt}, {"1,234.56", std::nullopt}, {"abc", std::nullopt}, {"", std::nullopt},
        {"1e3", std::nullopt}, {"--1", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto got = parseCell(QString::fromLatin1(c.text));
        // Has to be an ASSERT: the next line reads both optionals, which is allowed only when they
        // agree on having a value.
        ASSERT_EQ(got.has_value(), c.value.has_value()) << c.text;
        if (got) EXPECT_EQ(cellText(*got), QString::fromLatin1(*c.value)) << c.text;
    }
}

// Fifty instalments of the largest amount and one of 100.04: in 64 bits
// their sum wraps round to exactly 100.00.
std::vector<InstalmentCells> nearTheLimit() {
    // Counted in ten-thousandths, the large amount is 9223372036854775800, eight below 2^63. Fifty
    // of them leave -400 modulo 2^64; adding 1000400 for 100.04 gives 1000000, which is 100.00.
    std::vector<InstalmentCells> rows;
    for (int r = 1; r <= 50; ++r) rows.push_back({QString::number(r), "922337203685477.58"});
    rows.push_back({"51", "100.04"});
    return rows;
}

TEST(Check, TheFirstProblemOfTheGrid) {
    using K = InstalmentProblem::Kind;
    // The number names the instalment at fault, as typed in the grid. It stays empty for a wrong
    // sum, which belongs to no single row.
    struct Case {
        std::vector<InstalmentCells> rows;
        const char* total;
        std::optional<K> kind;
        const char* number;
    };
    // The rows with a bad number, a repeated number or a sign problem mostly add up to the total,
    // so the sum alone would let them pass: 110.00 and -10.00 make 100.00. A cell that is no
    // amount, such as "abc", is reported as not positive.
    const Case cases[] = {
        {{{"1", "33.33"}, {"2", "33.33"}, {"3", "33.34"}}, "100.00", std::nullopt, ""},
        {{{"1", "33.33"}, {"2", "33.33"}, {"3", "33.33"}}, "100.00", K::SumMismatch, ""},
        {{{"1", "33.33"}, {"2", "33.33"}, {"3", "33.35"}}, "100.00", K::SumMismatch, ""},
        // Read as signed amounts: "-10.00" is no 10.00.
        {{{"1", "110.00"}, {"2", "-10.00"}}, "100.00", K::NotPositive, "2"},
        {{{"1", "100.00"}, {"2", "0.00"}}, "100.00", K::NotPositive, "2"},
        {{{"1", "50.00"}, {"1", "50.00"}}, "100.00", K::Repeated, "1"},
        {{{"0", "100.00"}}, "100.00", K::BadNumber, "0"},
        {{{"A", "100.00"}}, "100.00", K::BadNumber, "A"},
        {{{"1", "abc"}}, "100.00", K::NotPositive, "1"},
        // Beyond the range of an amount: still a mismatch.
        {{{"1", "500000000000000.00"}, {"2", "500000000000000.00"}}, "900000000000000.00", K::SumMismatch, ""},
        {nearTheLimit(), "100.00", K::SumMismatch, ""},
    };
    for (const Case& c : cases) {
        const auto problem = checkInstalments(c.rows, m(c.total));
        ASSERT_EQ(problem.has_value(), c.kind.has_value()) << c.rows.size() << " rows, " << c.total;
        // A grid without a problem has nothing further to compare, and reading the empty optional
        // would be an error.
        if (!problem) continue;
        EXPECT_EQ(problem->kind, *c.kind);
        EXPECT_EQ(problem->number, QString::fromLatin1(c.number));
    }
}

}  // namespace
