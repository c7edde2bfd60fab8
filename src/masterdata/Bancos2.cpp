/*
 * Feeds the bank lookup: the constructor lays out four columns with B_CO as the key, and
 * buildQuery() supplies the rows. The current company's name decides which column of VKDBANCO is
 * filtered and which of two company codes is bound to it.
 */
#include "masterdata/Bancos2.h"

#include "shell/Generic.h"

using vkd::masterdata::LookupColumn;

namespace {

// The companies that see only the banks exclusive to them.
bool listsExclusiveBanks() {
    // Read again for each query, so the filter follows the company name of that moment.
    const QString name = nome_empresa;
    return name.contains(QLatin1String("QUENDARA")) || name.contains(QLatin1String("SOLPENT"));
}

}  // namespace

TT_banco2::TT_banco2(QWidget* parent)
    : LookupForm(QStringLiteral("T_banco2"), QStringLiteral("Consulta de Bancos"), parent) {
    const QString em = QStringLiteral("B_EM");
    setColumns({LookupColumn::of(QStringLiteral("B_CO"), QStringLiteral("CODIGO"), {em, QStringLiteral("B_CO")}).wide(60),
                LookupColumn::of(QStringLiteral("B_DE"), QStringLiteral("DESCRICAO"), {em, QStringLiteral("B_DE")})
                    .wide(300),
                LookupColumn::of(QStringLiteral("B_CTB1"), QStringLiteral("CONTAB"), {em, QStringLiteral("B_CTB1")})
                    .wide(70),
                LookupColumn::of(QStringLiteral("B_AGR"), QStringLiteral("AGRUP"), {em, QStringLiteral("B_AGR")})
                    .wide(60)},
               QStringLiteral("B_CO"));
}

void TT_banco2::buildQuery(vkd::db::Query& q) {
    q.add(QStringLiteral("SELECT * FROM VKDBANCO"));
    if (listsExclusiveBanks()) {
        q.add(QStringLiteral("WHERE B_CTB2 = :EMP"));
        // The two branches compare different companies: B_CTB2 with the current company here, B_EM
        // with the registry company below. Swapping the bound values would list another company's
        // banks.
        q.bind(QStringLiteral("EMP"), empresa_atual.str());
    } else {
        q.add(QStringLiteral("WHERE B_EM = :EMP"));
        q.bind(QStringLiteral("EMP"), empresa_cadastros.str());
    }
}
