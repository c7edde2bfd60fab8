// The cash-flow grid's "Executar" for June: the banks and the previous
// month's open payables, then each week block's balance, inflows (or the
// forecast of a day without any), the outflows of each day and the open
// payables due in the block, as the grid's cells hold them.
#include "bench/actions/Action.h"
#include "bench/actions/DialogOutput.h"
#include "platform/grid/StringGrid.h"
#include "revenues/c_fluxocaixa.h"

#include <QComboBox>
#include <map>
#include <tuple>

namespace vkd::bench {

namespace {

// The month of both sides hangs on this date: the form's month index, the week blocks, the daily
// read and the range of the payables are derived from it.
QDate firstDay(const ActionDatabase& d) { return QDate(d.data.year, 6, 1); }

// The key of the first column, shared by both sides so that their lines agree.
const QString kPrevious = QStringLiteral("previous");

// Pads to two digits, 7 to "07". Labels, the names of the forecast columns and the month key :MM
// are built with it.
QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// A period's key from its title: "previous" for the first column, else
// its days ("01 A 07").
QString periodOf(int k, const QString& title) { return k == 0 ? kPrevious : title.right(7); }

// A blank value stays blank and does not become a zero amount, as for the "BANCOS" heading, which
// has a label and no figure. Labels are trimmed here, so the baseline must put trimmed ones too.
QString cellLine(const QString& period, const QString& label, const QString& value) {
    return line({period, label.trimmed(), value.trimmed().isEmpty() ? QString() : amount(shownAmount(value))});
}

Figures program(ActionDatabase& d) {
    TT_fluxocaixa form;
    // The list counts from 0, so June, month 6, is index 5.
    form.mes->setCurrentIndex(firstDay(d).month() - 1);
    form.ano->setCurrentText(QString::number(d.data.year));
    actionStarts();  // "Executar" pressed
    form.filtro4Click();
    resultReady();
    const grid::StringGrid& g = *form.consulta;
    Figures out;
    // Seven pairs are enough for any month: five Saturdays at most fall after the 1st, which makes
    // six blocks, and the previous month takes the first pair. Labels stand in column L and their
    // values in L + 1.
    for (int k = 0; k < 7; ++k) {
        const int L = TT_fluxocaixa::kWeekPairs[k];
        const QString title = g.cell(L, 0);
        // A pair without a title belongs to no block, as a month may have fewer than six.
        if (title.trimmed().isEmpty()) continue;
        for (int r = 1; r < g.rowCount(); ++r) {
            if (r == 13) continue;  // the title again
            const QString label = g.cell(L, r), value = g.cell(L + 1, r);
            // A row counts if either cell holds something, so a label without a value is kept.
            if (!label.trimmed().isEmpty() || !value.trimmed().isEmpty()) out << cellLine(periodOf(k, title), label, value);
        }
    }
    return out;
}

// ---- the baseline: three reads ----

struct Block {
    // Both ends belong to the block; a block may be a single day.
    QDate first, last;
};

// A block ends on Friday and the next begins on Saturday. If the 1st is a Thursday in a month of
// 30 days, the blocks are 1 to 2, 3 to 9, 10 to 16, 17 to 23 and 24 to 30.
std::vector<Block> blocksOf(const QDate& first) {
    std::vector<Block> blocks{{first, first}};
    const QDate last(first.year(), first.month(), first.daysInMonth());
    // Starts on the second day: a month that begins on a Saturday already has its first block, and
    // testing the 1st would close that block before it began.
    for (QDate d = first.addDays(1); d <= last; d = d.addDays(1))
        if (d.dayOfWeek() == Qt::Saturday) {
            blocks.back().last = d.addDays(-1);
            blocks.push_back({d, d});
        }
    // No Saturday closes the last block, so the month's end does.
    blocks.back().last = last;
    return blocks;
}

// 3 June gives "03-jun". The names come from a fixed table, so the label does not change with the
// system's language.
QString dayLabel(const QDate& day) {
    static const char* const months[] = {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"};
    return twoDigits(day.day()) + u'-' + QString::fromLatin1(months[day.month() - 1]);
}

// Each day of the month with its inflow, outflow and the forecast of its
// day number, in one statement.
std::map<QDate, std::pair<Money, Money>> days(ActionDatabase& d, const QDate& first) {
    const QDate last(first.year(), first.month(), first.daysInMonth());
    const QString nextDay = d.raw.backend() == Backend::Sqlite ? QStringLiteral("DATE(DIA, '+1 day')")
                                                                : QStringLiteral("CAST(DIA + 1 AS DATE)");
    // Two pieces of SQL for the 31 forecast columns. Day 2 adds ", SUM(CP_V02) AS V02" to the sums
    // and " WHEN 2 THEN V02" to the choice by day number.
    QString sums, pick;
    for (int i = 1; i <= 31; ++i) {
        sums += QStringLiteral("%1SUM(CP_V%2) AS V%2").arg(i > 1 ? QStringLiteral(", ") : QString(), twoDigits(i));
        pick += QStringLiteral(" WHEN %1 THEN V%2").arg(i).arg(twoDigits(i));
    }
    // N runs beside the date, so CASE N picks the forecast of that day. PRE has sums and no GROUP
    // BY, hence exactly one row even when no forecast matches, and the cross join loses no day.
    // With 300 forecast, a day that received nothing has an inflow of 300, and a day that received
    // 120 has 120.
    const RawRows rows = d.raw.rows(
        QStringLiteral("WITH RECURSIVE DIAS(N, DIA) AS (SELECT 1, :D1 UNION ALL SELECT N + 1, ") + nextDay +
            QStringLiteral(" FROM DIAS WHERE DIA < :D2), "
                           "MOV AS (SELECT M_DAT, SUM(CASE WHEN C_TIPO = '3' THEN 0 ELSE M_VAL END) AS REC, "
                           "SUM(CASE WHEN C_TIPO = '3' THEN M_VAL ELSE 0 END) AS PAG FROM VKDCAIXA JOIN VKDCONTA ON C_CO = M_CON "
                           "WHERE M_EMP = :EMP AND M_DAT >= :D1 AND M_DAT <= :D2 AND M_CON <> '000T' AND M_CON <> '999T' "
                           "AND C_EM = '001' AND C_RE = '0' GROUP BY M_DAT), "
                           "PRE AS (SELECT ") +
            sums +
            QStringLiteral(" FROM VKDCONTA JOIN VKDCONTA_PREVISTO ON CP_EMP = C_EM AND CP_COD = C_CO "
                           "WHERE C_EM = '001' AND C_RE = '0' AND (C_TIPO IS NULL OR C_TIPO <> '3') AND CP_MES = :MM) "
                           "SELECT DIA, CASE WHEN COALESCE(REC, 0) = 0 THEN COALESCE(CASE N") +
            pick +
            QStringLiteral(" END, 0) ELSE REC END, COALESCE(PAG, 0) FROM DIAS LEFT JOIN MOV ON M_DAT = DIA CROSS JOIN PRE"),
        {{QStringLiteral("EMP"), d.data.companies.first()},
         {QStringLiteral("D1"), first},
         {QStringLiteral("D2"), last},
         {QStringLiteral("MM"), twoDigits(first.month())}});
    // The statement sets no order; the map's key puts the days in theirs.
    std::map<QDate, std::pair<Money, Money>> out;
    for (const QStringList& r : rows) out[RawSql::date(r[0])] = {d.raw.money(r[1]), d.raw.money(r[2])};
    return out;
}

// The open payables of the previous month (period 0) and of each block,
// grouped as the grid lists them, in one statement.
std::map<int, std::map<std::tuple<QString, QString, QString, QString>, Money>> payables(ActionDatabase& d, const QDate& first,
                                                                                       const std::vector<Block>& blocks) {
    // The read spans from the first of the previous month to the last day of this one.
    RawSql::Values v{{QStringLiteral("EMP"), d.data.companies.first()},
                     {QStringLiteral("PF"), first.addMonths(-1)},
                     {QStringLiteral("PL"), blocks.back().last}};
    // Builds the period number of a due date. The first true WHEN wins, so the bounds must rise.
    // With blocks from 1, 8 and 15, a document due on the 10th fails "before 1" and "before 8",
    // passes "before 15" and gets 2, the second block.
    QString period = QStringLiteral("CASE");
    for (size_t i = 0; i < blocks.size(); ++i) {
        period += QStringLiteral(" WHEN D_VEN < :B%1 THEN %1").arg(i);
        v[QStringLiteral("B%1").arg(i)] = blocks[i].first;
    }
    // The last block has no later bound, so ELSE takes it; :PL keeps dates after the month out of
    // it.
    period += QStringLiteral(" ELSE %1 END").arg(blocks.size());
    // The inner joins leave out a document whose supplier or D_HIS code is not registered. GROUP
    // BY 1 is the period number just built.
    const RawRows rows = d.raw.rows(
        QStringLiteral("SELECT ") + period +
            QStringLiteral(", D_CON, D_FOR, F_NO, D_DES, SUM(D_VAL + D_JUR - D_DSC - D_MUL) FROM VKDDOCUM "
                           "JOIN ESTFORNE ON F_CO = D_FOR JOIN VKDHISTO ON H_CO = D_HIS "
                           "WHERE D_EMP = :EMP AND D_VEN >= :PF AND D_VEN <= :PL AND D_PAG IS NULL "
                           "GROUP BY 1, D_CON, D_FOR, F_NO, D_DES"),
        v);
    std::map<int, std::map<std::tuple<QString, QString, QString, QString>, Money>> out;
    // The tuple orders a period's groups by account, then supplier, name and description;
    // payablesOf() lists them in that order.
    for (const QStringList& r : rows) out[r[0].toInt()][{r[1], r[2], r[3], r[4]}] += d.raw.money(r[5]);
    return out;
}

Figures baseline(ActionDatabase& d) {
    const QDate first = firstDay(d);
    const std::vector<Block> blocks = blocksOf(first);
    // A bank without a balance row for the month shows zero. The order by code matters, because it
    // decides which banks get a line of their own.
    const RawRows banks = d.raw.rows(
        QStringLiteral("SELECT B_DE, COALESCE(S_SAL, 0) FROM VKDBANCO LEFT JOIN VKDSALDO ON S_EMP = :EMP AND S_BAN = B_CO "
                       "AND S_ANO = :ANO AND S_MES = :MES WHERE B_EM = :REG AND B_FLUXO = 'S' ORDER BY B_CO"),
        {{QStringLiteral("EMP"), d.data.companies.first()},
         {QStringLiteral("REG"), d.data.companies.first()},
         {QStringLiteral("ANO"), first.year()},
         {QStringLiteral("MES"), first.month()}});
    const auto day = days(d, first);
    const auto open = payables(d, first, blocks);

    Figures out;
    const auto put = [&out](const QString& period, const QString& label, Money value) {
        out << line({period, label, amount(value)});
    };
    // Runs on through the periods, so payablesOf() has to be called once for each of them and in
    // their order.
    Money acumulado;
    const auto payablesOf = [&](int p, const QString& period) {
        Money total;
        if (const auto it = open.find(p); it != open.end())
            for (const auto& [group, net] : it->second) {
                // A group whose net is zero or negative is neither listed nor added to the total.
                if (net <= Money()) continue;
                const auto& [account, supplier, name, description] = group;
                // For this one supplier the document's description, if there is one, stands in
                // place of the supplier's name.
                const QString label = supplier.trimmed() == u"F-0003" && !description.trimmed().isEmpty() ? description : name;
                put(period, label.left(15).trimmed(), net);
                total += net;
            }
        // Written even for a period without payables: its total is then zero and the accumulated
        // figure stays as it was.
        acumulado += total;
        put(period, QStringLiteral("TOTAL"), total);
        put(period, QStringLiteral("ACUMULADO"), acumulado);
    };

    out << line({kPrevious, QStringLiteral("BANCOS"), QString()});
    Money balance;
    // At most nine lines. Nine banks get one each; with twelve, the first eight do and "OUTROS
    // BANCOS" holds the sum of the last four. The balance takes in every bank either way.
    for (size_t i = 0; i < banks.size() && i < 9; ++i) {
        if (i == 8 && banks.size() > 9) {
            Money rest;
            for (size_t j = 8; j < banks.size(); ++j) rest += d.raw.money(banks[j][1]);
            put(kPrevious, QStringLiteral("OUTROS BANCOS"), rest);
            balance += rest;
            break;
        }
        put(kPrevious, banks[i][0].trimmed(), d.raw.money(banks[i][1]));
        balance += d.raw.money(banks[i][1]);
    }
    put(kPrevious, QStringLiteral("SALDO"), balance);
    payablesOf(0, kPrevious);

    // The balance passes from block to block. An opening of 1000 with inflows of 300 and outflows
    // of 120 closes at 1180, which is the next block's "ANTERIOR".
    for (size_t k = 0; k < blocks.size(); ++k) {
        const Block& b = blocks[k];
        const QString period = twoDigits(b.first.day()) + QStringLiteral(" A ") + twoDigits(b.last.day());
        put(period, QStringLiteral("ANTERIOR"), balance);
        Money in, outflow;
        // Each day has its outflow line, zero if need be, while the inflows appear only as the
        // block's sum.
        for (QDate x = b.first; x <= b.last; x = x.addDays(1)) {
            const auto it = day.find(x);
            const Money dayOut = it == day.end() ? Money() : it->second.second;
            in += it == day.end() ? Money() : it->second.first;
            put(period, dayLabel(x), dayOut);
            outflow += dayOut;
        }
        put(period, QStringLiteral("Entradas"), in);
        balance += in - outflow;
        put(period, QStringLiteral("Saídas"), outflow);
        put(period, QStringLiteral("SALDO"), balance);
        // Period 0 is the previous month, so block k has number k + 1 in the payables.
        payablesOf(int(k) + 1, period);
    }
    return out;
}

}  // namespace

// Nothing is chosen or removed before this action, so those places stay empty.
std::vector<Action> cashFlowGridActions() {
    return {{QStringLiteral("cashflow_grid"), {}, {}, program, baseline, {}}};
}

}  // namespace vkd::bench
