#pragma once

#include "reports/ReportDialog.h"

namespace vkd::db {
class Query;
}

namespace vkd::reports {

// The registry listings: no company list, no ranges, "Consolidar Empresas"
// and "Impressão Condensada" disabled and unchecked.
class ListingDialog : public ReportDialog {
    Q_OBJECT
protected:
    ListingDialog(const QString& caption, Paths paths, QWidget* parent);

    // Activation of a listing over a registry: focus on "&Cancelar", and
    // "&Visualizar" and "&Imprimir" enabled only when `query` (a statement
    // whose first column is a code) finds a code.
    void enableWhenListed(vkd::db::Query& query);
};

}  // namespace vkd::reports
