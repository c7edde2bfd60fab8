#pragma once

#include "platform/core/Money.h"

#include <QDate>
#include <QString>
#include <vector>

namespace vkd::reports {

// One instalment a cheque paid: its supplier, and that supplier's name when
// the supplier is registered.
struct ChequeInstalment {
    QString supplier;  // D_FOR
    QString name;      // F_NO
    bool registered = false;
};

// One cheque of the cheques-issued report.
struct IssuedCheque {
    QDate date;            // C_DE
    QString number;        // C_NU
    QString document;      // C_ND
    QString supplier;      // C_FO
    QString supplierName;  // F_NO of C_FO; empty when not registered
    Money amount;          // C_VA
    bool reconciled = false;  // C_CO "S"
    std::vector<ChequeInstalment> instalments;  // by D_FOR, D_DOC, D_PAR

    // "F-0001 / F-0002 / ": every instalment's supplier followed by " / ".
    QString supplierList() const;
    // The name of the first instalment's supplier that is registered; empty
    // when none is.
    QString firstSupplierName() const;
};

// The cheques of `bank` of the current company in the period (the date
// edits' texts; an empty one leaves its side open), by date and number,
// cancelled ones left out (a NULL flag is no cancellation). The instalments
// of the whole run come in one statement; those attached to a bordereau,
// which share D_CHE with the cheques, are not the cheque's.
std::vector<IssuedCheque> readIssuedCheques(const QString& bank, const QString& dateFrom, const QString& dateTo);

}  // namespace vkd::reports
