#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace vkd::report {

// The names of a row's columns, in the order a map of them keeps (QString's
// order). Rows read from one result share one: a long listing's rows then
// cost their values alone, not a tree of names each.
class RowNames {
public:
    RowNames() = default;
    // `sorted`: distinct and in order.
    explicit RowNames(std::vector<QString> sorted) : names_(std::move(sorted)) {}

    qsizetype size() const { return qsizetype(names_.size()); }
    const QString& at(qsizetype i) const { return names_[size_t(i)]; }
    // The position of the name, or -1.
    qsizetype indexOf(const QString& name) const;
    // Where the name goes to keep the order (its position when present).
    qsizetype lowerBound(const QString& name) const;
    void insert(qsizetype at, const QString& name) { names_.insert(names_.begin() + at, name); }
    void reserve(qsizetype n) { names_.reserve(size_t(n)); }
    void remove(qsizetype at) { names_.erase(names_.begin() + at); }

private:
    std::vector<QString> names_;
};

// One row of a report's data: column name to value, as a QVariantMap reads
// (its order, its look-ups, a missing name as a null value), held as the
// values beside a name table that the rows of one result share.
class Row {
public:
    template <class R, class V>
    class Iterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = QVariant;
        using difference_type = qsizetype;
        using pointer = V*;
        using reference = V&;

        Iterator() = default;
        Iterator(R* row, qsizetype i) : row_(row), i_(i) {}
        template <class R2, class V2>
        Iterator(const Iterator<R2, V2>& o) : row_(o.row_), i_(o.i_) {}

        const QString& key() const { return row_->names_->at(i_); }
        V& value() const { return row_->valueAt(i_); }
        V& operator*() const { return value(); }
        V* operator->() const { return &value(); }
        Iterator& operator++() { ++i_; return *this; }
        Iterator operator++(int) { Iterator was = *this; ++i_; return was; }
        Iterator& operator--() { --i_; return *this; }
        Iterator operator--(int) { Iterator was = *this; --i_; return was; }
        template <class R2, class V2>
        bool operator==(const Iterator<R2, V2>& o) const { return i_ == o.i_; }

    private:
        template <class, class>
        friend class Iterator;
        friend class Row;
        R* row_ = nullptr;
        qsizetype i_ = 0;
    };
    using iterator = Iterator<Row, QVariant>;
    using const_iterator = Iterator<const Row, const QVariant>;
    using key_type = QString;
    using mapped_type = QVariant;
    using size_type = qsizetype;

    Row() = default;
    Row(std::initializer_list<std::pair<QString, QVariant>> values);
    Row(const QVariantMap& map);
    // The values of `names`, in its order.
    Row(std::shared_ptr<const RowNames> names, QList<QVariant> values)
        : names_(std::move(names)), values_(std::move(values)) {}

    QVariantMap toMap() const;
    operator QVariantMap() const { return toMap(); }

    qsizetype size() const { return values_.size(); }
    qsizetype count() const { return size(); }
    bool isEmpty() const { return values_.isEmpty(); }
    bool empty() const { return isEmpty(); }
    bool contains(const QString& key) const { return indexOf(key) >= 0; }
    // The value of a column, or `otherwise` when the row has none.
    QVariant value(const QString& key, const QVariant& otherwise = {}) const {
        const qsizetype i = indexOf(key);
        return i < 0 ? otherwise : values_.at(i);
    }
    QVariant operator[](const QString& key) const { return value(key); }
    // A column's value to change; a missing one is added, null.
    QVariant& operator[](const QString& key);
    iterator insert(const QString& key, const QVariant& value);
    // As a map takes a hint: the place is found all the same.
    iterator insert(const_iterator, const QString& key, const QVariant& value) { return insert(key, value); }
    qsizetype remove(const QString& key);
    QVariant take(const QString& key);
    void clear() { *this = Row(); }
    QStringList keys() const;
    QList<QVariant> values() const { return values_; }

    const_iterator constFind(const QString& key) const { return {this, foundAt(key)}; }
    const_iterator find(const QString& key) const { return constFind(key); }
    iterator find(const QString& key) { return {this, foundAt(key)}; }
    const_iterator constBegin() const { return {this, 0}; }
    const_iterator constEnd() const { return {this, size()}; }
    const_iterator cbegin() const { return constBegin(); }
    const_iterator cend() const { return constEnd(); }
    const_iterator begin() const { return constBegin(); }
    const_iterator end() const { return constEnd(); }
    iterator begin() { return {this, 0}; }
    iterator end() { return {this, size()}; }

    // The shared name table and a column's position in it, for a reader
    // that looks the same name up in many rows of one result.
    const RowNames* names() const { return names_.get(); }
    qsizetype indexOf(const QString& key) const { return names_ ? names_->indexOf(key) : -1; }
    const QVariant& at(qsizetype i) const { return values_.at(i); }

    bool operator==(const Row& o) const;

private:
    // The key's position, or the end.
    qsizetype foundAt(const QString& key) const {
        const qsizetype i = indexOf(key);
        return i < 0 ? size() : i;
    }
    const QVariant& valueAt(qsizetype i) const { return values_.at(i); }
    QVariant& valueAt(qsizetype i) { return values_[i]; }
    // The name table to change: this row's own.
    RowNames& ownNames();

    std::shared_ptr<const RowNames> names_;
    QList<QVariant> values_;
};

}  // namespace vkd::report
