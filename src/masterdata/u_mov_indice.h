#pragma once

#include "masterdata/LookupGrid.h"
#include "platform/ui/Form.h"

#include <QDate>

class QGroupBox;
class QLabel;
class QPushButton;
class QTableView;
class TCurrencyEdit;
class TDataEdit;

// "Indices Econômicos (Valores e Referências)": the values of an index by
// validity period (VKDMOVINDICE). Periods of an index never overlap: a new
// one starts after the latest start and closes the open period on its eve.
class TT_mov_indice : public vkd::ui::Form {
    Q_OBJECT
public:
    explicit TT_mov_indice(QWidget* parent = nullptr);

    QTableView* DBGrid2;     // " Indices Econômicos"
    QLabel* des1;            // the chosen index's code
    QLabel* des2;            // and description
    QTableView* DBGrid1;     // " Vigências "
    QGroupBox* t1;           // " Vigência atual "
    TDataEdit* dat1;         // "Início de Vigência:"
    TDataEdit* dat2;         // "Fim de Vigência:", always disabled
    QGroupBox* t2;           // " Valor - Referência "
    TCurrencyEdit* smi;      // "Valor/Referência:"
    QPushButton* Incluir;    // "&Novo"
    QPushButton* Alterar;
    QPushButton* Gravar;
    QPushButton* Sair;

    void FormActivate() override;
    void DBGrid2CellClick();
    void DBGrid1CellClick();
    void IncluirClick();
    void dat1Exit();
    void AlterarClick();
    void GravarClick();

    vkd::masterdata::LookupModel& indices() { return indices_; }
    vkd::masterdata::LookupModel& periods() { return periods_; }
    // The index chosen in DBGrid2; empty before a choice.
    const QString& chosenIndex() const { return index_; }

protected:
    void done(int result) override;

private:
    void loadPeriods();
    // Shows the period of row `r` with dates and value locked.
    void showPeriod(int r);
    void lock();
    // Inside one transaction; false (nothing written) when the start is no
    // longer after the latest one.
    bool saveNewPeriod(const QDate& start);
    void saveValue();
    QDate latestStart() const;

    vkd::masterdata::LookupModel indices_;
    vkd::masterdata::LookupModel periods_;
    QString index_;
    QDate shownStart_;
};
