#pragma once

#include "platform/core/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace vkd::db {
class Connection;
}

// Stock invoices made payable documents: one VKDDOCUM row per instalment.
namespace vkd::payables::invoice_import {

// One future instalment document (a row of the import grid).
struct Row {
    QString supplier;
    QString name;
    QDate entered;  // D_DIG
    QDate emitted;
    QDate due;      // invalid: NULL
    Money value;
    QString document;
    int instalment = 1;
    QString account;
};

enum class Source { TextFile, Stock };

struct Settings {
    Source source = Source::Stock;
    QString company;
    QString warehouse;
    QString type;  // D_HIS
    QString bank;
    QString user;  // D_USU
};

struct Summary {
    int imported = 0;        // invoices written
    QStringList failures;    // one text per invoice whose documents were not written
};

// Writes the rows inside the transaction open on `connection`, an invoice
// (the consecutive rows of one supplier and number) at a time under its own
// savepoint: an invoice any of whose writes fails leaves nothing and is not
// marked; so does an invoice on an account the user may not type documents
// on (UserAccounts). A stock invoice is claimed first (D_SIT "0" to "1", one row), so
// two users cannot import it twice; a text-file invoice is marked after its
// first instalment. An invoice whose document exists already (any
// instalment of its supplier and number) gets no second one but is marked
// all the same, and listed as not imported. `audit` writes the audit row of
// each document inserted.
Summary importRows(db::Connection& connection, const std::vector<Row>& rows, const Settings& settings,
                   const std::function<void(const QString& statement)>& audit);

}  // namespace vkd::payables::invoice_import
