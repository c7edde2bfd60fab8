// The account registry: its record, the daily forecast of a month and the
// provision and payment accounts per plan.

#include "MasterdataFixture.h"
#include "masterdata/AssociationPage.h"
#include "masterdata/C_conta.h"
#include "masterdata/Contas.h"
#include "shell/CharEdit.h"
#include "shell/CurrencyEdit.h"
#include "shell/Inteiro.h"
#include "support/AnotherUser.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

using namespace vkd::test;
using vkd::Money;
using vkd::masterdata::LookupForm;

// The result of parse is dereferenced at once, so the text has to be a number Money can read; the
// tests write it with a dot, as in "1500.25".
Money amount(const char* text) { return *Money::parse(QString::fromLatin1(text)); }

// Each test starts with two groupers, two plans with their ledger accounts, and one account, 0301,
// whose March forecast is 100 on each of the 31 days. The form is built here but not shown, so a
// test can still change rows with exec before it calls show() and load().
class Accounts : public MasterdataTest {
protected:
    void SetUp() override {
        MasterdataTest::SetUp();
        // A skip or a fatal failure inside the base SetUp returns to this method instead of ending
        // it, so without this check the rows below would be written with no database ready.
        if (IsSkipped() || HasFatalFailure()) return;
        row("VKDAGRUPACONTAS", {{"AC_COD", "00100"}, {"AC_DES", "RECEITAS OPERACIONAIS"}});
        row("VKDAGRUPACONTAS", {{"AC_COD", "00300"}, {"AC_DES", "DESPESAS OPERACIONAIS"}});
        row("CTBPLANO", {{"PC_CO", "001"}, {"PC_DE", "PLANO PADRÃO"}});
        row("CTBPLANO", {{"PC_CO", "002"}, {"PC_DE", "PLANO GERENCIAL"}});
        // The third argument goes to C_LA. Ledger account 2000 carries "1" and is the one the form
        // refuses for posting; the accounts with "0" are accepted.
        ledger("001", "2000", "1", "FORNECEDORES");
        ledger("001", "2101", "0", "FORNECEDORES NACIONAIS");
        ledger("001", "4101", "0", "COMBUSTÍVEIS");
        ledger("002", "2010", "0", "CONTAS A PAGAR");
        ledger("002", "4010", "0", "DESPESAS DE OPERAÇÃO");
        chartAccount("0301", "COMBUSTÍVEIS", "3", "00300", "2101", "4101");
        Row march{{"CP_EMP", "001"}, {"CP_COD", "0301"}, {"CP_MES", "03"}};
        // The day is padded to two digits to name its column, so d = 1 fills CP_V01 and d = 31
        // fills CP_V31.
        for (int d = 1; d <= 31; ++d) march.push_back({QStringLiteral("CP_V%1").arg(d, 2, 10, QLatin1Char('0')), amount("100")});
        row("VKDCONTA_PREVISTO", march);
        form = std::make_unique<TT_contas>();
    }
    void TearDown() override {
        // The form goes first, while what the base fixture set up for it still exists; the base
        // TearDown follows.
        form.reset();
        MasterdataTest::TearDown();
    }
    using Row = vkd::schema::Row;
    void ledger(const char* plan, const char* code, const char* analytic, const char* name) {
        row("CTBCONTA", {{"C_PC", plan}, {"C_CO", code}, {"C_LA", analytic}, {"C_CL", "1.1.01.01.0001"}, {"C_DE", name}});
    }
    // Writes a complete record for company 001. The caller picks the columns that the tests vary;
    // the rest are fixed, among them C_PR3 = 1500.25 and C_VLR2 = 7, which serve to show that
    // saving the form leaves them alone.
    void chartAccount(const char* code, const char* name, const char* type, const char* grouper, const char* provision,
                      const char* payment) {
        row("VKDCONTA", {{"C_EM", "001"}, {"C_CO", code}, {"C_DE", name}, {"C_US", "0"}, {"C_RE", "1"}, {"C_SN", "0"},
                         {"C_CTB1", provision}, {"C_CTB2", payment}, {"C_TIPO", type}, {"C_INV", "T"},
                         {"C_PR3", amount("1500.25")}, {"C_VLR2", amount("7")}, {"C_INTEGRA", "0"},
                         {"C_BALANCO", "4"}, {"C_SIN_ANA", "A"}, {"C_AGRUP", grouper}, {"C_COD2", code},
                         {"C_SEQ", 3}, {"C_RELAT_DESP", "0"}});
    }
    // The column name is joined into the SQL text and so must be a literal from the test, while
    // the account code is bound as a parameter.
    QString column(const QString& name, const QString& code = "0301") {
        return readText("SELECT " + name + " FROM VKDCONTA WHERE C_EM = '001' AND C_CO = :C", {{"C", code}});
    }
    // Reads one day of one month's row. A month without a row gives "none", which keeps it apart
    // from a saved zero, given as "0.00".
    QString forecast(const QString& month, int day, const QString& code = "0301") {
        vkd::db::Query q(db());
        q.add(QStringLiteral("SELECT CP_V%1 AS V FROM VKDCONTA_PREVISTO").arg(day, 2, 10, QLatin1Char('0')));
        q.add("WHERE CP_EMP = '001' AND CP_COD = :C AND CP_MES = :M");
        q.bind("C", code).bind("M", month);
        q.open();
        return q.eof() ? QString("none") : q.fieldByName("V").asMoney().format(u"0.00");
    }
    void show() { showActive(*form); }
    // Loads by typing the code as a user would, so padding, look-up of the record and enabling of
    // the buttons are exercised too.
    void load(const QString& code) { typeInto(form->Ecodi, code); }
    void typeMoney(TCurrencyEdit* edit, const QString& text) { typeInto(edit, text); }

