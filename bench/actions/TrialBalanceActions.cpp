// The monthly trial balance "Balancete Mensal" of June, accumulated from
// January, as the dialog prints it in "Layout 1" (banks, revenue, expense)
// and in "Layout 2 (2019)" (revenue, expense): every row, group footer,
// total and result line of the pages, read from the laid-out pages.
#include "bench/actions/Action.h"
#include "bench/actions/DialogOutput.h"
#include "shell/Data.h"
#include "statements/TrialBalancePages.h"
#include "statements/r_rec_e_desp.h"

#include <QComboBox>
#include <QPushButton>
#include <algorithm>
#include <map>

namespace vkd::bench {

namespace {

using statements::TrialBalanceLayout;

// Produces the lines of a trial balance by two routes, for two layouts. One drives the dialog and
// reads the boxes of its laid-out pages, guided by tables that tie bands and box names to figures.
// The other loads the chart and the summed movements once and rebuilds the pages in memory,
// revenue before expense, because the expense results need the revenue buckets. Both give a line
// the same shape, a name, an optional caption and the amounts, but not the same order: the page
// route goes table entry by table entry, the baseline in page order.
constexpr int kMonth = 6;

// Day 30 is fixed as the last day of June; a kMonth of 2 would make this an invalid date.
QDate competence(const ActionDatabase& d) { return QDate(d.data.year, kMonth, 30); }

// Follows a user's steps: activate the form, type the date, leave the field, pick the layout, then
// press the button. The click runs inside DialogOutput::of, which gathers what it produces.
DialogOutput run(const ActionDatabase& d, TrialBalanceLayout layout) {
    Trec_e_desp dialog;
    dialog.FormActivate();
    dialog.dat->setText(competence(d).toString(QStringLiteral("dd/MM/yyyy")));
    dialog.datExit();
    // Relies on the enum's values following the order of the entries in the combo box.
    dialog.lay->setCurrentIndex(int(layout));
    return DialogOutput::of([&] { dialog.ButtonClick(dialog.visualizar); });
}

// ---- the program: the laid-out pages

// A printed line: `figure`, the text of `caption` when it has one, and the
// four money cells prefix 2, 3, 5 and 6 (month real and budget,
// accumulated real and budget).
struct Cells {
    // Zero-based position of the report in the output. Layout 1 has the banks at 0, so its revenue
    // is 1 and its expense 2.
    int report;
    const char* band;
    const char* figure;
    // Null when the line carries no caption part.
    const char* caption;
    // Joined with the cell number to name a box: "v" gives v2, v3, v5 and v6.
    const char* prefix;
};

// One band can feed several lines: QRBand3 of report 2 holds five sets of boxes, told apart by
// their prefixes. The banks are absent because their cells do not fit the four-amount shape;
// layout1Program reads them itself.
constexpr Cells kLayout1[] = {
    {1, "detalhes", "revenue", "C_DE", "v"},         {1, "QRBand2", "revenue group", "tipo", "s"},
    {1, "QRBand3", "revenue total", nullptr, "t"},   {2, "detalhes", "expense", "C_DE", "v"},
    {2, "QRBand2", "totals", nullptr, "tt"},         {2, "QRBand2", "operating result", nullptr, "rro"},
    {2, "QRBand3", "totals", nullptr, "t"},          {2, "QRBand3", "net result", nullptr, "a"},
    {2, "QRBand3", "final result", nullptr, "b"},    {2, "QRBand3", "operating result", nullptr, "ro"},
    {2, "QRBand3", "result", nullptr, "r"},
};

// Prefixes do not carry over from Layout 1: "a" is the net result there and the result here, and
// "b" is the final result there and the net result here. There is no banks page, so the reports
// start at 0.
constexpr Cells kLayout2019[] = {
    {0, "detalhes", "revenue", "C_DE", "v"},       {0, "QRBand2", "revenue group", "tipo", "s"},
    {0, "QRBand3", "revenue total", nullptr, "t"}, {1, "detalhes", "expense", "C_DE", "v"},
    {1, "QRBand2", "totals", nullptr, "tt"},       {1, "QRBand2", "operating result", nullptr, "rro"},
    {1, "QRBand2", "result", nullptr, "a"},        {1, "QRBand4", "net result", nullptr, "b"},
    {1, "QRBand3", "final result", nullptr, "t"},
};

// Band names repeat between reports, "detalhes" for one, so the name alone would mix revenue rows
// with expense rows.
std::vector<const report::PlacedBand*> bandsOf(const DialogOutput& o, int reportIndex, const QString& name) {
    std::vector<const report::PlacedBand*> out;
    for (const report::PlacedBand* b : o.bands(name))
        if (b->report == reportIndex) out.push_back(b);
    return out;
}

// An empty box stays an empty part, which keeps a cell with nothing printed distinct from a
// printed zero. Other text is parsed and formatted again, so it takes the same form as the
// baseline's amounts.
QString shown(const report::PlacedBand& b, const QString& box) {
    const QString t = b.text(box).trimmed();
    return t.isEmpty() ? QString() : amount(shownAmount(t));
}

// Lines come out grouped by table entry, so all revenue rows precede the first group footer even
// where the page alternates them. An entry whose band was not printed adds no line.
template <size_t N>
Figures pageLines(const DialogOutput& o, const Cells (&table)[N]) {
    Figures out;
    for (const Cells& c : table)
        for (const report::PlacedBand* b : bandsOf(o, c.report, QString::fromLatin1(c.band))) {
            QStringList parts{QString::fromLatin1(c.figure)};
            if (c.caption) parts << b->text(QString::fromLatin1(c.caption)).trimmed();
            // The order of the numbers matches the fields of Four: month real, month budget,
            // period real, period budget.
            for (int n : {2, 3, 5, 6}) parts << shown(*b, QString::fromLatin1(c.prefix) + QString::number(n));
            out << line(parts);
        }
    return out;
}

Figures layout1Program(ActionDatabase& d) {
    const DialogOutput o = run(d, TrialBalanceLayout::Layout1);
    Figures out = pageLines(o, kLayout1);
    // A bank row pairs its balance with one indicator and one inflation index, seven parts in all,
    // the same shape banksBaseline writes.
    for (const report::PlacedBand* b : bandsOf(o, 0, QStringLiteral("detalhes")))
        out << line({QStringLiteral("bank"), b->text(QStringLiteral("B_DE")).trimmed(), shown(*b, QStringLiteral("sd1")),
                     b->text(QStringLiteral("ind")).trimmed(), shown(*b, QStringLiteral("indv")),
                     b->text(QStringLiteral("inf")).trimmed(), shown(*b, QStringLiteral("infv"))});
    for (const report::PlacedBand* b : bandsOf(o, 0, QStringLiteral("QRBand3")))
        out << line({QStringLiteral("bank total"), shown(*b, QStringLiteral("sdt1"))});
    return out;
}

// The temporary output lives until pageLines has returned, and by then the lines hold their own
// text.
Figures layout2019Program(ActionDatabase& d) { return pageLines(run(d, TrialBalanceLayout::Layout2019), kLayout2019); }

// ---- the baseline: the chart and one grouped pass over the movements

struct Four {
    Money monthReal, monthBudget, periodReal, periodBudget;

