/*
 * Checks a key item that can be set and read as plain text or as hexadecimal digits, and the form
 * that edits such a key. The form takes the item and a starting format, and switching the format
 * rewrites the edit field while KeyText keeps giving the same bytes.
 */
#include "compo/ZELKeyButton.h"

#include "compo/ZELHexa.h"
#include "compo/tests/TestApp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

TEST(ZELKeyItem, TextAndHexadecimalFormsFollowEachOther)
{
    struct Case {
        const char* hex;
        std::string text;
    };
    // PasswordHex gives back the digits as entered, with their case and odd length. In "414" the
    // last digit stands alone and becomes byte 04. Texts holding a zero byte need an explicit
    // length, and the split literal keeps the A out of the \xff escape.
    const Case cases[] = {
        {"", ""},
        {"6b6579", "key"},
        {"4B4559", "KEY"},
        {"00ff41", std::string("\x00\xff" "A", 3)},
        {"414", std::string("A\x04", 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        TZELKeyItem item;
        item.SetPasswordHex(c.hex);
        EXPECT_EQ(item.Password(), c.text);
        EXPECT_EQ(item.PasswordHex(), c.hex);
        EXPECT_EQ(HexToText(c.hex), c.text);
    }
    TZELKeyItem item;
    item.SetPassword(std::string("K\x00\xfe", 3));
    EXPECT_EQ(item.PasswordHex(), "4b00fe") << "two lower-case digits per character";
}

TEST(ZELKeyForm, TheKeyIsMaskedAndMustHaveTheForcedLength)
{
    TestApp();
    TZELKeyItem key;
    key.SetPassword("secret");
    // "secret" has six characters, so OK stays disabled until eight are entered.
    key.ForcedLength = 8;
    TZELKeyForm form(key, kfASCII);
    EXPECT_EQ(form.edKey->echoMode(), QLineEdit::Password);
    EXPECT_EQ(form.edKey->text(), "secret");
    EXPECT_FALSE(form.bOK->isEnabled());
    form.edKey->setText("8 chars!");
    EXPECT_TRUE(form.bOK->isEnabled());
    form.cbShowKey->setChecked(true);
    EXPECT_EQ(form.edKey->echoMode(), QLineEdit::Normal);
    // The length is counted in key bytes, not in characters shown: 16 digits still make 8.
    form.cbFormat->setCurrentIndex(1);
    EXPECT_EQ(form.edKey->text(), "3820636861727321");
    EXPECT_TRUE(form.bOK->isEnabled()) << "the same key in digits";
    form.edKey->setText("3820636861727zz1");
    EXPECT_FALSE(form.bOK->isEnabled()) << "not hexadecimal";
    form.edKey->setText("3820636861727321");
    EXPECT_EQ(form.KeyText(), "8 chars!");
}

TEST(ZELKeyForm, AKeyWithAnAccentedLetterKeepsItsBytesThroughBothFormats)
{
    TestApp();
    TZELKeyItem key;
    // One byte, e9, stands for the accented letter. As UTF-8 it would take two, c3 a9, and the
    // digits would no longer be 636ce9.
    key.SetPassword("cl\xe9");
    TZELKeyForm form(key, kfASCII);
    EXPECT_EQ(form.edKey->text(), QStringLiteral(u"cl\u00E9"));
    form.cbFormat->setCurrentIndex(1);
    EXPECT_EQ(form.edKey->text(), "636ce9") << "one byte per character";
    EXPECT_EQ(form.KeyText(), "cl\xe9");
    form.cbFormat->setCurrentIndex(0);
    EXPECT_EQ(form.edKey->text(), QStringLiteral(u"cl\u00E9"));
    EXPECT_EQ(form.KeyText(), "cl\xe9");
}

} // namespace
