// The schema-upgrade form as an administrator uses it: from the "Ajuda" menu
// once logged in, the script shown read-only, a run with its counters and
// the list of what did not run.

#include "MainWindowFixture.h"
#include "platform/db/Connection.h"
#include "platform/ui/ModalWatch.h"
#include "shell/MainMenu.h"
#include "shell/MyLabel3D.h"
#include "shell/UpgradeScript.h"
#include "shell/u_check_tables.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>

namespace {

using vkd::test::MainWindowTest;

// Key by which the tests find the entry in the main menu.
const char* const kEntry = "VerificaodeTabelasendices1";

// The form is built by open() straight away, without login or menu; only the first test goes
// through the menu entry and lets it create its own form.
class CheckTables : public MainWindowTest {
protected:
    void TearDown() override {
        // The form goes first, while what the base fixture set up is still there.
        form.reset();
        MainWindowTest::TearDown();
    }
    void open() {
        form = std::make_unique<Tcheck_tables>();
        form->show();
        ASSERT_TRUE(vkd::test::activate(form.get()));
    }
    // toInt gives 0 for text that is not a number, so an empty label counts as 0 in the sums.
    static int number(const QLabel* l) { return l->text().toInt(); }
    // Adds chosen positions of one kind's row of counters. A sum lets a test fix the total where
    // the split between two columns depends on the database.
    int sum(vkd::shell::upgrade::StatementKind kind, std::initializer_list<size_t> columns) const {
        int total = 0;
        for (size_t c : columns) total += number(form->counters(kind)[c]);
        return total;
    }
    QString serverName() const { return vkd::db::providerName(*db().provider()); }

    std::unique_ptr<Tcheck_tables> form;
};

TEST_F(CheckTables, TheMenuOpensItForALoggedInUserOnly) {
    // The entry exists before login and is merely disabled, so the pointer stays good for the
    // second check.
    QAction* entry = window->menu().item(kEntry);
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->isEnabled());
    logIn("1", "gerente", "ger123");
    ASSERT_TRUE(window->loggedIn());
    EXPECT_TRUE(entry->isEnabled());

    QPointer<Tcheck_tables> shown;
    QString caption, server;
    // The entry shows the form modally: look at it once active, then close it.
    vkd::test::ModalWatch watch;
    // Has to be set up before trigger(), which does not return while the modal form is open. The
    // texts are copied out because the form is gone by the time they are compared.
    watch.whenOpens<Tcheck_tables>(
        [&](Tcheck_tables& f) {
            shown = &f;
            caption = f.windowTitle();
            server = f.cabeca->text();
            f.close();
        },
        "the upgrade form");
    entry->trigger();
    watch.finish();
    EXPECT_EQ(caption, "Verificação de Tabelas e Índices");
    EXPECT_EQ(server, serverName());
    // Created for this one use.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // QPointer turns null when its object is destroyed. A deleteLater waits for an event loop, and
    // none runs here, so the deferred deletions are delivered by hand just before.
    EXPECT_TRUE(shown.isNull());
}

TEST_F(CheckTables, VerShowsTheScriptReadOnlyAndOmitirHidesIt) {
    open();
    EXPECT_EQ(form->titulo->text(), "Check Tabelas e Índices");
    EXPECT_EQ(form->resultado->text(), "RESULTADO  DA  VERIFICAÇÃO");
    EXPECT_TRUE(form->oracle->isHidden());
    EXPECT_TRUE(form->oracle->isReadOnly());
    // The script is loaded while the box is still hidden; the button only switches its visibility
    // and its own caption between Ver and Omitir.
    EXPECT_EQ(form->oracle->toPlainText(), vkd::shell::upgrade::scriptLines().join('\n'));
    EXPECT_EQ(form->ver->text(), "Ver");
    QTest::mouseClick(form->ver, Qt::LeftButton);
    EXPECT_TRUE(form->oracle->isVisible());
    EXPECT_EQ(form->ver->text(), "Omitir");
    QTest::mouseClick(form->ver, Qt::LeftButton);
    EXPECT_TRUE(form->oracle->isHidden());
    EXPECT_EQ(form->ver->text(), "Ver");
}