    std::unique_ptr<TT_contas> form;
};

// The number of digits in the mask sets the length: "12" becomes "0012" under "9999" and "00012"
// under "99999". Neither code is saved, so the form offers the inclusion.
TEST_F(Accounts, TheCodeIsFilledToTheMaskLength) {
    for (const auto& [mask, typed, looked] : {std::tuple{"9999", "12", "0012"}, {"99999", "12", "00012"}}) {
        // The global mask is set before a new form is built for each round, so the fixture's own
        // form, built under the earlier mask, is not used here.
        mascara_conta = mask;
        TT_contas f;
        showActive(f);
        typeInto(f.Ecodi, typed);
        EXPECT_EQ(f.Ecodi->text(), looked) << mask;
        EXPECT_TRUE(f.Incluir->isEnabled());
        EXPECT_TRUE(f.grupo_previsto->isHidden());  // no forecast before the account is saved
    }
}

TEST_F(Accounts, IncluirNeedsAGrouperAndWritesEveryColumnButNoForecast) {
    show();
    load("12");
    typeInto(form->Edesc, "PNEUS");
    click(form->Incluir);
    // The missing grouper is found before the confirmation is asked, so this is the sole message,
    // and the focus lands on the list to be filled.
    EXPECT_EQ(messages->texts(), QStringList{"Defina um Agrupador para essa conta"});
    EXPECT_EQ(QApplication::focusWidget(), form->disponibilidade);
    EXPECT_EQ(countRows("VKDCONTA", "C_CO = '0012'"), 0);

    // The list follows the groupers' codes: index 0 is 00100 and index 1 is 00300, which is the
    // value expected in C_AGRUP below.
    form->disponibilidade->setCurrentIndex(1);
    click(form->tip3);
    EXPECT_TRUE(form->tip4->isVisibleTo(form.get()));
    click(form->restrito);
    click(form->s_nao);
    typeInto(form->seq, "7");
    messages->clear();
    // This answer serves one question. The second click on Incluir sets no answer, and its
    // question is accepted.
    messages->answer(vkd::ui::Answer::Cancel);
    click(form->Incluir);
    EXPECT_EQ(messages->texts(), QStringList{"Você Confirma a Inclusão ?"});
    EXPECT_EQ(countRows("VKDCONTA", "C_CO = '0012'"), 0);
    EXPECT_EQ(form->Edesc->text(), "PNEUS");  // a declined inclusion keeps the form

    click(form->Incluir);
    ASSERT_EQ(countRows("VKDCONTA", "C_CO = '0012'"), 1);
    // Choosing s_nao stores C_SN as "1", not "0". What the test leaves alone must be written as
    // well: C_BALANCO becomes "0", C_INV "N" and the provision account stays empty.
    const std::vector<std::pair<QString, QString>> expected = {
        {"C_DE", "PNEUS"}, {"C_US", "1"}, {"C_RE", "0"}, {"C_SN", "1"}, {"C_TIPO", "3"}, {"C_INV", "N"},
        {"C_INTEGRA", "0"}, {"C_BALANCO", "0"}, {"C_SIN_ANA", "A"}, {"C_AGRUP", "00300"}, {"C_SEQ", "7"},
        {"C_RELAT_DESP", "0"}, {"C_CTB1", ""}};
    for (const auto& [name, value] : expected) EXPECT_EQ(column(name, "0012"), value) << name.toStdString();
    // A forecast row comes into being when a saved account is altered with a month chosen, not on
    // inclusion.
    EXPECT_EQ(countRows("VKDCONTA_PREVISTO", "CP_COD = '0012'"), 0);
    EXPECT_EQ(form->Ecodi->text(), "");
}

