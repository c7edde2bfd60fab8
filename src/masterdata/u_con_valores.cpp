/*
 * Offers the rows of VKDVALORES for choice by code and description, with V_COD as key; the
 * statement in buildQuery also fetches V_TIP, which has no column in the grid.
 */
#include "masterdata/u_con_valores.h"

using vkd::masterdata::LookupColumn;

TT_con_valores::TT_con_valores(QWidget* parent)
    : LookupForm(QStringLiteral("T_con_valores"), QStringLiteral("Consulta de Outros Valores"), parent) {
    setColumns({LookupColumn::of(QStringLiteral("V_COD"), QStringLiteral("CODIGO")).wide(70),
                LookupColumn::of(QStringLiteral("V_DES"), QStringLiteral("DESCRICAO")).wide(300)},
               QStringLiteral("V_COD"));
    resize(440, 380);
}

void TT_con_valores::buildQuery(vkd::db::Query& q) {
    q.add(QStringLiteral("SELECT V_COD, V_DES, V_TIP FROM VKDVALORES"));
}
