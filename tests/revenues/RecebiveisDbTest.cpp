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

#include "ledger/PostingService.h"
#include "revenues/Receivables.h"

#include <QComboBox>
#include <latch>
#include <thread>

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
    void build(int posted = 10) {
        typeDate(form->ddig, day(posted));
        typeDate(form->rec1, day(1));
        typeDate(form->rec2, day(5));
        QTest::mouseClick(form->Montar, Qt::LeftButton);
    }
    Money deposits(int d) const {
        vkd::db::Query q(db());
        q.add(QStringLiteral("SELECT S_DEP%1 AS V FROM VKDSALDO WHERE S_EMP = '001' AND S_BAN = '237' AND S_ANO = 2024 "
                             "AND S_MES = 3").arg(d, 2, 10, QLatin1Char('0')));
        q.open();
        return q.eof() ? Money::fromWhole(-999999) : q.fieldByName("V").asMoney();
    }
    TT_recebives* form = nullptr;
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
    // The same movement written by another user after the list was built.
    row("VKDCAIXA", {{"M_EMP", "001"}, {"M_DAT", day(10)}, {"M_BAN", "237"}, {"M_CON", "0101"}, {"M_DOC", "1234/2"},
                     {"M_DES", "X"}, {"M_VAL", money("101.5")}, {"M_FOR", "      "}, {"M_STA", "0"}, {"M_VKD", ""},
                     {"M_CHE", ""}, {"M_PAR", 0}, {"M_INTEG", "N"}});
    confirmAndClick(form->Incluir);
    EXPECT_EQ(messages->last(), texts::nadaGravado + "\n" + texts::recebiveisIncluidos(0, 1, 1));
    EXPECT_EQ(countRows("VKDCAIXA", "M_DOC = '1234/2'"), 1);
    EXPECT_EQ(countRows("VKDSALDO"), 0);
}

// Both pass the guard at once on a server that lets them: the second's key
// then collides, which counts as already integrated and keeps its transaction.
TEST_F(Receivables, TwoUsersIncludingTheSameListPostEachInstalmentOnce) {
    for (int n = 0; n < 40; ++n) invoice(2000 + n, 1, "10.00", "0.25", "0", day(2), "237", "0101");
    namespace rc = vkd::revenues::receivables;
    const auto list = rc::paidInstalments(db(), {rc::Origin::Invoices, "001", day(1), day(5), "", ""});
    ASSERT_EQ(list.size(), 42u);
    constexpr int users = 2;
    std::vector<rc::Counts> counts(users);
    std::vector<QString> thrown(users);
    std::latch start(users);
    std::vector<std::thread> threads;
    for (int u = 0; u < users; ++u)
        threads.emplace_back([&, u] {
            try {
                vkd::db::Connection connection(database().settings());
                connection.connect();
                start.arrive_and_wait();
                vkd::ledger::PostingService posting(vkd::ledger::PostingOptions::receivables(), connection);
                counts[u] = rc::integrate(posting, "001", day(10), list);
            } catch (const std::exception& e) {
                thrown[u] = QString::fromUtf8(e.what());
            }
        });
    for (auto& t : threads) t.join();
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

}  // namespace
