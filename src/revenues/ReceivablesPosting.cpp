#include "revenues/ReceivablesPosting.h"

#include "ledger/PostingRefused.h"
#include "ledger/PostingService.h"
#include "ledger/PostingTransaction.h"
#include "platform/db/BoundList.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "revenues/ImportTexts.h"
#include "revenues/ReceivableRecords.h"

#include <QSet>
#include <algorithm>
#include <map>
#include <tuple>

namespace vkd::revenues::receivables {

namespace {

using ledger::PostingRefused;
using InstalmentKey = std::tuple<int, int, int>;  // origin, number, instalment

InstalmentKey keyOf(Origin origin, int number, int instalment) { return {int(origin), number, instalment}; }
InstalmentKey keyOf(const Instalment& i) { return keyOf(i.origin, i.number, i.instalment); }

bool complete(const Instalment& i) { return !bankOf(i).isEmpty() && !accountOf(i).isEmpty(); }

// The one order every inclusion and exclusion takes the instalments (and
// so their records' locks) in, whatever the list's.
std::vector<const Instalment*> inKeyOrder(const std::vector<Instalment>& list) {
    std::vector<const Instalment*> ordered;
    ordered.reserve(list.size());
    for (const Instalment& i : list) ordered.push_back(&i);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Instalment* a, const Instalment* b) { return keyOf(*a) < keyOf(*b); });
    return ordered;
}

QString addressOf(const QString& bank, const QString& account, const QString& document) {
    return bank + QLatin1Char('|') + account + QLatin1Char('|') + document;
}

// A movement of the posting date with M_PAR 0 on one of the list's banks.
struct DayMovement {
    QString description;
    Money amount;
    bool bare = false;  // no supplier, settled document or cheque
};

// What an inclusion made before its records were kept left: the
// instalment's description and received amount, nothing else.
bool madeByAnEarlierInclusion(const DayMovement& m, const Instalment& i) {
    return m.bare && m.amount == i.received() && m.description == descriptionOf(i.number, i.instalment, i.clientName);
}

// The posting date's records of the list's numbers and its movements on the
// list's banks, each in one read.
struct Known {
    std::map<InstalmentKey, RecordInBook> records;
    QSet<QString> recorded;  // the addresses of those records' movements
    std::map<QString, DayMovement> movements;

    const RecordInBook* record(const Instalment& i) const {
        const auto found = records.find(keyOf(i));
        return found == records.end() ? nullptr : &found->second;
    }
    const DayMovement* movement(const QString& bank, const QString& account, const QString& document) const {
        const auto found = movements.find(addressOf(bank, account, document));
        return found == movements.end() ? nullptr : &found->second;
    }
    bool isRecorded(const QString& bank, const QString& account, const QString& document) const {
        return recorded.contains(addressOf(bank, account, document));
    }
};

Known known(db::Connection& connection, const QString& company, const QDate& date,
            const std::vector<const Instalment*>& ordered) {
    Known k;
    if (ordered.empty()) return k;
    int first = ordered.front()->number, last = first;
    QSet<QString> banks;
    for (const Instalment* i : ordered) {
        first = std::min(first, i->number);
        last = std::max(last, i->number);
        if (!bankOf(*i).isEmpty()) banks.insert(bankOf(*i));
    }
    for (RecordInBook& r : recordsOf(connection, company, date, first, last)) {
        k.recorded.insert(addressOf(r.record.bank, r.record.account, r.record.document));
        k.recorded.insert(addressOf(r.record.bank, r.account, r.record.document));
        const InstalmentKey key = keyOf(r.record.origin, r.record.number, r.record.instalment);
        k.records.emplace(key, std::move(r));
    }
    if (banks.isEmpty()) return k;
    db::Query q(connection);
    q.add(QStringLiteral("SELECT M_BAN, M_CON, M_DOC, M_DES, M_VAL, M_FOR, M_VKD, M_CHE FROM VKDCAIXA"));
    q.add(QStringLiteral("WHERE M_EMP = :EMP AND M_DAT = :DAT AND M_PAR = 0 AND M_BAN IN ") +
          db::boundList(q, QStringLiteral("B"), banks));
    q.bind(QStringLiteral("EMP"), company).bind(QStringLiteral("DAT"), date);
    enum { BAN, CON, DOC, DES, VAL, FOR, VKD, CHE };
    for (q.open(); !q.eof(); q.next()) {
        DayMovement m;
        m.description = q.cell(DES).asString().trimmed();
        m.amount = q.cell(VAL).asMoney();
        m.bare = q.cell(FOR).asString().trimmed().isEmpty() && q.cell(VKD).asString().trimmed().isEmpty() &&
                 q.cell(CHE).asString().trimmed().isEmpty();
        k.movements.emplace(addressOf(q.cell(BAN).asString().trimmed(), q.cell(CON).asString().trimmed(),
                                      q.cell(DOC).asString().trimmed()),
                            m);
    }
    return k;
}