TEST_F(Accounts, ALoadedAccountShowsItsRecordAndKeepsWhatItDoesNotEdit) {
    show();
    // The code is typed without its leading zero, so the form has to pad "301" to "0301" before it
    // searches.
    load("301");
    EXPECT_TRUE(form->Alterar->isEnabled());
    EXPECT_FALSE(form->grupo_previsto->isHidden());
    EXPECT_TRUE(form->e_nao->isChecked());
    EXPECT_TRUE(form->tip3->isChecked());
    EXPECT_EQ(form->tip4->currentIndex(), 2);
    // The stored C_BALANCO is one more than the position in the list: 4 selects index 3.
    EXPECT_EQ(form->balanco->currentIndex(), 3);
    EXPECT_EQ(form->disponibilidade->currentText(), "00300  DESPESAS OPERACIONAIS");
    EXPECT_EQ(form->associacoes->accounts[0].panel->text(), "FORNECEDORES NACIONAIS");
    // Both ledger accounts of the record exist and accept postings, so the checks made while
    // loading have nothing to say.
    EXPECT_TRUE(messages->texts().isEmpty());

    typeInto(form->Edesc, "COMBUSTÍVEIS E LUBRIFICANTES");
    click(form->Alterar);
    EXPECT_TRUE(messages->texts().isEmpty());
    EXPECT_EQ(column("C_DE"), "COMBUSTÍVEIS E LUBRIFICANTES");
    EXPECT_EQ(readText("SELECT C_PR3 FROM VKDCONTA WHERE C_CO = '0301'").isEmpty(), false);
    vkd::db::Query q(db());
    // The form has no part in these two columns. An update that wrote the whole record from its
    // fields would lose them, so they must come back with the values chartAccount gave them.
    q.setSql("SELECT C_PR3, C_VLR2 FROM VKDCONTA WHERE C_CO = '0301'");
    q.open();
    EXPECT_EQ(q.fieldByName("C_PR3").asMoney(), amount("1500.25"));
    EXPECT_EQ(q.fieldByName("C_VLR2").asMoney(), amount("7"));
}

// Follows two saves of April. The first must insert its row and the second must update that same
// row, with March staying as it was throughout.
TEST_F(Accounts, AlterarSavesTheMonthThatIsDownAsOneRowOf31Values) {
    show();
    load("0301");
    form->paginas->setCurrentIndex(1);
    // Months and days count from zero on the form: mes[2] is the row with CP_MES "03", and v[0] is
    // the column CP_V01.
    click(form->mes[2]);  // Mar
    EXPECT_EQ(form->v[0]->Value(), amount("100"));
    typeMoney(form->v[0], "55");  // typed for March...
    click(form->mes[3]);          // ...and left for April: discarded
    // April has no row yet, so changing month fills the day fields with zeros; the 55 must not be
    // carried over into the new month.
    EXPECT_EQ(form->v[0]->Value(), Money());
    EXPECT_EQ(form->v[0]->text(), "0.00");
    typeMoney(form->v[1], "12.5");
    // A row holds 31 values whatever the month, so v[30] is stored in CP_V31 even for April.
    typeMoney(form->v[30], "3");
    click(form->Alterar);
    EXPECT_EQ(countRows("VKDCONTA_PREVISTO", "CP_COD = '0301' AND CP_MES = '04'"), 1);
    EXPECT_EQ(forecast("04", 2), "12.50");
    EXPECT_EQ(forecast("04", 31), "3.00");
    EXPECT_EQ(forecast("04", 1), "0.00");
    // March still has its 100 on day 1, which shows that the discarded 55 did not reach the
    // database either.
    EXPECT_EQ(forecast("03", 1), "100.00");

    load("0301");
    form->paginas->setCurrentIndex(1);
    click(form->mes[3]);
    EXPECT_EQ(form->v[1]->Value(), amount("12.5"));
    typeMoney(form->v[1], "20");
    click(form->Alterar);
    // The two rows are March and April. A third would mean that the second save inserted April
    // again.
    EXPECT_EQ(countRows("VKDCONTA_PREVISTO", "CP_COD = '0301'"), 2);
    EXPECT_EQ(forecast("04", 2), "20.00");
    // Day 31 was not typed this time; its 3.00 survives because the row's values were loaded into
    // the fields before they were written back.
    EXPECT_EQ(forecast("04", 31), "3.00");
    EXPECT_EQ(forecast("03", 2), "100.00");
}

