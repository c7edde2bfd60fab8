#pragma once

#include "ledger/WriteRefused.h"

namespace vkd::payables {

using ledger::WriteRefused;

}  // namespace vkd::payables
