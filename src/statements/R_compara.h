#pragma once

#include "reports/ReportDialog.h"
#include "statements/CompareFigures.h"

#include <QStringList>
#include <array>

class QCheckBox;
class QComboBox;
class QRadioButton;
class TDataEdit;

// "Relatório Comparativo Quovantila": three competences side by side with
// the variation from the first to the second and from the second to the
// third, for the month-end positions of the banks (or their groupers), the
// revenue accounts or the expense accounts; the graphic forms
// Tqr_compara1..3 or the text report ".199" (108 columns). The company
// list only shows the companies: the report is always of the log-in's
// company. Created per use; it does not stay on top.
class Tvkd_compara : public vkd::reports::ReportDialog {
    Q_OBJECT
public:
    static const QString kExtension;  // "199"
    static constexpr int kWidth = 108;
    static const QStringList kMonths;  // "Janeiro" .. "Dezembro"
    static constexpr int kFirstYear = 2010;

    explicit Tvkd_compara(QWidget* parent = nullptr);

    TDataEdit* datai;
    QComboBox* mes1;
    QComboBox* mes2;
    QComboBox* mes3;
    QComboBox* ano1;
    QComboBox* ano2;
    QComboBox* ano3;
    QRadioButton* fonte1;  // "Posição Bancária Final"
    QRadioButton* fonte2;  // "Movimentação da Receita"
    QRadioButton* fonte3;  // "Movimentação das Despesas"
    QCheckBox* agrup;

    void FormActivate() override;
    // The output buttons open once datai is filled.
    void dataiExit();
    // agrup only for the bank positions.
    void fonte1Click();
    // Choosing a company changes nothing.
    void todas_as_empresasClick() override {}

    vkd::statements::CompareSource source() const;
    // The three competences as the combos stand.
    std::array<vkd::statements::Competence, 3> competences() const;

protected:
    void graphicOutput(vkd::reports::Destination destination) override;
    void textOutput(vkd::reports::Destination destination) override;

private:
    QStringList Cabecalho(int page) const;
    void setDefaults();
};
