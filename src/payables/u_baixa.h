#pragma once

#include "ledger/DocumentRow.h"
#include "platform/ui/Form.h"

#include <QString>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
class TCurrencyEdit;
class TDataEdit;
class TTextEdit;

namespace vkd::grid {
class StringGrid;
struct DrawCell;
}  // namespace vkd::grid
namespace vkd::ui {
class MaskedEdit;
}

// "Baixa de Documentos": the open instalments of the company's payable
// documents, settled one at a time, in full or in part. A settlement marks
// the instalment paid, posts the payment as a withdrawal from the bank and,
// when less than the net value was paid, creates a new open instalment for
// the rest (Settlement.h). Created for each use, shown modally.
//
// The list, its orders and its drawing are in u_baixaLista.cpp.
class TT_baixa : public vkd::ui::Form {
    Q_OBJECT
public:
    explicit TT_baixa(QWidget* parent = nullptr);
    ~TT_baixa() override;

    // --- Components ---------------------------------------------------------
    QComboBox* todas_as_empresas;
    QWidget* tela1;  // the filters and the list
    QWidget* tela2;  // the bottom bar
    // " Filtro "
    TDataEdit* ven1;
    TDataEdit* ven2;
    vkd::ui::MaskedEdit* for1;
    vkd::ui::MaskedEdit* for2;
    TTextEdit* ban1;
    TTextEdit* ban2;
    TTextEdit* con1;
    TTextEdit* con2;
    vkd::grid::StringGrid* DBGrid1;
    QPushButton* atualizar;  // "Baixar"
    QPushButton* Limpar;
    QPushButton* Sair;
    // "Informações da Baixa"
    QFrame* atualizacao;
    QToolButton* Label12;  // "X"
    TDataEdit* ba_dat;
    TCurrencyEdit* ba_val;
    QLabel* des_val;
    TDataEdit* ba_pro;
    vkd::ui::MaskedEdit* ba_con;
    QLabel* des_con;
    QToolButton* SpeedButton1;  // "Consulta Conta"
    TTextEdit* ba_ban;
    QLabel* des_ban;
    QToolButton* BitBtn2;  // "Consulta Banco"
    TTextEdit* ba_tip;
    QLabel* des_tip;
    QLabel* des_tip2;
    QToolButton* SpeedButton2;  // "Consulta Histórico": no action
    QPushButton* BitBtn3;  // "Baixar"

    enum Column { C_FORNEC_DOC, C_VENCIMENTO, C_PRINCIPAL, C_DESCONTO, C_JUROS, C_ANTECIPACOES, C_TOTAL };

    // --- Handlers -------------------------------------------------------------
    void FormActivate() override;
    void todas_as_empresasClick();
    void ven1Exit(QObject* sender);
    void DBGrid1TitleClick(int column);
    void DBGrid1DblClick();
    void atualizarClick();
    void ba_datExit();
    void ba_valExit();
    void ba_conExit();
    void ba_banExit();
    void ba_tipExit();
    void SpeedButton1Click();
    void BitBtn2Click();
    void Label12Click();
    void BitBtn3Click();
    void LimparClick();
    void SairClick();

    // The instalments listed, in grid order (grid row 1 is the first).
    const std::vector<vkd::ledger::DocumentRow>& candidates() const { return candidates_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildFilters();
    void buildPanel();
    void connectHandlers();
    void fillCompanyList();
    void companySwitched();
    void setPanelOpen(bool open);
    void setNewDueEnabled(bool enabled);
    // The instalment the panel settles (the grid's current row).
    const vkd::ledger::DocumentRow* current() const;
    vkd::Money currentNet() const;

    // u_baixaLista.cpp
    void loadCandidates(int column);
    void drawCell(const vkd::grid::DrawCell& cell) const;

    std::vector<vkd::ledger::DocumentRow> candidates_;
    int order_ = 0;       // the column the list was last ordered by
    int settling_ = -1;   // index into candidates_ of the panel's instalment
};
