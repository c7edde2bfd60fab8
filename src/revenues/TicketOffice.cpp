#include "revenues/TicketOffice.h"

#include "ledger/AccountType.h"
#include "ledger/InsertIfMissing.h"
#include "ledger/MonthRow.h"
#include "ledger/PostingRefused.h"
#include "ledger/PostingService.h"
#include "ledger/RevenueRows.h"
#include "platform/db/BoundList.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include "platform/db/RowsInsert.h"
#include "platform/db/Transaction.h"
#include "revenues/ImportTexts.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <map>
#include <utility>

namespace vkd::revenues::ticket {

namespace {

using ledger::ColumnFamily;
using ledger::PostingRefused;

const QString kClassification[16] = {
    QStringLiteral("PASSAGEM VENDIDA BILHETERIA"), QStringLiteral("PASSAGEM VENDIDA TRÂNSITO"),
    QStringLiteral("PASSAGEM VENDIDA TALÃO"),      QStringLiteral("OUTRAS ENTRADAS"),
    QString(),                                     QStringLiteral("CARTAO DE CRÉDITO"),
    QStringLiteral("CARTAO DE DÉBITO"),            QStringLiteral("TAXA DE EMBARQUE - CDT"),
    QStringLiteral("VALE TRANSPORTE"),             QStringLiteral("SAÍDA DE CAIXA"),
    QStringLiteral("CANCELAMENTOS E ANULAÇÕES"),   QStringLiteral("CANCELAMENTOS (RECOLHIDA)"),
    QStringLiteral("REQUISIÇÃO"),                  QStringLiteral("PEDÁGIO"),
    QStringLiteral("COMISSÃO DE MOTORISTA"),       QStringLiteral("PAGAMENTO DE FUNCIONÁRIOS")};

constexpr int kOfficeDigits = 6;

bool isOfficeCode(const QString& code) {
    if (code.size() != kOfficeDigits) return false;
    for (QChar c : code)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

ColumnFamily familyOf(const QString& accountType) {
    return ledger::isExpenseType(accountType) ? ColumnFamily::SAQ : ColumnFamily::DEP;
}

void bindDay(db::Query& q, const QString& company, const QDate& date) {
    q.bind(QStringLiteral("EMP"), company).bind(QStringLiteral("DAT"), date);
}

// Serialises the imports and reversals of a company's days: every one takes
// the company's row of VKDBILIMP first (creating it the first time), so the
// second of two users waits for the first to end and then finds the day as
// the first left it. The row is this module's own and no other writer takes
// it, so it comes before the posting's own lock order.
void lockImports(db::Connection& connection, const QString& company) {
    db::Query insert(connection);
    insert.add(connection.dialect().insertIfMissing(QStringLiteral("VKDBILIMP"), {QStringLiteral("BI_EMP")},
                                                    {QStringLiteral("BI_EMP")}));
    insert.bind(QStringLiteral("BI_EMP"), company);
    ledger::runInsertIfMissing(connection, insert, QStringLiteral("VKD_BILIMP"));
    db::Query lock(connection);
    lock.add(QStringLiteral("UPDATE VKDBILIMP SET BI_EMP = BI_EMP WHERE BI_EMP = :EMP"));
    lock.bind(QStringLiteral("EMP"), company);
    lock.execute();
}

// What each import row added: its amount to the day column of the month
// row the posting keyed it to. The day's records in one statement, as far
// as the server's limit on bound values allows.
struct Deposit {
    QString document;
    Money amount;
    ledger::MonthKey row;
    QString column;
};

void recordDeposits(db::Connection& connection, const QString& company, const QDate& date,
                    const std::vector<Deposit>& deposits) {
    std::vector<std::vector<db::Value>> rows;
    rows.reserve(deposits.size());
    for (const Deposit& d : deposits) rows.push_back({company, date, d.document, d.row.company, d.row.bank, d.column, d.amount});
    db::insertRows(connection, QStringLiteral("VKDBILDEP"),
                   {QStringLiteral("BD_EMP"), QStringLiteral("BD_DAT"), QStringLiteral("BD_DOC"), QStringLiteral("BD_SEMP"),
                    QStringLiteral("BD_SBAN"), QStringLiteral("BD_COL"), QStringLiteral("BD_VAL")},
                   rows);
}

void deleteDeposits(db::Connection& connection, const QString& company, const QDate& date) {
    db::Query q(connection);
    q.add(QStringLiteral("DELETE FROM VKDBILDEP WHERE BD_EMP = :EMP AND BD_DAT = :DAT"));
    bindDay(q, company, date);
    q.execute();
}

// The offices' banks registered under the registry company, in one read.
QSet<QString> registeredBanks(db::Connection& connection, const QSet<QString>& banks) {
    QSet<QString> found;
    if (banks.isEmpty()) return found;
    db::Query q(connection);
    q.add(QStringLiteral("SELECT B_CO FROM VKDBANCO WHERE B_EM = :EMP AND B_CO IN ") +
          db::boundList(q, QStringLiteral("B"), banks));
    q.bind(QStringLiteral("EMP"), ledger::PostingService::companyOf(ledger::KeyCompany::Registry));
    for (q.open(); !q.eof(); q.next()) found.insert(q.fieldByName(QStringLiteral("B_CO")).asString());
    return found;
}

// The offices of a day's query, as conditions on `column`, their values
// bound on `q`.
QStringList officeRange(db::Query& q, const QString& column, const DayQuery& query) {
    QStringList conditions;
    if (const QString first = query.firstOffice.trimmed(); !first.isEmpty()) {
        conditions << column + QStringLiteral(" >= :BIL1");
        q.bind(QStringLiteral("BIL1"), first);
    }
    if (const QString last = query.lastOffice.trimmed(); !last.isEmpty()) {
        conditions << column + QStringLiteral(" <= :BIL2");
        q.bind(QStringLiteral("BIL2"), last);
    }
    return conditions;
}

struct Office {
    QString bank;
    OfficeSwitches switches;
};

// The registered offices of the query's range, by A_COD as stored.
QHash<QString, Office> officesOf(db::Connection& connection, const DayQuery& query) {
    static const QStringList pairColumns = [] {
        QStringList c;
        for (int i = 1; i <= 4; ++i) c << QStringLiteral("P_REC%1").arg(i);
        for (int i = 1; i <= 8; ++i) c << QStringLiteral("P_DES%1").arg(i);
        for (int i = 1; i <= 12; ++i) c << QStringLiteral("P_SN%1").arg(i);
        return c;
    }();
    db::Query q(connection);
    q.add(QStringLiteral("SELECT A_COD, P_BANCO, ") + pairColumns.join(QStringLiteral(", ")) + QStringLiteral(" FROM BILAGENT"));
    if (const QStringList range = officeRange(q, QStringLiteral("A_COD"), query); !range.isEmpty())
        q.add(QStringLiteral("WHERE ") + range.join(QStringLiteral(" AND ")));
    q.open();
    QHash<QString, Office> offices;
    for (; !q.eof(); q.next()) {
        Office office;
        office.bank = q.fieldByName(QStringLiteral("P_BANCO")).asString().trimmed();
        for (size_t i = 0; i < 12; ++i) {
            office.switches.account[i] = q.fieldByName(pairColumns[qsizetype(i)]).asString().trimmed();
            office.switches.on[i] = q.fieldByName(pairColumns[qsizetype(12 + i)]).asString().trimmed();
        }
        offices.insert(q.fieldByName(QStringLiteral("A_COD")).asString(), office);
    }
    return offices;
}

}  // namespace

QString documentOf(const QString& office, int sequence) {
    return QStringLiteral("B") + office + QStringLiteral("-") + QString::number(sequence);
}

QString cardFeeCode(int kind, const QString& brand) {
    static const QMap<QString, QString> rates{{QStringLiteral("0"), QStringLiteral("2.20")},
                                              {QStringLiteral("1"), QStringLiteral("3.20")},
                                              {QStringLiteral("2"), QStringLiteral("2.50")},
                                              {QStringLiteral("3"), QStringLiteral("3.50")},
                                              {QStringLiteral("4"), QStringLiteral("3.20")}};
    if (kind != 6 && kind != 7) return QString();
    const QString b = brand.trimmed();
    if (!rates.contains(b)) return QString();
    return QString::number(kind) + b + rates.value(b);
}

QString bankDescription(const QString& text) { return QStringLiteral(".") + text.left(39).trimmed(); }

QString classification(int kind) { return kind >= 1 && kind <= 16 ? kClassification[kind - 1] : QString(); }

bool admits(const OfficeSwitches& switches, const QString& account) {
    bool admitted = true;
    for (size_t i = 0; i < switches.account.size(); ++i)
        if (switches.account[i].trimmed() == account)
            admitted = switches.on[i].trimmed() == QLatin1String("S");
    return admitted;
}

std::optional<QString> lineProblem(const DayLine& line) {
    if (!isOfficeCode(line.office)) return texts::linhaBilheteriaInvalida;
    if (!line.amount) return texts::linhaSemValor;
    if (*line.amount < Money()) return texts::linhaValorNegativo;
    return std::nullopt;
}

std::vector<DayLine> dayLines(db::Connection& connection, const DayQuery& query) {
    // Each office read once, not once per line: a day holds a thousand
    // lines of thirty offices.
    const QHash<QString, Office> offices = officesOf(connection, query);
    db::Query q(connection);
    // Read by position, in this order: a thousand lines of eleven fields.
    enum { BIL, CON, SEQ, TIP, OBS, DES, VLR, CDE, TIPO, SN, RE };
    q.add(QStringLiteral("SELECT D.D_BIL, D.D_CON, D.D_SEQ, D.D_TIP, D.D_OBS, D.D_DES, D.D_VLR, C.C_DE, C.C_TIPO, C.C_SN, C.C_RE"));
    q.add(QStringLiteral("FROM BILDETALHES D, VKDCONTA C"));
    q.add(QStringLiteral("WHERE D.D_EMP = :EMP AND D.D_DAT = :DAT"));
    for (const QString& c : officeRange(q, QStringLiteral("D.D_BIL"), query)) q.add(QStringLiteral("  AND ") + c);
    q.add(QStringLiteral("  AND D.D_CON <> '9002' AND D.D_CON <> '9004'"));
    q.add(QStringLiteral("  AND C.C_EM = '001' AND C.C_CO = D.D_CON"));
    q.add(QStringLiteral("ORDER BY D.D_EMP, D.D_DAT, D.D_BIL, D.D_CON, D.D_SEQ"));
    q.bind(QStringLiteral("EMP"), query.company).bind(QStringLiteral("DAT"), query.date);
    q.open();
    std::vector<DayLine> lines;
    lines.reserve(size_t(q.rowCount()));
    for (; !q.eof(); q.next()) {
        // A line of an office the module does not register is not the day's.
        const QString office = q.cell(BIL).asString();
        const auto registered = offices.constFind(office);
        if (registered == offices.constEnd()) continue;
        DayLine l;
        l.office = office.trimmed();
        l.account = q.cell(CON).asString().trimmed();
        l.sequence = q.cell(SEQ).asInt();
        l.kind = q.cell(TIP).asInt();
        l.brand = q.cell(OBS).asString().trimmed();
        l.text = q.cell(DES).asString();
        if (const db::Field value = q.field(VLR); !value.isNull()) l.amount = value.asMoney();
        l.accountName = q.cell(CDE).asString();
        l.accountType = q.cell(TIPO).asString().trimmed();
        l.revenueAccount = ledger::isRevenueAccount(q.cell(SN).asString(), q.cell(RE).asString(), l.accountType);
        l.bank = registered->bank;
        l.switches = registered->switches;
        lines.push_back(std::move(l));
    }
    return lines;
}

bool dayImported(db::Connection& connection, const QString& company, const QDate& date) {
    db::Query q(connection);
    q.add(QStringLiteral("SELECT COUNT(*) AS N FROM VKDCAIXA WHERE M_EMP = :EMP AND M_DAT = :DAT AND M_PAR = :PAR"));
    bindDay(q, company, date);
    q.bind(QStringLiteral("PAR"), ledger::kImportInstalment);
    q.open();
    return q.fieldByName(QStringLiteral("N")).asInt() > 0;
}

ImportCounts importDay(ledger::PostingService& posting, const QString& company, const QDate& date,
                       const std::vector<DayLine>& lines) {
    ImportCounts counts;
    std::vector<const DayLine*> admitted;
    QSet<QString> banks;
    for (const DayLine& line : lines) {
        if (!admits(line.switches, line.account)) {
            ++counts.leftOut;
            continue;
        }
        if (auto problem = lineProblem(line))
            throw PostingRefused(texts::linhaInvalida(documentOf(line.office, line.sequence), *problem));
        admitted.push_back(&line);
        if (!line.bank.isEmpty()) banks.insert(line.bank);
    }
    if (admitted.empty()) throw PostingRefused(texts::nadaAdmitido);

    db::Connection& connection = posting.connection();
    db::Transaction tx(connection);
    lockImports(connection, company);
    // The month as it is now, whether the day's rows go to a bank or to "REC".
    posting.checkDate(date);
    if (dayImported(connection, company, date)) throw PostingRefused(texts::movimentoJaImportado);
    const QSet<QString> registered = registeredBanks(connection, banks);
    for (const DayLine* line : admitted)
        if (!registered.contains(line->bank))
            throw PostingRefused(texts::bilheteriaSemBanco(line->office, texts::nadaImportado));
    // Records of an earlier import whose rows are gone (no row of the day
    // is the import's any more) say nothing of this one.
    deleteDeposits(connection, company, date);

    // Every row goes in with the day's other rows of its kind, and each
    // record with the others: a handful of statements whatever the day's
    // size. The day columns are summed per bank and column at the commit.
    std::vector<ledger::Movement> revenueRows, bankRows;
    std::vector<Deposit> deposits;
    for (const DayLine* line : admitted) {
        ledger::Movement m;
        m.company = company;
        m.date = date;
        m.account = line->account;
        m.document = documentOf(line->office, line->sequence);
        m.amount = *line->amount;
        m.supplier = QStringLiteral("      ");
        m.instalment = ledger::kImportInstalment;
        m.family = familyOf(line->accountType);
        // The month was checked once above: each row's amount goes to the
        // office bank's day column, a "REC" row's too (the office hands the
        // day's money to its bank).
        posting.Atualiza_Saldo_Dia(company, line->bank, date, m.family, m.amount);
        if (line->revenueAccount) {
            m.bank = ledger::kRevenueBank;
            m.description = QStringLiteral(".");
            revenueRows.push_back(m);
            ++counts.revenueRows;
        } else {
            m.bank = line->bank;
            m.description = bankDescription(line->text);
            m.settledDocument = cardFeeCode(line->kind, line->brand);
            m.cheque = QStringLiteral("      ");
            bankRows.push_back(m);
            ++counts.bankRows;
        }
        deposits.push_back({m.document, m.amount, ledger::PostingService::monthRowOf(company, line->bank, date),
                            ledger::dayColumn(m.family, date)});
    }
    posting.insertMovementRows(revenueRows);
    posting.insertMovementRows(bankRows);
    recordDeposits(connection, company, date, deposits);
    tx.commit();
    return counts;
}

int reverseDay(ledger::PostingService& posting, const QString& company, const QDate& date) {
    db::Connection& connection = posting.connection();
    db::Transaction tx(connection);
    lockImports(connection, company);
    posting.checkDate(date);
    const QString dayRows = QStringLiteral("M_EMP = :EMP AND M_DAT = :DAT AND M_PAR = :PAR");
    {
        // Held to the end, so that no other form deletes one of them (and
        // takes its amount back) while this reversal takes them back.
        db::Query held(connection);
        held.add(connection.dialect().selectLocked(QStringLiteral("M_DOC"), QStringLiteral("VKDCAIXA"), dayRows));
        bindDay(held, company, date);
        held.bind(QStringLiteral("PAR"), ledger::kImportInstalment);
        held.open();
    }

    // Each row with what its import recorded; one statement whatever the
    // day's size. What comes off each month row's column is summed.
    db::Query q(connection);
    q.add(QStringLiteral("SELECT M.M_DOC, R.BD_DOC, R.BD_SEMP, R.BD_SBAN, R.BD_COL, R.BD_VAL FROM VKDCAIXA M"));
    q.add(QStringLiteral("LEFT JOIN VKDBILDEP R ON R.BD_EMP = M.M_EMP AND R.BD_DAT = M.M_DAT AND R.BD_DOC = M.M_DOC"));
    q.add(QStringLiteral("WHERE M.M_EMP = :EMP AND M.M_DAT = :DAT AND M.M_PAR = :PAR"));
    bindDay(q, company, date);
    q.bind(QStringLiteral("PAR"), ledger::kImportInstalment);
    q.open();
    std::map<std::pair<ledger::MonthKey, QString>, Money> sums;
    for (; !q.eof(); q.next()) {
        const QString document = q.fieldByName(QStringLiteral("M_DOC")).asString().trimmed();
        const QString column = q.fieldByName(QStringLiteral("BD_COL")).asString().trimmed();
        if (q.fieldByName(QStringLiteral("BD_DOC")).isNull() || !ledger::dayColumns().contains(column))
            throw PostingRefused(texts::depositoSemRegistro(document));
        const ledger::MonthKey row{q.fieldByName(QStringLiteral("BD_SEMP")).asString().trimmed(),
                                   q.fieldByName(QStringLiteral("BD_SBAN")).asString().trimmed(), date.year(),
                                   date.month()};
        sums[{row, column}] += q.fieldByName(QStringLiteral("BD_VAL")).asMoney();
    }
    for (const auto& taken : sums)
        if (!ledger::loadMonthRow(connection, taken.first.first))
            throw PostingRefused(texts::bancoSemSaldo(taken.first.first.bank, date));

    db::Query del(connection);
    del.add(QStringLiteral("DELETE FROM VKDCAIXA WHERE ") + dayRows);
    bindDay(del, company, date);
    del.bind(QStringLiteral("PAR"), ledger::kImportInstalment);
    const int removed = del.execute();
    deleteDeposits(connection, company, date);
    for (const auto& [target, amount] : sums) posting.takeFromMonthRow(target.first, target.second, amount);
    tx.commit();
    return removed;
}

}  // namespace vkd::revenues::ticket
