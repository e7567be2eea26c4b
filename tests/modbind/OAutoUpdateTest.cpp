// The automatic-update settings: new entries, copies and the enabled test.

#include "firewall/modules/src/bind/OAutoUpdate.h"

#include <gtest/gtest.h>

// State starts false, so adding an entry enables nothing by itself; Secure is the flag that starts
// true.
TEST(OAutoUpdateTest, NewEntryHasItsDefaults)
{
    const TUpdateProperty entry;
    EXPECT_TRUE(entry.Name.empty());
    EXPECT_FALSE(entry.State);
    EXPECT_EQ(entry.Retries, 0);
    EXPECT_TRUE(entry.Secure);
}

TEST(OAutoUpdateTest, AssignAppendsAfterTheEntriesAlreadyHeld)
{
    TAutoUpdateConfig source;
    source.Version = "2";
    // The fields get values other than their defaults, Secure false among them, so a field that
    // Assign left out would show up in the copy.
    TUpdateProperty& antivirus = source.Properties.Add();
    antivirus.Name = "Antivirus";
    antivirus.State = true;
    antivirus.Retries = 5;
    antivirus.Secure = false;
    antivirus.Start = "03:00";

    TAutoUpdateConfig target;
    target.Version = "1";
    target.Properties.Add().Name = "Patterns";
    target.Assign(source);

    EXPECT_EQ(target.Version, "2");
    // Version is replaced while the entries add up: 1 held + 1 assigned = 2. Asserted because item
    // 1 is dereferenced below.
    ASSERT_EQ(target.Properties.Count(), 2);
    EXPECT_EQ(target.Properties.GetItem(0)->Name, "Patterns");
    const TUpdateProperty& copy = *target.Properties.GetItem(1);
    EXPECT_EQ(copy.Name, "Antivirus");
    EXPECT_TRUE(copy.State);
    EXPECT_EQ(copy.Retries, 5);
    EXPECT_FALSE(copy.Secure);
    EXPECT_EQ(copy.Start, "03:00");
    EXPECT_NE(&copy, &antivirus); // a copy, owned by the target

    // One entry becomes two and no more, so the number to copy must be settled before the first is
    // appended.
    source.Assign(source); // into itself: every entry once more
    EXPECT_EQ(source.Properties.Count(), 2);
}

// An empty list and a list with only a disabled entry both answer false; one enabled entry after a
// disabled one is enough for true.
TEST(OAutoUpdateTest, AnyEnabled)
{
    TAutoUpdateConfig config;
    EXPECT_FALSE(config.AnyEnabled());
    config.Properties.Add();
    EXPECT_FALSE(config.AnyEnabled());
    config.Properties.Add().State = true;
    EXPECT_TRUE(config.AnyEnabled());
}
