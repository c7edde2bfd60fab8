#pragma once

#include "platform/report/Document.h"
#include "platform/report/Layout.h"
#include "statements/TrialBalancePage.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace vkd::db {
class Connection;
}

namespace vkd::statements {

// The items of `lay`.
enum class TrialBalanceLayout { Layout1 = 0, Layout2 = 1, Layout2019 = 2 };

// The pages of a layout, in printing order (the revenue page before its
// expense page, the statement page last): layout 1 adds the statement page
// "qr_rec_e_desp4" when `statement` holds.
QStringList trialBalancePages(TrialBalanceLayout layout, bool statement);

// Makes a page for one run. The pages of layout 1 are known from the start;
// other pages register theirs under their instance name.
using TrialBalancePageMaker =
    std::function<std::unique_ptr<TrialBalancePage>(TrialBalanceRun&, const TrialBalanceReads&)>;
void registerTrialBalancePage(const QString& name, TrialBalancePageMaker maker);
bool hasTrialBalancePage(const QString& name);

// Runs the chosen pages as one composite job into one document: the pages
// are made for this run and read in one transaction (repeatable read on
// PostgreSQL), so every page sees the same books. A page that has no maker
// is left out of the job. `run` holds what the pages handed on.
vkd::report::Document runTrialBalance(TrialBalanceRun& run, const QStringList& pages, db::Connection& connection,
                                      const vkd::report::LayoutOptions& options = {});

}  // namespace vkd::statements
