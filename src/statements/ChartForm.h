#pragma once

#include "platform/core/Money.h"
#include "platform/ui/Form.h"

#include <QString>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;
class TDataEdit;

namespace vkd::chart {
class Chart;
}

namespace vkd::statements {

// The frame both charts of the movement book share: the toolbar (five
// kinds, "Legenda", "Visualiza em 3D", "Imprimir"), the company list, the
// period, "&Montar Gráfico", "&Sair", the chart with its five series fed the
// same points, and the maker's panel at the foot.
//
// The company chosen in the list is the chart's own: it keys the chart's
// statements and leaves the log-in state as it is. The period, the chart
// and (on the payment chart) the account range are set up when the form
// opens; coming back from a look-up or a drill-down keeps them.
class ChartForm : public vkd::ui::Form {
    Q_OBJECT
public:
    QToolButton* tipo1;  // "Gráfico de Linha"
    QToolButton* tipo2;  // "Gráfico de Barra"
    QToolButton* tipo3;  // "Grafico de Barra Horiz"
    QToolButton* tipo4;  // "Gráfico de Área"
    QToolButton* tipo5;  // "Gráfico de Pizza"
    QToolButton* legenda;
    QToolButton* v3d;
    QToolButton* imprimir;
    QComboBox* todas_as_empresas;
    TDataEdit* Per1;
    TDataEdit* Per2;
    QPushButton* montar;
    QPushButton* Fim;
    vkd::chart::Chart* Chart1;

    // Company list, empty period, empty chart, focus on Per1: when the form
    // opens, not again when a look-up or a drill-down hands it back.
    void FormActivate() override;
    // The chosen company becomes the chart's; the chart is cleared.
    void todas_as_empresasClick();
    // Both dates: "&Montar Gráfico" once both are filled.
    virtual void Per1Exit();
    virtual void montarClick() = 0;
    // The toolbar applied to the chart: the series of the kind pressed,
    // marks while "Legenda" is down, 3-D while "Visualiza em 3D" is.
    void tipo1Click();
    void imprimirClick();
    void FimClick();
    // Empties the title and the points of the five series.
    virtual void Limpa_Grafico();

    // The company whose movements the chart shows.
    const QString& company() const { return company_; }

protected:
    ChartForm(const QString& caption, QWidget* parent);

    // The row beside the period, for the form's own controls.
    QHBoxLayout* optionsRow() const { return options_; }
    // The company's name as the list shows it.
    QString companyName() const;
    // Title lines 1 and 2 of every chart, then the form's third.
    void setTitle(const QString& second, const QString& third);
    // One point into each of the five series, in red.
    void addPoint(vkd::Money value, const QString& label);
    // Whether both dates are filled.
    bool periodFilled() const;

    void done(int result) override;
    void showEvent(QShowEvent* event) override;
    // True in the activation of a new showing.
    bool opening() const { return opening_; }

private:
    void fillCompanyList();

    QHBoxLayout* options_;
    QString company_;
    bool opening_ = false;
};

}  // namespace vkd::statements
