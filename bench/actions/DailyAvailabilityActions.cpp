// The daily-availability report of the busiest day of June, as the dialog
// runs it with its choices at opening: the day's movements bank by bank,
// the transfers, the revenue and expense accounts against their forecast
// and the bank position, each figure as its page prints it.
#include "bench/actions/Action.h"
#include "bench/actions/DialogOutput.h"
#include "shell/Data.h"
#include "statements/CaixaTexts.h"
#include "statements/R_caixa.h"

#include <QPushButton>
#include <array>
#include <vector>
#include <map>

namespace vkd::bench {

namespace {

// The pages in the order the job lays them out.
enum Page { Movements = 0, Transfers = 1, Revenue = 2, Expense = 3, Position = 4 };

// Relies on chooseDay() having stored the day. Both the dialog's date and the baseline's
// statements read it from here, so they cannot differ.
QDate day(const ActionDatabase& d) { return d.chosen.value(QStringLiteral("day")).toDate(); }

// Counts the company's rows of each June day, transfers included, since no account is filtered
// out. On a tie the earlier day wins: with 40 rows on both the 5th and the 12th, the 5th is taken,
// so the choice is the same at each run.
void chooseDay(ActionDatabase& d) {
    const RawRows r = d.raw.rows(QStringLiteral("SELECT M_DAT FROM VKDCAIXA WHERE M_EMP = :EMP AND M_DAT >= :D1 AND M_DAT <= :D2 "
                                                "GROUP BY M_DAT ORDER BY COUNT(*) DESC, M_DAT"),
                                 {{QStringLiteral("EMP"), d.data.companies.first()},
                                  {QStringLiteral("D1"), QDate(d.data.year, 6, 1)},
                                  {QStringLiteral("D2"), QDate(d.data.year, 6, 30)}});
    // Without a movement in June the 14th is used, which leaves the report a valid date.
    d.chosen[QStringLiteral("day")] = r.empty() ? QDate(d.data.year, 6, 14) : RawSql::date(r.front()[0]);
}

// A figure as the page shows it: blank stays blank.
QString shown(const QString& text) {
    // An empty box and a printed zero are different results, so an empty one must not become an
    // amount.
    return text.trimmed().isEmpty() ? QString() : amount(shownAmount(text));
}

// "% REC" as the expense page works it out.
QString share(Money part, Money revenue) {
    // A part or a revenue of zero or less gives a blank share; this also keeps the division below
    // from a zero divisor.
    if (part <= Money() || revenue <= Money()) return QString();
    // 250 of a revenue of 2000 gives 12.5. The quotient is worked out in floating point and only
    // then turned into Money.
    return amount(Money::fromDouble(part.toDouble() * 100.0 / revenue.toDouble()));
}

// ---- the program ----

// A field's whole text where the box prints it or a start of it (a name cut
// to its column); what the box printed, marked, where it is anything else.
QString whole(const report::PlacedBand& b, const QString& name) {
    // A box that is not on the band gives an empty text, as an empty field would.
    const report::Box* box = b.box(name);
    if (!box) return QString();
    const QString value = report::formatValue(box->value, box->look().mask);
    // The box keeps its value beside the text it printed. If "Comercial Alfa" was printed as
    // "Comercial A", the full name is returned, and the baseline need not know the column's width.
    // The mark keeps a text that is no start of the value from passing for it.
    return value.startsWith(box->text) ? value.trimmed() : QStringLiteral("printed: ") + box->text;
}

// Both ends are included: "v" from 2 to 5 gives v2, v3, v4 and v5.
QStringList numbered(const char* prefix, int from, int to) {
    QStringList out;
    for (int i = from; i <= to; ++i) out << QString::fromLatin1(prefix) + QString::number(i);
    return out;
}

// A printed line of a page other than the movements: its texts and figures.
struct Printed {
    // Compared with the band's report number. It is needed beside the band's name because names
    // such as "detalhes" and "QRBand3" occur on several pages.
    Page page;
    const char* band;
    // The first part of the line; the baseline must write the same word for its counterpart.
    const char* tag;
    // Names of boxes whose text is taken as printed, only trimmed.
    QStringList texts;
    // Names of boxes whose text goes through shown() and so becomes an amount or stays blank.
    QStringList figures;
};

// The order of the boxes is the order of the parts in a line, so it has to follow the baseline's.
// Revenue lines begin at box 2 and have four figures; expense lines begin at box 1, which holds
// the share, and have five.
const std::vector<Printed>& printedLines() {
    static const std::vector<Printed> lines = {
        {Transfers, "detalhes", "transfer", {"T_BAD", "ban1", "T_BAS", "ban2", "T_DOC"}, {"T_VAL"}},
        {Transfers, "QRBand3", "transfers", {}, {"tot"}},
        {Revenue, "detalhes", "revenue", {"C_COD2", "C_DE"}, numbered("v", 2, 5)},
        {Revenue, "por_tipo", "revenue_group", {"gc", "gd"}, numbered("g", 2, 5)},
        {Revenue, "QRBand3", "revenue_total", {}, numbered("t", 2, 5)},
        {Expense, "detalhes", "expense", {"C_CO", "C_DE"}, numbered("v", 1, 5)},
        {Expense, "QRBand2", "expense_group", {"gc", "gd"}, numbered("g", 1, 5)},
        {Expense, "QRBand3", "expense_total", {}, numbered("t", 1, 5)},
        {Position, "detalhes", "position", {"banco1", "banco2"}, numbered("v", 1, 5)},
        {Position, "QRBand3", "position_total", {}, numbered("t", 1, 5)},
    };
    return lines;
}

// Drives the dialog as a user would and turns each printed band into one line, in page order.
Figures program(ActionDatabase& d) {
    Tvkd_caixa dialog;
    dialog.FormActivate();
    dialog.dat1->setText(day(d).toString(QStringLiteral("dd/MM/yyyy")));
    // Setting the text from code does not leave the field, so its exit step is called by hand.
    dialog.dat1Exit();
    const DialogOutput o = DialogOutput::of([&] { dialog.ButtonClick(dialog.visualizar); });
    Figures out;
    // Lives outside the loops, so that movements continued on a later page still carry the code of
    // their bank.
    QString bank;  // the movements' bank header above them
    for (const report::Document& doc : o.documents)
        for (const report::Page& p : doc.pages)
            for (const report::PlacedBand& b : p.bands) {
                // A band printed again, such as a header at the top of a continued page, would
                // otherwise give its line twice.
                if (b.repeat) continue;
                // The movements are handled apart from the table, because their lines need the
                // bank of an earlier band and mix texts, figures and a mark.
                if (b.report == Movements) {
                    if (b.name == u"QRGroup1") {
                        bank = b.text(QStringLiteral("B_CO")).trimmed();
                        out << line({QStringLiteral("bank_header"), bank, whole(b, QStringLiteral("B_DE")),
                                     b.text(QStringLiteral("age")).trimmed(), b.text(QStringLiteral("con")).trimmed()});
                    }
                    // The supplier's name is cut to its column: whether one shows.
                    else if (b.name == u"detalhes")
                        out << line({QStringLiteral("movement"), bank, b.text(QStringLiteral("M_CON")).trimmed(),
                                     whole(b, QStringLiteral("C_DE")), b.text(QStringLiteral("M_DOC")).trimmed(),
                                     whole(b, QStringLiteral("M_DES")), shown(b.text(QStringLiteral("ent"))),
                                     shown(b.text(QStringLiteral("sai"))),
                                     b.box(QStringLiteral("fornec")) ? QStringLiteral("S") : QString()});
                    else if (b.name == u"QRBand3")
                        out << line({QStringLiteral("bank"), bank, shown(b.text(QStringLiteral("tent"))),
                                     shown(b.text(QStringLiteral("tsai"))), shown(b.text(QStringLiteral("tdif")))});
                    continue;
                }
                // Each pair of page and band occurs once in the table, so a band gives at most one
                // line. A band that is not listed gives none.
                for (const Printed& l : printedLines()) {
                    if (l.page != b.report || b.name != QLatin1String(l.band)) continue;
                    QStringList parts{QString::fromLatin1(l.tag)};
                    for (const QString& n : l.texts) parts << b.text(n).trimmed();
                    for (const QString& n : l.figures) parts << shown(b.text(n));
                    out << line(parts);
                }
            }
    return out;
}

// ---- the baseline: four reads ----

RawSql::Values key(const ActionDatabase& d) {
    // One company code serves as both :EMP and :REG. For a report of the 14th, :F is the 1st of
    // that month, where the sums to date begin.
    const QDate date = day(d);
    return {{QStringLiteral("EMP"), d.data.companies.first()},
            {QStringLiteral("REG"), d.data.companies.first()},
            {QStringLiteral("D"), date},
            {QStringLiteral("F"), QDate(date.year(), date.month(), 1)}};
}

// The day's movements with their bank, account and supplier as the page
// prints them; the bank headers and totals from them.
void movements(ActionDatabase& d, Figures& out) {
    // UNION ALL matters: a plain UNION would merge two movements that are alike in each column.
    // The second half replaces the "REC" bank by BD_SBAN and the movement's value by BD_VAL. Its
    // CASE has no ELSE, so a column other than the S_SAQ ones gives NULL, which the loop below
    // treats as income. Its account join is a left one, so such a row stays even without an
    // account.
    const RawRows rows = d.raw.rows(
        QStringLiteral("SELECT M_BAN, B_NE, M_CON, M_DOC, M_VAL, C_TIPO, M_FOR, F_NO, B_DE, B_NA, B_CC, C_DE, M_DES FROM VKDCAIXA "
                       "JOIN VKDBANCO ON B_EM = :REG AND B_CO = M_BAN JOIN VKDCONTA ON C_EM = '001' AND C_CO = M_CON "
                       "LEFT JOIN ESTFORNE ON F_CO = M_FOR "
                       "WHERE M_EMP = :EMP AND M_DAT = :D AND M_CON <> '000T' AND M_CON <> '999T' "
                       // The ticket import's "REC" rows, in the bank their records put them into.
                       "UNION ALL SELECT BD_SBAN, B_NE, M_CON, M_DOC, BD_VAL, CASE WHEN BD_COL LIKE 'S_SAQ%' THEN '3' END, "
                       "M_FOR, F_NO, B_DE, B_NA, B_CC, C_DE, M_DES FROM VKDCAIXA "
                       "JOIN VKDBILDEP ON BD_EMP = M_EMP AND BD_DAT = M_DAT AND BD_DOC = M_DOC "
                       "JOIN VKDBANCO ON B_EM = :REG AND B_CO = BD_SBAN LEFT JOIN VKDCONTA ON C_EM = '001' AND C_CO = M_CON "
                       "LEFT JOIN ESTFORNE ON F_CO = M_FOR "
                       "WHERE M_EMP = :EMP AND M_DAT = :D AND M_BAN = 'REC' AND M_PAR = -1 AND BD_SEMP = :EMP"),
        key(d));
    // What a bank gathers over its movements. The header is kept here because it is written only
    // after the loop.
    struct Totals {
        Money in, out;
        bool exclusive = false;
        QStringList header;
    };
    // Sorted by bank code, which is the order of the header and total lines; these come after the
    // movement lines of all banks.
    std::map<QString, Totals> banks;
    for (const QStringList& r : rows) {
        const QString bank = r[0].trimmed(), supplier = r[6].trimmed();
        // The page shows the name only where the movement has a supplier.
        const bool named = !supplier.isEmpty() && supplier != u"-";
        // Only type "3" is an expense; a blank or missing type counts as income.
        const bool expense = r[5].trimmed() == u"3";
        const Money value = d.raw.money(r[4]);
        Totals& t = banks[bank];
        (expense ? t.out : t.in) += value;
        // A B_NE that begins with "E" makes the bank's total line show its difference.
        t.exclusive = r[1].trimmed().left(1) == u"E";
        // An empty number gives an empty text, not a caption standing alone.
        const auto captioned = [](const QString& caption, const QString& number) {
            return number.trimmed().isEmpty() ? QString() : (caption + number).trimmed();
        };
        t.header = {QStringLiteral("bank_header"), bank, r[8].trimmed(), captioned(statements::caixa::texts::Agencia, r[9]),
                    captioned(statements::caixa::texts::ContaCorrente, r[10])};
        // One of the two amounts is filled and the other stays blank, as in the page's two
        // columns.
        out << line({QStringLiteral("movement"), bank, r[2].trimmed(), r[11].trimmed(), r[3].trimmed(), r[12].trimmed(),
                     expense ? QString() : amount(value),
                     expense ? amount(value) : QString(),
                     named ? QStringLiteral("S") : QString()});
    }
    for (const auto& [bank, t] : banks) {
        out << line(t.header);
        // With 500 in and 200 out, a bank marked exclusive shows 300 as its difference; for
        // another bank that part is blank.
        out << line({QStringLiteral("bank"), bank, amount(t.in), amount(t.out), t.exclusive ? amount(t.in - t.out) : QString()});
    }
}

// The bank table is joined twice, for the two banks of a transfer. Both joins are left ones, so a
// transfer with an unregistered bank is still listed, with a blank name.
void transfers(ActionDatabase& d, Figures& out) {
    const RawRows rows = d.raw.rows(
        QStringLiteral("SELECT T_BAD, A.B_DE, T_BAS, B.B_DE, T_DOC, T_VAL FROM VKDTRANS "
                       "LEFT JOIN VKDBANCO A ON A.B_EM = :REG AND A.B_CO = T_BAD "
                       "LEFT JOIN VKDBANCO B ON B.B_EM = :REG AND B.B_CO = T_BAS WHERE T_EMP = :EMP AND T_DAT = :D"),
        key(d));
    Money total;
    for (const QStringList& r : rows) {
        const Money value = d.raw.money(r[5]);
        total += value;
        out << line({QStringLiteral("transfer"), r[0].trimmed(), r[1].trimmed(), r[2].trimmed(), r[3].trimmed(),
                     r[4].trimmed(), amount(value)});
    }
    // A day without transfers has no total line.
    if (!rows.empty()) out << line({QStringLiteral("transfers"), amount(total)});
}

struct Four {
    // balance is forecast less month. It is set by the callers, not worked out here.
    Money day, month, forecast, balance;
    // All four must be zero, so a forecast without any movement still counts as a figure.
    bool isZero() const { return day.isZero() && month.isZero() && forecast.isZero() && balance.isZero(); }
    // Adding the balances gives the same as forecast less month of the sums, so totals need no
    // second calculation.
    void add(const Four& o) {
        day += o.day;
        month += o.month;
        forecast += o.forecast;
        balance += o.balance;
    }
    // This order is that of the last four figure boxes of the revenue and expense lines.
    QStringList shown() const { return {amount(day), amount(month), amount(forecast), amount(balance)}; }
};

// "CP_V" from 1 to 3 gives "CP_V01 + CP_V02 + CP_V03". An empty range gives "0", which keeps the
// statement valid when position() asks for the days before the 1st.
QString columnSum(const QString& prefix, int from, int to) {
    QStringList cols;
    for (int i = from; i <= to; ++i) cols << prefix + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return cols.isEmpty() ? QStringLiteral("0") : cols.join(QStringLiteral(" + "));
}

// Every account of the chart with its day, month (with and without bank
// 047 and account 8000) and forecast to date, in the pages' order.
void accounts(ActionDatabase& d, Figures& out) {
    RawSql::Values v = key(d);
    // The forecast's month is compared as two-digit text, "06" for June.
    v[QStringLiteral("MM")] = day(d).toString(QStringLiteral("MM"));
    // Movements are summed by account before they are joined, so an account keeps one row and one
    // without movements stays at zero. X finds the main grouper: "01203" looks for "01200". A
    // missing forecast makes the sum NULL, which COALESCE turns into zero. The order keeps the
    // accounts of one type and grouper together, as the closing steps below need.
    const RawRows rows = d.raw.rows(
        QStringLiteral("SELECT C_TIPO, C_CO, C_DE, C_AGRUP, R.AC_COD, R.AC_DES, X.AC_COD, X.AC_DES, "
                       "COALESCE(M.DIA, 0), COALESCE(M.MES, 0), COALESCE(M.DIA_P, 0), COALESCE(M.MES_P, 0), "
                       "COALESCE(") +
            columnSum(QStringLiteral("CP_V"), 1, day(d).day()) +
            QStringLiteral(", 0), C_COD2 FROM VKDCONTA "
                           "LEFT JOIN VKDAGRUPACONTAS R ON R.AC_COD = C_AGRUP "
                           "LEFT JOIN VKDAGRUPACONTAS X ON X.AC_COD = SUBSTR(C_AGRUP, 1, 3) || '00' "
                           "LEFT JOIN (SELECT M_CON, SUM(CASE WHEN M_DAT = :D THEN M_VAL ELSE 0 END) AS DIA, SUM(M_VAL) AS MES, "
                           "SUM(CASE WHEN M_DAT = :D AND M_BAN <> '047' AND M_CON <> '8000' THEN M_VAL ELSE 0 END) AS DIA_P, "
                           "SUM(CASE WHEN M_BAN <> '047' AND M_CON <> '8000' THEN M_VAL ELSE 0 END) AS MES_P "
                           "FROM VKDCAIXA WHERE M_EMP = :EMP AND M_DAT >= :F AND M_DAT <= :D AND M_CON <> '000T' "
                           "AND M_CON <> '999T' GROUP BY M_CON) M ON M.M_CON = C_CO "
                           "LEFT JOIN VKDCONTA_PREVISTO ON CP_EMP = '001' AND CP_COD = C_CO AND CP_MES = :MM "
                           "WHERE C_EM = '001' AND C_RE = '0' "
                           "ORDER BY C_TIPO, C_AGRUP, CASE WHEN C_TIPO = '3' THEN 0 ELSE C_SEQ END, C_CO"),
        v);
    // Summed before any line is written, because each share of the expense lines needs the whole
    // month's revenue.
    Money revenue;
    for (const QStringList& r : rows)
        if (r[0].trimmed() != u"3") revenue += d.raw.money(r[9]);

    // Revenue: every account, a line per type and grouper unless all zero.
    Four group, revenueTotal;
    // Takes the last row of the group that ends, since the current row already belongs to the
    // next. The sums are cleared even when no line was written.
    const auto closeRevenue = [&](const QStringList& last) {
        if (!group.isZero())
            out << line(QStringList{QStringLiteral("revenue_group"), last[4].trimmed(), last[5].trimmed()} + group.shown());
        group = Four();
    };
    const QStringList* last = nullptr;
    for (const QStringList& r : rows) {
        if (r[0].trimmed() == u"3") continue;
        // Tested before the row is added, so that its figures go into the new group. A change of
        // type or of grouper ends a group.
        if (last && ((*last)[0] != r[0] || (*last)[3] != r[3])) closeRevenue(*last);
        // Revenue uses columns 8 and 9, the sums over all banks and accounts; the expense part
        // uses 10 and 11, which leave out bank 047 and account 8000.
        Four f{d.raw.money(r[8]), d.raw.money(r[9]), d.raw.money(r[12]), Money()};
        // A forecast of 900 with 650 in the month to date leaves 250; it is negative once the
        // month exceeds the forecast.
        f.balance = f.forecast - f.month;
        out << line(QStringList{QStringLiteral("revenue"), r[13].trimmed(), r[2].trimmed()} + f.shown());
        group.add(f);
        revenueTotal.add(f);
        last = &r;
    }
    // No later row closes the last group. The pointer is null only when the chart has no revenue
    // account.
    if (last) closeRevenue(*last);
    out << line(QStringList{QStringLiteral("revenue_total")} + revenueTotal.shown());

    // Expense: the accounts with a figure, a line per grouper prefix.
    Four expenseTotal;
    group = Four();
    // Where the main grouper is not registered, the code is blank and the name shows the group's
    // last account and its grouper between asterisks, such as "***  4010 -> 01203 ***".
    const auto closeExpense = [&](const QStringList& l) {
        const QString code = l[6].trimmed();
        const QString name = !code.isEmpty() ? l[7].trimmed()
                                             : QStringLiteral("***  ") + l[1].trimmed() + QStringLiteral(" -> ") +
                                                   l[3].trimmed() + QStringLiteral(" ***");
        if (!group.isZero())
            out << line(QStringList{QStringLiteral("expense_group"), code, name, share(group.month, revenue)} + group.shown());
        group = Four();
    };
    last = nullptr;
    for (const QStringList& r : rows) {
        if (r[0].trimmed() != u"3") continue;
        // Only the first three characters count, so "01201" and "01203" share one line.
        if (last && (*last)[3].left(3) != r[3].left(3)) closeExpense(*last);
        // Set before the test for zero below, so an account without figures can still be the last
        // of its group and give closeExpense() its name.
        last = &r;
        Four f{d.raw.money(r[10]), d.raw.money(r[11]), d.raw.money(r[12]), Money()};
        f.balance = f.forecast - f.month;
        // An account without figures has no line of its own here, unlike on the revenue page.
        if (f.isZero()) continue;
        group.add(f);
        expenseTotal.add(f);
    }
    if (last) closeExpense(*last);
    // Written even without expenses; its share is then blank.
    out << line(QStringList{QStringLiteral("expense_total"), share(expenseTotal.month, revenue)} + expenseTotal.shown());
}

// The registry company's banks with the day's position of their month row.
void position(ActionDatabase& d, Figures& out) {
    // Adds the year and month that pick the bank's balance row to the common keys.
    RawSql::Values v = key(d);
    v[QStringLiteral("ANO")] = day(d).year();
    v[QStringLiteral("MES")] = day(d).month();
    const int n = day(d).day();
    // Names the column of one day: "DEP" and 5 give "S_DEP05".
    const auto col = [](const char* family, int i) { return QStringLiteral("S_%1%2").arg(QLatin1String(family)).arg(i, 2, 10, QLatin1Char('0')); };
    // The month row has a column for each day. On the 14th the sums run over columns 01 to 13, and
    // column 14 is read by itself. The left join keeps a bank without a month row, with zeros.
    const RawRows rows = d.raw.rows(
        QStringLiteral("SELECT B_CO, COALESCE(S_SAL, 0), COALESCE(") + columnSum(QStringLiteral("S_DEP"), 1, n - 1) +
            QStringLiteral(", 0), COALESCE(") + columnSum(QStringLiteral("S_SAQ"), 1, n - 1) + QStringLiteral(", 0), COALESCE(") +
            columnSum(QStringLiteral("S_TRA"), 1, n - 1) + QStringLiteral(", 0), COALESCE(") + col("DEP", n) +
            QStringLiteral(", 0), COALESCE(") + col("SAQ", n) + QStringLiteral(", 0), COALESCE(") + col("TRA", n) +
            QStringLiteral(", 0), B_DE FROM (SELECT DISTINCT B_CO, B_DE, B_SEQ FROM VKDBANCO WHERE B_EM = :REG "
                           "AND (B_NE IS NULL OR B_NE <> 'O')) B "
                           "LEFT JOIN VKDSALDO ON S_EMP = :EMP AND S_BAN = B_CO AND S_ANO = :ANO AND S_MES = :MES"),
        v);
    std::array<Money, 5> total{};
    for (const QStringList& r : rows) {
        std::array<Money, 5> p{};
        // The position before the day: S_SAL plus the S_DEP sum, less the S_SAQ sum, plus the
        // S_TRA sum. 1000, 300, 200 and -50 give 1050.
        p[0] = d.raw.money(r[1]) + d.raw.money(r[2]) - d.raw.money(r[3]) + d.raw.money(r[4]);
        p[1] = d.raw.money(r[5]);
        p[2] = d.raw.money(r[6]);
        p[3] = d.raw.money(r[7]);
        // The closing position follows the same signs: from 1050, with 100, 40 and 0 on the day,
        // it is 1110.
        p[4] = p[0] + p[1] - p[2] + p[3];
        QStringList parts{QStringLiteral("position"), r[0].trimmed(), r[8].trimmed()};
        bool zero = true;
        for (size_t i = 0; i < 5; ++i) {
            parts << amount(p[i]);
            // Added before the bank is tested for a line; a bank left out is all zero and changes
            // no total.
            total[i] += p[i];
            zero = zero && p[i].isZero();
        }
        // Banks 001 and 002 are listed even without figures, the others only with at least one.
        if (!zero || r[0].trimmed() == u"001" || r[0].trimmed() == u"002") out << line(parts);
    }
    QStringList parts{QStringLiteral("position_total")};
    for (const Money& m : total) parts << amount(m);
    out << line(parts);
}

// The four parts follow the order of the pages, with revenue and expense both coming from
// accounts().
Figures baseline(ActionDatabase& d) {
    Figures out;
    movements(d, out);
    transfers(d, out);
    accounts(d, out);
    position(d, out);
    return out;
}

}  // namespace

// chooseDay has to run before either side, since both take their date from what it stores.
std::vector<Action> dailyAvailabilityActions() {
    return {{QStringLiteral("daily_availability"), chooseDay, {}, program, baseline, {}}};
}

}  // namespace vkd::bench
