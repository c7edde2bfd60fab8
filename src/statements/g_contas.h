#pragma once

#include "statements/ChartForm.h"

#include <QHash>

class QCheckBox;
class QRadioButton;

// "Gráfico do Movimento Quovantila por Conta": the movement of a period
// summed per account, of the revenue or of the expense accounts, with a
// legend of the accounts' codes and descriptions. Created per use by the
// menu.
class TQvl_g_contas : public vkd::statements::ChartForm {
    Q_OBJECT
public:
    explicit TQvl_g_contas(QWidget* parent = nullptr);

    QRadioButton* receita;  // "Receitas"
    QRadioButton* despesa;  // "Despesas"
    QCheckBox* detalhes;    // "Mostrar Legenda"

    void montarClick() override;
    // The legend is shown exactly while "Mostrar Legenda" is ticked.
    void detalhesClick();
    // The legend text of an account: its code, a blank and its description
    // (the code and a blank for an account without one).
    QString Chart1GetLegendText(const QString& code) const;

private:
    QHash<QString, QString> descriptions_;  // of the accounts on the chart
};
