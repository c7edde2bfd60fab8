// The comparative report of the expense accounts over April, May and June
// (each account of the chart with its three months), and the analytic
// account report of June's expenses, totalled per account, as text.
#include "bench/actions/Action.h"
#include "bench/actions/DialogOutput.h"
#include "shell/Data.h"
#include "statements/CompareFigures.h"
#include "statements/R_analit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace vkd::bench {

namespace {

std::array<statements::Competence, 3> months(const ActionDatabase& d) {
    return {statements::competence(4, d.data.year), statements::competence(5, d.data.year),
            statements::competence(6, d.data.year)};
}

Figures comparativeProgram(ActionDatabase& d) {
    Figures out;
    for (const statements::CompareRow& r : statements::compareRows(statements::CompareSource::Expense,
                                                                     d.data.companies.first(), d.data.companies.first(),
                                                                     months(d)))
        out << line({r.code, amount(r.values[0]), amount(r.values[1]), amount(r.values[2])});
    return out;
}

// The chart's expense accounts with their three months, in one read.
Figures comparativeBaseline(ActionDatabase& d) {
    const auto m = months(d);
    RawSql::Values v{{QStringLiteral("EMP"), d.data.companies.first()}};
    QString sums;
    for (int i = 0; i < 3; ++i) {
        v[QStringLiteral("A%1").arg(i)] = m[size_t(i)].first;
        v[QStringLiteral("B%1").arg(i)] = m[size_t(i)].last;
        sums += QStringLiteral(", SUM(CASE WHEN M_DAT >= :A%1 AND M_DAT <= :B%1 THEN M_VAL ELSE 0 END)").arg(i);
    }
    Figures out;
    for (const QStringList& r : d.raw.rows(
             QStringLiteral("SELECT C_CO") + sums +
                 QStringLiteral(" FROM VKDCONTA LEFT JOIN VKDCAIXA ON M_CON = C_CO AND M_EMP = :EMP "
                                "AND M_DAT >= :A0 AND M_DAT <= :B2 WHERE C_EM = '001' AND C_RE = '0' AND C_TIPO = '3' "
                                "AND C_CO <> '000T' AND C_CO <> '999T' GROUP BY C_CO"),
             v))
        out << line({r[0], amount(d.raw.money(r[1])), amount(d.raw.money(r[2])), amount(d.raw.money(r[3]))});
    return out;
}

Figures analyticTotals(qint64 rows, const QList<std::pair<QString, Money>>& totals) {
    Figures out{line({QStringLiteral("rows"), QString::number(rows)})};
    for (const auto& [kind, m] : totals) out << line({kind, amount(m)});
    return out;
}

Figures analyticProgram(ActionDatabase& d) {
    Tvkd_analit dialog;
    dialog.FormActivate();
    dialog.dat1->setText(QDate(d.data.year, 6, 1).toString(QStringLiteral("dd/MM/yyyy")));
    dialog.dat2->setText(QDate(d.data.year, 6, 30).toString(QStringLiteral("dd/MM/yyyy")));
    dialog.dat1Exit();
    dialog.contas->setCurrentIndex(1);
    dialog.totalizar->setChecked(true);
    dialog.tipo_imp->setCurrentIndex(1);
    qint64 rows = 0;
    QList<std::pair<QString, Money>> totals;
    for (const QString& l : DialogOutput::of([&] { dialog.ButtonClick(dialog.visualizar); }).textLines()) {
        if (QDate::fromString(l.left(10), QStringLiteral("dd/MM/yyyy")).isValid()) ++rows;
        else if (l.startsWith(QStringLiteral("Total desta Conta"))) totals.push_back({QStringLiteral("account"), shownAmount(l.right(14))});
        else if (l.startsWith(QStringLiteral("Total deste Grupo"))) totals.push_back({QStringLiteral("group"), shownAmount(l.right(14))});
        else if (l.startsWith(QStringLiteral("Total Geral"))) totals.push_back({QStringLiteral("total"), shownAmount(l.right(14))});
    }
    return analyticTotals(rows, totals);
}

// The expense movements of June per account, in one grouped read; the
// groups (the account's first two characters) and the total from it.
Figures analyticBaseline(ActionDatabase& d) {
    const RawRows r = d.raw.rows(
        QStringLiteral("SELECT M_CON, COUNT(*), SUM(M_VAL) FROM VKDCAIXA JOIN VKDCONTA ON C_EM = '001' AND C_CO = M_CON "
                       "WHERE M_EMP = :EMP AND M_DAT >= :D1 AND M_DAT <= :D2 AND C_TIPO = '3' AND M_CON <> '000T' "
                       "AND M_CON <> '999T' GROUP BY M_CON ORDER BY M_CON"),
        {{QStringLiteral("EMP"), d.data.companies.first()},
         {QStringLiteral("D1"), QDate(d.data.year, 6, 1)},
         {QStringLiteral("D2"), QDate(d.data.year, 6, 30)}});
    qint64 rows = 0;
    Money group, grand;
    QString prefix;
    QList<std::pair<QString, Money>> totals;
    for (size_t i = 0; i < r.size(); ++i) {
        const QString account = r[i][0].trimmed();
        if (i > 0 && account.left(2) != prefix && group > Money()) totals.push_back({QStringLiteral("group"), group});
        if (i == 0 || account.left(2) != prefix) group = Money();
        prefix = account.left(2);
        const Money sum = d.raw.money(r[i][2]);
        rows += r[i][1].toLongLong();
        if (sum > Money()) totals.push_back({QStringLiteral("account"), sum});
        group += sum;
        grand += sum;
    }
    if (group > Money()) totals.push_back({QStringLiteral("group"), group});
    if (grand > Money()) totals.push_back({QStringLiteral("total"), grand});
    return analyticTotals(rows, totals);
}

}  // namespace

std::vector<Action> statementActions() {
    return {{QStringLiteral("comparative"), {}, {}, comparativeProgram, comparativeBaseline, {}},
            {QStringLiteral("analytic_text"), {}, {}, analyticProgram, analyticBaseline, {}}};
}

}  // namespace vkd::bench
