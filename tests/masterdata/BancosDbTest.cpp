// The bank registry: the registry life cycle told on banks, and its page
// of associations with the accounting chart.

#include "MasterdataFixture.h"
#include "masterdata/AssociationPage.h"
#include "masterdata/Bancos.h"
#include "masterdata/C_conta.h"
#include "platform/ui/MaskedEdit.h"
#include "shell/CharEdit.h"
#include "support/AnotherUser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

using namespace vkd::test;
using vkd::masterdata::LookupForm;

// The tests compare these texts character by character with what the form asks. The delete
// question is also the signal on which PostsWhileAsked writes its movement, so a changed wording
// would stop that posting as well.
const QString kConfirmInclude = "Você Confirma a Inclusão ?";
const QString kConfirmDelete = "Você Confirma a Exclusão ?";

// Shows one bank form over a small database: bank 237 of company 001, two groupers and two
// accounting plans with their accounts. Tests type and click on the form, then check three things:
// the rows, read through bank() and association(), the texts collected in messages, and which
// buttons are enabled.
class Banks : public MasterdataTest {
protected:
    void SetUp() override {
        MasterdataTest::SetUp();
        // Returning early from the base SetUp does not stop this one, so a skipped or failed start
        // is caught before any row is written.
        if (IsSkipped() || HasFatalFailure()) return;
        for (const auto& [code, name] : {std::pair{"001", "BANCOS OFICIAIS"}, {"002", "BANCOS PRIVADOS"}})
            row("VKDAGRUP", {{"A_COD", code}, {"A_DES", name}});
        row("CTBPLANO", {{"PC_CO", "001"}, {"PC_DE", "PLANO PADRÃO"}});
        row("CTBPLANO", {{"PC_CO", "002"}, {"PC_DE", "PLANO GERENCIAL"}});
        account("001", "1000", "1", "1.1.01.01.0000", "DISPONÍVEL");
        account("001", "1111", "0", "1.1.01.01.0001", "BANCO FEDERAL C/C");
        account("001", "1112", "0", "1.1.01.01.0002", "BANCO TRIUNFO C/C");
        account("002", "2010", "0", "1.1.01.00.0001", "BANCOS CONTA MOVIMENTO");
        // The values are picked for the tests: layout 5 can be shown but no longer chosen, grouper
        // 002 can be deleted from under the bank, and the empty B_CTB2 means no company is
        // associated yet.
        row("VKDBANCO", {{"B_EM", "001"}, {"B_CO", "237"}, {"B_SEQ", "002"}, {"B_DE", "BANCO CENTRO-SUL"},
                         {"B_AGR", "002"}, {"B_CE", "90020025"}, {"B_UF", "SAO PAULO"}, {"B_NB", "237"},
                         {"B_NE", "O"}, {"B_LY", "5"}, {"B_CTB1", "1111"}, {"B_CTB2", ""}, {"B_CAIXA", "N"},
                         {"B_CONCILIA", "S"}, {"B_FLUXO", "N"}});
        // The form comes after the rows because it lists the groupers when it is shown.
        form = std::make_unique<TT_bancos>();
        showActive(*form);
    }
    void TearDown() override {
        // The form is destroyed before the base class takes down what it works on.
        form.reset();
        MasterdataTest::TearDown();
    }
    // The third argument goes to C_LA: "0" marks an analytic account, which can be associated, and
    // "1" a synthetic one, which is refused. Account 1000 of plan 001 is the only synthetic one
    // here.
    void account(const char* plan, const char* code, const char* analytic, const char* classifier, const char* name) {
        row("CTBCONTA", {{"C_PC", plan}, {"C_CO", code}, {"C_LA", analytic}, {"C_CL", classifier}, {"C_DE", name}});
    }
    // Reads one column of a bank, with the company fixed at 001. The column name is joined into
    // the statement, since a bound value cannot stand for a column.
    QString bank(const QString& column, const QString& code = "237") {
        return readText("SELECT " + column + " FROM VKDBANCO WHERE B_EM = :E AND B_CO = :C", {{"E", "001"}, {"C", code}});
    }
    // Gives the account associated with a bank under one plan. The tests count on an empty string
    // when there is no such row.
    QString association(const QString& bankCode, const QString& plan) {
        return readText("SELECT BA_CON FROM VKDBANCO_ASSOC WHERE BA_BAN = :B AND BA_PCO = :P",
                        {{"B", bankCode}, {"P", plan}});
    }
    // Three patterns are expected: only Incluir for a new code, Excluir and Alterar for a loaded
    // bank, and none of them for an empty form.
    bool buttons(bool incluir, bool excluir, bool alterar) const {
        return form->Incluir->isEnabled() == incluir && form->Excluir->isEnabled() == excluir &&
               form->Alterar->isEnabled() == alterar;
    }
    // The page keeps its accounts in a list, and these tests use the first entry: its button opens
    // the account look-up and its panel shows the name of the account in con.
    QToolButton* accountButton() { return form->associacoes->accounts.front().button; }
    QLabel* des_con() { return form->associacoes->accounts.front().panel; }

