/*
 * Logs in one user and holds the main menu against two lists: the handlers in kBuilt and the menu
 * table itself. The fixture registers the program's forms, and the log-in comes before any action
 * is looked at, since the rights are that user's. The first pass finds an action for each handler
 * and wants it enabled. The second walks menuEntries() and wants the same of the entries whose
 * form is registered. It passes over the rest, so for those only kBuilt sets an expectation.
 */
#include "program/ProgramForms.h"
#include "shell/MainMenu.h"
#include "shell/MainWindowFixture.h"
#include "shell/MenuTable.h"

#include <QAction>

namespace {

using vkd::shell::FormRegistry;
using vkd::shell::OpenMode;

// The menu entries (by handler) of the forms each subsystem has built. The
// program must offer every one of them to a user with every right; a
// subsystem adds its entries here when it builds their forms.
const struct {
    // Used only in the failure text, to tell whose entry is disabled.
    const char* subsystem;
    std::vector<const char*> handlers;
} kBuilt[] = {
    {"shell", {"menu109Click", "Sobre1Click", "VerificaodeTabelasendices1Click"}},
    {"masterdata",
     {"menu101Click", "a1Click", "C2Click", "menu103Click", "menu105Click", "menu106Click", "menu107Click",
      "menu108Click", "CadastrodeIndices1Click", "IndicesValores1Click", "C1Click", "menu401Click", "menu402Click",
      "menu403Click", "menu405Click"}},
    {"payables", {"menu201Click", "menu213Click", "menu205Click", "I1Click", "menu212Click", "menu211Click", "menu303Click", "menu206Click", "menu408Click", "ImportaodeNotasFiscaisdoEstoque1Click", "menu406Click", "menu209Click", "DigitaodoCaixaDocumentosprovisionados1Click"}},
    {"treasury", {"menu302Click", "ransfernciaSimples1Click", "ransfernciasMltiplas1Click", "menu301Click", "ChequePagamentos1Click", "DisponibilidadeDiriaCaixa1Click", "menu407Click", "menu404Click", "ChequeTransferncia1Click", "ChequeAvulso1Click", "menu207Click"}},
    {"revenues", {"ResumodeMovimentaoDirio1Click", "IntegraodaReceita1Click", "DigitaodeReceitas1Click", "o1Click", "menu208Click", "menu511Click", "menu409Click"}},
    {"reports", {"menu501Click", "menu502Click", "menu503Click", "menu505Click", "menu506Click", "menu516Click", "DocumentosxSubstituidos1Click", "menu508Click", "NotasFiscaisnoIntegradas1Click", "menu510Click", "menu504Click", "ransfernciasentreBancos1Click", "ResumodeCompromissosporVencimento1Click", "ComprovantedePagamento1Click"}},
    {"statements", {"menu410Click", "menu411Click", "menu509Click", "menu507Click", "menu515Click", "menu513Click", "menu514Click"}},
};

class ProgramForms : public vkd::test::MainWindowTest {
protected:
    // Fills the registry that the second pass asks with has().
    void registerForms() override { registerProgramForms(); }
};

TEST_F(ProgramForms, AUserWithEveryRightReachesEveryBuiltForm) {
    logIn("1", "gerente", "ger123");
    ASSERT_TRUE(window->loggedIn());
    for (const auto& built : kBuilt) {
        for (const char* handler : built.handlers) {
            QAction* action = window->menu().byHandler(QString::fromLatin1(handler));
            // A handler without an action ends the test here, as the next line reads through the
            // pointer; a disabled one is only noted and the loop goes on.
            ASSERT_NE(action, nullptr) << handler;
            EXPECT_TRUE(action->isEnabled()) << built.subsystem << ": " << handler;
        }
    }
    // And nothing registered stays out of reach.
    for (const vkd::shell::MenuEntry& entry : vkd::shell::menuEntries()) {
        // Entries without an instance name open no registered form, and the null name must not
        // reach fromLatin1 as a form to look for.
        if (!entry.instance || !FormRegistry::instance().has(QString::fromLatin1(entry.instance))) continue;
        EXPECT_TRUE(window->menu().item(QString::fromLatin1(entry.item))->isEnabled()) << entry.item;
    }
}

}  // namespace
