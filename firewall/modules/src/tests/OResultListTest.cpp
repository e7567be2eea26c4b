/*
 * Checks how answer categories are recognised, how result codes are read, split and printed, and
 * how a list of results is searched and shown. A result's code arrives as hexadecimal text and its
 * category comes from a separate answer code. The upper 12 bits of the code select an area, whose
 * name is loaded from a file by a free function and kept outside the lists.
 */
#include "firewall/modules/src/OResultList.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/TransConsts.h"

#include <QTemporaryDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(OResultList, CategoriesByNameAndSets)
{
    struct Case {
        const char* name;
        TResponseCategory category;
    };
    // A category is found by its number or by its words. The words match in either case and
    // without the "Error: " prefix that the full description carries.
    const Case cases[] = {
        {"100", Category::Ok},
        {"read timeout", Category::ReadTimeout},
        {"Connection DROPPED", Category::ConnectionDropped},
        {"206", Category::Restricted},
        {"105", Category::Unknown},
        {"", Category::Unknown},
        {"unknown", Category::Unknown},
        {"Download with CRC error", Category::DownloadCrcError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ResponseCategoryFromName(c.name), c.category);
    }
    // Each string gathers the indexes of the categories that belong to one set, in rising order
    // and with a blank after each.
    std::string success, plain, warning, error;
    for (size_t c = 0; c < ResponseCategoryCount; ++c) {
        const TResponseCategory k = CategoryAt(c);
        if (IsSuccessCategory(k))
            success += std::to_string(c) + " ";
        if (IsPlainSuccessCategory(k))
            plain += std::to_string(c) + " ";
        if (IsWarningCategory(k))
            warning += std::to_string(c) + " ";
        if (IsErrorCategory(k))
            error += std::to_string(c) + " ";
    }
    // Warnings 7 and 8 count as successes but not as plain ones. Indexes 0, 16 and 17 belong to
    // none of the four sets.
    EXPECT_EQ(success, "1 2 4 5 6 7 8 ");
    EXPECT_EQ(plain, "1 2 4 5 6 ");
    EXPECT_EQ(warning, "7 8 ");
    EXPECT_EQ(error, "3 9 10 11 12 13 14 15 18 ");
    EXPECT_EQ(ResponseCategoryDescription(Category::ReadTimeout), "Error: Read Timeout");
}

TEST(OResultList, ItemsReadTheirCodesAsHexadecimal)
{
    struct Case {
        const char* code;
        int64_t value;
        const char* text;
    };
    // Text that is not hexadecimal reads as 0. The last code needs 33 bits: the stored value keeps
    // them all, while the printed text shows just the low 32.
    const Case cases[] = {
        {"0070070B", 0x70070B, "0070070B"},
        {"ff", 0xFF, "000000FF"},
        {"not hex", 0, "00000000"},
        {"", 0, "00000000"},
        {"1FFFFFFFF", 0x1FFFFFFFF, "FFFFFFFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        TResultItem item(c.code, "m", "200");
        EXPECT_EQ(item.Code, c.value);
        EXPECT_EQ(item.GetCodeText(), c.text);
        EXPECT_EQ(item.Category, Category::Error);
    }
    // The top 12 bits give 0x123, the next 12 give 0x456 and the low 8 give 0x7A.
    TResultCodeParts parts = SplitResultCode(0x1234567A);
    EXPECT_EQ(parts.Area, 0x123u);
    EXPECT_EQ(parts.Number, 0x456u);
    EXPECT_EQ(parts.SubCode, 0x7Au);
}

TEST(OResultList, ListLooksUpCodesAndCategories)
{
    TResultList list;
    EXPECT_FALSE(list.HasCode({0x700700}));
    EXPECT_EQ(list.AsHtml(), "");
    EXPECT_EQ(list.GetItem(0), nullptr);

    list.AddResult("00700700", " first ", "110");
    list.AddResult("00102800", "second", "200");
    EXPECT_TRUE(list.HasCode({0x70070B}));         // only the sub-code differs
    // 0x700700 and 0x700800 share area 7, but their numbers are 7 and 8, so they do not match.
    EXPECT_FALSE(list.HasCode({0x700800}));
    EXPECT_TRUE(list.HasCode({0x1, 0x100102800})); // high 32 bits ignored
    EXPECT_TRUE(list.HasCategory({Category::Error}));
    EXPECT_FALSE(list.HasCategory({Category::Ok, Category::Bye}));
    EXPECT_EQ(list.GetItem(-1), nullptr);
    EXPECT_EQ(list.GetItem(2), nullptr);
    ASSERT_NE(list.GetItem(1), nullptr);
    EXPECT_EQ(list.GetItem(1)->Message, "second");
    // The leading blank is gone but the one before the separator stays, so messages are not
    // trimmed at both ends one by one.
    EXPECT_EQ(list.GetMessages("|"), "first |second");

    // Without area names every result reads "message (CODE)".
    EXPECT_EQ(list.AsHtml(), CommonText("<u>Administration command result :</u>") +
                                 "<br><br> first  (00700700)<br><br>second (00102800)<br><br>");
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(OResultList, AreaNamesComeFromTheEnglishFileWhenTheLanguageHasNone)
{
    QTemporaryDir dir;
    // The folder is still empty, so neither the asked file nor its English substitute can be read.
    EXPECT_FALSE(LoadCodeAreaNames(QStringToPath(dir.path() + "/secnames.FRA")));
    QFile file(dir.path() + "/secnames.ENG");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Blanks around a name are cut off, and an indented "#" still starts a comment, which is why
    // area 0x102 gets no name.
    file.write("# areas\r\n\r\n0A5=  Filter \r\n  #102=Hidden\r\n");
    // Closing writes out the buffered text before the loader opens the file.
    file.close();
    ASSERT_TRUE(LoadCodeAreaNames(QStringToPath(dir.path() + "/secnames.FRA")));
    EXPECT_EQ(GetCodeAreaName(0x0A5), "Filter");
    EXPECT_EQ(GetCodeAreaName(0x102), "");
    // The top 12 bits of 0x0A500A01 are 0x0A5, the area just loaded as "Filter".
    EXPECT_EQ(FormatResultItem("Denied", 0x0A500A01),
              "<b>Code</b>: 0A500A01<br><b>Category</b>: Filter<br><b>Message</b>: Denied");
}

} // namespace
