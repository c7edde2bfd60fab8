#pragma once

#include "platform/ui/Form.h"

#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TCurrencyEdit;
class TDataEdit;
class Tqr_rateio;

// "Rateio da Receita entre Linhas": one day's cash and voucher revenue split
// between the intermunicipal and the municipal lines, printed on a one-page
// report without preview. Created by its menu item, shown modally, freed on
// closing; works for the current company. Nothing is written.
class TT_rateio : public vkd::ui::Form {
    Q_OBJECT
public:
    explicit TT_rateio(QWidget* parent = nullptr);
    ~TT_rateio() override;

    TDataEdit* dat;
    TCurrencyEdit* inter1;  // cash, read only
    TCurrencyEdit* munic1;
    TCurrencyEdit* inter2;  // vouchers, read only
    TCurrencyEdit* munic2;
    TCurrencyEdit* tot;     // cash to split
    TCurrencyEdit* vte;     // vouchers to split
    TCurrencyEdit* per1;
    TCurrencyEdit* per2;
    TCurrencyEdit* val1;
    TCurrencyEdit* val2;
    TCurrencyEdit* per1a;
    TCurrencyEdit* per2a;
    TCurrencyEdit* val3;
    TCurrencyEdit* val4;
    TCurrencyEdit* val5;
    TCurrencyEdit* val6;
    // The output options of the report dialogs, shown and disabled: this
    // dialog only prints its graphic report.
    QRadioButton* tipo_imp_grafica;
    QRadioButton* tipo_imp_texto;
    QCheckBox* impressao;
    QCheckBox* consolidar;
    QLabel* pagi;
    QPushButton* Imprimir;
    QPushButton* Limpar;
    QPushButton* Sair;

    void FormActivate() override;
    void datExit();
    // On leaving a percentage or a total.
    void totExit();
    void ImprimirClick();
    void LimparClick();
    void SairClick() { close(); }

    // The report as "&Imprimir" prints it.
    std::unique_ptr<Tqr_rateio> buildReport() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void zeroAll();
    // A typed percentage outside 0..100 is brought back within and said so.
    void keepPercentInRange(TCurrencyEdit* field);
};
