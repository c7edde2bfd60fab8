#include "shell/ProtectedPassword.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

using namespace vkd::shell;

class ProtectedPassword : public ::testing::Test {
protected:
    QTemporaryDir dir;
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
    EXPECT_EQ(revealPassword("GER123", key), "GER123");
    EXPECT_EQ(revealPassword("", key), "");
    EXPECT_FALSE(QFileInfo::exists(key));
}

TEST_F(ProtectedPassword, DamagedValueOrOtherKeyIsRefused) {
    const QString sealed = protectPassword("abc", key);
    QString flipped = sealed;
    flipped[10] = flipped[10] == 'A' ? 'B' : 'A';
    EXPECT_THROW(revealPassword(flipped, key), PasswordError);
    EXPECT_THROW(revealPassword("ENC:***", key), PasswordError);
    EXPECT_THROW(revealPassword("ENC:", key), PasswordError);
    EXPECT_THROW(revealPassword(sealed, dir.filePath("outra.key")), PasswordError);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("outra.key"))) << "revealing creates no key";
    protectPassword("x", dir.filePath("outra.key"));
    EXPECT_THROW(revealPassword(sealed, dir.filePath("outra.key")), PasswordError);
}

TEST_F(ProtectedPassword, AKeyFileOfTheWrongSizeIsRefused) {
    QFile f(key);
    QDir().mkpath(QFileInfo(key).path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("short");
    f.close();
    EXPECT_THROW(protectPassword("x", key), PasswordError);
}

TEST_F(ProtectedPassword, CommandPrintsOnlyTheProtectedForm) {
    QString input = "Plain Pass\r\n", output, errors;
    QTextStream in(&input), out(&output), err(&errors);
    EXPECT_EQ(protectPasswordCommand(in, out, err, key), 0);
    EXPECT_TRUE(errors.isEmpty());
    ASSERT_TRUE(output.endsWith('\n'));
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
    EXPECT_FALSE(QFileInfo::exists(key));
}

}  // namespace
