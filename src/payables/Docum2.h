#pragma once

#include "masterdata/LookupForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TDataEdit;
class TTextEdit;

namespace vkd::ui {
class MaskedEdit;
}

// "Consulta de Documentos (Compromissos)": the instalments of the current
// company with their supplier, filtered by supplier, bank and account
// ranges, one date column, paid or open and the user who typed them. A
// title click chooses both the order and the date column the range filters.
// Lives for the whole run, always shown modally: from the "Consultas" menu
// ("Z") and as the document look-up of the register ("A"), the payment
// cheque ("B", every selected row), the daily availability ("D") and the
// provisioned documents ("E"). Callers register under "T_docum2"; a row is
// named by D_FOR, D_DOC and D_PAR.
class TT_docum2 : public vkd::masterdata::LookupForm {
    Q_OBJECT
public:
    explicit TT_docum2(QWidget* parent = nullptr);

    // " Filtro "
    vkd::ui::MaskedEdit* fornec1;
    vkd::ui::MaskedEdit* fornec2;
    TTextEdit* ban1;
    TTextEdit* ban2;
    TTextEdit* con1;
    TTextEdit* con2;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QToolButton* SpeedButton3;
    QToolButton* SpeedButton4;
    QToolButton* SpeedButton5;
    QToolButton* SpeedButton6;
    // " Referência "
    QLabel* r1;
    QLabel* r2;
    TDataEdit* dat1;
    TDataEdit* dat2;
    QCheckBox* situacao;  // "Docs Pagos"
    QCheckBox* detalhes;  // "Ver detalhes"
    // " Usuário "
    QComboBox* usu;
    // " Detalhes "
    QGroupBox* GroupBox1;
    QLineEdit* det_tipo;
    QLineEdit* det_descricao;
    QLineEdit* det_aprovacao;
    QLineEdit* det_conta;
    QLineEdit* det_substituicao;
    // "Notas Fiscais Integradas"
    QGroupBox* Panel1;
    QPlainTextEdit* Memo1;
    QPushButton* fechar;    // "&Fechar" of the panel
    QPushButton* BitBtn3;   // "&NF's Integ"
    QPushButton* cancelar;  // "&Retorna" (the look-up's BitBtn2)

    // The grid's columns.
    enum Column { FORN, NOME, DOCUMENTO, P, DIGITACAO, EMISSAO, VENCIMENTO, PAGAMENTO, VALOR };

    void FormActivate() override;
    void DBGrid1TitleClick(int column) override;
    void fornecExit(vkd::ui::MaskedEdit* field);
    void detalhesClick();
    void BitBtn3Click();
    void fecharClick();
    void Memo1Click();

    int sortedColumn() const { return sorted_; }

protected:
    void buildQuery(vkd::db::Query& q) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildFilters();
    void fillUsers();
    void showDetails();
    void rerun() { DBGrid1TitleClick(sorted_); }

    int sorted_ = 0;
};