// A declined deletion clears the form, whereas a declined inclusion keeps it, so the account has
// to be loaded again before the second attempt.
TEST_F(Accounts, ExcluirRemovesTheAccountAndItsForecasts) {
    show();
    load("0301");
    messages->answer(vkd::ui::Answer::Cancel);
    click(form->Excluir);
    EXPECT_EQ(countRows("VKDCONTA"), 1);
    EXPECT_EQ(form->Ecodi->text(), "");  // a declined deletion clears
    load("0301");
    click(form->Excluir);
    EXPECT_EQ(countRows("VKDCONTA"), 0);
    // The March row has to go together with its account, or it would be left naming a code that no
    // longer exists.
    EXPECT_EQ(countRows("VKDCONTA_PREVISTO"), 0);
}

// Movements, documents and associations that name the account refuse its
// deletion before the question; the message names them; nothing is deleted.
TEST_F(Accounts, AnAccountStillInUseIsNotDeleted) {
    // The text in uses is the fragment the message must contain for that table. The movement
    // belongs to company 002 while the account is in 001, so the check has to find uses of the
    // code beyond the account's own company.
    const struct {
        const char* uses;
        const char* table;
        vkd::schema::Row row;
    } cases[] = {
        {"movimentos do caixa", "VKDCAIXA",
         {{"M_EMP", "002"}, {"M_DAT", QDate(2024, 3, 5)}, {"M_BAN", "237"}, {"M_CON", "0301"}, {"M_DOC", "1"}, {"M_PAR", 1}}},
        {"documentos", "VKDDOCUM", {{"D_EMP", "001"}, {"D_FOR", "A-0001"}, {"D_DOC", "NF 77"}, {"D_PAR", 1}, {"D_CON", "0301"}}},
        {"associações com a contabilidade", "VKDCONTA_ASSOC",
         {{"CA_CON", "0301"}, {"CA_PCO", "001"}, {"CA_CON1", "2101"}, {"CA_CON2", "4101"}}},
    };
    show();
    const int forecasts = countRows("VKDCONTA_PREVISTO");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uses);
        row(c.table, c.row);
        load("0301");
        // Messages are cleared after loading, so that what is compared comes from Excluir alone.
        messages->clear();
        click(form->Excluir);
        EXPECT_EQ(messages->texts(),
                  QStringList{QString("A conta 0301 não pode ser excluída: ainda há %1 que a usam.").arg(c.uses)});
        EXPECT_EQ(countRows("VKDCONTA"), 1);
        EXPECT_EQ(countRows("VKDCONTA_PREVISTO"), forecasts);
        // The row is removed before the next round; otherwise the next message would name two
        // kinds of use instead of one.
        exec(QString("DELETE FROM %1").arg(c.table));
    }
    // With all three uses present the message joins them in the order of the table, a comma after
    // the first and "e" before the last.
    for (const auto& c : cases) row(c.table, c.row);
    load("0301");
    messages->clear();
    click(form->Excluir);
    EXPECT_EQ(messages->texts(), QStringList{"A conta 0301 não pode ser excluída: ainda há movimentos do caixa, "
                                             "documentos e associações com a contabilidade que a usam."});
    EXPECT_EQ(countRows("VKDCONTA"), 1);
}

