/*
 * Checks the main menu against two tables: which form an entry opens and how, and which position
 * of the user's rights string governs an item. Fake forms are registered under the real instance
 * names and log their showing, so a triggered entry can be compared with its row. The other tests
 * vary the rights string, the log-in state and the registered forms, and look at which items are
 * enabled or still open. Rights are read at log-in, so a test writes them to the database before
 * it logs in.
 */
#include "MainWindowFixture.h"
#include "shell/MainMenu.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QShowEvent>
#include <QTimer>

namespace {

using vkd::shell::FormRegistry;
using vkd::test::MainWindowTest;

// Show opens a form without blocking and keeps it; Modal blocks but also keeps it; CSF blocks,
// makes the main window the owner and frees the form once closed.
enum class How { Show, Modal, CSF };

// What the main menu opens, entry by entry: handler, instance, way of opening
// and the caller codes set first (nullptr: left as they were).
struct Expected {
    const char* handler;
    const char* instance;
    How how;
    // An empty string is not the same as nullptr here: menu201 must clear origem_documento, while
    // an entry with nullptr must leave the old code in place.
    const char* consulta = nullptr;
    const char* documento = nullptr;
};

// The table also drives the registration in MenuTable, so a new row gets its fake form without
// further work. The way of opening decides the lifetime it is registered with.
const Expected kEntries[] = {
    {"menu101Click", "T_bancos", How::Show},
    {"a1Click", "T_agrupador_contas", How::CSF},
    {"C2Click", "T_contas", How::CSF},
    {"menu103Click", "T_histo", How::Show},
    {"ChequePagamentos1Click", "T_cheque", How::Show},
    {"ChequeTransferncia1Click", "T_chequeT", How::Show},
    {"ChequeAvulso1Click", "T_chequeA", How::Show},
    {"menu105Click", "T_fornec", How::Show},
    {"menu106Click", "T_cad_feriado", How::Show},
    {"menu107Click", "T_cad_clientes", How::Show},
    {"menu108Click", "T_agrupador", How::Modal},
    {"menu109Click", "T_Para", How::CSF},
    {"CadastrodeIndices1Click", "T_cad_indice", How::CSF},
    {"IndicesValores1Click", "T_mov_indice", How::CSF},
    {"C1Click", "T_cad_valores", How::CSF},
    {"menu201Click", "T_docum", How::Show, nullptr, ""},
    {"DisponibilidadeDiriaCaixa1Click", "T_caixa", How::Show},
    {"DigitaodoCaixaDocumentosprovisionados1Click", "T_Disponibilidade", How::Show},
    {"ransfernciaSimples1Click", "T_transf", How::Show},
    {"ransfernciasMltiplas1Click", "T_transf_multiplas", How::Show},
    {"IntegraodaReceita1Click", "T_rec", How::Show},
    {"IntegraodeRecebveis1Click", "T_recebives", How::Modal},
    {"DigitaodeReceitas1Click", "T_receita2", How::Show},
    {"o1Click", "T_dig_outrasreceitas", How::CSF},
    {"menu205Click", "T_aprov", How::CSF, "Z"},
    {"menu206Click", "T_dnf", How::Show},
    {"menu207Click", "T_conciliacao", How::Show},
    {"menu208Click", "T_receitas", How::Show},
    {"menu209Click", "gerar_pagtos", How::Modal},
    {"ImportaodeNotasFiscaisdoEstoque1Click", "T_importacaoNF", How::CSF},
    {"ImportaodoSistemadeBilheteria1Click", "imp_bilheteria", How::CSF},
    {"I1Click", "T_integra_documentos", How::CSF},
    {"menu211Click", "T_cad_bordero2", How::CSF},
    {"menu212Click", "T_proc_titulos", How::CSF},
    {"menu213Click", "T_baixa", How::CSF},
    {"menu301Click", "T_saldo", How::Show},
    {"menu302Click", "T_mes", How::Show},
    {"menu303Click", "T_reclass", How::Show},
    {"menu401Click", "T_banco2", How::CSF, "Z"},
    {"menu402Click", "T_contas2", How::CSF, "Z"},
    {"menu403Click", "T_histo2", How::CSF, "Z"},
    {"menu404Click", "T_cheque2", How::Modal, "Z"},
    {"menu405Click", "T_fornec2", How::CSF, "Z"},
    {"menu406Click", "T_docum2", How::Modal, "Z"},
    {"menu407Click", "T_caixa2", How::CSF, "Z"},
    {"menu408Click", "T_notas2", How::CSF, "Z"},
    {"menu409Click", "T_fluxocaixa", How::CSF},
    {"menu410Click", "Qvl_g_PgtoEfetuado", How::CSF},
    {"menu411Click", "Qvl_g_contas", How::CSF},
    {"menu501Click", "vkd_ban", How::CSF},
    {"menu502Click", "vkd_con", How::CSF},
    {"menu503Click", "vkd_his", How::CSF},
    {"menu504Click", "vkd_cheque", How::Modal},
    {"menu505Click", "vkd_forn", How::CSF},
    {"menu506Click", "vkd_docum", How::Modal},
    {"menu507Click", "vkd_caixa", How::CSF},
    {"menu508Click", "vkd_bordero", How::CSF, "Z"},
    {"menu509Click", "vkd_analit", How::Modal},
    {"menu510Click", "vkd_ext", How::Modal},
    {"menu511Click", "T_rateio", How::CSF},
    {"NotasFiscaisnoIntegradas1Click", "vkd_notas", How::CSF},
    {"menu513Click", "vkd_fluxo", How::CSF},
    {"menu514Click", "vkd_compara", How::CSF},
    {"menu515Click", "rec_e_desp", How::CSF},
    {"menu516Click", "vkd_doc_detalhes", How::Modal},
    {"ransfernciasentreBancos1Click", "vkd_transferencias", How::CSF},
    {"ResumodeCompromissosporVencimento1Click", "vkd_resumo_por_venc", How::CSF},
    {"DocumentosxSubstituidos1Click", "vkd_doc_substituidos", How::CSF},
    {"ComprovantedePagamento1Click", "cpd_comprovante", How::CSF},
    {"ResumodeMovimentaoDirio1Click", "T_Vodrik", How::CSF},
    {"VerificaodeTabelasendices1Click", "check_tables", How::CSF},
    {"Sobre1Click", "AboutBox", How::CSF},
};

// The items a rights position governs, with their position.
const std::pair<const char*, int> kRights[] = {
    {"menu101", 1},   {"menu102", 2},   {"menu103", 3},   {"menu104", 4},   {"menu105", 5},   {"menu106", 6},
    {"menu107", 7},   {"menu108", 8},   {"menu109", 9},   {"menu110", 10},  {"menu201", 21},  {"menu202", 22},
    {"menu203", 23},  {"menu204", 24},  {"menu205", 25},  {"menu206", 26},  {"menu207", 27},  {"menu208", 28},
    {"menu209", 29},  {"menu210", 30},  {"menu211", 31},  {"menu212", 32},  {"menu213", 33},  {"menu301", 41},
    {"menu302", 42},  {"menu303", 43},  {"menu401", 61},  {"menu402", 62},  {"menu403", 63},  {"menu404", 64},
    {"menu405", 65},  {"menu406", 66},  {"menu407", 67},  {"menu408", 68},  {"menu409", 69},  {"menu410", 70},
    {"menu411", 71},  {"menu501", 101}, {"menu502", 102}, {"menu503", 103}, {"menu504", 104}, {"menu505", 105},
    {"menu506", 106}, {"menu507", 107}, {"menu508", 108}, {"menu509", 109}, {"menu510", 110}, {"menu511", 111},
    {"menu512", 112}, {"menu513", 113}, {"menu514", 114}, {"menu515", 115}, {"menu516", 116}, {"menu601", 141},
};

// A copy of the state at the moment of showing, since the caller codes may change afterwards. The
// form is a guarded pointer that turns null on deletion, which is how a test tells a freed form
// from a kept one.
struct Showing {
    QString instance;
    bool modal;
    QWidget* owner;
    QString consulta;
    QString documento;
    QPointer<QWidget> form;
};

// Records how it was shown and with which caller codes; a modal showing
// ends by itself.
class FakeForm : public QDialog {
public:
    // The log belongs to the fixture and must outlive the form. It does, because the window and
    // the registry are torn down before the fixture's members are destroyed.
    FakeForm(QString instance, std::vector<Showing>* log) : instance_(std::move(instance)), log_(log) {}

protected:
    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        // exec() sets the modal attribute before it shows the dialog, so it can be read here; the
        // second condition covers a form made modal through its window modality.
        const bool modal = testAttribute(Qt::WA_ShowModal) || windowModality() != Qt::NonModal;
        log_->push_back({instance_, modal, parentWidget(), origem_consulta, origem_documento, this});
        // Runs once the dialog's own event loop has started. Without it the triggered entry would
        // wait for a user and the test would hang.
        if (modal) QTimer::singleShot(0, this, &QDialog::reject);
    }

private:
    QString instance_;
    std::vector<Showing>* log_;
};

