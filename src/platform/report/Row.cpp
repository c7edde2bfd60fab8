/*
 * Keeps a row as a sorted name table and a list of values, where a column's position is the same
 * in both. Look-ups are binary searches in the names, and the position found then reads or changes
 * the value. Rows may share one name table, so insert and remove go through ownNames before
 * touching it, while changing a value leaves the table shared.
 */
#include "platform/report/Row.h"

#include <algorithm>

namespace vkd::report {

namespace {

// Room set aside at the start, not a limit.
constexpr qsizetype kUsualColumns = 16;

}  // namespace

// Gives size() when the name sorts after every other, so callers check the bound before reading
// there.
qsizetype RowNames::lowerBound(const QString& name) const {
    return std::lower_bound(names_.begin(), names_.end(), name) - names_.begin();
}

qsizetype RowNames::indexOf(const QString& name) const {
    const qsizetype at = lowerBound(name);
    return at < size() && names_[size_t(at)] == name ? at : -1;
}

Row::Row(std::initializer_list<std::pair<QString, QVariant>> values) {
    // A name given twice keeps its last value, as a map built so does.
    for (const auto& [name, value] : values) insert(name, value);
}

// A QMap iterates in ascending key order without duplicates, which is the order the binary search
// needs.
Row::Row(const QVariantMap& map) {
    std::vector<QString> names;
    names.reserve(size_t(map.size()));
    values_.reserve(map.size());
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        names.push_back(it.key());
        values_.push_back(it.value());
    }
    names_ = std::make_shared<const RowNames>(std::move(names));
}

QVariantMap Row::toMap() const {
    QVariantMap map;
    for (qsizetype i = 0; i < size(); ++i) map.insert(names_->at(i), values_.at(i));
    return map;
}

RowNames& Row::ownNames() {
    if (!names_) {
        // A row built column by column: room for a usual row's names and
        // values at once, not growing by doubling.
        auto made = std::make_shared<RowNames>();
        made->reserve(kUsualColumns);
        values_.reserve(kUsualColumns);
        names_ = std::move(made);
    }
    else if (names_.use_count() > 1) names_ = std::make_shared<const RowNames>(*names_);
    // Held by this row alone: nobody else sees the change.
    return const_cast<RowNames&>(*names_);
}

// The reference points into the value list, so it must not be kept across a later insert or
// remove.
QVariant& Row::operator[](const QString& key) {
    const qsizetype i = indexOf(key);
    if (i >= 0) return values_[i];
    return *insert(key, QVariant());
}

// With names "a" and "c", inserting "b" finds position 1, sees "c" there and puts name and value
// at 1 in both lists.
Row::iterator Row::insert(const QString& key, const QVariant& value) {
    const qsizetype at = names_ ? names_->lowerBound(key) : 0;
    if (at < size() && names_->at(at) == key) {
        values_[at] = value;
    } else {
        ownNames().insert(at, key);
        values_.insert(at, value);
    }
    return {this, at};
}

qsizetype Row::remove(const QString& key) {
    const qsizetype at = indexOf(key);
    if (at < 0) return 0;
    ownNames().remove(at);
    values_.remove(at);
    return 1;
}

QVariant Row::take(const QString& key) {
    const qsizetype at = indexOf(key);
    if (at < 0) return {};
    // Copied out first, since remove drops the value from the list.
    QVariant v = values_.at(at);
    remove(key);
    return v;
}

QStringList Row::keys() const {
    QStringList out;
    out.reserve(size());
    for (qsizetype i = 0; i < size(); ++i) out << names_->at(i);
    return out;
}

// Both tables are sorted, so comparing position by position is enough; rows sharing one table skip
// the name comparisons.
bool Row::operator==(const Row& o) const {
    if (size() != o.size()) return false;
    for (qsizetype i = 0; i < size(); ++i)
        if ((names_ != o.names_ && names_->at(i) != o.names_->at(i)) || values_.at(i) != o.values_.at(i))
            return false;
    return true;
}

}  // namespace vkd::report
