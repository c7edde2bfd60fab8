#pragma once

#include "shell/EntryForm.h"
#include "treasury/TransferPair.h"

#include <QDate>
#include <vector>

namespace vkd::db {
class Connection;
}

namespace vkd::treasury {

// The fixed wiring of the day's transfers from the ticket-office summary:
// per office its paying bank, per kind of sale its receiving bank and
// description; the document is receiving bank + "_" + paying bank.
struct OfficeWiring {
    const char* office;      // BP_BIL
    const char* payingBank;  // "SACADO"
};
struct SaleWiring {
    const char* receivingBank;  // "DEPOSITÁRIO"
    const char* description;
};
extern const OfficeWiring kOffices[3];
extern const SaleWiring kSales[3];  // card, transport card, requisition
// The nine documents in the order the day's transfers are listed.
std::vector<QString> wiredDocuments();

// The transfers the summary of `company` on `date` proposes: per office in
// order, per kind of sale, its amount to the cent when that is above 0. The
// banks are not checked here.
std::vector<Transfer> proposedTransfers(db::Connection& connection, const QString& company, const QDate& date);

}  // namespace vkd::treasury

// "Transferencias Múltiplas entre Bancos": the day's transfers from the
// ticket-office summary, proposed, posted all together and removed all
// together. Whole run, modeless from the menu.
class TT_transf_multiplas : public vkd::shell::EntryForm {
    Q_OBJECT
public:
    explicit TT_transf_multiplas(QWidget* parent = nullptr);

    TDataEdit* ddig;  // "Competência:"
    vkd::grid::StringGrid* Lanca;

    enum Column { C_DEPOSITARIO, C_SACADO, C_DOCUMENTO, C_VALOR };

    void FormActivate() override;
    // The date's checks and the grid: the day's existing transfers, or the
    // proposal. `sender` is ddig when the user left the date field. False
    // when a check refused the date.
    bool ddigExit(QObject* sender = nullptr);
    void IncluirClick() override;
    void ExcluirClick() override;
    void LimparClick() override;

    // What the grid shows, row by row from row 1.
    const std::vector<vkd::treasury::Transfer>& rows() const { return rows_; }

private:
    void clearGrid();
    void showTransfers(const std::vector<vkd::treasury::Transfer>& transfers);

    std::vector<vkd::treasury::Transfer> rows_;
};
