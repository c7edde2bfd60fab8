#pragma once

#include "platform/core/Money.h"

#include <QString>

namespace vkd::treasury {

// The amount in words as a cheque prints it, in its two lines.
struct ChequeWords {
    QString line1;  // ext1
    QString line2;  // ext2
};

// "*****" + the words of the value + "*****", split at the last blank within
// its first 45 characters when longer than 45; whole in line1 otherwise.
ChequeWords chequeWords(Money value, const QString& singular, const QString& plural);

}  // namespace vkd::treasury
