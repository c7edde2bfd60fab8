/*
 * Switches off two options for registry listings and offers viewing and printing when the query's
 * first row has a code.
 */
#include "reports/ListingDialog.h"

#include "platform/db/Query.h"

#include <QCheckBox>
#include <QPushButton>

namespace vkd::reports {

ListingDialog::ListingDialog(const QString& caption, Paths paths, QWidget* parent)
    : ReportDialog(caption, paths, parent) {
    impressao->setChecked(false);
    impressao->setEnabled(false);
    consolidar->setChecked(false);
    consolidar->setEnabled(false);
}

void ListingDialog::enableWhenListed(vkd::db::Query& query) {
    // Disabled before the query runs, so both buttons stay off if open() throws.
    visualizar->setEnabled(false);
    imprimir->setEnabled(false);
    cancelar->setFocus();
    query.open();
    const bool listed = !query.eof() && !query.fieldByName(query.fieldNames().value(0)).asString().isEmpty();
    query.close();
    visualizar->setEnabled(listed);
    imprimir->setEnabled(listed);
}

}  // namespace vkd::reports
