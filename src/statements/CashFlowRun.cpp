/*
 * Turns a period's cash-flow days into a fixed-width text report and into sorted rows for the
 * printed forms. A run converts the two dates, reads the period once, then walks the calendar
 * twice with the same Writer class: one pass writes the text, the other keeps the rows, and both
 * carry the balance forward from the opening one. The summary's rows also replace the contents of
 * a shared work table. The text pass may run on its own thread, as the two passes share just the
 * days, which are const once read.
 */
#include "statements/CashFlowRun.h"

#include "platform/core/Clock.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include "platform/db/RowsInsert.h"
#include "platform/db/Transaction.h"
#include "reports/RangeFilter.h"
#include "reports/TextReport.h"
#include "shell/Generic.h"
#include "statements/CashFlowReads.h"

#include <algorithm>
#include <array>
#include <future>

namespace vkd::statements {

using vkd::report::moneyValue;
using vkd::report::Row;
using vkd::reports::TextReportWriter;

namespace {

const QString kDetailedRule = QStringLiteral(
    "+---------------------------------------------------+--------------+--------------+--------------+------"
    "--------+-----------------+");
const QString kDetailedHeads = QStringLiteral(
    "| DATA       CLIENTE/FORNECEDOR          DOCUMENTO  |    RECEBIDAS |    A RECEBER |        PAGAS |      A "
    "PAGAR | SALDO ACUMULADO |");
const QString kSummaryRule = QStringLiteral(
    "+------------------------------------+--------------+--------------+--------------+--------------+------"
    "--------+-----------------+");
const QString kSummaryHeads = QStringLiteral(
    "| DATA                               |   RECEBIDOS  |    A RECEBER |      A PAGAR |        PAGAS | SALDO NO "
    "DIA | SALDO ACUMULADO |");
const QString kSaldoAnterior = QStringLiteral("|            Saldo Anterior");
const QString kTotalAte = QStringLiteral("|            Total ate esta data:                   | ");
// The detailed labels are 54 characters with their bar, the width an item line has before its
// first amount: 2 + 10 + 1 + 27 + 1 + 10 + 3. The summary's label below is 39, for its narrower
// first column.
const QString kTotalPeriodoDetalhado = QStringLiteral("|            Total deste periodo:                   | ");
const QString kTotalPeriodoResumido = QStringLiteral("|            Total deste periodo:    | ");
// Stands in for a balance cell, 17 characters: 15 dashes, a blank and the bar.
const QString kNoBalance = QStringLiteral("--------------- |");
// 13 blanks and "| " make 15 characters, the same as a 12-wide amount followed by " | ", so an
// empty column keeps the bars aligned.
const QString kEmptyCell = QString(13, u' ') + QStringLiteral("| ");

QString cell(Money m) { return Formata_Valor(m, 12) + QStringLiteral(" | "); }
// A detailed line is built in one text: a month prints thousands.
void appendCell(QString& out, Money m) {
    out += Formata_Valor(m, 12);
    out += u" | ";
}
// `text` cut or filled with blanks to `width`, as Completa_Espacos.
void appendFitted(QString& out, QStringView text, qsizetype width) {
    // A text of 3 characters in a width of 10 gives n = 3 and 7 blanks; one of 12 is cut to 10 and
    // gets none. Either way the line grows by exactly the width.
    const qsizetype n = std::min(text.size(), width);
    out += text.first(n);
    out.resize(out.size() + width - n, u' ');
}
QString balanceCell(Money m) { return Formata_Valor(m, 15) + QStringLiteral(" |"); }
// The two plus signs are part of the width, hence the 2 taken off the dashes.
QString closingRule() { return u'+' + QString(kCashFlowWidth - 2, u'-') + u'+'; }
QString dayText(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// Throws on a text that is no date, so a run stops before its first read and the work table keeps
// what it had.
QDate dateOf(const QString& text) {
    if (const auto d = vkd::reports::RangeFilter::dateOf(text)) return *d;
    throw vkd::ConversionError(QStringLiteral("'%1' não é uma data válida.").arg(text.trimmed()));
}

// The four amounts of a day or of the period so far.
struct Amounts {
    Money received, toReceive, paid, toPay;
    Amounts& operator+=(const Amounts& o) {
        received += o.received;
        toReceive += o.toReceive;
        paid += o.paid;
        toPay += o.toPay;
        return *this;
    }
    // Tells whether a day had anything at all, so the paid side is added, not subtracted: 100
    // received and 100 paid give 200 here but a balance of 0.
    Money sum() const { return received + toReceive + paid + toPay; }
    Money balance() const { return received + toReceive - toPay - paid; }
};

// A work row as the run builds it.
using WorkRow = CashFlowWorkRow;

// A detailed line's work row: the amount under its column (received, to
// receive, paid, to pay), and as F_VL6 too where it moved the cash.
WorkRow itemRow(const QDate& day, const CashFlowItem& item, int column, const QString& description, char seq) {
    // Columns count from 0, so column 2 (paid) fills F_VL3 and, because cash moved, F_VL6 as well.
    // An open document in column 3 fills F_VL4 alone. Amounts keep their sign; the column tells in
    // from out.
    std::array<Money, 6> v{};
    v[size_t(column)] = item.amount;
    if (column == 0 || column == 2) v[5] = item.amount;
    return {day, item.document.left(20), v, description, seq};
}

// One pass over the days: the text's lines when it has a text writer, the
// work rows when it keeps them; the totals and balances either way.
class Writer {
public:
    // The options are held by reference and must outlive the writer. The balance starts at the
    // opening one, while the totals start at zero and cover the period alone.
    Writer(const CashFlowOptions& o, TextReportWriter* w, bool keepsRows)
        : o_(o), w_(w), keepsRows_(keepsRows), balance_(o.opening) {}

    void detailedDay(const QDate& day, const CashFlowDay* items, bool first) {
        if (w_) {
            w_->checkPage();
            // The total up to a day is printed when the next day begins, before endOfDay changes
            // the figures. A day without amounts gets no such line, and the last day's place is
            // taken by the period total in closing().
            if (!first && !previous_.sum().isZero()) w_->line(kTotalAte + totalCells());
        }
        Amounts today;
        if (items) {
            const QString shownDay = w_ ? dayText(day) : QString();
            for (const CashFlowItem& m : items->received) {
                item(shownDay, m, 0);
                today.received += m.amount;
                keep(day, m, 0, m.name, '0');
            }
            for (const CashFlowItem& f : items->openInvoices) {
                item(shownDay, f, 1);
                today.toReceive += f.amount;
                keep(day, f, 1, f.fullText(), '0');
            }
            // A forecast counts only where nothing was received yet: the
            // movements are the forecast come true.
            const bool forecastCounts = today.received.isZero();
            // An uncounted forecast still gets its printed line but no work row. With 100 received
            // and a forecast of 80, the text shows both and the balance rises by 100; with nothing
            // received it rises by 80.
            for (const CashFlowItem& r : items->forecasts) {
                item(shownDay, r, 1);
                if (!forecastCounts) continue;
                today.toReceive += r.amount;
                keep(day, r, 1, r.fullText(), '0');
            }
            for (const CashFlowItem& m : items->paid) {
                item(shownDay, m, 2);
                today.paid += m.amount;
                // The last argument becomes F_SEQ and sets the place within a day once the rows
                // are sorted: '0' for received and receivable, '1' for paid, '2' for documents
                // still to pay.
                keep(day, m, 2, m.name, '1');
            }
            for (const CashFlowItem& d : items->openDocuments) {
                item(shownDay, d, 3);
                today.toPay += d.amount;
                keep(day, d, 3, d.fullText(), '2');
            }
        }
        endOfDay(today);
    }

    void summaryDay(const QDate& day, const CashFlowDay* items) {
        if (w_) w_->checkPage();
        Amounts today;
        if (items) {
            today.received = CashFlowDay::sum(items->received);
            // The test comes before the settled invoices are added, so they do not silence a
            // forecast. With no movements, 50 settled, a forecast of 80 and 30 in open invoices,
            // received ends at 50 and to receive at 110.
            if (today.received.isZero()) today.toReceive = CashFlowDay::sum(items->forecasts);
            today.received += items->settledInvoices;
            today.toReceive += CashFlowDay::sum(items->openInvoices);
            today.toPay = CashFlowDay::sum(items->openDocuments);
            today.paid = CashFlowDay::sum(items->paid);
        }
        // The line below is written before endOfDay, so it adds the day to the balance itself. The
        // work row is built after it and takes the balance as it then stands; both show the same
        // figure.
        const Money ofDay = today.balance();
        if (w_)
            w_->line(QStringLiteral("| ") + dayText(day) + u' ' + weekdayText(day) + QString(21, u' ') +
                     QStringLiteral("| ") + cell(today.received) + cell(today.toReceive) + cell(today.toPay) +
                     cell(today.paid) + cell(ofDay) + balanceCell(balance_ + ofDay));
        endOfDay(today);
        if (keepsRows_)
            rows_.push_back({day, QString(), {today.received, today.toReceive, today.toPay, today.paid, ofDay, balance_},
                             QString(), '0'});
    }

    void closing() {
        if (!w_) return;
        if (o_.detailed) {
            w_->line(kTotalPeriodoDetalhado + totalCells());
        } else {
            w_->line(closingRule());
            w_->line(kTotalPeriodoResumido + cell(totals_.received) + cell(totals_.toReceive) + cell(totals_.toPay) +
                     cell(totals_.paid) + cell(balance_) + kNoBalance);
        }
        w_->line(closingRule());
    }

    // Leaves the writer without rows, so it is called once, after the last day; the balance can
    // still be read afterwards.
    std::vector<WorkRow> takeRows() { return std::move(rows_); }
    Money balance() const { return balance_; }

private:
    void keep(const QDate& day, const CashFlowItem& item, int column, const QString& description, char seq) {
        if (keepsRows_) rows_.push_back(itemRow(day, item, column, description, seq));
    }
    // Prints one line and nothing else: the caller adds the amount and keeps the row, which is why
    // a pass without a text writer can leave here at once.
    void item(const QString& day, const CashFlowItem& it, int column) {
        if (!w_) return;
        w_->checkPage();
        QString text;
        text.reserve(kCashFlowWidth);
        text += u"| ";
        text += day;
        text += u' ';
        appendFitted(text, it.shortText(), 27);
        text += u' ';
        appendFitted(text, it.document, 10);
        text += u" | ";
        for (int c = 0; c < 4; ++c) {
            if (c == column) appendCell(text, it.amount);
            else text += kEmptyCell;
        }
        // 16 blanks and the bar fill the 17 characters of a balance cell, as an item line shows no
        // balance.
        text.resize(text.size() + 16, u' ');
        text += u'|';
        w_->line(text);
    }
    // Follows the detailed column order, paid before to pay; the summary's closing line spells out
    // its own because there the two are swapped.
    QString totalCells() const {
        return cell(totals_.received) + cell(totals_.toReceive) + cell(totals_.paid) + cell(totals_.toPay) +
               balanceCell(balance_);
    }
    // Called once a day, after its amounts are complete: a second call would count the day twice
    // in both the balance and the totals.
    void endOfDay(const Amounts& today) {
        balance_ += today.balance();
        totals_ += today;
        previous_ = today;
    }

    const CashFlowOptions& o_;
    TextReportWriter* w_;
    bool keepsRows_;
    Money balance_;
    Amounts totals_, previous_;
    std::vector<WorkRow> rows_;
};

// This order is a contract: replaceWorkRows pushes its values in it, and columnValue switches on
// the position of a name in it.
const QStringList& workColumns() {
    static const QStringList columns{QStringLiteral("F_EMP"), QStringLiteral("F_DAT"), QStringLiteral("F_DOC"),
                                     QStringLiteral("F_VL1"), QStringLiteral("F_VL2"), QStringLiteral("F_VL3"),
                                     QStringLiteral("F_VL4"), QStringLiteral("F_VL5"), QStringLiteral("F_VL6"),
                                     QStringLiteral("F_DES"), QStringLiteral("F_SEQ")};
    return columns;
}

// The table holds the last summary run of any user: emptied and written in
// one transaction, every row in one statement.
void replaceWorkRows(db::Connection& connection, const QString& company, const std::vector<WorkRow>& rows) {
    std::vector<std::vector<db::Value>> values;
    values.reserve(rows.size());
    const db::Value companyValue(company);
    for (const WorkRow& r : rows) {
        std::vector<db::Value> v;
        // Eleven values to match workColumns(): company, day, document, the six amounts,
        // description and sequence.
        v.reserve(11);
        v.push_back(companyValue);
        v.emplace_back(r.day);
        v.emplace_back(r.document);
        for (const Money& m : r.values) v.emplace_back(m);
        v.emplace_back(r.description);
        v.emplace_back(QString(QLatin1Char(r.seq)));
        values.push_back(std::move(v));
    }
    // The values are all built before the transaction opens, so it spans just the emptying and the
    // insert.
    db::Transaction t(connection);
    {
        db::Query del(connection);
        del.setSql(connection.dialect().emptyTable(QStringLiteral("VKDFLUXO_TEMP")));
        del.execute();
    }
    db::insertRows(connection, QStringLiteral("VKDFLUXO_TEMP"), workColumns(), values);
    t.commit();
}

// The reports' order: F_EMP, F_DAT, F_SEQ, F_DOC (stable, so a day's lines
// keep the text's order within each kind).
void sortForReports(std::vector<WorkRow>& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const WorkRow& a, const WorkRow& b) {
        if (a.day != b.day) return a.day < b.day;
        // The sequence outranks the document: on one day a received "Z9" ('0') comes before a paid
        // "A1" ('1').
        if (a.seq != b.seq) return a.seq < b.seq;
        return a.document < b.document;
    });
}

// One of the eleven columns of a work row, as a report reads it.
QVariant columnValue(const QVariant& company, const WorkRow& w, int column) {
    switch (column) {
    case 0: return company;
    case 1: return w.day;
    case 2: return w.document;
    case 9: return w.description;
    case 10: return QString(QLatin1Char(w.seq));
    // Positions 3 to 8 are F_VL1 to F_VL6, so F_VL1 reads values[0] and F_VL6 values[5].
    default: return moneyValue(w.values[size_t(column - 3)]);
    }
}

}  // namespace

