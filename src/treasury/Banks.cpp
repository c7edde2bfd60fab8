/*
 * Looks up banks in VKDBANCO and decides whether the current company may use one. Lookups go by
 * empresa_cadastros, while exclusivity is checked against empresa_atual. The refusal functions
 * return the message to show, and an empty string means permission.
 */
#include "treasury/Banks.h"

#include "platform/db/Query.h"
#include "shell/Generic.h"
#include "treasury/TreasuryTexts.h"

namespace vkd::treasury {

std::optional<BankRow> findBank(const QString& code) {
    db::Query q;
    q.add(QStringLiteral("SELECT B_DE, B_CTB2 FROM VKDBANCO WHERE B_CO = :COD"));
    // Only the first row is read. With rows for companies 01 and 05, registry company 05 gets its
    // own, while 09 gets that of 01.
    q.add(QStringLiteral("ORDER BY CASE WHEN B_EM = :EMP THEN 0 ELSE 1 END, B_EM"));
    q.bind(QStringLiteral("COD"), code).bind(QStringLiteral("EMP"), empresa_cadastros.str());
    q.open();
    if (q.eof()) return std::nullopt;
    return BankRow{q.fieldByName(QStringLiteral("B_DE")).asString(), q.fieldByName(QStringLiteral("B_CTB2")).asString()};
}

QString exclusiveRefusal(const QString& owner) {
    const QString company = owner.trimmed();
    if (company.isEmpty() || company == empresa_atual.str()) return QString();
    return texts::bancoExclusivo(company);
}

QString transferExclusiveRefusal(const BankRow& bank) {
    const QString name = nome_empresa.str();
    // The match is case-sensitive.
    if (name.contains(QLatin1String("QUENDARA")) || name.contains(QLatin1String("SOLPENT"))) return QString();
    return exclusiveRefusal(bank.exclusiveTo);
}

QString bankCell(const QString& code) {
    db::Query q;
    // Unlike findBank, this does not fall back to another company's row.
    q.add(QStringLiteral("SELECT B_CO, B_DE FROM VKDBANCO WHERE B_EM = :EMP AND B_CO = :COD"));
    q.bind(QStringLiteral("EMP"), empresa_cadastros.str()).bind(QStringLiteral("COD"), code);
    q.open();
    if (q.eof()) return QString();
    return (q.fieldByName(QStringLiteral("B_CO")).asString() + QStringLiteral("  ") +
            q.fieldByName(QStringLiteral("B_DE")).asString())
        .trimmed();
}

}  // namespace vkd::treasury