// A movement went to the deposits or the withdrawals by its account's type:
// while one names the account, the type stays on its side (expense, or
// either revenue); the record is kept whole and the form keeps what was typed.
TEST_F(Accounts, ATypeThatWouldMoveItsMovementsToTheOtherColumnIsRefused) {
    // A second account, of type 1, is needed to test changes that start from revenue; 0301 is of
    // type 3, an expense.
    chartAccount("0101", "PASSAGENS", "1", "00100", "2101", "4101");
    const auto movementOn = [this](const char* account) {
        row("VKDCAIXA", {{"M_EMP", "001"}, {"M_DAT", QDate(2024, 3, 5)}, {"M_BAN", "341"}, {"M_CON", account},
                         {"M_DOC", "TAR1"}, {"M_VAL", amount("150")}, {"M_PAR", 0}});
    };
    const char* const refused = "A conta %1 não pode mudar de tipo: ainda há movimentos do caixa que a usam.";
    const struct {
        const char* name;
        const char* account;
        bool moved;
        // A pointer to member lets the table name a radio button without holding one; it is
        // resolved against the form when clicked.
        QRadioButton* TT_contas::*to;
        const char* stored;  // C_TIPO afterwards
        bool refusedNow;
    } cases[] = {
        {"expense to revenue, a movement names it", "0301", true, &TT_contas::tip1, "3", true},
        {"expense to non-operational revenue", "0301", true, &TT_contas::tip2, "3", true},
        {"revenue to expense", "0101", true, &TT_contas::tip3, "1", true},
        {"revenue to the other revenue", "0101", true, &TT_contas::tip2, "2", false},
        {"expense to revenue, no movement", "0301", false, &TT_contas::tip1, "1", false},
    };
    show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Movements, types and descriptions are put back before each round, because a round that
        // succeeds changes the account the next one may use.
        exec("DELETE FROM VKDCAIXA");
        exec("UPDATE VKDCONTA SET C_TIPO = '3', C_DE = 'COMBUSTÍVEIS' WHERE C_CO = '0301'");
        exec("UPDATE VKDCONTA SET C_TIPO = '1', C_DE = 'PASSAGENS' WHERE C_CO = '0101'");
        if (c.moved) movementOn(c.account);
        const QString before = column("C_DE", c.account);
        load(c.account);
        typeInto(form->Edesc, "NOVA DESCRIÇÃO");
        click((*form).*(c.to));
        messages->clear();
        click(form->Alterar);
        EXPECT_EQ(column("C_TIPO", c.account), c.stored);
        if (c.refusedNow) {
            EXPECT_EQ(messages->texts(), QStringList{QString(refused).arg(c.account)});
            // The description was typed along with the refused type. Finding the old one shows
            // that the refusal stops the whole update and not just the type column.
            EXPECT_EQ(column("C_DE", c.account), before);
            EXPECT_EQ(form->Edesc->text(), "NOVA DESCRIÇÃO");
            EXPECT_TRUE(form->Alterar->isEnabled());
        } else {
            EXPECT_EQ(messages->texts(), QStringList{});
            EXPECT_EQ(column("C_DE", c.account), "NOVA DESCRIÇÃO");
        }
        // A refused change leaves the account loaded with its typed values, so the form is emptied
        // before the next case.
        click(form->Limpar);
    }
}

// Another user posting on the account while the change is made: the change
// waits for that posting and then counts its movement.
TEST_F(Accounts, ATypeChangeCountsAMovementPostedMeanwhile) {
    // No movement exists when the form loads the account. The refusal can therefore come only from
    // a check made at the time of saving, not from anything remembered since loading.
    show();
    load("0301");
    click(form->tip1);
    messages->clear();
    vkd::test::whileAnotherUserCommits(
        database().settings(),
        [](vkd::db::Connection& other) {
            // As a posting holds the account it names, then writes its movement.
            vkd::db::Query lock(other);
            // The locking SELECT comes before the insert, so the account's row is already held
            // when the form tries to change it. If the form counted without waiting, it would find
            // no movement and store type 1.
            lock.add(other.dialect().selectLocked(QStringLiteral("C_TIPO"), QStringLiteral("VKDCONTA"),
                                                  QStringLiteral("C_EM = '001' AND C_CO = '0301'")));
            lock.open();
            vkd::schema::insertRow(other, "VKDCAIXA",
                                   {{"M_EMP", "001"}, {"M_DAT", QDate(2024, 3, 5)}, {"M_BAN", "341"}, {"M_CON", "0301"},
                                    {"M_DOC", "TAR1"}, {"M_VAL", amount("150")}, {"M_PAR", 0}});
        },
        [this] { click(form->Alterar); });
    EXPECT_EQ(column("C_TIPO"), "3");
    EXPECT_EQ(messages->texts(),
              QStringList{"A conta 0301 não pode mudar de tipo: ainda há movimentos do caixa que a usam."});
}

