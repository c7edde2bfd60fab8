#pragma once

#include <QString>
#include <stdexcept>

namespace vkd::ledger {

// A write refused once its transaction is open (a key taken by another user,
// an advance deducted meanwhile, a row changed since it was loaded). Thrown,
// never shown from inside: the transaction rolls back as it unwinds and the
// handler guard shows the text, with the form as it was.
class WriteRefused : public std::runtime_error {
public:
    explicit WriteRefused(const QString& text) : std::runtime_error(text.toStdString()) {}
};

}  // namespace vkd::ledger
