#pragma once

#include "statements/ChartForm.h"
#include "statements/PaymentMovements.h"

#include <QDate>
#include <vector>

class QRadioButton;
class TTextEdit;

// "Gráfico de Pagamentos Efetuados por Período": the payments of a period,
// one point per day or per month, for all accounts or an account range; a
// click on a point opens its movements (TQvl_c_PgtoEfetuado). Created per
// use by the menu.
class TQvl_g_PgtoEfetuado : public vkd::statements::ChartForm {
    Q_OBJECT
public:
    // One point: its period and the grouping it was built with, so that a
    // click shows that point's movements whatever the grouping is now.
    struct Period {
        QDate first, last;
        bool byDay;
        // As the list of points shows it: "dd/mm/yyyy" by day, the first and
        // the last day separated by a blank by month.
        QString item() const;
        // The point's label: the day ("05") or the month ("03/23").
        QString label() const;
    };

    explicit TQvl_g_PgtoEfetuado(QWidget* parent = nullptr);

    TTextEdit* L1;
    TTextEdit* L2;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QRadioButton* adia;  // "Agrupar por DIA"
    QRadioButton* ames;  // "Agrupar por MÊS"
    std::vector<Period> datas;  // one per point, in point order

    // The account range empty and as long as the chart's codes.
    void FormActivate() override;
    // Both dates: "&Montar Gráfico", and by day within one month, else by
    // month.
    void Per1Exit() override;
    void montarClick() override;
    void Limpa_Grafico() override;
    void Chart1ClickSeries(int index);

    // The days, or the months, from `from` to `to`.
    static std::vector<Period> periods(const QDate& from, const QDate& to, bool byDay);

private:
    vkd::statements::PaymentFilter built_;  // what the points were summed with
};
