/*
 * Checks the name tables of the firewall definitions: backup categories, model sizes, models,
 * brandings, branches and the lists of backup areas, along with a sorted list of models. Names are
 * turned into indexes and some indexes back into names, with unknown, empty and out-of-range input
 * among the cases. An unknown name gives 0 from some converters and an EConvertError from others,
 * and the tables record which.
 */
#include "firewall/modules/src/DefFirewall.h"

#include "commonlib/Format.h"

#include <gtest/gtest.h>

namespace {

TEST(DefFirewall, BackupCategories)
{
    // Spaces around an item and its case do not matter here, and empty or unknown items are
    // skipped. Of the five pieces only network, Object and zel count, which sets bits 1, 2 and 17.
    TBackupCategories set = StrToBackupCategories(" network , Object,,zel ,nothing");
    TBackupCategories expected;
    expected.set(1).set(2).set(17);
    EXPECT_EQ(set, expected);
    EXPECT_EQ(BackupCategoryFromName("vpn-ssl"), 18);
    EXPECT_EQ(BackupCategoryFromName("VPN-SSL"), 0);   // exact comparison
    EXPECT_EQ(BackupCategoryToStr(44), "serverd");
    // An index without a name, a negative one included, gives an empty text and no exception.
    EXPECT_EQ(BackupCategoryToStr(45), "");
    EXPECT_EQ(BackupCategoryToStr(-1), "");
    EXPECT_TRUE(IsInnerBackupCategory(9));
    EXPECT_FALSE(IsInnerBackupCategory(11));
    for (int index : {1, 7, 11, 15, 36})
        EXPECT_TRUE(IsListedBackupCategory(index)) << index;
    for (int index : {0, 8, 10, 16, 35, 37})
        EXPECT_FALSE(IsListedBackupCategory(index)) << index;
}

TEST(DefFirewall, NamesToIndexes)
{
    struct Case {
        // The converters share this signature, so one table can drive them all.
        int (*convert)(std::string_view);
        const char* text;
        int index;   // -1: raises
    };
    const Case cases[] = {
        {StrToModelSize, "xl-vm", 7},         {StrToModelSize, "Q", 2},           {StrToModelSize, "", 0},
        {StrToUpdateFileType, "antivirus", 2}, {StrToUpdateFileType, "x", 0},     {StrToAntivirusEngine, "CLAMAV", 2},
        {StrToBranding, "tavrik", 1},         {StrToBranding, "", 0},             {StrToBranding, "Other", -1},
        {StrToBranch, "export2", 4},          {StrToBranch, "Nowhere", -1},       {BrandingFromSerial, "v123", 1},
        {BrandingFromSerial, "B77", 2},       {BrandingFromSerial, "", 0},        {BrandingFromSerial, "U1", 0},
        {StrToFirewallModel, " tvx30000 ", 52}, {StrToFirewallModel, "TVVX2", 58},  {StrToFirewallModel, "", 0},
        {StrToFirewallModel, "TVU70-W", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Only a negative index asks for an exception. 0 is an ordinary result, which several rows
        // expect for empty or unknown text.
        if (c.index < 0)
            EXPECT_THROW(c.convert(c.text), EConvertError);
        else
            EXPECT_EQ(c.convert(c.text), c.index);
    }
    // Multiples of 4096 are dropped: 3 * 4096 + 5 is 12293, and 5 remains.
    EXPECT_EQ(GetCmdIndex(3 * 4096 + 5), 5);
}

TEST(DefFirewall, BackupAreasOfEachGeneration)
{
    // The 15 characters are 10 for the section line with its CR LF and 5 for "list=".
    for (std::string_view list : BackupAreaLists)
        EXPECT_EQ(list.substr(0, 15), "[Config]\r\nlist=");
    EXPECT_EQ(BackupAreaLists[1], BackupAreaLists[2]);
    EXPECT_EQ(BackupAreaLists[2].find("list_adv="), std::string_view::npos);
    EXPECT_NE(BackupAreaLists[4].find("zebos, communication, antispam, pvm, mailgroup\r\n"), std::string_view::npos);
    // every area named is one of the appliance's
    for (std::string_view list : BackupAreaLists)
        for (std::string_view line : {list.substr(list.find("list=") + 5)}) {
            const std::string first(line.substr(0, line.find(',')));
            EXPECT_TRUE(StrToBackupCategories(first).any()) << first;
        }
}

TEST(DefFirewall, ModelFamiliesAndTheSortedModelList)
{
    EXPECT_EQ(ModelSizeNames[static_cast<size_t>(FirewallModelFamily(StrToFirewallModel("TVM200")))], "M-64");
    // Index 0 and indexes outside the model table belong to family 0. The highest model looked up
    // above is 58, so 59 lies just past it.
    EXPECT_EQ(FirewallModelFamily(0), 0);
    EXPECT_EQ(FirewallModelFamily(59), 0);
    EXPECT_EQ(FirewallModelFamily(-1), 0);

    TFirewallModelList list;
    // Five additions leave three names, since the last two repeat earlier ones in another case.
    // Sorting ignores case as well; by byte value "tv50" would come after the names in capitals.
    for (const char* name : {"TVU250", "tv50", "TVS10", "tvu250", "TV50"})
        list.Add(name);
    EXPECT_EQ(list.Names(), (std::vector<std::string>{"tv50", "TVS10", "TVU250"}));   // first spelling kept
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

} // namespace
