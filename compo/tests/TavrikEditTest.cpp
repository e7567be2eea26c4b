/*
 * Checks an edit field that restricts its text at two moments. While keys are typed or text is
 * pasted, the input filter drops characters that do not fit; when the field is left, ValidateValue
 * judges the whole text against its bounds or address format. A value out of bounds is put to
 * OnValueOverflow, whose answer decides between correcting it and keeping it. The remaining tests
 * cover the colours of a disabled field and the Escape key in a dialog.
 */
#include "compo/TavrikEdit.h"
#include "compo/tests/TestApp.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLocale>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

class TavrikEditTest : public testing::Test {
protected:
    TavrikEditTest()
    {
        // The tables are typed in the C locale's decimal point; the
        // locale's own separator has a case of its own.
        QLocale::setDefault(QLocale::c());
        TestApp();
        form.show();
        // The form owns the edit and deletes it.
        edit = new TTavrikEdit(&form);
        edit->show();
        edit->setFocus();
    }
    // The default locale belongs to the whole process, so the French one set by a test must not
    // reach the tests after it.
    ~TavrikEditTest() override { QLocale::setDefault(QLocale::c()); }

    // Types the keys at the caret position and returns the text.
    std::string Type(const QString& start, int caret, const QString& keys)
    {
        edit->setText(start);
        // This has to follow setText, which moves the caret to the end.
        edit->setCursorPosition(caret);
        for (QChar key : keys) {
            // QTest's character clicks handle ASCII alone, so other letters are sent as the text
            // of an unknown key.
            if (key.unicode() < 128)
                QTest::keyClick(edit, key.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(key), Qt::NoModifier);
        }
        return edit->GetAsString();
    }

    QApplication& app = TestApp(); // before any widget
    QWidget form;
    TTavrikEdit* edit = nullptr;
};

} // namespace

TEST_F(TavrikEditTest, FiltersTypedCharacters)
{
    struct Case {
        TInputFilter filter;
        const char* start;
        int caret;
        const char* keys;
        const char* expected;
    };
    // The filter looks at the place as well as the character: a minus is taken at the start of
    // "12", but not at caret 1 nor before an existing minus. It does not ask for a complete value:
    // "00:1-2" and "10.0.1" pass here and are left for ValidateValue to refuse.
    const Case cases[] = {
        { ifUnsignedInteger, "", 0, "1a2-3.", "123" },
        { ifSignedInteger, "12", 0, "-", "-12" },
        { ifSignedInteger, "12", 1, "-", "12" },
        { ifSignedInteger, "-12", 0, "-", "-12" },
        { ifUnsignedFloat, "", 0, "1.5.2", "1.52" },
        { ifSignedFloat, "", 0, "+1x.5", "+1.5" },
        { ifHexadecimal, "", 0, "0aFgG9", "0aF9" },
        { ifMACAddress, "", 0, "00:1g-2", "00:1-2" },
        { ifIPv4, "", 0, "10.0a.1", "10.0.1" },
        { ifAlphaNumeric, "", 0, "a1_B ", "a1B" },
        { ifComment, "", 0, "a\"b@c#d e", "abcd e" },
        { ifPassword, "", 0, "p\"a@s s", "pa@s s" },
        { ifLogin, "", 0, "ad min$%x", "adminx" },
        { ifUserName, "", 0, "jo,h;n d", "john d" },
        { ifURL, "", 0, "a b/c?d", "ab/c?d" },
        { ifMail, "", 0, "a b@c.d!", "ab@c.d" },
        { ifASCII_32_127, "", 0,
            "a\xe9"
            "b",
            "ab" },
        { ifAny, "", 0, "a\xe9", "a\xe9" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        edit->InputFilter = c.filter;
        // The tables are Latin-1, so the byte E9 stands for one letter and comes back as the same
        // byte.
        EXPECT_EQ(Type(QString::fromLatin1(c.start), c.caret, QString::fromLatin1(c.keys)), c.expected);
    }
}

TEST_F(TavrikEditTest, CustomFilterLinesAndAlphabet)
{
    edit->InputFilter = ifCustom;
    // A line starting with $ gives one character by its hexadecimal code, here A and the space;
    // another line lists its characters one by one. So B and z are dropped from "ABxyz ".
    edit->CustomFilter = { "$41", "xy", "$20" };
    EXPECT_EQ(Type("", 0, "ABxyz "), "Axy ");
    edit->InputFilter = ifAlphabet;
    // With the alphabet filter the custom lines add to the letters: the hyphen passes, the digit
    // does not.
    edit->CustomFilter = { "-" };
    EXPECT_EQ(Type("", 0, "ab-1c"), "ab-c");
}

TEST_F(TavrikEditTest, DecimalSeparatorOfTheLocale)
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    edit->InputFilter = ifUnsignedFloat;
    // The typed point becomes the locale's comma, giving "1,5"; the last comma is then a second
    // separator and is dropped.
    EXPECT_EQ(Type("", 0, "1.5,"), "1,5");
    // StrToFloatDot reads a point even under the French locale, and gives 0 for text that is no
    // number.
    EXPECT_DOUBLE_EQ(StrToFloatDot("2.5"), 2.5);
    EXPECT_DOUBLE_EQ(StrToFloatDot("x"), 0);
}