// C_TIPO of each of the accounts the chart (company "001") holds.
std::map<QString, QString> chartTypes(db::Connection& connection, const std::vector<const Instalment*>& ordered) {
    QSet<QString> accounts;
    for (const Instalment* i : ordered) accounts.insert(accountOf(*i));
    std::map<QString, QString> types;
    if (accounts.isEmpty()) return types;
    db::Query q(connection);
    q.add(QStringLiteral("SELECT C_CO, C_TIPO FROM VKDCONTA WHERE C_EM = '001' AND C_CO IN ") +
          db::boundList(q, QStringLiteral("C"), accounts));
    for (q.open(); !q.eof(); q.next())
        types[q.cell(0).asString().trimmed()] = q.cell(1).asString().trimmed();
    return types;
}

// A record whose movement holds another amount than it posted: taken
// neither as this receipt nor as none.
Refused otherAmount(const Record& r) {
    return {documentOf(r.number, r.instalment), texts::lancamentoComOutroValor(r.date, r.bank)};
}
Stale staleOf(const Record& r) { return {documentOf(r.number, r.instalment), r.date, r.bank}; }
// A record whose movement was moved to another account where more than one
// movement could be it: none is taken out for it.
Refused movedAmongSeveral(const Record& r) {
    return {documentOf(r.number, r.instalment), texts::lancamentoEmOutrasContas(r.date, r.bank)};
}

ledger::Movement movementOf(const Instalment& i, const Record& r) {
    ledger::Movement m;
    m.company = r.company;
    m.date = r.date;
    m.bank = r.bank;
    m.account = r.account;
    m.document = r.document;
    m.description = descriptionOf(i.number, i.instalment, i.clientName);
    m.amount = r.amount;
    m.supplier = QStringLiteral("      ");
    m.family = ledger::ColumnFamily::DEP;
    return m;
}

Counts integrateInTransaction(ledger::PostingService& posting, const QString& company, const QDate& date,
                              const std::vector<Instalment>& list) {
    db::Connection& connection = posting.connection();
    Counts counts;
    std::vector<const Instalment*> ordered;
    for (const Instalment* i : inKeyOrder(list)) {
        if (complete(*i)) ordered.push_back(i);
        else ++counts.incomplete;
    }
    const Known k = known(connection, company, date, ordered);
    const std::map<QString, QString> types = chartTypes(connection, ordered);
    std::vector<ledger::Movement> movements;
    for (const Instalment* i : ordered) {
        bool stale = false;
        if (const RecordInBook* r = k.record(*i)) {
            if (r->booked && *r->booked == r->record.amount) {
                ++counts.skipped;
                continue;
            }
            if (r->booked) {
                counts.refused.push_back(otherAmount(r->record));
                continue;
            }
            // Its movement is gone: the receipt is posted again as it is now.
            // Another user who took the record out or posted it again first
            // leaves nothing to take out here, and the claim below finds
            // what that user left.
            releaseStale(connection, r->record);
            stale = true;
        }
        const QString own = documentOf(i->number, i->instalment);
        const auto type = types.find(accountOf(*i));
        if (auto why = accountRefusal(accountOf(*i), type == types.end() ? std::nullopt : std::optional(type->second))) {
            counts.refused.push_back({own, *why});
            continue;
        }
        Record record{company, i->origin, i->number, i->instalment, date, bankOf(*i), accountOf(*i), own, i->received()};
        bool earlier = false;
        if (const DayMovement* held = k.movement(record.bank, record.account, own)) {
            earlier = !k.isRecorded(record.bank, record.account, own) && madeByAnEarlierInclusion(*held, *i);
            if (!earlier) {
                record.document = otherDocumentOf(i->origin, i->number, i->instalment);
                if (k.movement(record.bank, record.account, record.document)) {
                    counts.refused.push_back({own, texts::documentosOcupados(own, record.document, record.bank, date)});
                    continue;
                }
            }
        }
        if (!claim(connection, record)) {
            // Another user's inclusion of it, committed while this one waited.
            const auto theirs = recordOf(connection, company, i->origin, i->number, i->instalment, date);
            if (!theirs) throw PostingRefused(texts::gravacaoSimultanea(texts::nadaFoiGravado));
            ++counts.skipped;
            continue;
        }
        if (earlier) {
            ++counts.skipped;
            continue;
        }
        movements.push_back(movementOf(*i, record));
        if (stale) counts.stale.push_back(staleOf(k.record(*i)->record));
        ++counts.done;
    }
    try {
        posting.postMovements(movements);
    } catch (const db::DbError& e) {
        // A movement typed at one of the chosen documents since they were read.
        if (!e.isDuplicateKey()) throw;
        throw PostingRefused(texts::gravacaoSimultanea(texts::nadaFoiGravado));
    }
    return counts;
}