// C_SN "0" means that the account moves the bank balance and "1" that it does not. With a movement
// present, going from "0" to "1" is refused; going from "1" to "0", or staying at "0", is saved.
TEST_F(Accounts, AnAccountKeepsMovingTheBankBalanceWhileAMovementNamesIt) {
    const char* const refused =
        "A conta 0301 não pode deixar de atualizar o saldo bancário: ainda há movimentos do caixa que a usam.";
    const struct {
        const char* name;
        const char* was;  // C_SN before
        bool moved;
        QRadioButton* TT_contas::*to;
        const char* stored;  // C_SN afterwards
        bool refusedNow;
    } cases[] = {
        {"stops moving it, a movement names it", "0", true, &TT_contas::s_nao, "0", true},
        {"stops moving it, no movement", "0", false, &TT_contas::s_nao, "1", false},
        {"starts moving it, a movement names it", "1", true, &TT_contas::s_sim, "0", false},
        {"keeps moving it, a movement names it", "0", true, &TT_contas::s_sim, "0", false},
    };
    show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM VKDCAIXA");
        // Both columns are reset in each round: C_SN gives the case its starting side, and the
        // known description tells afterwards whether the update was written.
        exec("UPDATE VKDCONTA SET C_SN = :S, C_DE = 'COMBUSTÍVEIS' WHERE C_CO = '0301'", {{"S", c.was}});
        if (c.moved)
            row("VKDCAIXA", {{"M_EMP", "001"}, {"M_DAT", QDate(2024, 3, 5)}, {"M_BAN", "341"}, {"M_CON", "0301"},
                             {"M_DOC", "TAR1"}, {"M_VAL", amount("150")}, {"M_PAR", 0}});
        load("0301");
        typeInto(form->Edesc, "NOVA DESCRIÇÃO");
        click((*form).*(c.to));
        messages->clear();
        click(form->Alterar);
        EXPECT_EQ(column("C_SN"), c.stored);
        EXPECT_EQ(messages->texts(), c.refusedNow ? QStringList{refused} : QStringList{});
        EXPECT_EQ(column("C_DE"), c.refusedNow ? "COMBUSTÍVEIS" : "NOVA DESCRIÇÃO");
        click(form->Limpar);
    }
}

TEST_F(Accounts, AGrouperThatNoLongerExistsIsRefusedOnAlterar) {
    // The grouper is changed before the form is shown to a code that has no row in
    // VKDAGRUPACONTAS.
    exec("UPDATE VKDCONTA SET C_AGRUP = '00900'");
    show();
    load("0301");
    // An unknown grouper selects nothing, so Alterar meets the same check as an account for which
    // none was chosen, and the stored 00900 is not overwritten.
    EXPECT_EQ(form->disponibilidade->currentIndex(), -1);
    click(form->Alterar);
    EXPECT_EQ(messages->texts(), QStringList{"Defina um Agrupador para essa conta"});
    EXPECT_EQ(column("C_AGRUP"), "00900");
}

TEST_F(Accounts, LoadingChecksItsAccountingAccountsAloud) {
    // Ledger account 2000 exists but does not accept postings, and 9999 does not exist, so each
    // field meets a different refusal.
    exec("UPDATE VKDCONTA SET C_CTB1 = '2000', C_CTB2 = '9999'");
    show();
    load("0301");
    EXPECT_EQ(messages->texts(),
              (QStringList{"Conta Contabil não permite Lançamento", "Conta Contabil não encontrada"}));
    EXPECT_EQ(form->ctb1->text(), "");
    EXPECT_EQ(form->ctb2->text(), "");
    // The form turns to the page that holds the two emptied fields.
    EXPECT_EQ(form->paginas->currentWidget(), form->associacoes);
    click(form->Alterar);
    // The emptied field is what gets saved: after Alterar, the refused 2000 is gone from the
    // record.
    EXPECT_EQ(column("C_CTB1"), "");
}

