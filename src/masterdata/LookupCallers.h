#pragma once

// The caller-code protocol of the look-ups lives in the shell
// (shell/LookupCallers.h), so that a form of any subsystem opens a look-up
// by its name and registers its letters there. The master-data side names it
// in its own namespace and adds an opener that hands the look-up form itself
// to the caller before it is shown.

#include "shell/LookupCallers.h"

#include <functional>

namespace vkd::masterdata {

class LookupForm;

using shell::CallerAnswer;
using shell::LookupCallers;
using shell::LookupChoice;
using shell::writeKey;

// shell::openLookup, with `configure` given the look-up form (a look-up
// restricted to the accounts of one plan, say).
bool openLookup(const QString& lookup, QChar letter, QWidget* owner,
                const std::function<void(LookupForm&)>& configure = {});

}  // namespace vkd::masterdata
