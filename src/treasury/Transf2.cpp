/*
 * Lists the current company's transfers so that one can be picked for the transfer form. The
 * constructor lays out the columns and buildQuery supplies the rows they read; the date narrows
 * the rows only if it is set before the query is built.
 */
#include "treasury/Transf2.h"

#include "shell/Generic.h"
#include "treasury/TreasuryTexts.h"

using vkd::masterdata::LookupColumn;
using vkd::masterdata::LookupRow;

TT_transf2::TT_transf2(QWidget* parent)
    : LookupForm(QStringLiteral("T_transf2"), vkd::treasury::texts::tituloTransf2, parent) {
    const QString emp = QStringLiteral("T_EMP"), dat = QStringLiteral("T_DAT");
    // T_BAD, the receiving bank, is shown as the credit and T_BAS, the paying bank, as the debit.
    // The amount is drawn from T_VAL by its own function, so every field named here must stay in
    // buildQuery's SELECT.
    setColumns({LookupColumn::of(dat, QStringLiteral("DATA"), {emp, dat}).date().wide(80),
                LookupColumn::of(QStringLiteral("T_DOC"), QStringLiteral("DOCUMENTO"), {emp, QStringLiteral("T_DOC"), dat})
                    .wide(90),
                LookupColumn::of(QStringLiteral("T_BAD"), QStringLiteral("CREDITO"), {emp, QStringLiteral("T_BAD"), dat})
                    .wide(65),
                LookupColumn::of(QStringLiteral("T_BAS"), QStringLiteral("DEBITO"), {emp, QStringLiteral("T_BAS"), dat})
                    .wide(65),
                LookupColumn::of(QStringLiteral("T_DES"), QStringLiteral("DESCRICAO"), {emp, QStringLiteral("T_DES"), dat})
                    .wide(220),
                LookupColumn::drawn(
                    QStringLiteral("VALOR"),
                    [](const LookupRow& row) { return row.field(QStringLiteral("T_VAL")).asMoney().format(u"#,##0.00"); },
                    {emp, QStringLiteral("T_VAL"), dat})
                    .at([](const LookupRow&) { return 2; })
                    .holding(vkd::grid::ColumnKind::Amount)
                    .wide(100)},
               QStringLiteral("T_DOC"));
}

void TT_transf2::buildQuery(vkd::db::Query& q) {
    q.add(QStringLiteral("SELECT T_EMP, T_DAT, T_DOC, T_BAD, T_BAS, T_DES, T_VAL FROM VKDTRANS WHERE T_EMP = :EMP"));
    q.bind(QStringLiteral("EMP"), empresa_atual.str());
    // The company condition always applies; the date only adds to it.
    if (date_.isValid()) {
        q.add(QStringLiteral("AND T_DAT = :DAT"));
        q.bind(QStringLiteral("DAT"), date_);
    }
}
