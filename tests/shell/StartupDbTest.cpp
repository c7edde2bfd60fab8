/*
 * Starts the main window from a VKD.INI in a temporary folder and checks the messages, the
 * connection and the settings that result. SetUp puts a BoxRecorder in place of the message
 * service, so boxes are collected instead of shown, and TearDown gives the former service back. A
 * test usually builds the ini text, writes it, hands its path and the key file's to the window,
 * then looks at the outcome. The [DataBase] section follows the backend the suite runs on.
 */
#include "MainWindowFixture.h"
#include "platform/db/Query.h"
#include "shell/ProtectedPassword.h"
#include "shell/ShellMessages.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using vkd::test::MainWindowTest;
using vkd::test::TestBackend;
using vkd::test::TestDatabase;

// Records kind and title too.
class BoxRecorder : public vkd::ui::MessageService {
public:
    struct Box {
        vkd::ui::MessageKind kind;
        QString text;
        QString title;
    };
    std::vector<Box> boxes;
    // Answers Ok at once, so the code that asked goes on without a user; the buttons offered are
    // not recorded.
    vkd::ui::Answer ask(vkd::ui::MessageKind kind, const QString& text, vkd::ui::Buttons,
                        const QString& title) override {
        boxes.push_back({kind, text, title});
        return vkd::ui::Answer::Ok;
    }
    void beep() override {}
};

class Startup : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function only, so it has to
        // be asked about here. boxes then stays null, which TearDown checks.
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(dir.isValid());
        auto service = std::make_unique<BoxRecorder>();
        // The plain pointer is taken before ownership moves to install, and it is good only while
        // the recorder stays installed.
        boxes = service.get();
        previous = vkd::ui::MessageService::install(std::move(service));
    }
    void TearDown() override {
        // Null means SetUp stopped before installing, so there is no former service to put back.
        if (boxes) vkd::ui::MessageService::install(std::move(previous));
        MainWindowTest::TearDown();
    }

    // The [DataBase] section that reaches this test's database.
    QString databaseSection(const QString& senha) const {
        const vkd::db::ConnectionSettings& s = database().settings();
        // SQLite is reached by its file alone, so senha is not used in that case.
        if (TestDatabase::backend() == TestBackend::Sqlite)
            return QString("[DataBase]\nProtocolo=SQLITE\nBanco_de_Dados=%1\n").arg(s.database);
        // The last three values go in through one arg call, so a percent sign and digit inside a
        // password is not taken for a place to fill.
        return QString("[DataBase]\nProtocolo=POSTGRESQL\nHost=%1\nPorta=%2\nBanco_de_Dados=%3\nUsuario=%4\nSenha=%5\n")
            .arg(s.server)
            .arg(s.port)
            .arg(s.database, s.user, senha);
    }
    QString plainPassword() const { return database().settings().password; }
    QString writeIni(const QString& text) {
        const QString path = dir.filePath("VKD.INI");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The file is closed when f goes out of scope, so the text is on disk before the caller
        // uses the path.
        f.write(text.toUtf8());
        return path;
    }
    bool start(const QString& ini) { return window->FormCreate({ini, dir.filePath("senhas.key")}); }
    QStringList texts() const {
        QStringList t;
        for (const auto& b : boxes->boxes) t << b.text;
        return t;
    }
    // Beyond the flag, a query has to bring a row back, which a connection that only looks open
    // could not do.
    void expectConnectedToTheSuite() {
        EXPECT_TRUE(db().isConnected());
        vkd::db::Query q;
        q.add("SELECT 1 AS N");
        q.open();
        EXPECT_EQ(q.fieldByName("N").asInt(), 1);
    }

    QTemporaryDir dir;
    BoxRecorder* boxes = nullptr;
    std::unique_ptr<vkd::ui::MessageService> previous;
};

TEST_F(Startup, PlainPasswordConnects) {
    ASSERT_TRUE(start(writeIni(databaseSection(plainPassword()))));
    EXPECT_TRUE(texts().isEmpty()) << texts().join('|').toStdString();
    expectConnectedToTheSuite();
}

