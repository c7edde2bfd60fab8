#pragma once

#include <QString>
#include <QStringView>
#include <compare>
#include <cstdint>
#include <optional>

namespace vkd {

// Every amount of the program: a whole number of 1/10,000 units, so sums of
// thousands of day columns are exact and nothing depends on the locale.
//
// Rounding rule (one for the whole program): reducing to fewer decimals rounds
// half away from zero, as the printed figures of the original did. Only
// Arredonda_Valor rounds half to even, and it says so itself.
//
// Range: what parse accepts, ±922,337,203,685,477.5807. fromDouble, rounded,
// times and dividedBy refuse a result beyond it with std::out_of_range
// ("valor fora do limite"); none is computed through an overflow. The plain
// operators below are not checked: a sum that may leave the range is taken
// wider by its caller (Saldo_Final_Mes).
class Money {
public:
    static constexpr int64_t kScale = 10000;
    static constexpr int kDecimals = 4;

    constexpr Money() = default;

    static constexpr Money fromUnits(int64_t units) { Money m; m.units_ = units; return m; }
    static constexpr Money fromWhole(int64_t whole) { return fromUnits(whole * kScale); }
    // Nearest 1/10,000, half away from zero. For values that arrive as floating
    // point from outside (the original's "extended" fields); never used on the
    // way to or from the database.
    static Money fromDouble(double value);

    // Exact parse of a plain decimal: optional sign, digits, optional "."
    // and up to any number of decimals (beyond four they are rounded by the
    // rule above). "," thousands separators are accepted between digits.
    // Blanks around the number are ignored. Returns nullopt for anything else.
    static std::optional<Money> parse(QStringView text);
    // As parse, throwing std::invalid_argument with a readable message.
    static Money parseOrThrow(QStringView text);

    constexpr int64_t units() const { return units_; }
    double toDouble() const { return double(units_) / double(kScale); }
    constexpr bool isZero() const { return units_ == 0; }
    constexpr bool isNegative() const { return units_ < 0; }

    // The value rounded to `decimals` (0..4) by the program's rule; near the
    // limit the rounded value can lie beyond it.
    Money rounded(int decimals) const;

    // Plain decimal with "." and exactly `decimals` digits, no thousands
    // separators: "-1234.5000". This is the form written to SQL literals and
    // to files.
    QString toPlainString(int decimals = kDecimals) const;

    // Delphi-style format patterns the forms use: "#,##0.00", "#0.00", "#0.0",
    // "0.00", ",0.00", and a negative section after ";" such as
    // ",0.00;(,0.00)". "." is the decimal point, "," the thousands separator.
    QString format(QStringView pattern) const;

    constexpr Money operator-() const { return fromUnits(-units_); }
    constexpr Money operator+(Money o) const { return fromUnits(units_ + o.units_); }
    constexpr Money operator-(Money o) const { return fromUnits(units_ - o.units_); }
    constexpr Money operator*(int64_t k) const { return fromUnits(units_ * k); }
    Money& operator+=(Money o) { units_ += o.units_; return *this; }
    Money& operator-=(Money o) { units_ -= o.units_; return *this; }
    // Product with a rate given as Money (e.g. an index or a percentage
    // already divided by 100), rounded back to 1/10,000 by the rule above.
    Money times(Money rate) const;
    // Quotient rounded to 1/10,000 by the rule above; divisor must not be 0.
    Money dividedBy(int64_t divisor) const;

    constexpr auto operator<=>(const Money&) const = default;

private:
    int64_t units_ = 0;
};

}  // namespace vkd