    std::unique_ptr<TT_bancos> form;
};

TEST_F(Banks, ANewCodeIsIncludedAfterTheQuestionWithEveryField) {
    typeInto(form->Ecodi, "1");
    EXPECT_EQ(form->Ecodi->text(), "001");
    EXPECT_TRUE(buttons(true, false, false));
    EXPECT_EQ(QApplication::focusWidget(), form->Edesc);

    typeInto(form->Eseq, "5");
    typeInto(form->Edesc, "BANCO NOVO HORIZONTE");
    // Index 2 is the second grouper, 002. A cleared form goes back to index 0, so the groupers
    // start at index 1.
    form->agrup->setCurrentIndex(2);
    typeInto(form->en, "RUA DA PRAIA 100");
    typeInto(form->ci, "PORTO ALEGRE");
    typeInto(form->cep, "90010000");
    form->uf->setEditText("RIO GRANDE DO SUL");
    typeInto(form->banc, "1");
    typeInto(form->agen, "3310");
    typeInto(form->cont1, "12");
    click(form->emissao->item(1));
    click(form->layout2);
    typeInto(form->empresa, "3");
    click(form->caixa);
    click(form->fluxo);
    messages->answer(vkd::ui::Answer::Ok);
    click(form->Incluir);

    EXPECT_EQ(messages->texts(), QStringList{kConfirmInclude});
    ASSERT_EQ(countRows("VKDBANCO", "B_CO = '001'"), 1);
    // Some fields are padded with zeros and others are not: sequence 5 is stored as 005, contract
    // 12 as 000012 and company 3 as 003, while bank number 1 stays 1. The boxes clicked give S and
    // the untouched concilia gives N.
    const std::vector<std::pair<QString, QString>> expected = {
        {"B_EM", "001"}, {"B_SEQ", "005"}, {"B_DE", "BANCO NOVO HORIZONTE"}, {"B_AGR", "002"},
        {"B_EN", "RUA DA PRAIA 100"}, {"B_CI", "PORTO ALEGRE"}, {"B_CE", "90010000"}, {"B_UF", "RIO GRANDE DO SUL"},
        {"B_NB", "1"}, {"B_NA", "3310"}, {"B_CONTRATO", "000012"}, {"B_NE", "E"}, {"B_LY", "2"}, {"B_CTB1", ""},
        {"B_CTB2", "003"}, {"B_CAIXA", "S"}, {"B_CONCILIA", "N"}, {"B_FLUXO", "S"}};
    for (const auto& [column, value] : expected) EXPECT_EQ(bank(column, "001"), value) << column.toStdString();
    // Back to empty.
    EXPECT_EQ(form->Ecodi->text(), "");
    EXPECT_EQ(form->Edesc->text(), "");
    EXPECT_TRUE(buttons(false, false, false));
    EXPECT_EQ(form->agrup->currentIndex(), 0);
    EXPECT_TRUE(form->layout1->isChecked());
}

