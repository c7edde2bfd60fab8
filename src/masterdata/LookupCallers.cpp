#include "masterdata/LookupCallers.h"

#include "masterdata/LookupForm.h"

namespace vkd::masterdata {

bool openLookup(const QString& lookup, QChar letter, QWidget* owner,
                const std::function<void(LookupForm&)>& configure) {
    return shell::openLookup(lookup, letter, owner, [&configure](QDialog& dialog) {
        if (auto* form = qobject_cast<LookupForm*>(&dialog); form && configure) configure(*form);
    });
}

}  // namespace vkd::masterdata
