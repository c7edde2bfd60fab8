#pragma once

#include "reports/ReportDialog.h"
#include "statements/CaixaChoices.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QRadioButton;
class TDataEdit;

namespace vkd::report {
class CompositeReport;
}

// "Relatório de Disponibilidade Diária": for one date, the day's movements
// per bank, the transfers, the revenue and expense accounts against their
// forecast and the bank position, as one graphic job. Created per use.
class Tvkd_caixa : public vkd::reports::ReportDialog {
    Q_OBJECT
public:
    explicit Tvkd_caixa(QWidget* parent = nullptr);

    TDataEdit* dat1;
    QRadioButton* rec1;
    QRadioButton* rec2;
    QRadioButton* desc1;
    QRadioButton* desc2;
    QCheckBox* agrup;
    QRadioButton* o1;
    QRadioButton* o2;
    QRadioButton* o3;
    QCheckBox* banco_acumulado;
    QComboBox* dado_fornecedor;

    void FormActivate() override;
    // The output buttons only with a date.
    void dat1Exit();
    // The company switch, then the date and the account choices start again.
    void todas_as_empresasClick() override;

    // What the pages are handed for a run.
    vkd::statements::CaixaChoices choices() const;

protected:
    void done(int result) override;
    void graphicOutput(vkd::reports::Destination destination) override;

private:
    void reset();
    bool supplierDefaulted_ = false;
};