TEST_F(Banks, ADeclinedInclusionWritesNothingAndClears) {
    typeInto(form->Ecodi, "104");
    typeInto(form->Edesc, "CAIXA REGIONAL");
    messages->answer(vkd::ui::Answer::Cancel);
    click(form->Incluir);
    EXPECT_EQ(countRows("VKDBANCO"), 1);
    // Declining empties the form here, so the user has to type the bank again to include it.
    EXPECT_EQ(form->Ecodi->text(), "");
    EXPECT_EQ(form->Edesc->text(), "");
    EXPECT_TRUE(buttons(false, false, false));
}

TEST_F(Banks, ACodeNotFoundKeepsTheOtherFields) {
    typeInto(form->Ecodi, "237");
    ASSERT_TRUE(buttons(false, true, true));
    // Typing a new code over a loaded bank leaves the rest of the old bank's data on the form, so
    // an inclusion made now would carry it into the new record.
    typeInto(form->Ecodi, "999");
    EXPECT_TRUE(buttons(true, false, false));
    EXPECT_EQ(form->Edesc->text(), "");  // description and sequence are cleared
    EXPECT_EQ(form->Eseq->text(), "");
    EXPECT_EQ(form->uf->currentText(), "SAO PAULO");
    EXPECT_EQ(form->banc->text(), "237");
}

TEST_F(Banks, ALoadedBankIsChangedWithoutAQuestionAndKeepsCodesItCannotShow) {
    exec("DELETE FROM VKDAGRUP WHERE A_COD = '002'");
    form->hide();
    showActive(*form);  // a new showing lists the groupers again
    typeInto(form->Ecodi, "237");
    EXPECT_EQ(form->Edesc->text(), "BANCO CENTRO-SUL");
    EXPECT_EQ(form->cep->text(), "90020025");
    EXPECT_EQ(form->agrup->currentIndex(), -1);  // its grouper is gone
    EXPECT_FALSE(form->emissao->item(0)->isChecked());
    EXPECT_TRUE(form->emissao->item(2)->isChecked());
    EXPECT_TRUE(form->layout5->isChecked());  // shown, though it can no longer be chosen
    EXPECT_FALSE(form->layout5->isEnabled());
    EXPECT_TRUE(form->concilia->isChecked());
    EXPECT_EQ(form->con->text(), "1111");

    // The grouper list stands at -1 and has no code to give, so the save has to keep the stored
    // 002. The same goes for layout 5, which is checked but disabled.
    typeInto(form->Edesc, "BANCO CENTRO-SUL S/A");
    click(form->Alterar);
    EXPECT_TRUE(messages->texts().isEmpty());
    EXPECT_EQ(bank("B_DE"), "BANCO CENTRO-SUL S/A");
    EXPECT_EQ(bank("B_AGR"), "002");
    EXPECT_EQ(bank("B_LY"), "5");
    EXPECT_EQ(bank("B_NE"), "O");
    EXPECT_EQ(bank("B_CTB1"), "1111");
    EXPECT_TRUE(buttons(false, false, false));
}

