#pragma once

#include "platform/db/Query.h"
#include "platform/ui/Form.h"
#include "statements/PaymentMovements.h"

#include <QDate>

class QPushButton;
class QStandardItemModel;
class QTableView;

// "Consulta de Pagamentos Efetuados": the movements behind one point of the
// payment chart, read-only: date, bank, account, document, description and
// value. Created by the chart for each click, shown modally and freed.
class TQvl_c_PgtoEfetuado : public vkd::ui::Form {
    Q_OBJECT
public:
    TQvl_c_PgtoEfetuado(vkd::statements::PaymentFilter filter, QDate first, QDate last, QWidget* parent = nullptr);

    QTableView* DBGrid1;
    QPushButton* BitBtn2;  // "&Retorna"
    vkd::db::Query Query1;

    // Opens Query1 and shows its rows.
    void FormActivate() override;
    void BitBtn2Click();
    // The text of a VALOR cell: "#,##0.00".
    static QString DBGrid1DrawColumnCell(const vkd::db::Field& M_VAL);

    const QStandardItemModel& rows() const { return *model_; }

private:
    vkd::statements::PaymentFilter filter_;
    QDate first_, last_;
    QStandardItemModel* model_;
};
