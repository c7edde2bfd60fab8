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
    int documents = 20000;    // VKDDOCUM rows a year: instalments
    int movements = 100000;   // VKDCAIXA rows a year, settlements of paid instalments included
    int year = 2024;          // the last year
    int years = 1;            // consecutive years of history, up to `year`
    uint64_t seed = 0x564B44;

    int firstYear() const { return year - years + 1; }

    // A few rows of each kind over two years, for the smoke runs.
    static GeneratorOptions tiny();
};

// What was written, for the benchmarks that run on it.
struct GeneratedData {
    int year = 0;                 // the last year
    int years = 1;
    QStringList companies;        // "001", "002", ...
    QStringList banks;            // the same codes in every company; banks[0] is the cash
    QStringList revenueAccounts;  // C_TIPO "1" and "2"
    QStringList expenseAccounts;  // C_TIPO "3"
    QStringList suppliers;        // "A-0001", ...
    QStringList supplierCnpjs;    // valid CNPJs, masked
    QMap<QString, qint64> rows;   // rows written per table
    QStringList skipped;          // tables not registered in this build
};

// Writes a consistent history into the (empty) registered tables of
// `connection`, in one transaction: companies with their parameters, banks,
// accounts, suppliers; then, year by year, the months (the last year's
// open, those before closed), payable instalments, movements (the
// settlements of the paid instalments among them, an instalment due in the
// next year paid there), transfers and the month-balance rows of each
// company as its postings write them (the movements and transfers of that
// company alone, M_EMP / T_EMP, so a recalculation changes nothing), each
// month opening with the previous one's closing balance, January with the
// December before, as the closing carries it. Each year is a year like the
// others, of the options' size. The same options give the same rows (one
// year: the rows a single year always had). Tables of subsystems not built
// yet are skipped and named in `skipped`.
GeneratedData generate(db::Connection& connection, const GeneratorOptions& options = {});

}  // namespace vkd::bench
