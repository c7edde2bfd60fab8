/*
 * Goes from a layout to a printed document in three steps: the layout gives page names, a table of
 * makers turns each name into a page object, and the pages are laid out as one job. The table is
 * shared by the whole program, and registering a page changes it for later runs. The pages of one
 * run share its TrialBalanceRun and a single TrialBalanceReads.
 */
#include "statements/TrialBalancePages.h"

#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "statements/StatementTexts.h"
#include "statements/uqr_rec_e_desp.h"
#include "statements/uqr_rec_e_desp2.h"
#include "statements/uqr_rec_e_desp3.h"
#include "statements/uqr_rec_e_desp4.h"
#include "statements/uqr_balancete2a.h"
#include "statements/uqr_balancete2b.h"
#include "statements/uqr_balancete3a.h"
#include "statements/uqr_balancete3b.h"

#include <QHash>

namespace vkd::statements {

namespace {

// Page must derive from TrialBalancePage and be constructible from (run, reads); its unique_ptr
// converts to the base type on return.
template <class Page>
TrialBalancePageMaker maker() {
    return [](TrialBalanceRun& run, const TrialBalanceReads& reads) { return std::make_unique<Page>(run, reads); };
}

QHash<QString, TrialBalancePageMaker>& makers() {
    // Built on the first call, so a registration made during static initialisation already finds
    // the table filled.
    static QHash<QString, TrialBalancePageMaker> all{
        {QStringLiteral("qr_rec_e_desp"), maker<Tqr_rec_e_desp>()},
        {QStringLiteral("qr_rec_e_desp2"), maker<Tqr_rec_e_desp2>()},
        {QStringLiteral("qr_rec_e_desp3"), maker<Tqr_rec_e_desp3>()},
        {QStringLiteral("qr_rec_e_desp4"), maker<Tqr_rec_e_desp4>()},
        {QStringLiteral("qr_balancete2a"), maker<Tqr_balancete2a>()},
        {QStringLiteral("qr_balancete2b"), maker<Tqr_balancete2b>()},
        {QStringLiteral("qr_balancete3a"), maker<Tqr_balancete3a>()},
        {QStringLiteral("qr_balancete3b"), maker<Tqr_balancete3b>()},
    };
    return all;
}

}  // namespace

QStringList trialBalancePages(TrialBalanceLayout layout, bool statement) {
    switch (layout) {
    case TrialBalanceLayout::Layout1: {
        QStringList pages{QStringLiteral("qr_rec_e_desp"), QStringLiteral("qr_rec_e_desp2"),
                          QStringLiteral("qr_rec_e_desp3")};
        if (statement) pages << QStringLiteral("qr_rec_e_desp4");
        return pages;
    }
    case TrialBalanceLayout::Layout2: return {QStringLiteral("qr_balancete2a"), QStringLiteral("qr_balancete2b")};
    case TrialBalanceLayout::Layout2019: return {QStringLiteral("qr_balancete3a"), QStringLiteral("qr_balancete3b")};
    }
    // Reached only by a value outside the enumeration; it gives no pages.
    return {};
}

void registerTrialBalancePage(const QString& name, TrialBalancePageMaker maker) {
    // Inserting under a name already in the table replaces its maker.
    makers().insert(name, std::move(maker));
}

bool hasTrialBalancePage(const QString& name) { return makers().contains(name); }

vkd::report::Document runTrialBalance(TrialBalanceRun& run, const QStringList& pages, db::Connection& connection,
                                      const vkd::report::LayoutOptions& options) {
    // Every page of the run reads one state of the books.
    db::Transaction transaction(connection, db::TransactionKind::Snapshot);
    // One object for all pages: its cached chart and account sums are read again only when the
    // options or list order asked for differ.
    const TrialBalanceReads reads(connection);
    // Declared before `job`, so the pages are destroyed after it. The pointers also keep each page
    // at its address while the vector grows.
    std::vector<std::unique_ptr<TrialBalancePage>> made;
    vkd::report::CompositeReport job(texts::BalanceteCaption);
    for (const QString& name : pages) {
        const auto it = makers().constFind(name);
        if (it == makers().constEnd()) continue;
        made.push_back((*it)(run, reads));
        job.add(made.back()->Relat);
    }
    // Layout comes before the commit so that whatever the pages read while being laid out still
    // belongs to the snapshot.
    vkd::report::Document doc = vkd::report::layout(job, options);
    transaction.commit();
    return doc;
}

}  // namespace vkd::statements
