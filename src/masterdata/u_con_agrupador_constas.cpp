/*
 * Offers the rows of VKDAGRUPACONTAS for choice by code and description: the constructor fixes the
 * columns and AC_COD as key, and buildQuery adds the statement that reads them.
 */
#include "masterdata/u_con_agrupador_constas.h"

using vkd::masterdata::LookupColumn;

TT_con_agrupador_constas::TT_con_agrupador_constas(QWidget* parent)
    : LookupForm(QStringLiteral("T_con_agrupador_constas"), QStringLiteral("Consulta Agrupador de Contas"), parent) {
    setColumns({LookupColumn::of(QStringLiteral("AC_COD"), QStringLiteral("CODIGO")).wide(70),
                LookupColumn::of(QStringLiteral("AC_DES"), QStringLiteral("DESCRICAO")).wide(380)},
               QStringLiteral("AC_COD"));
}

void TT_con_agrupador_constas::buildQuery(vkd::db::Query& q) {
    q.add(QStringLiteral("SELECT AC_COD, AC_DES FROM VKDAGRUPACONTAS"));
}
