/*
 * Checks that a sealed password can be read back with the key that sealed it, and that a key file
 * with the wrong size, rights, owner or kind is refused. Each test gets its own temporary folder,
 * where no key exists until protectPassword makes one; revealPassword is then given the same path.
 * Refusals arrive as PasswordError, and where the cause matters the message is compared too. The
 * last tests run the command on streams over strings.
 */
#include "shell/ProtectedPassword.h"
#include "shell/ShellMessages.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using namespace vkd::shell;

class ProtectedPassword : public ::testing::Test {
protected:
    // Declared before key, because members are initialised in that order and key's path is built
    // from dir.
    QTemporaryDir dir;
    // The conf folder is not made here, so the first sealing has to make it along with the key.
    QString key = dir.filePath("conf/senhas.key");
};

TEST_F(ProtectedPassword, RoundTripsUnderAKeyCreatedOnFirstUse) {
    ASSERT_FALSE(QFileInfo::exists(key));
    const QString sealed = protectPassword("Segredo 1;ç", key);
    EXPECT_TRUE(sealed.startsWith("ENC:"));
    EXPECT_FALSE(sealed.contains("Segredo"));
    EXPECT_EQ(QFileInfo(key).size(), 32);
    const QFileDevice::Permissions p = QFile::permissions(key);
    EXPECT_TRUE(p.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // Qt also reports the current user's rights in bits of their own, so the group and other bits
    // are picked out instead of comparing the whole set.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_FALSE(p & others) << "mode 0600";
    EXPECT_EQ(revealPassword(sealed, key), QStringLiteral("Segredo 1;ç"));
    // The same key seals the next one; each sealing differs.
    const QString again = protectPassword("Segredo 1;ç", key);
    EXPECT_NE(again, sealed);
    EXPECT_EQ(revealPassword(again, key), QStringLiteral("Segredo 1;ç"));
}

TEST_F(ProtectedPassword, UnmarkedValueIsThePlainPassword) {
    // Without the ENC: mark the text comes back as it is and no key file is made. An empty setting
    // is an empty password, not an error.
    EXPECT_EQ(revealPassword("GER123", key), "GER123");
    EXPECT_EQ(revealPassword("", key), "");
    EXPECT_FALSE(QFileInfo::exists(key));
}

TEST_F(ProtectedPassword, DamagedValueOrOtherKeyIsRefused) {
    const QString sealed = protectPassword("abc", key);
    QString flipped = sealed;
    // Index 10 lies past the four characters of ENC:, so the mark stays and the sealed part is
    // damaged. An A becomes B and anything else becomes A, so the character is sure to differ.
    flipped[10] = flipped[10] == 'A' ? 'B' : 'A';
    EXPECT_THROW(revealPassword(flipped, key), PasswordError);
    // Once the mark is there, unusable or absent sealed text is an error; it does not fall back to
    // being a plain password.
    EXPECT_THROW(revealPassword("ENC:***", key), PasswordError);
    EXPECT_THROW(revealPassword("ENC:", key), PasswordError);
    EXPECT_THROW(revealPassword(sealed, dir.filePath("outra.key")), PasswordError);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("outra.key"))) << "revealing creates no key";
    // Now the other key exists and is well formed, so the next refusal comes from a key that does
    // not match, where the one above came from a missing file.
    protectPassword("x", dir.filePath("outra.key"));
    EXPECT_THROW(revealPassword(sealed, dir.filePath("outra.key")), PasswordError);
}

