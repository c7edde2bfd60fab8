/*
 * Writes the input of the daily summary and its stored rows straight into the tables, and turns
 * stored rows into texts that can be compared. A test inserts sheets and declared totals, or
 * summary rows directly, and then reads a day back as one text per row. The expected texts are
 * built by a helper that must keep the same column order and number format as the reader.
 */
#pragma once

// Rows of the daily movement summary written by the tests: trip sheets with
// their passenger lines, declared day totals, and the summary rows read back
// as text.

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "schema/DemoRows.h"

#include <QDate>
#include <QStringList>

namespace vkd::revenues::test {

inline Money money(const char* text) { return Money::parseOrThrow(QString::fromLatin1(text)); }
// Text not in the form dd/MM/yyyy gives an invalid date, not an error.
inline QDate day(const char* text) { return QDate::fromString(QString::fromLatin1(text), "dd/MM/yyyy"); }

// A count and unit value of a passenger line.
struct Fare {
    int count;
    const char* unit;
};

// The members from the type on have defaults, so a test names only the date, time, numbers and
// passenger lines, and adds others where they matter.
struct Sheet {
    const char* date;
    const char* time;
    qint64 first, last;
    std::vector<std::vector<Fare>> lines;  // each passenger line: up to five pairs
    const char* type = "E";
    const char* series = "01";
    const char* company = "001";
    const char* line = "0101";
};

inline void insertSheet(db::Connection& c, const Sheet& s) {
    const QString time = QString::fromLatin1(s.time);
    // One BILMAPAT row is written per sheet and one BILMAPAS row per passenger line. Both repeat
    // the same company, date, time, line, T_SEN/S_SEN and T_SEC/S_SEC values, which ties them
    // together.
    schema::insertRow(c, "BILMAPAT",
                      {{"T_EMP", s.company}, {"T_DAT", day(s.date)}, {"T_HOR", time}, {"T_LIN", s.line},
                       {"T_SEN", "I"}, {"T_SEC", "01"}, {"T_TIP", s.type}, {"T_SER", s.series},
                       {"T_INI", static_cast<long long>(s.first)}, {"T_ENC", static_cast<long long>(s.last)}});
    static const char* const counts[] = {"S_TRA_PAS", "S_TRA_SEG", "S_TRA_TUT", "S_TRA_PED", "S_TRA_OUT"};
    static const char* const units[] = {"S_TRA_TAR", "S_TRA_SEGU", "S_TRA_TUTU", "S_TRA_PEDU", "S_TRA_OUTU"};
    for (const auto& fares : s.lines) {
        schema::Row row{{"S_EMP", s.company}, {"S_DAT", day(s.date)}, {"S_HOR", time}, {"S_LIN", s.line},
                        {"S_SEN", "I"}, {"S_SEC", "01"}};
        // The position of a pair chooses its columns: {{40, "10.00"}, {2, "5.00"}} sets S_TRA_PAS
        // 40 at S_TRA_TAR 10.00 and S_TRA_SEG 2 at S_TRA_SEGU 5.00. Columns without a pair are
        // left out of the insert. More than five pairs would run past both arrays.
        for (size_t i = 0; i < fares.size(); ++i) {
            row.emplace_back(QString::fromLatin1(counts[i]), fares[i].count);
            row.emplace_back(QString::fromLatin1(units[i]), money(fares[i].unit));
        }
        schema::insertRow(c, "BILMAPAS", row);
    }
}

inline void declare(db::Connection& c, const char* date, const char* amount, const char* company = "001") {
    schema::insertRow(c, "BILVODRIK", {{"J_EMP", company}, {"J_DAT", day(date)}, {"J_VLR", money(amount)}});
}

// A summary row as it would be typed into the table.
struct Stored {
    int seq;
    const char* type;
    const char* series;
    qint64 first, last;
    const char* value;
    const char* base;
    const char* tax;
    const char* other;
    const char* company = "001";
};

inline void insertStored(db::Connection& c, const char* date, const Stored& s, const char* code = "5357") {
    // The rate of 18, the empty TT_CTA and the zero TT_ISEN are fixed here and in the expected
    // text, so the two must be changed together.
    schema::insertRow(c, "MAPAS_TEMP",
                      {{"TT_EMP", s.company}, {"TT_DAT", day(date)}, {"TT_SEQ", s.seq}, {"TT_TIP", s.type},
                       {"TT_SER", s.series}, {"TT_INI", static_cast<long long>(s.first)},
                       {"TT_FIM", static_cast<long long>(s.last)}, {"TT_VLR", money(s.value)}, {"TT_CTA", ""},
                       {"TT_CFOP", code}, {"TT_BASE", money(s.base)}, {"TT_ALIQ", money("18")},
                       {"TT_ICMS", money(s.tax)}, {"TT_ISEN", Money()}, {"TT_OUTR", money(s.other)}});
}

// The company's rows of a day, one text per row: every column but the
// company and day, separated by "|".
inline QStringList storedRows(db::Connection& c, const char* date, const char* company = "001") {
    db::Query q(c);
    q.add("SELECT TT_SEQ, TT_TIP, TT_SER, TT_INI, TT_FIM, TT_VLR, TT_CTA, TT_CFOP, TT_BASE, TT_ALIQ, TT_ICMS,");
    q.add("  TT_ISEN, TT_OUTR FROM MAPAS_TEMP WHERE TT_EMP = :EMP AND TT_DAT = :DAT ORDER BY TT_SEQ");
    q.bind("EMP", company).bind("DAT", day(date));
    q.open();
    QStringList rows;
    for (; !q.eof(); q.next()) {
        QStringList cells;
        // These columns come first and the amounts follow, so TT_VLR stands after TT_CFOP although
        // the query selects it earlier.
        for (const char* c : {"TT_SEQ", "TT_TIP", "TT_SER", "TT_INI", "TT_FIM", "TT_CTA", "TT_CFOP"})
            cells << q.fieldByName(c).asString();
        for (const char* c : {"TT_VLR", "TT_BASE", "TT_ALIQ", "TT_ICMS", "TT_ISEN", "TT_OUTR"})
            cells << q.fieldByName(c).asMoney().toPlainString(2);
        rows << cells.join('|');
    }
    return rows;
}

// The text storedRows gives for a row.
inline QString row(int seq, const char* type, qint64 first, qint64 last, const char* value, const char* base,
                   const char* tax, const char* other, const char* series = "01") {
    // row(1, "E", 1, 50, "100", "80", "14.40", "20") gives
    // "1|E|01|1|50||5357|100.00|80.00|18.00|14.40|0.00|20.00". The empty cell is TT_CTA.
    return QStringList{QString::number(seq), type, series, QString::number(first), QString::number(last), "",
                       "5357", money(value).toPlainString(2), money(base).toPlainString(2), "18.00",
                       money(tax).toPlainString(2), "0.00", money(other).toPlainString(2)}
        .join('|');
}

}  // namespace vkd::revenues::test
