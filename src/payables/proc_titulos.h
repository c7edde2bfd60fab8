#pragma once

#include "ledger/DocumentRow.h"
#include "payables/MonetaryUpdate.h"
#include "platform/ui/Form.h"

#include <QString>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

class QComboBox;
class QGroupBox;
class QPushButton;
class QToolButton;
class TCurrencyEdit;
class TDataEdit;
class TTextEdit;

namespace vkd::payables {
class ListGrid;
}
namespace vkd::ui {
class MaskedEdit;
}

// "Atualização Monetária de Título Vencidos": the unpaid instalments chosen
// by supplier, bank, account and due-date ranges with their principal,
// discount, interest, advances and total. A double click shows the update
// rules of one instalment, proposed from its supplier's percentages; "&Ok"
// stores them (D_JUR2, D_MUL2, D_MUL3) with an audit row, only while the
// instalment holds what the list loaded. "Atualizar" shows
// the interest the selected instalments gather until the expected payment
// date and stores nothing. Created for one use.
class TT_proc_titulos : public vkd::ui::Form {
    Q_OBJECT
public:
    explicit TT_proc_titulos(QWidget* parent = nullptr);

    QComboBox* todas_as_empresas;
    // " Filtro "
    QGroupBox* filtro;
    vkd::ui::MaskedEdit* for1;
    vkd::ui::MaskedEdit* for2;
    TTextEdit* ban1;
    TTextEdit* ban2;
    TTextEdit* con1;
    TTextEdit* con2;
    TDataEdit* ven1;
    TDataEdit* ven2;
    // " Data de Pagamento "
    QGroupBox* pagamento;
    TDataEdit* pagto;  // "Previsão:"
    QToolButton* SpeedButton1;  // selects every row
    vkd::payables::ListGrid* DBGrid1;
    QPushButton* procurar;
    QPushButton* Limpar;
    QPushButton* Sair;
    QPushButton* atualizar;
    // "Regras de Atualização Monetária"
    QGroupBox* atualizacao;
    TCurrencyEdit* at_jur_p;
    TCurrencyEdit* at_jur_v;
    TCurrencyEdit* at_mul_p;
    TCurrencyEdit* at_mul_v;
    TDataEdit* at_tol;
    QPushButton* BitBtn1;   // "&Ok"
    QPushButton* cancelar;  // "Cancelar"

    enum Column { FORNEC_DOC, VENCIMENTO, PRINCIPAL, DESCONTO, JUROS_MORA, ANTECIPACAO, TOTAL };

    void FormActivate() override;
    void for1Exit(vkd::ui::MaskedEdit* field);
    void procurarClick();
    void DBGrid1TitleClick(int column);
    void DBGrid1DblClick();
    void atualizarClick();
    void BitBtn1Click();
    void SpeedButton1Click();
    void cancelarClick();
    void LimparClick();
    void todas_as_empresasClick();
    void SairClick();

    // The interest shown for an instalment after "Atualizar"; nothing when
    // none was worked out.
    std::optional<vkd::payables::InterestProjection> projection(int row) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QGroupBox* buildFilter();
    QGroupBox* buildRulesPanel();
    void setUpColumns();
    void setScreenEnabled(bool enabled);
    // Reads the list again with the same row current.
    void reread();
    // Reads the list again with the instalment of `key` current; its row,
    // nothing when it is no longer listed.
    std::optional<int> rereadOn(const std::optional<vkd::ledger::DocumentKey>& key);
    vkd::ledger::DocumentKey keyOf(int row) const;

    int sortedColumn_ = 0;
    std::optional<vkd::ledger::DocumentRow> panelRow_;  // the instalment of the rules panel, as loaded
    std::map<std::tuple<QString, QString, int>, vkd::payables::InterestProjection> projections_;
};