// The forms that take a movement out again refuse a bank associated with
// another company: the association waits until no other company's movement
// names the bank.
TEST_F(Banks, ABankIsAssociatedWithACompanyOnlyWhileNoOtherCompanysMovementNamesIt) {
    const char* const refused =
        "O banco 237 não pode ser associado à Empresa %1: ainda há movimentos do caixa de outra empresa que o usam.";
    // Each case sets the stored association, the companies with movements on the bank and the
    // company typed. Only a change to a new company is checked, and movements of any company but
    // the typed one refuse it. Going from 002 to 003 with a movement of 002 is refused, since for
    // 003 that movement is another company's. Saving 002 again, or erasing it, passes even with a
    // movement of 001.
    const struct {
        const char* name;
        const char* was;  // B_CTB2 before
        std::vector<const char*> movedBy;
        const char* typed;
        bool refusedNow;
    } cases[] = {
        {"another company's movement names it", "", {"001", "002"}, "002", true},
        {"only that company's movements name it", "", {"002"}, "002", false},
        {"associated already, saved again", "002", {"001"}, "002", false},
        {"moved from one company to another", "002", {"002"}, "003", true},
        {"no longer associated", "002", {"001"}, "", false},
        {"no movement", "", {}, "002", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM VKDCAIXA");
        // Puts back the name and association that the previous case may have changed, before the
        // form loads the bank.
        exec("UPDATE VKDBANCO SET B_CTB2 = :C, B_DE = 'BANCO CENTRO-SUL' WHERE B_CO = '237'", {{"C", c.was}});
        for (const char* company : c.movedBy)
            row("VKDCAIXA", {{"M_EMP", company}, {"M_DAT", QDate(2024, 3, 5)}, {"M_BAN", "237"}, {"M_CON", "0301"},
                             {"M_DOC", "TAR1"}, {"M_VAL", vkd::Money::fromWhole(150)}, {"M_PAR", 0}});
        typeInto(form->Ecodi, "237");
        typeInto(form->Edesc, "OUTRO NOME");
        if (*c.typed) {
            typeInto(form->empresa, c.typed);
        } else {  // the association erased
            // Typing an empty text only enters and leaves the field, so erasing needs a selection
            // and a key.
            form->empresa->setFocus();
            form->empresa->selectAll();
            QTest::keyClick(form->empresa, Qt::Key_Backspace);
        }
        // Only what the click on Alterar says is compared below.
        messages->clear();
        click(form->Alterar);
        EXPECT_EQ(bank("B_CTB2").trimmed(), QString::fromLatin1(c.refusedNow ? c.was : c.typed));
        // A refusal holds back the whole record: the new description is not written either.
        EXPECT_EQ(bank("B_DE"), c.refusedNow ? "BANCO CENTRO-SUL" : "OUTRO NOME");
        EXPECT_EQ(messages->texts(), c.refusedNow ? QStringList{QString(refused).arg(c.typed)} : QStringList{});
        // After a refusal the bank stays loaded and can be saved again; after a save the form is
        // empty and the button goes off.
        EXPECT_EQ(form->Alterar->isEnabled(), c.refusedNow);
        // Empties the form for the next case, since a refused one still holds the typed company
        // and name.
        click(form->Limpar);
    }
}

// Another user posting on the bank while it is associated: the change waits
// for that posting and then counts its movement.
TEST_F(Banks, AnAssociationCountsAMovementPostedMeanwhile) {
    typeInto(form->Ecodi, "237");
    typeInto(form->empresa, "002");
    messages->clear();
    // The first function runs on the other user's connection and the second is the click that has
    // to wait for it.
    vkd::test::whileAnotherUserCommits(
        database().settings(),
        [](vkd::db::Connection& other) {
            // As a posting holds the bank it names, then writes its movement.
            vkd::db::Query lock(other);
            lock.add(other.dialect().selectLocked(QStringLiteral("B_CTB2"), QStringLiteral("VKDBANCO"),
                                                  QStringLiteral("B_EM = '001' AND B_CO = '237'")));
            // Opening the query is what takes the lock, so it comes before the movement is
            // inserted.
            lock.open();
            vkd::schema::insertRow(other, "VKDCAIXA",
                                   {{"M_EMP", "001"}, {"M_DAT", QDate(2024, 3, 5)}, {"M_BAN", "237"}, {"M_CON", "0301"},
                                    {"M_DOC", "TAR1"}, {"M_VAL", vkd::Money::fromWhole(150)}, {"M_PAR", 0}});
        },
        [this] { click(form->Alterar); });
    // The bank had no movement when it was loaded. A check made before waiting for the lock would
    // have found none and written 002, so the empty value shows that the count comes after the
    // wait.
    EXPECT_EQ(bank("B_CTB2").trimmed(), "");
    EXPECT_EQ(messages->texts(), QStringList{"O banco 237 não pode ser associado à Empresa 002: ainda há movimentos do "
                                             "caixa de outra empresa que o usam."});
}

TEST_F(Banks, AChangeOfARecordDeletedMeanwhileReportsItAndWritesNothing) {
    typeInto(form->Ecodi, "237");
    // The form already has the bank loaded and Alterar enabled, so only the save itself can find
    // out that the row is gone.
    exec("DELETE FROM VKDBANCO");
    typeInto(form->Edesc, "OUTRO NOME");
    click(form->Alterar);
    EXPECT_EQ(countRows("VKDBANCO"), 0);
    EXPECT_EQ(messages->last(), "O registro não existe mais (foi excluído por outro usuário). Nada foi gravado.");
    EXPECT_EQ(form->Edesc->text(), "OUTRO NOME");  // the form keeps what was typed
}

TEST_F(Banks, AssociationIsInsertedThenUpdatedAndKeepsTheBankFromBeingDeleted) {
    typeInto(form->Ecodi, "237");
    form->paginas->setCurrentWidget(form->associacoes);
    typeInto(form->pco, "1");
    EXPECT_EQ(form->pco->text(), "001");
    EXPECT_EQ(form->associacoes->des_pco->text(), "PLANO PADRÃO");
    typeInto(form->con, "1111");
    EXPECT_EQ(des_con()->text(), "BANCO FEDERAL C/C");
    click(form->associacoes->atualizar);
    EXPECT_EQ(association("237", "001"), "1111");
    // The same bank and plan are saved a second time with another account. This must change the
    // existing row, not add one: the count stays 1 and 1111 becomes 1112.
    typeInto(form->con, "1112");
    click(form->associacoes->atualizar);
    EXPECT_EQ(countRows("VKDBANCO_ASSOC"), 1);
    EXPECT_EQ(association("237", "001"), "1112");
    EXPECT_EQ(form->associacoes->gridModel().rows(), 1);
    EXPECT_TRUE(form->associacoes->exc_associacao->isEnabled());
    EXPECT_TRUE(messages->texts().isEmpty());  // no question, no notice

    // The association keeps the bank from being deleted.
    click(form->Excluir);
    // The refusal is the only text, so the confirmation was never asked.
    EXPECT_EQ(messages->texts(),
              QStringList{"O banco 237 não pode ser excluído: ainda há associações com a contabilidade que o usam."});
    EXPECT_EQ(countRows("VKDBANCO"), 1);
    EXPECT_EQ(association("237", "001"), "1112");
}

// Every kind of row that names the bank refuses its deletion, before the
// question, and the message names them all; nothing is deleted.
TEST_F(Banks, ABankStillInUseIsNotDeletedAndTheMessageSaysWhy) {
    const QDate day(2024, 3, 5);
    auto balance = [&](const char* company, int month) {
        row("VKDSALDO", {{"S_EMP", company}, {"S_BAN", "237"}, {"S_ANO", 2024}, {"S_MES", month}, {"S_STA", "A"}});
    };
    // Each insertion is kept as a function so that it can run alone in the first loop and together
    // with the others at the end. The two balances give one name in the message, not two. The
    // movement belongs to company 002 and still counts against bank 237 of company 001, while
    // balances count only for the bank's own company.
    const struct {
        const char* uses;
        std::function<void()> insert;
    } cases[] = {
        {"saldos bancários", [&] { balance("001", 3); balance("001", 4); }},
        {"movimentos do caixa",
         [&] { row("VKDCAIXA", {{"M_EMP", "002"}, {"M_DAT", day}, {"M_BAN", "237"}, {"M_CON", "0301"},
                                {"M_DOC", "123"}, {"M_PAR", 1}}); }},
        {"documentos",
         [&] { row("VKDDOCUM", {{"D_EMP", "001"}, {"D_FOR", "A-0001"}, {"D_DOC", "NF 77"}, {"D_PAR", 1},
                                {"D_BAN", "237"}}); }},
        {"associações com a contabilidade",
         [&] { row("VKDBANCO_ASSOC", {{"BA_BAN", "237"}, {"BA_PCO", "001"}, {"BA_CON", "1111"}}); }},
    };
    // Deletes only the balances of company 001, so the balance of 002 written below remains
    // through all the cases.
    auto clearUses = [&] {
        for (const char* table : {"VKDCAIXA", "VKDDOCUM", "VKDBANCO_ASSOC"}) exec(QString("DELETE FROM %1").arg(table));
        exec("DELETE FROM VKDSALDO WHERE S_EMP = '001'");
    };
    balance("002", 3);  // another company's bank 237 is no use of this one
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uses);
        c.insert();
        typeInto(form->Ecodi, "237");
        // Drops the texts of the previous case so that exactly one message is compared.
        messages->clear();
        click(form->Excluir);
        EXPECT_EQ(messages->texts(),
                  QStringList{QString("O banco 237 não pode ser excluído: ainda há %1 que o usam.").arg(c.uses)});
        EXPECT_EQ(countRows("VKDBANCO"), 1);
        EXPECT_EQ(form->Edesc->text(), "BANCO CENTRO-SUL");  // the form stays as it was
        clearUses();
    }
    // With all four kinds present the names follow a fixed order, separated by commas with "e"
    // before the last.
    for (const auto& c : cases) c.insert();
    typeInto(form->Ecodi, "237");
    messages->clear();
    click(form->Excluir);
    EXPECT_EQ(messages->texts(),
              QStringList{"O banco 237 não pode ser excluído: ainda há saldos bancários, movimentos do caixa, "
                          "documentos e associações com a contabilidade que o usam."});
    EXPECT_EQ(countRows("VKDBANCO"), 1);
    // Two balances of company 001, in months 3 and 4, and the one of company 002.
    EXPECT_EQ(countRows("VKDSALDO"), 3);
    EXPECT_EQ(countRows("VKDCAIXA"), 1);
    EXPECT_EQ(countRows("VKDBANCO_ASSOC"), 1);
}