    // True only if all four amounts are zero, so a budget without any movement already counts as
    // not zero.
    bool isZero() const { return monthReal.isZero() && monthBudget.isZero() && periodReal.isZero() && periodBudget.isZero(); }
    Four& operator+=(const Four& o) {
        monthReal += o.monthReal;
        monthBudget += o.monthBudget;
        periodReal += o.periodReal;
        periodBudget += o.periodBudget;
        return *this;
    }
    friend Four operator+(Four a, const Four& b) { return a += b; }
    friend Four operator-(Four a, const Four& b) {
        return {a.monthReal - b.monthReal, a.monthBudget - b.monthBudget, a.periodReal - b.periodReal,
                a.periodBudget - b.periodBudget};
    }
};

// Only a null caption is left out; an empty one that is not null keeps its place, so the line has
// the same number of parts.
QString figure(const QString& name, const Four& f, const QString& caption = QString()) {
    QStringList parts{name};
    if (!caption.isNull()) parts << caption;
    parts << amount(f.monthReal) << amount(f.monthBudget) << amount(f.periodReal) << amount(f.periodBudget);
    return line(parts);
}

struct Account {
    // books() fills this as an aggregate, so the order of the fields must follow its list of
    // cells: group comes from C_BALANCO and summary from C_RE.
    QString code, description, type, inventory, group, summary;
    Money monthBudget, periodBudget;

