// The demo tool writes the demo into the database a configuration file
// names, and the program started on that file logs in to it: how two clerks
// try the program on one server.

#include "platform/db/Query.h"
#include "platform/ui/FormFixture.h"
#include "shell/FormRegistry.h"
#include "shell/ShellForms.h"
#include "shell/Vkd.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

using vkd::test::TestBackend;
using vkd::test::TestDatabase;

// Gives each test a target database apart from the suite's and the INI section that names it.
// Under SQLite the target is a file in the temporary folder, otherwise a new PostgreSQL database,
// which TearDown drops.
class DemoTool : public vkd::test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(dir.isValid());
        target_ = database().settings();
        // The settings are copied from the suite's connection; its session statements must not
        // follow into connections to the target.
        target_.sessionStatements.clear();
        if (TestDatabase::backend() == TestBackend::Sqlite) {
            target_.database = dir.filePath("demo.db");
            // Whole: the program takes a relative file from its own folder.
            section_ = "[DataBase]\r\nProtocolo=SQLITE\r\nBanco_de_Dados=" + target_.database + "\r\n";
        } else {
            // A database of its own, as an office's server holds the suite's.
            target_.database = QString("vkd_demo_%1").arg(QRandomGenerator::global()->generate(), 0, 36);
            // The random 32-bit number in base 36 gives at most seven lower-case letters and
            // digits, so runs on one server rarely meet and the name needs no quoting.
            exec("CREATE DATABASE " + target_.database);
            ownDatabase_ = true;
            // User and password go in with the database name in one arg call, so a "%5" inside one
            // of them is not taken for a placeholder.
            section_ = QString("[DataBase]\r\nProtocolo=POSTGRESQL\r\nHost=%1\r\nPorta=%2\r\nBanco_de_Dados=%3\r\n"
                               "Usuario=%4\r\nSenha=%5\r\n")
                           .arg(target_.server)
                           .arg(target_.port)
                           .arg(target_.database, target_.user, target_.password);
        }
    }
    void TearDown() override {
        vkd::shell::FormRegistry::instance().reset();
        DbTest::TearDown();
        if (!ownDatabase_) return;
        vkd::db::ConnectionSettings s = target_;
        // PostgreSQL cannot drop the database a session is connected to, so the drop goes through
        // the suite's own.
        s.database = qEnvironmentVariable("VKD_TEST_PG_DATABASE");
        vkd::db::Connection c(s);
        c.connect();
        vkd::db::Query q(c);
        q.setSql("DROP DATABASE IF EXISTS " + target_.database);
        q.execute();
    }

    // Each call overwrites the same VKD.INI, so a test has one configuration at a time.
    QString writeIni(const QString& dataBase) {
        const QString path = dir.filePath("VKD.INI");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(("[Mascaras]\r\nData_gravacao=dd/mm/yyyy\r\n\r\n" + dataBase + "\r\n[Login]\r\n").toLatin1());
        return path;
    }
    // Runs the tool as a user does; its exit code, its error text in `err`.
    int runTool(const QStringList& args, QString* err = nullptr) {
        QProcess tool;
        tool.start(DEMODB_TOOL, args);
        // Waits up to two minutes; a tool that fails to start or hangs fails here, before its exit
        // code is read.
        EXPECT_TRUE(tool.waitForFinished(120000));
        if (err) *err = QString::fromLocal8Bit(tool.readAllStandardError());
        return tool.exitCode();
    }
    // The statement must name its count N. No row gives -1, which no real count can equal.
    qint64 countIn(vkd::db::Connection& c, const QString& sql) {
        vkd::db::Query q(c);
        q.setSql(sql);
        q.open();
        return q.eof() ? -1 : q.fieldByName("N").asInt64();
    }

    QTemporaryDir dir;
    vkd::db::ConnectionSettings target_;
    QString section_;
    bool ownDatabase_ = false;
};

