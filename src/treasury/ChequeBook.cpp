#include "treasury/ChequeBook.h"

#include "ledger/PostingRefused.h"
#include "ledger/PostingService.h"
#include "ledger/PostingTransaction.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "shell/Generic.h"
#include "treasury/ChequeTexts.h"

#include <algorithm>

namespace vkd::treasury {

namespace {

const QString kDocKey = QStringLiteral("D_EMP = :EMP AND D_FOR = :FOR AND D_DOC = :DOC AND D_PAR = :PAR");
const QString kChequeKey = QStringLiteral("C_EM = :EM AND C_BA = :BA AND C_NU = :NU");

void bindKey(db::Query& q, const ledger::DocumentKey& key) {
    q.bind(QStringLiteral("EMP"), key.company)
        .bind(QStringLiteral("FOR"), key.supplier)
        .bind(QStringLiteral("DOC"), key.document)
        .bind(QStringLiteral("PAR"), key.instalment);
}

void bindCheque(db::Query& q, const QString& company, const QString& bank, const QString& number) {
    q.bind(QStringLiteral("EM"), company).bind(QStringLiteral("BA"), bank).bind(QStringLiteral("NU"), number);
}

// The instalment columns every selection reads, joined to its document type.
const QString kSelect = QStringLiteral(
    "SELECT D.D_EMP, D.D_FOR, D.D_DOC, D.D_PAR, D.D_VEN, D.D_VAL, D.D_JUR, D.D_DSC, D.D_MUL, D.D_CON, D.D_STA,"
    " D.D_CHE, D.D_BORDERO, H.H_SU FROM VKDDOCUM D LEFT JOIN VKDHISTO H ON H.H_CO = D.D_HIS");

ChequeInstalment read(const db::Query& q) {
    auto f = [&q](const char* name) { return q.fieldByName(QString::fromLatin1(name)); };
    ChequeInstalment i;
    i.key = {f("D_EMP").asString(), f("D_FOR").asString(), f("D_DOC").asString(), f("D_PAR").asInt()};
    i.due = f("D_VEN").asDate();
    i.net = ledger::netValue(f("D_VAL").asMoney(), f("D_JUR").asMoney(), f("D_DSC").asMoney(), f("D_MUL").asMoney());
    i.account = f("D_CON").asString();
    i.typeSum = f("H_SU").asString();
    i.status = f("D_STA").asString();
    i.cheque = f("D_CHE").asString();
    i.inBordereau = f("D_BORDERO").asString() == QLatin1String("S");
    return i;
}

QString refusalText(Refusal r, const std::optional<ChequeInstalment>& i) {
    switch (r) {
    case Refusal::NotFound: return texts::documentoNaoEncontrado;
    case Refusal::OtherCheque: return texts::documentoNoutroCheque(i->cheque.trimmed());
    case Refusal::Bordereau: return texts::documentoEmBordero;
    default: return texts::documentoJaPago;
    }
}

ledger::Movement movementOf(const Cheque& c, const ChequeInstalment& i) {
    ledger::Movement m;
    m.company = c.company;
    m.date = c.issued;
    m.bank = c.bank;
    m.account = i.account;
    m.document = i.key.document;
    m.instalment = i.key.instalment;
    m.description = QStringLiteral("DOC ") + i.key.document + QStringLiteral(" CH: ") + c.number;
    m.amount = i.net.rounded(2);
    m.supplier = i.key.supplier;
    m.settledDocument = i.key.document;
    m.cheque = c.number;
    m.family = ledger::ColumnFamily::SAQ;
    return m;
}

// The cheque row cancelled ("1" in C_CA) or deleted, only while it is not
// cancelled yet: two users cancelling the same cheque undo it once.
void endChequeRow(db::Connection& connection, const Cheque& c, bool deletes) {
    db::Query row(connection);
    if (deletes)
        row.add(QStringLiteral("DELETE FROM VKDCHEQU WHERE ") + kChequeKey);
    else
        row.add(QStringLiteral("UPDATE VKDCHEQU SET C_CA = '1' WHERE ") + kChequeKey);
    row.add(QStringLiteral("AND (C_CA IS NULL OR C_CA <> '1')"));
    bindCheque(row, c.company, c.bank, c.number);
    if (row.execute() != 1) throw ledger::PostingRefused(texts::chequeNaoExiste);
}

}  // namespace

QString nextChequeNumber(const QString& number) {
    bool ok = false;
    const qlonglong n = number.trimmed().toLongLong(&ok);
    if (!ok) return QString();
    return Zeros_Esquerda(QString::number(n + 1), 6);
}

ChequeBook::ChequeBook(db::Connection& connection) : connection_(connection) {}

std::optional<Cheque> ChequeBook::load(const QString& company, const QString& bank, const QString& number) const {
    db::Query q(connection_);
    q.add(QStringLiteral("SELECT C_VA, C_FA, C_DE, C_FO, C_ND, C_CA, C_DS FROM VKDCHEQU WHERE ") + kChequeKey);
    bindCheque(q, company, bank, number);
    q.open();
    if (q.eof()) return std::nullopt;
    Cheque c;
    c.company = company;
    c.bank = bank;
    c.number = number;
    c.value = q.fieldByName(QStringLiteral("C_VA")).asMoney();
    c.payee = q.fieldByName(QStringLiteral("C_FA")).asString();
    c.issued = q.fieldByName(QStringLiteral("C_DE")).asDate();
    c.supplierText = q.fieldByName(QStringLiteral("C_FO")).asString();
    c.documentText = q.fieldByName(QStringLiteral("C_ND")).asString();
    c.cancelled = q.fieldByName(QStringLiteral("C_CA")).asString();
    c.description = q.fieldByName(QStringLiteral("C_DS")).asString();
    return c;
}

std::vector<ChequeInstalment> ChequeBook::instalments(const QString& company, const QString& bank,
                                                      const QString& number) const {
    db::Query q(connection_);
    q.add(kSelect);
    q.add(QStringLiteral("WHERE D.D_EMP = :EMP AND D.D_BAN = :BAN AND D.D_CHE = :CHE"));
    q.add(QStringLiteral("AND (D.D_BORDERO IS NULL OR D.D_BORDERO <> 'S')"));
    q.add(QStringLiteral("ORDER BY D.D_EMP, D.D_FOR, D.D_DOC, D.D_PAR"));
    q.bind(QStringLiteral("EMP"), company).bind(QStringLiteral("BAN"), bank).bind(QStringLiteral("CHE"), number);
    q.open();
    std::vector<ChequeInstalment> rows;
    for (; !q.eof(); q.next()) rows.push_back(read(q));
    return rows;
}

std::optional<ChequeInstalment> ChequeBook::instalment(const ledger::DocumentKey& key) const {
    db::Query q(connection_);
    q.add(kSelect);
    q.add(QStringLiteral("WHERE D.D_EMP = :EMP AND D.D_FOR = :FOR AND D.D_DOC = :DOC AND D.D_PAR = :PAR"));
    bindKey(q, key);
    q.open();
    if (q.eof()) return std::nullopt;
    return read(q);
}

Refusal ChequeBook::refusalOf(const std::optional<ChequeInstalment>& i) {
    if (!i) return Refusal::NotFound;
    if (i->status == QLatin1String("1")) return Refusal::Paid;
    if (i->inBordereau) return Refusal::Bordereau;
    if (!i->cheque.trimmed().isEmpty()) return Refusal::OtherCheque;
    return Refusal::None;
}

void ChequeBook::issue(const Cheque& c, const std::vector<ChequeInstalment>& given, bool settles) {
    std::vector<ChequeInstalment> rows = given;
    std::sort(rows.begin(), rows.end(), [](const ChequeInstalment& a, const ChequeInstalment& b) {
        return std::tie(a.key.company, a.key.supplier, a.key.document, a.key.instalment) <
               std::tie(b.key.company, b.key.supplier, b.key.document, b.key.instalment);
    });
    ledger::PostingService posting(ledger::PostingOptions::cheque(), connection_);
    ledger::inPostingTransaction(connection_, [&](const db::Transaction&) {
        if (settles) posting.checkDate(c.issued);
        const db::Dialect& d = connection_.dialect();
        for (const ChequeInstalment& i : rows) {
            db::Query q(connection_);
            q.add(QStringLiteral("UPDATE VKDDOCUM SET D_CHE = :CHE, D_BAN = :BAN"));
            if (settles) q.add(QStringLiteral(", D_PAG = :PAG, D_STA = '1'"));
            q.add(QStringLiteral("WHERE ") + kDocKey + QStringLiteral(" AND D_STA = '0' AND ") + d.isBlank(QStringLiteral("D_CHE")));
            q.add(QStringLiteral("AND (D_BORDERO IS NULL OR D_BORDERO <> 'S')"));
            q.bind(QStringLiteral("CHE"), c.number).bind(QStringLiteral("BAN"), c.bank);
            if (settles) q.bind(QStringLiteral("PAG"), c.issued);
            bindKey(q, i.key);
            if (q.execute() != 1) {
                const auto now = instalment(i.key);
                throw ledger::PostingRefused(refusalText(refusalOf(now), now));
            }
        }
        db::Query ins(connection_);
        ins.add(QStringLiteral("INSERT INTO VKDCHEQU (C_EM, C_BA, C_NU, C_VA, C_FA, C_DE, C_FO, C_ND, C_BR, C_CA, C_CO, C_CD, C_DS)"));
        ins.add(QStringLiteral("VALUES (:EM, :BA, :NU, :VA, :FA, :DE, :FO, :ND, '  ', 'N', 'N', 'N', :DS)"));
        bindCheque(ins, c.company, c.bank, c.number);
        ins.bind(QStringLiteral("VA"), c.value)
            .bind(QStringLiteral("FA"), c.payee)
            .bind(QStringLiteral("DE"), c.issued)
            .bind(QStringLiteral("FO"), c.supplierText)
            .bind(QStringLiteral("ND"), c.documentText)
            .bind(QStringLiteral("DS"), c.description);
        ins.execute();
        if (!settles) return;
        Money written;
        for (const ChequeInstalment& i : rows) {
            const ledger::Movement m = movementOf(c, i);
            db::Query exists(connection_);
            exists.add(QStringLiteral("SELECT M_VAL FROM VKDCAIXA WHERE M_EMP = :EMP AND M_DAT = :DAT AND M_BAN = :BAN"));
            exists.add(QStringLiteral("AND M_CON = :CON AND M_DOC = :DOC AND M_PAR = :PAR"));
            exists.bind(QStringLiteral("EMP"), m.company)
                .bind(QStringLiteral("DAT"), m.date)
                .bind(QStringLiteral("BAN"), m.bank)
                .bind(QStringLiteral("CON"), m.account)
                .bind(QStringLiteral("DOC"), m.document)
                .bind(QStringLiteral("PAR"), m.instalment);
            exists.open();
            if (!exists.eof()) continue;
            posting.insertMovementRow(m);
            written += m.amount;
        }
        if (!written.isZero()) posting.Atualiza_Saldo_Dia(c.bank, c.issued, ledger::ColumnFamily::SAQ, written);
    });
}

void ChequeBook::cancel(const Cheque& c, bool deletes) {
    ledger::PostingService posting(ledger::PostingOptions::cheque(), connection_);
    ledger::inPostingTransaction(connection_, [&](const db::Transaction&) {
        const std::vector<ChequeInstalment> rows = instalments(c.company, c.bank, c.number);
        std::vector<ChequeInstalment> paid;
        for (const ChequeInstalment& i : rows)
            if (i.status == QLatin1String("1")) paid.push_back(i);
        if (!paid.empty()) posting.checkDate(c.issued);
        for (const ChequeInstalment& i : paid) {
            db::Query q(connection_);
            q.add(QStringLiteral("UPDATE VKDDOCUM SET D_CHE = ' ', D_PAG = NULL, D_STA = '0'"));
            q.add(QStringLiteral("WHERE ") + kDocKey + QStringLiteral(" AND D_BAN = :BAN AND D_CHE = :CHE AND D_STA = '1'"));
            q.bind(QStringLiteral("BAN"), c.bank).bind(QStringLiteral("CHE"), c.number);
            bindKey(q, i.key);
            q.execute();
        }
        endChequeRow(connection_, c, deletes);
        for (const ChequeInstalment& i : paid) {
            const ledger::Movement m = movementOf(c, i);
            db::Query q(connection_);
            q.add(QStringLiteral("SELECT M_VAL FROM VKDCAIXA WHERE M_EMP = :EMP AND M_DAT = :DAT AND M_BAN = :BAN"));
            q.add(QStringLiteral("AND M_CON = :CON AND M_DOC = :DOC AND M_PAR = :PAR AND M_CHE = :CHE"));
            q.bind(QStringLiteral("EMP"), m.company)
                .bind(QStringLiteral("DAT"), m.date)
                .bind(QStringLiteral("BAN"), m.bank)
                .bind(QStringLiteral("CON"), m.account)
                .bind(QStringLiteral("DOC"), m.document)
                .bind(QStringLiteral("PAR"), m.instalment)
                .bind(QStringLiteral("CHE"), c.number);
            q.open();
            if (q.eof()) continue;
            posting.Estorna_Movimento_Bancario(m.key(), q.fieldByName(QStringLiteral("M_VAL")).asMoney(),
                                               ledger::ColumnFamily::SAQ);
        }
    });
}

void ChequeBook::markCancelled(const Cheque& c) {
    ledger::inPostingTransaction(connection_, [&](const db::Transaction&) { endChequeRow(connection_, c, false); });
}

}  // namespace vkd::treasury
