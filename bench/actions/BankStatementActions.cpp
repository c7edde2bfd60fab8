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

Movements movements(ActionDatabase& d, const QString& more = QString()) {
    const RawSql::Values v{{QStringLiteral("EMP"), d.data.companies.first()},
                           {QStringLiteral("BAN"), bank(d)},
                           {QStringLiteral("D1"), firstDay(d)},
                           {QStringLiteral("D2"), lastDay(d)},
                           {QStringLiteral("ANO"), d.data.year},
                           {QStringLiteral("MES"), 6}};
    Movements m;
    const RawRows opening = d.raw.rows(
        QStringLiteral("SELECT S_SAL FROM VKDSALDO WHERE S_EMP = :EMP AND S_BAN = :BAN AND S_ANO = :ANO AND S_MES = :MES"), v);
    if (!opening.empty()) m.opening = d.raw.money(opening.front()[0]);
    m.rows = d.raw.rows(QStringLiteral("SELECT M_DAT, M_VAL, C_TIPO") + more + QStringLiteral(" FROM VKDCAIXA JOIN VKDCONTA ON C_EM = '001' AND C_CO = M_CON "
                                       "WHERE M_EMP = :EMP AND M_BAN = :BAN AND M_DAT >= :D1 AND M_DAT <= :D2 "
                                       "AND M_STA IN ('0', '1') ORDER BY M_EMP, M_DAT, M_BAN, M_CON, M_CHE, M_DOC"),
                        v);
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
            out << balanceLine(shownAmount(l.right(14)));
            continue;
        }
        const QString date = isoDateOf(l);
        if (date.isEmpty()) continue;
        out << line({date, l.mid(12, 6).trimmed(), l.mid(20, 5).trimmed(), l.mid(25, 10).trimmed(),
                     l.mid(37, 40).trimmed(), l.size() > kCreditEnd ? QStringLiteral("D") : QStringLiteral("C"),
                     amount(shownAmount(l.right(14)))});
    }
    return out;
}

Figures layout1Baseline(ActionDatabase& d) {
    const Movements m = movements(d);
    Figures out;
    for (const QStringList& r : m.rows) {
        const Money value = d.raw.money(r[1]);
        out << line({RawSql::date(r[0]).toString(Qt::ISODate), debit(r) ? QString() : amount(value),
                     debit(r) ? amount(value) : QString()});
    }
    return out;
}

Figures layout1Program(ActionDatabase& d) {
    Figures out;
    const DialogOutput o = run(d, Output::Layout1);
    for (const report::PlacedBand* b : o.bands(QStringLiteral("detalhes"))) {
        const QString cre = b->text(QStringLiteral("cre")).trimmed(), deb = b->text(QStringLiteral("deb")).trimmed();
        out << line({b->box(QStringLiteral("M_DAT"))->value.toDate().toString(Qt::ISODate),
                     cre.isEmpty() ? QString() : amount(shownAmount(cre)), deb.isEmpty() ? QString() : amount(shownAmount(deb))});
    }
    return out;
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
