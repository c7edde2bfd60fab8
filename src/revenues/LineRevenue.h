#pragma once

#include "platform/core/Money.h"

#include <QDate>
#include <QString>
#include <vector>

namespace vkd::db {
class Connection;
}

namespace vkd::revenues {

// One bus line's revenue over a range of days, from the lines module.
struct LineRevenue {
    QString line;       // L_COD
    QString account;    // L_OFI, trimmed
    QString authority;  // L_ORG
    Money cash;         // kind 0 minus kind 1, minus the line's controls where they are deducted
    Money voucher;      // kind 2
};

struct LineRevenueQuery {
    QString company;  // the lines', revenue's and controls' company
    QDate first;
    QDate last;       // a range whose first day is after its last holds no revenue
    // The per-line controls (CONTROLE) are deducted, and read at all, only
    // where this is set; a failure to read them is the caller's error.
    bool deductsControls = false;
    // Only the lines whose first section (L_SE1) is a section of RECSECAO.
    bool sectionedOnly = false;
};

// The company's lines with L_LIS 0, in the order of their accounts (L_OFI,
// then the line's code), each with its revenue over the range. Three grouped
// statements whatever the number of lines and days.
std::vector<LineRevenue> lineRevenues(db::Connection& connection, const LineRevenueQuery& query);

// Whether a company of this name deducts the per-line controls.
bool deductsControls(const QString& companyName);

// An intermunicipal line: its authority begins with "Estado (".
bool isIntermunicipal(const LineRevenue& line);

}  // namespace vkd::revenues