TEST_F(Startup, ProtectedPasswordConnects) {
    // Sealed with the same key file that start passes to the window; another key could not open
    // it.
    const QString sealed = vkd::shell::protectPassword(plainPassword(), dir.filePath("senhas.key"));
    ASSERT_TRUE(start(writeIni(databaseSection(sealed))));
    EXPECT_TRUE(texts().isEmpty()) << texts().join('|').toStdString();
    expectConnectedToTheSuite();
    // The SQLite section has no Senha line, so there is no password to compare.
    if (TestDatabase::backend() != TestBackend::Sqlite) {
        EXPECT_EQ(db().settings().password, plainPassword());
    }
}

TEST_F(Startup, ProtectedAutomaticLogInPasswordLogsIn) {
    const QString sealed = vkd::shell::protectPassword("ger123", dir.filePath("senhas.key"));
    // The [Login] password is sealed while the database one is plain, so logging in shows that
    // this setting is revealed as well.
    ASSERT_TRUE(window->loadConfiguration(
        {writeIni(databaseSection(plainPassword()) + "[Login]\nempresa=001\nusuario=GERENTE\nsenha=" + sealed + "\n"),
         dir.filePath("senhas.key")}));
    window->LimparClick();  // arms the automatic log-in again
    window->FormActivate();
    EXPECT_TRUE(window->loggedIn()) << texts().join('|').toStdString();
}

TEST_F(Startup, MissingConfigurationStopsAfterItsOneMessage) {
    EXPECT_FALSE(start(dir.filePath("VKD.INI")));
    ASSERT_EQ(texts(), QStringList{ShellMessages::ConfiguracaoNaoEncontrada});
    // The fixture's connection is still up, whereas the failed attempts in the next test leave it
    // closed.
    EXPECT_TRUE(db().isConnected()) << "no connection was tried";
}

TEST_F(Startup, ConnectionFailureIsOneErrorBoxTitledWithTheProgram) {
    // A missing database file, a protocol the start refuses and a sealed password that cannot be
    // opened all give the user the same single message.
    const QString cases[] = {
        "[DataBase]\nProtocolo=SQLITE\nBanco_de_Dados=nao-existe.db\n",
        "[DataBase]\nProtocolo=DB2\nBanco_de_Dados=SUITE\n",
        "[DataBase]\nProtocolo=SQLITE\nBanco_de_Dados=x.db\nSenha=ENC:danificada\n",
    };
    for (const QString& ini : cases) {
        SCOPED_TRACE(ini.toStdString());
        // The recorder lasts for the whole test, so a box from the previous case would spoil the
        // count of one.
        boxes->boxes.clear();
        EXPECT_FALSE(start(writeIni(ini)));
        ASSERT_EQ(boxes->boxes.size(), 1u);
        EXPECT_EQ(boxes->boxes[0].text, ShellMessages::FalhaConexao);
        EXPECT_EQ(boxes->boxes[0].title, "Controle Quovantila");
        EXPECT_EQ(boxes->boxes[0].kind, vkd::ui::MessageKind::Error);
        EXPECT_FALSE(db().isConnected());
    }
}

TEST_F(Startup, ReadsTheSettingsIntoTheSharedVariables) {
    ASSERT_TRUE(start(writeIni(databaseSection(plainPassword()) +
                               "[Impressao]\nRota=saida.txt\nLinhas_por_pagina=60\n[Mascaras]\nImprimir_Cheque=N\n")));
    EXPECT_EQ(rota_impressao, "saida.txt");
    EXPECT_EQ(linhas_por_pagina, 60);
    EXPECT_EQ(imprimir_cheque, "N");
    // This ini has no entry for orientacao or pasta_sistema, so these are the values they take
    // without one.
    EXPECT_EQ(orientacao, "R");
    EXPECT_EQ(pasta_sistema, QCoreApplication::applicationDirPath());
}

}  // namespace
