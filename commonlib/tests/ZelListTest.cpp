/*
 * Exercises a sorted pointer list whose order and key search depend on two comparators handed in
 * from outside. The tests fill lists with small integer items, then look at order, search, removal
 * and ownership. Comparators set after filling need a Resort before the order is checked again.
 */
#include "commonlib/ZelList.h"

#include <gtest/gtest.h>

namespace {

// Counts its own destructions through a pointer; with freed left null, as for stack items and
// temporaries, nothing is counted.
struct Item {
    int value;
    int* freed = nullptr;
    ~Item()
    {
        if (freed)
            ++*freed;
    }
};

using List = TZELList<Item, int>;

// Each comparator returns the sign of a difference: an existing 3 against a new 5 gives -2, so the
// 3 goes first.
void Numeric(List& list)
{
    list.SetComparators([](const Item* item, const int& key) { return item->value - key; },
                        [](const Item* existing, const Item* item) { return existing->value - item->value; },
                        false);
}

std::vector<int> Values(const List& list)
{
    std::vector<int> values;
    for (int i = 0; i < list.GetCount(); ++i)
        values.push_back(list.GetItem(i)->value);
    return values;
}

TEST(ZelList, KeepsItsSortAndFindsByKey)
{
    std::vector<std::unique_ptr<Item>> items;
    List list;
    Numeric(list);
    for (int v : {5, 1, 3, 9, 7, 2, 8, 4, 6, 0}) {
        items.push_back(std::make_unique<Item>(Item{v}));
        EXPECT_GE(list.AddSorted(items.back().get()), 0);
    }
    EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    for (int v = 0; v < 10; ++v) {
        ASSERT_NE(list.Find(v), nullptr) << v;
        EXPECT_EQ(list.Find(v)->value, v);
    }
    EXPECT_EQ(list.Find(10), nullptr);
    EXPECT_EQ(list.Find(-1), nullptr);

    Item twin{3};
    // An equal item is refused with -1, not inserted beside its twin.
    EXPECT_EQ(list.AddSorted(&twin), -1);
    EXPECT_EQ(list.GetCount(), 10);
    EXPECT_THROW(list.AddSorted(nullptr), std::logic_error);

    // The result is the sorted position, not the order of adding: this item went in first, yet
    // stands at index 5.
    EXPECT_EQ(list.Remove(items[0].get()), 5);   // the 5
    EXPECT_EQ(list.Remove(items[0].get()), -1);
    EXPECT_EQ(list.Find(5), nullptr);
    EXPECT_EQ(list.Find(4)->value, 4);
}

TEST(ZelList, SmallListsAndDefaults)
{
    Item a{5}, b{1}, c{3};
    List list;
    EXPECT_EQ(list.Find(1), nullptr);
    // The default comparators put every new item in front and find nothing.
    list.AddSorted(&a);
    list.AddSorted(&b);
    list.AddSorted(&c);
    EXPECT_EQ(Values(list), (std::vector<int>{3, 1, 5}));
    EXPECT_EQ(list.Find(3), nullptr);

    Numeric(list);
    list.Resort();
    EXPECT_EQ(Values(list), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(list.Find(3), &c);
    EXPECT_EQ(list.Find(4), nullptr);
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(ZelList, OwnedItemsAreFreed)
{
    // Declared outside the block because the destructor of the list still counts into it.
    int freed = 0;
    {
        List list;
        list.OwnsItems = true;
        for (int v : {2, 2, 1})
            list.AddSorted(new Item{v, &freed});   // the default comparator takes equal items
        Numeric(list);
        list.Resort();   // one of the two 2s leaves the list and is freed
        EXPECT_EQ(Values(list), (std::vector<int>{1, 2}));
        EXPECT_EQ(freed, 1);
    }
    // One item went in Resort, the two left went with the list.
    EXPECT_EQ(freed, 3);
}

} // namespace