TEST_F(TavrikEditTest, PasteIsFilteredLikeTyping)
{
    edit->InputFilter = ifUnsignedInteger;
    QApplication::clipboard()->setText("12a3");
    edit->setText("");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->GetAsString(), "123");
    // Pasting also replaces the clipboard's content with the filtered text.
    EXPECT_EQ(QApplication::clipboard()->text(), "123");

    QApplication::clipboard()->clear();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->GetAsString(), "123");
}

TEST_F(TavrikEditTest, MaxLengthLimitsTypedKeysOnly)
{
    edit->MaxLength = 2;
    EXPECT_EQ(Type("ab", 2, "c"), "ab");
    // Replacing the selected "b" keeps the length at 2, so the key is accepted although the field
    // is full.
    edit->setSelection(1, 1);
    QTest::keyClicks(edit, "z");
    EXPECT_EQ(edit->GetAsString(), "az");
    QApplication::clipboard()->setText("long");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    // Pasted text is not limited: the result has six characters against a MaxLength of 2.
    EXPECT_EQ(edit->GetAsString(), "azlong");
}

TEST_F(TavrikEditTest, BoundsCorrectTheValueOnExit)
{
    struct Case {
        TInputFilter filter;
        const char *low, *high, *text;
        bool refuse;
        const char* expected;
        bool valid;
    };
    // Equal bounds switch the check off, so 70000 passes between 5 and 5. Hexadecimal bounds
    // compare by value, 1FF being above FF, and ifAny compares as text. Text that is no number,
    // such as "abc", goes to the upper bound, but an empty hexadecimal field to the lower. A
    // corrected value still counts as invalid in the result.
    const Case cases[] = {
        { ifUnsignedInteger, "1", "65535", "70000", false, "65535", false },
        { ifUnsignedInteger, "1", "65535", "70000", true, "70000", false },
        { ifUnsignedInteger, "1", "65535", "0", false, "1", false },
        { ifUnsignedInteger, "1", "65535", "80", false, "80", true },
        { ifUnsignedInteger, "5", "5", "70000", false, "70000", true },
        { ifSignedInteger, "-10", "10", "-11", false, "-10", false },
        { ifUnsignedFloat, "0.5", "2", "3", false, "2", false },
        { ifUnsignedFloat, "0.5", "2", "abc", false, "2", false },
        { ifHexadecimal, "0", "FF", "1FF", false, "FF", false },
        { ifHexadecimal, "10", "FF", "", false, "10", false },
        { ifHexadecimal, "0", "FF", "7f", false, "7f", true },
        { ifAny, "b", "d", "a", false, "b", false },
        { ifAny, "b", "d", "e", false, "d", false },
        { ifAny, "b", "d", "c", false, "c", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.filter << " " << c.text);
        edit->InputFilter = c.filter;
        edit->ValueMin = c.low;
        edit->ValueMax = c.high;
        bool asked = false;
        // Returning true lets the edit put the nearest bound in place of the value; returning
        // false keeps the text as typed. The handler is not asked about a valid value.
        edit->OnValueOverflow = [&](QObject*, TOverflowDir) {
            asked = true;
            return !c.refuse;
        };
        edit->setText(c.text);
        EXPECT_EQ(edit->ValidateValue(), c.valid);
        EXPECT_EQ(edit->GetAsString(), c.expected);
        EXPECT_EQ(asked, !c.valid);
    }
}

