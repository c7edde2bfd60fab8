/*
 * Keeps a report dialog's preview and print buttons disabled until both ends of its period are
 * filled.
 */
#include "reports/RequiredPeriod.h"

#include "reports/ReportDialog.h"
#include "shell/Data.h"

#include <QPushButton>

namespace vkd::reports {

bool periodFilled(const TDataEdit* from, const TDataEdit* to) {
    for (const TDataEdit* e : {from, to}) {
        const QString t = e->text().trimmed();
        // The empty mask "  /  /    " trims to "/  /"; partly typed text counts as filled.
        if (t.isEmpty() || t == u"/  /") return false;
    }
    return true;
}

void enableForPeriod(ReportDialog& dialog, const TDataEdit* from, const TDataEdit* to) {
    const bool on = periodFilled(from, to);
    dialog.visualizar->setEnabled(on);
    dialog.imprimir->setEnabled(on);
}

}  // namespace vkd::reports
