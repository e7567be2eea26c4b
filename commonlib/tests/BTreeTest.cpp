#include "commonlib/BTree.h"

#include <gtest/gtest.h>

#include <memory>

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

} // namespace
