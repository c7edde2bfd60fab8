#include "statements/CaixaReads.h"

#include "ledger/ImportedRevenue.h"
#include "shell/Generic.h"
#include "statements/StatementTexts.h"

#include <QStringList>
#include <array>

namespace vkd::statements {

namespace {

void prepareMovements(vkd::db::Query& q, const CaixaChoices& c) {
    static const char* const orders[] = {"M_BAN, M_CON, M_DOC", "M_BAN, M_DOC", "M_BAN, M_CHE"};
    // The chart is read under "001" like every other page; the supplier's
    // name comes with the row. The row keeps what the page prints and heads
    // by: the bank's code is the movement's, the cheque only orders. The
    // ticket-office import's "REC" rows are the movements of the bank their
    // records put them into, by those records (as the position's month row
    // counts them), whether the chart still lists their account or not.
    // The union is ordered as it stands: wrapped in a subquery to order it,
    // SQLite would copy every row once more before sorting.
    q.add(QStringLiteral("SELECT M_BAN, M_CON, M_DOC, M_DES, M_VAL, M_FOR, M_CHE, B_DE, B_NA, B_CC, B_NE,"));
    q.add(QStringLiteral("  C_DE, C_TIPO, F_NO FROM VKDCAIXA"));
    q.add(QStringLiteral("  JOIN VKDBANCO ON B_EM = :REG AND B_CO = M_BAN"));
    q.add(QStringLiteral("  JOIN VKDCONTA ON C_EM = :CHART AND C_CO = M_CON"));
    q.add(QStringLiteral("  LEFT JOIN ESTFORNE ON F_CO = M_FOR"));
    q.add(QStringLiteral("  WHERE M_EMP = :EMP AND M_DAT = :D AND M_CON <> :TIN AND M_CON <> :TOUT"));
    q.add(QStringLiteral("UNION ALL SELECT I.M_BAN, I.M_CON, I.M_DOC, I.M_DES, I.M_VAL, I.M_FOR, I.M_CHE, B_DE, B_NA, B_CC,"));
    q.add(QStringLiteral("  B_NE, C_DE, I.C_TIPO, F_NO FROM (") +
          vkd::ledger::importedRevenueRows({QStringLiteral(":EMP"), QStringLiteral(":D"), QStringLiteral(":D"), QString()}) +
          QStringLiteral(") I"));
    q.add(QStringLiteral("  JOIN VKDBANCO ON B_EM = :REG AND B_CO = I.M_BAN"));
    q.add(QStringLiteral("  LEFT JOIN VKDCONTA ON C_EM = :CHART AND C_CO = I.M_CON"));
    q.add(QStringLiteral("  LEFT JOIN ESTFORNE ON F_CO = I.M_FOR"));
    q.add(QStringLiteral("ORDER BY B_NE, ") + QString::fromLatin1(orders[int(c.order) - 1]));
    q.bind(QStringLiteral("REG"), empresa_cadastros.str())
        .bind(QStringLiteral("CHART"), kChartCompany)
        .bind(QStringLiteral("EMP"), empresa_atual.str())
        .bind(QStringLiteral("D"), c.date())
        .bind(QStringLiteral("TIN"), kTransferIn)
        .bind(QStringLiteral("TOUT"), kTransferOut);
}

void prepareTransfers(vkd::db::Query& q, const CaixaChoices& c) {
    // The banks are named as the registry company keeps them.
    q.add(QStringLiteral("SELECT T_EMP, T_DAT, T_DOC, T_BAD, T_BAS, T_VAL, D.B_DE AS BAN1, S.B_DE AS BAN2"));
    q.add(QStringLiteral("FROM VKDTRANS"));
    q.add(QStringLiteral("LEFT JOIN VKDBANCO D ON D.B_EM = :REG1 AND D.B_CO = T_BAD"));
    q.add(QStringLiteral("LEFT JOIN VKDBANCO S ON S.B_EM = :REG2 AND S.B_CO = T_BAS"));
    q.add(QStringLiteral("WHERE T_EMP = :EMP AND T_DAT = :D"));
    q.add(QStringLiteral("ORDER BY T_EMP, T_DAT, T_DOC"));
    q.bind(QStringLiteral("REG1"), empresa_cadastros.str())
        .bind(QStringLiteral("REG2"), empresa_cadastros.str())
        .bind(QStringLiteral("EMP"), empresa_atual.str())
        .bind(QStringLiteral("D"), c.date());
}

// The days `first` to `last` of a family's columns, each blank as zero.
QString daysSum(const char* family, int first, int last) {
    QStringList days;
    for (int d = first; d <= last; ++d)
        days << QStringLiteral("COALESCE(S_%1%2, 0)").arg(QLatin1String(family)).arg(d, 2, 10, QLatin1Char('0'));
    return days.isEmpty() ? QStringLiteral("0") : days.join(QStringLiteral(" + "));
}

// The month row's sums before the day and on it, per family: the text
// depends on the day alone, so each day's is made once.
const QString& daySums(int day) {
    thread_local std::array<QString, 32> made;
    QString& sums = made.at(size_t(day));
    if (sums.isEmpty()) {
        QStringList parts;
        for (const char* family : {"DEP", "SAQ", "TRA"})
            parts << daysSum(family, 1, day - 1) + QStringLiteral(" AS %1_ANT").arg(QLatin1String(family))
                  << daysSum(family, day, day) + QStringLiteral(" AS %1_DIA").arg(QLatin1String(family));
        sums = parts.join(QStringLiteral(", "));
    }
    return sums;
}

void prepareBanks(vkd::db::Query& q, const CaixaChoices& c) {
    // The banks and their month row to the date in one statement: the
    // server sums the days, one figure per family comes back instead of 93.
    const QDate date = c.date();
    q.add(QStringLiteral("SELECT B.*, S_BAN, COALESCE(S_SAL, 0) AS S_SAL, ") + daySums(date.day()));
    q.add(QStringLiteral("FROM (SELECT DISTINCT B_CO AS CODIGO, B_DE AS DESCRICAO, B_AGR, B_SEQ FROM VKDBANCO"));
    q.add(QStringLiteral("   WHERE B_EM = :REG AND (B_NE IS NULL OR B_NE <> :OMITIDO)) B"));
    q.add(QStringLiteral("LEFT JOIN VKDSALDO ON S_EMP = :EMP AND S_BAN = B.CODIGO AND S_ANO = :ANO AND S_MES = :MES"));
    q.add(QStringLiteral("ORDER BY B.B_SEQ, B.CODIGO"));
    q.bind(QStringLiteral("REG"), empresa_cadastros.str())
        .bind(QStringLiteral("OMITIDO"), QStringLiteral("O"))
        .bind(QStringLiteral("EMP"), empresa_atual.str())
        .bind(QStringLiteral("ANO"), date.year())
        .bind(QStringLiteral("MES"), date.month());
}

}  // namespace

void CaixaReads::run() {
    if (ran_) return;
    ran_ = true;
    prepareMovements(movements_, choices_);
    prepareTransfers(transfers_, choices_);
    prepareAccountFigures(accountFigures_, empresa_atual.str(), choices_.date());
    if (choices_.perGrouper) {
        vkd::db::runTogether({{movements_, true}, {transfers_, true}, {accountFigures_, true}});
        return;
    }
    prepareBanks(banks_, choices_);
    vkd::db::runTogether({{movements_, true}, {transfers_, true}, {accountFigures_, true}, {banks_, true}});
}

vkd::db::Query& CaixaReads::movements() {
    run();
    return movements_;
}

vkd::db::Query& CaixaReads::transfers() {
    run();
    return transfers_;
}

vkd::db::Query& CaixaReads::banks() {
    run();
    return banks_;
}

const AccountFigures& CaixaReads::figures() {
    if (!figures_) {
        run();
        figures_ = readAccountFigures(accountFigures_);
    }
    return *figures_;
}

}  // namespace vkd::statements
