/*
 * Builds and runs the SQL of the document reports from a dialog's choices, then turns the result
 * into report rows, either all at once or one per call. openDocuments must run first; the row
 * makers look the column positions up in the open query and then walk it from its current row to
 * the end, moving its cursor. Each row gains a net value and a supplier label computed from the
 * selection's columns. Substituted instalments are read by a separate statement into a map that
 * lookups then use without the database.
 */
#include "reports/DocumentSelection.h"

#include "ledger/DocumentRow.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Identifier.h"
#include "platform/db/Query.h"
#include "reports/QueryRows.h"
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
// What a listing may read instead of every column.
const QStringList kReadColumns{
    QStringLiteral("D_EMP"), QStringLiteral("D_FOR"), QStringLiteral("D_DOC"), QStringLiteral("D_HIS"),
    QStringLiteral("D_EMI"), QStringLiteral("D_DIG"), QStringLiteral("D_VEN"), QStringLiteral("D_VAL"),
    QStringLiteral("D_CON"), QStringLiteral("D_CHE"), QStringLiteral("D_SUB"), QStringLiteral("D_BAN"),
    QStringLiteral("D_DES"), QStringLiteral("D_STA"), QStringLiteral("D_JUR"), QStringLiteral("D_DSC"),
    QStringLiteral("D_PAG"), QStringLiteral("D_MUL"), QStringLiteral("D_PAR"), QStringLiteral("D_IND"),
    QStringLiteral("D_USU"), QStringLiteral("F_NO"),  QStringLiteral("F_CG"),  QStringLiteral("H_DE"),
    QStringLiteral("C_DE"),  QStringLiteral("B_DE")};
const QStringList kMoney{QStringLiteral("D_VAL"), QStringLiteral("D_JUR"), QStringLiteral("D_DSC"),
                         QStringLiteral("D_MUL")};
// D_MUL3 is not a column a narrowed selection may name; it comes with VKDDOCUM.* alone.
const QStringList kDates{QStringLiteral("D_EMI"), QStringLiteral("D_DIG"), QStringLiteral("D_VEN"),
                         QStringLiteral("D_PAG"), QStringLiteral("D_MUL3")};

}  // namespace

bool leavesOutSubstituted(const QString& companyName) {
    return companyName.contains(QLatin1String("QUENDARA")) || companyName.contains(QLatin1String("SOLPENT"));
}

