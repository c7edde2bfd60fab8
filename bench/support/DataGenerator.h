#pragma once

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace vkd::db {
class Connection;
}

namespace vkd::bench {

// How much to generate. The default is a year of a mid-sized group.
struct GeneratorOptions {
    int companies = 3;
    int banksPerCompany = 6;  // bank 001 of each company is its cash
    int accounts = 60;        // the chart of company "001", a fifth of it revenue
    int suppliers = 1000;
    int documents = 20000;    // VKDDOCUM rows: instalments
    int movements = 100000;   // VKDCAIXA rows, settlements of paid instalments included
    int year = 2024;
    uint64_t seed = 0x564B44;

    // A few rows of each kind, for the smoke runs.
    static GeneratorOptions tiny();
};

// What was written, for the benchmarks that run on it.
struct GeneratedData {
    int year = 0;
    QStringList companies;        // "001", "002", ...
    QStringList banks;            // the same codes in every company; banks[0] is the cash
    QStringList revenueAccounts;  // C_TIPO "1" and "2"
    QStringList expenseAccounts;  // C_TIPO "3"
    QStringList suppliers;        // "A-0001", ...
    QStringList supplierCnpjs;    // valid CNPJs, masked
    QMap<QString, qint64> rows;   // rows written per table
    QStringList skipped;          // tables not registered in this build
};

// Writes a consistent year of data into the (empty) registered tables of
// `connection`, in one transaction: companies with their parameters, banks,
// accounts, suppliers, open months, payable instalments, movements (the
// settlements of the paid instalments among them), transfers and the
// month-balance rows of each company as its postings write them (the
// movements and transfers of that company alone, M_EMP / T_EMP, so a
// recalculation changes nothing), each month opening with the previous
// one's closing balance. The same options give the same rows. Tables of
// subsystems not built yet are skipped and named in `skipped`.
GeneratedData generate(db::Connection& connection, const GeneratorOptions& options = {});

}  // namespace vkd::bench