// Asked for F_VL1 and F_DAT, it sorts them to F_DAT, F_VL1 and keeps positions 1 and 3. A name
// outside the work columns throws here, before any row is handed out.
vkd::report::RowSource cashFlowRowSource(const CashFlowResult& result, const QStringList& columns) {
    // The names in a row's order (sorted), each with its work-row column.
    std::vector<QString> names(columns.begin(), columns.end());
    std::sort(names.begin(), names.end());
    std::vector<int> positions;
    for (const QString& n : names) {
        const qsizetype at = workColumns().indexOf(n);
        if (at < 0) throw vkd::report::ReportError(QStringLiteral("sem coluna ") + n);
        positions.push_back(int(at));
    }
    auto shared = std::make_shared<const vkd::report::RowNames>(std::move(names));
    // The source shares ownership of the rows, so it may outlive the result it came from. Its
    // counter only moves forward: one source gives one pass, then nothing.
    return [rows = result.rows, company = QVariant(result.company), shared, positions,
            next = size_t(0)]() mutable -> std::optional<Row> {
        if (next >= rows->size()) return std::nullopt;
        const WorkRow& w = (*rows)[next++];
        QList<QVariant> values;
        values.reserve(qsizetype(positions.size()));
        for (int p : positions) values.push_back(columnValue(company, w, p));
        return Row(shared, std::move(values));
    };
}

