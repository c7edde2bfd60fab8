#pragma once

#include "platform/report/Report.h"
#include "revenues/SummaryRows.h"

#include <QDate>
#include <QString>

namespace vkd::revenues {

// What tells the opening and the closing term of the register book apart.
struct TermWording {
    QString title;    // the report's title
    QString heading;  // "TERMO  DE  ABERTURA"
    QString serves;   // "e que servirá de"
    QString spreadLine;  // the line whose words are spread to the full width
};
extern const TermWording kOpeningTerm;
extern const TermWording kClosingTerm;

// One portrait page in a title band: the term's paragraphs with the book
// number, the sheet count and the company's registration, the place and
// date, and the two signatures.
void buildTermPage(report::Report& report, const TermWording& wording);

// The term's values: `book` and `sheets` as typed, the company's data and
// the date of the term.
struct TermValues {
    QString book, sheets;
    CompanyData company;
    QDate issued;
};
// The labels a1 to a17 and livros.
void fillTermLabels(report::Report& report, const TermValues& values);

// "city, dd de <month> de yyyy", the month's name blank-filled to nine.
QString placeAndDate(const QString& city, const QDate& day);

}  // namespace vkd::revenues
