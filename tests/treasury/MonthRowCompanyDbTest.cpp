// A month row belongs to the company whose movements it sums. Logged into
// 002 through the program's log-in with the registries shared
// (MULTI_EMPRESA "N"), before and after a save of the parameters makes the
// registry company "001", and then into 001: every posting lands in the row
// of the company it was written under, the balance sheet shows that row, and
// "&Recalcular" of every row writes back exactly what the postings put
// there.

#include "shell/MainWindowFixture.h"

#include "ledger/MonthRow.h"
#include "ledger/PostingService.h"
#include "platform/db/Query.h"
#include "shell/Param.h"
#include "platform/ui/MaskedEdit.h"
#include "shell/CharEdit.h"
#include "shell/CurrencyEdit.h"
#include "support/FixedNow.h"
#include "treasury/Saldo.h"
#include "treasury/TransferPair.h"
#include "treasury/TreasuryForms.h"
#include "treasury/TreasuryTexts.h"

#include <QPushButton>
#include <map>

namespace vkd {
inline void PrintTo(const Money& m, std::ostream* os) { *os << m.format(u"#,##0.0000").toStdString(); }
}  // namespace vkd

namespace {

using namespace vkd::test;
using vkd::Money;
using vkd::ledger::ColumnFamily;
using vkd::ledger::MonthRow;
using vkd::ledger::PostingOptions;
using vkd::ledger::PostingService;

Money money(const char* text) { return Money::parseOrThrow(QString::fromLatin1(text)); }
const QDate kMarch(2024, 3, 1);

class MonthRowCompany : public MainWindowTest {
protected:
    void registerForms() override {
        MainWindowTest::registerForms();
        registerTreasuryForms();
    }

    void logInto(const char* company) {
        if (window->loggedIn()) window->LimparClick();
        logIn(company, "gerente", "ger123");
        ASSERT_TRUE(window->loggedIn());
        messages->clear();
    }

    // "&Alterar" of the parameters form, nothing touched: "Cadastros
    // Multi-Empresa" is unticked in the demo, so the registry company
    // becomes "001".
    void saveParameters() {
        TT_Para form;
        form.show();
        ASSERT_TRUE(activate(&form));
        QTest::mouseClick(form.Alterar, Qt::LeftButton);
    }

    // The movements as the availability and cheque forms write them: under
    // the current company.
    static vkd::ledger::Movement movement(const char* bank, int day, const char* account, const char* document,
                                          const char* amount, ColumnFamily family) {
        vkd::ledger::Movement m;
        m.company = empresa_atual.str();
        m.date = kMarch.addDays(day - 1);
        m.bank = QString::fromLatin1(bank);
        m.account = QString::fromLatin1(account);
        m.document = QString::fromLatin1(document);
        m.description = QStringLiteral("LANCAMENTO DE TESTE");
        m.amount = money(amount);
        m.supplier = QStringLiteral("      ");
        m.family = family;
        return m;
    }
    static void deposit(const char* bank, int day, const char* document, const char* amount) {
        PostingService(PostingOptions::fullRule())
            .Lanca_Movimento_Bancario(movement(bank, day, "0101", document, amount, ColumnFamily::DEP));
    }
    static void cheque(const char* bank, int day, const char* document, const char* amount) {
        auto m = movement(bank, day, "0301", document, amount, ColumnFamily::SAQ);
        m.cheque = QStringLiteral("000777");
        PostingService(PostingOptions::cheque()).Lanca_Movimento_Bancario(m);
    }
    static void transfer(const char* to, const char* from, int day, const char* document, const char* amount) {
        vkd::treasury::TransferPairs().post({empresa_atual.str(), kMarch.addDays(day - 1), to, from, "REFORCO",
                                             money(amount), document, {}});
    }

    // Every month row of March, by company and bank.
    std::map<QString, MonthRow> marchRows() const {
        vkd::db::Query q(db());
        q.setSql("SELECT * FROM VKDSALDO WHERE S_ANO = 2024 AND S_MES = 3");
        q.open();
        std::map<QString, MonthRow> rows;
        for (; !q.eof(); q.next()) {
            MonthRow row = vkd::ledger::readMonthRow(q);
            rows[row.key.company + "/" + row.key.bank] = row;
        }
        return rows;
    }