    // Any type other than "3", an empty one included, counts as revenue.
    bool isExpense() const { return type == u"3"; }
    // "xx00", "xx000": nothing but zeros after the two-character group.
    bool isSynthetic() const {
        // "5100" qualifies and "5110" does not. The size test comes first because a two-character
        // code has no tail, and all_of over nothing would be true.
        return code.size() > 2 && std::all_of(code.begin() + 2, code.end(), [](QChar c) { return c == u'0'; });
    }
};

struct Sums {
    // The month is part of the period, not an addition to it.
    Money month, period;
    void add(const Sums& o) {
        month += o.month;
        period += o.period;
    }
};

// What every page takes from the books: the chart of the cash summary
// "Emissão Normal", the sums per account of it and per two-character
// group of every account, the revenue and the month basis.
struct Books {
    // Holds accounts of any summary value; listed() keeps those marked "0".
    std::vector<Account> chart;
    // Looked up with value(), so a code without movement reads as zero sums. perGroup also counts
    // movements whose account is not in the chart.
    QHash<QString, Sums> perAccount, perGroup;
    Sums revenue;
    Money basis;

    // Returns copies in the order the server gave, which is not fixed, so the pages sort them.
    std::vector<Account> listed(bool expense) const {
        std::vector<Account> out;
        for (const Account& a : chart)
            if (a.summary == u"0" && a.isExpense() == expense) out.push_back(a);
        return out;
    }
};

// January's column has no number: months 1, 2 and 6 give C_PR, C_PR2 and C_PR6.
QString budgetColumn(int month) { return month == 1 ? QStringLiteral("C_PR") : QStringLiteral("C_PR%1").arg(month); }

Books books(ActionDatabase& d) {
    Books b;
    QStringList upToMonth;
    // Builds the accumulated budget as C_PR+C_PR2+...+C_PR6, which is read as the last cell beside
    // June's own budget.
    for (int m = 1; m <= kMonth; ++m) upToMonth << budgetColumn(m);
    for (const QStringList& r : d.raw.rows(QStringLiteral("SELECT C_CO, C_DE, C_TIPO, C_INV, C_BALANCO, C_RE, ") +
                                           budgetColumn(kMonth) + QStringLiteral(", ") + upToMonth.join(u'+') +
                                           QStringLiteral(" FROM VKDCONTA WHERE C_EM = '001' AND C_CO <> '000T' "
                                                          "AND C_CO <> '999T'")))
        b.chart.push_back({r[0].trimmed(), r[1].trimmed(), r[2].trimmed(), r[3].trimmed(), r[4].trimmed(),
                           r[5].trimmed(), d.raw.money(r[6]), d.raw.money(r[7])});
    // The pointers refer to elements of b.chart, so the chart must be complete before this and
    // must not grow while the map is in use.
    QHash<QString, const Account*> byCode;
    for (const Account& a : b.chart) byCode.insert(a.code, &a);
    // One pass yields both sums: the CASE keeps only amounts from 1 June on, the plain SUM takes
    // everything since 1 January. An account with 10 in March and 5 in June gives 5 and 15.
    const RawRows moved = d.raw.rows(
        QStringLiteral("SELECT M_CON, SUM(CASE WHEN M_DAT >= :M1 THEN M_VAL ELSE 0 END), SUM(M_VAL) FROM VKDCAIXA "
                       "WHERE M_EMP = :EMP AND M_DAT >= :A1 AND M_DAT <= :A2 AND M_CON <> '000T' AND M_CON <> '999T' "
                       "GROUP BY M_CON"),
        {{QStringLiteral("EMP"), d.data.companies.first()},
         {QStringLiteral("M1"), QDate(d.data.year, kMonth, 1)},
         {QStringLiteral("A1"), QDate(d.data.year, 1, 1)},
         {QStringLiteral("A2"), competence(d)}});
    for (const QStringList& r : moved) {
        const QString code = r[0].trimmed();
        const Sums s{d.raw.money(r[1]), d.raw.money(r[2])};
        // Has to come before the chart lookup, so that the group total includes codes the chart
        // lacks or the summary leaves out. Both 5110 and 5120 add to "51".
        b.perGroup[code.left(2)].add(s);
        const Account* a = byCode.value(code);
        if (!a) continue;
        if (a->summary == u"0") b.perAccount[code].add(s);
        if (a->summary == u"0" && !a->isExpense()) b.revenue.add(s);
        const QString head = code.left(4);
        if (a->inventory == u"N" && head >= u"5100" && head <= u"8099") b.basis += s.month;
    }
    return b;
}

// The revenue page: rows that moved in the accumulated range, one footer
// per group with its bucket, the total; what it hands to the expense page.
struct Revenue {
    // Running sums over the whole page; they are not reset between groups.
    Four operating, nonOperating;  // the buckets
    // Copies of the buckets as they stood at the last footer of each kind, which is what the
    // expense page works with.
    Four handedOperating, handedNonOperating;
    // Budgets of the printed rows only; an account that did not move adds nothing here.
    Money budgetMonth, budgetPeriod;
};

// The layouts differ only in the three functions passed in: the key that forms the groups, which
// keys count as operating, and the caption of a footer.
template <class KeyOf, class Operating, class Caption>
Revenue revenuePage(const Books& b, Figures& out, KeyOf keyOf, Operating operating, Caption caption) {
    std::vector<Account> list = b.listed(false);
    // A key not filled in comes last.
    std::stable_sort(list.begin(), list.end(), [&](const Account& x, const Account& y) {
        // false sorts before true, so filled keys come first; then the key orders the groups and
        // the code orders the rows inside each.
        return std::make_tuple(keyOf(x).isEmpty(), keyOf(x), x.code) < std::make_tuple(keyOf(y).isEmpty(), keyOf(y), y.code);
    });
    Revenue r;
    for (size_t i = 0; i < list.size(); ++i) {
        const Account& a = list[i];
        const Sums s = b.perAccount.value(a.code);
        // The test is on the period: movements that cancel out since January drop the row, and its
        // budget with it, even if June alone is not zero.
        if (!s.period.isZero()) {
            const Four f{s.month, a.monthBudget, s.period, a.periodBudget};
            out << figure(QStringLiteral("revenue"), f, a.description);
            (operating(keyOf(a)) ? r.operating : r.nonOperating) += f;
            r.budgetMonth += a.monthBudget;
            r.budgetPeriod += a.periodBudget;
        }
        // A footer is due only where the key changes or the list ends, and it is printed even if
        // no row of the group was.
        if (i + 1 < list.size() && keyOf(list[i + 1]) == keyOf(a)) continue;
        const bool op = operating(keyOf(a));
        // The footer shows the bucket, not the group's own sum. In the 2019 layout groups "1" and
        // "2" share the operating bucket, so with 100 and 40 their footers read 100 and 140.
        out << figure(QStringLiteral("revenue group"), op ? r.operating : r.nonOperating, caption(keyOf(a)));
        (op ? r.handedOperating : r.handedNonOperating) = op ? r.operating : r.nonOperating;
    }
    // Printed even for an empty list, then as zeros.
    out << figure(QStringLiteral("revenue total"), r.operating + r.nonOperating);
    return r;
}

// The expense rows: synthetic accounts rolled up over their group, by
// inventory group; `groupEnd` after each group.
template <class Row, class GroupEnd>
void expenseRows(const Books& b, Figures& out, Row row, GroupEnd groupEnd) {
    // Sorting by inventory first keeps each group together, so groupEnd runs once per group, and
    // 'N' comes before 'S'.
    std::vector<Account> list = b.listed(true);
    std::stable_sort(list.begin(), list.end(), [](const Account& x, const Account& y) {
        return std::tie(x.inventory, x.code) < std::tie(y.inventory, y.code);
    });
    for (size_t i = 0; i < list.size(); ++i) {
        const Account& a = list[i];
        // A non-synthetic account gets zero sums and so no row of its own; its amount is already
        // in its group. With 30 on 5110 and 20 on 5120, account 5100 shows 50.
        const Sums s = a.isSynthetic() ? b.perGroup.value(a.code.left(2)) : Sums{};
        if (!s.period.isZero()) {
            const Four f{s.month, a.monthBudget, s.period, a.periodBudget};
            out << figure(QStringLiteral("expense"), f, a.description);
            row(a, f);
        }
        // Runs after the row callback, so the last account's amounts are already in the caller's
        // sums. It also runs for a group that printed no row. The test for the last index guards
        // the access to i + 1.
        if (i + 1 == list.size() || list[i + 1].inventory != a.inventory) groupEnd(a.inventory);
    }
}

Figures banksBaseline(ActionDatabase& d) {
    QStringList dep, saq, tra;
    // Sums the days only up to the date of the page, 30 columns for June.
    for (int day = 1; day <= competence(d).day(); ++day) {
        const QString n = QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0'));
        dep << QStringLiteral("S_DEP") + n;
        saq << QStringLiteral("S_SAQ") + n;
        tra << QStringLiteral("S_TRA") + n;
    }
    // The left joins keep a bank that has no month row or no indicators for the day. The
    // indicators are joined on the date alone, so they repeat on each bank's row.
    const RawRows rows = d.raw.rows(
        QStringLiteral("SELECT B_DE, S_SAL + ") + dep.join(u'+') + QStringLiteral(" - (") + saq.join(u'+') +
            QStringLiteral(") + ") + tra.join(u'+') +
            QStringLiteral(", I_IND1, I_IND2, I_IND3, I_IND4, I_INF1, I_INF2, I_INF3, I_INF4 FROM VKDBANCO "
                           "LEFT JOIN VKDSALDO ON S_EMP = :EMP AND S_BAN = B_CO AND S_ANO = :ANO AND S_MES = :MES "
                           "LEFT JOIN VKDINDIC ON I_DAT = :DIA WHERE B_EM = :EMP ORDER BY B_CO"),
        {{QStringLiteral("EMP"), d.data.companies.first()},
         {QStringLiteral("ANO"), d.data.year},
         {QStringLiteral("MES"), kMonth},
         {QStringLiteral("DIA"), competence(d)}});
    // Labels in the order of the cells: label k of this list belongs to r[2 + k], and label k of
    // the next one to r[6 + k].
    static const char* const kIndicators[] = {"Over", "CDI", "CDB", "Cambio"};
    static const char* const kInflation[] = {"IPC - Fipe", "INPC - Ibge", "IGP-DI - FGV", "IGP-M - FGV"};
    Figures out;
    Money total;
    int listed = 0;
    for (const QStringList& r : rows) {
        const Money balance = d.raw.money(r[1]);
        if (balance.isZero()) continue;
        total += balance;
        // Counts printed banks only, so a bank with a zero balance uses up no indicator: if the
        // second bank is zero, the third one gets "CDI" and "INPC - Ibge".
        const int k = listed++;
        // There are four labels in each list. From the fifth printed bank on, empty parts keep the
        // line at seven.
        if (k < 4)
            out << line({QStringLiteral("bank"), r[0].trimmed(), amount(balance), QString::fromLatin1(kIndicators[k]),
                         amount(d.raw.money(r[2 + k])), QString::fromLatin1(kInflation[k]), amount(d.raw.money(r[6 + k]))});
        else
            out << line({QStringLiteral("bank"), r[0].trimmed(), amount(balance), {}, {}, {}, {}});
    }
    out << line({QStringLiteral("bank total"), amount(total)});
    return out;
}

// The order matters: the first two codes are taken off for the net result, the last two only for
// the final result.
const QString kApart[] = {QStringLiteral("7300"), QStringLiteral("7400"), QStringLiteral("8500"), QStringLiteral("8600")};

Figures layout1Baseline(ActionDatabase& d) {
    Figures out = banksBaseline(d);
    const Books b = books(d);
    const Revenue r = revenuePage(
        b, out, [](const Account& a) { return a.type; }, [](const QString& type) { return type == u"1"; },
        [](const QString& type) {
            return type == u"1" ? QStringLiteral("Receita Operacional") : QStringLiteral("Receita não Operacional");
        });
    // overall takes each printed expense, operating only those of inventory "N".
    Four overall, operating;
    // Indexing creates a zero entry, so an account that printed no row subtracts nothing.
    std::map<QString, Four> apart;
    // The real amounts cover all listed revenue accounts, while the budgets cover only those that
    // had a printed row.
    const Four revenueTotals{b.revenue.month, r.budgetMonth, b.revenue.period, r.budgetPeriod};
    expenseRows(
        b, out,
        [&](const Account& a, const Four& f) {
            overall += f;
            if (a.inventory == u"N") operating += f;
            if (std::find(std::begin(kApart), std::end(kApart), a.code) != std::end(kApart)) apart[a.code] += f;
        },
        [&](const QString& inventory) {
            // Worked out at each group's end, when all rows of that group are in the sums.
            const Four operatingResult = r.handedOperating - operating;
            // The "N" footer has just two lines; the net and final results wait for a later group,
            // whose rows may still add to the accounts kept apart.
            if (inventory == u"N") {
                out << figure(QStringLiteral("totals"), overall) << figure(QStringLiteral("operating result"), operatingResult);
                return;
            }
            // Without operating expenses the later footers print nothing.
            if (operating.isZero()) return;
            // With 1000 and 200 of revenue, 600 operating, and 50 and 30 on the first two accounts
            // apart, net is 520. If the other two hold 15 and 5, the final result is 500.
            const Four net = r.handedOperating + r.handedNonOperating - operating - apart[kApart[0]] - apart[kApart[1]];
            out << figure(QStringLiteral("totals"), overall) << figure(QStringLiteral("net result"), net)
                << figure(QStringLiteral("final result"), net - apart[kApart[2]] - apart[kApart[3]])
                << figure(QStringLiteral("operating result"), operatingResult)
                << figure(QStringLiteral("result"), revenueTotals - overall);
        });
    return out;
}

Figures layout2019Baseline(ActionDatabase& d) {
    Figures out;
    const Books b = books(d);
    const Revenue r = revenuePage(
        b, out, [](const Account& a) { return a.group; },
        [](const QString& group) { return group == u"1" || group == u"2"; },
        [](const QString& group) {
            if (group == u"1") return QStringLiteral("RECEITA OPERACIONAL");
            if (group == u"2") return QStringLiteral("RECEITA (FINANCEIRA)");
            return QStringLiteral("RECEITA NÃO OPERACIONAL");
        });
    // Both buckets together; the operating result below uses the operating one alone.
    const Four revenue = r.handedOperating + r.handedNonOperating;
    // Starting from the full revenue gives the final result a value even if there is no expense
    // account to end a group.
    Four sums, left = revenue;
    expenseRows(
        b, out, [&](const Account&, const Four& f) { sums += f; },
        [&](const QString& inventory) {
            // The sums carry on across groups: with revenue of 1000, 600 in "N" leaves 400 as the
            // result, and 150 more in "S" leaves 250 as the net result. A group with another mark
            // prints no line but still lowers what is left.
            left = revenue - sums;
            if (inventory == u"N")
                out << figure(QStringLiteral("totals"), sums)
                    << figure(QStringLiteral("operating result"), r.handedOperating - sums)
                    << figure(QStringLiteral("result"), left);
            if (inventory == u"S") out << figure(QStringLiteral("net result"), left);
        });
    // Comes after all groups, so it is the amount left at the end of the last one.
    out << figure(QStringLiteral("final result"), left);
    return out;
}

}  // namespace

// The empty places are the set-up, the step before a run and the reading of written rows; these
// actions return their figures directly.
std::vector<Action> trialBalanceActions() {
    return {
        {QStringLiteral("trial_balance_layout1"), {}, {}, layout1Program, layout1Baseline, {}},
        {QStringLiteral("trial_balance_layout2"), {}, {}, layout2019Program, layout2019Baseline, {}},
    };
}

}  // namespace vkd::bench
