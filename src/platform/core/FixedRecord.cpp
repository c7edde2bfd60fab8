/*
 * Builds one record by appending fields, in call order, to a single string whose total length is
 * checked only in finish. Text fields first go through the file encoding and back, so widths are
 * counted on what will be written. Text wider than its field is cut, while such a number throws.
 */
#include "platform/core/FixedRecord.h"

#include "platform/core/TextFile.h"

namespace vkd {

namespace {

// What the file will hold of `value`: one character per byte written.
QString asWritten(QStringView value) { return decodeText(encodeText(value)); }

}  // namespace

FixedRecord::FixedRecord(int length) : length_(length) { text_.reserve(length); }

FixedRecord& FixedRecord::text(QStringView value, int width) {
    text_ += asWritten(value).left(width).leftJustified(width, u' ');
    return *this;
}

FixedRecord& FixedRecord::constant(QStringView value) {
    text_ += asWritten(value);
    return *this;
}

FixedRecord& FixedRecord::blanks(int width) {
    text_ += QString(width, u' ');
    return *this;
}

FixedRecord& FixedRecord::zeroFilled(QStringView value, int width) {
    // With width 5, 123 becomes 00123 and 12345678 becomes 12345.
    text_ += asWritten(value).rightJustified(width, u'0').left(width);
    return *this;
}

FixedRecord& FixedRecord::number(int64_t value, int width) {
    if (value < 0) throw FixedRecordError("negative value in a numeric field: " + std::to_string(value));
    const QString digits = QString::number(value);
    // Tested before padding, because rightJustified leaves a longer text uncut and the later
    // columns would shift.
    if (digits.size() > width)
        throw FixedRecordError(std::to_string(value) + " does not fit " + std::to_string(width) + " digits");
    text_ += digits.rightJustified(width, u'0');
    return *this;
}

QString FixedRecord::finish() const {
    if (text_.size() != length_)
        throw FixedRecordError("record of " + std::to_string(text_.size()) + " characters, expected " +
                               std::to_string(length_));
    return text_;
}

}  // namespace vkd
