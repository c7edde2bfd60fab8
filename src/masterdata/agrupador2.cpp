/*
 * Lists the VKDAGRUP rows in a two-column look-up, code and description, with A_COD as the key.
 */
#include "masterdata/agrupador2.h"

using vkd::masterdata::LookupColumn;

TT_agrupador2::TT_agrupador2(QWidget* parent)
    : LookupForm(QStringLiteral("T_agrupador2"), QStringLiteral("Consulta de Agrupadores de Bancos"), parent) {
    setColumns({LookupColumn::of(QStringLiteral("A_COD"), QStringLiteral("CODIGO")).wide(70),
                LookupColumn::of(QStringLiteral("A_DES"), QStringLiteral("DESCRIÇÃO")).wide(380)},
               QStringLiteral("A_COD"));
}

// The columns declared in the constructor must be selected here.
void TT_agrupador2::buildQuery(vkd::db::Query& q) { q.add(QStringLiteral("SELECT A_COD, A_DES FROM VKDAGRUP")); }
