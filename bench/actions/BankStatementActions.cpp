// The bank statement of the busiest bank for June, as the dialog gives it:
// the text report, the graphic layout 1 (the movements) and layout 2 (the
// days, through the work rows).
#include "bench/actions/Action.h"
#include "bench/actions/DialogOutput.h"
#include "ledger/DayColumn.h"
#include "reports/R_ext.h"
#include "reports/TextReport.h"
#include "shell/CharEdit.h"
#include "shell/Data.h"

#include <QComboBox>
#include <QPushButton>
#include <array>

namespace vkd::bench {

namespace {

QDate firstDay(const ActionDatabase& d) { return QDate(d.data.year, 6, 1); }
QDate lastDay(const ActionDatabase& d) { return QDate(d.data.year, 6, 30); }
QString bank(const ActionDatabase& d) { return d.chosen.value(QStringLiteral("bank")).toString(); }

void chooseBank(ActionDatabase& d) {
    const RawRows r = d.raw.rows(QStringLiteral("SELECT M_BAN FROM VKDCAIXA WHERE M_EMP = :EMP AND M_DAT BETWEEN :D1 AND :D2 "
                                                "GROUP BY M_BAN ORDER BY COUNT(*) DESC, M_BAN"),
                                 {{QStringLiteral("EMP"), d.data.companies.first()},
                                  {QStringLiteral("D1"), firstDay(d)},
                                  {QStringLiteral("D2"), lastDay(d)}});
    d.chosen[QStringLiteral("bank")] = r.empty() ? d.data.banks.first() : r.front()[0];
}

enum class Output { Text, Layout1, Layout2 };

DialogOutput run(ActionDatabase& d, Output output) {
    Tvkd_ext dialog;
    dialog.FormActivate();
    dialog.banco->setText(bank(d));
    dialog.bancoExit();
    dialog.dat1->setText(firstDay(d).toString(QStringLiteral("dd/MM/yyyy")));
    dialog.dat2->setText(lastDay(d).toString(QStringLiteral("dd/MM/yyyy")));
    dialog.dat1Exit();
    dialog.tipo_imp->setCurrentIndex(output == Output::Text ? 1 : 0);
    dialog.lay->setCurrentIndex(output == Output::Layout2 ? 1 : 0);
    return DialogOutput::of([&] { dialog.ButtonClick(dialog.visualizar); });
}

// The movements of the bank in June (pending or reconciled), in the
// statement's order, and the balance the month row gives for its start.
struct Movements {
    Money opening;
    RawRows rows;  // M_DAT, M_VAL, C_TIPO, then `more`
};

// With the ticket import's "REC" rows its records put into the bank.
RawRows movementRows(ActionDatabase& d, const QString& more) {
    return d.raw.rows(QStringLiteral("SELECT M_DAT, M_VAL, C_TIPO") + more +
                          QStringLiteral(" FROM (SELECT M_DAT, M_CON, M_CHE, M_DOC, M_DES, M_STA, M_VAL, C_TIPO "
                                         "FROM VKDCAIXA JOIN VKDCONTA ON C_EM = '001' AND C_CO = M_CON "
                                         "WHERE M_EMP = :EMP AND M_BAN = :BAN AND M_DAT >= :D1 AND M_DAT <= :D2 "
                                         "AND M_STA IN ('0', '1') "
                                         "UNION ALL SELECT M_DAT, M_CON, M_CHE, M_DOC, M_DES, M_STA, BD_VAL, "
                                         "CASE WHEN BD_COL LIKE 'S_SAQ%' THEN '3' END FROM VKDCAIXA JOIN VKDBILDEP "
                                         "ON BD_EMP = M_EMP AND BD_DAT = M_DAT AND BD_DOC = M_DOC "
                                         "WHERE M_EMP = :EMP AND M_BAN = 'REC' AND M_PAR = -1 AND M_DAT >= :D1 "
                                         "AND M_DAT <= :D2 AND M_STA IN ('0', '1') AND BD_SEMP = :EMP AND BD_SBAN = :BAN) X "
                                         "ORDER BY M_DAT, M_CON, M_CHE, M_DOC"),
                      {{QStringLiteral("EMP"), d.data.companies.first()},
                       {QStringLiteral("BAN"), bank(d)},
                       {QStringLiteral("D1"), firstDay(d)},
                       {QStringLiteral("D2"), lastDay(d)}});
}

Movements movements(ActionDatabase& d, const QString& more = QString()) {
    const RawSql::Values v{{QStringLiteral("EMP"), d.data.companies.first()},
                           {QStringLiteral("BAN"), bank(d)},
                           {QStringLiteral("ANO"), d.data.year},
                           {QStringLiteral("MES"), 6}};
    Movements m;
    const RawRows opening = d.raw.rows(
        QStringLiteral("SELECT S_SAL FROM VKDSALDO WHERE S_EMP = :EMP AND S_BAN = :BAN AND S_ANO = :ANO AND S_MES = :MES"), v);
    if (!opening.empty()) m.opening = d.raw.money(opening.front()[0]);
    m.rows = movementRows(d, more);
    return m;
}

bool debit(const QStringList& row) { return row[2].trimmed() == QLatin1String("3"); }

// The text's lines: each balance, and each movement with every column it
// prints (cheque, situation, document and history as cut to their widths).
QString balanceLine(Money m) { return line({QStringLiteral("balance"), amount(m)}); }

Figures textBaseline(ActionDatabase& d) {
    const Movements m = movements(d, QStringLiteral(", M_CHE, M_STA, M_DOC, M_DES"));
    Figures out{balanceLine(m.opening)};
    Money running = m.opening;
    QDate last = m.rows.empty() ? QDate() : RawSql::date(m.rows.front()[0]);
    for (const QStringList& r : m.rows) {
        const QDate date = RawSql::date(r[0]);
        if (date != last) {
            out << balanceLine(running);
            last = date;
        }
        const Money value = d.raw.money(r[1]);
        out << line({date.toString(Qt::ISODate), r[3].left(6).trimmed(),
                     r[4] == QLatin1String("1") ? QStringLiteral("Ok") : QString(), r[5].left(10).trimmed(),
                     r[6].left(40).trimmed(), debit(r) ? QStringLiteral("D") : QStringLiteral("C"), amount(value)});
        running = debit(r) ? running - value : running + value;
    }
    out << balanceLine(running);
    return out;
}

// A movement's line starts with its date, "dd/mm/yyyy"; the ISO form of it,
// or nothing for any other line.
QString isoDateOf(const QString& l) {
    if (l.size() < 10 || l[2] != u'/' || l[5] != u'/') return QString();
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (!l[i].isDigit()) return QString();
    return l.mid(6, 4) + u'-' + l.mid(3, 2) + u'-' + l.left(2);
}

// The report the previous run wrote goes, as anything else a run leaves.

Figures textProgram(ActionDatabase& d) {
    // A credit ends in the credit column, a debit 16 characters further.
    constexpr qsizetype kCreditEnd = 96;
    Figures out;
    for (const QString& l : run(d, Output::Text).textLines()) {
        if (l.startsWith(QStringLiteral("Saldo"), Qt::CaseInsensitive)) {
            out << balanceLine(endingAmount(l));
            continue;
        }
        const QString date = isoDateOf(l);
        if (date.isEmpty()) continue;
        out << line({date, l.mid(12, 6).trimmed(), l.mid(20, 5).trimmed(), l.mid(25, 10).trimmed(),
                     l.mid(37, 40).trimmed(), l.size() > kCreditEnd ? QStringLiteral("D") : QStringLiteral("C"),
                     amount(endingAmount(l))});
    }
    return out;
}

// Layout 1's printed lines in the order printed: each balance line with
// its place, each movement with every column it prints and the number of
// balance lines above it (the order within a date is the report's own
// business), and the summary's lines. A text wider than its box prints cut
// where the type's measure says, so the cheque, the document and the
// history count by as many characters as their boxes hold whatever the
// letters.
struct Layout1Column {
    const char* box;
    int shown;
};
constexpr Layout1Column kLayout1Texts[] = {{"M_CHE", 5}, {"M_DOC", 9}, {"M_DES", 23}};
const char* const kLayout1Summary[] = {"saldo_final", "dep_nc", "chq_nc", "chq_dev", "chq_can", "saldo_banco"};

class Layout1Lines {
public:
    void balance(Money m) { out_ << line({QStringLiteral("balance"), QString::number(++balances_), amount(m)}); }
    void movement(const QDate& date, const std::array<QString, 3>& texts, const QString& situation, const QString& credit,
                  const QString& debit) {
        QStringList columns{QString::number(balances_), date.toString(Qt::ISODate)};
        for (size_t i = 0; i < texts.size(); ++i) columns << texts[i].left(kLayout1Texts[i].shown).trimmed();
        columns.insert(3, situation);
        out_ << line(columns + QStringList{credit, debit});
    }
    void summary(const char* name, Money m) { out_ << line({QString::fromLatin1(name), amount(m)}); }
    Figures figures() const { return out_; }

private:
    Figures out_;
    int balances_ = 0;
};

QString shownOrBlank(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? QString() : amount(shownAmount(t));
}

Figures layout1Program(ActionDatabase& d) {
    Layout1Lines p;
    const DialogOutput o = run(d, Output::Layout1);
    for (const report::Document& doc : o.documents)
        for (const report::Page& page : doc.pages)
            for (const report::PlacedBand& b : page.bands) {
                if (b.repeat) continue;
                if (b.name == u"saldos") p.balance(shownAmount(b.text(QStringLiteral("sin"))));
                else if (b.name == u"detalhes") {
                    std::array<QString, 3> texts;
                    for (size_t i = 0; i < texts.size(); ++i) texts[i] = b.text(QString::fromLatin1(kLayout1Texts[i].box));
                    p.movement(b.box(QStringLiteral("M_DAT"))->value.toDate(), texts, b.text(QStringLiteral("sit")).trimmed(),
                               shownOrBlank(b.text(QStringLiteral("cre"))), shownOrBlank(b.text(QStringLiteral("deb"))));
                } else if (b.name == u"QRBand2") {
                    for (const char* name : kLayout1Summary)
                        if (b.box(QString::fromLatin1(name))) p.summary(name, shownAmount(b.text(QString::fromLatin1(name))));
                }
            }
    return p.figures();
}

// The opening balance and whether the bank is reconciled in one statement,
// the movements with their printed columns in another. Returned and
// cancelled movements are in no listing, so their cheque totals stay zero;
// this company carries no totals from before the period.
Figures layout1Baseline(ActionDatabase& d) {
    const RawRows head = d.raw.rows(
        QStringLiteral("SELECT COALESCE((SELECT S_SAL FROM VKDSALDO WHERE S_EMP = :EMP AND S_BAN = :BAN AND S_ANO = :ANO "
                       "AND S_MES = :MES), 0), (SELECT B_CONCILIA FROM VKDBANCO WHERE B_EM = :EMP AND B_CO = :BAN)"),
        {{QStringLiteral("EMP"), d.data.companies.first()},
         {QStringLiteral("BAN"), bank(d)},
         {QStringLiteral("ANO"), d.data.year},
         {QStringLiteral("MES"), 6}});
    const RawRows rows = movementRows(d, QStringLiteral(", M_CHE, M_DOC, M_DES, M_STA"));
    Layout1Lines p;
    Money running = d.raw.money(head.front()[0]), depositsPending, chequesPending;
    for (size_t i = 0; i < rows.size(); ++i) {
        const QStringList& r = rows[i];
        if (i == 0 || r[0] != rows[i - 1][0]) p.balance(running);
        const Money value = d.raw.money(r[1]);
        const bool pending = r[6] == QLatin1String("0");
        p.movement(RawSql::date(r[0]), {r[3], r[4], r[5]}, pending ? QString() : QStringLiteral("Ok"),
                   debit(r) ? QString() : amount(value), debit(r) ? amount(value) : QString());
        running = debit(r) ? running - value : running + value;
        if (pending) (debit(r) ? chequesPending : depositsPending) += value;
    }
    p.summary(kLayout1Summary[0], running);
    if (head.front()[1] == QLatin1String("S")) {
        const Money none;
        for (const auto& [name, m] : {std::pair{kLayout1Summary[1], depositsPending}, std::pair{kLayout1Summary[2], chequesPending},
                                      std::pair{kLayout1Summary[3], none}, std::pair{kLayout1Summary[4], none},
                                      std::pair{kLayout1Summary[5], running - depositsPending + chequesPending}})
            p.summary(name, m);
    }
    return p.figures();
}

const char* const kDayFields[] = {"ET_SIN", "ET_CRE", "ET_DEB", "ET_TRA", "ET_SFI"};

// Layout 2: the month row read once, the days written as work rows in one
// statement.
Figures layout2Baseline(ActionDatabase& d) {
    const RawSql::Values key{{QStringLiteral("EMP"), d.data.companies.first()},
                             {QStringLiteral("BAN"), bank(d)},
                             {QStringLiteral("ANO"), d.data.year},
                             {QStringLiteral("MES"), 6}};
    d.raw.begin();
    d.raw.exec(QStringLiteral("DELETE FROM VKDEXTRATO_TEMP2 WHERE ET_EMP = :EMP AND ET_BAN = :BAN"), key);
    const RawRows row = d.raw.rows(QStringLiteral("SELECT S_SAL, ") + ledger::dayColumns().join(QStringLiteral(", ")) +
                                       QStringLiteral(" FROM VKDSALDO WHERE S_EMP = :EMP AND S_BAN = :BAN AND S_ANO = :ANO "
                                                      "AND S_MES = :MES"),
                                   key);
    Figures out;
    QStringList values;
    RawSql::Values v = key;
    Money balance = row.empty() ? Money() : d.raw.money(row.front()[0]);
    int seq = 0;
    for (QDate day = firstDay(d); day <= lastDay(d); day = day.addDays(1), ++seq) {
        const int i = day.day();
        std::array<Money, 5> f{};
        if (!row.empty()) {
            const QStringList& r = row.front();
            f = {balance, d.raw.money(r[i]), d.raw.money(r[31 + i]), d.raw.money(r[62 + i]), Money()};
            f[4] = f[0] + f[1] - f[2] + f[3];
            balance = f[4];
        }
        QStringList parts{day.toString(Qt::ISODate)};
        QString placeholders = QStringLiteral("(:EMP, :BAN, :DAT%1, :SEQ%1").arg(seq);
        v[QStringLiteral("DAT%1").arg(seq)] = day;
        v[QStringLiteral("SEQ%1").arg(seq)] = seq + 1;
        for (int k = 0; k < 5; ++k) {
            parts << amount(f[size_t(k)]);
            placeholders += QStringLiteral(", :V%1_%2").arg(seq).arg(k);
            v[QStringLiteral("V%1_%2").arg(seq).arg(k)] = f[size_t(k)];
        }
        values << placeholders + QStringLiteral(", '', '', '', '')");
        out << line(parts);
    }
    d.raw.exec(QStringLiteral("INSERT INTO VKDEXTRATO_TEMP2 (ET_EMP, ET_BAN, ET_DAT, ET_SEQ, ET_SIN, ET_CRE, ET_DEB, "
                              "ET_TRA, ET_SFI, ET_CHE, ET_SIT, ET_DOC, ET_HIS) VALUES ") +
                   values.join(QStringLiteral(", ")),
               v);
    d.raw.commit();
    return out;
}

Figures layout2Program(ActionDatabase& d) {
    Figures out;
    const DialogOutput o = run(d, Output::Layout2);
    for (const report::PlacedBand* b : o.bands(QStringLiteral("detalhes"))) {
        QStringList parts{b->box(QStringLiteral("ET_DAT"))->value.toDate().toString(Qt::ISODate)};
        for (const char* f : kDayFields) parts << amount(shownAmount(b->text(QString::fromLatin1(f))));
        out << line(parts);
    }
    return out;
}

}  // namespace

std::vector<Action> bankStatementActions() {
    return {
        {QStringLiteral("bank_statement_text"), chooseBank, removesTextReport(Tvkd_ext::kExtension), textProgram, textBaseline, {}},
        {QStringLiteral("bank_statement_layout1"), chooseBank, {}, layout1Program, layout1Baseline, {}},
        {QStringLiteral("bank_statement_layout2"), chooseBank, {}, layout2Program, layout2Baseline, {}},
    };
}

}  // namespace vkd::bench
