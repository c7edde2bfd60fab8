/*
 * Fills the look-up of document types: the constructor sets the grid's columns and key, buildQuery
 * supplies the rows, and contabiliza turns the number in H_FOR into the word displayed.
 */
#include "masterdata/Histo2.h"

using vkd::masterdata::LookupColumn;
using vkd::masterdata::LookupRow;

TT_histo2::TT_histo2(QWidget* parent)
    : LookupForm(QStringLiteral("T_histo2"), QStringLiteral("Consulta de Tipo de Documento"), parent) {
    // The CONTABILIZA title orders by the number in H_FOR, not by the word shown, so "Inclusão"
    // (0) comes before "Baixa" (1).
    setColumns({LookupColumn::of(QStringLiteral("H_CO"), QStringLiteral("CODIGO")).wide(60),
                LookupColumn::of(QStringLiteral("H_DE"), QStringLiteral("DESCRICAO")).wide(250),
                LookupColumn::of(QStringLiteral("H_SIG"), QStringLiteral("SIGLA")).wide(60),
                LookupColumn::drawn(QStringLiteral("CONTABILIZA"), contabiliza, {QStringLiteral("H_FOR")}).wide(90)},
               QStringLiteral("H_CO"));
}

QString TT_histo2::contabiliza(const LookupRow& row) {
    static const QStringList names{QStringLiteral("Inclusão"), QStringLiteral("Baixa"), QStringLiteral("Ambas"),
                                   QStringLiteral("Nenhuma")};
    const vkd::db::Field f = row.field(QStringLiteral("H_FOR"));
    // A NULL leaves here, before the conversion to a number, so it cannot show as 0, "Inclusão".
    if (f.isNull()) return QString();
    const int v = f.asInt();
    return v >= 0 && v < names.size() ? names[v] : QString();
}

void TT_histo2::buildQuery(vkd::db::Query& q) {
    q.add(QStringLiteral("SELECT H_CO, H_DE, H_SU, H_CL, H_ANTECIPA, H_FOR, H_SIG FROM VKDHISTO"));
}
