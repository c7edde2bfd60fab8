#pragma once

#include "reports/ReportDialog.h"

class TDataEdit;

// "Emissão das Transferências entre Bancos": the transfers between banks of
// the current company in a period, always the graphic form
// Tqr_transferencias (modal preview). Both dates are required. Created for
// each use.
class Tvkd_transferencias : public vkd::reports::ReportDialog {
    Q_OBJECT
public:
    static const QString kCaption;

    explicit Tvkd_transferencias(QWidget* parent = nullptr);

    TDataEdit* dat1;
    TDataEdit* dat2;

    // The buttons follow whether both dates are given.
    void dat1Exit();

protected:
    void graphicOutput(vkd::reports::Destination destination) override;
};
