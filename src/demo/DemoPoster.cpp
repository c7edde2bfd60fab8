/*
 * Posts one company's demo bookkeeping by filling the request structures of the ledger, treasury
 * and payables services and letting those services write the rows. While a poster lives, the
 * global current and registry company are both its company, since ledger code reads them instead
 * of taking them as arguments. Settlements and cheques first read the stored instalment, so the
 * amounts paid are the documents' own. A month has to be opened before an opening balance can be
 * set on it. A missing account, document or balance row is thrown as PostingRefused before the
 * posting it belongs to.
 */
#include "demo/DemoPoster.h"

#include "ledger/CashBook.h"
#include "ledger/DocumentRows.h"
#include "ledger/PostingRefused.h"
#include "ledger/PostingService.h"
#include "payables/Bordereau.h"
#include "payables/Settlement.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "shell/Generic.h"
#include "treasury/ChequeBook.h"
#include "treasury/MonthCarry.h"
#include "treasury/TransferPair.h"

#include <vector>

namespace vkd::demo {

namespace {

const QString kUser = QStringLiteral("GERENTE");

ledger::DocumentKey keyOf(const QString& company, const QString& supplier, const QString& document, int instalment) {
    return {company, supplier, document, instalment};
}

// The payee's name for a cheque, without column padding; an unknown supplier code gives an empty
// name, not a refusal.
QString supplierName(db::Connection& connection, const QString& supplier) {
    db::Query q(connection);
    q.add(QStringLiteral("SELECT F_NO FROM ESTFORNE WHERE F_CO = :COD"));
    q.bind(QStringLiteral("COD"), supplier);
    q.open();
    return q.eof() ? QString() : q.fieldByName(QStringLiteral("F_NO")).asString().trimmed();
}

}  // namespace

// Both globals are saved in the initialisers, before the body overwrites them. Nested posters have
// to end in reverse order of construction, otherwise the last one to go puts back the other
// poster's company.
DemoPoster::DemoPoster(db::Connection& connection, const QString& company)
    : connection_(connection), company_(company), savedCurrent_(empresa_atual), savedRegistry_(empresa_cadastros) {
    empresa_atual = company;
    empresa_cadastros = company;
}

DemoPoster::~DemoPoster() {
    empresa_atual = savedCurrent_;
    empresa_cadastros = savedRegistry_;
}

void DemoPoster::openMonth(const QDate& month) {
    treasury::openMonth(connection_, {company_, company_, false}, {month.year(), month.month()});
}

void DemoPoster::openingBalance(const QDate& month, const QString& bank, Money amount) {
    db::Transaction tx(connection_);
    db::Query q(connection_);
    q.add(QStringLiteral("UPDATE VKDSALDO SET S_SAL = :SAL"));
    q.add(QStringLiteral("WHERE S_EMP = :EMP AND S_BAN = :BAN AND S_ANO = :ANO AND S_MES = :MES"));
    q.bind(QStringLiteral("SAL"), amount)
        .bind(QStringLiteral("EMP"), company_)
        .bind(QStringLiteral("BAN"), bank)
        .bind(QStringLiteral("ANO"), month.year())
        .bind(QStringLiteral("MES"), month.month());
    // The four conditions are the whole key of VKDSALDO, so the count is 1 or 0. 0 means the month
    // has no row for that bank, and the throw leaves before the commit.
    if (q.execute() != 1) throw ledger::PostingRefused(QStringLiteral("Atenção ! Saldo não encontrado"));
    tx.commit();
}

void DemoPoster::entry(const QDate& date, const QString& bank, const QString& account, const QString& document,
                       const QString& description, Money amount) {
    const auto chart = ledger::findCashAccount(account, connection_);
    if (!chart) throw ledger::PostingRefused(QStringLiteral("Atenção !  Conta não encontrada"));
    ledger::Movement m;
    m.company = company_;
    m.date = date;
    m.bank = bank;
    m.account = account;
    m.document = document;
    m.description = description;
    m.amount = amount;
    // Six blanks, the width of M_FOR: the movement names no supplier.
    m.supplier = QStringLiteral("      ");
    m.family = chart->family();
    ledger::PostingService(ledger::PostingOptions::fullRule(), connection_).Lanca_Movimento_Bancario(m);
}

void DemoPoster::transfer(const QDate& date, const QString& receiving, const QString& paying, const QString& document,
                          const QString& description, Money amount) {
    // The receiving bank goes before the paying one. Both are plain strings, so swapping them
    // would still compile and would reverse the transfer.
    treasury::TransferPairs(ledger::PostingOptions::fullRule(), connection_)
        .post({company_, date, receiving, paying, description, amount, document, QStringLiteral("N")});
}

void DemoPoster::settle(const QString& supplier, const QString& document, int instalment, const QDate& date) {
    const auto listed = ledger::DocumentRows(connection_).load(keyOf(company_, supplier, document, instalment));
    if (!listed) throw ledger::PostingRefused(QStringLiteral("Atenção !  Documento não encontrado"));
    payables::SettlementRequest r;
    r.listed = *listed;
    r.date = date;
    // Amount, account, bank and type repeat the row just read, so the instalment is paid at its
    // net value with nothing changed.
    r.amount = listed->net();
    r.account = listed->account;
    r.bank = listed->bank;
    r.type = listed->type;
    r.user = kUser;
    r.auditUser = kUser;
    payables::settle(r, connection_);
}

void DemoPoster::cheque(const QString& bank, const QString& number, const QDate& issued, const QString& supplier,
                        const QString& document, const QList<int>& instalments, bool settles) {
    treasury::ChequeBook book(connection_);
    std::vector<treasury::ChequeInstalment> rows;
    treasury::Cheque c;
    for (int instalment : instalments) {
        const auto row = book.instalment(keyOf(company_, supplier, document, instalment));
        if (!row) throw ledger::PostingRefused(QStringLiteral("Atenção !  Documento não encontrado"));
        rows.push_back(*row);
        // The cheque's value is built from the same rows handed to issue(), so the two agree: nets
        // of 100.00 and 250.00 give a cheque of 350.00. Every instalment is read before issue()
        // runs, so a missing one stops the cheque as a whole.
        c.value += row->net;
    }
    c.company = company_;
    c.bank = bank;
    c.number = number;
    c.payee = supplierName(connection_, supplier);
    c.issued = issued;
    c.supplierText = supplier;
    c.documentText = document;
    c.description = QStringLiteral("PAGAMENTO ") + document;
    book.issue(c, rows, settles);
}

void DemoPoster::bordereau(const QString& number, const QString& bank, const QString& supplier, const QString& document,
                           const QList<int>& instalments) {
    for (int instalment : instalments)
        payables::attachToBordereau(keyOf(company_, supplier, document, instalment), number, bank, connection_);
}

}  // namespace vkd::demo
