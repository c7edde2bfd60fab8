/*
 * Checks the help menu entries and the start of the external updater, both of which look for files
 * in a folder and tell the user when something is missing. The help tests trigger the main
 * window's actions and catch the opened address in a URL handler instead of a real viewer. The
 * updater tests put a small shell script in a temporary folder, start it as a separate process and
 * read back the arguments it received.
 */
#include "platform/ui/FormFixture.h"
#include "shell/Generic.h"
#include "shell/Help.h"
#include "shell/MainMenu.h"
#include "shell/ShellMessages.h"
#include "shell/Updater.h"
#include "shell/Vkd.h"
#include "support/ScriptedMessages.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Takes the place of the desktop's viewer.
class Viewer : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // Qt calls this slot by its name, given as a string in SetUp, so renaming it or changing its
    // parameter breaks the help tests only at run time.
    void open(const QUrl& url) { opened << url; }
};

class Help : public ::testing::Test {
protected:
    void SetUp() override {
        // The application object has to exist before any window is made.
        vkd::test::application();
        ASSERT_TRUE(dir.isValid());
        QDesktopServices::setUrlHandler("file", &viewer, "open");
        // The help entries look for their files in this global folder, so each test controls which
        // ones exist.
        pasta_sistema = dir.path();
    }
    // The handler refers to viewer, a member of the fixture, and must be removed before that
    // member is destroyed.
    void TearDown() override { QDesktopServices::unsetUrlHandler("file"); }

    QTemporaryDir dir;
    Viewer viewer;
    vkd::test::ScriptedMessages messages;
};

TEST_F(Help, OpensTheHtmlFileOfTheSameNameBesideTheProgram) {
    // Creates an empty file; the temporary QFile closes it at once. Only its existence matters
    // here.
    QFile(dir.filePath("VKD.html")).open(QIODevice::WriteOnly);
    TMenuPrinc window;
    window.menu().byHandler("Contedo1Click")->trigger();
    ASSERT_EQ(viewer.opened.size(), 1);
    EXPECT_EQ(viewer.opened[0], QUrl::fromLocalFile(dir.filePath("VKD.html")));
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(Help, AMissingFileIsSaid) {
    TMenuPrinc window;
    window.menu().byHandler("ComoUsaroHelp1Click")->trigger();
    EXPECT_TRUE(viewer.opened.isEmpty());
    EXPECT_EQ(messages.texts(),
              QStringList{ShellMessages::AjudaNaoEncontrada + QDir::toNativeSeparators(dir.filePath("WINHELP.html"))});
}

// The file is there and nothing shows it (offscreen, no program opens files
// of this kind): the message says that, not that the file cannot be opened.
TEST_F(Help, AFileThereWithoutAProgramToShowItIsSaid) {
    // Undoes the registration made in SetUp, so the request goes to the desktop itself. TearDown's
    // second removal does no harm.
    QDesktopServices::unsetUrlHandler("file");
    QFile(dir.filePath("VKD.html")).open(QIODevice::WriteOnly);
    TMenuPrinc window;
    window.menu().byHandler("Contedo1Click")->trigger();
    EXPECT_EQ(messages.texts(),
              QStringList{ShellMessages::AjudaSemVisualizador + QDir::toNativeSeparators(dir.filePath("VKD.html"))});
    // The check above compares with the constant itself and would accept any wording; this one
    // pins the text.
    EXPECT_EQ(ShellMessages::AjudaSemVisualizador,
              QStringLiteral("Não há programa instalado para mostrar o arquivo de ajuda:\n"));
}

class Updater : public ::testing::Test {
protected:
    void SetUp() override {
        vkd::test::application();
        ASSERT_TRUE(dir.isValid());
        // The blanks and the accented letter are there to expose a path that is split or wrongly
        // encoded on its way to the new process.
        folder = dir.filePath("pasta com espaço");
        ASSERT_TRUE(QDir().mkpath(folder));
    }
    // A stand-in updater that writes its arguments, one a line.
    void writeUpdater(const QString& name) {
        const QString path = QDir(folder).filePath(name);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The arguments go to args.tmp, which is then renamed to args.txt. The waiting test
        // therefore never finds a half-written file under the final name.
        f.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args.tmp\"\n"
                "mv \"$(dirname \"$0\")/args.tmp\" \"$(dirname \"$0\")/args.txt\"\n");
        f.close();
        // Without the execute permission the system would refuse to start the script.
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    QString waitForArguments() {
        const QString path = QDir(folder).filePath("args.txt");
        // Waits up to 100 times 50 ms, about five seconds, because the updater runs on its own and
        // may finish after startUpdater has returned.
        for (int i = 0; i < 100 && !QFile::exists(path); ++i) QTest::qWait(50);
        QFile f(path);
        // The marker tells an updater that never ran from one that ran without arguments.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString("<not started>");
    }

    QTemporaryDir dir;
    QString folder;
    vkd::test::ScriptedMessages messages;
};

TEST_F(Updater, StartsWithTheProgramPathAsOneArgument) {
    writeUpdater("Updater");
    const QString program = QDir(folder).filePath("VKD");
    vkd::shell::startUpdater(folder, program);
    // The script writes one argument per line, so a path split at its blanks would give three
    // lines instead of one.
    EXPECT_EQ(waitForArguments(), program + "\n");
    EXPECT_TRUE(messages.texts().isEmpty());
}

// With both names present the .exe one must win, whatever order they were created in.
TEST_F(Updater, TheNameWithExeComesFirst) {
    writeUpdater("Updater");
    writeUpdater("Updater.exe");
    EXPECT_EQ(vkd::shell::updaterPath(folder), QDir(folder).filePath("Updater.exe"));
}

TEST_F(Updater, AMissingUpdaterIsSaidAndTheProgramGoesOn) {
    EXPECT_TRUE(vkd::shell::updaterPath(folder).isEmpty());
    // Returns normally after showing the message; an exception here would fail the test.
    vkd::shell::startUpdater(folder, QDir(folder).filePath("VKD"));
    EXPECT_EQ(messages.texts(), QStringList{ShellMessages::AtualizadorNaoEncontrado});
}

}  // namespace

#include "HelpAndUpdaterTest.moc"
