#include "securechannel/htable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct Item {
    std::string key;
    int id;
};

int matchKey(const void* item, const void* key, uint32_t)
{
    return static_cast<const Item*>(item)->key == static_cast<const char*>(key);
}

class HtableTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(htable_init(&table, 8), 1); }
    void TearDown() override { htable_free(&table); }
    htable_t table {};
};

} // namespace

TEST_F(HtableTest, EqualKeysCoexistNewestFirst)
{
    Item older { "k", 1 }, newer { "k", 2 }, other { "x", 3 };
    ASSERT_NE(htable_add(&table, &older, 42), nullptr);
    ASSERT_NE(htable_add(&table, &newer, 42), nullptr);
    ASSERT_NE(htable_add(&table, &other, 42 + 8), nullptr); // same bucket
    EXPECT_EQ(htable_get_count(&table), 3);
    EXPECT_EQ(htable_find(&table, "k", 42, matchKey), &newer);
    EXPECT_EQ(htable_find_generic(&table, "x", 50, matchKey), &other);
    EXPECT_EQ(htable_find(&table, "missing", 42, matchKey), nullptr);

    EXPECT_EQ(htable_remove(&table, "k", 42, matchKey), &newer);
    EXPECT_EQ(htable_remove_generic(&table, "k", 42, matchKey), &older);
    EXPECT_EQ(htable_remove(&table, "k", 42, matchKey), nullptr);
    EXPECT_EQ(htable_get_count(&table), 1);
}

TEST_F(HtableTest, RemoveAllReleasesEachItemAndTableStaysUsable)
{
    static std::vector<int> released;
    released.clear();
    Item items[5] = { { "a", 0 }, { "b", 1 }, { "c", 2 }, { "d", 3 }, { "e", 4 } };
    for (Item& item : items)
        htable_add(&table, &item, static_cast<uint32_t>(item.id));
    EXPECT_EQ(
        htable_remove_all(&table, [](void* item) { released.push_back(static_cast<Item*>(item)->id); }), table.buckets);
    EXPECT_EQ(released.size(), 5u);
    EXPECT_EQ(htable_get_count(&table), 0);
    ASSERT_NE(htable_add(&table, &items[0], 0), nullptr);
    EXPECT_EQ(htable_find(&table, "a", 0, matchKey), &items[0]);
}

TEST_F(HtableTest, PrintListsNonEmptyBuckets)
{
    static std::vector<int> printed;
    printed.clear();
    Item item { "a", 7 };
    htable_add(&table, &item, 3);
    ::testing::internal::CaptureStderr();
    htable_print(&table, [](const void* i) { printed.push_back(static_cast<const Item*>(i)->id); });
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
        "*** printing htable list ***\nlist 3 is not empty\n*** printing done ***\n");
    EXPECT_EQ(printed, std::vector<int> { 7 });
}

TEST(HtableEdges, RefusesEmptyTables)
{
    htable_t t {};
    EXPECT_EQ(htable_init(&t, 0), 0);
    EXPECT_EQ(t.buckets, nullptr);
    int item = 0;
    EXPECT_EQ(htable_add(&t, &item, 1), nullptr);
    EXPECT_EQ(htable_find(&t, "k", 1, matchKey), nullptr);
    EXPECT_EQ(htable_get_count(nullptr), 0);
    htable_free(&t);
}

TEST(Confhash, NoticesChanges)
{
    confhash_t digest;
    confhash_init(&digest);
    const char text[] = "abc";
    EXPECT_EQ(confhash_update(&digest, text, 3), 1);
    const unsigned char md5[16]
        = { 0x90, 0x01, 0x50, 0x98, 0x3c, 0xd2, 0x4f, 0xb0, 0xd6, 0x96, 0x3f, 0x7d, 0x28, 0xe1, 0x7f, 0x72 };
    EXPECT_EQ(std::memcmp(digest.bytes, md5, 16), 0);
    EXPECT_EQ(confhash_update(&digest, text, 3), 0);
    EXPECT_EQ(confhash_update(&digest, "abd", 3), 1);

    confhash_t copy;
    EXPECT_EQ(confhash_cpy(&copy, &digest), &copy);
    EXPECT_EQ(confhash_cmp(&copy, &digest), 0);
    copy.bytes[0] ^= 0x80;
    EXPECT_EQ(confhash_cmp(&copy, &digest), digest.bytes[0] & 0x80 ? -1 : 1);
    EXPECT_EQ(confhash_cmp(&digest, &copy), digest.bytes[0] & 0x80 ? 1 : -1);
    EXPECT_EQ(confhash_cmp(nullptr, &copy), 0);
    EXPECT_EQ(confhash_cpy(nullptr, &copy), nullptr);
}
