#pragma once

#include "ledger/DocumentReceiver.h"
#include "platform/ui/Form.h"
#include "treasury/ChequeBook.h"
#include "treasury/ChequeCopies.h"
#include "treasury/ChequeSetup.h"

#include <QPointer>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TCurrencyEdit;
class TDataEdit;
class TIntEdit;
class TTextEdit;

namespace vkd::grid {
class StringGrid;
}
namespace vkd::ui {
class MaskedEdit;
}
namespace vkd::shell {
class UpperCaseEdit;
}
namespace vkd::treasury {
class ChequeCopiesPanel;
struct PrintedCheque;
}

// "Cadastro de Cheque Pagamentos": a cheque of the current company drawn on
// a bank to pay instalments of payable documents, issued and cancelled
// through the cheque book (treasury/ChequeBook.h). Whole run, modeless.
// Look-up letters: bank "B", cheque "A", supplier "C", documents "B"; the
// register opened by "Inserir Documento" hands its new document back.
class TT_cheque : public vkd::ui::Form, public vkd::ledger::DocumentReceiver {
    Q_OBJECT
public:
    explicit TT_cheque(QWidget* parent = nullptr);

    QComboBox* todas_as_empresas;
    TTextEdit* Ecodi;
    QToolButton* b_banco;
    QLabel* des_ban;
    TTextEdit* ncheque;
    QToolButton* b_cheque;
    vkd::ui::MaskedEdit* forne;
    QToolButton* BitBtn1;
    vkd::shell::UpperCaseEdit* docum;
    TIntEdit* par;
    QToolButton* SpeedButton1;  // "Consulta Documentos"
    QToolButton* SpeedButton2;  // "Inserir Documento"
    vkd::grid::StringGrid* Lanca;
    TCurrencyEdit* valor;
    QLineEdit* ext1;
    QLineEdit* ext2;
    QLineEdit* fav;
    TDataEdit* emi;
    QLineEdit* desc;
    QPushButton* Incluir;
    QPushButton* Excluir;
    QPushButton* Limpar;
    QPushButton* Sair;
    QPushButton* copia;  // "&Cópia Cheque"
    vkd::treasury::ChequeCopiesPanel* copias;

    void FormActivate() override;
    void EcodiExit();
    void nchequeExit();
    void forneExit();
    // Adds the instalment typed in forne, docum, par; `fromPar` when par was left.
    void documExit(bool fromPar = false);
    void valorExit();
    void emiExit();
    void LancaDblClick(int row);
    void IncluirClick();
    void ExcluirClick();
    void LimparClick();
    void SairClick();
    void SpeedButton2Click();
    void copiaClick();
    // Prints the cheque on the form through the cheque forms' one print
    // routine (treasury/ChequePrint.h).
    void Imprime_Cheque();
    // What the print routine is given.
    vkd::treasury::PrintedCheque printed() const;

    void receiveDocument(const vkd::ledger::DocumentKey& key) override;

    // What the form works with (tests and the print routine).
    const std::vector<vkd::treasury::ChequeInstalment>& instalments() const { return rows_; }
    bool settles() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void readParameters();
    void showRows();
    void addRow(const vkd::treasury::ChequeInstalment& row);
    void printCopies(const vkd::treasury::ChequeCopyRange& range);
    bool companyIsQuendara() const;

    std::vector<vkd::treasury::ChequeInstalment> rows_;
    std::optional<vkd::treasury::Cheque> loaded_;
    QString moedaSingular_;
    QString moedaPlural_;
    QString baixa_ = QStringLiteral("N");
    QString ult_for_;
    vkd::treasury::DrawnBank bank_;          // the drawn bank's cheque data
    QString port_ = QStringLiteral("COM1");  // C_CON
    bool chequePrinter_ = false;            // C_NOR "B"
    bool newShowing_ = true;
};
