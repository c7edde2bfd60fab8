#include "demo/DemoBooks.h"

#include "demo/DemoPoster.h"
#include "platform/core/Clock.h"

#include <QDate>

namespace vkd::demo {

namespace {

Money amount(const char* text) { return Money::parseOrThrow(QString::fromLatin1(text)); }

// The opening balances typed for the previous month, the same for every
// company; other banks open at 0.
struct Opening {
    const char* bank;
    const char* amount;
};
const Opening kOpenings[] = {{"001", "50000.00"}, {"237", "20000.00"}, {"341", "10000.00"}, {"999", "1500.00"}};

// The first day of the current month, and of the one before.
struct Months {
    QDate previous, current;
    QDate day(int d) const { return previous.addDays(d - 1); }  // of the previous month
};

void openPrevious(DemoPoster& p, const Months& m) {
    p.openMonth(m.previous);
    for (const Opening& o : kOpenings) p.openingBalance(m.previous, QString::fromLatin1(o.bank), amount(o.amount));
}

// Company 001: passenger revenue, payroll, fuel, the advance and the parts
// paid, a transfer, bank charges and interest; in the current month the
// ticket office's deposit.
void company001(db::Connection& c, const Months& m) {
    DemoPoster p(c, QStringLiteral("001"));
    openPrevious(p, m);
    p.entry(m.day(5), "001", "0101", "00000000000000000001", "DEPOSITO RECEITA DE PASSAGENS", amount("18450.00"));
    p.entry(m.day(5), "001", "5101", "FOLHA 01", "FOLHA DE PAGAMENTO", amount("9500.00"));
    p.entry(m.day(12), "001", "0301", "00000000000000000002", "PAGAMENTO DE COMBUSTIVEL", amount("7320.55"));
    p.settle("A-0001", "ADT 0001", 1, m.current.addDays(-15));
    p.transfer(m.day(20), "237", "001", "000001", "REFORCO DE CAIXA", amount("3000.00"));
    p.entry(m.day(26), "237", "7301", "TARIFA 01", "TARIFAS BANCARIAS", amount("45.90"));
    p.entry(m.day(27), "341", "0201", "APLIC 01", "RENDIMENTO DE APLICACAO", amount("128.37"));
    p.settle("A-0002", "NF 4512", 1, m.current.addDays(-3));

    p.openMonth(m.current);
    p.entry(m.current, "341", "0101", "00000000000000000001", "DEPOSITO DA BILHETERIA", amount("5600.00"));
}

// Company 002, whose cheques settle (BAIXA2 "S"): passenger revenue, the
// fuel invoice paid by cheque; in the current month the fees and a
// bordereau of the brake pads' two instalments.
void company002(db::Connection& c, const Months& m) {
    DemoPoster p(c, QStringLiteral("002"));
    openPrevious(p, m);
    p.entry(m.day(5), "237", "0101", "00000000000000000001", "DEPOSITO RECEITA DE PASSAGENS", amount("9800.00"));
    p.cheque("237", "000101", m.day(25), "A-0001", "NF 3310", {1}, true);

    p.openMonth(m.current);
    p.entry(m.current, "001", "0304", "00000000000000000001", "PAGAMENTO DE TAXAS", amount("1250.75"));
    p.bordereau("000001", "237", "A-0002", "DUP 3120", {1, 2});
}

// Company 003: a charter deposit; in the current month the energy bill on
// a cheque that does not settle (BAIXA2 "N").
void company003(db::Connection& c, const Months& m) {
    DemoPoster p(c, QStringLiteral("003"));
    openPrevious(p, m);
    p.entry(m.day(12), "341", "0102", "00000000000000000001", "DEPOSITO DE FRETAMENTO", amount("12300.00"));
    p.openMonth(m.current);
    p.cheque("001", "000051", m.current, "B-0001", "NF 7730", {1}, false);
}

}  // namespace

void postDemoBooks(db::Connection& connection) {
    const QDate today = vkd::now().date();
    const QDate current = today.addDays(1 - today.day());
    const Months months{current.addMonths(-1), current};
    company001(connection, months);
    company002(connection, months);
    company003(connection, months);
}

}  // namespace vkd::demo
