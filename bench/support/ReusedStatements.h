#pragma once

#include "platform/db/Value.h"

#include <QMap>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace vkd::db {
class Connection;
}

namespace vkd::bench {

// The program's own driver path (Qt's driver, the dialect's placeholders and
// value forms) with each statement prepared once and reused, where Query
// prepares, executes and frees it on every run. Measured beside the program
// to tell the cost of preparing per statement from the rest.
class ReusedStatements {
public:
    explicit ReusedStatements(db::Connection& connection);
    ~ReusedStatements();

    // A statement with named parameters (:NAME); returns its index.
    int prepare(const QString& sql);
    // Binds by name, runs, and reads a SELECT's rows to the end as Query does.
    void run(int statement, const QMap<QString, db::Value>& values);

private:
    struct Prepared {
        QString sql;  // the text with named parameters
        QStringList names;
        std::unique_ptr<QSqlQuery> query;  // prepared at the first run
    };

    db::Connection& connection_;
    std::vector<Prepared> prepared_;
};

}  // namespace vkd::bench
