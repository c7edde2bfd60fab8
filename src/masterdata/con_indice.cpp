/*
 * Offers the rows of VKDCADINDICE for choice by code and description: the constructor fixes the
 * columns and CI_COD as key, and buildQuery adds the statement that reads them.
 */
#include "masterdata/con_indice.h"

using vkd::masterdata::LookupColumn;

TT_con_indice::TT_con_indice(QWidget* parent)
    : LookupForm(QStringLiteral("T_con_indice"), QStringLiteral("Consulta de Indices Econômicos"), parent) {
    setColumns({LookupColumn::of(QStringLiteral("CI_COD"), QStringLiteral("CÓDIGO")).wide(70),
                LookupColumn::of(QStringLiteral("CI_DES"), QStringLiteral("DESCRIÇÃO")).wide(260)},
               QStringLiteral("CI_COD"));
    resize(420, 360);
}

void TT_con_indice::buildQuery(vkd::db::Query& q) { q.add(QStringLiteral("SELECT CI_COD, CI_DES FROM VKDCADINDICE")); }