// A movement posted by another user while the question is open: the check
// inside the delete's transaction refuses, and nothing is deleted.
TEST_F(Banks, AMovementPostedDuringTheQuestionStillRefusesTheDelete) {
    // Answers Ok to everything, but first posts a movement when the delete question appears. That
    // places the posting after the check made before the question and ahead of the delete.
    class PostsWhileAsked final : public vkd::ui::MessageService {
    public:
        explicit PostsWhileAsked(std::function<void()> post) : post_(std::move(post)) {}
        QStringList texts;
        vkd::ui::Answer ask(vkd::ui::MessageKind, const QString& text, vkd::ui::Buttons, const QString&) override {
            texts << text;
            if (text == kConfirmDelete) post_();
            return vkd::ui::Answer::Ok;
        }
        void beep() override {}

    private:
        std::function<void()> post_;
    };
    typeInto(form->Ecodi, "237");
    auto service = std::make_unique<PostsWhileAsked>([this] {
        row("VKDCAIXA", {{"M_EMP", "001"}, {"M_DAT", QDate(2024, 3, 5)}, {"M_BAN", "237"}, {"M_CON", "0301"},
                         {"M_DOC", "123"}, {"M_PAR", 1}});
    });
    // The service is handed over to install(), so a plain pointer is kept to read its texts. The
    // previous service is put back before the checks, so a failure does not leave this one
    // installed.
    PostsWhileAsked* shown = service.get();
    auto previous = vkd::ui::MessageService::install(std::move(service));
    click(form->Excluir);
    const auto ours = vkd::ui::MessageService::install(std::move(previous));  // keeps `shown` alive
    // The question comes first because nothing used the bank at that moment; the refusal after it
    // comes from the second check.
    EXPECT_EQ(shown->texts, QStringList({kConfirmDelete,
                                         "O banco 237 não pode ser excluído: ainda há movimentos do caixa que o usam."}));
    EXPECT_EQ(countRows("VKDBANCO"), 1);
    EXPECT_EQ(countRows("VKDCAIXA"), 1);
}

