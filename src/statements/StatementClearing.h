#pragma once

#include "platform/core/Money.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace vkd::db {
class Connection;
}

// The figures of the trial balance's statement page: what the card
// operators, the transport-voucher operator and the payroll have not yet
// cleared in the last days of a month.
namespace vkd::statements::clearing {

// The fixed codes and rates of the page.
inline const QString kCardLinesAccount = QStringLiteral("9002");  // D_CON of the office's card lines
inline const QString kCardBank = QStringLiteral("010");           // T_BAD of the card operators' transfers
inline const QString kVoucherBank = QStringLiteral("011");        // T_BAD of the voucher operator's
constexpr int kCreditCardSale = 6;                                 // D_TIP
constexpr int kDebitCardSale = 7;
inline constexpr Money kVoucherFee = Money::fromUnits(300);  // 3 %
// The fee of a card brand (D_OBS), as a fraction; none for a brand not in
// the table.
std::optional<Money> brandFee(const QString& brand);

// The last days of a month that are not cleared by its end: the five days
// up to `to`, reaching back over the week-end when `to` falls on one.
struct Window {
    QDate from, to;
};
Window windowEndingOn(const QDate& end);
// The window of the competence day and that of the month before.
Window currentWindow(const QDate& competence);
Window previousWindow(const QDate& competence);

// A card line of the ticket office.
struct CardLine {
    int kind = 0;   // D_TIP
    QString brand;  // D_OBS
    Money amount;   // D_VLR
};

// What a window's figures are made of, as read.
struct WindowBooks {
    Money cardTransfers;     // into the card bank
    Money voucherTransfers;  // into the voucher bank
    std::vector<CardLine> cardLines;
    Money payroll;  // F_TPR - F_TDE of the month of the window's end
};

// The figures of a window.
struct Figures {
    Money card;        // C: card transfers less the credit-card fee and the debit sales
    Money creditFee;   // F6
    Money debit;       // D: debit-card sales less their fee
    Money debitFee;    // F7
    Money voucher;     // V: voucher transfers less their fee
    Money voucherFee;  // FV
    Money payroll;     // P

    Money total() const { return card + creditFee + voucher + voucherFee + debit + debitFee + payroll; }
};
Figures figuresOf(const WindowBooks& books);

// Reads a window's books: the company's transfers into the two banks, its
// card lines and the payroll of the month; three statements.
WindowBooks readWindow(db::Connection& connection, const QString& company, const Window& window);

}  // namespace vkd::statements::clearing
