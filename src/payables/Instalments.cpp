/*
 * Works out a document's instalments and checks the rows of the instalment grid. generate takes
 * the dates from dueDates, which counts from baseDate or from the emission itself, and the three
 * amounts from split, then joins them by index. checkInstalments reads the typed values through
 * parseCell and compares their sum with the document's value. No state is kept between calls.
 */
#include "payables/Instalments.h"

#include <QRegularExpression>

namespace vkd::payables {

namespace {

constexpr int64_t kCent = Money::kScale / 100;

// Integer division drops whatever is below a cent, towards zero for negative amounts too.
Money truncatedToCents(Money m) { return Money::fromUnits(m.units() / kCent * kCent); }

}  // namespace

QDate baseDate(const QDate& emission, BaseRule rule) {
    // Going through day 1 means no short month can cut the date, and December rolls into January
    // of the next year.
    const QDate firstOfNext = QDate(emission.year(), emission.month(), 1).addMonths(1);
    switch (rule) {
    case BaseRule::Emission:
        return emission;
    case BaseRule::NextMonth:
        return firstOfNext;
    case BaseRule::NextFortnight:
        return emission.day() > 15 ? firstOfNext : QDate(emission.year(), emission.month(), 16);
    case BaseRule::NextWeek:
        // Qt numbers the days from Monday 1 to Sunday 7. A Wednesday gives (1 - 3 + 7) % 7 = 5
        // days; a Monday gives 0 and stays. The 7 added keeps the remainder from going negative.
        return emission.addDays((Qt::Monday - emission.dayOfWeek() + 7) % 7);
    }
    return emission;
}

std::vector<QDate> dueDates(const QDate& emission, BaseRule rule, Term term, int count, int days) {
    std::vector<QDate> dates;
    if (count <= 0 || days <= 0 || !emission.isValid()) return dates;
    QDate base = term == Term::FixedDay ? emission : baseDate(emission, rule);
    for (int r = 1; r <= count; ++r) {
        if (term == Term::FixedDay) {
            // Each step starts from the previous date: 31 January 2023 gives 28 February, then 28
            // March.
            base = base.addMonths(1);
            dates.push_back(base);
        } else {
            // Counted from the fixed base, and widened first so that the product cannot overflow
            // an int.
            dates.push_back(base.addDays(qint64(r) * days));
        }
    }
    return dates;
}

std::vector<Money> split(Money total, int count) {
    std::vector<Money> parts;
    if (count <= 0) return parts;
    const Money each = truncatedToCents(Money::fromUnits(total.units() / count));
    Money sum;
    for (int r = 1; r < count; ++r) {
        parts.push_back(each);
        sum += each;
    }
    // 100.00 in 3 gives 33.33, 33.33 and 33.34. Any fraction of a cent in the total also lands
    // here.
    parts.push_back(total - sum);
    return parts;
}

Money Instalment::net() const { return value + addition.value_or(Money()) - discount.value_or(Money()); }

std::vector<Instalment> generate(const QDate& emission, BaseRule rule, Term term, int count, int days, Money value,
                                 Money discount, Money addition) {
    const std::vector<QDate> dates = dueDates(emission, rule, term, count, days);
    std::vector<Instalment> rows;
    // Past this point count is above 0, so the dates and all three splits hold count entries and
    // the indexing below stays in range.
    if (dates.empty()) return rows;
    const std::vector<Money> values = split(value, count);
    const std::vector<Money> discounts = split(discount, count);
    const std::vector<Money> additions = split(addition, count);
    for (int r = 0; r < count; ++r) {
        Instalment i;
        i.number = r + 1;
        i.due = dates[size_t(r)];
        i.value = values[size_t(r)];
        // The whole discount is tested, not the part: 0.02 in 3 gives 0.00, 0.00 and 0.02, and all
        // three cells are filled.
        if (discount > Money()) i.discount = discounts[size_t(r)];
        if (addition > Money()) i.addition = additions[size_t(r)];
        rows.push_back(i);
    }
    return rows;
}

std::optional<InstalmentProblem> checkInstalments(const std::vector<InstalmentCells>& rows, Money documentValue) {
    constexpr int kLastInstalment = 999;
    QList<int> seen;
    // Up to 999 values each near the limit of Money: summed wider, so a sum
    // beyond it is a mismatch and never wraps round to the document's value.
    __int128 sum = 0;
    for (const InstalmentCells& row : rows) {
        bool isNumber = false;
        const int number = row.number.trimmed().toInt(&isNumber);
        if (!isNumber || number < 1 || number > kLastInstalment)
            return InstalmentProblem{InstalmentProblem::BadNumber, row.number.trimmed()};
        const std::optional<Money> value = parseCell(row.value);
        if (!value || *value <= Money()) return InstalmentProblem{InstalmentProblem::NotPositive, row.number.trimmed()};
        // Compared as numbers, so "7" and "007" count as the same instalment.
        if (seen.contains(number)) return InstalmentProblem{InstalmentProblem::Repeated, row.number.trimmed()};
        seen << number;
        sum += value->units();
    }
    // Cells carry at most two decimals, so the document's value is brought to cents before the
    // exact comparison.
    if (sum != documentValue.rounded(2).units()) return InstalmentProblem{InstalmentProblem::SumMismatch, QString()};
    return std::nullopt;
}

QString cellText(Money amount) { return amount.format(u"#0.00"); }

std::optional<Money> parseCell(const QString& text) {
    // Thousands separators do not fit: "1.234,56" and "1.234" give nothing, while "12,5" is read
    // as 12.5.
    static const QRegularExpression shape(QStringLiteral("^\\s*[-+]?\\d+([.,]\\d{1,2})?\\s*$"));
    if (!shape.match(text).hasMatch()) return std::nullopt;
    QString plain = text.trimmed();
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    if (plain.startsWith(QLatin1Char('+'))) plain.remove(0, 1);
    return Money::parse(plain);
}

}  // namespace vkd::payables