Counts removeInTransaction(ledger::PostingService& posting, const QString& company, const QDate& date,
                           const std::vector<Instalment>& list) {
    db::Connection& connection = posting.connection();
    Counts counts;
    const std::vector<const Instalment*> ordered = inKeyOrder(list);
    const Known k = known(connection, company, date, ordered);
    for (const Instalment* i : ordered) {
        if (const RecordInBook* r = k.record(*i)) {
            if (r->booked && *r->booked != r->record.amount) {
                counts.refused.push_back(otherAmount(r->record));
                continue;
            }
            if (r->movedAmongSeveral) {
                counts.refused.push_back(movedAmongSeveral(r->record));
                continue;
            }
            if (!(r->booked ? release(connection, r->record) : releaseStale(connection, r->record))) {
                ++counts.skipped;  // another user took it out (or posted it again) first
                continue;
            }
            if (!r->booked) {
                // Nothing of it is in the book any more: only its record goes.
                counts.stale.push_back(staleOf(r->record));
                ++counts.skipped;
                continue;
            }
            posting.Estorna_Movimento_Bancario(r->movement(), r->record.amount, ledger::ColumnFamily::DEP);
            ++counts.done;
            continue;
        }
        if (!complete(*i)) {
            ++counts.incomplete;
            continue;
        }
        const ledger::MovementKey own{company, date, bankOf(*i), accountOf(*i), documentOf(i->number, i->instalment), 0};
        const DayMovement* held = k.movement(own.bank, own.account, own.document);
        if (held && !k.isRecorded(own.bank, own.account, own.document) && madeByAnEarlierInclusion(*held, *i)) {
            posting.Estorna_Movimento_Bancario(own, held->amount, ledger::ColumnFamily::DEP);
            ++counts.done;
            continue;
        }
        ++counts.skipped;
    }
    return counts;
}

// `work` in a transaction of its own once the posting date's month is seen
// open there, run again when the server gives it up for another user's; the
// last such failure is told, nothing written.
template <class Work>
Counts inOneTransaction(ledger::PostingService& posting, const QDate& date, const QString& nothingDone, Work work) {
    Counts counts;
    try {
        ledger::inPostingTransaction(posting.connection(), [&](const db::Transaction&) {
            posting.checkDate(date);
            counts = work();
        });
    } catch (const db::DbError& e) {
        if (!e.isSerializationFailure()) throw;
        throw PostingRefused(texts::gravacaoSimultanea(nothingDone));
    }
    return counts;
}

}  // namespace

Counts integrate(ledger::PostingService& posting, const QString& company, const QDate& date,
                 const std::vector<Instalment>& list) {
    return inOneTransaction(posting, date, texts::nadaFoiGravado,
                            [&] { return integrateInTransaction(posting, company, date, list); });
}

Counts remove(ledger::PostingService& posting, const QString& company, const QDate& date,
              const std::vector<Instalment>& list) {
    return inOneTransaction(posting, date, texts::nadaExcluido,
                            [&] { return removeInTransaction(posting, company, date, list); });
}

}  // namespace vkd::revenues::receivables
