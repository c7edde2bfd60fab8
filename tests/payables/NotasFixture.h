#pragma once

// The invoice forms on the demo database with the manager logged in.

#include "masterdata/LoggedInFixture.h"
#include "payables/PayablesForms.h"
#include "platform/db/Query.h"
#include "platform/ui/ModalWatch.h"

#include <QComboBox>
#include <QDate>

namespace vkd::test {

class NotasTest : public LoggedInTest {
protected:
    void SetUp() override {
        LoggedInTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerPayablesForms();
        messages->clear();
    }
    void TearDown() override {
        modal_.finish();
        LoggedInTest::TearDown();
    }

    // Arms the watch for a form of class T shown modally by the next action.
    template <class T>
    void whenOpens(std::function<void(T&)> act) {
        modal_.whenOpens<T>(std::move(act), "the modal form");
    }

    static void typeDate(QWidget* field, const QDate& d) { typeInto(field, d.toString("ddMMyyyy")); }
    static void choose(QComboBox* list, int index) {
        list->setCurrentIndex(index);
        emit list->activated(index);
    }
    // An invoice of the stock module waiting for integration, with 10.00 of
    // IPI, 2.00 of freight and 5.00 of discount.
    void stockInvoice(const QString& supplier, const QString& number, const QDate& entered, const char* value,
                      const QString& warehouse = "001", const QString& account = "0302") {
        exec("INSERT INTO ESTENTRA (D_EMP, D_ALM, D_ENT, D_EMI, D_FOR, D_DOC, D_SER, D_VAL, D_ICM, D_IPI, D_DES, D_TIP,"
             " D_SIT, D_CON, D_VEN, V_FRE, V_SEG, V_OUT, D_TIPO) VALUES ('001', :ALM, :ENT, :EMI, :FOR, :DOC, 'A', :VAL,"
             " 0, :IPI, :DES, '0', '0', :CON, :VEN, :FRE, 0, 0, 0)",
             {{"ALM", warehouse}, {"ENT", entered}, {"EMI", entered.addDays(-2)}, {"FOR", supplier}, {"DOC", number},
              {"VAL", Money::parseOrThrow(QString::fromLatin1(value))}, {"CON", account}, {"VEN", entered.addDays(30)},
              {"IPI", Money::fromWhole(10)}, {"DES", Money::fromWhole(5)}, {"FRE", Money::fromWhole(2)}});
    }
    Money money(const QString& sql, const schema::Row& params = {}) const {
        db::Query q(db());
        q.add(sql);
        for (const auto& [name, value] : params) q.bind(name, value);
        q.open();
        return q.field(0).asMoney();
    }

private:
    ModalWatch modal_;
};

}  // namespace vkd::test
