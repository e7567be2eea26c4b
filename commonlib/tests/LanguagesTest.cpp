#include "commonlib/Languages.h"
#include "commonlib/tests/TestFiles.h"

#include <QLocale>

#include <gtest/gtest.h>

TEST(Languages, TableRowsAndTheirLookups)
{
    EXPECT_EQ(GetLanguageRecord(0).Code, "abk");
    EXPECT_EQ(GetLanguageRecord(429).Code, "abk");
    EXPECT_EQ(GetLanguageRecord(-1).Code, "abk");
    EXPECT_EQ(GetLanguageRecord(428).Code, "zun");
    EXPECT_EQ(GetLanguageRecord(428).Name, "Zuni");

    struct Case {
        const char* text;
        const char* name;
    };
    const Case names[] = {
        {"cockpit.ENG", "English"}, {"eng", "English"}, {"dut", "Dutch"},      {"nla", "Dutch"},
        {"hr", "Croatian"},         {"x.hr", ""},       {"cockpit.vol", "Volap\xfck"}, {"", ""},
    };
    for (const Case& c : names) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LanguageNameFromExt(c.text), c.name);
    }
    EXPECT_EQ(LanguageExtFromName("German (cockpit.ger)"), "deu");
    EXPECT_EQ(LanguageExtFromName("French (cockpit.fra)"), "fra");
    EXPECT_EQ(LanguageExtFromName("Klingon"), "");
}

TEST(Languages, LocalesGiveTheFileExtension)
{
    const int english = IndexOfLocale(0x0409);
    ASSERT_GE(english, 0);
    EXPECT_EQ(LocaleExtAt(english), "ENU");
    EXPECT_EQ(LocaleList()[static_cast<size_t>(english)].FName, "English (United States)");
    EXPECT_EQ(LocaleExtAt(IndexOfLocale(0x040C)), "FRA");
    EXPECT_EQ(IndexOfLocale(0x7777), -1);
}

TEST(Languages, ListsAndOffersTheTranslationFilesBesideAProgram)
{
    TempFolder folder;
    folder.Write("cockpit.ENG", "");
    folder.Write("cockpit.fra", "");
    folder.Write("cockpit.txt", "");
    folder.Write("cockpit.ENU", "");
    const TPath program = folder.Path("cockpit");
    EXPECT_EQ(ListTranslationFiles(program), (std::vector<TPath>{folder.Path("cockpit.ENG"), folder.Path("cockpit.fra")}));
    EXPECT_TRUE(ListTranslationFiles(folder.Path("monitor")).empty());

    TLanguageCombo combo;
    ASSERT_TRUE(FillLanguageCombo(combo, "<auto detect>", program, ""));
    EXPECT_EQ(combo.Items.Lines(),
              (std::vector<std::string>{"<auto detect>", "English (cockpit.ENG)", "French (cockpit.fra)"}));
    EXPECT_EQ(combo.ItemIndex, 0);
    ASSERT_TRUE(FillLanguageCombo(combo, "<auto detect>", program, "French"));
    EXPECT_EQ(combo.ItemIndex, 2);
    EXPECT_FALSE(FillLanguageCombo(combo, "", folder.Path("monitor"), ""));
}

TEST(Languages, TheLocaleOfATranslationExtension)
{
    struct Case {
        std::string ext;
        QLocale::Language language;
        QLocale::Territory territory;
    };
    const Case cases[] = {
        {"FRA", QLocale::French, QLocale::France},
        {"deu", QLocale::German, QLocale::Germany},
        {"ENU", QLocale::English, QLocale::UnitedStates},
        {"XYZ", QLocale::English, QLocale::UnitedKingdom},
        {"", QLocale::English, QLocale::UnitedKingdom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ext);
        const QLocale locale = LocaleOfLanguageExt(c.ext);
        EXPECT_EQ(locale.language(), c.language);
        EXPECT_EQ(locale.territory(), c.territory);
    }
}
