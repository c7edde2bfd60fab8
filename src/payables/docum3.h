#pragma once

#include "ledger/DocumentRow.h"
#include "masterdata/LookupGrid.h"
#include "platform/core/Money.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"

#include <optional>

class QPushButton;
class QTableView;
class TCurrencyEdit;
class TT_docum;

namespace vkd::grid {
class StringGrid;
}

// "Documentos disponíveis para Substituição": the open instalments of type
// "01" of the register's supplier that no title substitutes yet, and that no
// cheque or bordereau pays (Replaceable.h). A double
// click chooses one into `Lanca` (one instalment per document number), a
// double click on a chosen row takes it out; "&Ok" hands the choice to the
// register's link grid with the totals as the document's value and
// discount. Created for one use by the register's "Substituições".
class TT_docum3 : public vkd::ui::Form {
    Q_OBJECT
public:
    explicit TT_docum3(QWidget* parent = nullptr);

    QTableView* DBGrid1;
    vkd::grid::StringGrid* Lanca;
    TCurrencyEdit* vtot1;  // value
    TCurrencyEdit* vtot2;  // discount
    TCurrencyEdit* vtot3;  // net
    QPushButton* BitBtn3;  // "&Ok"
    QPushButton* BitBtn1;  // "&Retorna"
    vkd::db::Query Query2;

    enum LancaColumn { L_DOCUMENTO, L_PARC, L_EMISSAO, L_VENCIMENTO, L_VALOR, L_DESCONTO, L_LIQUIDO, L_CONTA };

    void FormActivate() override;
    void DBGrid1DblClick();
    void LancaDblClick(int col, int row);
    void BitBtn2Click();  // "&Ok"
    void BitBtn1Click();  // "&Retorna"

    vkd::masterdata::LookupModel& model() { return model_; }

protected:
    void done(int result) override;

private:
    TT_docum* register_() const;
    // The instalment as the list read it.
    std::optional<vkd::ledger::DocumentRow> listedRow(const QString& document, const QString& instalment) const;
    void setTotals(vkd::Money value, vkd::Money discount);

    vkd::masterdata::LookupModel model_;
};
