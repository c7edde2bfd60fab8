#pragma once

#include "bench/support/DataGenerator.h"

namespace vkd::db {
class Connection;
}

namespace vkd::bench {

// The ticket-office module's side of the history, for company 001: the
// offices (BILAGENT) spread over its banks, each with its receipt and
// expense accounts and their switches; every day's detail lines of every
// office (BILDETALHES), the module's totals 9002 and 9004 among them; each office's
// daily summary (BIL_RESUMO_BILHETERIA); and the two revenue accounts of the
// chart its passenger sales go to (C_SN "1"). Only the module's own tables
// and these accounts: no movement or month row changes. Drawn from a random
// stream of its own, so every other generated row stays as it was. Called
// by generate() inside its transaction, after the chart and the banks.
void generateTicketOffice(db::Connection& connection, const GeneratorOptions& options, GeneratedData& out);

}  // namespace vkd::bench