TEST_F(TavrikEditTest, InvalidTextKeepsTheExitNotification)
{
    edit->InputFilter = ifUnsignedInteger;
    edit->ValueMin = "1";
    edit->ValueMax = "65535";
    int exits = 0;
    edit->OnExit = [&](QObject*) { ++exits; };
    edit->OnValueOverflow = [](QObject*, TOverflowDir) { return false; };
    // The event is sent straight to the edit, so leaving it needs no second widget to take the
    // focus.
    auto leave = [this] {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(edit, &out);
    };
    edit->setText("70000");
    // The handler refuses the correction, so the text stays and OnExit is held back until the
    // field is left with a valid value.
    leave();
    EXPECT_EQ(edit->GetAsString(), "70000");
    EXPECT_EQ(exits, 0);
    edit->setText("80");
    leave();
    EXPECT_EQ(exits, 1);
}

TEST_F(TavrikEditTest, AddressFormats)
{
    struct Case {
        TInputFilter filter;
        const char* text;
        bool valid;
    };
    // MAC addresses need two digits in each of six groups and may mix colons and hyphens; the
    // dotted form is refused. IPv4 needs four parts up to 255, none empty. IPv6 needs all eight
    // groups written out, up to ffff, so the short form with :: is refused.
    const Case cases[] = {
        { ifMACAddress, "00:11-22:33:44:55", true },
        { ifMACAddress, "0011.2233.4455", false },
        { ifMACAddress, "00:11:22:33:44:5", false },
        { ifIPv4, "10.0.0", false },
        { ifIPv4, "10.0.0.256", false },
        { ifIPv4, "10.0.0.255", true },
        { ifIPv4, "10..0.0", false },
        { ifIPV6, "fe80:0:0:0:1:2:3:ffff", true },
        { ifIPV6, "fe80::1", false },
        { ifIPV6, "fe80:0:0:0:1:2:3:10000", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        edit->InputFilter = c.filter;
        edit->setText(c.text);
        EXPECT_EQ(edit->ValidateValue(), c.valid);
    }
}

// The contrast ratio of two colours (1 for equal colours, 21 for black on white).
double Contrast(const QColor& a, const QColor& b)
{
    // Relative luminance undoes the sRGB curve for each channel before weighting it. The weights
    // add up to 1, so white against black gives (1 + 0.05) / (0 + 0.05) = 21.
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(TavrikEditColours, DisabledTextIsReadableAndDimmedOnLightAndDarkPalettes)
{
    TestApp();
    struct Case {
        const char* palette;
        QColor window, base, text;
    };
    const Case cases[] = {
        { "light", QColor(0xEF, 0xEF, 0xEF), Qt::white, Qt::black },
        { "dark", QColor(0x35, 0x35, 0x35), QColor(0x2A, 0x2A, 0x2A), Qt::white },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.palette);
        QPalette colours;
        colours.setColor(QPalette::Window, c.window);
        colours.setColor(QPalette::Base, c.base);
        colours.setColor(QPalette::Text, c.text);
        QWidget form;
        // The palette is set on the form before the edit is made, so the edit takes its colours
        // from its parent.
        form.setPalette(colours);
        auto* edit = new TTavrikEdit(&form);
        edit->setText("10.0.0.1");
        edit->setEnabled(false);
        const QColor shown = edit->palette().color(QPalette::Disabled, QPalette::Text);
        const QColor under = edit->palette().color(QPalette::Disabled, QPalette::Base);
        EXPECT_EQ(under, c.window);
        // The disabled text must lie between two limits: at least 3 to stay readable, and below
        // the contrast of the normal text, which is about 18.3 for black on the light window
        // colour.
        EXPECT_GE(Contrast(shown, under), 3.0) << shown.name().toStdString() << " on " << under.name().toStdString();
        EXPECT_LT(Contrast(shown, under), Contrast(c.text, under)) << "the disabled text is dimmed";
    }
}

TEST(OwnerFormTest, EscapeReleasedInAnEditCancelsTheDialog)
{
    TestApp();
    QDialog dialog;
    auto* edit = new TTavrikEdit(&dialog);
    dialog.show();
    // A QDialog rejects itself when an Escape press reaches it, so the edit has to keep the press
    // and cancel on the release.
    QTest::keyPress(edit, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible()); // not on the press
    QTest::keyRelease(edit, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    // Rejected is also the result of a dialog that was never closed, so the visibility check above
    // is what proves the cancel.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}
