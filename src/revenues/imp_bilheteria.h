#pragma once

#include "platform/ui/Form.h"
#include "revenues/TicketOffice.h"

#include <QDate>
#include <vector>

class QPushButton;
class TCurrencyEdit;
class TDataEdit;
class TTextEdit;

namespace vkd::grid {
class StringGrid;
}

// "Importação do Sistema de Bilheteria para Disponibilidade Diária": one day
// of the ticket offices listed with its receipts and expenses, imported into
// the movement book and the offices' banks, or reversed as a whole. Created
// by its menu item, shown modally, freed on closing ("imp_bilheteria").
class Timp_bilheteria : public vkd::ui::Form {
    Q_OBJECT
public:
    explicit Timp_bilheteria(QWidget* parent = nullptr);

    TDataEdit* dat;
    TTextEdit* bil1;
    TTextEdit* bil2;
    vkd::grid::StringGrid* DBGrid1;
    TCurrencyEdit* rec;
    TCurrencyEdit* des;
    QPushButton* processar;
    QPushButton* gravar;
    QPushButton* Excluir;
    QPushButton* Limpar;
    QPushButton* Sair;

    enum GridColumn { G_BILHET, G_CLASSIFICACAO, G_BANCO, G_CONTA, G_DESCRICAO, G_RECEITA, G_DESPESA, G_LANCAMENTO };

    void datExit();
    void processarClick();
    void gravarClick();
    void ExcluirClick();
    void LimparClick();
    void SairClick() { close(); }

    void FormActivate() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The list belongs to the day it was made for: any edit of the date drops it.
    void dropList();
    QPushButton* button(const char* name, const QString& caption);

    std::vector<vkd::revenues::ticket::DayLine> lines_;
    QDate listedDate_;
};
