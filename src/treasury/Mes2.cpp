/*
 * Lists the months recorded for the registry company so that a caller can pick one. buildQuery
 * supplies the rows, and the columns show them as stored, except the description, which is worked
 * out from the month number by descricao and placed by centred.
 */
#include "treasury/Mes2.h"

#include "shell/Generic.h"

#include <QApplication>
#include <QFontMetrics>

using vkd::masterdata::LookupColumn;
using vkd::masterdata::LookupRow;

namespace {

constexpr int kDescriptionWidth = 110;

// The description is drawn centred in its column.
int centred(const LookupRow& row) {
    // A text 60 pixels wide starts at (110 - 60) / 2 = 25; one too wide for the column would give
    // a negative start and is held at 2.
    const int text = QFontMetrics(QApplication::font()).horizontalAdvance(TT_mes2::descricao(row));
    return std::max(2, (kDescriptionWidth - text) / 2);
}

}  // namespace

TT_mes2::TT_mes2(QWidget* parent)
    : LookupForm(QStringLiteral("T_mes2"), QStringLiteral("Consulta de Competências"), parent) {
    // Shared by the month and the description, since the description depends on C_MES alone.
    const QStringList byMonth{QStringLiteral("C_EMP"), QStringLiteral("C_MES"), QStringLiteral("C_ANO")};
    setColumns(
        {LookupColumn::of(QStringLiteral("C_ANO"), QStringLiteral("EXERCÍCIO"),
                          {QStringLiteral("C_EMP"), QStringLiteral("C_ANO"), QStringLiteral("C_MES")})
             .wide(80),
         LookupColumn::of(QStringLiteral("C_MES"), QStringLiteral("MÊS"), byMonth).wide(60),
         LookupColumn::drawn(QStringLiteral("DESCRIÇÃO"), descricao, byMonth).at(centred).wide(kDescriptionWidth),
         LookupColumn::of(QStringLiteral("C_SIT"), QStringLiteral("SITUAÇÃO"),
                          {QStringLiteral("C_EMP"), QStringLiteral("C_SIT"), QStringLiteral("C_ANO"),
                           QStringLiteral("C_MES")})
             .wide(80)},
        QStringLiteral("C_ANO"));
}

QString TT_mes2::descricao(const LookupRow& row) {
    const QString month = row.text(QStringLiteral("C_MES"));
    bool isNumber = false;
    const int n = month.toInt(&isNumber);
    // The range is checked before Nome_Mes is called, so a stored 0, 13 or non-number gives an
    // empty description.
    if (!isNumber || n < 1 || n > 12) return QString();
    return Nome_Mes(month).trimmed();
}

void TT_mes2::buildQuery(vkd::db::Query& q) {
    q.add(QStringLiteral("SELECT C_EMP, C_ANO, C_MES, C_SIT FROM VKDCOMPE WHERE C_EMP = :EMP"));
    // The same company whose state TT_mes reads, so a chosen row and the state shown afterwards
    // belong together.
    q.bind(QStringLiteral("EMP"), empresa_cadastros.str());
}
