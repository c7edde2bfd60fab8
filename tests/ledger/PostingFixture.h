/*
 * Tests derived from this fixture seed rows through the insert helpers, post movements built by
 * `movement`, and read the outcome back with `competence` and `column`. The current company and
 * the registry company are shared state outside the fixture: SetUp saves them and switches both to
 * 001, and TearDown puts them back. A derived SetUp has to call this one first and then test
 * IsSkipped itself, because a skip here only ends this function.
 */
#pragma once

// Database fixture of the posting tests: the log-in companies, a parameter
// row, month states, and readers for the month rows and the movement book.

#include "platform/db/Query.h"
#include "schema/DemoRows.h"
#include "shell/Generic.h"
#include "support/AnotherUser.h"
#include "support/Registries.h"
#include "support/TestDatabase.h"
#include "ledger/PostingService.h"

#include <QDate>
#include <exception>
#include <latch>
#include <thread>
#include <vector>

namespace vkd::test {

class PostingTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        // Both values must be saved before they are overwritten, since TearDown restores from
        // these copies.
        savedCurrent_ = empresa_atual.str();
        savedRegistry_ = empresa_cadastros.str();
        empresa_atual = "001";
        empresa_cadastros = "001";
    }

    // The registry rows the movements and documents of these tests name,
    // for a fixture that registers none of its own.
    void registerNamedRegistries() const {
        registerBanks(db(), {"001", "002", "003", "004", "010", "011", "012", "100", "237", "341"});
        registerAccounts(db(), {"0101", "0301", "0302"});
        registerSuppliers(db(), {"A-0001", "A-0002", "B-0001", "C-0001", "000010", "000020"});
        registerDocumentTypes(db(), {"01", "03"});
    }
    void TearDown() override {
        empresa_atual = savedCurrent_;
        empresa_cadastros = savedRegistry_;
        DbTest::TearDown();
    }

    // `alr` "0" limits retroactive postings to `tol` days before `com`; "1" accepts them whatever
    // the tolerance.
    void parameters(const QString& company, const QString& alr, int tol, const QDate& com) const {
        schema::insertRow(db(), "CTBPARA2", {{"C_COD", company}, {"G_ALR", alr}, {"G_TOL", tol}, {"G_COM", com}});
    }
    void monthState(const QString& company, int year, int month, const QString& state) const {
        schema::insertRow(db(), "VKDCOMPE", {{"C_EMP", company}, {"C_ANO", year}, {"C_MES", month}, {"C_SIT", state}});
    }
    // Reads the date that `parameters` stored and that postings move afterwards, so the company
    // needs its parameter row first.
    QDate competence(const QString& company = QStringLiteral("001")) const {
        db::Query q(db());
        q.setSql("SELECT G_COM FROM CTBPARA2 WHERE C_COD = :C");
        q.bind("C", company);
        q.open();
        return q.fieldByName("G_COM").asDate();
    }

    // The company is read from empresa_atual at the time of the call, so call this after SetUp.
    // The account stays 0101 whatever the family, which means the family alone tells which day
    // column is expected to change. Movements of one date and bank differ in their key only by
    // `document`, so give each its own.
    static ledger::Movement movement(const QDate& date, const QString& document, const char* amount,
                                       ledger::ColumnFamily family = ledger::ColumnFamily::DEP,
                                       const QString& bank = QStringLiteral("001")) {
        ledger::Movement m;
        m.company = empresa_atual.str();
        m.date = date;
        m.bank = bank;
        m.account = QStringLiteral("0101");
        m.document = document;
        m.description = QStringLiteral("DEPÓSITO DE TESTE");
        m.amount = Money::parseOrThrow(QString::fromLatin1(amount));
        m.supplier = QStringLiteral("      ");
        m.family = family;
        return m;
    }

    // One column of a month row; nullopt when the row is missing.
    std::optional<Money> column(const QString& name, int year, int month, const QString& bank = QStringLiteral("001"),
                                const QString& company = QStringLiteral("001")) const {
        db::Query q(db());
        // A column name cannot be a bound parameter, so it goes into the SQL text as it is; pass
        // only a real VKDSALDO column such as S_DEP12 or S_SAL. A row that exists with a zero in
        // that column gives Money() and not nullopt, and tests use the difference to tell an
        // untouched row from one not yet created.
        q.add(QStringLiteral("SELECT %1 AS V FROM VKDSALDO").arg(name));
        q.add("WHERE S_EMP = :E AND S_BAN = :B AND S_ANO = :A AND S_MES = :M");
        q.bind("E", company).bind("B", bank).bind("A", year).bind("M", month);
        q.open();
        if (q.eof()) return std::nullopt;
        return q.fieldByName("V").asMoney();
    }

    static Money money(const char* text) { return Money::parseOrThrow(QString::fromLatin1(text)); }

    // Runs work(user, connection) for `users` users at once (usersAtOnce).
    template <class Work>
    std::vector<QString> onThreads(int users, Work work) {
        // The result has one text per user, in user order, empty for a user whose work threw
        // nothing. Work runs off the main thread, so what it shares with other users needs its own
        // protection.
        return test::usersAtOnce(database().settings(), users, work);
    }

private:
    QString savedCurrent_;
    QString savedRegistry_;
};

}  // namespace vkd::test
