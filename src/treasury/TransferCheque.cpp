#include "treasury/TransferCheque.h"

#include "ledger/KeyClash.h"
#include "ledger/PostingRefused.h"
#include "ledger/PostingTransaction.h"
#include "platform/db/Transaction.h"
#include "treasury/ChequeTexts.h"

namespace vkd::treasury {

TransferCheques::TransferCheques(db::Connection& connection) : connection_(connection) {}

Transfer TransferCheques::transferOf(const Cheque& c, const QString& destination) {
    Transfer t;
    t.company = c.company;
    t.date = c.issued;
    t.receivingBank = destination.trimmed();
    t.payingBank = c.bank.trimmed();
    t.description = QStringLiteral(" ");
    t.amount = c.value;
    t.document = c.number;
    t.integrated = QStringLiteral("N");
    return t;
}

std::optional<Transfer> TransferCheques::transferNamed(const QString& company, const QDate& date,
                                                       const QString& number) const {
    return TransferPairs(ledger::PostingOptions::cheque(), connection_).load(company, date, number);
}

void TransferCheques::issue(const Cheque& c, const QString& destination, bool posts) {
    const auto transferTaken = [&]() -> std::optional<QString> {
        // The transfer's key is company, date and document: a cheque of
        // another bank with the same number on the same day cannot post.
        if (posts && transferNamed(c.company, c.issued, c.number))
            return texts::transferenciaJaExiste(c.number, c.issued.toString(QStringLiteral("dd/MM/yyyy")));
        return std::nullopt;
    };
    // Another user's cheque or transfer at the same key at the same moment
    // is told as its look-up would have told it.
    ledger::tellingKeyClash(
        connection_,
        [&] {
            ledger::inPostingTransaction(connection_, [&](const db::Transaction&) {
                if (const auto taken = transferTaken()) throw ledger::PostingRefused(*taken);
                ChequeBook(connection_).issue(c, {}, false);
                if (posts) TransferPairs(ledger::PostingOptions::cheque(), connection_).post(transferOf(c, destination));
            });
        },
        [&]() -> std::optional<QString> {
            if (ChequeBook(connection_).load(c.company, c.bank, c.number)) return texts::chequeJaEmitido(c.number);
            return transferTaken();
        });
}

void TransferCheques::cancel(const Cheque& loaded, const QString& destination) {
    ledger::inPostingTransaction(connection_, [&](const db::Transaction&) {
        ChequeBook(connection_).markCancelled(loaded);
        // Whether the issue posted is read from the book, not from BAIXA2 as
        // it is now: the setting may have changed since.
        const auto written = transferNamed(loaded.company, loaded.issued, loaded.number);
        const Transfer own = transferOf(loaded, destination);
        if (!written || written->receivingBank.trimmed() != own.receivingBank ||
            written->payingBank.trimmed() != own.payingBank || written->amount != own.amount)
            return;
        TransferPairs(ledger::PostingOptions::cheque(), connection_).remove(*written);
    });
}

}  // namespace vkd::treasury
