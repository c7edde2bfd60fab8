#pragma once

// The feeds of a payment on the demo database: instalments of supplier
// A-0001 under companies 001 and 002 (the same codes), paid on 12/03/2020
// from bank 341 on account 0301 through the settlement or the provisioned
// documents; the month rows of 2020 these write, recalculated and compared
// with their movements.

#include "ListFormsFixture.h"
#include "ledger/MonthRow.h"
#include "payables/D_Disponibilidade.h"
#include "payables/Settlement.h"
#include "shell/CharEdit.h"
#include "shell/Data.h"
#include "shell/Inteiro.h"
#include "shell/UpperCaseEdit.h"
#include "treasury/Recalculation.h"

#include <QPushButton>

namespace vkd::test {

class PaymentFeedsTest : public ListFormsTest {
protected:
    static inline const QDate kPaid{2020, 3, 12};
    static constexpr const char* kSupplier = "A-0001";
    static constexpr const char* kBank = "341";
    static constexpr const char* kAccount = "0301";

    void SetUp() override {
        ListFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // March 2020 open for both companies; any date may be posted.
        for (const char* company : {"001", "002"}) {
            exec("DELETE FROM VKDCOMPE WHERE C_EMP = :E AND C_ANO = 2020", {{"E", company}});
            row("VKDCOMPE", {{"C_EMP", company}, {"C_ANO", 2020}, {"C_MES", 3}, {"C_SIT", "AB"}});
        }
        exec("UPDATE CTBPARA2 SET G_ALR = '1'");
    }

    // `document`/1 of A-0001 under `company`, on bank 341 and account 0301,
    // due on 12/03/2020.
    ledger::DocumentRow instalmentOf(const char* company, const char* document, const char* value) const {
        ledger::DocumentRow r = instalment(kSupplier, document, 1, kAccount, value, "12/03/2020");
        r.company = QString::fromLatin1(company);
        r.bank = kBank;
        return r;
    }
    // The same, paid on 12/03 as typed into the register: no movement.
    void typedPaid(const char* company, const char* document, const char* value) {
        ledger::DocumentRow r = instalmentOf(company, document, value);
        r.status = "1";
        r.paid = kPaid;
        insert(r);
    }
    // Settled in full through the settlement on 12/03, from bank 341 on
    // account 0301, by the company's user.
    void settle(const char* company, const char* document) {
        logInto(company);
        payables::SettlementRequest s;
        s.listed = *ledger::DocumentRows(db()).load({company, kSupplier, document, 1});
        s.date = kPaid;
        s.amount = s.listed.net();
        s.account = kAccount;
        s.bank = kBank;
        s.type = "01";
        s.user = "GERENTE";
        s.auditUser = "GERENTE   ";
        payables::settle(s, db());
    }
    void logInto(const char* company) {
        if (empresa_atual.str() == QLatin1String(company)) return;
        window->cod_emp->setText(QString::fromLatin1(company));
        window->cod_empExit();
        ASSERT_EQ(empresa_atual.str(), QLatin1String(company));
    }
    // The provisioned documents with `document`/1 loaded for 12/03.
    TT_Disponibilidade* provisioned(const char* company, const char* document) {
        logInto(company);
        auto* form = open<TT_Disponibilidade>("T_Disponibilidade");
        if (!form) return nullptr;
        click(form->Limpar);
        click(form->Limpar);
        typeDate(form->ddig, "12/03/2020");
        typeInto(form->forn, "A0001");
        typeInto(form->doc_vkd, document);
        typeInto(form->par, "1");
        return form;
    }
    void payProvisioned(const char* company, const char* document, const char* settleFlag) {
        exec("UPDATE CTBPARA2 SET BAIXA1 = :F WHERE C_COD = :C", {{"F", settleFlag}, {"C", company}});
        TT_Disponibilidade* form = provisioned(company, document);
        ASSERT_TRUE(form);
        ASSERT_TRUE(form->Incluir->isEnabled());
        click(form->Incluir);
    }
    void reopenProvisioned(const char* company, const char* document) {
        TT_Disponibilidade* form = provisioned(company, document);
        ASSERT_TRUE(form);
        ASSERT_TRUE(form->Excluir->isEnabled());
        click(form->Excluir);
    }

    // The month rows of 2020, whose movements these tests write.
    std::vector<ledger::MonthKey> monthRows() const {
        db::Query q(db());
        q.add("SELECT S_EMP, S_BAN, S_ANO, S_MES FROM VKDSALDO WHERE S_ANO = 2020 ORDER BY S_EMP, S_BAN, S_MES");
        q.open();
        std::vector<ledger::MonthKey> keys;
        for (; !q.eof(); q.next())
            keys.push_back({q.fieldByName("S_EMP").asString(), q.fieldByName("S_BAN").asString(),
                            q.fieldByName("S_ANO").asInt(), q.fieldByName("S_MES").asInt()});
        return keys;
    }
    // "&Recalcular" of every one of them.
    void recalculate() {
        for (const ledger::MonthKey& key : monthRows()) treasury::recalculateMonthRow(db(), key);
    }
    // Each holds what a recalculation would write.
    void expectEveryDayColumnIsItsMovements() const {
        for (const ledger::MonthKey& key : monthRows()) {
            SCOPED_TRACE((key.company + " " + key.bank).toStdString());
            const auto stored = ledger::loadMonthRow(db(), key);
            ASSERT_TRUE(stored);
            const treasury::DayTotals movements = treasury::dayTotals(db(), key);
            EXPECT_TRUE(stored->deposits == movements.deposits);
            EXPECT_TRUE(stored->withdrawals == movements.withdrawals);
            EXPECT_TRUE(stored->transfers == movements.transfers);
        }
    }
    // The withdrawals of 12/03 on bank 341 in the company's month row.
    Money withdrawn(const char* company) const {
        const auto stored = ledger::loadMonthRow(db(), {company, kBank, 2020, 3});
        return stored ? stored->withdrawals[11] : Money();
    }
    // The movements that pay the company's `document`/1.
    qint64 movementsPaying(const char* company, const char* document) const {
        return countRows("VKDCAIXA", "M_EMP = :E AND M_FOR = :F AND M_VKD = :D AND M_PAR = 1",
                         {{"E", company}, {"F", kSupplier}, {"D", document}});
    }
};

}  // namespace vkd::test