QString weekdayText(const QDate& date) {
    static const char* const names[] = {"Seg", "Ter", "Qua", "Qui", "Sex", "Sab", "Dom"};
    // Qt numbers the days from Monday = 1 to Sunday = 7, hence the 1 taken off. The date must be
    // valid.
    return QString::fromLatin1(names[date.dayOfWeek() - 1]);
}

// The rule and heads have to match the layout the writer uses, so both follow the same option. The
// period is shown as it was typed, while the day of issue is formatted here.
QStringList cashFlowHeader(const CashFlowOptions& o, int page, const QDate& today) {
    return {vkd::reports::controlString(o.condensed),
            Completa_Espacos(nome_empresa.str(), 40) + QString(75, u' ') + QStringLiteral("TRALVIN SOFTWARE"),
            QStringLiteral("QUOVANTILA") + QString(111, u' ') + dayText(today),
            QStringLiteral("FLUXO DE CAIXA NO PERIODO DE ") + o.firstText + QStringLiteral(" a ") + o.lastText +
                QString(71, u' ') + QStringLiteral("Pag ") + vkd::reports::pageNumberText(page),
            o.detailed ? kDetailedRule : kSummaryRule,
            o.detailed ? kDetailedHeads : kSummaryHeads,
            o.detailed ? kDetailedRule : kSummaryRule};
}

