#pragma once

#include "platform/core/Money.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

// The instalment rules of the document register: the base date of the due
// dates, the due dates themselves and the split of an amount, as pure
// functions.
namespace vkd::payables {

// Where the due dates count from.
enum class BaseRule {
    Emission,       // "Data de Emissão": the emission date
    NextMonth,      // "Fora o Mês": the first day of the next month
    NextFortnight,  // "Fora a Quinzena": day 16, or the first of the next month after the 15th
    NextWeek,       // "Fora a Semana": the first Monday on or after the emission date
};

// How instalments follow each other.
enum class Term {
    Days,      // "Prazo:": the base plus r times the days
    FixedDay,  // "Dia Fixo": the emission date advanced one calendar month per instalment
};

QDate baseDate(const QDate& emission, BaseRule rule);

// The due dates of `count` instalments. Nothing (empty) unless count and
// days are both above 0, under "Dia Fixo" too. Under "Dia Fixo" the months
// accumulate: a day that a short month cuts (the 31st) stays cut after it.
std::vector<QDate> dueDates(const QDate& emission, BaseRule rule, Term term, int count, int days);

// `total` in `count` parts: each the total divided by count, truncated to
// whole cents, the last taking the rest, so the parts add up exactly.
std::vector<Money> split(Money total, int count);

// One generated instalment; an amount that is absent shows as an empty cell.
struct Instalment {
    int number = 0;
    QDate due;
    Money value;
    std::optional<Money> discount;
    std::optional<Money> addition;

    Money net() const;
};

// The instalments of a document of `value` with its discounts and additions
// split alike (an amount of 0 or less gives empty cells). Empty when the due
// dates are (see dueDates).
std::vector<Instalment> generate(const QDate& emission, BaseRule rule, Term term, int count, int days, Money value,
                                 Money discount, Money addition);

// One filled row of the instalment grid as the save reads it.
struct InstalmentCells {
    QString number;  // PARCELA
    QString value;   // VALOR
};

// What stops instalments from being written, the first found: a number that
// is no instalment number (1 to 999), a value that is no amount or not above
// 0, a number given twice, then values that do not add up to the document's.
struct InstalmentProblem {
    enum Kind { BadNumber, NotPositive, Repeated, SumMismatch } kind;
    QString number;  // the row's PARCELA, for the first three
};
std::optional<InstalmentProblem> checkInstalments(const std::vector<InstalmentCells>& rows, Money documentValue);

// Money as the instalment grid shows it: "#0.00", a point, no thousands.
QString cellText(Money amount);
// A money cell as typed: an optional sign, digits and up to two decimals,
// with "." or "," as the decimal separator; nothing for anything else.
std::optional<Money> parseCell(const QString& text);

}  // namespace vkd::payables
