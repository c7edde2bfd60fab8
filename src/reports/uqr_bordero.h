#pragma once

#include "platform/core/Money.h"
#include "platform/report/Report.h"

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

class Tvkd_bordero;

namespace vkd::db {
class Query;
}

namespace vkd::reports {

// The bordereau part of a company's CTBPARA2 row.
struct BorderoParameters {
    bool numberMode = false;  // CLASS_BORDERO "S"; anything else is period mode
    QString lastNumber;       // C_BORDERO
    QString wording[3];       // C_DES1 to C_DES3
    QString singular, plural; // G_MOS, G_MOP, trimmed
};
// The row of `company`; the defaults when it has none.
BorderoParameters readBorderoParameters(const QString& company);

// The city of the date line, CTBEMPR2.E_CID as stored.
QString companyCity(const QString& company);

// "<city>, <dd> de <month> de <yyyy>" for a date text "dd/mm/yyyy".
QString borderoDateLine(const QString& city, const QString& date);

// The total in words as both paths print it: "(" + Valor_Extenso + ")".
QString borderoWords(vkd::Money total, const BorderoParameters& parameters);

// The instalments of a bordereau run, the same on both paths: by due-date
// period, bank and not paid, or every instalment attached to the
// bordereau number; by due date or by supplier name.
struct BorderoSelection {
    bool numberMode = false;
    QDate from, to;
    QString bank;
    QString number;
    bool byDueDate = true;
};
// Opens the selection for the current company (VKDDOCUM rows with F_NO).
void openBorderoInstalments(vkd::db::Query& query, const BorderoSelection& selection);

// "dd/mm/yyyy" to a date: an empty mask gives a null date, anything else
// that is no date throws vkd::ConversionError.
QDate borderoDate(const QString& text);

}  // namespace vkd::reports

// "Borderô de Documentos": the letter to the bank with the instalments to
// pay, the total in figures and in words and the signature fields. The
// dialog fills the hidden labels (emissao, dat1, dat2, banco, ordem) and the
// bank's lines before each run; the number is read from the dialog.
class Tqr_bordero {
public:
    explicit Tqr_bordero(const Tvkd_bordero& dialog);

    vkd::report::Report Relat;
    // Told once the run's selection is open (the dialog stores the number).
    std::function<void()> selectionOpened;

    void RelatBeforePrint(vkd::report::ReportEvent& event);
    void detalhesBeforePrint(vkd::report::BandEvent& event);
    void resumoBeforePrint(vkd::report::BandEvent& event);

private:
    QString hidden(const char* name) const;

    const Tvkd_bordero& dialog_;
    vkd::reports::BorderoParameters parameters_;
    vkd::Money total_;
};
