#include "commonlib/BTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Counted {
    explicit Counted(int& alive)
        : alive(alive)
    {
        ++alive;
    }
    ~Counted() { --alive; }
    int& alive;
};

TEST(BTree, AddFindReplaceAndRemove)
{
    TBTree tree;
    int a = 0, b = 0;
    EXPECT_TRUE(tree.Add("web", &a, false));
    EXPECT_FALSE(tree.Add("web", &b, false));
    EXPECT_EQ(tree.Find("web"), &a);
    EXPECT_TRUE(tree.Add("web", &b, true));
    EXPECT_EQ(tree.Find("web"), &b);
    EXPECT_FALSE(tree.Exists("Web"));
    EXPECT_EQ(tree.Find("mail"), nullptr);
    EXPECT_TRUE(tree.Remove("web"));
    EXPECT_FALSE(tree.Remove("web"));
    EXPECT_EQ(tree.Count(), 0);
}

TEST(BTree, AnOwningTreeFreesWhatLeavesIt)
{
    int alive = 0;
    {
        TObjectBTree<Counted> tree(true);
        tree.Add("a", new Counted(alive), false);
        tree.Add("b", new Counted(alive), false);
        tree.Add("c", new Counted(alive), false);
        tree.Add("a", new Counted(alive), true);
        EXPECT_EQ(alive, 3);
        tree.Remove("b");
        EXPECT_EQ(alive, 2);
    }
    EXPECT_EQ(alive, 0);

    auto kept = std::make_unique<Counted>(alive);
    {
        TObjectBTree<Counted> tree(false);
        tree.Add("k", kept.get(), false);
        tree.Clear();
        EXPECT_FALSE(tree.Exists("k"));
    }
    EXPECT_EQ(alive, 1);
}

// Freed values are recorded by key; every one must be freed exactly once.
class RecordingTree : public TBTree {
public:
    ~RecordingTree() override { Clear(); }
    std::map<std::string, int> freed;

protected:
    void Deleted(const std::string& key, void*) override { ++freed[key]; }
};

std::vector<std::string> InOrder(const TBTree& tree)
{
    std::vector<std::string> keys;
    tree.ForEach([&](const std::string& key, void*) { keys.push_back(key); });
    return keys;
}

TEST(BTree, InsertsAndDeletesKeepTraversalSortedAndFreeEachValueOnce)
{
    struct Case {
        const char* name;
        std::vector<std::string> inserts, deletes;
    };
    const Case cases[] = {
        {"ascending", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}, {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}},
        {"descending deletes", {"a", "b", "c", "d", "e", "f", "g", "h"}, {"h", "g", "f", "e", "d", "c", "b", "a"}},
        {"inner keys first", {"m", "d", "t", "b", "f", "p", "w", "a", "c", "e", "g"}, {"m", "f", "d", "t", "a", "w", "b", "c", "e", "g", "p"}},
        {"case and prefixes", {"Tunnel_2", "Tunnel_10", "tunnel_1", "Tunnel_1", "T"}, {"Tunnel_1", "T", "tunnel_1", "Tunnel_10", "Tunnel_2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingTree tree;
        int value = 0;
        for (const std::string& key : c.inserts)
            ASSERT_TRUE(tree.Add(key, &value, false));
        std::vector<std::string> expected = c.inserts;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(InOrder(tree), expected);
        for (const std::string& key : c.deletes) {
            ASSERT_TRUE(tree.Remove(key));
            std::erase(expected, key);
            EXPECT_EQ(InOrder(tree), expected) << "after removing " << key;
            EXPECT_FALSE(tree.Remove(key));
        }
        EXPECT_EQ(tree.Count(), 0);
        std::map<std::string, int> once;
        for (const std::string& key : c.inserts)
            once[key] = 1;
        EXPECT_EQ(tree.freed, once);
    }
}

} // namespace