TEST_F(ProtectedPassword, AKeyFileOfTheWrongSizeIsRefused) {
    QFile f(key);
    // QFile does not create missing folders, and no sealing has run yet to make this one.
    QDir().mkpath(QFileInfo(key).path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("short");
    f.close();
    // With owner-only rights the file cannot be refused for being open to others, which leaves its
    // five bytes instead of 32.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_THROW(protectPassword("x", key), PasswordError);
}

// Like a private key of ssh: a key file that another user could read,
// replace or point elsewhere is refused, with a message saying why.
TEST_F(ProtectedPassword, AKeyFileOthersCouldReachIsRefused) {
    const QString sealed = protectPassword("abc", key);
    const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    struct Case {
        const char* name;
        std::function<QString()> make;  // the key file to use
        QString message;
    };
    const QString moved = dir.filePath("conf/real.key");
    // Each make alters the same key file, so the order counts: the link case moves the file away
    // to real.key and has to come last.
    const Case cases[] = {
        {"readable by the group", [&] { QFile::setPermissions(key, owner | QFileDevice::ReadGroup); return key; },
         ShellMessages::ChaveAbertaAOutros},
        {"writable by others", [&] { QFile::setPermissions(key, owner | QFileDevice::WriteOther); return key; },
         ShellMessages::ChaveAbertaAOutros},
        {"a link to the key", [&] {
             // The rights go back to the owner's first, so that the link alone can cause the
             // refusal and real.key can be opened at the end.
             QFile::setPermissions(key, owner);
             QFile::rename(key, moved);
             QFile::link(moved, key);
             return key;
         }, ShellMessages::ChaveLink},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = c.make();
        // Revealing and sealing both need the key, so both must refuse it; make has run once, and
        // the two meet the same file.
        for (const auto& use : std::initializer_list<std::function<void()>>{
                 [&] { revealPassword(sealed, file); }, [&] { protectPassword("x", file); }}) {
            try {
                use();
                ADD_FAILURE() << "accepted";
            } catch (const PasswordError& e) {
                EXPECT_EQ(QString::fromUtf8(e.what()), c.message + file);
            }
        }
    }
    // The key itself, reached by its own name and for its owner only, opens.
    QFile::remove(key);
    EXPECT_EQ(revealPassword(sealed, moved), "abc");
}

TEST_F(ProtectedPassword, AKeyFileOfAnotherUserIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a file away takes root";
    const QString sealed = protectPassword("abc", key);
    // The owner changes after the sealing, so a key that was good until then is refused for its
    // owner alone, even though root could read it.
    ASSERT_EQ(::chown(QFile::encodeName(key).constData(), 65534, 65534), 0);
    try {
        revealPassword(sealed, key);
        ADD_FAILURE() << "accepted";
    } catch (const PasswordError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), ShellMessages::ChaveDeOutroUsuario + key);
    }
}

TEST_F(ProtectedPassword, TheFoldersMadeForTheKeyAreTheOwnersOnly) {
    const QString deep = dir.filePath("a/b/senhas.key");
    protectPassword("x", deep);
    // The mask leaves out 0x0700, the digit where Qt puts the current user's rights, so the
    // comparison sees the owner, group and other bits.
    const QFileDevice::Permissions ownerGroupOther(0x7077);
    const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    for (const char* folder : {"a", "a/b"})
        EXPECT_EQ(QFile::permissions(dir.filePath(folder)) & ownerGroupOther, owner) << folder;
}

TEST_F(ProtectedPassword, CommandPrintsOnlyTheProtectedForm) {
    // The line ends in CR and LF, and the password revealed below has neither, while its inner
    // space is kept.
    QString input = "Plain Pass\r\n", output, errors;
    QTextStream in(&input), out(&output), err(&errors);
    EXPECT_EQ(protectPasswordCommand(in, out, err, key), 0);
    EXPECT_TRUE(errors.isEmpty());
    ASSERT_TRUE(output.endsWith('\n'));
    // The closing newline is taken off here, so one that is still found would mean more than one
    // line was printed.
    const QString line = output.trimmed();
    EXPECT_FALSE(line.contains('\n'));
    EXPECT_FALSE(output.contains("Plain"));
    EXPECT_EQ(revealPassword(line, key), "Plain Pass");
}

TEST_F(ProtectedPassword, CommandWithoutAPasswordFails) {
    QString input, output, errors;
    QTextStream in(&input), out(&output), err(&errors);
    EXPECT_NE(protectPasswordCommand(in, out, err, key), 0);
    EXPECT_TRUE(output.isEmpty());
    EXPECT_FALSE(errors.isEmpty());
    // The command gives up before making a key, so a failed call leaves nothing behind.
    EXPECT_FALSE(QFileInfo::exists(key));
}

}  // namespace
