/*
 * Checks how a report value becomes printed text under a mask, and how it becomes Money. A table
 * pins the expected text for money, numbers, dates, times, plain text and null. Dates also run in
 * sequence against QDate::toString, with the mask translated by qtDateTimeFormat first, so the
 * result must not depend on the date or mask formatted before. Literal dates guard against both
 * sides of that comparison drifting together.
 */
#include "platform/report/Value.h"

#include <QDate>
#include <QTime>
#include <gtest/gtest.h>

using namespace vkd::report;
using vkd::Money;

TEST(ReportValue, FormatsUnderDisplayMasks) {
    struct Case { QVariant value; const char* mask; const char* out; };
    // Money counts ten-thousandths, so 12345678901 units are 1,234,567.8901 and print as
    // 1,234,567.89. In a date mask mm is the month, but after hh it is the minutes. Text passes
    // through a number mask unchanged, and a null value prints as nothing.
    const Case cases[] = {
        {moneyValue(Money::fromUnits(12345678901)), "#,##0.00", "1,234,567.89"},
        {moneyValue(Money::fromUnits(-50)), "#,##0.00", "-0.01"},  // half away from zero
        {moneyValue(Money::fromUnits(-12345)), ",0.00;(,0.00)", "(1.23)"},
        {moneyValue(Money::fromUnits(123456)), "", "12.35"},
        {moneyValue(Money::fromUnits(1255)), "#0.0", "0.1"},
        {QVariant(1234), "#,##0.00", "1,234.00"},
        {QVariant(42), "", "42"},
        {QVariant(0.125), "#0.00", "0.13"},
        {QDate(2024, 2, 29), "dd/mm/yyyy", "29/02/2024"},
        {QDate(2024, 2, 29), "", "29/02/2024"},
        {QDate(2024, 2, 29), "mm/yyyy", "02/2024"},
        {QTime(9, 5, 7), "hh:nn:ss", "09:05:07"},
        {QTime(9, 5, 7), "hh:mm", "09:05"},
        {QVariant(QStringLiteral("F-0012")), "#,##0.00", "F-0012"},
        {QVariant(), "#,##0.00", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatValue(c.value, QString::fromLatin1(c.mask)), QString::fromUtf8(c.out)) << c.mask << " " << c.out;
}

// Dates print as Qt writes them under the mask, whichever mask the date
// before had: a column of dates, then a month column, then dates again.
TEST(ReportValue, DatesPrintAsQtWritesThem) {
    // The first span ends on 13 March 2024, past a new year and 29 February; the next two cross
    // into the years 1000 and 10000, where the year gains a digit.
    const struct {
        QDate from;
        int days;
    } spans[] = {{QDate(2023, 12, 25), 80}, {QDate(999, 12, 30), 4}, {QDate(9999, 12, 30), 4}, {QDate(1, 1, 1), 2}};
    const char* const masks[] = {"dd/mm/yyyy", "", "mm/yyyy", "dd/mm/yy", "dd/mm/yyyy"};
    for (const auto& span : spans)
        for (QDate d = span.from; d < span.from.addDays(span.days); d = d.addDays(1))
            for (const char* mask : masks) {
                const QString delphi = QString::fromLatin1(mask);
                const QString qt = qtDateTimeFormat(delphi.isEmpty() ? QStringLiteral("dd/mm/yyyy") : delphi);
                EXPECT_EQ(formatValue(d, delphi), d.toString(qt)) << mask << " " << d.toString(Qt::ISODate).toStdString();
            }
    EXPECT_EQ(formatValue(QDate(2024, 3, 1), QStringLiteral("dd/mm/yyyy")), QStringLiteral("01/03/2024"));
}

// A column of due dates jumps between years: days far apart, printed one
// after the other and again, each print as its own day.
TEST(ReportValue, DatesFarApartEachPrintTheirOwnDay) {
    const QDate first(2024, 1, 31);
    // Days 1024 or 2048 apart agree in the low ten bits of their day number, so a result
    // remembered by those bits alone would print the wrong day.
    const QDate days[] = {first, first.addDays(1024), first, first.addDays(2048), first.addDays(-1024),
                          first.addDays(1024), QDate(999, 12, 31), first.addDays(1), first};
    for (int pass = 0; pass < 2; ++pass)
        for (const QDate& d : days)
            EXPECT_EQ(formatValue(d, QStringLiteral("dd/mm/yyyy")), d.toString(QStringLiteral("dd/MM/yyyy")))
                << d.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(formatValue(first.addDays(1024), QStringLiteral("dd/mm/yyyy")), QStringLiteral("20/11/2026"));
}

TEST(ReportValue, ConvertsToMoney) {
    EXPECT_EQ(toMoney(moneyValue(Money::fromUnits(7))), Money::fromUnits(7));
    EXPECT_EQ(toMoney(QVariant(3)), Money::fromWhole(3));
    // 1,234.5 is 12345000 units, the thousands comma being skipped. Blank text and null count as
    // zero, but text that is no number throws.
    EXPECT_EQ(toMoney(QVariant(QStringLiteral("1,234.5"))), Money::fromUnits(12345000));
    EXPECT_EQ(toMoney(QVariant(QStringLiteral("  "))), Money());
    EXPECT_EQ(toMoney(QVariant()), Money());
    EXPECT_THROW(toMoney(QVariant(QStringLiteral("abc"))), ReportError);
}
