/*
 * Lists the RECFERIA holidays in a look-up, each date with its description, keyed by F_DA.
 */
#include "masterdata/con_feriado.h"

using vkd::masterdata::LookupColumn;

TT_con_feriado::TT_con_feriado(QWidget* parent)
    : LookupForm(QStringLiteral("T_con_feriado"), QStringLiteral("Consulta de Feriados"), parent) {
    setColumns({LookupColumn::of(QStringLiteral("F_DA"), QStringLiteral("DATA")).date().wide(90),
                LookupColumn::of(QStringLiteral("F_FE"), QStringLiteral("FERIADO")).wide(260)},
               QStringLiteral("F_DA"));
    resize(420, 400);
}

// There is no condition, so past holidays are listed along with coming ones.
void TT_con_feriado::buildQuery(vkd::db::Query& q) { q.add(QStringLiteral("SELECT F_DA, F_FE FROM RECFERIA")); }
