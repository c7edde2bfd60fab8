#pragma once

#include "platform/core/Money.h"
#include "platform/report/Report.h"
#include "statements/CompareFigures.h"

#include <array>
#include <map>

class Tvkd_compara;

// What the three comparative forms share: A4 portrait, the page header
// with the heading over code and description, "MESES" over m1..m3 and
// "VARIAÇÕES" over m4, m5; the detail (cp1, cp2, a1..a5), printed when a
// month is above zero; the summary (t1..t5); on the account pages a group
// footer (des_gru, g1..g5) at every change of the first `groupChars`
// characters of the account. Amounts show only above zero; every value
// counts in the totals whatever its sign. The competences and rows are
// worked out from the dialog when the report starts.
class CompareReport {
public:
    vkd::report::Report Relat;

protected:
    struct Names {
        QString detail, summary;
        int groupChars = 0;  // 0: no groups
    };
    CompareReport(const Tvkd_compara& dialog, const QString& heading, const Names& names);

    void RelatBeforePrint(vkd::report::ReportEvent& event);
    void detailBeforePrint(vkd::report::BandEvent& event);
    void groupBeforePrint(vkd::report::BandEvent& event);
    void summaryBeforePrint(vkd::report::BandEvent& event);

    // The columns the rows carry code and description in.
    virtual QString codeField() const = 0;
    virtual QString descriptionField() const = 0;
    virtual vkd::statements::CompareSource source() const = 0;

    const Tvkd_compara& dialog_;

private:
    static void show(vkd::report::Band& band, const char* prefix, const std::array<vkd::Money, 3>& v);

    Names names_;
    std::array<vkd::Money, 3> group_{}, total_{};
    std::map<QString, QString> chart_;
};
