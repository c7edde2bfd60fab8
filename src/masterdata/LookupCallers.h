#pragma once

// The caller-code protocol of the look-ups lives in the shell
// (shell/LookupCallers.h), so that a form of any subsystem opens a look-up
// by its name and registers its letters there. The master-data side names it
// in its own namespace and adds an opener that hands the look-up form itself
// to the caller before it is shown.

#include "shell/LookupCallers.h"

#include <functional>

class QLineEdit;
class TIntEdit;

namespace vkd::ui {
class MaskedEdit;
}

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

// The documents' look-up (T_docum2) answering `letter` into a form's
// supplier, document and instalment fields: the chosen instalment's D_FOR,
// D_DOC and D_PAR written there, then `exit` run; the look-up moves the
// focus nowhere.
void registerInstalmentCaller(QChar letter, ui::MaskedEdit* supplier, QLineEdit* document, TIntEdit* instalment,
                              std::function<void()> exit);

}  // namespace vkd::masterdata
