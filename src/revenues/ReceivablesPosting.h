#pragma once

#include "revenues/Receivables.h"

#include <QDate>
#include <QString>
#include <vector>

namespace vkd::ledger {
class PostingService;
}

// The inclusion of a list of paid instalments into the movement book and its
// exclusion, each in one transaction.
namespace vkd::revenues::receivables {

// A receipt left out, with why.
struct Refused {
    QString document;
    QString why;
};
// A receipt whose record had lost its movement (removed in the daily
// availability): the record no longer stood for a receipt.
struct Stale {
    QString document;
    QDate date;    // the posting date of the record
    QString bank;  // the bank its movement had gone to
};
struct Counts {
    int done = 0;        // written, or deleted
    int skipped = 0;     // already integrated, or never integrated
    int incomplete = 0;  // without bank or account
    std::vector<Refused> refused;  // left out, in the order of the instalments
    std::vector<Stale> stale;      // posted again (inclusion), or their record taken out (exclusion)
};

// One transaction, the posting date's month open (PostingRefused
// otherwise). The instalments go in the order of origin, number and
// instalment whatever the list's, each taking its record (VKDRECINT) first,
// so that a second user including them waits for the first and then finds
// them integrated. An instalment with a record of the posting date whose
// movement the book holds is already integrated, also where an earlier
// reclassification moved that movement without its record (RecordInBook);
// a record whose movement is gone stands for no receipt: it is taken out and the receipt posted again
// (Counts::stale); one whose movement holds another amount is left out and
// named. No instalment is refused for another's record. The others, on an
// inflow account, are posted under their own document or otherDocumentOf
// and recorded; a movement at the own document that is exactly what an
// inclusion made before records were kept (description, amount, no supplier,
// document or cheque) is recorded as this instalment's, not posted again.
// A server that still gives the inclusion up for another user's is told as
// PostingRefused, nothing written.
Counts integrate(ledger::PostingService& posting, const QString& company, const QDate& date,
                 const std::vector<Instalment>& list);
// One transaction, the month open: each instalment's record of the posting
// date is taken out with its movement and the recorded amount off the
// deposits of the bank it went to, whatever the billing row says now, from
// the account an earlier reclassification moved it to. A record whose
// movement is gone is taken out alone (Counts::stale, counted as never
// integrated); one whose movement holds another amount, or was moved where
// more than one movement could be it, is left, with the movement, and
// named; the others are taken out all the same. An
// instalment without a record is never integrated, unless the book holds at
// its own document an unrecorded movement that is exactly an earlier
// inclusion's: that one is taken out.
Counts remove(ledger::PostingService& posting, const QString& company, const QDate& date,
              const std::vector<Instalment>& list);

}  // namespace vkd::revenues::receivables
