// The receivables integration: the list of paid instalments with its total,
// the rows and deposits an inclusion writes, a rerun that writes nothing,
// an exclusion that takes back what was posted, the client company.

#include "RevenueFixture.h"

#include "platform/grid/StringGrid.h"
#include "revenues/ImportTexts.h"
#include "revenues/recebiveis.h"
#include "shell/CharEdit.h"
#include "shell/CurrencyEdit.h"
#include "shell/Data.h"
#include "shell/UpperCaseEdit.h"

#include "ledger/LedgerTexts.h"
#include "ledger/PostingService.h"
#include "platform/db/Transaction.h"
#include "revenues/ReceivablesPosting.h"
#include "support/AnotherUser.h"
#include "payables/PayablesForms.h"
#include "payables/ListGrid.h"
#include "payables/Reclass.h"
#include "treasury/Caixa.h"
#include "support/Registries.h"
#include "treasury/Recalculation.h"
#include "treasury/TreasuryForms.h"

#include <QComboBox>
#include <algorithm>

namespace {

using namespace vkd::test;
using vkd::Money;
namespace texts = vkd::revenues::texts;

class Receivables : public RevenueTest {
protected:
    void SetUp() override {
        RevenueTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        row("PROCLIEN", {{"C_EMP", "001"}, {"C_COD", "000101"},
                         {"C_DES", "PREFEITURA MUNICIPAL DE SERRA ALTA DO NORTE"}});
        row("PROCLIEN", {{"C_EMP", "002"}, {"C_COD", "000101"}, {"C_DES", "CLIENTE DO CADASTRO DA 002"}});
        invoice(1234, 2, "100.00", "2.50", "1.00", day(3), "237", "0101");
        invoice(1235, 1, "40.00", "0", "0", day(4), "237", nullptr);  // no account
        invoice(1236, 1, "70.00", "0", "0", day(9), "237", "0101");  // paid after the period
        // The bank as the daily availability looks it up, and the account as
        // it takes movements.
        row("VKDBANCO", {{"B_EM", "001"}, {"B_CO", "237"}, {"B_DE", "BRADESCO"}});
        vkd::test::registerBanks(db(), {"341"});
        exec("UPDATE VKDCONTA SET C_SIN_ANA = 'A' WHERE C_CO = '0101'");
        form = formNamed<TT_recebives>("T_recebives");
        ASSERT_TRUE(form);
        messages->clear();
    }
    void invoice(int number, int instalment, const char* value, const char* interest, const char* discount,
                 const QDate& paid, const char* bank, const char* account) {
        vkd::schema::Row r{{"F_EMP", "001"},      {"F_NUM", number},   {"F_PAR", instalment},
                           {"F_NF", number},      {"F_CLI", "000101"}, {"F_END", 1},
                           {"F_FOR", "01"},       {"F_CON", "01"},     {"F_VLR", money(value)},
                           {"F_JUR", money(interest)}, {"F_DSC", money(discount)}, {"F_PAG", paid},
                           {"F_BANCO", bank},     {"F_PEDIDO", 0},     {"F_OBRA", 0}};
        if (account) r.push_back({"F_CONTA", account});
        row("PROFATUR", r);
    }
    void voucher(int number, int instalment, const char* value, const QDate& paid, const char* bank,
                 const char* account) {
        row("PROFATUR_VALE", {{"FV_EMP", "001"}, {"FV_NUM", number}, {"FV_PAR", instalment}, {"FV_CLI", "000101"},
                              {"FV_VLR", money(value)}, {"FV_JUR", Money()}, {"FV_DSC", Money()}, {"FV_PAG", paid},
                              {"FV_BANCO", bank}, {"FV_CONTA", account}});
    }
    enum Origin { Invoices, Vouchers };
    void choose(Origin origin) {
        if (form->ori->currentIndex() == origin) return;
        form->ori->setCurrentIndex(origin);
        form->oriClick();
    }
    // The list of the origin shown, paid from the 1st to the 5th, to be posted on `posted`.
    void build(int posted = 10) {
        typeDate(form->ddig, day(posted));
        typeDate(form->rec1, day(1));
        typeDate(form->rec2, day(5));
        QTest::mouseClick(form->Montar, Qt::LeftButton);
    }
    void include(Origin origin = Invoices, int posted = 10) {
        choose(origin);
        build(posted);
        confirmAndClick(form->Incluir);
    }
    void exclude(Origin origin = Invoices, int posted = 10) {
        choose(origin);
        build(posted);
        confirmAndClick(form->Excluir);
    }
    Money column(const char* family, int d, const char* bank = "237") const {
        vkd::db::Query q(db());
        q.add(QStringLiteral("SELECT S_%1%2 AS V FROM VKDSALDO WHERE S_EMP = '001' AND S_BAN = :B AND S_ANO = 2024 "
                             "AND S_MES = 3").arg(QLatin1String(family)).arg(d, 2, 10, QLatin1Char('0')));
        q.bind("B", QString::fromLatin1(bank));
        q.open();
        return q.eof() ? Money::fromWhole(-999999) : q.fieldByName("V").asMoney();
    }
    Money deposits(int d, const char* bank = "237") const { return column("DEP", d, bank); }
    // A deposit typed in the daily availability on the 10th, bank 237, account 0101.
    void typedDeposit(const char* document, const char* value, const char* description = "DEPOSITO AVULSO") {
        vkd::ledger::Movement m;
        m.company = "001";
        m.date = day(10);
        m.bank = "237";
        m.account = "0101";
        m.document = document;
        m.description = description;
        m.amount = money(value);
        m.supplier = "      ";
        vkd::db::Transaction tx(db());
        vkd::ledger::PostingService(vkd::ledger::PostingOptions::fullRule()).Lanca_Movimento_Bancario(m);
        tx.commit();
    }
    // "&Excluir" of the movement of the 10th, bank 237, account 0101, in
    // the daily availability, as a clerk takes it out.
    void removeInAvailability(const char* document) {
        registerTreasuryForms();
        // The clerk leaves the integration for the availability, and comes back.
        form->hide();
        TT_caixa caixa;
        showActive(caixa);
        typeDate(caixa.ddig, day(10));
        typeInto(caixa.banco, "237");
        typeInto(caixa.conta, "0101");
        typeInto(caixa.ndocum, QString::fromLatin1(document));
        ASSERT_TRUE(caixa.Excluir->isEnabled()) << messages->texts().join(" | ").toStdString();
        confirmAndClick(caixa.Excluir);
        messages->clear();
        caixa.close();
        showActive(*form);
    }
    QStringList books() const {
        QStringList rows;
        for (const char* table : {"VKDCAIXA", "VKDSALDO", "VKDRECINT"})
            rows << QString::fromLatin1(table) << tableRows(db(), QString::fromLatin1(table));
        return rows;
    }
    TT_recebives* form = nullptr;
};

// Only the receipts a test adds.
class OneNumber : public Receivables {
protected:
    void SetUp() override {
        Receivables::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("DELETE FROM PROFATUR");
    }
};

TEST_F(Receivables, InclusionPostsEachInstalmentOnceAndExclusionTakesBackWhatWasPosted) {
    build();
    ASSERT_TRUE(form->Incluir->isEnabled());
    EXPECT_EQ(form->DBGrid1->cell(TT_recebives::G_VALOR, 1), "101.50");
    EXPECT_EQ(form->DBGrid1->cell(TT_recebives::G_DESCRICAO, 1), "PREFEITURA MUNICIPAL DE SERRA ALTA DO NORTE");
    EXPECT_EQ(form->tot->Value(), money("141.50"));
    confirmAndClick(form->Incluir);
    EXPECT_EQ(messages->last(), texts::importacaoSucesso + "\n" + texts::recebiveisIncluidos(1, 0, 1));
    EXPECT_EQ(readText("SELECT M_DES FROM VKDCAIXA WHERE M_DOC = '1234/2'"), "FATURA: 1234/2 PREFEITURA MUNICIPAL DE S");
    EXPECT_EQ(readText("SELECT M_BAN FROM VKDCAIXA WHERE M_DOC = '1234/2'"), "237");
    EXPECT_EQ(countRows("VKDCAIXA", "M_DOC = '1234/2' AND M_CON = '0101' AND M_PAR = 0 AND M_DAT = :D",
                        {{"D", day(10)}}),
              1);
    EXPECT_EQ(deposits(10), money("101.5"));
    EXPECT_EQ(form->tot->Value(), Money());  // cleared

    // A rerun writes nothing and says so.
    build();
    confirmAndClick(form->Incluir);
    EXPECT_EQ(messages->last(), texts::nadaGravado + "\n" + texts::recebiveisIncluidos(0, 1, 1));
    EXPECT_EQ(countRows("VKDCAIXA", "M_DOC = '1234/2'"), 1);
    EXPECT_EQ(deposits(10), money("101.5"));

    // The billing amount changed since: the exclusion takes off what was posted.
    exec("UPDATE PROFATUR SET F_VLR = :V WHERE F_NUM = 1234", {{"V", money("300")}});
    build();
    confirmAndClick(form->Excluir);
    EXPECT_EQ(messages->last(), texts::exclusaoSucesso + "\n" + texts::recebiveisExcluidos(1, 0, 1));
    EXPECT_EQ(countRows("VKDCAIXA", "M_DOC = '1234/2'"), 0);
    EXPECT_EQ(deposits(10), Money());

    // Nothing left to take out.
    build();
    confirmAndClick(form->Excluir);
    EXPECT_EQ(messages->last(), texts::nadaExcluidoRecebiveis + "\n" + texts::recebiveisExcluidos(0, 1, 1));
    EXPECT_EQ(deposits(10), Money());
}

TEST_F(Receivables, AnInstalmentAnotherUserPostedCountsAsAlreadyIntegrated) {
    build();
    // Another user includes the same list after this one was built.
    namespace rc = vkd::revenues::receivables;
    vkd::db::Connection& other = openConnection();
    vkd::ledger::PostingService posting(vkd::ledger::PostingOptions::receivables(), other);
    rc::integrate(posting, "001", day(10), rc::paidInstalments(other, {rc::Origin::Invoices, "001", day(1), day(5), "", ""}));
    confirmAndClick(form->Incluir);
    EXPECT_EQ(messages->last(), texts::nadaGravado + "\n" + texts::recebiveisIncluidos(0, 1, 1));
    EXPECT_EQ(countRows("VKDCAIXA", "M_DOC = '1234/2'"), 1);
    EXPECT_EQ(deposits(10), money("101.50"));
}

// Both pass the guard at once on a server that lets them: the second's key
// then collides, which counts as already integrated and keeps its transaction.
TEST_F(Receivables, TwoUsersIncludingTheSameListPostEachInstalmentOnce) {
    for (int n = 0; n < 40; ++n) invoice(2000 + n, 1, "10.00", "0.25", "0", day(2), "237", "0101");
    namespace rc = vkd::revenues::receivables;
    const auto list = rc::paidInstalments(db(), {rc::Origin::Invoices, "001", day(1), day(5), "", ""});
    ASSERT_EQ(list.size(), 42u);
    std::vector<rc::Counts> counts(2);
    const auto thrown = vkd::test::usersAtOnce(database().settings(), 2, [&](int u, vkd::db::Connection& connection) {
        vkd::ledger::PostingService posting(vkd::ledger::PostingOptions::receivables(), connection);
        counts[u] = rc::integrate(posting, "001", day(10), list);
    });
    EXPECT_EQ(thrown, (std::vector<QString>{"", ""}));
    EXPECT_EQ(counts[0].done + counts[1].done, 41);
    for (const rc::Counts& c : counts) {
        EXPECT_EQ(c.done + c.skipped, 41);
        EXPECT_EQ(c.incomplete, 1);
    }
    EXPECT_EQ(countRows("VKDCAIXA", "M_DAT = :D", {{"D", day(10)}}), 41);
    EXPECT_EQ(deposits(10), money("511.50"));  // 101.50 + 40 × 10.25
}

TEST_F(Receivables, ClientNamesComeFromTheBillingsClientCompanyAndVouchersListAlike) {
    row("PROPARAM", {{"P_EMP", "001"}, {"P_EMP_ORIGEM", "002"}});
    build();
    EXPECT_EQ(form->DBGrid1->cell(TT_recebives::G_DESCRICAO, 1), "CLIENTE DO CADASTRO DA 002");

    row("PROFATUR_VALE", {{"FV_EMP", "001"}, {"FV_NUM", 88}, {"FV_PAR", 1}, {"FV_CLI", "000101"},
                          {"FV_VLR", money("640")}, {"FV_JUR", Money()}, {"FV_DSC", money("40")},
                          {"FV_PAG", day(2)}, {"FV_BANCO", "237"}, {"FV_CONTA", "0101"}});
    form->ori->setCurrentIndex(1);
    form->oriClick();
    EXPECT_FALSE(form->Incluir->isEnabled());
    build();
    EXPECT_EQ(form->DBGrid1->cell(TT_recebives::G_FATURA, 1), "88");
    EXPECT_EQ(form->tot->Value(), money("600"));
    confirmAndClick(form->Incluir);
    EXPECT_EQ(readText("SELECT M_DES FROM VKDCAIXA WHERE M_DOC = '88/1'"), "FATURA: 88/1 CLIENTE DO CADASTRO DA 002");
    EXPECT_EQ(deposits(10), money("600"));
}

// Invoice 1234/1 and voucher 1234/1, paid into one bank and account and
// posted on one date, beside a deposit typed there with the same document:
// three movements, and each exclusion takes out only its own.
TEST_F(OneNumber, AnInvoiceAndAVoucherOfOneNumberArePostedEachAndEachExclusionTakesOutItsOwn) {
    invoice(1234, 1, "100.00", "0", "0", day(3), "237", "0101");
    voucher(1234, 1, "50.00", day(3), "237", "0101");
    typedDeposit("1234/1", "30.00");
    const Money value[] = {money("100.00"), money("50.00")};
    for (Origin first : {Invoices, Vouchers}) {
        const Origin second = first == Invoices ? Vouchers : Invoices;
        SCOPED_TRACE(first == Invoices ? "invoice first" : "voucher first");
        include(first);
        EXPECT_EQ(messages->last(), texts::importacaoSucesso + "\n" + texts::recebiveisIncluidos(1, 0, 0));
        include(second);
        EXPECT_EQ(messages->last(), texts::importacaoSucesso + "\n" + texts::recebiveisIncluidos(1, 0, 0));
        EXPECT_EQ(countRows("VKDCAIXA", "M_DAT = :D", {{"D", day(10)}}), 3);
        EXPECT_EQ(countRows("VKDCAIXA", "M_DOC = '1234/1-NF' AND M_VAL = :V", {{"V", value[Invoices]}}), 1);
        EXPECT_EQ(countRows("VKDCAIXA", "M_DOC = '1234/1-VL' AND M_VAL = :V", {{"V", value[Vouchers]}}), 1);
        EXPECT_EQ(deposits(10), money("180.00"));
        // A rerun of either finds its own.
        include(first);
        EXPECT_EQ(messages->last(), texts::nadaGravado + "\n" + texts::recebiveisIncluidos(0, 1, 0));

        exclude(second);
        EXPECT_EQ(messages->last(), texts::exclusaoSucesso + "\n" + texts::recebiveisExcluidos(1, 0, 0));
        EXPECT_EQ(deposits(10), money("180.00") - value[second]);
        exclude(first);
        EXPECT_EQ(messages->last(), texts::exclusaoSucesso + "\n" + texts::recebiveisExcluidos(1, 0, 0));
        EXPECT_EQ(deposits(10), money("30.00"));
        EXPECT_EQ(readText("SELECT M_DES FROM VKDCAIXA WHERE M_DAT = :D", {{"D", day(10)}}), "DEPOSITO AVULSO");
        EXPECT_EQ(countRows("VKDCAIXA"), 1);
    }
}

// The billing module moves invoice 1234/2 to another bank or account after
// its inclusion: it stays integrated, and its exclusion takes it out of the
// bank that received it.
TEST_F(Receivables, ACorrectedBillingRowStaysIntegratedAndIsTakenOutWhereItWasPosted) {
    for (const char* change : {"F_BANCO = '341'", "F_CONTA = '0102'"}) {
        SCOPED_TRACE(change);
        include();
        EXPECT_EQ(deposits(10), money("101.50"));
        exec(QStringLiteral("UPDATE PROFATUR SET %1 WHERE F_NUM = 1234").arg(QLatin1String(change)));
        include();
        EXPECT_EQ(messages->last(), texts::nadaGravado + "\n" + texts::recebiveisIncluidos(0, 1, 1));
        EXPECT_EQ(countRows("VKDCAIXA", "M_DOC LIKE '1234/2%'"), 1);
        EXPECT_EQ(countRows("VKDSALDO", "S_BAN = '341'"), 0);
        EXPECT_EQ(deposits(10), money("101.50"));

        exclude();
        EXPECT_EQ(messages->last(), texts::exclusaoSucesso + "\n" + texts::recebiveisExcluidos(1, 0, 1));
        EXPECT_EQ(countRows("VKDCAIXA"), 0);
        EXPECT_EQ(deposits(10), Money());
        exec("UPDATE PROFATUR SET F_BANCO = '237', F_CONTA = '0101' WHERE F_NUM = 1234");
    }
}

// Invoice 1234/2 (101.50, bank 237, account 0101) included on 10/03; its
// movement is then removed in the daily availability, and invoice 1240/1
// of 40.00 is paid. The record no longer stands for a receipt: the
// inclusion posts 1234/2 again beside 1240/1, and the exclusion takes out
// the other receipts and the record alone, naming it.
TEST_F(Receivables, AReceiptWhoseMovementWasRemovedIsPostedAgainAndBlocksNoOther) {
    include();
    ASSERT_EQ(deposits(10), money("101.50"));
    removeInAvailability("1234/2");
    ASSERT_EQ(deposits(10), Money());
    ASSERT_EQ(countRows("VKDRECINT"), 1);
    invoice(1240, 1, "40.00", "0", "0", day(4), "237", "0101");

    include();
    EXPECT_EQ(messages->last(), texts::importacaoSucesso + "\n" + texts::recebiveisIncluidos(2, 0, 1) + "\n" +
                                    texts::recebivelRelancado("1234/2", day(10), "237"));
    EXPECT_EQ(deposits(10), money("141.50"));
    EXPECT_EQ(countRows("VKDCAIXA", "M_DOC = '1234/2' AND M_VAL = :V", {{"V", money("101.50")}}), 1);
    EXPECT_EQ(countRows("VKDCAIXA", "M_DOC = '1240/1' AND M_VAL = :V", {{"V", money("40.00")}}), 1);
    EXPECT_EQ(countRows("VKDRECINT"), 2);
    include();
    EXPECT_EQ(messages->last(), texts::nadaGravado + "\n" + texts::recebiveisIncluidos(0, 2, 1));
    EXPECT_EQ(deposits(10), money("141.50"));

    removeInAvailability("1234/2");
    ASSERT_EQ(deposits(10), money("40.00"));
    exclude();
    EXPECT_EQ(messages->last(), texts::exclusaoSucesso + "\n" + texts::recebiveisExcluidos(1, 1, 1) + "\n" +
                                    texts::recebivelSemLancamento("1234/2", day(10), "237"));
    EXPECT_EQ(deposits(10), Money());
    EXPECT_EQ(countRows("VKDCAIXA") + countRows("VKDRECINT"), 0);
    // Nothing left behind: both are included as never integrated.
    include();
    EXPECT_EQ(messages->last(), texts::importacaoSucesso + "\n" + texts::recebiveisIncluidos(2, 0, 1));
    EXPECT_EQ(deposits(10), money("141.50"));
}

// Two clerks include the list with 1234/2's stale record at the same moment:
// the second waits for the first and finds both receipts integrated.
TEST_F(Receivables, TwoUsersPostingAStaleReceiptAgainPostItOnce) {
    include();
    removeInAvailability("1234/2");
    invoice(1240, 1, "40.00", "0", "0", day(4), "237", "0101");
    namespace rc = vkd::revenues::receivables;
    const auto list = rc::paidInstalments(db(), {rc::Origin::Invoices, "001", day(1), day(5), "", ""});
    std::vector<rc::Counts> counts(2);
    const auto thrown = vkd::test::usersAtOnce(database().settings(), 2, [&](int u, vkd::db::Connection& connection) {
        vkd::ledger::PostingService posting(vkd::ledger::PostingOptions::receivables(), connection);
        counts[u] = rc::integrate(posting, "001", day(10), list);
    });
    EXPECT_EQ(thrown, (std::vector<QString>{"", ""}));
    EXPECT_EQ(counts[0].done + counts[1].done, 2);
    EXPECT_EQ(counts[0].stale.size() + counts[1].stale.size(), 1u);
    EXPECT_EQ(countRows("VKDCAIXA"), 2);
    EXPECT_EQ(countRows("VKDRECINT"), 2);
    EXPECT_EQ(deposits(10), money("141.50"));
}

// The movement 1234/2's record names was removed and another deposit of
// 90.00 typed at its address: that one is not the receipt, nor is the
// receipt gone for sure. It is left out and named, the deposit kept, and
// the other receipts go on.
TEST_F(Receivables, AReceiptWhoseAddressHoldsAnotherAmountIsLeftOutAndNamedAndBlocksNoOther) {
    include();
    removeInAvailability("1234/2");
    typedDeposit("1234/2", "90.00");
    invoice(1240, 1, "40.00", "0", "0", day(4), "237", "0101");
    const QString named = texts::recebivelRecusado("1234/2", texts::lancamentoComOutroValor(day(10), "237"));

    include();
    EXPECT_EQ(messages->last(),
              texts::importacaoSucesso + "\n" + texts::recebiveisIncluidos(1, 0, 1) + "\n" + named);
    EXPECT_EQ(deposits(10), money("130.00"));
    exclude();
    EXPECT_EQ(messages->last(),
              texts::exclusaoSucesso + "\n" + texts::recebiveisExcluidos(1, 0, 1) + "\n" + named);
    EXPECT_EQ(deposits(10), money("90.00"));
    EXPECT_EQ(countRows("VKDCAIXA", "M_DOC = '1234/2' AND M_VAL = :V", {{"V", money("90.00")}}), 1);
    EXPECT_EQ(countRows("VKDRECINT"), 1);
}

// 1234/2's movement reclassified from 0101 to 0102 in "Reclassificação de
// Lançamentos": the receipt is still in the book, where it now is, so it is
// not posted again, and the exclusion takes it out from there.
TEST_F(Receivables, AReclassifiedReceiptStaysIntegratedOnItsNewAccount) {
    account("0102", "RECEITA DEPOSITADA EM APLICACAO", "0", "0", "2");
    include();
    registerPayablesForms();
    form->hide();
    {
        TT_reclass reclass;
        showActive(reclass);
        typeInto(reclass.dat, "10032024");
        confirmAndClick(reclass.Processar);
        ASSERT_EQ(reclass.DBGrid1->rows(), 1);
        typeInto(reclass.con, "0102");
        reclass.DBGrid1->selectAll();
        confirmAndClick(reclass.Incluir);
        ASSERT_EQ(countRows("VKDCAIXA", "M_DOC = '1234/2' AND M_CON = '0102'"), 1);
    }
    showActive(*form);

    include();
    EXPECT_EQ(messages->last(), texts::nadaGravado + "\n" + texts::recebiveisIncluidos(0, 1, 1));
    EXPECT_EQ(countRows("VKDCAIXA"), 1);
    EXPECT_EQ(deposits(10), money("101.50"));
    exclude();
    EXPECT_EQ(messages->last(), texts::exclusaoSucesso + "\n" + texts::recebiveisExcluidos(1, 0, 1));
    EXPECT_EQ(countRows("VKDCAIXA") + countRows("VKDRECINT"), 0);
    EXPECT_EQ(deposits(10), Money());
}

// A database written before the reclassification carried the records:
// 1234/2's movement moved from 0101 to 0103 with its record left naming 0101
// (the update of M_CON alone, as that version did it). The receipt is still
// in the book: not posted again, the recalculation changes nothing, and the
// exclusion takes it out from 0103. Beside a voucher 1234/2 of the same
// amount integrated on 0104, the voucher's movement is not taken for the
// invoice's.
TEST_F(Receivables, AReceiptMovedByAReclassificationThatLeftItsRecordIsNotPostedAgain) {
    for (bool withVoucher : {false, true}) {
        SCOPED_TRACE(withVoucher);
        if (withVoucher) voucher(1234, 2, "101.50", day(3), "237", "0104");
        include();
        if (withVoucher) include(Vouchers);
        const Money posted = withVoucher ? money("203.00") : money("101.50");
        ASSERT_EQ(deposits(10), posted);
        exec("UPDATE VKDCAIXA SET M_CON = '0103' WHERE M_DOC = '1234/2' AND M_CON = '0101'");
        const QStringList before = books();

        include();
        EXPECT_EQ(messages->last(), texts::nadaGravado + "\n" + texts::recebiveisIncluidos(0, 1, 1));
        if (withVoucher) {
            include(Vouchers);
            EXPECT_EQ(messages->last(), texts::nadaGravado + "\n" + texts::recebiveisIncluidos(0, 1, 0));
        }
        EXPECT_EQ(books(), before);
        ASSERT_TRUE(vkd::treasury::recalculateMonthRow(db(), {"001", "237", 2024, 3}));
        EXPECT_EQ(books(), before);

        exclude();
        EXPECT_EQ(messages->last(), texts::exclusaoSucesso + "\n" + texts::recebiveisExcluidos(1, 0, 1));
        EXPECT_EQ(countRows("VKDCAIXA", "M_CON = '0103'") + countRows("VKDRECINT", "RI_ORI = 'N'"), 0);
        EXPECT_EQ(deposits(10), posted - money("101.50"));
        if (withVoucher) {
            exclude(Vouchers);
            EXPECT_EQ(messages->last(), texts::exclusaoSucesso + "\n" + texts::recebiveisExcluidos(1, 0, 0));
        }
        EXPECT_EQ(countRows("VKDCAIXA") + countRows("VKDRECINT"), 0);
        EXPECT_EQ(deposits(10), Money());
    }
}

// Two clerks take that moved receipt out at the same moment: the second
// waits for the first and finds it no longer integrated.
TEST_F(Receivables, TwoUsersExcludingAMovedReceiptTakeItOutOnce) {
    include();
    exec("UPDATE VKDCAIXA SET M_CON = '0103' WHERE M_DOC = '1234/2'");
    namespace rc = vkd::revenues::receivables;
    const auto list = rc::paidInstalments(db(), {rc::Origin::Invoices, "001", day(1), day(5), "", ""});
    std::vector<rc::Counts> counts(2);
    const auto thrown = vkd::test::usersAtOnce(database().settings(), 2, [&](int u, vkd::db::Connection& connection) {
        vkd::ledger::PostingService posting(vkd::ledger::PostingOptions::receivables(), connection);
        counts[u] = rc::remove(posting, "001", day(10), list);
    });
    EXPECT_EQ(thrown, (std::vector<QString>{"", ""}));
    EXPECT_EQ(counts[0].done + counts[1].done, 1);
    EXPECT_EQ(counts[0].skipped + counts[1].skipped, 1);
    EXPECT_EQ(countRows("VKDCAIXA") + countRows("VKDRECINT"), 0);
    EXPECT_EQ(deposits(10), Money());
}

// The same, with a deposit of that document and amount typed on 0104 too:
// the receipt is in the book, so it is not posted again, but which of the
// two it is nobody can tell, so the exclusion leaves both and names it.
TEST_F(Receivables, AReceiptMovedWhereTwoMovementsCouldBeItIsNeitherPostedAgainNorGuessed) {
    include();
    exec("UPDATE VKDCAIXA SET M_CON = '0103' WHERE M_DOC = '1234/2'");
    typedDeposit("1234/2", "101.50");
    exec("UPDATE VKDCAIXA SET M_CON = '0104' WHERE M_DOC = '1234/2' AND M_CON = '0101'");
    const QStringList before = books();

    include();
    EXPECT_EQ(messages->last(), texts::nadaGravado + "\n" + texts::recebiveisIncluidos(0, 1, 1));
    EXPECT_EQ(books(), before);
    exclude();
    EXPECT_EQ(messages->last(), texts::nadaExcluidoRecebiveis + "\n" + texts::recebiveisExcluidos(0, 0, 1) + "\n" +
                                    texts::recebivelRecusado("1234/2", texts::lancamentoEmOutrasContas(day(10), "237")));
    EXPECT_EQ(books(), before);
}

// A receipt an inclusion posted before its records were kept: a rerun
// records it rather than posting it again, and the exclusion takes it out.
TEST_F(Receivables, AReceiptIncludedBeforeRecordsWereKeptIsNeitherPostedAgainNorLeftBehind) {
    for (bool rerunFirst : {true, false}) {
        SCOPED_TRACE(rerunFirst);
        typedDeposit("1234/2", "101.50", "FATURA: 1234/2 PREFEITURA MUNICIPAL DE S");
        if (rerunFirst) {
            include();
            EXPECT_EQ(messages->last(), texts::nadaGravado + "\n" + texts::recebiveisIncluidos(0, 1, 1));
            EXPECT_EQ(countRows("VKDCAIXA"), 1);
            EXPECT_EQ(countRows("VKDRECINT", "RI_DOC = '1234/2'"), 1);
            EXPECT_EQ(deposits(10), money("101.50"));
        }
        exclude();
        EXPECT_EQ(messages->last(), texts::exclusaoSucesso + "\n" + texts::recebiveisExcluidos(1, 0, 1));
        EXPECT_EQ(countRows("VKDCAIXA"), 0);
        EXPECT_EQ(countRows("VKDRECINT"), 0);
        EXPECT_EQ(deposits(10), Money());
    }
}

// Receipts on an outflow account, on one not in the chart and on a
// transfer's pseudo-account would be deposits the recalculation moves or
// drops: they are left out and named; the others are posted.
TEST_F(Receivables, AReceiptOnAnAccountThatTakesNoDepositsIsLeftOutAndNamed) {
    account("000T", "TRANSFERENCIA - BANCO RECEBEDOR", "0", "0", "1");
    invoice(1240, 1, "100.00", "0", "0", day(3), "237", "0301");
    invoice(1241, 1, "100.00", "0", "0", day(3), "237", "0999");
    invoice(1242, 1, "100.00", "0", "0", day(3), "237", "000T");
    include();
    EXPECT_EQ(messages->last(), texts::importacaoSucesso + "\n" + texts::recebiveisIncluidos(1, 0, 1) + "\n" +
                                    texts::recebivelRecusado("1240/1", texts::contaDeSaida("0301")) + "\n" +
                                    texts::recebivelRecusado("1241/1", texts::contaForaDoPlano("0999")) + "\n" +
                                    texts::recebivelRecusado("1242/1", texts::contaDeTransferencia("000T")));
    EXPECT_EQ(countRows("VKDCAIXA"), 1);
    EXPECT_EQ(deposits(10), money("101.50"));
    EXPECT_EQ(column("SAQ", 10), Money());
    ASSERT_TRUE(vkd::treasury::recalculateMonthRow(db(), {"001", "237", 2024, 3}));
    EXPECT_EQ(deposits(10), money("101.50"));
    EXPECT_EQ(column("SAQ", 10), Money());
}

// February is closed: its date is refused at the field, and a month closed
// after the list was made refuses the inclusion and the exclusion.
TEST_F(Receivables, APostingDateInAClosedMonthIsRefusedWithNothingWrittenOrTakenBack) {
    typeDate(form->ddig, QDate(2024, 2, 10));
    EXPECT_EQ(messages->last(), vkd::ledger::texts::mesNaoAberto);
    EXPECT_TRUE(form->ddig->text().remove('/').trimmed().isEmpty());
    EXPECT_FALSE(form->Montar->isEnabled());

    include();
    ASSERT_EQ(deposits(10), money("101.50"));
    const QStringList posted = books();
    build();
    exec("UPDATE VKDCOMPE SET C_SIT = 'FE' WHERE C_ANO = 2024 AND C_MES = 3");
    confirmAndClick(form->Excluir);
    EXPECT_EQ(messages->last(), vkd::ledger::texts::mesNaoAberto);
    EXPECT_EQ(books(), posted);

    exec("UPDATE VKDCOMPE SET C_SIT = 'AB' WHERE C_ANO = 2024 AND C_MES = 3");
    build(11);
    exec("UPDATE VKDCOMPE SET C_SIT = 'FE' WHERE C_ANO = 2024 AND C_MES = 3");
    confirmAndClick(form->Incluir);
    EXPECT_EQ(messages->last(), vkd::ledger::texts::mesNaoAberto);
    EXPECT_EQ(books(), posted);
}

// Twelve instalments, one user over the list in its order and the other in
// reverse, several times: the second waits for the first and finds them
// integrated (or taken out); neither is refused.
TEST_F(OneNumber, TwoUsersIncludingTheSameInstalmentsInOppositeOrdersWriteEachOnce) {
    for (int n = 0; n < 12; ++n) invoice(3000 + n, 1, "10.00", "0", "0", day(2), "237", "0101");
    namespace rc = vkd::revenues::receivables;
    const auto list = rc::paidInstalments(db(), {rc::Origin::Invoices, "001", day(1), day(5), "", ""});
    ASSERT_EQ(list.size(), 12u);
    auto reversed = list;
    std::reverse(reversed.begin(), reversed.end());
    using Action = rc::Counts (*)(vkd::ledger::PostingService&, const QString&, const QDate&,
                                  const std::vector<rc::Instalment>&);
    const auto together = [&](Action action, const QDate& date) {
        std::vector<rc::Counts> counts(2);
        const auto thrown =
            vkd::test::usersAtOnce(database().settings(), 2, [&](int u, vkd::db::Connection& connection) {
                vkd::ledger::PostingService posting(vkd::ledger::PostingOptions::receivables(), connection);
                counts[u] = action(posting, "001", date, u == 0 ? list : reversed);
            });
        EXPECT_EQ(thrown, (std::vector<QString>{"", ""}));
        EXPECT_EQ(counts[0].done + counts[1].done, 12);
        for (const rc::Counts& c : counts) EXPECT_EQ(c.done + c.skipped, 12);
    };
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        const QDate date = day(10 + round);
        together(&rc::integrate, date);
        EXPECT_EQ(countRows("VKDCAIXA", "M_DAT = :D", {{"D", date}}), 12);
        EXPECT_EQ(deposits(10 + round), money("120.00"));
    }
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        together(&rc::remove, day(10 + round));
        EXPECT_EQ(deposits(10 + round), Money());
    }
    EXPECT_EQ(countRows("VKDCAIXA"), 0);
    EXPECT_EQ(countRows("VKDRECINT"), 0);
}

// Should the server still give an inclusion up for another's, the user is
// told so in Portuguese and nothing of it stays.
TEST_F(Receivables, AnInclusionTheServerGivesUpIsToldInPortugueseAndLeavesNothing) {
    if (TestDatabase::backend() == TestBackend::Sqlite) {
        exec("CREATE TRIGGER VKDCAIXA_IMPASSE BEFORE INSERT ON VKDCAIXA BEGIN SELECT RAISE(ABORT, 'deadlock detected'); END");
    } else {
        exec("CREATE OR REPLACE FUNCTION vkdcaixa_impasse() RETURNS trigger LANGUAGE plpgsql AS "
             "'BEGIN RAISE EXCEPTION ''deadlock detected'' USING ERRCODE = ''40P01''; END'");
        exec("CREATE TRIGGER VKDCAIXA_IMPASSE BEFORE INSERT ON VKDCAIXA FOR EACH ROW EXECUTE PROCEDURE vkdcaixa_impasse()");
    }
    const QStringList before = books();
    include();
    EXPECT_EQ(messages->last(), texts::gravacaoSimultanea(texts::nadaFoiGravado));
    EXPECT_EQ(books(), before);
}

}  // namespace