class MenuTable : public MainWindowTest {
protected:
    // Does not call the base version, so the shell's own forms, such as the about box, are
    // replaced by fakes as well and their showings are logged.
    void registerForms() override {
        for (const Expected& e : kEntries) {
            const QString name = QString::fromLatin1(e.instance);
            // A CSF form is built for each opening and the other kinds stay for the whole run; the
            // test relies on this when it looks for freed and kept instances.
            FormRegistry::instance().add(
                name, e.how == How::CSF ? FormRegistry::Lifetime::OnDemand : FormRegistry::Lifetime::WholeRun,
                [this, name] { return new FakeForm(name, &shown); });
        }
    }
    QAction* byHandler(const char* handler) const { return window->menu().byHandler(QString::fromLatin1(handler)); }

    std::vector<Showing> shown;
};

TEST_F(MenuTable, EachEntryOpensItsFormTheStatedWayWithTheCallerCodesSetFirst) {
    logIn("1", "gerente", "ger123");
    ASSERT_TRUE(window->loggedIn());
    for (const Expected& e : kEntries) {
        SCOPED_TRACE(e.handler);
        QAction* action = byHandler(e.handler);
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled());
        // Values no entry sets, so an untouched code can be told from one the entry wrote: menu205
        // must turn X into Z and leave Y.
        origem_consulta = "X";
        origem_documento = "Y";
        shown.clear();

        action->trigger();

        // For a modal form the trigger returns only after the form has ended, so the log is
        // complete here for both kinds. Exactly one showing also rules out an entry that opens its
        // form twice.
        ASSERT_EQ(shown.size(), 1u);
        const Showing& s = shown.front();
        EXPECT_EQ(s.instance, e.instance);
        EXPECT_EQ(s.modal, e.how != How::Show);
        EXPECT_EQ(s.consulta, e.consulta ? e.consulta : "X");
        EXPECT_EQ(s.documento, e.documento ? e.documento : "Y");
        if (e.how == How::CSF) {
            EXPECT_EQ(s.owner, window.get());
            EXPECT_TRUE(s.form.isNull()) << "freed once closed";
        } else {
            EXPECT_FALSE(s.form.isNull()) << "kept for the whole run";
            EXPECT_EQ(FormRegistry::instance().existing(e.instance), s.form.data());
        }
        // A kept form is still open at this point and is closed so that it does not stay in front
        // while the next entry is tried.
        if (s.form) s.form->close();
    }
}

