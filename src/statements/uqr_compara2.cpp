/*
 * One leading character per group: account 3105 is totalled under 3000.
 */
#include "statements/uqr_compara2.h"

Tqr_compara2::Tqr_compara2(const Tvkd_compara& dialog)
    : CompareReport(dialog, QStringLiteral("CONTAS DE RECEITA"), {QStringLiteral("detalhes"), QStringLiteral("resumo"), 1}) {}
