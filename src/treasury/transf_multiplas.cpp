/*
 * Turns a day's ticket-office sales into transfers between banks, which are then posted or removed
 * as one set. Entering a date runs ddigExit, which shows the transfers already stored for that day
 * or, if there are none, a proposal computed by proposedTransfers. Only one of the two buttons is
 * enabled as a result: Incluir for a proposal, Excluir for stored transfers. Both act on rows_,
 * which clearGrid and showTransfers keep in step with the grid, and do their work inside one
 * transaction.
 */
#include "treasury/transf_multiplas.h"

#include "masterdata/Widgets.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/grid/StringGrid.h"
#include "platform/ui/ExitRule.h"
#include "shell/Data.h"
#include "shell/Generic.h"
#include "shell/Vkd.h"
#include "treasury/Banks.h"
#include "treasury/FormParts.h"
#include "treasury/TreasuryTexts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>
#include <map>

using vkd::grid::GridColumn;

using vkd::Money;
using vkd::masterdata::named;
using namespace vkd::treasury;

namespace vkd::treasury {

// The position in kSales selects the amount in proposedTransfers, so its order is tied to the
// order of the sums built there. Bank codes also form the documents: changing one here means that
// transfers stored under the old document are no longer found.
const OfficeWiring kOffices[3] = {{"000002", "100"}, {"000003", "101"}, {"000005", "102"}};
const SaleWiring kSales[3] = {{"010", "Cartão de Crédito"}, {"011", "RioCard"}, {"012", "Requisição"}};

namespace {

// Receiving bank first: "010" and "100" give "010_100". The stored transfers are looked up by this
// text, so both users of it must build it alike.
QString documentOf(const char* receiving, const char* paying) {
    return QString::fromLatin1(receiving) + QLatin1Char('_') + QString::fromLatin1(paying);
}

}  // namespace

// Offices form the outer loop: 010_100, 011_100, 012_100, then 010_101 and so on up to 012_102.
std::vector<QString> wiredDocuments() {
    std::vector<QString> documents;
    for (const OfficeWiring& o : kOffices)
        for (const SaleWiring& s : kSales) documents.push_back(documentOf(s.receivingBank, o.payingBank));
    return documents;
}

std::vector<Transfer> proposedTransfers(db::Connection& connection, const QString& company, const QDate& date) {
    // One read for the three offices; a missing office counts as all 0.
    db::Query q(connection);
    q.add(QStringLiteral("SELECT BP_BIL, BP_D_CAR1, BP_D_CAR2, BP_D_VLR3, BP_D_VLR7 FROM BIL_RESUMO_BILHETERIA"));
    q.add(QStringLiteral("WHERE BP_EMP = :EMP AND BP_DAT = :DAT AND BP_BIL IN (:B1, :B2, :B3)"));
    q.bind(QStringLiteral("EMP"), company)
        .bind(QStringLiteral("DAT"), date)
        .bind(QStringLiteral("B1"), QString::fromLatin1(kOffices[0].office))
        .bind(QStringLiteral("B2"), QString::fromLatin1(kOffices[1].office))
        .bind(QStringLiteral("B3"), QString::fromLatin1(kOffices[2].office));
    q.open();
    std::map<QString, std::array<Money, 3>> sales;
    // Three amounts per office, in the order of kSales; the first is the sum of two columns. A
    // second row for the same office would replace the first, not add to it.
    for (; !q.eof(); q.next())
        sales[q.fieldByName(QStringLiteral("BP_BIL")).asString()] = {
            q.fieldByName(QStringLiteral("BP_D_CAR1")).asMoney() + q.fieldByName(QStringLiteral("BP_D_CAR2")).asMoney(),
            q.fieldByName(QStringLiteral("BP_D_VLR3")).asMoney(), q.fieldByName(QStringLiteral("BP_D_VLR7")).asMoney()};
    std::vector<Transfer> proposal;
    for (const OfficeWiring& o : kOffices) {
        const auto found = sales.find(QString::fromLatin1(o.office));
        if (found == sales.end()) continue;
        for (int kind = 0; kind < 3; ++kind) {
            // The summary keeps 1/10,000; what the grid shows to the cent is
            // what is posted, and a kind that shows 0.00 proposes nothing.
            const Money amount = found->second[size_t(kind)].rounded(2);
            // Tested after rounding, so 0.0040 becomes 0.00 and is left out. Negative amounts are
            // left out too.
            if (amount <= Money()) continue;
            Transfer t;
            t.company = company;
            t.date = date;
            t.receivingBank = QString::fromLatin1(kSales[kind].receivingBank);
            t.payingBank = QString::fromLatin1(o.payingBank);
            t.description = QString::fromUtf8(kSales[kind].description);
            t.amount = amount;
            t.document = documentOf(kSales[kind].receivingBank, o.payingBank);
            t.integrated = QStringLiteral("N");
            proposal.push_back(t);
        }
    }
    return proposal;
}

}  // namespace vkd::treasury

