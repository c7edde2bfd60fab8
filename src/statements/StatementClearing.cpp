/*
 * Works out the card, voucher and payroll figures for the days that end a month. A window is first
 * derived from a competence day, readWindow then fills a WindowBooks from the database, and
 * figuresOf turns it into Figures without any database access. Money counts in ten-thousandths
 * here, so 250 units are a rate of 2.5 %.
 */
#include "statements/StatementClearing.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QHash>

namespace vkd::statements::clearing {

namespace {

// Drops the fraction of a cent.
Money cutToCents(Money m) { return Money::fromUnits(m.units() / 100 * 100); }

}  // namespace

// The code is compared without its surrounding blanks. A brand outside the table gives nullopt
// instead of a zero rate; figuresOf then charges no fee on the line but still counts a debit
// sale's amount.
std::optional<Money> brandFee(const QString& brand) {
    static const QHash<QString, Money> fees{
        {QStringLiteral("-1"), Money::fromUnits(250)}, {QStringLiteral("0"), Money::fromUnits(220)},
        {QStringLiteral("1"), Money::fromUnits(320)},  {QStringLiteral("2"), Money::fromUnits(250)},
        {QStringLiteral("3"), Money::fromUnits(350)},  {QStringLiteral("4"), Money::fromUnits(320)},
    };
    const auto it = fees.constFind(brand.trimmed());
    if (it == fees.constEnd()) return std::nullopt;
    return *it;
}

// Both ends belong to the window, so four days back make five. Sunday 31 March 2024 goes back six
// days to Monday the 25th, and a Saturday goes back five, also to its Monday.
Window windowEndingOn(const QDate& end) {
    int back = 4;
    if (end.dayOfWeek() == Qt::Sunday) back = 6;
    else if (end.dayOfWeek() == Qt::Saturday) back = 5;
    return {end.addDays(-back), end};
}

Window currentWindow(const QDate& competence) { return windowEndingOn(competence); }

Window previousWindow(const QDate& competence) {
    // The day before the first of the month is the last of the previous one, whatever its length:
    // 10 March 2024 gives 29 February.
    return windowEndingOn(QDate(competence.year(), competence.month(), 1).addDays(-1));
}

Figures figuresOf(const WindowBooks& books) {
    Figures f;
    f.card = books.cardTransfers;
    for (const CardLine& line : books.cardLines) {
        if (line.amount.isZero()) continue;
        const std::optional<Money> fee = brandFee(line.brand);
        const Money charged = fee ? line.amount.times(*fee) : Money();
        if (line.kind == kCreditCardSale) {
            f.creditFee += charged;
        } else if (line.kind == kDebitCardSale) {
            f.debit += line.amount;
            f.debitFee += charged;
        }
    }
    // Fees are cut on the sum, not per line: two fees of 0.0060 make 0.0120 and so 0.01, where
    // cutting each would leave nothing.
    if (f.creditFee > Money()) f.creditFee = cutToCents(f.creditFee);
    if (f.debitFee > Money()) f.debitFee = cutToCents(f.debitFee);
    // The debit sales must lose their fee before they are taken from the card transfers. Transfers
    // of 1000.00, a credit fee of 6.40, debit sales of 100.00 and a debit fee of 2.20 give a debit
    // of 97.80 and a card figure of 895.80. A subtraction that would not leave more than zero is
    // skipped.
    if (f.debitFee < f.debit) f.debit -= f.debitFee;
    f.voucher = books.voucherTransfers;
    if (f.creditFee < f.card) f.card -= f.creditFee;
    if (f.debit < f.card) f.card -= f.debit;
    if (f.voucher > Money()) {
        // 50.25 at 3 % is 1.5075, cut to 1.50; the net is 48.75, so fee and net still add up to
        // the transfers.
        f.voucherFee = cutToCents(f.voucher.times(kVoucherFee));
        f.voucher -= f.voucherFee;
    }
    f.payroll = books.payroll;
    return f;
}

WindowBooks readWindow(db::Connection& connection, const QString& company, const Window& window) {
    WindowBooks books;
    db::Query t(connection);
    t.add(QStringLiteral("SELECT SUM(CASE WHEN T_BAD = :CARTAO THEN T_VAL ELSE 0 END) AS CARTAO,"));
    t.add(QStringLiteral("SUM(CASE WHEN T_BAD = :VALE THEN T_VAL ELSE 0 END) AS VALE FROM VKDTRANS"));
    t.add(QStringLiteral("WHERE T_EMP = :EMP AND T_DAT >= :DE AND T_DAT <= :ATE AND T_BAD IN (:CARTAO2, :VALE2)"));
    t.bind(QStringLiteral("CARTAO"), kCardBank)
        .bind(QStringLiteral("VALE"), kVoucherBank)
        .bind(QStringLiteral("CARTAO2"), kCardBank)
        .bind(QStringLiteral("VALE2"), kVoucherBank)
        .bind(QStringLiteral("EMP"), company)
        .bind(QStringLiteral("DE"), window.from)
        .bind(QStringLiteral("ATE"), window.to);
    t.open();
    if (!t.eof()) {
        books.cardTransfers = t.fieldByName(QStringLiteral("CARTAO")).asMoney();
        books.voucherTransfers = t.fieldByName(QStringLiteral("VALE")).asMoney();
    }

    db::Query c(connection);
    c.add(QStringLiteral("SELECT D_TIP, D_OBS, D_VLR FROM BILDETALHES"));
    c.add(QStringLiteral("WHERE D_EMP = :EMP AND D_DAT >= :DE AND D_DAT <= :ATE AND D_CON = :CONTA"));
    c.add(QStringLiteral("AND D_TIP IN (:CREDITO, :DEBITO)"));
    c.bind(QStringLiteral("EMP"), company)
        .bind(QStringLiteral("DE"), window.from)
        .bind(QStringLiteral("ATE"), window.to)
        .bind(QStringLiteral("CONTA"), kCardLinesAccount)
        .bind(QStringLiteral("CREDITO"), kCreditCardSale)
        .bind(QStringLiteral("DEBITO"), kDebitCardSale);
    c.open();
    for (; !c.eof(); c.next())
        books.cardLines.push_back({c.fieldByName(QStringLiteral("D_TIP")).asInt(),
                                   c.fieldByName(QStringLiteral("D_OBS")).asString().trimmed(),
                                   c.fieldByName(QStringLiteral("D_VLR")).asMoney()});

    db::Query p(connection);
    // A NULL on either side would make the whole difference NULL and SUM would pass over the row,
    // hence the COALESCE on each column.
    p.add(QStringLiteral("SELECT SUM(COALESCE(F_TPR, 0) - COALESCE(F_TDE, 0)) AS FOLHA FROM FOLMOVIM"));
    p.add(QStringLiteral("WHERE F_ANO = :ANO AND F_MES = :MES"));
    // Payroll goes by the month of the window's end, not by its days; the month is bound as
    // two-digit text, March as "03".
    p.bind(QStringLiteral("ANO"), QString::number(window.to.year()))
        .bind(QStringLiteral("MES"), QStringLiteral("%1").arg(window.to.month(), 2, 10, QLatin1Char('0')));
    p.open();
    if (!p.eof()) books.payroll = p.fieldByName(QStringLiteral("FOLHA")).asMoney();
    return books;
}

}  // namespace vkd::statements::clearing
