#pragma once

#include "platform/core/Money.h"
#include "platform/core/TextFile.h"
#include "platform/db/Connection.h"
#include "treasury/ChequeBook.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <vector>

namespace vkd::treasury {

// The bank a cheque is drawn on, as the cheque forms hold it.
struct ChequeBank {
    QString code;     // B_CO
    QString name;     // B_DE
    QString number;   // B_NB
    QString agency;   // B_NA
    QString account;  // B_CC
};

// Which cheques the copies listing takes: issued in [from, to] (both
// needed), numbers within [first, last] where those are given.
struct ChequeCopyRange {
    QDate from;
    QDate to;
    QString first;  // "" or six digits
    QString last;
};

// An instalment as the copies listing shows it.
struct CopiedInstalment {
    QString supplier;      // D_FOR
    QString supplierName;  // F_NO
    QString document;      // D_DOC
    Money net;
    QDate due;
};

struct CopiedCheque {
    Cheque cheque;
    std::vector<CopiedInstalment> instalments;
};

// The cheques of the company on the bank within the range (cancelled ones
// too), by issue date and number, each with the instalments it carries
// (none attached to a bordereau), read in one query.
std::vector<CopiedCheque> chequesForCopies(const QString& company, const QString& bank, const ChequeCopyRange& range,
                                           db::Connection& connection = db::mainConnection());

// The listing's lines for the cheques, `now` printed in each header.
QStringList chequeCopyLines(const std::vector<CopiedCheque>& cheques, const ChequeBank& bank, const QTime& now);

// Writes the listing as VKD_<user>.101 in the program folder and prints it
// under `title`.
void printChequeCopies(const std::vector<CopiedCheque>& cheques, const ChequeBank& bank, const QString& title);

}  // namespace vkd::treasury
