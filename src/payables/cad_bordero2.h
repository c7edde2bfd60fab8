#pragma once

#include "payables/Bordereau.h"
#include "platform/ui/Form.h"

#include <vector>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolButton;
class TCurrencyEdit;
class TDataEdit;
class TTextEdit;

namespace vkd::grid {
class StringGrid;
}
namespace vkd::payables {
class ListGrid;
}

// "Cadastro de Borderô": open instalments due in a range are attached to a
// bordereau (a bank and a number) by a double click, detached again from
// the bordereau grid, and the whole bordereau is settled at once, each row on
// its own due date or all on one date (Bordereau.h holds the writes).
// Switched on per company by CLASS_BORDERO. Created for one use, modal.
class TT_cad_bordero2 : public vkd::ui::Form {
    Q_OBJECT
public:
    explicit TT_cad_bordero2(QWidget* parent = nullptr);
    ~TT_cad_bordero2() override;

    QComboBox* todas_as_empresas;
    QGroupBox* gb1;  // " Identificação"
    TTextEdit* ban;
    QToolButton* b_banco;
    QLabel* des_ban;
    TTextEdit* doc;
    QToolButton* b_bordero;
    // "FILTRO DE DOCUMENTOS"
    QWidget* tela1;
    TDataEdit* ven1;
    TDataEdit* ven2;
    vkd::payables::ListGrid* DBGrid1;
    QMenu* popup;
    QAction* editar;  // "Editar Documento"
    // "BORDERÔ"
    QWidget* tela2;
    vkd::grid::StringGrid* Lanca;
    TCurrencyEdit* valor;
    QPushButton* Incluir;  // "&Quitar Documentos"
    QPushButton* Limpar;
    QPushButton* Sair;
    // "QUITAÇÃO  DE  DOCUMENTOS"
    QFrame* quitacao;
    QRadioButton* tipo1;
    QRadioButton* tipo2;
    TDataEdit* dat2;
    QPushButton* quitar;
    QPushButton* cancelar;

    enum Column { FORNEC, DOCUMENTO, PARC, VALOR, VENCIMENTO, PAGAMENTO, RAZAO };
    enum LancaColumn { L_FORNEC, L_DOCUMENTO, L_PARC, L_VALOR, L_VENCIMENTO, L_PAGAMENTO, L_BANCO, L_CONTA, L_RAZAO };

    void FormActivate() override;
    void todas_as_empresasClick();
    void banExit();
    void docExit();
    void ven1Exit();
    void b_bancoClick();
    void b_borderoClick();
    void DBGrid1TitleClick(int column);
    void DBGrid1DblClick();
    void editarClick();
    void LancaDblClick();
    void IncluirClick();
    void tipo1Click();
    void dat2Exit();
    void quitarClick();
    void cancelarClick();
    void LimparClick();
    void SairClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void checkClassification();
    void loadCandidates(int column);
    void Atualiza_Listas();
    // The candidates read again, on the row of `current` or the nearest.
    void reopenCandidates(int current);

    int order_ = FORNEC;
    std::vector<vkd::payables::BordereauRow> attached_;  // the rows of Lanca, from row 1
};