namespace {

// One pass of a run over its period.
void overDays(const CashFlowOptions& o, const QDate& first, const QDate& last, const CashFlowDays& days,
              Writer& lines) {
    // Walks the calendar, not the map, so a day without data still gets its summary line and row,
    // with zero amounts. When the first date is after the last, no day is visited and the closing
    // balance equals the opening one.
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        const auto it = days.find(day);
        const CashFlowDay* items = it == days.end() ? nullptr : &it->second;
        if (o.detailed)
            lines.detailedDay(day, items, day == first);
        else
            lines.summaryDay(day, items);
    }
    lines.closing();
}

// The text report ".431" of a run, written whole: on the window thread or
// beside the layout of its pages.
vkd::TextFileContent writeText(const CashFlowOptions& o, const QDate& first, const QDate& last, const CashFlowDays& days,
                               TextReportWriter::Options where, const QDate& today,
                               const std::function<void(int page)>& pageStarted) {
    TextReportWriter w(std::move(where), [&o, today](int page) { return cashFlowHeader(o, page, today); }, pageStarted);
    w.start();
    // Filled to 114 characters, the opening balance lands under the accumulated column: both
    // layouts take 114 before their balance cell.
    w.line(Completa_Espacos(kSaldoAnterior, 114) + balanceCell(o.opening));
    Writer lines(o, &w, false);
    overDays(o, first, last, days, lines);
    w.finish();
    return w.written();
}

