#include "platform/ui/MaskFormat.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/FormFixture.h"

#include <gtest/gtest.h>

using vkd::ui::MaskedEdit;
using vkd::ui::MaskFormat;

namespace {

struct MappingCase {
    const char* mask;
    const char* qt;
    bool keepsLiterals;
    char blank;
    int length;
};

TEST(MaskFormat, MapsTheMaskSyntaxOntoQt) {
    const MappingCase cases[] = {
        {"99/99/9999;1; ", "00/00/0000; ", true, ' ', 10},
        {">c-9999;1; ", ">x-0000; ", true, ' ', 6},
        {"999999;1; ", "000000; ", true, ' ', 6},
        {"99999-999;0; ", "00000-000; ", false, ' ', 9},
        {"000;0;_", "999;_", false, '_', 3},
        {"LlAaCc#", "AaNnXx#;_", true, '_', 7},
        {">L<l<>c", ">A<a!x;_", true, '_', 3},
        {"\\A\\9-_x", "\\A\\9- \\x;_", true, '_', 5},
        {"!99;1;*", "00;*", true, '*', 2},
        {"99\\;9", "00\\;0;_", true, '_', 4},
    };
    for (const MappingCase& c : cases) {
        SCOPED_TRACE(c.mask);
        const MaskFormat f = MaskFormat::parse(QString::fromUtf8(c.mask));
        EXPECT_EQ(f.qtMask(), QString::fromUtf8(c.qt));
        EXPECT_EQ(f.keepsLiterals(), c.keepsLiterals);
        EXPECT_EQ(f.blank(), QChar(QLatin1Char(c.blank)));
        EXPECT_EQ(f.length(), c.length);
    }
    EXPECT_TRUE(MaskFormat::parse("").isEmpty());
}

struct TextCase {
    const char* mask;
    const char* typed;
    const char* text;
};

TEST(MaskedEdit, TextIsTheOriginalsWithBlanksInPlace) {
    vkd::test::application();
    const TextCase cases[] = {
        {"99/99/9999;1; ", "", "  /  /    "},
        {"99/99/9999;1; ", "0503", "05/03/    "},
        {"99/99/9999;1; ", "05032024", "05/03/2024"},
        {"99/99/9999;1; ", "1", "1 /  /    "},
        {">c-9999;1; ", "a", "A-    "},
        {">c-9999;1; ", "a12", "A-12  "},
        {"999999;1; ", "12", "12    "},
        {"99999-999;0; ", "", ""},
        {"99999-999;0; ", "12345", "12345"},
        {"99999-999;0; ", "123456", "123456"},
        {"99-99;1;_", "1", "1 -  "},
        {"999;0;_", "1", "1"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " typed " + c.typed);
        MaskedEdit edit(QString::fromUtf8(c.mask));
        QTest::keyClicks(&edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.text));
    }
}

TEST(MaskedEdit, SetTextTakesTheTextWithOrWithoutLiterals) {
    vkd::test::application();
    MaskedEdit date("99/99/9999;1; ");
    date.setText("5 /03/2024");
    EXPECT_EQ(date.text(), "5 /03/2024");
    date.clear();
    EXPECT_EQ(date.text(), "  /  /    ");

    MaskedEdit cep("99999-999;0; ");
    cep.setText("30140071");
    EXPECT_EQ(cep.displayText(), "30140-071");
    EXPECT_EQ(cep.text(), "30140071");

    MaskedEdit underscored("99-99;1;_");
    underscored.setText("1 -2 ");
    EXPECT_EQ(underscored.displayText(), "1_-2_");
    EXPECT_EQ(underscored.text(), "1 -2 ");

    MaskedEdit plain;
    plain.setText("livre");
    EXPECT_EQ(plain.text(), "livre");
}

}  // namespace