TEST_F(Banks, AtualizarOnABankNotYetSavedDoesNothing) {
    // No bank 422 exists, so there is nothing to hang the association on, although the plan and
    // account are both good.
    typeInto(form->Ecodi, "422");
    typeInto(form->pco, "001");
    typeInto(form->con, "1111");
    click(form->associacoes->atualizar);
    EXPECT_EQ(countRows("VKDBANCO_ASSOC"), 0);
}

TEST_F(Banks, AtualizarChecksTheAccountAgainBeforeWriting) {
    typeInto(form->Ecodi, "237");
    typeInto(form->pco, "001");
    typeInto(form->con, "1111");
    // The account was accepted when its field was left and turns synthetic only now, so the
    // refusal has to come from the click on atualizar.
    exec("UPDATE CTBCONTA SET C_LA = '1' WHERE C_CO = '1111'");
    click(form->associacoes->atualizar);
    EXPECT_EQ(countRows("VKDBANCO_ASSOC"), 0);
    EXPECT_EQ(messages->texts(), QStringList{"Conta Contabil não é uma conta analítica"});
    EXPECT_EQ(form->con->text(), "");
}

TEST_F(Banks, TheAccountSpeaksOnlyWhenItsFieldIsLeft) {
    typeInto(form->Ecodi, "237");
    form->paginas->setCurrentIndex(0);
    typeInto(form->pco, "001");
    typeInto(form->con, "1000");  // synthetic
    EXPECT_EQ(messages->texts(), QStringList{"Conta Contabil não é uma conta analítica"});
    EXPECT_EQ(form->con->text(), "");
    EXPECT_EQ(form->paginas->currentWidget(), form->associacoes);
    EXPECT_EQ(QApplication::focusWidget(), form->con);
    // Account 1000 exists but is synthetic, while 4444 is not in the plan at all; each has its own
    // message.
    typeInto(form->con, "4444");
    EXPECT_EQ(messages->last(), "Conta Contabil não encontrada");

    // Run by the grid's double click it stays silent and keeps the value.
    exec("INSERT INTO VKDBANCO_ASSOC (BA_BAN, BA_PCO, BA_CON) VALUES ('237', '001', '1000')");
    // The row was inserted behind the form's back, so the grid has to be read again before it can
    // be double-clicked.
    form->associacoes->loadGrid();
    messages->clear();
    form->associacoes->DBGrid1DblClick();
    EXPECT_TRUE(messages->texts().isEmpty());
    EXPECT_EQ(form->pco->text(), "001");
    // Typed by hand, 1000 was refused and erased. Loaded from a stored association it stays, with
    // an empty name as the only sign that it does not pass the check.
    EXPECT_EQ(form->con->text(), "1000");
    EXPECT_EQ(des_con()->text(), "");

    // Leaving the plan field itself clears the account.
    typeInto(form->pco, "002");
    EXPECT_EQ(form->con->text(), "");
    EXPECT_EQ(form->associacoes->des_pco->text(), "PLANO GERENCIAL");
}

