#pragma once

#include "payables/Instalments.h"
#include "platform/ui/Form.h"

class QPushButton;
class QRadioButton;
class TDataEdit;
class TIntEdit;

// "Vencimento(s)": up to three due dates counted from an emission date, by
// the base-date rule of the instalments. Created for one use. The opener
// writes the emission date into data0 and its caller letter into
// origem_consulta; "&Ok" hands the first date to the answer registered for
// "T_vencimentos" and that letter ("1": the register's due date).
class TT_vencimentos : public vkd::ui::Form {
    Q_OBJECT
public:
    explicit TT_vencimentos(QWidget* parent = nullptr);

    TDataEdit* data0;  // "Data de Emissão:", read only
    TIntEdit* dias1;   // "1º Vencimento:"
    TDataEdit* data1;
    TIntEdit* dias2;   // "2º Vencimento:"
    TDataEdit* data2;
    TIntEdit* dias3;   // "3º Vencimento:"
    TDataEdit* data3;
    QRadioButton* exc1;
    QRadioButton* exc2;
    QRadioButton* exc3;
    QRadioButton* exc4;
    QPushButton* BitBtn3;  // "&Ok"
    QPushButton* BitBtn1;  // "&Retorna"

    void FormActivate() override;
    void diasExit(TIntEdit* field);
    void excClick();
    void BitBtn3Click();

private:
    vkd::payables::BaseRule rule() const;
    // The due date of `days` into `date`; false, `date` emptied, when it
    // lies past the calendar's end.
    bool computeDate(TIntEdit* days, TDataEdit* date);
};
