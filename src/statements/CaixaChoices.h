#pragma once

#include <QDate>
#include <QString>

namespace vkd::statements {

// What the daily-availability dialog hands its pages for one run.
struct CaixaChoices {
    enum class Order { AccountAndDocument = 1, Document = 2, Cheque = 3 };
    enum class Supplier { Code = 0, Name = 1 };

    QString dateText;  // "dd/mm/yyyy" as typed
    Order order = Order::AccountAndDocument;
    Supplier supplier = Supplier::Name;
    bool perGrouper = false;       // "Agrupa Bancos"
    bool accumulated = false;      // "Posição Bancária Acumulada"
    bool revenueSynthetic = false;  // "Somente Sintéticas" of the revenue accounts
    bool expenseSynthetic = true;   // "Somente Sintéticas" of the expense accounts

    // The report date; vkd::ConversionError when the text is no date.
    QDate date() const;
    // The first day of the date's month.
    QDate firstOfMonth() const {
        const QDate d = date();
        return d.addDays(1 - d.day());
    }
};

// Whether the current company's name carries the word of the VELRA rules.
bool isVelra();

}  // namespace vkd::statements