TEST_F(Banks, PassingThroughThePlanFieldKeepsTheAccount) {
    typeInto(form->Ecodi, "237");
    typeInto(form->pco, "001");
    typeInto(form->con, "1111");
    typeInto(form->pco, "");  // entered and left again, plan unchanged
    EXPECT_EQ(form->pco->text(), "001");
    EXPECT_EQ(form->con->text(), "1111");
    EXPECT_EQ(des_con()->text(), "BANCO FEDERAL C/C");
}

TEST_F(Banks, AnUnknownPlanIsRefused) {
    // No bank is loaded here: the plan is checked by itself, and the cursor is sent back to the
    // emptied field.
    typeInto(form->pco, "7");
    EXPECT_EQ(messages->texts(), QStringList{"Plano de Contas não encontrado !"});
    EXPECT_EQ(form->pco->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), form->pco);
}

TEST_F(Banks, DeletingAnAssociationFromThePopupAsksNothing) {
    exec("INSERT INTO VKDBANCO_ASSOC (BA_BAN, BA_PCO, BA_CON) VALUES ('237', '001', '1111')");
    exec("INSERT INTO VKDBANCO_ASSOC (BA_BAN, BA_PCO, BA_CON) VALUES ('237', '002', '2010')");
    typeInto(form->Ecodi, "237");
    ASSERT_EQ(form->associacoes->gridModel().rows(), 2);
    // Row 1 is the association with plan 002, so that one goes and plan 001 stays. The second
    // trigger needs no new selection, and the action goes off once the grid is empty.
    form->associacoes->DBGrid1->selectRow(1);
    form->associacoes->exc_associacao->trigger();
    EXPECT_TRUE(messages->texts().isEmpty());
    EXPECT_EQ(association("237", "002"), "");
    EXPECT_EQ(association("237", "001"), "1111");
    EXPECT_TRUE(form->associacoes->exc_associacao->isEnabled());
    form->associacoes->exc_associacao->trigger();
    EXPECT_EQ(countRows("VKDBANCO_ASSOC"), 0);
    EXPECT_FALSE(form->associacoes->exc_associacao->isEnabled());
}

