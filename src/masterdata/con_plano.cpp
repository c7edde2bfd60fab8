/*
 * Offers the rows of CTBPLANO for choice by code and description, with PC_CO as key; buildQuery
 * adds the statement, and the constructor also turns on setEscapeReturns.
 */
#include "masterdata/con_plano.h"

using vkd::masterdata::LookupColumn;

TT_con_plano::TT_con_plano(QWidget* parent)
    : LookupForm(QStringLiteral("T_con_plano"), QStringLiteral("Consulta do Plano de Contas"), parent) {
    setColumns({LookupColumn::of(QStringLiteral("PC_CO"), QStringLiteral("CODIGO")).wide(70),
                LookupColumn::of(QStringLiteral("PC_DE"), QStringLiteral("DESCRICAO")).wide(380)},
               QStringLiteral("PC_CO"));
    setEscapeReturns(true);
}

void TT_con_plano::buildQuery(vkd::db::Query& q) { q.add(QStringLiteral("SELECT PC_CO, PC_DE FROM CTBPLANO")); }
