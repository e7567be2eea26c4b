/*
 * Checks how entries of an address book are picked by address, kind and login, changed in bulk,
 * and listed by name. The fixture fills a new book from one fixed table before each test, and the
 * expected lists are names read off that table. The lookups return pointers to entries the book
 * holds, so a change made through a query shows up when the entry is looked up by name. One test
 * also saves the book and opens the file with a second object to show that the changes last.
 */
#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "logdesk/data/AddressBookQueries.h"

#include "logdesk/data/LogdeskAddressBook.h"

#include <QDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TEntry {
    TABItemCategory kind;
    const char* name;
    const char* address;
    const char* login;
};

// In book order: a database first at the appliance's address, three
// collectors of one server, automatic-report servers out of name order.
const TEntry kFixture[] = {
    {acDatabase, "Archive", "10.0.0.5", "logdesk"},
    {acFirewall, "Paris-gw", "10.0.0.5", "admin"},
    {acCollector, "Collector A", "10.0.0.7", "logdesk"},
    {acCollector, "Collector B", "10.0.0.7", "root"},
    {acCollector, "Collector C", "10.0.0.7", "LOGDESK"},
    {acAutoreport, "b", "10.0.0.9", "logdesk"},
    {acAutoreport, "a", "10.0.0.9", "logdesk"},
    {acFirewall, "B", "HOST.example", "admin"},
};

class AddressBookQueriesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Insertion order matters: the address queries return entries in book order, and the
        // lookup of equal names settles on the first one added.
        for (const auto& entry : kFixture) {
            TABItem* item = book_.AddItem(entry.kind);
            item->SetText(abfName, entry.name);
            item->SetText(abfAddress, entry.address);
            item->SetText(abfLogin, entry.login);
            // Every entry starts with the same password, so an entry that a bulk change touched by
            // mistake no longer reads "old".
            item->SetText(abfPassword, "old");
        }
    }

    static std::vector<std::string> Names(const std::vector<TABItem*>& items)
    {
        std::vector<std::string> names;
        for (const TABItem* item : items)
            names.push_back(item ? item->GetText(abfName) : "<none>");
        return names;
    }

    TLogdeskAddressBook book_{QStringToPath(QDir::homePath() + "/queries.ckp")};
};

} // namespace

TEST_F(AddressBookQueriesTest, EntriesByAddressAndKinds)
{
    struct Case {
        const char* address;
        TABItemCategorySet kinds;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"10.0.0.5", {acFirewall, acCollector}, {"Paris-gw"}},
        {"10.0.0.5", {acFirewall, acDatabase}, {"Archive", "Paris-gw"}},
        {"10.0.0.7", {acCollector}, {"Collector A", "Collector B", "Collector C"}},
        {"host.EXAMPLE", {acFirewall}, {"B"}},
        {"10.0.0.7", {acFirewall, acDatabase, acAutoreport}, {}},
        {"10.0.0.5", {8, 200, -1}, {}}, // kinds above 7 belong to no set
        {"10.0.0.55", {acFirewall, acDatabase}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        std::vector<TABItem*> list{nullptr}; // emptied first
        EXPECT_EQ(GetItemsByAddress(book_, c.address, list, c.kinds), !c.expected.empty());
        EXPECT_EQ(Names(list), c.expected);
        TABItem* first = FindByAddress(book_, c.address, c.kinds);
        // The single lookup must agree with the list: it gives the list's first entry, or null
        // where the list is empty.
        EXPECT_EQ(first ? first->GetText(abfName) : "", c.expected.empty() ? "" : c.expected.front());
    }
}

TEST_F(AddressBookQueriesTest, BulkChangesTouchTheEntriesOfTheServerAndLoginOnly)
{
    // Three collectors share the address, but only Collector B logs in as "root", so one entry
    // changes.
    EXPECT_EQ(SetPasswordByAddressLogin(book_, {acCollector}, "10.0.0.7", "root", "new"), 1);
    EXPECT_EQ(book_.FindByName("Collector B")->GetText(abfPassword), "new");
    EXPECT_EQ(book_.FindByName("Collector A")->GetText(abfPassword), "old");

    EXPECT_EQ(SetPasswordByAddressLogin(book_, {acCollector, acDatabase}, "10.0.0.7", "logdesk", "p2"), 2);
    EXPECT_EQ(book_.FindByName("Collector C")->GetText(abfPassword), "p2"); // login compared without case
    EXPECT_EQ(SetPortByAddressLogin(book_, {acCollector}, "10.0.0.7", "logdesk", 1500), 2);
    EXPECT_EQ(book_.FindByName("Collector A")->GetInteger(abfPort), 1500);
    // No port was ever set on this entry, so it reads the default, 1380.
    EXPECT_EQ(book_.FindByName("Collector B")->GetInteger(abfPort), 1380);
    EXPECT_EQ(SetPortByAddressLogin(book_, {acFirewall}, "10.0.0.7", "logdesk", 1), 0);

    EXPECT_TRUE(SetSerialByAddress(book_, acFirewall, "10.0.0.5", "SN-42"));
    EXPECT_EQ(book_.FindByName("Paris-gw")->GetText(abfSerial), "SN-42");
    EXPECT_EQ(book_.FindByName("Archive")->GetText(abfSerial), ""); // another kind
    EXPECT_FALSE(SetSerialByAddress(book_, acCollector, "10.0.0.5", "SN-43"));

    // The changes last once the caller saves the book.
    ASSERT_TRUE(book_.SaveWith("pass phrase"));
    // A second book object reads the file, so the values below come from the disk and not from the
    // memory of the first.
    TLogdeskAddressBook read(book_.FileName());
    ASSERT_TRUE(read.Open("pass phrase", false));
    EXPECT_EQ(read.FindByName("Collector B")->GetText(abfPassword), "new");
    EXPECT_EQ(read.FindByName("Collector A")->GetInteger(abfPort), 1500);
    EXPECT_EQ(read.FindByName("Paris-gw")->GetText(abfSerial), "SN-42");
}

TEST_F(AddressBookQueriesTest, EntriesSortedByNameResolveEqualNamesToTheFirst)
{
    std::vector<TABItem*> list{nullptr};
    GetSortedItemsByName(book_, list, {acAutoreport}, true);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"a", "b"}));

    // "b" (automatic report, first in the book) and "B" (appliance) are one
    // name to the book's lookup: both come back as the first.
    GetSortedItemsByName(book_, list, {acAutoreport, acFirewall}, false);
    // Two automatic reports and two appliances make four places. The place of "B" is filled by the
    // entry "b" again, so the list keeps its length but holds one pointer twice.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"a", "b", "b", "Paris-gw"}));
    EXPECT_EQ(list[1], list[2]);
    EXPECT_EQ(list[1]->GetCategory(), acAutoreport);

    GetSortedItemsByName(book_, list, {9}, true);
    EXPECT_TRUE(list.empty());

    // Names are the book's 8-bit text: an accented one is found again.
    book_.AddItem(acAutoreport)->SetText(abfName, "\xe9t\xe9");
    GetSortedItemsByName(book_, list, {acAutoreport}, true);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"a", "b", "\xe9t\xe9"}));
}
