#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace vkd::db {
class Connection;
class Query;
}

namespace vkd::ledger {

// The parameters of the retroactive-entry rule (CTBPARA2 of a company).
struct RetroactiveRule {
    QString acceptsRetroactive;  // G_ALR: "0" limits retroactive entries by the tolerance
    int toleranceDays = 0;       // G_TOL
    QDate competence;            // G_COM: the date of the last posting
};

// Refused only when G_ALR is "0" and G_COM is later than the date plus
// G_TOL days; a missing competence date refuses nothing.
bool refusesAsRetroactive(const RetroactiveRule& rule, const QDate& date);

// Whether the company's parameter row refuses `date`; a company without a
// row refuses nothing. `held`: the competence date the open transaction
// will write, which stands for the stored one.
bool isRetroactiveRefused(db::Connection& connection, const QString& company, const QDate& date,
                          const std::optional<QDate>& held = std::nullopt);
// The same in two halves, for a caller that runs the read with others: the
// company's row selected into `q`, and the answer from `q` opened.
void selectRetroactiveRule(db::Query& q, const QString& company);
bool isRetroactiveRefused(const db::Query& opened, const QDate& date, const std::optional<QDate>& held);

// G_COM := date for the company, also when it is earlier than the stored
// one; a company without a parameter row is left without one. The row is
// written (and locked) only when G_COM differs, so postings of a day that is
// already the competence date do not queue on the company's row. Inside a
// transaction the write may go with the next statement (Query::executeLater).
void writeCompetence(db::Connection& connection, const QString& company, const QDate& date);

}  // namespace vkd::ledger
