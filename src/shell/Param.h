#pragma once

#include "platform/db/Value.h"
#include "platform/ui/Form.h"

#include <QString>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class TDataEdit;
class TTextEdit;

namespace vkd::shell {
class UpperCaseEdit;
}

// "Cadastro de Parâmetros": the current company's row of CTBPARA2 and the
// suite-wide "Cadastros Multi-Empresa". Created for each use ("T_Para"),
// shown modally, freed on close.
//
// A save writes, in one transaction, only the columns whose control the user
// changed since the form was filled, so a competence date moved by a posting
// or a bordereau number advanced by another user meanwhile is not put back.
class TT_Para : public vkd::ui::Form {
    Q_OBJECT
public:
    explicit TT_Para(QWidget* parent = nullptr);

    QTabWidget* PageControl1;  // "Configurações 1/2", "Configurações 2/2"

    // Page 1.
    TDataEdit* comp;                  // G_COM
    vkd::shell::UpperCaseEdit* bordero;  // C_BORDERO
    TTextEdit* tip;                   // C_TIP_DOC
    QToolButton* bot_tip;             // "Consulta Histórico"
    QLineEdit* des1;                  // C_DES1
    QLineEdit* des2;                  // C_DES2
    QLineEdit* des3;                  // C_DES3
    QCheckBox* bx1;                   // BAIXA1
    QCheckBox* bx2;                   // BAIXA2
    QCheckBox* bx3;                   // BAIXA3
    QRadioButton* cheque1;            // C_NOR "C"
    QRadioButton* cheque2;            // C_NOR "B"
    QComboBox* portas;                // C_CON

    // Page 2.
    QCheckBox* alr;                   // G_ALR
    QSpinBox* tol;                    // G_TOL
    QCheckBox* autor;                 // G_AUT
    vkd::shell::UpperCaseEdit* moe_s;  // G_MOS
    vkd::shell::UpperCaseEdit* moe_p;  // G_MOP
    QCheckBox* class_bordero;         // CLASS_BORDERO
    QCheckBox* ted;                   // C_TED
    QCheckBox* aut;                   // C_AUT
    QCheckBox* nf_altera;             // C_NF_ALTERA
    QComboBox* vkd_cont1;             // MASK_VKD_CONT1
    QCheckBox* multi;                 // MULTI_EMPRESA, every row

    QPushButton* Alterar;
    QPushButton* Sair;

    void FormActivate() override;
    void AlterarClick();
    void SairClick();
    // The tolerance matters only while retroactive entries are limited.
    void alrClick();
    void tipExit();
    // The document-type look-up "T_histo2", caller letter "D".
    void bot_tipClick();

    // Each column of the row (but MULTI_EMPRESA) as its control gives it.
    using Columns = std::vector<std::pair<QString, vkd::db::Value>>;
    Columns columns() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // "Arquivo de Parâmetros não encontrado", then the form closes.
    void closeMissing();

    Columns shown_;
    bool shownMulti_ = false;
    bool centred_ = false;
};

// Registers "T_Para" (one use) in the form registry.
void registerParamForm();
