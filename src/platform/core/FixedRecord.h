#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <stdexcept>

namespace vkd {

// A field that does not fit its record: a number wider than its field, a
// negative amount, or a record whose fields do not add up to its length.
class FixedRecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One record of a fixed-width text file, such as the files banks read: each
// field is appended at its width, so the columns cannot drift. Text is
// counted as the bytes the text-file writer makes of it (a character outside
// Latin-1 is one "?"), so a name with accents or symbols keeps the width.
class FixedRecord {
public:
    explicit FixedRecord(int length);

    // Blank-filled on the right and cut to `width`.
    FixedRecord& text(QStringView value, int width);
    // The text as it stands; its own length is its width.
    FixedRecord& constant(QStringView value);
    FixedRecord& blanks(int width);
    // Zero-filled on the left to `width`, then cut to its first `width`
    // characters (codes such as a postal code).
    FixedRecord& zeroFilled(QStringView value, int width);
    // A count or an amount in cents, zero-filled on the left. A negative
    // value or one wider than `width` is refused: cutting it would change it.
    FixedRecord& number(int64_t value, int width);

    int size() const { return static_cast<int>(text_.size()); }
    // The record; FixedRecordError unless exactly `length` characters long.
    QString finish() const;

private:
    int length_;
    QString text_;
};

}  // namespace vkd