// The dates converted (nothing read, emptied or written before) and the
// period read.
struct ReadRun {
    QDate first, last;
    std::shared_ptr<const CashFlowDays> days;
};

ReadRun readRun(db::Connection& connection, const CashFlowOptions& o) {
    ReadRun r;
    r.first = dateOf(o.firstText);
    r.last = dateOf(o.lastText);
    r.days = std::make_shared<const CashFlowDays>(
        readCashFlow(connection, o.company, o.registry, r.first, r.last, o.detailed ? Detail::Items : Detail::Totals));
    return r;
}

// The run's rows in the reports' order and its closing balance; the
// summary's rows also in the work table.
CashFlowResult rowsOf(db::Connection& connection, const CashFlowOptions& o, const ReadRun& r) {
    // No text writer and rows kept: the same walk as the text's, so the balance returned is the
    // one that was printed.
    Writer lines(o, nullptr, true);
    overDays(o, r.first, r.last, *r.days, lines);
    auto rows = std::make_shared<std::vector<WorkRow>>(lines.takeRows());
    sortForReports(*rows);
    // The forms print from the run's own rows. The detailed layout's (one a
    // line, thousands a month) stay there: writing them cost as much as
    // reading them and held the table against every other clerk's run.
    if (!o.detailed) replaceWorkRows(connection, o.company, *rows);
    CashFlowResult result;
    result.company = o.company;
    result.rows = std::move(rows);
    result.closing = lines.balance();
    return result;
}

}  // namespace

CashFlowResult runCashFlow(db::Connection& connection, const CashFlowOptions& o,
                           const std::function<void(int page)>& pageStarted) {
    const ReadRun r = readRun(connection, o);
    // The text is complete before rowsOf touches the work table, so a failure in writing it leaves
    // the table as it was.
    vkd::TextFileContent text = writeText(o, r.first, r.last, *r.days, TextReportWriter::usual(kCashFlowExtension),
                                          vkd::now().date(), pageStarted);
    CashFlowResult result = rowsOf(connection, o, r);
    result.text = std::move(text);
    return result;
}

// The result returned has no text filled in; it arrives through the future, which also carries any
// exception thrown while writing. The connection stays with the calling thread.
CashFlowResult runCashFlowBeside(db::Connection& connection, const CashFlowOptions& o,
                                 std::future<vkd::TextFileContent>& text) {
    const ReadRun r = readRun(connection, o);
    // What the thread reads is its own: the run's days, the options, the
    // file's place and the day, taken here.
    text = std::async(std::launch::async, [o, r, where = TextReportWriter::usual(kCashFlowExtension),
                                           today = vkd::now().date()]() mutable {
        return writeText(o, r.first, r.last, *r.days, std::move(where), today, {});
    });
    return rowsOf(connection, o, r);
}

}  // namespace vkd::statements
