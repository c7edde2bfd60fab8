#pragma once

#include "platform/db/Query.h"
#include "statements/CaixaChoices.h"
#include "statements/CaixaFigures.h"

#include <optional>

namespace vkd::statements {

// The reads of one run that need none of another's result: the day's
// movements, its transfers, the account figures and, bank by bank, the
// banks with their month row. They run together when the first page asks
// for one, on PostgreSQL in one round trip; the company, the registry and
// the choices are those of that moment, the pages' own.
class CaixaReads {
public:
    explicit CaixaReads(const CaixaChoices& choices) : choices_(choices) {}

    // The open results, at their first row.
    vkd::db::Query& movements();
    vkd::db::Query& transfers();
    vkd::db::Query& banks();  // not with "Agrupa Bancos"

    // The account figures, read from their result once for both pages.
    Money monthRevenue() { return figures().monthRevenue; }
    const CaixaAccounts& accounts() { return figures().accounts; }

private:
    void run();
    const AccountFigures& figures();

    const CaixaChoices& choices_;
    bool ran_ = false;
    vkd::db::Query movements_, transfers_, accountFigures_, banks_;
    std::optional<AccountFigures> figures_;
};

}  // namespace vkd::statements
