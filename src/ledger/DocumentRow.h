#pragma once

#include "platform/core/Money.h"

#include <QDate>
#include <QString>
#include <array>

namespace vkd::ledger {

// The key of one instalment of VKDDOCUM.
struct DocumentKey {
    QString company;   // D_EMP
    QString supplier;  // D_FOR
    QString document;  // D_DOC
    int instalment = 1;  // D_PAR

    bool operator==(const DocumentKey&) const = default;
};

// One VKDDOCUM row: the 31 values every writer inserts, in their order. The
// defaults are what a new open instalment carries unless its writer says
// otherwise.
struct DocumentRow {
    QString company;                        // 1  D_EMP
    QString supplier;                       // 2  D_FOR
    QString document;                       // 3  D_DOC
    QString type;                           // 4  D_HIS
    QDate emitted;                          // 5  D_EMI
    QDate typed;                            // 6  D_DIG
    QDate due;                              // 7  D_VEN; invalid: NULL
    Money value;                            // 8  D_VAL
    QString account;                        // 9  D_CON
    QString cheque = QString(6, u' ');      // 10 D_CHE: cheque, or bordereau number when D_BORDERO is "S"
    QString substitutedBy = QString(10, u' ');  // 11 D_SUB: blank = not substituted
    QString bank;                           // 12 D_BAN
    QString description;                    // 13 D_DES
    QString status = QStringLiteral("0");   // 14 D_STA: "0" open, "1" paid
    Money additions;                        // 15 D_JUR
    Money discounts;                        // 16 D_DSC
    QDate paid;                             // 17 D_PAG; invalid: NULL, not paid
    QString approval = QStringLiteral("N");     // 18 D_APR
    QString barLine;                        // 19 D_BAR
    QString bordereau = QStringLiteral("N");    // 20 D_BORDERO
    Money advances;                         // 21 D_MUL: advances deducted
    Money interestPerDay;                   // 22 D_JUR2
    Money fine;                             // 23 D_MUL2
    QDate fineFrom;                         // 24 D_MUL3
    int instalment = 1;                     // 25 D_PAR
    QString index = QStringLiteral("00");   // 26 D_IND
    QString advanceLink;                    // 27 D_ANTECIPACAO
    int accounting = 0;                     // 28 D_CTB
    QString provisionIntegrated = QStringLiteral("N");  // 29 D_INTEG_PROV
    QString paymentIntegrated = QStringLiteral("N");    // 30 D_INTEG_PAGT
    QString user;                           // 31 D_USU

    DocumentKey key() const { return {company, supplier, document, instalment}; }
    Money net() const;
};

// The net value of an instalment, everywhere: D_VAL + D_JUR - D_DSC - D_MUL.
Money netValue(Money value, Money additions, Money discounts, Money advances);

// The supplier whose documents carry their real payee in the description.
inline const QString kDescribedSupplier = QStringLiteral("F-0003");

// The supplier as reports and the cash-flow grid show a document's: for
// kDescribedSupplier the document's description when it is not blank, for
// every other supplier (and a blank description) the supplier's name.
QString supplierLabel(const QString& D_FOR, const QString& F_NO, const QString& D_DES);

// The typeable line of a collection bill (D_BAR): five fields joined by
// single blanks, 54 characters. Each field is taken as typed (with the dots
// its mask leaves), blank-padded on the right or cut to its width.
namespace bar_line {

inline constexpr int kLength = 54;
inline constexpr std::array<int, 5> kWidths{11, 12, 12, 1, 14};

QString join(const std::array<QString, 5>& fields);
// The five fields of a stored line (characters 1-11, 13-24, 26-37, 39 and
// 41-54), blank-padded first when the line is shorter.
std::array<QString, 5> split(const QString& line);

}  // namespace bar_line

}  // namespace vkd::ledger
