#pragma once

#include "platform/core/Money.h"
#include "platform/report/Report.h"

#include <QDate>
#include <QImage>
#include <QString>

// What the letter to the bank says: the bank and account the money leaves,
// the one it goes to, the amount.
struct TedLetter {
    struct Side {
        QString bankName;
        QString agency;
        QString account;
        QString cnpj;
        QString holder;
    };
    QImage logo;           // the company's logo; none: no picture
    QString city;          // E_CID of the company
    QDate issued;          // the cheque's issue date
    Side from;             // the drawn bank
    Side to;               // the destination bank
    vkd::Money value;
    QString words;         // the amount in words, without the asterisks
    QString companyName;   // under the signature line
};

// The letter asking the bank for an electronic transfer (TED) instead of
// the transfer cheque: one Letter-size portrait page in a title band.
class Tqr_ted {
public:
    Tqr_ted();

    // The labels, the logo and the number of copies.
    void fill(const TedLetter& letter, int copies);

    vkd::report::Report Relat;
};

// "city, dd de <month, 9 characters> de yyyy".
QString tedPlaceAndDate(const QString& city, const QDate& day);
