/*
 * Reads a bank's cheques in two statements instead of one per cheque. The first fills the list and
 * notes each cheque's position by its number; the second fetches the paid instalments of the same
 * run and hands each to its cheque through that index. Both statements carry the same period and
 * cancellation conditions, so they must be changed together. The supplier texts are then made from
 * the instalments already in memory.
 */
#include "reports/ChequeSelection.h"

#include "platform/db/Query.h"
#include "reports/RangeFilter.h"
#include "shell/Generic.h"

#include <QHash>

namespace vkd::reports {

namespace {

// Starts with AND to follow other conditions. The NULL test is needed because C_CA <> '1' is
// unknown for NULL and would drop the cheque.
const QString kNotCancelled = QStringLiteral(" AND (C_CA IS NULL OR C_CA <> '1')");

}  // namespace

QString IssuedCheque::supplierList() const {
    QString out;
    for (const ChequeInstalment& i : instalments) out += i.supplier + QStringLiteral(" / ");
    return out;
}

QString IssuedCheque::firstSupplierName() const {
    for (const ChequeInstalment& i : instalments)
        if (i.registered) return i.name;
    return {};
}

std::vector<IssuedCheque> readIssuedCheques(const QString& bank, const QString& dateFrom, const QString& dateTo) {
    RangeFilter period({QStringLiteral("C_DE")});
    period.dateRange(QStringLiteral("C_DE"), dateFrom, dateTo);
    const QString company = empresa_atual.str();
    const QString code = bank.trimmed();

    vkd::db::Query q;
    q.add(QStringLiteral("SELECT C_DE, C_NU, C_ND, C_FO, C_VA, C_CO, F_NO FROM VKDCHEQU"));
    q.add(QStringLiteral("LEFT JOIN ESTFORNE ON F_CO = C_FO"));
    q.add(QStringLiteral("WHERE C_EM = :EMP AND C_BA = :BAN") + period.conditions() + kNotCancelled);
    q.add(QStringLiteral("ORDER BY C_EM, C_BA, C_DE, C_NU"));
    q.bind(QStringLiteral("EMP"), company).bind(QStringLiteral("BAN"), code);
    period.bindTo(q);
    q.open();

    std::vector<IssuedCheque> cheques;
    // Holds positions, not pointers, since the vector moves its cheques as it grows. When a number
    // occurs twice in the run, the later cheque receives the instalments.
    QHash<QString, size_t> byNumber;
    for (; !q.eof(); q.next()) {
        IssuedCheque c;
        c.date = q.fieldByName(QStringLiteral("C_DE")).asDate();
        c.number = q.fieldByName(QStringLiteral("C_NU")).asString();
        c.document = q.fieldByName(QStringLiteral("C_ND")).asString();
        c.supplier = q.fieldByName(QStringLiteral("C_FO")).asString();
        c.supplierName = q.fieldByName(QStringLiteral("F_NO")).asString();
        c.amount = q.fieldByName(QStringLiteral("C_VA")).asMoney();
        c.reconciled = q.fieldByName(QStringLiteral("C_CO")).asString() == u"S";
        byNumber.insert(c.number, cheques.size());
        cheques.push_back(std::move(c));
    }
    if (cheques.empty()) return cheques;

    vkd::db::Query d;
    d.add(QStringLiteral("SELECT D_CHE, D_FOR, F_CO, F_NO FROM VKDDOCUM LEFT JOIN ESTFORNE ON F_CO = D_FOR"));
    d.add(QStringLiteral("WHERE D_EMP = :EMP AND D_BAN = :BAN AND (D_BORDERO IS NULL OR D_BORDERO <> 'S')"));
    d.add(QStringLiteral("AND D_CHE IN (SELECT C_NU FROM VKDCHEQU WHERE C_EM = :EMP AND C_BA = :BAN") +
          period.conditions() + kNotCancelled + u')');
    d.add(QStringLiteral("ORDER BY D_CHE, D_FOR, D_DOC, D_PAR"));
    d.bind(QStringLiteral("EMP"), company).bind(QStringLiteral("BAN"), code);
    period.bindTo(d);
    d.open();
    for (; !d.eof(); d.next()) {
        const auto at = byNumber.constFind(d.fieldByName(QStringLiteral("D_CHE")).asString());
        // A D_CHE that matches no number exactly as read is passed over.
        if (at == byNumber.constEnd()) continue;
        // F_CO is NULL only where the left join found no supplier, which tells an unregistered one
        // from a registered one without a name.
        cheques[*at].instalments.push_back({d.fieldByName(QStringLiteral("D_FOR")).asString(),
                                            d.fieldByName(QStringLiteral("F_NO")).asString(),
                                            !d.fieldByName(QStringLiteral("F_CO")).isNull()});
    }
    return cheques;
}

}  // namespace vkd::reports
