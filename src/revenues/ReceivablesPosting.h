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
struct Counts {
    int done = 0;        // written, or deleted
    int skipped = 0;     // already integrated, or never integrated
    int incomplete = 0;  // without bank or account
    std::vector<Refused> refused;  // left out of an inclusion, in the order of the instalments
};

// One transaction, the posting date's month open (PostingRefused
// otherwise). The instalments go in the order of origin, number and
// instalment whatever the list's, each taking its record (VKDRECINT) first,
// so that a second user including them waits for the first and then finds
// them integrated. An instalment with a record of the posting date is
// already integrated; one whose record the book no longer matches stops the
// whole inclusion (PostingRefused, nothing written). The others, on an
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
// deposits of the bank it went to, whatever the billing row says now; a
// record the book no longer matches stops the whole exclusion (PostingRefused,
// nothing changed). An instalment without a record is never integrated,
// unless the book holds at its own document an unrecorded movement that is
// exactly an earlier inclusion's: that one is taken out.
Counts remove(ledger::PostingService& posting, const QString& company, const QDate& date,
              const std::vector<Instalment>& list);

}  // namespace vkd::revenues::receivables
