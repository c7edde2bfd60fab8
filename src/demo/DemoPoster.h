#pragma once

#include "platform/core/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace vkd::db {
class Connection;
}

namespace vkd::demo {

// Writes one company's books through the program's own services, with the
// log-in state a log-in into that company leaves (current and registry
// company alike), put back as it was when the poster goes. Each call is one
// transaction of its own, committed, as one action of a user; a refusal of
// a service is thrown as it would reach a form.
class DemoPoster {
public:
    DemoPoster(db::Connection& connection, const QString& company);
    ~DemoPoster();
    DemoPoster(const DemoPoster&) = delete;
    DemoPoster& operator=(const DemoPoster&) = delete;

    // "&Abertura" of the month: its state "AB" and a row for every bank of
    // the company, opening with the month before's closing balance.
    void openMonth(const QDate& month);
    // The month's opening balance typed on the balance sheet ("&Alterar").
    void openingBalance(const QDate& month, const QString& bank, Money amount);

    // A daily-availability entry: a deposit, or a withdrawal on an expense
    // account (the account's type decides, as on the form).
    void entry(const QDate& date, const QString& bank, const QString& account, const QString& document,
               const QString& description, Money amount);
    // A transfer between banks ("Transferência Simples").
    void transfer(const QDate& date, const QString& receiving, const QString& paying, const QString& document,
                  const QString& description, Money amount);
    // "Baixa de Documentos": the instalment paid in full, its net value, on
    // its own bank and account.
    void settle(const QString& supplier, const QString& document, int instalment, const QDate& date);
    // A payment cheque over instalments of one supplier; `settles` as the
    // company's BAIXA2 says.
    void cheque(const QString& bank, const QString& number, const QDate& issued, const QString& supplier,
                const QString& document, const QList<int>& instalments, bool settles);
    // Instalments of one document attached to a bordereau on a bank.
    void bordereau(const QString& number, const QString& bank, const QString& supplier, const QString& document,
                   const QList<int>& instalments);

private:
    db::Connection& connection_;
    QString company_;
    QString savedCurrent_, savedRegistry_;
};

}  // namespace vkd::demo
