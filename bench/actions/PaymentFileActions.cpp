// The payment file of the busiest bank's titles due in June: its figures
// are the titles it pays, their count and their total.
#include "bench/actions/Action.h"
#include "payables/PaymentFile.h"
#include "platform/core/Clock.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace vkd::bench {

namespace {

namespace pf = payables::payment_file;

QDate firstDay(const ActionDatabase& d) { return QDate(d.data.year, 6, 1); }
QDate lastDay(const ActionDatabase& d) { return QDate(d.data.year, 6, 30); }

// The bank with the most titles open in June.
void chooseBank(ActionDatabase& d) {
    const RawRows r = d.raw.rows(QStringLiteral("SELECT D_BAN FROM VKDDOCUM WHERE D_EMP = :EMP AND D_VEN BETWEEN :D1 AND :D2 "
                                                "AND D_PAG IS NULL GROUP BY D_BAN ORDER BY COUNT(*) DESC, D_BAN"),
                                 {{QStringLiteral("EMP"), d.data.companies.first()},
                                  {QStringLiteral("D1"), firstDay(d)},
                                  {QStringLiteral("D2"), lastDay(d)}});
    d.chosen[QStringLiteral("bank")] = r.empty() ? d.data.banks.first() : r.front()[0];
}

Figures totals(int segments, int64_t cents) {
    return {line({QStringLiteral("segments"), QString::number(segments)}),
            line({QStringLiteral("cents"), QString::number(cents)})};
}

const QString kFileName = QStringLiteral("PAGTO.REM");

// The file the previous run wrote goes, as anything else a run leaves: each
// run writes its own, not over the last one.
void removeFile(ActionDatabase& d) { QFile::remove(QDir(d.folder).filePath(kFileName)); }

Figures program(ActionDatabase& d) {
    pf::Request q;
    q.company = d.data.companies.first();
    q.companyName = QStringLiteral("VIAÇÃO SERRA AZUL LTDA");
    q.bank = d.chosen.value(QStringLiteral("bank")).toString();
    q.bankName = QStringLiteral("BANCO DO PLANALTO");
    q.agency = QStringLiteral("01234");
    q.account = QStringLiteral("0000123456789");
    q.from = firstDay(d);
    q.to = lastDay(d);
    q.folder = d.folder;
    q.fileName = kFileName;
    const pf::Result r = pf::generate(q, now());
    resultReady();
    return totals(r.segments, r.totalCents);
}

// The file as the least a writer does: its lines (two headers, a segment
// per title, two trailers) of blanks, in one write.
void writeSameSize(ActionDatabase& d, int segments) {
    QByteArray line(pf::kRecordLength, ' ');
    line.append("\r\n");
    QFile file(QDir(d.folder).filePath(kFileName));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(line.repeated(segments + 4)) < 0)
        throw std::runtime_error("baseline: the payment file cannot be written");
}

// The titles that go into the file, in one read: open, due in the period,
// of the bank, of a type of class "0", with a whole typeable line; and a
// file of the size the program writes, since the file is what the action
// gives.
Figures baseline(ActionDatabase& d) {
    const RawRows rows = d.raw.rows(
        QStringLiteral("SELECT D_FOR, D_DOC, D_PAR, D_VEN, D_VAL, D_DSC, D_MUL, D_JUR, D_BAR, F_NO FROM VKDDOCUM "
                       "JOIN ESTFORNE ON F_CO = D_FOR JOIN VKDHISTO ON H_CO = SUBSTR(D_HIS, 1, 2) AND H_CL = '0' "
                       "WHERE D_EMP = :EMP AND D_VEN BETWEEN :D1 AND :D2 AND D_PAG IS NULL AND D_BAN = :BAN "
                       "AND LENGTH(RTRIM(D_BAR)) >= 54 ORDER BY D_EMP, D_VEN, F_NO, D_FOR, D_DOC, D_PAR"),
        {{QStringLiteral("EMP"), d.data.companies.first()},
         {QStringLiteral("D1"), firstDay(d)},
         {QStringLiteral("D2"), lastDay(d)},
         {QStringLiteral("BAN"), d.chosen.value(QStringLiteral("bank")).toString()}});
    int64_t cents = 0;
    for (const QStringList& r : rows)
        cents += pf::cents(d.raw.money(r[4]) - d.raw.money(r[5]) + d.raw.money(r[7]) - d.raw.money(r[6]));
    writeSameSize(d, int(rows.size()));
    return totals(int(rows.size()), cents);
}

}  // namespace

std::vector<Action> paymentFileActions() {
    return {{QStringLiteral("payment_file"), chooseBank, removeFile, program, baseline, {}}};
}

}  // namespace vkd::bench
