#pragma once

#include "reports/DocumentSelection.h"
#include "reports/ReportDialog.h"

class QComboBox;
class QRadioButton;
class TDataEdit;
class TTextEdit;
namespace vkd::ui {
class MaskedEdit;
}

// "Resumo de Compromissos por Vencimento": the instalments of the current
// company summed per due date and account, split into paid and still to
// pay, detailed per account or one line per due date; always the graphic
// form Tqr_resumo_por_venc (modal preview). Both due dates are required.
// Created for each use.
class Tvkd_resumo_por_venc : public vkd::reports::ReportDialog {
    Q_OBJECT
public:
    static const QString kCaption;

    explicit Tvkd_resumo_por_venc(QWidget* parent = nullptr);

    vkd::ui::MaskedEdit* fornec1;
    vkd::ui::MaskedEdit* fornec2;
    TTextEdit* ban1;
    TTextEdit* ban2;
    TTextEdit* con1;
    TTextEdit* con2;
    TDataEdit* dat1;
    TDataEdit* dat2;
    QComboBox* situacao;
    QRadioButton* tipo1;  // "Detalhado por Conta"
    QRadioButton* tipo2;  // "Resumido"

    // The buttons follow whether both due dates are given.
    void dat1Exit();

    bool detailed() const;
    vkd::reports::DocumentSituation situation() const;

protected:
    void graphicOutput(vkd::reports::Destination destination) override;
};
