// The drawn bank of the payment, transfer and one-off cheques, typed as a
// user does it: only the registry company's banks are found, and a bank
// exclusive to another company is refused on the payment and transfer
// cheques whatever the company is called (the one-off cheque does not ask).

#include "TreasuryFormFixture.h"

#include "shell/CharEdit.h"
#include "treasury/TreasuryTexts.h"
#include "treasury/Cheque.h"
#include "treasury/chequeA.h"
#include "treasury/chequeT.h"

#include <QLabel>
#include <QToolButton>

namespace {

using namespace vkd::test;
namespace texts = vkd::treasury::texts;

class ChequeBank : public TreasuryFormTest {
protected:
    void SetUp() override {
        TreasuryFormTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        row("VKDBANCO", {{"B_EM", "002"}, {"B_CO", "555"}, {"B_DE", "BANCO SÓ DA 002"}});
        row("VKDBANCO", {{"B_EM", "002"}, {"B_CO", "341"}, {"B_DE", "BANCO DA 002"}});
    }

    // Leaves the bank field with `code`: what was said, and the bank's name
    // shown (empty when the field was emptied).
    template <class Form>
    std::pair<QStringList, QString> leaveBank(Form& form, const char* code) {
        showActive(form);
        messages->clear();
        typeInto(form.Ecodi, code);
        const QString name = form.des_ban->text();
        EXPECT_EQ(form.Ecodi->text().trimmed().isEmpty(), name.isEmpty()) << code;
        return {messages->texts(), name};
    }
};

TEST_F(ChequeBank, OnlyTheRegistryCompanysBanksAreDrawnOnAndNoCompanyIsExemptFromExclusivity) {
    TT_cheque payment;
    TT_chequeT transfer;
    TT_chequeA oneOff;
    const QStringList notFound{texts::bancoNaoEncontrado};
    const QStringList exclusive{texts::bancoExclusivo("002")};
    struct Case {
        const char* company;  // the current company, which is also the registry company
        const char* name;
        const char* bank;
        QStringList payment;
        QStringList transfer;
        QStringList oneOff;
        const char* shown;  // the bank's name where it is taken
    };
    const Case cases[] = {
        {"001", "VIAÇÃO ALTO JACARANDÁ LTDA", "555", notFound, notFound, notFound, ""},
        {"001", "VIAÇÃO ALTO JACARANDÁ LTDA", "001", {}, {}, {}, "BANCO 001"},
        {"001", "EXPRESSO QUENDARA", "237", exclusive, exclusive, {}, "BANCO DA OUTRA"},
        {"001", "SOLPENT TURISMO", "237", exclusive, exclusive, {}, "BANCO DA OUTRA"},
        // Logged in to the second company: its banks, not the first's.
        {"002", "VIAÇÃO DOIS", "555", {}, {}, {}, "BANCO SÓ DA 002"},
        {"002", "VIAÇÃO DOIS", "001", notFound, notFound, notFound, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.bank);
        empresa_atual = c.company;
        empresa_cadastros = c.company;
        nome_empresa = QString::fromUtf8(c.name).leftJustified(40);
        const auto [paymentSaid, paymentName] = leaveBank(payment, c.bank);
        EXPECT_EQ(paymentSaid, c.payment);
        EXPECT_EQ(paymentName, c.payment.isEmpty() ? QString::fromUtf8(c.shown) : QString());
        EXPECT_EQ(payment.b_cheque->isEnabled(), c.payment.isEmpty());
        const auto [transferSaid, transferName] = leaveBank(transfer, c.bank);
        EXPECT_EQ(transferSaid, c.transfer);
        EXPECT_EQ(transferName, c.transfer.isEmpty() ? QString::fromUtf8(c.shown) : QString());
        const auto [oneOffSaid, oneOffName] = leaveBank(oneOff, c.bank);
        EXPECT_EQ(oneOffSaid, c.oneOff);
        EXPECT_EQ(oneOffName, c.oneOff.isEmpty() ? QString::fromUtf8(c.shown) : QString());
    }
}

}  // namespace