// A position beyond the end of the string counts as refused. With 60 characters menu303, at
// position 43, stays enabled and menu401, at 61, does not.
TEST_F(MenuTable, ARightsStringOf60DisablesEveryItemAbove60) {
    exec("UPDATE USUARIOS SET U_SI03 = :R WHERE U_COD = 'GERENTE'", {{"R", QString(60, '1')}});
    logIn("1", "gerente", "ger123");
    ASSERT_TRUE(window->loggedIn());
    for (const auto& [item, position] : kRights) {
        // menu601 has no action and is disabled whatever its position holds, so it is left out of
        // the rule.
        const bool hasAction = std::string_view(item) != "menu601";
        EXPECT_EQ(window->menu().item(item)->isEnabled(), position <= 60 && hasAction) << item;
    }
    // The top menus do not follow their entries: menu400 stays enabled although the items with
    // positions 61 to 71 in it are disabled.
    for (const char* top : {"menu100", "menu200", "menu300", "menu400", "menu500", "menu600"})
        EXPECT_TRUE(window->menu().item(top)->isEnabled()) << top;
    // An entry no position governs follows its menu.
    EXPECT_TRUE(byHandler("ransfernciasentreBancos1Click")->isEnabled());
}

TEST_F(MenuTable, PositionsHoldingZeroOrBlankDisable) {
    // Positions count from 1 and the string from 0, so rights[3] is position 4, menu104. A
    // position allows its item when its character sorts above "0": a blank sorts below it and
    // refuses, a letter allows.
    QString rights(160, '1');
    rights[0] = '0';   // Bancos
    rights[2] = ' ';   // Tipo de Documento
    rights[3] = 'A';   // Cheques: a letter is above "0"
    exec("UPDATE USUARIOS SET U_SI03 = :R WHERE U_COD = 'GERENTE'", {{"R", rights}});
    logIn("1", "gerente", "ger123");
    EXPECT_FALSE(window->menu().item("menu101")->isEnabled());
    EXPECT_FALSE(window->menu().item("menu103")->isEnabled());
    EXPECT_TRUE(window->menu().item("menu104")->isEnabled());
    // A submenu's entries are not gated apart from it.
    EXPECT_TRUE(byHandler("ChequeAvulso1Click")->isEnabled());
}

// This user holds all 160 rights, so the disabled state can only come from the missing action.
TEST_F(MenuTable, EntriesWithoutActionAreShownDisabled) {
    logIn("1", "gerente", "ger123");
    for (const char* item : {"NotasFiscaisIntegradas1", "menu601"}) {
        QAction* a = window->menu().item(item);
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->isVisible());
        EXPECT_FALSE(a->isEnabled()) << item;
    }
}