TEST_F(CheckTables, ARunShowsItsCountersAndWhatDidNotRun) {
    using K = vkd::shell::upgrade::StatementKind;
    open();
    // Hidden until a run fills them, so a form just opened shows no zeros that could pass for
    // results.
    for (K kind : {K::CreateTable, K::CreateIndex, K::AlterTable, K::Update})
        for (QLabel* c : form->counters(kind)) EXPECT_TRUE(c->isHidden()) << c->objectName().toStdString();

    QTest::mouseClick(form->SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(messages->texts(), QStringList{"Fim da Verificação"});
    EXPECT_TRUE(form->status->text().isEmpty());
    for (K kind : {K::CreateTable, K::CreateIndex, K::AlterTable, K::Update})
        for (QLabel* c : form->counters(kind)) EXPECT_TRUE(c->isVisible()) << c->objectName().toStdString();
    // A current database: what schema/ declares is in place, the rest made.
    EXPECT_EQ(sum(K::CreateTable, {0, 1}), 24);
    // How the 24 table statements divide between the first two counters is left open, apart from
    // this lower bound.
    EXPECT_GE(number(form->ct2), 6);
    // Every index schema/ declares, so every index of the script, in place.
    EXPECT_EQ(form->ci1->text(), "0");
    EXPECT_EQ(form->ci2->text(), "6");
    EXPECT_EQ(sum(K::CreateIndex, {2, 3}), 0);
    // The total is the same on each server although the split is not: on SQLite 2 of the 64 land
    // in at4, elsewhere at4 is 0. Failures, in at3, are left out here and checked to be 0 on the
    // next line.
    EXPECT_EQ(sum(K::AlterTable, {0, 1, 3}), 64);
    EXPECT_EQ(number(form->at3), 0);
    EXPECT_EQ(form->up1->text(), "44");
    EXPECT_EQ(number(form->up3), 0);
    // SQLite has no ALTER TABLE ... MODIFY. Those two statements are counted in at4 and listed as
    // not applicable, so at3 still reads 0 and the run counts as free of failures.
    if (db().provider() == vkd::db::Provider::Sqlite) {
        EXPECT_EQ(form->at4->text(), "2");
        EXPECT_TRUE(form->ocorrencias->isVisible());
        EXPECT_EQ(form->ocorrencias->toPlainText(),
                  QString::fromUtf8("NÃO APLICÁVEL em SQLite: ALTER TABLE VKDDOCUM MODIFY D_DES VARCHAR(80)\n"
                                    "NÃO APLICÁVEL em SQLite: ALTER TABLE VKDCONTA MODIFY C_DE VARCHAR(40)"));
    } else {
        EXPECT_EQ(form->at4->text(), "0");
        EXPECT_TRUE(form->ocorrencias->isHidden());
    }
}

TEST_F(CheckTables, AFailureIsCountedApartWithTheServersMessage) {
    // Dropped before the run, so that the statements which alter or update this table fail while
    // the rest of the script goes on.
    exec(db().dialect().dropTableIfExists("VKDHISTO"));
    open();
    QTest::mouseClick(form->SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(form->at3->text(), "3");
    EXPECT_EQ(form->up3->text(), "3");
    const QString listed = form->ocorrencias->toPlainText();
    EXPECT_TRUE(form->ocorrencias->isVisible());
    EXPECT_TRUE(listed.contains("FALHA: ALTER TABLE VKDHISTO ADD H_ANTECIPA")) << listed.toStdString();
    EXPECT_TRUE(listed.contains("FALHA: UPDATE VKDHISTO SET H_FOR = 3 WHERE H_FOR IS NULL")) << listed.toStdString();
    EXPECT_TRUE(listed.contains("vkdhisto", Qt::CaseInsensitive));
    // Three failed ALTER TABLE and three failed UPDATE make six. On SQLite the list also holds the
    // not applicable lines, which carry another prefix and do not add to this count.
    EXPECT_EQ(listed.count("FALHA: "), 6);
}

}  // namespace
