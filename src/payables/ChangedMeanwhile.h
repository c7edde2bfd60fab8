#pragma once

// The payables forms' guard of the rows as loaded is the books' own.
#include "ledger/ChangedMeanwhile.h"
#include "payables/WriteRefused.h"

namespace vkd::payables {

using ledger::changedReason;
using ledger::ChangedMeanwhile;
using ledger::refuseChanged;
using ledger::writeOrReload;

}  // namespace vkd::payables
