#pragma once

#include <QString>
#include <stdexcept>

namespace vkd::ledger {

// A posting or reversal the rule refuses once its transaction is open (the
// month closed meanwhile, the date became retroactive, the movement is gone).
// Thrown, never shown: the open transaction rolls back as it unwinds, and the
// handler guard shows the text afterwards, so no message box appears while a
// transaction is open.
class PostingRefused : public std::runtime_error {
public:
    explicit PostingRefused(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

}  // namespace vkd::ledger
