// The rows of the plugin parameter grid, what typed values keep, and the two
// dialogs of the SSL plugin's chosen parameters.

#include "firewall/modules/Zel/src/FSSLCiphers.h"
#include "firewall/modules/Zel/src/FSSLDataLevel.h"
#include "firewall/modules/Zel/src/ImgListBox.h"
#include "firewall/modules/Zel/src/OPluginPropDataSource.h"

#include "compo/tests/TestApp.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>

#include <gmock/gmock.h>

namespace {

using namespace OZEL;
using testing::ElementsAre;
using testing::HasSubstr;

// Builds a parameter by value, so a test can copy, change or wrap the result freely. The bounds
// are texts like the value and stay empty when not given. The transport is fixed to TCP, which the
// row test reads back in its category column.
TPluginParamItem Param(const char* name, const char* value, TPluginParamKind kind, const char* min = "",
                       const char* max = "")
{
    TPluginParamItem param;
    param.Name = name;
    param.Value = value;
    param.Kind = kind;
    param.MinValue = min;
    param.MaxValue = max;
    param.Transport = "TCP";
    // Built from the name already stored in the item, so it must come after the assignment of
    // Name.
    param.Description = "Help of " + param.Name;
    return param;
}

// Holds one source over two choice lists. The lists are declared before the source because members
// are constructed in declaration order and the source takes both in its initializer. At that
// moment they are still empty. SetUp fills them later, so the names expected in the value column
// depend on the source looking into the lists when it is asked.
class PluginPropDataSourceTest : public ::testing::Test {
protected:
    // Qt needs its application object before the first widget is made, and several tests of this
    // fixture build dialogs.
    static void SetUpTestSuite() { TestApp(); }
    void SetUp() override
    {
        // Stands in for the translation and gives the text back unchanged, so the tests can
        // compare with literal English wording.
        const auto same = [](const std::string& text) { return text; };
        FillCipherStrengths(strengths, same);
        FillDataLevels(levels, same);
    }
    // Asks the source directly with a parameter, without model index or parameter list, so no
    // SetParams is needed first.
    std::string ValueText(const TPluginParamItem& param) const
    {
        return source.GetValue(&param, TPluginPropDataSource::ColumnValue).toString().toStdString();
    }

