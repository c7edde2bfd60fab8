#include "reports/DocumentSelection.h"

#include "ledger/DocumentRow.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Identifier.h"
#include "platform/db/Query.h"
#include "reports/RangeFilter.h"
#include "shell/Generic.h"

namespace vkd::reports {

namespace {

const QStringList kFilterColumns{QStringLiteral("D_VEN"), QStringLiteral("D_DIG"), QStringLiteral("D_EMI"),
                                 QStringLiteral("D_PAG"), QStringLiteral("D_FOR"), QStringLiteral("D_BAN"),
                                 QStringLiteral("D_CON"), QStringLiteral("D_HIS")};
const QStringList kSortColumns{QStringLiteral("D_EMP"), QStringLiteral("D_FOR"), QStringLiteral("D_DOC"),
                               QStringLiteral("D_DIG"), QStringLiteral("D_EMI"), QStringLiteral("D_VEN"),
                               QStringLiteral("D_PAG"), QStringLiteral("D_CON"), QStringLiteral("D_BAN"),
                               QStringLiteral("D_PAR")};
const QStringList kMoney{QStringLiteral("D_VAL"), QStringLiteral("D_JUR"), QStringLiteral("D_DSC"),
                         QStringLiteral("D_MUL")};
const QStringList kDates{QStringLiteral("D_EMI"), QStringLiteral("D_DIG"), QStringLiteral("D_VEN"),
                         QStringLiteral("D_PAG"), QStringLiteral("D_MUL3")};

}  // namespace

bool leavesOutSubstituted(const QString& companyName) {
    return companyName.contains(QLatin1String("QUENDARA")) || companyName.contains(QLatin1String("SOLPENT"));
}

void openDocuments(vkd::db::Query& q, const DocumentFilter& f) {
    RangeFilter ranges(kFilterColumns);
    ranges.dateRange(f.dateColumn, f.dateFrom, f.dateTo)
        .supplierRange(QStringLiteral("D_FOR"), f.supplierFrom, f.supplierTo)
        .codeRange(QStringLiteral("D_BAN"), f.bankFrom, f.bankTo)
        .codeRange(QStringLiteral("D_CON"), f.accountFrom, f.accountTo)
        .codeRange(QStringLiteral("D_HIS"), f.typeFrom, f.typeTo);
    const vkd::db::IdentifierWhitelist sortable(kSortColumns);
    QStringList sort;
    for (const QString& column : f.sort) sort << sortable.require(column);

    q.clear();
    // The account's and the bank's descriptions come with the rows, so a
    // group caption needs no statement of its own.
    q.add(QStringLiteral("SELECT VKDDOCUM.*, F_NO, F_CG, H_DE, C_DE, B_DE FROM VKDDOCUM"));
    q.add(QStringLiteral("JOIN ESTFORNE ON F_CO = D_FOR"));
    q.add(QStringLiteral("JOIN VKDHISTO ON H_CO = D_HIS"));
    q.add(QStringLiteral("LEFT JOIN VKDCONTA ON C_EM = :CHART AND C_CO = D_CON"));
    q.add(QStringLiteral("LEFT JOIN VKDBANCO ON B_EM = :REGISTRY AND B_CO = D_BAN"));
    q.add(QStringLiteral("WHERE D_EMP = :EMP") + ranges.conditions());
    q.bind(QStringLiteral("CHART"), QStringLiteral("001"));
    q.bind(QStringLiteral("REGISTRY"), empresa_cadastros.str());
    q.bind(QStringLiteral("EMP"), empresa_atual.str());
    ranges.bindTo(q);
    if (f.situation == DocumentSituation::Open) q.add(QStringLiteral("AND D_PAG IS NULL"));
    if (f.situation == DocumentSituation::Paid) q.add(QStringLiteral("AND D_PAG IS NOT NULL"));
    if (f.withoutSubstituted)
        q.add(QStringLiteral("AND ") + q.connection().dialect().isBlank(QStringLiteral("D_SUB")));
    if (!f.user.trimmed().isEmpty()) {
        q.add(QStringLiteral("AND D_USU = :USU"));
        q.bind(QStringLiteral("USU"), f.user.trimmed());
    }
    if (!sort.isEmpty()) q.add(QStringLiteral("ORDER BY ") + sort.join(QStringLiteral(", ")));
    q.open();
}

std::vector<vkd::report::Row> documentRows(vkd::db::Query& q) {
    const QStringList names = q.fieldNames();
    std::vector<vkd::report::Row> rows;
    for (; !q.eof(); q.next()) {
        vkd::report::Row row;
        for (const QString& name : names) {
            const vkd::db::Field field = q.fieldByName(name);
            if (kMoney.contains(name, Qt::CaseInsensitive))
                row.insert(name, vkd::report::moneyValue(field.asMoney()));
            else if (kDates.contains(name, Qt::CaseInsensitive))
                row.insert(name, field.isNull() ? QVariant() : QVariant(field.asDate()));
            else
                row.insert(name, field.asString());
        }
        row.insert(QStringLiteral("NET"), vkd::report::moneyValue(documentAmounts(q).net()));
        row.insert(QStringLiteral("FORNEC"), documentLabel(q));
        rows.push_back(std::move(row));
    }
    return rows;
}

QString documentDate(const vkd::report::Row& row, const QString& column) {
    const QDate d = row.value(column).toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString groupKeyText(const vkd::report::Row& row, const QString& column) {
    const QVariant v = row.value(column);
    return v.typeId() == QMetaType::QDate ? documentDate(row, column) : v.toString();
}

Money DocumentAmounts::net() const { return vkd::ledger::netValue(value, additions, discounts, advances); }

DocumentAmounts documentAmounts(vkd::db::Query& q) {
    return {q.fieldByName(QStringLiteral("D_VAL")).asMoney(), q.fieldByName(QStringLiteral("D_JUR")).asMoney(),
            q.fieldByName(QStringLiteral("D_DSC")).asMoney(), q.fieldByName(QStringLiteral("D_MUL")).asMoney()};
}

QString documentLabel(vkd::db::Query& q) {
    return vkd::ledger::supplierLabel(q.fieldByName(QStringLiteral("D_FOR")).asString(),
                                      q.fieldByName(QStringLiteral("F_NO")).asString(),
                                      q.fieldByName(QStringLiteral("D_DES")).asString());
}

void SubstitutedInstalments::read(const QString& company) {
    byDocument_.clear();
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT D_FOR, D_SUB, D_DOC, D_PAR, D_VAL FROM VKDDOCUM WHERE D_EMP = :EMP AND ") +
          q.connection().dialect().isNotBlank(QStringLiteral("D_SUB")));
    q.add(QStringLiteral("ORDER BY D_DOC, D_PAR"));
    q.bind(QStringLiteral("EMP"), company);
    q.open();
    for (; !q.eof(); q.next())
        byDocument_[{q.fieldByName(QStringLiteral("D_FOR")).asString().trimmed(),
                     q.fieldByName(QStringLiteral("D_SUB")).asString().trimmed()}]
            .push_back({q.fieldByName(QStringLiteral("D_DOC")).asString().trimmed(),
                        q.fieldByName(QStringLiteral("D_PAR")).asInt(),
                        q.fieldByName(QStringLiteral("D_VAL")).asMoney()});
}

const std::vector<SubstitutedInstalment>& SubstitutedInstalments::of(const QString& supplier,
                                                                     const QString& document) const {
    static const std::vector<SubstitutedInstalment> none;
    const auto it = byDocument_.find({supplier.trimmed(), document.trimmed()});
    return it == byDocument_.end() ? none : it->second;
}

}  // namespace vkd::reports