TT_transf_multiplas::TT_transf_multiplas(QWidget* parent) : EntryForm(parent) {
    setObjectName(QStringLiteral("T_transf_multiplas"));
    setWindowTitle(texts::tituloTransfMultiplas);

    addCompanyList(this);
    QGroupBox* ident = vkd::masterdata::group(QStringLiteral(" Identificação "), this);
    ddig = named(new TDataEdit(ident), "ddig");
    ddig->setTag(1);
    auto* identRow = vkd::masterdata::inRow({new QLabel(QStringLiteral("Competência:"), ident), ddig});
    ident->setLayout(identRow);

    Lanca = named(new vkd::grid::StringGrid(this), "Lanca");
    Lanca->setColumns({{QStringLiteral("DEPOSITÁRIO"), 230},
                       {QStringLiteral("SACADO"), 230},
                       {QStringLiteral("DOCUMENTO"), 90},
                       GridColumn::amount(QStringLiteral("VALOR"), 100)});
    // One heading row and nine rows for the wired documents, the most that showTransfers can be
    // given.
    Lanca->setRowCount(10);
    Lanca->setRowSelect(true);
    Lanca->setFocusPolicy(Qt::ClickFocus);
    Lanca->setMinimumHeight(Lanca->defaultRowHeight() * 11 + 6);

    QHBoxLayout* buttons = addButtons(this, QStringLiteral("&Incluir"), QStringLiteral("&Excluir"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(todas_as_empresas);
    layout->addWidget(ident);
    layout->addWidget(Lanca, 1);
    layout->addLayout(buttons);
    resize(700, 420);

    onExit(ddig, [this] { ddigExit(ddig); });
    LimparClick();
}

void TT_transf_multiplas::FormActivate() {
    fillCompanyList(todas_as_empresas);
    vkd::ui::returnFocus(ddig);
}

// Cells and rows_ are cleared together because posting and removing read rows_, not what the cells
// show.
void TT_transf_multiplas::clearGrid() {
    Lanca->clearCells();
    rows_.clear();
}

// Appends to rows_ but writes the cells from row 1, so clearGrid must have run before; otherwise
// rows_ would hold more than the grid shows.
void TT_transf_multiplas::showTransfers(const std::vector<Transfer>& transfers) {
    int row = 1;
    for (const Transfer& t : transfers) {
        Lanca->setCell(C_DEPOSITARIO, row, bankCell(t.receivingBank));
        Lanca->setCell(C_SACADO, row, bankCell(t.payingBank));
        Lanca->setCell(C_DOCUMENTO, row, t.document.trimmed());
        Lanca->setCell(C_VALOR, row, t.amount.format(u"#0.00"));
        rows_.push_back(t);
        ++row;
    }
}

bool TT_transf_multiplas::ddigExit(QObject* sender) {
    const QDate date = dateOf(ddig);
    // No valid date counts as accepted and changes neither grid nor buttons, which is why
    // ExcluirClick tests the date itself.
    if (!date.isValid()) return true;
    const bool accepted = transferDateAccepted(date);
    // A refused date is cleared only when the user leaves the field. For another caller the date
    // stays, the grid is still read again, and the refusal reaches the caller through the result.
    if (!accepted && sender == ddig) {
        ddig->setText(QString());
        vkd::ui::returnFocus(ddig);
        return false;
    }
    Incluir->setEnabled(false);
    Excluir->setEnabled(false);
    clearGrid();

    std::vector<Transfer> existing;
    TransferPairs pairs;
    for (const QString& document : wiredDocuments())
        if (auto t = pairs.load(empresa_atual.str(), date, document)) existing.push_back(*t);
    // A single stored transfer is enough to suppress the proposal, so a day is not posted a second
    // time in part.
    if (!existing.empty()) {
        showTransfers(existing);
        Excluir->setEnabled(true);
        return accepted;
    }
    std::vector<Transfer> proposal;
    for (const Transfer& t : proposedTransfers(vkd::db::mainConnection(), empresa_atual.str(), date))
        // A kind whose bank the registry company lacks proposes nothing.
        if (!bankCell(t.receivingBank).isEmpty() && !bankCell(t.payingBank).isEmpty()) proposal.push_back(t);
    showTransfers(proposal);
    Incluir->setEnabled(!rows_.empty());
    return accepted;
}

void TT_transf_multiplas::IncluirClick() {
    // The date comparison stops posting when the field has changed but the grid still holds the
    // transfers of the earlier date.
    if (!Incluir->isEnabled() || rows_.empty() || rows_.front().date != dateOf(ddig)) return;
    if (!Confirma_Operacao(op_inclusao)) return;
    // All the day's transfers or none; the competence date moves once, to
    // the date, with the last of them.
    vkd::db::Transaction tx;
    TransferPairs pairs;
    for (const Transfer& t : rows_) pairs.post(t);
    tx.commit();
    LimparClick();
}

// Passes the form, not ddig, as sender, so a refused date stays in the field. Excluir is tested
// again because the new reading can find that the transfers are gone, which disables it.
void TT_transf_multiplas::ExcluirClick() {
    if (!Excluir->isEnabled()) return;
    // The date is checked again, and the day's transfers read again; a date
    // refused now stops the removal.
    if (!dateOf(ddig).isValid() || !ddigExit(this) || !Excluir->isEnabled()) return;
    // Asked after the new reading, so the user confirms the same rows that are removed.
    if (!Confirma_Operacao(op_exclusao)) return;
    vkd::db::Transaction tx;
    TransferPairs pairs;
    for (const Transfer& t : rows_) pairs.remove(t);
    tx.commit();
    LimparClick();
}

void TT_transf_multiplas::LimparClick() {
    Incluir->setEnabled(false);
    Excluir->setEnabled(false);
    clearGrid();
    ddig->setText(QString());
    // The constructor calls this before the form is shown, when there is no focus to give back.
    if (isVisible()) vkd::ui::returnFocus(ddig);
}