    TSimpleList strengths;
    TSimpleList levels;
    TPluginPropDataSource source{strengths, levels};
};

TEST_F(PluginPropDataSourceTest, TheValueColumnNamesTheSslChoices)
{
    struct Case {
        TPluginParamItem param;
        const char* shown;
    };
    // A cipher value is a sum of bits, one per strength in list order: 24 is 8 + 16, the fourth
    // and fifth names, and 31 is all five. A data level is a number counted from 1, so 7 is
    // lowered to 3 and shows the third text. Integer and text kinds are shown as stored.
    const Case cases[] = {
        {Param("CipherLevel", "24", ParamCipher, "1", "31"), "Common, Strong"},
        {Param("cipherlevel", "31", ParamCipher, "1", "31"), "Unknown, Null, Weak, Common, Strong"},
        {Param("CipherLevel", "0", ParamCipher, "1", "31"), "Unknown"}, // clamped to 1
        {Param("CipherLevel", "-8", ParamCipher, "1", "31"), "Unknown"},
        {Param("CipherLevel", "strong", ParamCipher, "1", "31"), "strong"}, // no number: as it stands
        {Param("PlainData", "2", ParamLevel, "1", "3"), "All data are analysed"},
        {Param("PlainData", "7", ParamLevel, "1", "3"), "Fixed amount of data is analysed"},
        {Param("UrlBuffer", "2048", ParamInteger, "128", "4096"), "2048"},
        {Param("AllowOp", "GET,POST", ParamText), "GET,POST"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param.Name + "=" + c.param.Value);
        EXPECT_EQ(ValueText(c.param), c.shown);
    }
}

TEST_F(PluginPropDataSourceTest, RowsShowEachParameterAndABooleanAsACheckBox)
{
    // The list takes over the items it is given, but the list itself stays with the test, which
    // reads the effect of each edit back from it.
    TPluginParamList params;
    params.Add(std::make_unique<TPluginParamItem>(Param("BlockSkype", "on", ParamBoolean)));
    params.Add(std::make_unique<TPluginParamItem>(Param("Messenger", "0", ParamBoolean)));
    params.Add(std::make_unique<TPluginParamItem>(Param("UrlBuffer", "1024", ParamInteger, "128", "4096")));
    EXPECT_EQ(source.rowCount(), 0) << "no list, no rows";
    source.SetParams(&params);
    ASSERT_EQ(source.rowCount(), 3);
    // Goes through index and role as a Qt view does, so the following checks cover the model
    // interface and not just GetValue.
    const auto cell = [&](int row, int column, int role) { return source.data(source.index(row, column), role); };
    EXPECT_EQ(cell(0, TPluginPropDataSource::ColumnName, Qt::DisplayRole).toString(), "BlockSkype");
    EXPECT_EQ(cell(0, TPluginPropDataSource::ColumnCategory, Qt::DisplayRole).toString(), "TCP");
    EXPECT_EQ(cell(0, TPluginPropDataSource::ColumnHelp, Qt::DisplayRole).toString(), "Help of BlockSkype");
    EXPECT_EQ(cell(0, TPluginPropDataSource::ColumnID, Qt::DisplayRole).toString(), "BlockSkype");
    // The stored text "on" counts as ticked, and "0" in the next row as unticked. The state
    // travels in the check role while the display role stays invalid.
    EXPECT_EQ(cell(0, TPluginPropDataSource::ColumnValue, Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_FALSE(cell(0, TPluginPropDataSource::ColumnValue, Qt::DisplayRole).isValid()) << "no text beside the box";
    EXPECT_EQ(cell(1, TPluginPropDataSource::ColumnValue, Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_TRUE(source.flags(source.index(0, TPluginPropDataSource::ColumnValue)) & Qt::ItemIsUserCheckable);
    // Editing depends on the column as well as the parameter: the value cell of the integer row
    // can be edited, its name cell cannot.
    EXPECT_TRUE(source.flags(source.index(2, TPluginPropDataSource::ColumnValue)) & Qt::ItemIsEditable);
    EXPECT_FALSE(source.flags(source.index(2, TPluginPropDataSource::ColumnName)) & Qt::ItemIsEditable);

    // Ticking posts at once; an edited cell stores its text as the value.
    EXPECT_TRUE(source.setData(source.index(1, TPluginPropDataSource::ColumnValue), Qt::Checked, Qt::CheckStateRole));
    // A tick is written as the word "True" although this row started as "0", so the earlier
    // spelling of a boolean is not kept.
    EXPECT_EQ(params.GetItem(1)->Value, "True");
    EXPECT_TRUE(source.setData(source.index(2, TPluginPropDataSource::ColumnValue), "3000", Qt::EditRole));
    EXPECT_EQ(params.GetItem(2)->Value, "3000");
    // The refusal must show twice: setData returns false, and the name read back afterwards is
    // unchanged.
    EXPECT_FALSE(source.setData(source.index(2, TPluginPropDataSource::ColumnName), "x", Qt::EditRole));
    EXPECT_EQ(params.GetItem(2)->Name, "UrlBuffer");
    // Without a name there is no value to show, even though "5" is stored. A null parameter gives
    // an invalid variant in the same way.
    TPluginParamItem unnamed = Param("", "5", ParamInteger);
    EXPECT_FALSE(source.GetValue(&unnamed, TPluginPropDataSource::ColumnValue).isValid());
    EXPECT_FALSE(source.GetValue(nullptr, TPluginPropDataSource::ColumnName).isValid());
}

TEST_F(PluginPropDataSourceTest, AValueThatCannotGoIntoACommandIsRefusedAndNamed)
{
    TPluginParamItem param = Param("AllowOp", "GET", ParamText);
    std::vector<std::string> refusals;
    source.OnRefused = [&](const std::string& message) { refusals.push_back(message); };
    // Line breaks, a double quote and a zero byte are each refused. The text with the zero byte
    // needs its explicit length, because a std::string made from a plain literal would end before
    // that byte.
    const std::string refused[] = {"GET\r\nCONFIG ZEL ACTIVATE", "GET\"", std::string("GET\0", 4), "A\nB"};
    for (const std::string& bad : refused) {
        SCOPED_TRACE(bad);
        // The size is passed along so that the zero byte reaches SetValue inside the QString
        // instead of ending the text early.
        EXPECT_FALSE(source.SetValue(&param, TPluginPropDataSource::ColumnValue,
                                     QString::fromLatin1(bad.data(), qsizetype(bad.size()))));
    }
    // A refused text leaves the old value whole; no shortened or filtered form of it is stored.
    EXPECT_EQ(param.Value, "GET");
    ASSERT_FALSE(refusals.empty());
    EXPECT_THAT(refusals.back(), HasSubstr("AllowOp"));
    // A null variant is accepted as an empty text, so clearing a cell is not treated as a refusal.
    EXPECT_TRUE(source.SetValue(&param, TPluginPropDataSource::ColumnValue, QVariant()));
    EXPECT_EQ(param.Value, "") << "a null value empties the text";
}

TEST(PluginValues, IntegersKeepTheirDigitsWithinTheBounds)
{
    // The cases point at these two parameters, so they must outlive the table. They differ in
    // their bounds, 1 to 65535 and 10 to 2048.
    const TPluginParamItem port = Param("UrlBuffer", "", ParamInteger, "1", "65535");
    const TPluginParamItem buffer = Param("LineBuffer", "", ParamInteger, "10", "2048");
    struct Case {
        const char* typed;
        const TPluginParamItem* param;
        const char* kept;
    };
    // Non-digits are dropped first and the bounds applied to what is left: "-5" becomes 5 and is
    // then raised to 10. Digits too many for 64 bits end at the upper bound. With a null parameter
    // there are no bounds, and the largest signed 64-bit number is the limit.
    const Case cases[] = {
        {"12ab3", &port, "123"},
        {"abc", &port, "1"}, // no digits: 0, raised to the minimum
        {"", &buffer, "10"},
        {"99999", &port, "65535"},
        {"-5", &buffer, "10"}, // the sign is no digit
        {"123456789012345678901234567890", &buffer, "2048"}, // beyond 64 bits
        {"1 0 2 4", nullptr, "1024"},
        {"99999999999999999999", nullptr, "9223372036854775807"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(PluginIntegerValue(c.typed, c.param), c.kept);
    }
}

TEST(PluginValues, TextsKeepTheirFirst128SafeCharacters)
{
    struct Case {
        std::string typed;
        std::string kept;
    };
    // Letters, comma, minus and dot stay; blank, underscore, semicolon, quote, line breaks,
    // exclamation mark and the non-ASCII byte go. The last case fixes the order of the steps: the
    // text is cut to 128 characters first, 120 x, 4 marks and 4 y, and then filtered, which leaves
    // 124. Filtering first would have kept 8 y.
    const Case cases[] = {
        {"GET, POST", "GET,POST"},
        {"a-b.c_d;e\"f\r\ng", "a-b.cdefg"},
        {"caf\xE9", "caf"},
        {std::string(120, 'x') + "!!!!" + std::string(76, 'y'), std::string(120, 'x') + std::string(4, 'y')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(PluginTextValue(c.typed), c.kept);
    }
}

TEST_F(PluginPropDataSourceTest, TheCipherDialogTicksTheStrengthsOfTheValue)
{
    TPluginParamItem param = Param("CipherLevel", "24", ParamCipher, "1", "31");
    TforSSLCipher dialog(param, strengths);
    EXPECT_EQ(dialog.windowTitle(), "SSL plugin cipher strength");
    std::vector<std::string> ticked;
    for (int i = 0; i < dialog.lbSSLCiphers->count(); ++i)
        if (dialog.lbSSLCiphers->Checked(i))
            ticked.push_back(dialog.lbSSLCiphers->item(i)->text().toStdString());
    // The dialog lists longer texts than the value column, which shows the same two strengths as
    // "Common, Strong".
    EXPECT_THAT(ticked, ElementsAre("Common cipher (DES, RC4-64, etc.)", "Strong cipher (AES-128, etc.)"));
    EXPECT_TRUE(dialog.bOK->isEnabled());
    dialog.lbSSLCiphers->SetChecked(3, false);
    dialog.lbSSLCiphers->SetChecked(4, false);
    // Called by hand after the ticks are changed in code, since it is the step after which the
    // state of OK is checked.
    dialog.lbSSLCiphersClickCheck();
    EXPECT_FALSE(dialog.bOK->isEnabled()) << "at least one strength";
    dialog.lbSSLCiphers->SetChecked(2, true);
    dialog.lbSSLCiphers->SetChecked(4, true);
    dialog.lbSSLCiphersClickCheck();
    EXPECT_TRUE(dialog.bOK->isEnabled());
    // Adds up the bits of the ticked rows: row 2 gives 4 and row 4 gives 16, so 20 is stored.
    dialog.WriteChoice();
    EXPECT_EQ(param.Value, "20");

    TPluginParamItem low = Param("CipherLevel", "0", ParamCipher, "1", "31");
    TforSSLCipher clamped(low, strengths);
    EXPECT_TRUE(clamped.lbSSLCiphers->Checked(0)) << "0 is raised to 1, the unknown ciphers";
    EXPECT_FALSE(clamped.lbSSLCiphers->Checked(1));
}

TEST_F(PluginPropDataSourceTest, TheCipherDialogWritesOnlyOnOk)
{
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        TPluginParamItem param = Param("CipherLevel", "24", ParamCipher, "1", "31");
        // The answer has to be arranged before Execute, which does not return until its modal
        // dialog is closed.
        AnswerNextModal([ok](QWidget* modal) {
            auto* dialog = dynamic_cast<TforSSLCipher*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->lbSSLCiphers->SetChecked(0, true);
            (ok ? dialog->bOK : dialog->bCancel)->click();
        });
        EXPECT_EQ(TforSSLCipher::Execute(param, strengths), ok);
        // Ticking row 0 adds 1 to 24. Cancel leaves the value as it was, although the same tick
        // was made.
        EXPECT_EQ(param.Value, ok ? "25" : "24");
    }
}

TEST_F(PluginPropDataSourceTest, TheDataLevelDialogSelectsTheClampedLevel)
{
    TPluginParamItem param = Param("PlainData", "7", ParamLevel, "1", "3");
    TforSSLDataLevel dialog(param, levels);
    EXPECT_EQ(dialog.windowTitle(), "Plain data analysis level");
    EXPECT_EQ(dialog.rgPlainDataLevel->title(), "Level");
    // The level is the button index plus one: 7 is lowered to 3, which selects index 2, and
    // WriteChoice turns that back into 3.
    EXPECT_EQ(dialog.ItemIndex(), 2);
    dialog.WriteChoice();
    EXPECT_EQ(param.Value, "3");

    TPluginParamItem unknown = Param("PlainData", "none", ParamLevel, "1", "3");
    TforSSLDataLevel unselected(unknown, levels);
    // A value that is no number selects no button, unlike a number out of range, which is moved to
    // the nearest bound.
    EXPECT_EQ(unselected.ItemIndex(), -1);
    unselected.WriteChoice();
    EXPECT_EQ(unknown.Value, "1") << "no selection stores 0, raised to the lowest level";

    AnswerNextModal([](QWidget* modal) {
        auto* shown = dynamic_cast<TforSSLDataLevel*>(modal);
        ASSERT_NE(shown, nullptr);
        // Index 1 stands for level 2. The parameter holds 3 from the first part of the test, so
        // the 2 read at the end must come from Execute.
        shown->SetItemIndex(1);
        shown->bOK->click();
    });
    EXPECT_TRUE(TforSSLDataLevel::Execute(param, levels));
    EXPECT_EQ(param.Value, "2");
}

} // namespace
