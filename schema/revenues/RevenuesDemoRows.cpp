/*
 * Fills the revenue tables with demonstration rows: two revenue accounts, then lines of companies
 * 001 and 003 with one day of revenue, deductions and vehicle trips, and a forecast. Each line
 * names its account in L_OFI, and the day's rows name the line by code, so these codes must agree
 * across the lists. The day is the first of the current month by the program's clock, so the rows
 * differ with the month of the run.
 */
#include "schema/DemoRows.h"
#include "schema/revenues/Revenues.h"

#include "platform/core/Clock.h"
#include "platform/core/Money.h"

#include <QDate>

namespace vkd::schema::revenues {

namespace {

// Throws on text that does not parse, so a mistyped demo value stops the fill instead of storing a
// wrong amount.
Money amount(const char* text) { return Money::parseOrThrow(QString::fromLatin1(text)); }

void chartAccounts(db::Connection& c) {
    // Revenue accounts: they move no bank balance (C_SN "1").
    const std::pair<const char*, const char*> accounts[] = {{"0103", "RECEITA DE LINHAS INTERMUNICIPAIS"},
                                                            {"0104", "RECEITA DE LINHAS MUNICIPAIS"}};
    for (const auto& [code, name] : accounts) {
        Row row{{"C_EM", "001"}, {"C_CO", code},      {"C_DE", name},     {"C_PR", Money()},
                {"C_US", "0"},   {"C_RE", "0"},       {"C_SN", "1"},      {"C_CTB1", "3101"},
                {"C_CTB2", "1111"}, {"C_TIPO", "1"},  {"C_INV", "N"}};
        // C_PR, set above, has no number; the loop adds C_PR2 to C_PR12, unpadded, which makes
        // twelve amounts.
        for (int month = 2; month <= 12; ++month) row.push_back({QStringLiteral("C_PR%1").arg(month), Money()});
        row.insert(row.end(), {{"C_VLR1", Money()}, {"C_VLR2", Money()}, {"C_INTEGRA", "0"}, {"C_BALANCO", "1"},
                               {"C_SIN_ANA", "A"}, {"C_AGRUP", "00100"}, {"C_COD2", code}, {"C_SEQ", 3},
                               {"C_RELAT_DESP", "1"}});
        insertRow(c, "VKDCONTA", row);
    }
}

void lines(db::Connection& c) {
    insertRow(c, "RECSECAO", {{"S_COD", "S01"}, {"S_DES", "SECAO CENTRO"}});
    insertRow(c, "RECSECAO", {{"S_COD", "S02"}, {"S_DES", "SECAO SERRA"}});
    struct Line {
        const char* company;
        const char* code;
        const char* name;
        const char* account;
        const char* authority;
        const char* section;
        const char* prefix;
    };
    // 003 (a VELRA company) keys its lines' prefixes by the display code of
    // the revenue account they feed, so its fleet counts per account.
    const Line list[] = {
        {"001", "101", "CENTRO - RODOVIARIA", "0104", "Municipio de Rio de Janeiro", "S01", "A101"},
        {"001", "102", "CENTRO - ZONA SUL", "0104", "Municipio de Rio de Janeiro", "S01", "A102"},
        {"001", "201", "RIO - PETROPOLIS", "0103", "Estado (DETRO)", "S02", "B201"},
        {"003", "301", "LONDRINA - CAMBE", "0104", "Municipio de Londrina", "S01", "0104"},
        {"003", "302", "LONDRINA - IBIPORA", "0104", "Municipio de Londrina", "S01", "0104"},
        {"003", "401", "LONDRINA - MARINGA", "0103", "Estado (DER)", "S02", "0103"},
    };
    // Account and authority must agree: the lines whose L_ORG begins "Estado (", 201 and 401, feed
    // the intermunicipal account 0103, the others 0104.
    for (const Line& l : list)
        insertRow(c, "RECLINHA",
                  {{"L_EMP", l.company}, {"L_COD", l.code}, {"L_DES", l.name}, {"L_LIS", 0}, {"L_OFI", l.account},
                   {"L_ORG", l.authority}, {"L_SE1", l.section}, {"L_PRE", l.prefix}});

    // The revenue of the current month's first day, so none lies after today.
    const QDate today = vkd::now().date();
    const QDate first(today.year(), today.month(), 1);
    struct Revenue {
        const char* line;
        int kind;
        const char* value;
    };
    const Revenue revenue[] = {{"101", 0, "1850.40"}, {"101", 1, "50.40"}, {"101", 2, "320.00"},
                               {"102", 0, "940.00"},  {"201", 0, "2600.00"}, {"201", 2, "480.00"}};
    for (const Revenue& r : revenue)
        insertRow(c, "RECRECEI",
                  {{"R_EMP", "001"}, {"R_DAF", first}, {"R_LIN", r.line}, {"R_TIP", r.kind}, {"R_VLR", amount(r.value)}});
    insertRow(c, "CONTROLE", {{"C_EMP", "001"}, {"C_LIN", "201"}, {"C_DAT", first}, {"C_VAL", amount("100.00")}});

    // 003's day: revenue of its lines, a line control and the vehicles that
    // ran each line (one ran two lines and counts once).
    const Revenue velra[] = {{"301", 0, "1120.00"}, {"302", 0, "860.00"}, {"401", 0, "2310.00"}, {"401", 2, "150.00"}};
    for (const Revenue& r : velra)
        insertRow(c, "RECRECEI",
                  {{"R_EMP", "003"}, {"R_DAF", first}, {"R_LIN", r.line}, {"R_TIP", r.kind}, {"R_VLR", amount(r.value)}});
    insertRow(c, "CONTROLE", {{"C_EMP", "003"}, {"C_LIN", "401"}, {"C_DAT", first}, {"C_VAL", amount("80.00")}});
    const std::pair<const char*, const char*> trips[] = {
        {"30101", "301"}, {"30102", "301"}, {"30102", "302"}, {"30201", "302"}, {"40101", "401"}, {"40102", "401"}};
    for (const auto& [vehicle, line] : trips)
        insertRow(c, "RECTROCA", {{"T_EMP", "003"}, {"T_DAT", first}, {"T_CAR", vehicle}, {"T_LIN", line}});

    // The document is blank-filled to the 10 characters of R_DOC, and the client is C-0001 of
    // company 001 in the registries demo rows.
    insertRow(c, "VKDRECEI",
              {{"R_EMP", "001"}, {"R_DAT", first}, {"R_CLI", "C-0001"}, {"R_DOC", "FR-0001   "},
               {"R_DES", "FRETAMENTO ESCOLAR"}, {"R_VAL", amount("3200.00")}});
}

}  // namespace

// tables() also returns the sibling modules' tables, so their demo rows are filled from here too,
// after this module's own.
void demoRows(db::Connection& c) {
    chartAccounts(c);
    lines(c);
    siblingDemoRows(c);
}

}  // namespace vkd::schema::revenues
