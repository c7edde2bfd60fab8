#pragma once

#include "platform/report/Value.h"

#include <QDate>
#include <QString>
#include <vector>

namespace vkd::db {
class Connection;
}

namespace vkd::revenues {

// The company's summary rows of the days from `first` to `last`, by day and
// line, as report rows: amounts as Money, the day as a date, ticket numbers
// as integers.
std::vector<report::Row> summaryRows(db::Connection& connection, const QString& company, const QDate& first,
                                     const QDate& last);

// What the register book and its terms print of the company.
struct CompanyData {
    QString name, address, registration, registeredOn, cnpj, city;
    QString accountant, accountantCrc, responsible, responsibleCpf;
};
// The company's row (empty values when there is none).
CompanyData companyData(db::Connection& connection, const QString& company);
// The registry number the book prints: empty for a company without its
// parameter row.
QString bookCnpj(db::Connection& connection, const QString& company);

}  // namespace vkd::revenues
