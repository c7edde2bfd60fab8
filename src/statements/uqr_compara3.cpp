/*
 * Two leading characters per group: account 4105 is totalled under 4100.
 */
#include "statements/uqr_compara3.h"

Tqr_compara3::Tqr_compara3(const Tvkd_compara& dialog)
    : CompareReport(dialog, QStringLiteral("CONTAS DE DESPESA"), {QStringLiteral("detalhes"), QStringLiteral("resumo"), 2}) {}
