/*
 * Seeds three days of trip sheets, their passenger and fare lines, and declared day totals. Each
 * day repeats the departures in kSheets, shifting only the date and the ticket numbers; one
 * BILMAPAT row and one BILMAPAS row are written per departure, then at most one BILVODRIK row for
 * the day.
 */
#include "schema/DemoRows.h"
#include "schema/summary/Summary.h"

#include "platform/core/Clock.h"
#include "platform/core/Money.h"

#include <QDate>

namespace vkd::schema::summary {

namespace {

Money amount(const char* text) { return Money::parseOrThrow(QString::fromLatin1(text)); }

struct Sheet {
    const char* time;
    const char* line;
    int first, last;
    int passengers;
    const char* fare;
    int students;  // at half fare
};

// Two departures a day, the same each day.
const Sheet kSheets[] = {
    {"06:10", "0101", 1, 60, 42, "4.50", 8},
    {"17:40", "0102", 61, 120, 51, "6.20", 0},
};

}  // namespace

void demoRows(db::Connection& c) {
    // The first three days of the current month of company 001, with a
    // declared total somewhat above what the sheets give.
    const QDate today = vkd::now().date();
    const QDate first = today.addDays(1 - today.day());
    // One entry per day. A day's sheets give 42 x 4.50 + 8 x 2.25 + 51 x 6.20 = 523.20, which the
    // first two totals exceed.
    const char* const declared[] = {"720.00", "698.40", "0"};
    for (int d = 0; d < 3; ++d) {
        const QDate day = first.addDays(d);
        for (const Sheet& s : kSheets) {
            // Each day uses 120 tickets, so the shift keeps ranges from overlapping: the 06:10
            // sheet has 1 to 60, then 121 to 180, then 241 to 300.
            insertRow(c, "BILMAPAT",
                      {{"T_EMP", "001"}, {"T_DAT", day}, {"T_HOR", s.time}, {"T_LIN", s.line}, {"T_SEN", "I"},
                       {"T_SEC", "01"}, {"T_TIP", "E"}, {"T_SER", "01"}, {"T_INI", s.first + d * 120},
                       {"T_ENC", s.last + d * 120}});
            // The first six values repeat the sheet's key, which is what ties this line to its
            // BILMAPAT row.
            insertRow(c, "BILMAPAS",
                      {{"S_EMP", "001"}, {"S_DAT", day}, {"S_HOR", s.time}, {"S_LIN", s.line}, {"S_SEN", "I"},
                       {"S_SEC", "01"}, {"S_TRA_PAS", s.passengers}, {"S_TRA_TAR", amount(s.fare)},
                       {"S_TRA_SEG", s.students}, {"S_TRA_SEGU", Money::fromUnits(amount(s.fare).units() / 2)},
                       {"S_TRA_TUT", 0}, {"S_TRA_TUTU", Money()}, {"S_TRA_PED", 0}, {"S_TRA_PEDU", Money()},
                       {"S_TRA_OUT", 0}, {"S_TRA_OUTU", Money()}});
        }
        // A zero entry means no declared total, so the third day gets no row.
        if (amount(declared[d]) > Money())
            insertRow(c, "BILVODRIK", {{"J_EMP", "001"}, {"J_DAT", day}, {"J_VLR", amount(declared[d])}});
    }
}

}  // namespace vkd::schema::summary
