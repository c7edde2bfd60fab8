#pragma once

#include <QString>

namespace vkd {

// A text of fixed maximum width, as the log-in state keeps them: a longer
// value is cut to the width when it is stored. Reads as a QString.
class FixedText {
public:
    explicit FixedText(int width, const QString& value = {}) : width_(width) { assign(value); }
    FixedText(const FixedText&) = default;
    // Storing another fixed text keeps this one's width.
    FixedText& operator=(const FixedText& other) { assign(other.value_); return *this; }
    FixedText& operator=(const QString& value) { assign(value); return *this; }
    FixedText& operator=(QStringView value) { assign(value.toString()); return *this; }
    FixedText& operator=(const char* value) { assign(QString::fromUtf8(value)); return *this; }

    operator const QString&() const { return value_; }
    const QString& str() const { return value_; }
    int width() const { return width_; }
    qsizetype size() const { return value_.size(); }
    bool isEmpty() const { return value_.isEmpty(); }
    QString trimmed() const { return value_.trimmed(); }

    friend bool operator==(const FixedText& a, const FixedText& b) { return a.value_ == b.value_; }
    template <typename T>
    friend bool operator==(const FixedText& a, const T& b) { return a.value_ == b; }
    template <typename T>
    friend QString operator+(const FixedText& a, const T& b) { return a.value_ + b; }
    template <typename T>
    friend QString operator+(const T& a, const FixedText& b) { return a + b.value_; }
    friend QString operator+(const FixedText& a, const FixedText& b) { return a.value_ + b.value_; }

private:
    void assign(const QString& value) { value_ = value.left(width_); }

    int width_;
    QString value_;
};

}  // namespace vkd