TEST_F(MenuTable, SchemaUpgradeWaitsForALoggedInUser) {
    QAction* check = byHandler("VerificaodeTabelasendices1Click");
    // The help menu and its about entry work before log-in. The entry that checks the tables sits
    // behind the same menu but needs a user, and loses its enabled state again at log-off.
    EXPECT_TRUE(window->menu().item("Ajuda1")->isEnabled());
    EXPECT_TRUE(byHandler("Sobre1Click")->isEnabled());
    EXPECT_FALSE(check->isEnabled());
    logIn("1", "gerente", "ger123");
    EXPECT_TRUE(check->isEnabled());
    window->LimparClick();
    EXPECT_FALSE(check->isEnabled());
}

// The rights in force are checked again when an entry opens, whatever its
// enabled flag says: its own position, the positions of the menus holding
// it, and the log-in its menu waits for.
TEST_F(MenuTable, AnEntryOpensOnlyWhileTheRightsInForceAllowIt) {
    // Tells whether triggering the entry shows a form. A disabled QAction ignores trigger(), so
    // the flag is forced on first; what then stops the form is the check made at opening. Forms
    // that stay open are closed to keep the calls independent.
    const auto opens = [this](const char* handler) {
        QAction* a = byHandler(handler);
        a->setEnabled(true);  // a flag left behind
        shown.clear();
        a->trigger();
        for (const Showing& s : shown)
            if (s.form) s.form->close();
        return !shown.empty();
    };
    EXPECT_FALSE(opens("C1Click")) << "a form while nobody is logged in";
    EXPECT_FALSE(opens("menu101Click"));

    QString rights(160, '1');
    // Index 8 is position 9, which governs menu109 directly. Index 9 is position 10, menu110, a
    // menu whose entry CadastrodeIndices1 has no position and must be refused through it.
    rights[8] = '0';  // Parâmetros
    rights[9] = '0';  // Índices Econômicos, a menu
    exec("UPDATE USUARIOS SET U_SI03 = :R WHERE U_COD = 'GERENTE'", {{"R", rights}});
    logIn("1", "gerente", "ger123");
    ASSERT_TRUE(window->loggedIn());
    EXPECT_FALSE(opens("menu109Click"));
    EXPECT_FALSE(opens("CadastrodeIndices1Click"));
    // The counterpart to the refusals above: with the other rights intact these entries open, so
    // the check does not simply refuse everything.
    EXPECT_TRUE(opens("C1Click"));
    EXPECT_TRUE(opens("menu101Click"));
}

// Nothing registered but the shell's own forms: the entries of later forms
// are there, disabled, whatever the rights say.
class MenuWithoutForms : public MainWindowTest {};

TEST_F(MenuWithoutForms, EntriesWhoseFormIsNotRegisteredStayDisabled) {
    logIn("1", "gerente", "ger123");
    ASSERT_TRUE(window->loggedIn());
    for (const Expected& e : kEntries) {
        QAction* a = window->menu().byHandler(QString::fromLatin1(e.handler));
        ASSERT_NE(a, nullptr) << e.handler;
        // The expected state is asked of the registry rather than listed, so the test stays right
        // when the shell registers more forms of its own.
        EXPECT_EQ(a->isEnabled(), FormRegistry::instance().has(e.instance)) << e.handler;
    }
    EXPECT_TRUE(window->menu().byHandler("Sobre1Click")->isEnabled());
    EXPECT_TRUE(window->menu().byHandler("LimparClick")->isEnabled());
    EXPECT_TRUE(window->menu().byHandler("menu199Click")->isEnabled());
}

// Captions are compared exactly, with accelerator marks and double spaces, so tidying one fails
// here. No log-in is needed, since captions do not depend on rights.
TEST_F(MenuWithoutForms, CaptionsAndShortcut) {
    const struct {
        const char* item;
        const char* caption;
    } cases[] = {
        {"menu100", "&Cadastro"},
        {"menu201", "Documentos  (Compromissos)"},
        {"IntegraodeRecebveis1", "Integração de  Recebíveis"},
        {"menu206", "Entrada de NF's"},
        {"ResumodeMovimentaoDirio1", "Resumo de Movimentação Diário (*)"},
        {"Sobre1", "Sobre..."},
    };
    // The accented captions are stored as UTF-8 bytes and must be decoded as such before they are
    // compared.
    for (const auto& c : cases) EXPECT_EQ(window->menu().item(c.item)->text(), QString::fromUtf8(c.caption)) << c.item;
    EXPECT_EQ(window->menu().item("menu199")->shortcut(), QKeySequence(Qt::Key_F10));
}

}  // namespace
