/*
 * Checks the element names that entry kinds map to, and which fields an entry takes over from one
 * of another kind.
 */
#include "crosspgui/addressbook/AddressBookEntry.h"

#include <gtest/gtest.h>

TEST(AddressBookEntry, KindNames)
{
    EXPECT_EQ(entryElementName(KindFirewall), "Client");
    EXPECT_EQ(entryContainerName(KindFirewall), "Clients");
    EXPECT_EQ(entryElementName(KindCollector), "Collector");
    EXPECT_EQ(entryElementName(KindAny), QString());
}

TEST(AddressBookEntry, CopyFromTakesWhatTheOtherKindStores)
{
    AddressBookEntry collector;
    collector.setKind(KindCollector);
    collector.setName("C");
    collector.setLogin("ignored");
    collector.setSerial("ignored");
    collector.setPort(1380);
    collector.setPassword("pw");
    AddressBookEntry target;
    target.setId(9);
    target.setLogin("kept");
    target.copyFrom(collector);
    EXPECT_EQ(target.id(), 9);
    EXPECT_EQ(target.kind(), KindCollector);
    // A collector stores no login or serial, so copyFrom passes over both: the target keeps its
    // own login and its serial stays empty, while port and password come across. The id is not
    // copied either.
    EXPECT_EQ(target.login(), "kept");
    EXPECT_EQ(target.serial(), QString());
    EXPECT_EQ(target.port(), 1380);
    EXPECT_EQ(target.password(), "pw");
    EXPECT_FALSE(target.equals(collector));
    AddressBookEntry copy(target);
    EXPECT_TRUE(copy.equals(target));
    copy.setComment("x");
    EXPECT_FALSE(copy.equals(target));
}
