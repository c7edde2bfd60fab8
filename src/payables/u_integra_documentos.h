#pragma once

#include "platform/ui/Form.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class TDataEdit;

namespace vkd::payables {
class ListGrid;
}

// "Consulta de Documentos (Compromissos)" of the document integration: the
// paid instalments of a payment range go into the movement book of their
// company, each payment once (integrateDocuments); the instalments are not
// marked. Created for one use.
class TT_integra_documentos : public vkd::ui::Form {
    Q_OBJECT
public:
    explicit TT_integra_documentos(QWidget* parent = nullptr);

    // " Referência "
    TDataEdit* dat1;  // "Pagamento Inicial:"
    TDataEdit* dat2;  // "Pagamento Final:"
    QPushButton* carregar;
    QPushButton* integrar;
    vkd::payables::ListGrid* DBGrid1;
    // " Detalhes ": bound to nothing, they stay empty.
    QGroupBox* detalhes;
    QLineEdit* det_tipo;
    QLineEdit* det_sub;
    QLineEdit* det_con;
    QLineEdit* det_apr;
    QLineEdit* det_des;

    enum Column { FORN, NOME, DOCUMENTO, P, DIGITACAO, EMISSAO, VENCIMENTO, PAGAMENTO, VALOR };

    void dat1Exit();
    void carregarClick();
    void integrarClick();

    // Whether an integration is being written.
    bool running() const { return running_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool running_ = false;
};
