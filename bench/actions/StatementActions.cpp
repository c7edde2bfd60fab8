// The comparative report of the expense accounts over April, May and June
// (each account of the chart with its three months), and the analytic
// account report of June's expenses, totalled per account, as text: its
// figures every printed line.
#include "bench/actions/Action.h"
#include "bench/actions/DialogOutput.h"
#include "shell/Data.h"
#include "statements/CompareFigures.h"
#include "statements/R_analit.h"
#include "statements/StatementTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <algorithm>

namespace vkd::bench {

namespace {

std::array<statements::Competence, 3> months(const ActionDatabase& d) {
    return {statements::competence(4, d.data.year), statements::competence(5, d.data.year),
            statements::competence(6, d.data.year)};
}

Figures comparativeProgram(ActionDatabase& d) {
    const std::vector<statements::CompareRow> rows = statements::compareRows(
        statements::CompareSource::Expense, d.data.companies.first(), d.data.companies.first(), months(d));
    resultReady();
    Figures out;
    for (const statements::CompareRow& r : rows)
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

// The analytic report's printed lines: each account's heading (code and
// description), its movements (date, bank, document, description, value)
// and the account, group and grand totals. A movement carries the number of
// headings printed before it: the accounts' order counts, not the order of
// one account's movements beyond what the report sorts by.
class AnalyticLines {
public:
    void account(const QString& code, const QString& description) {
        out_ << line({QStringLiteral("account"), QString::number(++accounts_), code, description});
    }
    void movement(const QString& date, const QString& bank, const QString& document, const QString& description,
                  Money value) {
        out_ << line({QString::number(accounts_), date, bank, document, description, amount(value)});
    }
    void total(const QString& kind, Money m) { out_ << line({kind, QString::number(accounts_), amount(m)}); }
    Figures figures() const { return out_; }

private:
    Figures out_;
    int accounts_ = 0;
};

// A line that starts with a date, "dd/mm/yyyy".
bool shownDate(const QString& l) {
    static constexpr int kSlashes[] = {2, 5};
    if (l.size() < 10) return false;
    for (int i = 0; i < 10; ++i)
        if (i == kSlashes[0] || i == kSlashes[1] ? l[i] != u'/' : !l[i].isDigit()) return false;
    return true;
}

// A line of the page header, or a blank or control line between pages.
bool pageHeader(const QString& l) {
    if (std::all_of(l.begin(), l.end(), [](QChar c) { return c.isSpace() || c.unicode() < 0x20; })) return true;
    return l.contains(QStringLiteral("TRALVIN SOFTWARE")) || l.startsWith(QStringLiteral("QUOVANTILA")) ||
           l.startsWith(statements::texts::AnaliticoTituloTexto) || l == statements::texts::AnaliticoColunas ||
           l.count(u'-') == l.size();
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
    AnalyticLines out;
    const std::pair<const char*, const char*> totals[] = {
        {"Total desta Conta", "account"}, {"Total deste Grupo", "group"}, {"Total Geral", "total"}};
    for (const QString& l : DialogOutput::of([&] { dialog.ButtonClick(dialog.visualizar); }).textLines()) {
        // Date(10) bank(3) document(10) description(39) value(14).
        if (l.size() == 80 && shownDate(l)) {
            out.movement(l.left(10), l.mid(11, 3).trimmed(), l.mid(15, 10).trimmed(), l.mid(26, 39).trimmed(),
                         endingAmount(l));
            continue;
        }
        if (pageHeader(l)) continue;
        bool total = false;
        for (const auto& [caption, kind] : totals)
            if (l.startsWith(QString::fromLatin1(caption))) {
                out.total(QString::fromLatin1(kind), endingAmount(l));
                total = true;
            }
        // An account's heading: its code, five blanks, its description.
        if (!total) {
            const qsizetype gap = l.indexOf(QStringLiteral("     "));
            out.account(l.left(gap).trimmed(), l.mid(gap).trimmed());
        }
    }
    return out.figures();
}

// The expense movements of June with their account's description, in the
// report's order, in one read; the headings and totals from it.
Figures analyticBaseline(ActionDatabase& d) {
    const RawRows r = d.raw.rows(
        QStringLiteral("SELECT M_CON, C_DE, M_DAT, M_BAN, M_DOC, M_DES, M_VAL FROM VKDCAIXA "
                       "JOIN VKDCONTA ON C_EM = '001' AND C_CO = M_CON "
                       "WHERE M_EMP = :EMP AND M_DAT >= :D1 AND M_DAT <= :D2 AND C_TIPO = '3' AND M_CON <> '000T' "
                       "AND M_CON <> '999T' ORDER BY M_EMP, M_CON, M_DAT, M_BAN, M_DOC"),
        {{QStringLiteral("EMP"), d.data.companies.first()},
         {QStringLiteral("D1"), QDate(d.data.year, 6, 1)},
         {QStringLiteral("D2"), QDate(d.data.year, 6, 30)}});
    AnalyticLines out;
    Money account, group, grand;
    QString previous;
    for (size_t i = 0; i < r.size(); ++i) {
        const QString code = r[i][0].trimmed();
        if (i == 0 || code != previous) {
            if (account > Money()) out.total(QStringLiteral("account"), account);
            account = Money();
            if (i == 0 || code.left(2) != previous.left(2)) {
                if (group > Money()) out.total(QStringLiteral("group"), group);
                group = Money();
            }
            out.account(code, r[i][1].trimmed());
            previous = code;
        }
        const Money value = d.raw.money(r[i][6]);
        account += value;
        group += value;
        grand += value;
        out.movement(RawSql::date(r[i][2]).toString(QStringLiteral("dd/MM/yyyy")), r[i][3].left(3).trimmed(),
                     r[i][4].left(10).trimmed(), r[i][5].left(39).trimmed(), value);
    }
    if (account > Money()) out.total(QStringLiteral("account"), account);
    if (group > Money()) out.total(QStringLiteral("group"), group);
    if (grand > Money()) out.total(QStringLiteral("total"), grand);
    return out.figures();
}

}  // namespace

std::vector<Action> statementActions() {
    return {{QStringLiteral("comparative"), {}, {}, comparativeProgram, comparativeBaseline, {}},
            {QStringLiteral("analytic_text"), {}, removesTextReport(Tvkd_analit::kExtension), analyticProgram, analyticBaseline, {}}};
}

}  // namespace vkd::bench
