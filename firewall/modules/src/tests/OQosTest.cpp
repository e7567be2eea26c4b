/*
 * Checks how two queue configurations are compared and how one keeps track of its own entries.
 * Fill loads queues into a TQosConfig, TQosConfigDiff sorts them into append, update and delete
 * lists, and Names turns each list into sorted text. The last test walks a single configuration
 * through a fixed series of changes, where each step builds on the entries left by the one before.
 */
#include "firewall/modules/src/rules/OQos.h"

#include "commonlib/ZelString.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A minimal entry whose validity is fixed at construction, so a test can place an invalid queue at
// will.
class TestQueue : public TQosId {
public:
    TestQueue(std::string name, int bandwidth, bool valid = true)
        : bandwidth_(bandwidth)
        , valid_(valid)
    {
        Name = std::move(name);
    }
    bool IsValid() const override { return valid_; }
    bool IsEqual(const TQosId& other, bool) const override
    {
        const auto* queue = dynamic_cast<const TestQueue*>(&other);
        // The cast gives null for another entry type, which makes the two unequal. Names match
        // without regard to case, so "a" with 1 equals "A" with 1, while a different bandwidth
        // makes the pair unequal.
        return queue && SameText(Name, queue->Name) && bandwidth_ == queue->bandwidth_;
    }

private:
    int bandwidth_;
    bool valid_;
};

void Fill(TQosConfig& config, std::initializer_list<std::pair<const char*, int>> queues)
{
    for (const auto& [name, bandwidth] : queues)
        config.Add(std::make_unique<TestQueue>(name, bandwidth));
}

std::vector<std::string> Names(const std::vector<TQosId*>& list)
{
    std::vector<std::string> names;
    for (const TQosId* entry : list)
        names.push_back(entry->Name);
    // Sorting hides the order in which the difference lists its entries, so expected names must be
    // written in alphabetical order.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(OQos, DifferenceOfTwoConfigurations)
{
    using Pairs = std::initializer_list<std::pair<const char*, int>>;
    using NameList = std::vector<std::string>;
    struct Case {
        const char* name;
        Pairs wanted, current;
        NameList append, update, remove;
    };
    // In the first row "a" is missing from the current side and is appended, "b" meets "B" but has
    // bandwidth 2 against 1 and is updated, and "c" is no longer wanted and is deleted.
    const Case cases[] = {
        { "append, update, delete", { { "a", 1 }, { "b", 2 } }, { { "B", 1 }, { "c", 1 } }, { "a" }, { "b" }, { "c" } },
        { "nothing wanted", {}, { { "a", 1 }, { "b", 1 } }, {}, {}, { "a", "b" } },
        { "nothing there", { { "a", 1 }, { "b", 1 } }, {}, { "a", "b" }, {}, {} },
        { "the same", { { "a", 1 } }, { { "A", 1 } }, {}, {}, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TQosConfig wanted, current;
        Fill(wanted, c.wanted);
        Fill(current, c.current);
        TQosConfigDiff diff;
        diff.Compute(wanted, current);
        EXPECT_EQ(Names(diff.GetList(TQosListKind::qlAppend)), c.append);
        EXPECT_EQ(Names(diff.GetList(TQosListKind::qlUpdate)), c.update);
        EXPECT_EQ(Names(diff.GetList(TQosListKind::qlDelete)), c.remove);
    }
}

TEST(OQos, UpdatesReferTheWantedEntries)
{
    TQosConfig wanted, current;
    Fill(wanted, { { "b", 2 } });
    Fill(current, { { "b", 1 } });
    TQosConfigDiff diff;
    diff.Compute(wanted, current);
    ASSERT_EQ(diff.GetList(TQosListKind::qlUpdate).size(), 1u);
    // The pointers themselves are compared: an update refers to the entry inside wanted, which
    // must therefore outlive the use of the list.
    EXPECT_EQ(diff.GetList(TQosListKind::qlUpdate)[0], wanted.GetItem(0));
}

TEST(OQos, ChangeFlagsInvalidQueuesAndRemovals)
{
    TQosConfig config;
    EXPECT_EQ(config.ChangeFlags(), 0u);
    ASSERT_NE(config.InvalidQueues(), nullptr);
    EXPECT_TRUE(config.InvalidQueues()->empty());
    EXPECT_EQ(TQosConfig::CreateBare()->InvalidQueues(), nullptr);

    config.Add(std::make_unique<TestQueue>("good", 1));
    // The configuration takes ownership and hands back a plain pointer, to be used only until
    // Delete(1) below.
    TQosId* bad = config.Add(std::make_unique<TestQueue>("bad", 1, false));
    EXPECT_EQ(config.ChangeFlags() & TQosConfig::kEntriesChanged, TQosConfig::kEntriesChanged);
    EXPECT_FALSE(bad->CachedValid);
    EXPECT_EQ(*config.InvalidQueues(), std::vector<TQosId*> { bad });
    EXPECT_FALSE(config.RebuildInvalid());
    config.Delete(1);
    EXPECT_TRUE(config.InvalidQueues()->empty());
    EXPECT_EQ(config.IndexOfName("GOOD"), 0);
    EXPECT_EQ(config.IndexOfName("bad"), -1);

    Fill(config, { { "c", 1 }, { "d", 1 }, { "e", 1 } });
    // One entry was left and three are added, so a limit of 7 changes nothing and a limit of 2
    // keeps "good" and "c".
    config.Truncate(7);
    EXPECT_EQ(config.Count(), 4);
    config.Truncate(2);
    EXPECT_EQ(config.Count(), 2);

    // A filter slot attached to "good" marks it as used. "c" has none, so RemoveUnused drops it.
    config.GetItem(0)->GlobalFilterSlots.push_back(config.GlobalSlots()->AddSlot("", 3));
    config.RemoveUnused();
    ASSERT_EQ(config.Count(), 1);
    EXPECT_EQ(config.GetItem(0)->Name, "good");
    config.ClearAll();
    EXPECT_EQ(config.Count(), 0);
    EXPECT_EQ(config.ChangeFlags(), 0u);
}

} // namespace