// Associations are stored under an account, so Atualizar on a code not yet saved writes nothing
// and stays silent; on a saved one it writes a row and reports it.
TEST_F(Accounts, AtualizarWritesOnlyForASavedAccountAndReportsIt) {
    show();
    load("0302");  // not saved
    typeInto(form->pco, "1");
    typeInto(form->ctb1, "2101");
    typeInto(form->ctb2, "4101");
    click(form->associacoes->atualizar);
    EXPECT_EQ(countRows("VKDCONTA_ASSOC"), 0);
    EXPECT_TRUE(messages->texts().isEmpty());

    load("0301");
    typeInto(form->pco, "002");  // leaving the plan clears the accounts
    EXPECT_EQ(form->ctb1->text(), "");
    // The accounts are typed after the plan, since changing the plan empties them. 2010 and 4010
    // belong to plan 002, so they are accepted under the plan just typed.
    typeInto(form->ctb1, "2010");
    typeInto(form->ctb2, "4010");
    click(form->associacoes->atualizar);
    EXPECT_EQ(messages->texts(), QStringList{"Associação realizada com sucesso !"});
    EXPECT_EQ(readText("SELECT CA_CON1 FROM VKDCONTA_ASSOC WHERE CA_CON = '0301' AND CA_PCO = '002'"), "2010");
    EXPECT_EQ(form->associacoes->gridModel().rows(), 1);
    EXPECT_EQ(form->associacoes->gridModel().cellText(0, 2), "4010");
}

// The form is modal: it activates once per showing, so coming back from a
// look-up keeps its page, what was typed and the account loaded.
TEST_F(Accounts, ReturningFromALookupKeepsTheTypedFieldsAndTheChosenAccount) {
    // ASSERT inside the lambda leaves the lambda and not the test, so this flag tells whether its
    // body ran to the end.
    bool checked = false;
    // exec() blocks until the form closes, so the steps are queued beforehand and run once its
    // event loop starts. The click on Sair at the end lets exec() return.
    QTimer::singleShot(0, form.get(), [&] {
        ASSERT_TRUE(activate(form.get()));
        load("0301");
        typeInto(form->Edesc, "NOVA DESCRICAO");
        click(form->s_nao);
        form->paginas->setCurrentWidget(form->associacoes);

        // What to do in the look-up is set before the click that opens it, as the test next acts
        // on the form after the look-up is done.
        whenLookupOpens([&](LookupForm& l) { chooseAndOk(l, 0, "002"); });
        click(form->associacoes->planButton);
        ASSERT_TRUE(activate(form.get()));
        EXPECT_EQ(form->pco->text(), "002");
        EXPECT_EQ(form->associacoes->des_pco->text(), "PLANO GERENCIAL");

        QString plan;
        whenLookupOpens([&](LookupForm& l) {
            // The plan is read while the look-up is open, to show that it lists the accounts of
            // the plan on the page, 002.
            plan = static_cast<TTcco2&>(l).plan();
            chooseAndOk(l, 0, "4010");
        });
        click(form->associacoes->accounts[1].button);
        ASSERT_TRUE(activate(form.get()));
        EXPECT_EQ(plan, "002");
        EXPECT_EQ(form->ctb2->text(), "4010");
        EXPECT_EQ(form->associacoes->accounts[1].panel->text(), "DESPESAS DE OPERAÇÃO");
        // The global plan must still be 001: choosing plan 002 for the association does not change
        // the plan for the rest of the program.
        EXPECT_EQ(plano_contas, "001");

        EXPECT_EQ(form->paginas->currentWidget(), form->associacoes);
        EXPECT_EQ(form->Ecodi->text(), "0301");
        EXPECT_EQ(form->Edesc->text(), "NOVA DESCRICAO");
        EXPECT_TRUE(form->s_nao->isChecked());
        EXPECT_TRUE(form->Alterar->isEnabled());
        click(form->Alterar);
        checked = true;
        click(form->Sair);
    });
    form->exec();
    EXPECT_TRUE(checked);
    // Read after the form has closed. The three values come from typing, a radio button and a
    // look-up, so each way of filling a field survived the returns.
    EXPECT_EQ(column("C_DE"), "NOVA DESCRICAO");
    EXPECT_EQ(column("C_SN"), "1");
    EXPECT_EQ(column("C_CTB2"), "4010");
}

TEST_F(Accounts, TheAccountLookupAnswersLetterA) {
    show();
    // The account code is in column 2 of this look-up, whereas the plan and ledger look-ups above
    // are searched by column 0.
    whenLookupOpens([&](LookupForm& l) { chooseAndOk(l, 2, "0301"); });
    click(form->BitBtn2);
    ASSERT_TRUE(activate(form.get()));
    EXPECT_EQ(form->Ecodi->text(), "0301");
    EXPECT_EQ(form->Edesc->text(), "COMBUSTÍVEIS");
    EXPECT_EQ(QApplication::focusWidget(), form->Edesc);
}

}  // namespace
