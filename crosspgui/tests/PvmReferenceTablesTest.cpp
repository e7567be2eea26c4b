/*
 * Decodes the two reference tables, family names by number and forced entries by name, and checks
 * how odd lines are treated. Both tests read the container after decodeInThread has returned.
 */
#include "crosspgui/kinds/pvm/PvmDataFamilies.h"
#include "crosspgui/kinds/pvm/PvmForceList.h"

#include "crosspgui/tests/DecodeInThread.h"

#include <gtest/gtest.h>

using PvmReferenceTablesTest = DecoderThreadTest;

TEST_F(PvmReferenceTablesTest, FamiliesByNumber)
{
    PvmDataFamilies families;
    // The first equals sign ends the number, so 13=Key=Value is named Key=Value. A later line
    // replaces an earlier one, as for 5, and x reads as number 0. Lines without a number, an
    // equals sign or a name add nothing, so =Nameless leaves Zero in place.
    ASSERT_TRUE(decodeInThread(families, "1=\"Web Servers\"\n 5=Databases \nx=\"Zero\"\n5=\"Operating Systems\"\n9\n"
                                         "12=\"Mail = SMTP\"\n13=Key=Value\n=Nameless\n14=\n"));
    EXPECT_EQ(families.name(1), "Web Servers");
    EXPECT_EQ(families.name(5), "Operating Systems");
    EXPECT_EQ(families.name(0), "Zero");
    EXPECT_FALSE(families.contains(9));
    EXPECT_EQ(families.name(12), "Mail = SMTP");
    EXPECT_EQ(families.name(13), "Key=Value");
    EXPECT_FALSE(families.contains(14));
    EXPECT_TRUE(families.name(3).isEmpty());
}

TEST_F(PvmReferenceTablesTest, ForcedEntriesWithTheirDisplayNames)
{
    PvmForceList list;
    // Blank lines give no entry here, but family=abc gives one with an empty name.
    ASSERT_TRUE(decodeInThread(list, "name=Windows_Server_2019 family=1\n   \n\nname=\" Debian_12 \" family=0\n"
                                     "family=abc\n"));
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list.at(0).displayName, "Windows Server 2019");
    EXPECT_TRUE(list.at(0).family);
    EXPECT_EQ(list.at(1).name, "Debian_12");
    EXPECT_FALSE(list.at(1).family);
    EXPECT_TRUE(list.at(2).name.isEmpty());
    EXPECT_FALSE(list.at(2).family);
    EXPECT_EQ(list.indexOfDisplayName("Debian 12"), 1);
    // The lookup compares display names, so the underscored form is not found.
    EXPECT_EQ(list.indexOfDisplayName("Debian_12"), -1);
    ASSERT_TRUE(decodeInThread(list, "name=Solaris\n"));
    EXPECT_EQ(list.size(), 1);
}