// Coming back from a look-up never reloads the bank, resets its page or
// drops what was typed; the plan chosen stays the page's own.
TEST_F(Banks, ReturningFromTheLookupsKeepsTheBankAndThePlanStaysThePages) {
    typeInto(form->Ecodi, "237");
    // The stored grouper is 002, at index 2. Finding index 1 and the unsaved name later proves
    // that the bank was not read again.
    form->agrup->setCurrentIndex(1);  // changed, not saved
    typeInto(form->Edesc, "NOME AINDA SEM GRAVAR");
    form->paginas->setCurrentWidget(form->associacoes);
    // Account 2010 exists only in plan 002, which is chosen next through the look-up.
    typeInto(form->con, "2010");

    whenLookupOpens([&](LookupForm& l) { chooseAndOk(l, 0, "002"); });
    click(form->associacoes->planButton);
    ASSERT_TRUE(activate(form.get()));
    EXPECT_EQ(form->pco->text(), "002");
    EXPECT_EQ(form->associacoes->des_pco->text(), "PLANO GERENCIAL");
    EXPECT_EQ(form->con->text(), "2010");  // a plan chosen through the look-up keeps the account
    EXPECT_EQ(form->paginas->currentWidget(), form->associacoes);
    EXPECT_EQ(form->Edesc->text(), "NOME AINDA SEM GRAVAR");
    EXPECT_EQ(form->agrup->currentIndex(), 1);
    EXPECT_TRUE(buttons(false, true, true));
    EXPECT_EQ(plano_contas, "001");

    // Filled while the look-up is open and compared after it has closed.
    QString listedPlan;
    QStringList listed;
    whenLookupOpens([&](LookupForm& l) {
        listedPlan = static_cast<TTcco2&>(l).plan();
        for (int r = 0; r < l.model().rows(); ++r) listed << l.model().row(r).text("C_CO");
        chooseAndOk(l, 0, "2010");
    });
    click(accountButton());
    ASSERT_TRUE(activate(form.get()));
    EXPECT_EQ(listedPlan, "002");
    // Plan 001 has three accounts and none is listed, so the look-up follows the plan on the page
    // and not plano_contas.
    EXPECT_EQ(listed, QStringList{"2010"});
    EXPECT_EQ(des_con()->text(), "BANCOS CONTA MOVIMENTO");
    EXPECT_EQ(plano_contas, "001");  // other forms keep checking against the company's plan
    EXPECT_EQ(form->Edesc->text(), "NOME AINDA SEM GRAVAR");
}

TEST_F(Banks, TheBankLookupAnswersLetterA) {
    // Choosing a bank in the look-up must load it just as typing its code does, and move the
    // cursor on to the description.
    whenLookupOpens([&](LookupForm& l) { chooseAndOk(l, 0, "237"); });
    click(form->help);
    ASSERT_TRUE(activate(form.get()));
    EXPECT_EQ(form->Ecodi->text(), "237");
    EXPECT_EQ(form->Edesc->text(), "BANCO CENTRO-SUL");
    EXPECT_TRUE(buttons(false, true, true));
    EXPECT_EQ(QApplication::focusWidget(), form->Edesc);
}

TEST_F(Banks, ClosingClears) {
    typeInto(form->Ecodi, "237");
    // Closing only hides the form, which is why its fields can still be read afterwards.
    click(form->Sair);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->Ecodi->text(), "");
    EXPECT_TRUE(buttons(false, false, false));
}

}  // namespace