void openDocuments(vkd::db::Query& q, const DocumentFilter& f, const QStringList& columns) {
    RangeFilter ranges(kFilterColumns);
    ranges.dateRange(f.dateColumn, f.dateFrom, f.dateTo)
        .supplierRange(QStringLiteral("D_FOR"), f.supplierFrom, f.supplierTo)
        .codeRange(QStringLiteral("D_BAN"), f.bankFrom, f.bankTo)
        .codeRange(QStringLiteral("D_CON"), f.accountFrom, f.accountTo)
        .codeRange(QStringLiteral("D_HIS"), f.typeFrom, f.typeTo);
    // Column names become SQL text and cannot be bound like values, so each passes a whitelist
    // first, here and for the columns to read below.
    const vkd::db::IdentifierWhitelist sortable(kSortColumns);
    QStringList sort;
    for (const QString& column : f.sort) sort << sortable.require(column);

    const vkd::db::IdentifierWhitelist readable(kReadColumns);
    // Left empty when the caller names no columns, which below means all of them and both optional
    // joins.
    QStringList read;
    for (const QString& column : columns) read << readable.require(column);
    // Both joins are on the keys of their tables: without them the rows stay
    // the same.
    const bool account = read.isEmpty() || read.contains(QStringLiteral("C_DE"), Qt::CaseInsensitive);
    const bool bank = read.isEmpty() || read.contains(QStringLiteral("B_DE"), Qt::CaseInsensitive);

    q.clear();
    // The account's and the bank's descriptions come with the rows, so a
    // group caption needs no statement of its own.
    q.add(QStringLiteral("SELECT ") +
          (read.isEmpty() ? QStringLiteral("VKDDOCUM.*, F_NO, F_CG, H_DE, C_DE, B_DE") : read.join(QStringLiteral(", "))) +
          QStringLiteral(" FROM VKDDOCUM"));
    // These two are inner joins and stay even when none of their columns is read: they drop
    // instalments whose supplier or type is not registered, so leaving one out could change the
    // rows.
    q.add(QStringLiteral("JOIN ESTFORNE ON F_CO = D_FOR"));
    q.add(QStringLiteral("JOIN VKDHISTO ON H_CO = D_HIS"));
    if (account) {
        q.add(QStringLiteral("LEFT JOIN VKDCONTA ON C_EM = :CHART AND C_CO = D_CON"));
        q.bind(QStringLiteral("CHART"), QStringLiteral("001"));
    }
    if (bank) {
        q.add(QStringLiteral("LEFT JOIN VKDBANCO ON B_EM = :REGISTRY AND B_CO = D_BAN"));
        q.bind(QStringLiteral("REGISTRY"), empresa_cadastros.str());
    }
    q.add(QStringLiteral("WHERE D_EMP = :EMP") + ranges.conditions());
    q.bind(QStringLiteral("EMP"), empresa_atual.str());
    // The conditions added above hold parameters of `ranges`, so the same object has to bind them
    // before the query opens.
    ranges.bindTo(q);
    // Both adds neither condition; an instalment counts as paid once D_PAG is filled.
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

namespace {

// A document row with its NET and FORNEC, the selection's columns found once.
class DocumentRowMaker {
public:
    // Takes the positions from `q`, so row() expects that same open selection.
    DocumentRowMaker(const vkd::db::Query& q, const QStringList& omitted)
        : layout_(q, kMoney, kDates, {QStringLiteral("NET"), QStringLiteral("FORNEC")}, omitted), columns_(q) {}

    // The values stand in the order the constructor names them, NET then FORNEC.
    vkd::report::Row row(const vkd::db::Query& q) const {
        return layout_.row(q, {vkd::report::moneyValue(columns_.amounts(q).net()), columns_.label(q)});
    }

private:
    RowLayout layout_;
    DocumentColumns columns_;
};

}  // namespace

std::vector<vkd::report::Row> documentRows(vkd::db::Query& q, const QStringList& omitted) {
    const DocumentRowMaker maker(q, omitted);
    std::vector<vkd::report::Row> rows;
    rows.reserve(size_t(q.rowCount()));
    for (; !q.eof(); q.next()) rows.push_back(maker.row(q));
    return rows;
}

// The lambda shares ownership of the query, which therefore lives as long as the source. Copies of
// the source share one cursor: a row taken from one is skipped by the other.
vkd::report::RowSource documentSource(std::shared_ptr<vkd::db::Query> q, const QStringList& omitted) {
    return [q, maker = DocumentRowMaker(*q, omitted)]() -> std::optional<vkd::report::Row> {
        if (q->eof()) return std::nullopt;
        // Made before next(), which moves the cells on to the following row.
        vkd::report::Row row = maker.row(*q);
        q->next();
        return row;
    };
}

QString documentDate(const vkd::report::Row& row, const QString& column) {
    const QDate d = row.value(column).toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Dates need the detour: a plain QVariant conversion writes them year first, as yyyy-MM-dd, where
// documentDate gives dd/MM/yyyy.
QString groupKeyText(const vkd::report::Row& row, const QString& column) {
    const QVariant v = row.value(column);
    return v.typeId() == QMetaType::QDate ? documentDate(row, column) : v.toString();
}

Money DocumentAmounts::net() const { return vkd::ledger::netValue(value, additions, discounts, advances); }

// Needs all seven columns in the selection; a caller that narrows openDocuments has to list them
// too and can keep the unwanted ones out of the rows through `omitted`.
DocumentColumns::DocumentColumns(const vkd::db::Query& q)
    : value_(columnPosition(q, QStringLiteral("D_VAL"))),
      additions_(columnPosition(q, QStringLiteral("D_JUR"))),
      discounts_(columnPosition(q, QStringLiteral("D_DSC"))),
      advances_(columnPosition(q, QStringLiteral("D_MUL"))),
      supplier_(columnPosition(q, QStringLiteral("D_FOR"))),
      name_(columnPosition(q, QStringLiteral("F_NO"))),
      description_(columnPosition(q, QStringLiteral("D_DES"))) {}

DocumentAmounts DocumentColumns::amounts(const vkd::db::Query& q) const {
    // Follows the member order of DocumentAmounts; four fields of one type would let a swap
    // compile unnoticed.
    return {q.cell(value_).asMoney(), q.cell(additions_).asMoney(), q.cell(discounts_).asMoney(),
            q.cell(advances_).asMoney()};
}

QString DocumentColumns::label(const vkd::db::Query& q) const {
    return vkd::ledger::supplierLabel(q.cell(supplier_).asString(), q.cell(name_).asString(),
                                      q.cell(description_).asString());
}

// Clears the earlier lists first, so references that of() gave to them end here.
void SubstitutedInstalments::read(const QString& company) {
    byDocument_.clear();
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT D_FOR, D_SUB, D_DOC, D_PAR, D_VAL FROM VKDDOCUM WHERE D_EMP = :EMP AND ") +
          q.connection().dialect().isNotBlank(QStringLiteral("D_SUB")));
    q.add(QStringLiteral("ORDER BY D_DOC, D_PAR"));
    q.bind(QStringLiteral("EMP"), company);
    q.open();
    // Rows arrive by D_DOC and D_PAR, and appending keeps that order within each list. A supplier
    // X with documents A and B both substituted by N gets one list under (X, N): A's instalments,
    // then B's.
    for (; !q.eof(); q.next())
        byDocument_[{q.fieldByName(QStringLiteral("D_FOR")).asString().trimmed(),
                     q.fieldByName(QStringLiteral("D_SUB")).asString().trimmed()}]
            .push_back({q.fieldByName(QStringLiteral("D_DOC")).asString().trimmed(),
                        q.fieldByName(QStringLiteral("D_PAR")).asInt(),
                        q.fieldByName(QStringLiteral("D_VAL")).asMoney()});
}

// Trims its arguments as read() trimmed the keys; padding on one side alone would miss the list.
const std::vector<SubstitutedInstalment>& SubstitutedInstalments::of(const QString& supplier,
                                                                     const QString& document) const {
    // Static, because a reference to it is returned.
    static const std::vector<SubstitutedInstalment> none;
    const auto it = byDocument_.find({supplier.trimmed(), document.trimmed()});
    return it == byDocument_.end() ? none : it->second;
}

}  // namespace vkd::reports
