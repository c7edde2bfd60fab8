#pragma once

#include "platform/core/Money.h"
#include "platform/report/Value.h"

#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace vkd::db {
class Query;
}

namespace vkd::reports {

// The situation combo of the document reports, by its items.
enum class DocumentSituation { Open = 0, Paid = 1, Both = 2 };

// What a document report lists: the instalments of the current company whose
// supplier and type are registered, with the choices of its dialog. Empty
// edits add nothing.
struct DocumentFilter {
    QString dateColumn = QStringLiteral("D_VEN");  // the order's date column
    QString dateFrom, dateTo;                        // "dd/mm/yyyy" or the empty mask
    QString supplierFrom, supplierTo;
    QString bankFrom, bankTo;
    QString accountFrom, accountTo;
    QString typeFrom, typeTo;
    DocumentSituation situation = DocumentSituation::Both;
    QString user;                     // D_USU; empty: every user
    bool withoutSubstituted = false;  // leave out instalments with a D_SUB
    QStringList sort;                 // columns of VKDDOCUM
};

// The companies whose graphic document reports leave substituted instalments
// out: a name holding "QUENDARA" or "SOLPENT".
bool leavesOutSubstituted(const QString& companyName);

// Opens the selection: every VKDDOCUM column with F_NO and F_CG of the
// supplier, H_DE of the type, and C_DE of the account (chart "001") and B_DE
// of the bank (registry company), these two empty when not registered.
// With `columns`, only those (of the same tables), for a listing that reads
// a few: the same instalments in the same order.
void openDocuments(vkd::db::Query& query, const DocumentFilter& filter, const QStringList& columns = {});

// The selection as report rows: amounts as Money, dates as dates, and the
// columns NET (the instalment's net value) and FORNEC (supplierLabel).
// `omitted`: columns read for those two alone, left out of the rows.
std::vector<vkd::report::Row> documentRows(vkd::db::Query& query, const QStringList& omitted = {});
// The same rows one at a time, for a report that reads each once: a year of
// instalments is not held a second time beside the query's cells.
vkd::report::RowSource documentSource(std::shared_ptr<vkd::db::Query> query, const QStringList& omitted = {});

// A date column of a document row as the reports print it, "dd/mm/yyyy";
// empty for NULL.
QString documentDate(const vkd::report::Row& row, const QString& column);
// A row's group key as the text paths compare it: dates as documentDate,
// anything else as its text.
QString groupKeyText(const vkd::report::Row& row, const QString& column);

// The amounts of an open selection's current row.
struct DocumentAmounts {
    Money value, additions, discounts, advances;  // D_VAL, D_JUR, D_DSC, D_MUL; NULL as 0
    Money net() const;
};

// The columns of an open selection that its amounts and its name column
// come from, found once for all its rows.
class DocumentColumns {
public:
    explicit DocumentColumns(const vkd::db::Query& query);
    DocumentAmounts amounts(const vkd::db::Query& query) const;
    // The name column of the reports for the current row (supplierLabel).
    QString label(const vkd::db::Query& query) const;

private:
    int value_, additions_, discounts_, advances_;
    int supplier_, name_, description_;
};

// One instalment that another document substitutes.
struct SubstitutedInstalment {
    QString document;  // D_DOC
    int instalment = 0;  // D_PAR
    Money value;       // D_VAL
};

// The substituted instalments of the current company, read once, by
// supplier and substituting document (both trimmed), each list by D_DOC and
// D_PAR.
class SubstitutedInstalments {
public:
    void read(const QString& company);
    const std::vector<SubstitutedInstalment>& of(const QString& supplier, const QString& document) const;

private:
    std::map<std::pair<QString, QString>, std::vector<SubstitutedInstalment>> byDocument_;
};

}  // namespace vkd::reports
