#pragma once

#include "platform/report/Report.h"

class Tvkd_con;

// The graphic account listing: code, description and type of each account,
// its accounting accounts of provision and payment, and its grouper.
class Tqr_conta {
public:
    explicit Tqr_conta(const Tvkd_con& dialog);

    vkd::report::Report Relat;

    void RelatBeforePrint(vkd::report::ReportEvent& event);
    void detalhesBeforePrint(vkd::report::BandEvent& event);

    // "Receita Operacional", "Receita não Operacional", "Despesa" for the
    // types "1" to "3"; a blank for any other.
    static QString typeText(const QString& C_TIPO);

private:
    const Tvkd_con& dialog_;
};
