/*
 * Turns paid documents into cash movements, all within one transaction. Each listed row is
 * compared with the stored one, tested for a bar on payment, mapped to a movement and posted. A
 * barred document is left out with its reason and the rest go on, while a refusal thrown for any
 * other cause ends the batch before the commit. The counts and reasons come back in an
 * IntegrationOutcome, which words its own summary.
 */
#include "payables/DocumentIntegration.h"

#include "ledger/CashBook.h"
#include "ledger/DocumentRows.h"
#include "ledger/InstalmentMovement.h"
#include "ledger/PaymentBars.h"
#include "masterdata/PseudoAccounts.h"
#include "payables/ChangedMeanwhile.h"
#include "payables/PayablesTexts.h"
#include "payables/WriteRefused.h"
#include "platform/db/Transaction.h"

#include <map>

namespace vkd::payables {

namespace {

constexpr int kDescriptionWidth = 60;  // VKDCAIXA.M_DES

// The column the recalculation counts a movement of `account` in, or a
// refusal: it counts none for an account the chart lacks, and the
// pseudo-accounts are the transfers' and cheques' own.
ledger::ColumnFamily familyOf(const ledger::DocumentRow& paid, std::map<QString, ledger::ColumnFamily>& known,
                              db::Connection& connection) {
    // Each account is looked up once per batch, under its trimmed code. A refused account never
    // enters the map, since the throw comes first.
    const QString code = paid.account.trimmed();
    if (const auto it = known.find(code); it != known.end()) return it->second;
    const auto account = ledger::findCashAccount(code, connection);
    if (!account || masterdata::pseudo_account::isPseudoAccount(code))
        throw WriteRefused(texts::integracaoContaInvalida(code, paid.document.trimmed(), paid.instalment, paid.supplier));
    return known[code] = account->family();
}

}  // namespace

// One line when nothing was left out; otherwise the counts, followed by one line for each document
// left out.
QString IntegrationOutcome::summary() const {
    if (leftOut.isEmpty()) return texts::integracaoRealizada(posted, found);
    return texts::integracaoDeixada(posted, found, int(leftOut.size())) + QLatin1Char('\n') +
           leftOut.join(QLatin1Char('\n'));
}

ledger::Movement integrationMovementOf(const ledger::DocumentRow& paid, ledger::ColumnFamily family) {
    ledger::Movement m;
    m.company = paid.company;
    m.date = paid.paid;
    m.bank = paid.bank.trimmed();
    m.account = paid.account.trimmed();
    m.document = paid.document.trimmed();
    // Trimmed again after the cut, because the 60th character may be a space.
    m.description = paid.description.trimmed().left(kDescriptionWidth).trimmed();
    // The movement carries the net on the payment date, not the document's face value or its due
    // date.
    m.amount = paid.net();
    m.supplier = paid.supplier;
    m.instalment = paid.instalment;
    m.settledDocument = m.document;
    m.cheque = QString(6, QLatin1Char(' '));
    m.family = family;
    return m;
}

IntegrationOutcome integrateDocuments(const std::vector<ledger::DocumentRow>& listed, db::Connection& connection) {
    IntegrationOutcome outcome;
    ledger::PostingService posting(ledger::PostingOptions::documentIntegration(), connection);
    ledger::DocumentRows rows(connection);
    std::map<QString, ledger::ColumnFamily> families;
    db::Transaction tx(connection);
    for (const ledger::DocumentRow& paid : listed) {
        // Paid as listed, or the user sees it as it is now.
        if (!rows.holdsLoaded(paid)) refuseChanged(rows, paid, texts::naoExisteMaisBaixa);
        // No payment of zero or less, nor of a document a bill replaced.
        if (const ledger::PaymentBar bar = ledger::paymentBar(paid); bar != ledger::PaymentBar::None) {
            const QString why = bar == ledger::PaymentBar::Replaced ? texts::motivoSubstituidoPor(paid.substitutedBy.trimmed())
                                                                    : texts::motivoLiquidoNaoPositivo;
            outcome.leftOut << texts::documentoNaoIntegrado(paid.document.trimmed(), paid.instalment, paid.supplier, why);
            continue;
        }
        // The account is looked up only after the bar test, so a barred document with an invalid
        // account is left out instead of ending the batch.
        const ledger::Movement m = integrationMovementOf(paid, familyOf(paid, families, connection));
        switch (ledger::postInstalmentMovement(posting, m)) {
        // Found adds no new posting to the count but is no failure, so the batch goes on.
        case ledger::InstalmentPosting::Found: ++outcome.found; break;
        case ledger::InstalmentPosting::Posted: ++outcome.posted; break;
        case ledger::InstalmentPosting::AddressesHeld:
            throw WriteRefused(texts::integracaoMovimentoOcupado(m.document, m.instalment, m.supplier));
        }
    }
    // Reached only when no document threw, so movements posted earlier in a refused batch are not
    // committed.
    tx.commit();
    return outcome;
}

}  // namespace vkd::payables