// Runs the tool twice on one INI, with a clerk's changes in between, then logs in through the main
// window on the same file.
TEST_F(DemoTool, WritesTheDemoWhereTheIniSaysAndTheProgramLogsInThere) {
    const QString ini = writeIni(section_);
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray written = f.readAll();
    f.close();

    QString err;
    ASSERT_EQ(runTool({"--ini", ini}, &err), 0) << err.toStdString();
    qint64 movements = 0;
    {
        // The block closes the clerk's connection before the tool runs again.
        vkd::db::ConnectionSettings s = target_;
        s.createDatabase = false;
        vkd::db::Connection clerk(s);
        clerk.connect();
        EXPECT_EQ(countIn(clerk, "SELECT COUNT(*) AS N FROM USUARIOS WHERE U_COD = 'GERENTE'"), 1);
        movements = countIn(clerk, "SELECT COUNT(*) AS N FROM VKDCAIXA");
        EXPECT_GT(movements, 0);
        EXPECT_EQ(countIn(clerk, "SELECT COUNT(*) AS N FROM AUDITORI"), 0);
        // A table of the office's own, which the demo does not register.
        vkd::db::Query q(clerk);
        q.setSql("CREATE TABLE OUTRA_TABELA (X INTEGER)");
        q.execute();
        // Doubles the book: each movement is copied with instalment 99 and document "X". If the
        // first run left 100 movements, there are now 200, and the second run must bring back 100.
        q.setSql("INSERT INTO VKDCAIXA (M_EMP, M_DAT, M_BAN, M_CON, M_DOC, M_DES, M_VAL, M_FOR, M_STA, M_VKD, "
                 "M_CHE, M_DAT2, M_PAR, M_INTEG) SELECT M_EMP, M_DAT, M_BAN, M_CON, 'X', M_DES, M_VAL, M_FOR, "
                 "M_STA, M_VKD, M_CHE, M_DAT2, 99, M_INTEG FROM VKDCAIXA WHERE M_PAR <> 99");
        q.execute();
    }

    // Written again: the demo replaces what the first run (and a clerk since)
    // left, and leaves what is not the demo's.
    ASSERT_EQ(runTool({"--ini", ini}, &err), 0) << err.toStdString();
    {
        vkd::db::ConnectionSettings s = target_;
        s.createDatabase = false;
        vkd::db::Connection clerk(s);
        clerk.connect();
        EXPECT_EQ(countIn(clerk, "SELECT COUNT(*) AS N FROM VKDCAIXA"), movements);
        // Zero also shows the table still exists, as a count on a dropped table would fail.
        EXPECT_EQ(countIn(clerk, "SELECT COUNT(*) AS N FROM OUTRA_TABELA"), 0);
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), written) << "the configuration file is the office's, left as it is";
    f.close();

    vkd::test::ScriptedMessages messages;
    registerShellForms();
    TMenuPrinc window;
    ASSERT_TRUE(window.FormCreate({ini, dir.filePath("senhas.key")})) << messages.texts().join('|').toStdString();
    window.show();
    ASSERT_TRUE(vkd::test::activate(&window));
    // The user is typed in lower case though stored as GERENTE, and Tab leaves each field as a
    // clerk would.
    for (auto [field, text] : {std::pair<QWidget*, QString>{window.cod_emp, "001"}, {window.cod_usu, "gerente"},
                               {window.senha2, "ger123"}}) {
        vkd::ui::returnFocus(field);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
    }
    QTest::mouseClick(window.Seguir, Qt::LeftButton);
    EXPECT_TRUE(window.loggedIn()) << messages.texts().join('|').toStdString();
    // PostgreSQL refuses to drop a database with open sessions, so the window lets go before
    // TearDown.
    window.db.disconnect();
}

// The exit codes tell the two refusals apart: 1 for an INI that is read but names no usable
// database, 2 for an INI that does not exist.
TEST_F(DemoTool, AnIniThatNamesNoDatabaseIsRefusedAndNothingWritten) {
    QString err;
    EXPECT_EQ(runTool({"--ini", writeIni("[DataBase]\r\nProtocolo=DB2\r\nBanco_de_Dados=SUITE\r\n")}, &err), 1);
    EXPECT_TRUE(err.contains("não indica um banco de dados")) << err.toStdString();
    EXPECT_EQ(runTool({"--ini", dir.filePath("nao-existe.INI")}, &err), 2);
    EXPECT_TRUE(err.contains("arquivo inexistente")) << err.toStdString();
    // The SQLite target is only a path until something writes to it, so a missing file shows that
    // neither run did.
    EXPECT_FALSE(QFile::exists(dir.filePath("demo.db")));
}

}  // namespace
