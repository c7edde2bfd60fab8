#pragma once

#include "platform/core/Money.h"

#include <QDate>
#include <QString>
#include <array>
#include <map>
#include <optional>
#include <vector>

namespace vkd::statements {

// One competence: a month of a year, first to last day.
struct Competence {
    int month = 0;
    int year = 0;
    QDate first, last;

    // "MAR/2023"
    QString label() const;
    // "JAN", "FEV", ... "DEZ"
    QString abbreviation() const;
};
Competence competence(int month, int year);

// The source the comparative sets side by side.
enum class CompareSource { Banks, Groupers, Revenue, Expense };

// One line: its code and description and the three months' values.
struct CompareRow {
    QString code, description;
    std::array<Money, 3> values{};
};

// The lines of the source in their order, with their values for the three
// competences: month-end positions of the registry company's banks in the
// company's month rows (a grouper takes its banks of the registry company
// only), or the movement
// per account of the company (transfer accounts never) from one grouped
// statement for the three months.
std::vector<CompareRow> compareRows(CompareSource source, const QString& company, const QString& registry,
                                    const std::array<Competence, 3>& months);

// The descriptions of the chart "001" by trimmed account code.
std::map<QString, QString> chartDescriptions();

// y × 100 / x − 100, rounded to four decimals; x must not be zero.
Money percentChange(Money x, Money y);
// The page's variation in percent: 12.5, -100 when only x is above zero,
// 100 when only y is, none when neither (the page prints it "#0.0%").
std::optional<Money> graphicVariation(Money x, Money y);
// The text's variation cell (10 characters): "  12.5% | ", or eight blanks
// and "| " when there is no variation.
QString textVariation(Money x, Money y);

}  // namespace vkd::statements