    // The balance sheet of March for `bank`, loaded as the user types it.
    std::unique_ptr<TT_saldo> sheet(const QString& bank) {
        auto form = std::make_unique<TT_saldo>();
        form->show();
        EXPECT_TRUE(activate(form.get()));
        typeInto(form->ano, "2024");
        typeInto(form->mes, "03");
        typeInto(form->banco, bank);
        return form;
    }
    void recalculateThroughTheSheet(const QString& bank) {
        auto form = sheet(bank);
        ASSERT_TRUE(form->Recalcular->isEnabled()) << bank.toStdString();
        messages->clear();
        QTest::mouseClick(form->Recalcular, Qt::LeftButton);
        EXPECT_EQ(messages->texts(), QStringList{vkd::treasury::texts::fimRecalculo}) << bank.toStdString();
    }
    QStringList banksOf(const char* company) const {
        vkd::db::Query q(db());
        q.add("SELECT B_CO FROM VKDBANCO WHERE B_EM = :EMP ORDER BY B_CO");
        q.bind("EMP", company);
        q.open();
        QStringList banks;
        for (; !q.eof(); q.next()) banks << q.fieldByName("B_CO").asString();
        return banks;
    }

    FixedNow now_{QDateTime(QDate(2024, 3, 15), QTime(10, 0))};
};

void expectSameColumns(const MonthRow& rebuilt, const MonthRow& posted, const QString& name) {
    for (size_t d = 0; d < 31; ++d) {
        EXPECT_EQ(rebuilt.deposits[d], posted.deposits[d]) << name.toStdString() << " DEP " << d + 1;
        EXPECT_EQ(rebuilt.withdrawals[d], posted.withdrawals[d]) << name.toStdString() << " SAQ " << d + 1;
        EXPECT_EQ(rebuilt.transfers[d], posted.transfers[d]) << name.toStdString() << " TRA " << d + 1;
    }
    EXPECT_EQ(rebuilt.opening, posted.opening) << name.toStdString();
}

TEST_F(MonthRowCompany, EachCompanysPostingsFeedItsOwnRowsAndTheRecalculationRebuildsThem) {
    const std::map<QString, MonthRow> demo = marchRows();
    ASSERT_EQ(demo.size(), size_t(banksOf("001").size() + banksOf("002").size() + banksOf("003").size()));

    logInto("2");
    ASSERT_EQ(empresa_cadastros.str(), "002");
    deposit("001", 5, "D-002-1", "100.00");
    saveParameters();
    ASSERT_EQ(empresa_atual.str(), "002");
    ASSERT_EQ(empresa_cadastros.str(), "001");  // the registries shared under 001
    cheque("001", 6, "C-002-1", "20.00");
    transfer("001", "237", 7, "T-002-1", "30.00");
    {
        // The sheet shows 002's row, the one its postings fed.
        auto form = sheet(QStringLiteral("001"));
        EXPECT_EQ(form->t1->Value(), demo.at("002/001").deposits[4] + money("100.00"));
        EXPECT_EQ(form->t3->Value(), money("30.00"));
    }

    logInto("1");
    deposit("001", 5, "D-001-1", "50.00");

    const std::map<QString, MonthRow> posted = marchRows();
    ASSERT_EQ(posted.size(), demo.size());
    EXPECT_EQ(posted.at("002/001").deposits[4], demo.at("002/001").deposits[4] + money("100.00"));
    EXPECT_EQ(posted.at("002/001").withdrawals[5], demo.at("002/001").withdrawals[5] + money("20.00"));
    EXPECT_EQ(posted.at("002/001").transfers[6], money("30.00"));
    EXPECT_EQ(posted.at("002/237").transfers[6], money("-30.00"));
    EXPECT_EQ(posted.at("001/001").deposits[4], demo.at("001/001").deposits[4] + money("50.00"));
    for (const char* untouched : {"001/237", "003/001", "003/237"})
        expectSameColumns(posted.at(untouched), demo.at(untouched), untouched);

    // Every day column spoilt, then each row rebuilt from its own form.
    QStringList spoilt;
    for (const QString& column : vkd::ledger::dayColumns()) spoilt << column + " = 7";
    exec("UPDATE VKDSALDO SET " + spoilt.join(", ") + " WHERE S_ANO = 2024 AND S_MES = 3 AND S_EMP <> '003'");
    for (const QString& bank : banksOf("001")) recalculateThroughTheSheet(bank);
    logInto("2");
    saveParameters();
    ASSERT_EQ(empresa_cadastros.str(), "001");
    for (const QString& bank : banksOf("002")) recalculateThroughTheSheet(bank);

    const std::map<QString, MonthRow> rebuilt = marchRows();
    for (const auto& [name, row] : posted) expectSameColumns(rebuilt.at(name), row, name);
}

}  // namespace
